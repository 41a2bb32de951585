/*
 * Offers the run's LocationController to the address form as free functions. Each call looks the
 * controller up again through location(), and nothing is kept between calls. Without a controller,
 * run() gives null, the readers give empty defaults, the setters do nothing and the tasks finish
 * at once.
 */
#include "features/location/location_routes.h"

#include "app_context.h"
#include "features/location/controllers/location_controller.h"

namespace {

// Needs both a current context and a registered controller; callers must be ready for null.
LocationController *location()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<LocationController>())
        return nullptr;
    return context->read<LocationController>();
}

// A QCoro task starts running when it is called, so this one is already finished when the caller
// gets it.
QCoro::Task<void> nothing() { co_return; }

QCoro::Task<LocationFeature::Permission> undetermined() { co_return LocationFeature::Permission::unableToDetermine; }

} // namespace

namespace LocationFeature {

ChangeNotifier *run() { return location(); }

void onAddressTextReplaced(QObject *receiver, std::function<void(const QString &)> onText)
{
    // Binds to the controller found at this moment; if there is none, onText is dropped and not
    // connected later. With receiver as the context, Qt ends the connection when either object is
    // destroyed.
    if (LocationController *held = location())
        QObject::connect(held, &LocationController::addressTextReplaced, receiver, std::move(onText));
}

QString addressText()
{
    const LocationController *held = location();
    return held ? held->addressText() : QString();
}

CoordinatePair position()
{
    const LocationController *held = location();
    return held ? held->position : CoordinatePair{};
}

bool isLoading()
{
    const LocationController *held = location();
    return held && held->loading;
}

void setAddressTextByUser(const QString &text)
{
    if (LocationController *held = location())
        held->setAddressTextByUser(text);
}

void startNewAddress()
{
    if (LocationController *held = location())
        held->startNewAddress();
}

QCoro::Task<Permission> requestPermission()
{
    LocationController *held = location();
    return held ? held->requestPermission() : undetermined();
}

QCoro::Task<void> getCurrentLocation()
{
    LocationController *held = location();
    return held ? held->getCurrentLocation() : nothing();
}

QCoro::Task<void> updateMapPosition(CoordinatePair target, std::optional<QString> address)
{
    LocationController *held = location();
    return held ? held->updateMapPosition(target, std::move(address)) : nothing();
}

} // namespace LocationFeature
