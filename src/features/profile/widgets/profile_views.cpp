/*
 * Looks the profile controller up afresh at each call, so callers must be ready for null every
 * time.
 */
#include "features/profile/widgets/profile_views.h"

#include "app_context.h"
#include "features/profile/controllers/profile_controller.h"

namespace ProfileViews {

ProfileController *profile()
{
    RootContext *context = navigatorKey.currentContext();
    // Registration is checked first, so read() is reached only for a registered controller.
    if (!context || !sl.isRegistered<ProfileController>())
        return nullptr;
    return context->read<ProfileController>();
}

} // namespace ProfileViews
