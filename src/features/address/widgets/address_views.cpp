/*
 * Looks up the controllers for the address widgets. The address controller is read only after
 * checking for a current context and a registration, so callers must handle null.
 */
#include "features/address/widgets/address_views.h"

#include "app_context.h"
#include "features/address/controllers/address_controller.h"
#include "features/location/location_routes.h"


namespace AddressViews {

AddressController *addresses()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<AddressController>())
        return nullptr;
    return context->read<AddressController>();
}

ChangeNotifier *location() { return LocationFeature::run(); }

} // namespace AddressViews
