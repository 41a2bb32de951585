/*
 * Converts saved addresses and restricted zip codes between JSON and records, and supplies the
 * fixed list of address labels. Both readers insist on an object before touching a key, then fill
 * a fresh record, so a failed read never leaves a half-filled one with the caller. Both writers
 * set a key for each field they handle even when the optional is empty, which keeps the shape of
 * the output constant.
 */
#include "common/models/address_model.h"
#include "helper/json_full.h"

AddressModel AddressModel::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "address");
    AddressModel a;
    a.id = JsonRead::optInt(json, "id");
    a.contact_person_name = JsonRead::optString(json, "contact_person_name");
    a.address_type = JsonRead::optString(json, "address_type");
    a.address = JsonRead::optString(json, "address");
    a.city = JsonRead::optString(json, "city");
    a.zip = JsonRead::optString(json, "zip");
    a.phone = JsonRead::optString(json, "phone");
    a.created_at = JsonRead::optString(json, "created_at");
    a.updated_at = JsonRead::optString(json, "updated_at");
    a.state = JsonRead::optString(json, "state");
    a.country = JsonRead::optString(json, "country");
    a.latitude = JsonRead::optString(json, "latitude");
    a.longitude = JsonRead::optString(json, "longitude");
    // The field is a plain bool, so an absent flag becomes false here and is written back as
    // false, not as null.
    a.is_billing = JsonRead::optBool(json, "is_billing").value_or(false);
    a.email = JsonRead::optString(json, "email");
    return a;
}

Json AddressModel::toJson() const
{
    using JsonRead::str;
    Json json = Json::object();
    json["id"] = JsonRead::opt(id);
    json["contact_person_name"] = str(contact_person_name);
    json["address_type"] = str(address_type);
    json["address"] = str(address);
    json["city"] = str(city);
    json["zip"] = str(zip);
    json["phone"] = str(phone);
    json["created_at"] = str(created_at);
    json["updated_at"] = str(updated_at);
    json["state"] = str(state);
    json["country"] = str(country);
    json["latitude"] = str(latitude);
    json["longitude"] = str(longitude);
    json["is_billing"] = is_billing;
    // Not an optional, so this key is never null; fromJson does not fill it, and the caller has to
    // set it before writing.
    json["guest_id"] = guest_id.toStdString();
    json["email"] = str(email);
    return json;
}

RestrictedZipModel RestrictedZipModel::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "zip code");
    RestrictedZipModel zip;
    zip.id = JsonRead::optInt(json, "id");
    zip.zipcode = JsonRead::optString(json, "zipcode");
    return zip;
}

Json RestrictedZipModel::toJson() const
{
    Json json = Json::object();
    json["id"] = JsonRead::opt(id);
    json["zipcode"] = JsonRead::str(zipcode);
    return json;
}

const QList<LabelAsModel> &LabelAsModel::fixedList()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid and later calls copy nothing.
    static const QList<LabelAsModel> list{
        {QStringLiteral("home"), QStringLiteral("assets/images/home.png")},
        {QStringLiteral("office"), QStringLiteral("assets/images/office.png")},
        {QStringLiteral("others"), QStringLiteral("assets/images/address.png")},
    };
    return list;
}
