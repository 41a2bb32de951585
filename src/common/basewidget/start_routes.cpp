#include "common/basewidget/start_routes.h"
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/placeholder_screens.h"
#include "features/dashboard/screens/dashboard_screen.h"

namespace StartRoutes {

Navigator *navigatorFor(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(const_cast<QWidget *>(w)))
            return navigator;
    }
    if (auto *context = navigatorKey.currentContext())
        return context->navigator();
    return nullptr;
}

void openDashBoardAsOnlyPage(Navigator *navigator)
{
    if (!navigator)
        return;
    navigator->pushAndRemoveUntil(new DashBoardScreen(false), QStringLiteral("DashBoardScreen"));
}

void openLoginScreen(Navigator *navigator)
{
    if (!navigator)
        return;
    const QString route = QStringLiteral("LoginScreen");
    navigator->push(PlaceholderScreens::create(route), route);
}

} // namespace StartRoutes
