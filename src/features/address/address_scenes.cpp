#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/address/address_routes.h"
#include "features/address/controllers/address_controller.h"
#include "features/address/screens/add_new_address_screen.h"
#include "features/address/screens/address_list_screen.h"
#include "features/location/controllers/location_controller.h"
#include "features/profile/controllers/profile_controller.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The customer's address book, its cards shown.
QCoro::Task<bool> openAddressBook(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    nav->pushNamed(AddressRoutes::addressList);
    const std::function<bool()> cards = [nav] {
        AddressListScreen *book = topPageAs<AddressListScreen>(nav);
        return book && book->state() == AddressListScreen::State::list;
    };
    const bool shown = co_await until(cards, 10s);
    co_return shown;
}

// Waits until the address form shows and nothing is located or geocoded any more.
QCoro::Task<bool> addressFormSettles(QPointer<Navigator> nav)
{
    const std::function<bool()> settled = [nav] {
        RootContext *context = navigatorKey.currentContext();
        return topPageAs<AddNewAddressScreen>(nav) && context && !context->read<LocationController>()->loading
               && !context->read<LocationController>()->addressText().isEmpty();
    };
    const bool done = co_await until(settled, 20s);
    co_return done;
}

// A new address: the profile's name and phone, the line from the device's position.
QCoro::Task<bool> openNewAddress(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    RootContext *context = navigatorKey.currentContext();
    if (!context)
        co_return false;
    QPointer<ProfileController> profile(context->read<ProfileController>());
    const QString id = co_await profile->getUserInfo();
    if (!nav || id == ProfileController::noCustomerId)
        co_return false;
    nav->pushNamed(AddressRoutes::addNewAddress, AddNewAddressArgs{});
    const bool settled = co_await addressFormSettles(nav);
    co_return settled;
}

// The sample customer's office in Erbil, opened for editing.
QCoro::Task<bool> editOfficeAddress(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    RootContext *context = navigatorKey.currentContext();
    if (!context)
        co_return false;
    QPointer<AddressController> addresses(context->read<AddressController>());
    const std::vector<AddressModel> list = co_await addresses->getAddressList();
    if (!nav)
        co_return false;
    for (const AddressModel &address : list) {
        if (address.address_type != QStringLiteral("office"))
            continue;
        nav->pushNamed(AddressRoutes::addNewAddress, AddNewAddressArgs{true, address, address.is_billing});
        const bool settled = co_await addressFormSettles(nav);
        co_return settled;
    }
    co_return false;
}

} // namespace

QList<Scene> addressScenes()
{
    return {
        // The sample customer's address book (a home in Baghdad, an office in Erbil).
        overDashboard("addresses", {&openAddressBook}, true),
        // A new address: name and phone from the profile, the delivery line geocoded from
        // the device's position (the sample shop's NMEA file).
        overDashboard("address-new", {&openNewAddress}, true),
        // The Erbil office opened for editing.
        overDashboard("address-edit", {&editOfficeAddress}, true),
    };
}
