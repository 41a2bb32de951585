/*
 * Builds the queries and JSON bodies for placing orders and listing the offline methods, out of
 * values that are already computed; it sends nothing and checks nothing. The offline body is made
 * in two layers: methodInformations packs the answers into one encoded text, which offlineBody
 * stores under a single key.
 */
#include "features/checkout/domain/repositories/checkout_requests.h"
#include "helper/json_full.h"

namespace CheckoutRequests {

namespace {
QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The Json type takes its strings as UTF-8, which is what toStdString gives.
std::string utf8(const QString &text)
{
    return text.toStdString();
}
} // namespace

QueryParams orderQuery(const OrderValues &order, const QString &guestId, bool isGuest)
{
    QueryParams query{
        {QStringLiteral("address_id"), order.addressId},
        {QStringLiteral("coupon_code"), order.couponCode},
        {QStringLiteral("coupon_discount"), order.couponDiscount},
        {QStringLiteral("billing_address_id"), order.billingAddressId},
        {QStringLiteral("order_note"), order.orderNote},
        {QStringLiteral("guest_id"), guestId},
        {QStringLiteral("is_guest"), flagText(isGuest)},
        {QStringLiteral("is_check_create_account"), flagText(order.createAccount)},
    };
    // The query has eight entries, and a ninth only when both conditions hold; an account request
    // with an empty password leaves the key out.
    if (order.createAccount && !order.password.isEmpty())
        query.append({QStringLiteral("password"), order.password});
    return query;
}

QString methodInformations(const std::vector<std::optional<QString>> &keys, const QStringList &answers)
{
    Json object = Json::object();
    // i counts the questions without a key too, so later answers stay with their own question.
    // Keys {a, none, b} with answers {x, y} give {"a":"x","b":""}: y belongs to the skipped
    // question, and b has no answer, so it gets an empty text.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i])
            continue;
        // An ordered object keeps a key where it first came and takes the later value.
        object[utf8(*keys[i])] = utf8(qsizetype(i) < answers.size() ? answers[qsizetype(i)] : QString());
    }
    // -1 means no indentation or line breaks, and false keeps non-ASCII characters as UTF-8 bytes.
    // With `replace`, invalid UTF-8 becomes a replacement character; the default handler would
    // throw.
    const std::string compact = object.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Base64 is pure ASCII, so fromLatin1 loses nothing.
    return QString::fromLatin1(QByteArray(compact.data(), qsizetype(compact.size())).toBase64());
}

Json offlineBody(const OrderValues &order, const OfflineAnswers &answers, const QString &guestId, bool isGuest)
{
    Json body = Json::object();
    body["method_informations"] = utf8(methodInformations(answers.keys, answers.values));
    body["method_name"] = utf8(answers.methodName);
    // Sent as text, not as a JSON number: 7 becomes "7".
    body["method_id"] = std::to_string(answers.methodId);
    // Taken from the answers, not from order.paymentNote, so whoever fills OfflineAnswers has to
    // put the note there.
    body["payment_note"] = utf8(answers.paymentNote);
    body["address_id"] = utf8(order.addressId);
    body["coupon_code"] = utf8(order.couponCode);
    body["coupon_discount"] = utf8(order.couponDiscount);
    body["billing_address_id"] = utf8(order.billingAddressId);
    body["order_note"] = utf8(order.orderNote);
    body["guest_id"] = utf8(guestId);
    body["is_guest"] = utf8(flagText(isGuest));
    body["is_check_create_account"] = utf8(flagText(order.createAccount));
    body["password"] = utf8(order.password);
    return body;
}

Json digitalBody(const OrderValues &order, const QString &customerId, const QString &paymentMethod,
                 const QString &guestId, bool isGuest)
{
    Json body = Json::object();
    body["order_note"] = utf8(order.orderNote);
    body["customer_id"] = utf8(customerId);
    body["address_id"] = utf8(order.addressId);
    body["billing_address_id"] = utf8(order.billingAddressId);
    body["coupon_code"] = utf8(order.couponCode);
    body["coupon_discount"] = utf8(order.couponDiscount);
    body["payment_platform"] = "app";
    body["payment_method"] = utf8(paymentMethod);
    // The key is present with a JSON null, which differs from leaving it out.
    body["callback"] = nullptr;
    body["payment_request_from"] = "app";
    body["guest_id"] = utf8(guestId);
    body["is_guest"] = isGuest;
    body["is_check_create_account"] = utf8(flagText(order.createAccount));
    body["password"] = utf8(order.password);
    return body;
}

QueryParams offlineListQuery(const QString &guestId, bool isGuest)
{
    return {{QStringLiteral("guest_id"), guestId},
            {QStringLiteral("is_guest"), isGuest ? QStringLiteral("true") : QStringLiteral("false")}};
}

} // namespace CheckoutRequests
