/*
 * Ties the profile's route names to the widgets that show them, and serves other features' calls
 * to load or forget the customer through the run's profile controller.
 */
#include "features/profile/profile_routes.h"

#include "app_context.h"
#include "common/basewidget/start_routes.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/screens/profile_screen.h"
#include "features/profile/widgets/delete_account_bottom_sheet.h"

void registerProfileRoutes(RouteTable &table)
{
    // The argument type given here is the one a caller passes when opening the name, as with
    // ProfileScreen1Args.
    table.add<ProfileScreen1Args>(ProfileRoutes::profile,
                                  [](const ProfileScreen1Args &args) { return new ProfileScreen1(args); });
    table.add<DeleteAccountArgs>(ProfileRoutes::deleteAccount,
                                 [](const DeleteAccountArgs &args) { return new DeleteAccountBottomSheet(args); });
}

namespace ProfileFeature {

QCoro::Task<QString> loadCustomer()
{
    ProfileController *profile = runController<ProfileController>();
    if (!profile)
        co_return CustomerProfile::noCustomerId;
    // The controller pointer is not used after the wait, so it needs no guard here.
    const QString id = co_await profile->getUserInfo();
    co_return id;
}

void forgetCustomer()
{
    if (ProfileController *profile = runController<ProfileController>())
        profile->clearUserInfo();
}

} // namespace ProfileFeature
