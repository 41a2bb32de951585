#pragma once
#include "helper/json_document.h"

#include <QString>

// What the contact form sends, in the order the backend reads it. The phone number is
// the field's alone: the dial code picked beside it is not added.
struct ContactUsBody
{
    QString name;
    QString email;
    QString mobileNumber;
    QString subject;
    QString message;

    // The five texts, each trimmed of blanks at both ends.
    static ContactUsBody trimmed(const QString &name, const QString &email, const QString &mobileNumber,
                                 const QString &subject, const QString &message);
    // {"name", "email", "mobile_number", "subject", "message"}, in that order.
    Json toJson() const;
};
