/*
 * Turns the backend's JSON for instalment plans into records, field by field. Numbers go through
 * whole and texts through text, so a plan, its payments and its product lines are read by the same
 * rules. The readers nest: the plan's reader calls the payment's reader for the next payment and,
 * through objectsOf, for the schedule. Product lines are read apart from the plan, by itemsOf.
 */
#include "features/installment/domain/models/installment_agreement.h"

#include "common/models/installment_preview.h"

namespace {

// Shares the offer's number rule, so a "number" sent as 3, as "3" or as 2.6 reads as 3 in each
// case.
qint64 whole(const JsonValue &json, std::string_view key) { return InstallmentPreview::wholeNumber(json[key]); }

std::optional<QString> text(const JsonValue &json, std::string_view key) { return JsonRead::optTextForm(json, key); }

// The object elements of a list, read in order; nothing when the value is no list.
template<typename Record>
std::vector<Record> objectsOf(const JsonValue &list)
{
    std::vector<Record> records;
    if (!list.isArray())
        return records;
    for (const JsonValue &element : list) {
        // Filtering here means Record::fromJson, which requires an object, is not called for a
        // stray element: a list of an object, a null and another object gives two records.
        if (element.isObject())
            records.push_back(Record::fromJson(element));
    }
    return records;
}

} // namespace

InstallmentScheduleItem InstallmentScheduleItem::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "instalment payment");
    InstallmentScheduleItem item;
    item.number = whole(json, "number");
    item.due_date = text(json, "due_date").value_or(QString());
    item.amount = whole(json, "amount");
    item.status = text(json, "status").value_or(QStringLiteral("pending"));
    return item;
}

InstallmentAgreementItem InstallmentAgreementItem::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "instalment plan line");
    InstallmentAgreementItem item;
    item.product_id = whole(json, "product_id");
    item.name = text(json, "name");
    item.variant = text(json, "variant");
    item.quantity = whole(json, "quantity");
    item.unit_cash_price = whole(json, "unit_cash_price");
    item.cash_total = whole(json, "cash_total");
    return item;
}

InstallmentAgreement InstallmentAgreement::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "instalment plan");
    InstallmentAgreement plan;
    plan.id = whole(json, "id");
    plan.order_id = whole(json, "order_id");
    plan.status = text(json, "status").value_or(QStringLiteral("active"));
    plan.base_price = whole(json, "base_price");
    plan.percentage = text(json, "percentage").value_or(QStringLiteral("0"));
    plan.total_price = whole(json, "total_price");
    plan.months = whole(json, "months");
    plan.paid_amount = whole(json, "paid_amount");
    plan.remaining_amount = whole(json, "remaining_amount");
    const JsonValue next = json["next_installment"];
    // Without this test a missing or null value would go to a reader that requires an object.
    // Skipping it leaves the optional empty, which differs from a payment filled with defaults.
    if (next.isObject())
        plan.next_installment = InstallmentScheduleItem::fromJson(next);
    plan.caption = text(json, "caption");
    plan.schedule = objectsOf<InstallmentScheduleItem>(json["schedule"]);
    return plan;
}

// Takes the plan's whole object, not the list inside it, because it picks "items" out itself.
std::vector<InstallmentAgreementItem> InstallmentAgreement::itemsOf(const JsonValue &json)
{
    return objectsOf<InstallmentAgreementItem>(json["items"]);
}
