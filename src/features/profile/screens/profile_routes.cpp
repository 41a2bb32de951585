#include "features/profile/profile_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/profile/screens/profile_screen.h"
#include "features/profile/widgets/delete_account_bottom_sheet.h"

void registerProfileRoutes(RouteTable &table)
{
    table.add<ProfileScreen1Args>(ProfileRoutes::profile,
                                  [](const ProfileScreen1Args &args) { return new ProfileScreen1(args); });
    table.add<DeleteAccountArgs>(ProfileRoutes::deleteAccount,
                                 [](const DeleteAccountArgs &args) { return new DeleteAccountBottomSheet(args); });
}
