/*
 * Turns each checkout call into one HTTP request and its result into an ApiResponse. Every method
 * follows the same path: read the guest id and the sign-in state, let CheckoutRequests build the
 * query or body, await the client, convert the result. Cash and wallet orders travel as a query,
 * offline and gateway orders as a posted JSON body.
 */
#include "features/checkout/domain/repositories/checkout_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "features/checkout/domain/repositories/checkout_requests.h"
#include "helper/json_full.h"

CheckoutRepository::CheckoutRepository(std::shared_ptr<DioClient> dioClient, GuestIdSource guestId,
                                       std::function<bool()> signedIn)
    : m_dio(std::move(dioClient)), m_guestId(std::move(guestId)), m_signedIn(std::move(signedIn))
{
}

QString CheckoutRepository::guestId() const
{
    // "1" stands in only when no source was given; whatever a given source returns is sent as it
    // is, even an empty text.
    return m_guestId ? m_guestId() : QStringLiteral("1");
}

bool CheckoutRepository::isGuest() const
{
    // With no `signedIn` callback everybody counts as a guest.
    return !(m_signedIn && m_signedIn());
}

QCoro::Task<ApiResponse> CheckoutRepository::cashOnDeliveryPlaceOrder(OrderValues order)
{
    // Built before the co_await, so a sign-in or sign-out while the request is under way does not
    // change what it says.
    const QueryParams query = CheckoutRequests::orderQuery(order, guestId(), isGuest());
    DioResult result = co_await m_dio->getOnce(CheckoutRequests::placeCashOnDelivery, query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CheckoutRepository::walletPaymentPlaceOrder(OrderValues order)
{
    const QueryParams query = CheckoutRequests::orderQuery(order, guestId(), isGuest());
    DioResult result = co_await m_dio->getOnce(CheckoutRequests::placeByWallet, query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CheckoutRepository::offlinePaymentPlaceOrder(OrderValues order, OfflineAnswers answers)
{
    Json body = CheckoutRequests::offlineBody(order, answers, guestId(), isGuest());
    DioResult result = co_await m_dio->post(CheckoutRequests::placeByOfflinePayment, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CheckoutRepository::digitalPaymentPlaceOrder(OrderValues order, QString customerId,
                                                                      QString paymentMethod)
{
    // Two identities go into this body: the customer id as the caller found it, and the guest id
    // read here.
    Json body = CheckoutRequests::digitalBody(order, customerId, paymentMethod, guestId(), isGuest());
    DioResult result = co_await m_dio->post(CheckoutRequests::digitalPayment, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CheckoutRepository::offlinePaymentList()
{
    const QueryParams query = CheckoutRequests::offlineListQuery(guestId(), isGuest());
    DioResult result = co_await m_dio->get(CheckoutRequests::offlinePaymentList, query);
    co_return ApiResponse::fromResult(std::move(result));
}
