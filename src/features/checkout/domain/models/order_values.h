#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

// What every placement sends, as the checkout computed it: ids and amounts as decimal
// texts, the note trimmed, and a guest's request for an account with its password.
struct OrderValues
{
    QString addressId;
    QString couponCode;
    QString couponDiscount;
    QString billingAddressId;
    QString orderNote;
    bool createAccount = false;
    QString password;
    // Sent with an offline placement only: what the shopper wrote about the transfer.
    QString paymentNote;
};

// What an offline placement adds: the chosen method and the answers to its questions,
// answer i to question i (a question without a key is not sent).
struct OfflineAnswers
{
    std::vector<std::optional<QString>> keys;
    QStringList values;
    qint64 methodId = 0;
    QString methodName;
    QString paymentNote;
};
