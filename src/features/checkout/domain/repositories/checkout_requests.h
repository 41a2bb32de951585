#pragma once
#include "data/datasource/remote/dio/http_response.h"
#include "features/checkout/domain/models/order_values.h"

#include <QString>

// The placement requests' paths and their queries and bodies, built in one place. The
// guest flag "is_guest" has four forms: 1/0 in the cash and wallet query, "1"/"0" in the
// offline body, a JSON boolean in the digital body and "true"/"false" in the offline
// list's query.
namespace CheckoutRequests {

inline const QString placeCashOnDelivery = QStringLiteral("/api/v1/customer/order/place");
inline const QString placeByWallet = QStringLiteral("/api/v1/customer/order/place-by-wallet");
inline const QString placeByOfflinePayment = QStringLiteral("/api/v1/customer/order/place-by-offline-payment");
inline const QString digitalPayment = QStringLiteral("/api/v1/digital-payment");
inline const QString offlinePaymentList = QStringLiteral("/api/v1/customer/order/offline-payment-method-list");

// The cash and wallet query: "address_id", "coupon_code", "coupon_discount",
// "billing_address_id", "order_note", "guest_id", "is_guest", "is_check_create_account",
// and "password" only when an account is asked for with a password. The password goes
// in the query because the backend reads it there; it is never cached, shown or logged.
QueryParams orderQuery(const OrderValues &order, const QString &guestId, bool isGuest);

// The questions' answers as the offline body carries them: the Base64 (standard, padded)
// of the compact UTF-8 JSON object of key i to answer i. A key asked twice keeps its
// first place and the later answer; a question without a key is left out; no questions
// give "e30=" ({}).
QString methodInformations(const std::vector<std::optional<QString>> &keys, const QStringList &answers);

// The offline body: thirteen texts, "password" always (possibly empty).
Json offlineBody(const OrderValues &order, const OfflineAnswers &answers, const QString &guestId, bool isGuest);

// The digital body: fourteen keys, "callback" null, "is_guest" a boolean.
Json digitalBody(const OrderValues &order, const QString &customerId, const QString &paymentMethod,
                 const QString &guestId, bool isGuest);

QueryParams offlineListQuery(const QString &guestId, bool isGuest);

} // namespace CheckoutRequests
