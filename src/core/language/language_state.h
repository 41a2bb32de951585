#pragma once
#include "helper/change_notifier.h"

#include <QString>
#include <Qt>
#include <functional>

// The language the program shows: its codes as stored ("ar", "IQ") and the direction
// its pages run in (Arabic right to left, every other language left to right). The
// localization controller applies a choice and then sets it here; whatever needs only
// to know the language (requests, texts laid out in the page's direction) reads it.
class LanguageState final : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    QString languageCode() const { return m_languageCode; }
    QString countryCode() const { return m_countryCode; }
    bool isLtr() const { return m_languageCode != QLatin1String("ar"); }
    Qt::LayoutDirection direction() const { return isLtr() ? Qt::LeftToRight : Qt::RightToLeft; }

    // Takes the language; `changed` is told when either code differs.
    void set(const QString &languageCode, const QString &countryCode);

private:
    QString m_languageCode = QStringLiteral("ar");
    QString m_countryCode = QStringLiteral("IQ");
};

// Tells the backend the customer's language when it is chosen (the session's account
// records it); its answer changes nothing.
using LanguageReport = std::function<void(const QString &languageCode)>;
