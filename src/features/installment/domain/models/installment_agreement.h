#pragma once
#include "helper/json_reader.h"

#include <optional>
#include <vector>

// One due payment of a customer's instalment plan.
struct InstallmentScheduleItem
{
    qint64 number = 0; // its place in the plan, from 1
    QString due_date;  // shown as the backend writes it
    qint64 amount = 0;
    QString status = QStringLiteral("pending"); // "pending", "paid", "overdue" or another

    // Reads any object; missing keys take their defaults. Numbers are whole numbers as
    // InstallmentPreview::wholeNumber reads them, texts the text form of any value.
    static InstallmentScheduleItem fromJson(const JsonValue &json);
};

// One product line of a plan. No screen shows them: the plan's reader goes over them
// without keeping them.
struct InstallmentAgreementItem
{
    qint64 product_id = 0;
    qint64 quantity = 0;
    qint64 unit_cash_price = 0;
    qint64 cash_total = 0;
    std::optional<QString> name;
    std::optional<QString> variant;

    static InstallmentAgreementItem fromJson(const JsonValue &json);
};

// One instalment plan of the customer: the order it pays, its amounts (whole numbers in
// the backend's currency) and its schedule.
struct InstallmentAgreement
{
    qint64 id = 0;
    qint64 order_id = 0;
    QString status = QStringLiteral("active"); // "active", "completed", "cancelled" or another
    qint64 base_price = 0;
    QString percentage = QStringLiteral("0"); // the markup as sent, such as "12.5"
    qint64 total_price = 0;
    qint64 months = 0;
    qint64 paid_amount = 0;
    qint64 remaining_amount = 0;
    // Only an object is a next payment; anything else is none.
    std::optional<InstallmentScheduleItem> next_installment;
    std::optional<QString> caption;
    // The object elements of "schedule" in order; other elements are skipped, and a
    // "schedule" that is no list is an empty one.
    std::vector<InstallmentScheduleItem> schedule;

    // Reads any object; missing keys take their defaults.
    static InstallmentAgreement fromJson(const JsonValue &json);
    // The plan's product lines ("items"): its object elements in order; none when
    // "items" is no list.
    static std::vector<InstallmentAgreementItem> itemsOf(const JsonValue &json);
};
