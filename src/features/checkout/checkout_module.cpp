/*
 * Plugs the checkout into the app: it registers the repository, service, controller factory and
 * routes, and adds a step to sign-out. The controller reaches the session, addresses, profile and
 * instalments through small functions packed into a CheckoutEnvironment. Each of them looks its
 * controller up when called, so nothing here holds on to one between calls. The reading ones
 * answer false, null or an empty value when that controller is not there.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/address/controllers/address_controller.h"
#include "core/session/session.h"
#include "core/session/guest_id_source.h"
#include "features/checkout/checkout_routes.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/domain/repositories/checkout_repository.h"
#include "features/checkout/domain/services/checkout_service.h"
#include "features/installment/controllers/installment_controller.h"
#include "features/profile/controllers/profile_controller.h"

#include <QPointer>

// Must stay outside the unnamed namespace below: inside it, this would declare a different
// function with internal linkage.
QList<Scene> checkoutScenes();

namespace {

bool runSignedIn()
{
    const Session *auth = runController<Session>();
    return auth && auth->isLoggedIn();
}

// Points into the controller's own optional, so use it at once and don't keep it: it dangles once
// the list is replaced or reset. Null means no controller or no list yet, while a loaded list
// without addresses gives a pointer to an empty vector.
const std::vector<AddressModel> *runAddressList()
{
    const AddressController *addresses = runController<AddressController>();
    return addresses && addresses->addressList ? &*addresses->addressList : nullptr;
}

QString runGuestId()
{
    const Session *auth = runController<Session>();
    return auth ? auth->guestId() : QString();
}

// Takes the id from the profile already loaded, for example 42 as "42", and asks for the profile
// only when there is none.
QCoro::Task<QString> runCustomerId()
{
    QPointer<ProfileController> profile(runController<ProfileController>());
    if (!profile)
        co_return QString();
    if (profile->userInfoModel && profile->userInfoModel->id)
        co_return QString::number(*profile->userInfoModel->id);
    QCoro::Task<QString> loading = profile->getUserInfo();
    const QString loaded = co_await std::move(loading);
    // The controller's marker for "no customer" becomes an empty string, the same answer as
    // without a profile controller.
    co_return loaded == ProfileController::noCustomerId ? QString() : loaded;
}

// An empty optional means the balance is unknown, which differs from a balance of zero.
std::optional<Money> runWalletBalance()
{
    const ProfileController *profile = runController<ProfileController>();
    return profile ? profile->balance : std::nullopt;
}

bool runInstallmentPlacing()
{
    const InstallmentController *installments = runController<InstallmentController>();
    return installments && installments->isPlacingOrder;
}

// The order and callback are taken by value, so they live in the coroutine's frame until the
// awaited placement ends.
QCoro::Task<void> runPlaceInstallment(OrderValues order, std::function<void(bool)> done)
{
    InstallmentController *installments = runController<InstallmentController>();
    if (!installments)
        co_return;
    // Drops the message and passes on just the success flag; an empty `done` is allowed, as
    // calling an empty std::function would throw.
    const InstallmentController::PlaceCallback placed = [done](bool success, const QString &) {
        if (done)
            done(success);
    };
    QCoro::Task<void> plan =
        installments->placeOrder(order.addressId, order.billingAddressId, placed, order.couponCode, order.orderNote);
    co_await std::move(plan);
}

void wire(ModuleWiring &wiring)
{
    registerRepository<CheckoutRepository, CheckoutRepositoryInterface>([] {
        return std::make_shared<CheckoutRepository>(sl.get<DioClient>(), *sl.get<GuestIdSource>(), &runSignedIn);
    });
    registerService<CheckoutService, CheckoutServiceInterface, CheckoutRepositoryInterface>();
    // The lookups in this body run each time the factory is called, and every call builds a fresh
    // environment that is moved into the new controller.
    sl.registerFactory<CheckoutController>([] {
        CheckoutEnvironment env;
        env.routes = sl.get<RouteNavigator>();
        env.isLoggedIn = &runSignedIn;
        env.addressList = &runAddressList;
        env.guestId = &runGuestId;
        env.customerId = &runCustomerId;
        env.walletBalance = &runWalletBalance;
        env.installmentPlacing = &runInstallmentPlacing;
        env.placeInstallment = &runPlaceInstallment;
        return std::make_shared<CheckoutController>(sl.get<CheckoutServiceInterface>(), sl.get<MessageSink>(),
                                                    std::move(env));
    });
    registerCheckoutRoutes(wiring.routes);
    // Finds the controller at sign-out rather than capturing it here, and does nothing if there is
    // none.
    wiring.signOut << [] {
        if (CheckoutController *checkout = runController<CheckoutController>())
            checkout->forgetSignedOutPersonsData();
    };
}

} // namespace

FeatureModule checkoutModule() { return {QStringLiteral("checkout"), &wire, &checkoutScenes}; }
