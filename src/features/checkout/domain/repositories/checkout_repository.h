/*
 * Declares the side of the checkout that talks to the server, sending through a shared DioClient.
 * The guest id and the sign-in state are held as callables, not as values, so each request takes
 * them as they are at that moment.
 */
#pragma once
#include "core/session/guest_id_source.h"
#include "features/checkout/domain/repositories/checkout_repository_interface.h"

#include <functional>
#include <memory>

// A forward declaration is enough, as only a shared_ptr to it is held here.
class DioClient;

class CheckoutRepository final : public CheckoutRepositoryInterface
{
public:
    // `signedIn` says, when a request is built, whether a customer is signed in (the
    // requests' "is_guest" is its opposite).
    CheckoutRepository(std::shared_ptr<DioClient> dioClient, GuestIdSource guestId, std::function<bool()> signedIn);

    QCoro::Task<ApiResponse> cashOnDeliveryPlaceOrder(OrderValues order) override;
    QCoro::Task<ApiResponse> walletPaymentPlaceOrder(OrderValues order) override;
    QCoro::Task<ApiResponse> offlinePaymentPlaceOrder(OrderValues order, OfflineAnswers answers) override;
    QCoro::Task<ApiResponse> digitalPaymentPlaceOrder(OrderValues order, QString customerId,
                                                      QString paymentMethod) override;
    QCoro::Task<ApiResponse> offlinePaymentList() override;

private:
    QString guestId() const;
    bool isGuest() const;

    std::shared_ptr<DioClient> m_dio;
    GuestIdSource m_guestId;
    // May be empty, and isGuest() then answers true.
    std::function<bool()> m_signedIn;
};
