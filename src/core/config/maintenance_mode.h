#pragma once
#include "helper/json_reader.h"

// Which programs a maintenance concerns; 1 in `user_app` means this one.
struct SelectedMaintenanceSystem
{
    std::optional<qint64> user_app;

    static SelectedMaintenanceSystem fromJson(const JsonValue &json);
    Json toJson() const;
};

// What the maintenance screen says, and whether it offers the shop's phone number
// and e-mail (1) or not.
struct MaintenanceMessages
{
    std::optional<qint64> business_number;
    std::optional<qint64> business_email;
    std::optional<QString> maintenance_message;
    std::optional<QString> message_body;

    static MaintenanceMessages fromJson(const JsonValue &json);
    Json toJson() const;
};

// "customize" marks a scheduled window between the two ISO-8601 date-times.
struct MaintenanceTypeAndDuration
{
    std::optional<QString> maintenance_duration;
    std::optional<QString> start_date;
    std::optional<QString> end_date;

    static MaintenanceTypeAndDuration fromJson(const JsonValue &json);
    Json toJson() const;
};

struct MaintenanceMode
{
    std::optional<qint64> maintenance_status; // 1: maintenance is on
    std::optional<SelectedMaintenanceSystem> selected_maintenance_system;
    std::optional<MaintenanceMessages> maintenance_messages;
    std::optional<MaintenanceTypeAndDuration> maintenance_type_and_duration;

    static MaintenanceMode fromJson(const JsonValue &json);
    Json toJson() const;
};
