#include "features/address/widgets/address_views.h"

#include "app_context.h"
#include "features/address/controllers/address_controller.h"
#include "features/location/controllers/location_controller.h"


namespace AddressViews {

AddressController *addresses()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<AddressController>())
        return nullptr;
    return context->read<AddressController>();
}

LocationController *location()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<LocationController>())
        return nullptr;
    return context->read<LocationController>();
}

} // namespace AddressViews
