/*
 * Reads the backend's maintenance record and writes it back as JSON. MaintenanceMode is the outer
 * record: its fromJson and toJson pass each of three nested parts to that part's own type. A
 * missing part stays empty when read and is left out when written, so absence survives the round
 * trip. Plain values are written under their key even when they are empty.
 */
#include "core/config/maintenance_mode.h"
#include "helper/json_full.h"

SelectedMaintenanceSystem SelectedMaintenanceSystem::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "selected_maintenance_system");
    SelectedMaintenanceSystem system;
    system.user_app = JsonRead::optLenientInt(json, "user_app");
    return system;
}

Json SelectedMaintenanceSystem::toJson() const
{
    // Written under the key it is read from, so the record survives a round trip.
    Json j = Json::object();
    j["user_app"] = JsonRead::opt(user_app);
    return j;
}

MaintenanceMessages MaintenanceMessages::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "maintenance_messages");
    MaintenanceMessages messages;
    // Numbers despite their names: they are switches for showing the contact, not the phone number
    // or address itself.
    messages.business_number = JsonRead::optInt(json, "business_number");
    messages.business_email = JsonRead::optInt(json, "business_email");
    messages.maintenance_message = JsonRead::optString(json, "maintenance_message");
    messages.message_body = JsonRead::optString(json, "message_body");
    return messages;
}

Json MaintenanceMessages::toJson() const
{
    Json j = Json::object();
    j["business_number"] = JsonRead::opt(business_number);
    j["business_email"] = JsonRead::opt(business_email);
    j["maintenance_message"] = JsonRead::str(maintenance_message);
    j["message_body"] = JsonRead::str(message_body);
    return j;
}

// The dates are kept as the text that came; neither their format nor their order is checked here,
// so whoever compares them must parse them first.
MaintenanceTypeAndDuration MaintenanceTypeAndDuration::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "maintenance_type_and_duration");
    MaintenanceTypeAndDuration duration;
    duration.maintenance_duration = JsonRead::optString(json, "maintenance_duration");
    duration.start_date = JsonRead::optString(json, "start_date");
    duration.end_date = JsonRead::optString(json, "end_date");
    return duration;
}

Json MaintenanceTypeAndDuration::toJson() const
{
    Json j = Json::object();
    j["maintenance_duration"] = JsonRead::str(maintenance_duration);
    j["start_date"] = JsonRead::str(start_date);
    j["end_date"] = JsonRead::str(end_date);
    return j;
}

// Nested parts are read strictly too: a wrong type inside one of them fails this record and the
// configuration around it, and does not just leave that part empty.
MaintenanceMode MaintenanceMode::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "maintenance_mode");
    MaintenanceMode mode;
    // Stays optional, so a record without a status differs from one with 0; test for 1 and not for
    // mere presence.
    mode.maintenance_status = JsonRead::optLenientInt(json, "maintenance_status");
    mode.selected_maintenance_system = JsonRead::optRecord<SelectedMaintenanceSystem>(json, "selected_maintenance_system");
    mode.maintenance_messages = JsonRead::optRecord<MaintenanceMessages>(json, "maintenance_messages");
    mode.maintenance_type_and_duration =
        JsonRead::optRecord<MaintenanceTypeAndDuration>(json, "maintenance_type_and_duration");
    return mode;
}

Json MaintenanceMode::toJson() const
{
    Json j = Json::object();
    j["maintenance_status"] = JsonRead::opt(maintenance_status);
    // Each part is written only if it was there. With only the messages set, the result holds
    // "maintenance_status" and "maintenance_messages" and neither of the other two keys.
    if (selected_maintenance_system)
        j["selected_maintenance_system"] = selected_maintenance_system->toJson();
    if (maintenance_messages)
        j["maintenance_messages"] = maintenance_messages->toJson();
    if (maintenance_type_and_duration)
        j["maintenance_type_and_duration"] = maintenance_type_and_duration->toJson();
    return j;
}
