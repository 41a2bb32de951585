#pragma once
#include "helper/money.h"

#include <QMetaType>
#include <QVariant>
#include <QtTest/QTest>

Q_DECLARE_METATYPE(Money)

// QCOMPARE writes amounts as their exact decimal texts.
inline char *toString(const Money &money)
{
    return qstrdup(money.exactText().toUtf8().constData());
}

// A read amount as a table compares it: its exact decimal text ("12.5"), or no value.
inline QVariant exactVariant(const std::optional<Money> &money)
{
    return money ? QVariant(money->exactText()) : QVariant();
}
