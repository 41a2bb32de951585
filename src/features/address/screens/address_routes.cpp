/*
 * Binds the address route names to factories that create their widgets. Each factory returns a new
 * widget, so no state carries over from one opening to the next except through the arguments.
 */
#include "features/address/address_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/address/screens/add_new_address_screen.h"
#include "features/address/screens/address_list_screen.h"
#include "features/address/screens/saved_address_list_screen.h"
#include "features/address/widgets/remove_from_address_bottom_sheet.h"

void registerAddressRoutes(RouteTable &table)
{
    table.add(AddressRoutes::addressList, [] { return new AddressListScreen; });
    table.add<SavedAddressListArgs>(AddressRoutes::savedAddressList,
                                    [](const SavedAddressListArgs &args) { return new SavedAddressListScreen(args); });
    // Takes the same arguments as the shipping picker; the class chosen here is what sets the
    // kind.
    table.add<SavedAddressListArgs>(AddressRoutes::savedBillingAddressList, [](const SavedAddressListArgs &args) {
        return new SavedBillingAddressListScreen(args);
    });
    table.add<AddNewAddressArgs>(AddressRoutes::addNewAddress,
                                 [](const AddNewAddressArgs &args) { return new AddNewAddressScreen(args); });
    // The address list opens this one as a bottom sheet overlay, not as a page.
    table.add<RemoveFromAddressArgs>(AddressRoutes::removeAddress, [](const RemoveFromAddressArgs &args) {
        return new RemoveFromAddressBottomSheet(args);
    });
}
