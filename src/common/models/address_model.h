#pragma once
#include "helper/json_reader.h"

// One saved address, as the backend lists it and as the form sends it.
struct AddressModel
{
    std::optional<qint64> id;
    std::optional<QString> contact_person_name;
    // "home", "office" or "others": the title of the label chosen in the form.
    std::optional<QString> address_type;
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> zip;
    // With its dial code in front.
    std::optional<QString> phone;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<QString> latitude;
    std::optional<QString> longitude;
    bool is_billing = false;
    // Written only: the guest id the record is sent with.
    QString guest_id;
    std::optional<QString> email;

    // Strict: a key of another kind than its own fails the read.
    static AddressModel fromJson(const JsonValue &json);
    // All sixteen keys, in the backend's order, null where absent.
    Json toJson() const;
};

// A zip code the shop delivers to when delivery is restricted by zip code.
struct RestrictedZipModel
{
    std::optional<qint64> id;
    std::optional<QString> zipcode;

    static RestrictedZipModel fromJson(const JsonValue &json);
    Json toJson() const;
};

// One address label: its title is both the translation key of its chip and the value
// stored as "address_type".
struct LabelAsModel
{
    QString title;
    QString icon;

    // home, office, others.
    static const QList<LabelAsModel> &fixedList();
};
