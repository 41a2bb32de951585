/*
 * Turns the texts typed into the contact form into the request body: blanks at the ends go first,
 * then each text is written as UTF-8 under its key.
 */
#include "features/contact_us/domain/models/contact_us_body.h"
#include "helper/json_full.h"

ContactUsBody ContactUsBody::trimmed(const QString &name, const QString &email, const QString &mobileNumber,
                                     const QString &subject, const QString &message)
{
    // Filled by position, so the order here must follow the order in which the struct declares its
    // fields.
    return {name.trimmed(), email.trimmed(), mobileNumber.trimmed(), subject.trimmed(), message.trimmed()};
}

Json ContactUsBody::toJson() const
{
    Json json = Json::object();
    json["name"] = name.toStdString();
    json["email"] = email.toStdString();
    json["mobile_number"] = mobileNumber.toStdString();
    json["subject"] = subject.toStdString();
    json["message"] = message.toStdString();
    return json;
}
