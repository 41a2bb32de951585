/*
 * Lets other features read and change the run's checkout through free functions instead of holding
 * the controller. Each call looks the controller up afresh, and when there is none a reader gives
 * a neutral value and a setter does nothing. placeOffline goes further: it gathers the chosen
 * addresses, the coupon and the note into an order and hands that to the controller's place().
 */
#include "features/checkout/checkout_routes.h"

#include "app_context.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/coupon/coupon_routes.h"

#include <QPointer>

namespace CheckoutFeature {

ChangeNotifier *run() { return runController<CheckoutController>(); }

QString digitalPaymentMethodName()
{
    const CheckoutController *checkout = runController<CheckoutController>();
    return checkout ? checkout->digitalPaymentMethodName() : QString();
}

int paymentMethodIndex()
{
    const CheckoutController *checkout = runController<CheckoutController>();
    // -1 is also the controller's answer while no gateway is chosen, so a caller cannot tell the
    // two cases apart.
    return checkout ? checkout->paymentMethodIndex() : -1;
}

void setDigitalPaymentMethodName(int index, const QString &keyName)
{
    if (CheckoutController *checkout = runController<CheckoutController>())
        checkout->setDigitalPaymentMethodName(index, keyName);
}

const std::optional<OfflinePaymentModel> &offlinePaymentModel()
{
    // Static because the function returns a reference, which has to outlive the call. Both arms of
    // the conditional below are const lvalues of one type, so it yields a reference and not one to
    // a temporary copy.
    static const std::optional<OfflinePaymentModel> none;
    const CheckoutController *checkout = runController<CheckoutController>();
    return checkout ? checkout->offlinePaymentModel() : none;
}

int offlineMethodSelectedIndex()
{
    const CheckoutController *checkout = runController<CheckoutController>();
    return checkout ? checkout->offlineMethodSelectedIndex() : -1;
}

void setOfflinePaymentMethodSelectedIndex(int index)
{
    if (CheckoutController *checkout = runController<CheckoutController>())
        checkout->setOfflinePaymentMethodSelectedIndex(index);
}

QStringList inputFieldTexts()
{
    const CheckoutController *checkout = runController<CheckoutController>();
    return checkout ? checkout->inputFieldTexts() : QStringList();
}

void setInputFieldText(int index, const QString &text)
{
    if (CheckoutController *checkout = runController<CheckoutController>())
        checkout->setInputFieldText(index, text);
}

bool isLoading()
{
    const CheckoutController *checkout = runController<CheckoutController>();
    // Tells only of this checkout's own placement; an instalment plan being placed counts in the
    // controller's isPlacing(), not here.
    return checkout && checkout->isLoading();
}

QCoro::Task<ApiResponse> placeOffline(bool billingInputByCustomer, QString paymentNote, PlacementCallback placed)
{
    QPointer<CheckoutController> checkout(runController<CheckoutController>());
    // Without a checkout the caller gets an error answer and `placed` is never called.
    if (!checkout)
        co_return ApiResponse::withError(QStringLiteral("no checkout"));
    const AddressIdTexts ids = checkout->addressIdTexts(billingInputByCustomer);
    const CouponPair coupon = CouponFeature::pairToSend();
    // createAccount and password keep their defaults here, since place() works with the account
    // request and password that the controller holds.
    OrderValues order;
    order.addressId = ids.addressId;
    order.billingAddressId = ids.billingAddressId;
    order.couponCode = coupon.code;
    order.couponDiscount = coupon.discount;
    order.orderNote = checkout->orderNote().trimmed();
    order.paymentNote = std::move(paymentNote);
    // `asking` stays empty: only a gateway's payment has a page to replace.
    PlacementReply reply;
    reply.placed = std::move(placed);
    QCoro::Task<ApiResponse> placing = checkout->place(std::move(order), PaymentChoice::offline, std::move(reply));
    ApiResponse answer = co_await std::move(placing);
    co_return answer;
}

} // namespace CheckoutFeature
