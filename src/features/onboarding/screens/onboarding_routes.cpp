/*
 * Registers the builder that turns the route's arguments into an introduction screen, settling the
 * selected dot's colour on the way.
 */
#include "features/onboarding/onboarding_routes.h"
#include "app_context.h"
#include "common/basewidget/start_routes.h"
#include "features/onboarding/screens/onboarding_screen.h"
#include "theme/controllers/theme_controller.h"

void registerOnBoardingRoutes(RouteTable &table)
{
    table.add<OnBoardingArgs>(OnBoardingRoutes::onBoarding, [](const OnBoardingArgs &args) {
        QColor selected = args.selectedIndicatorColor;
        // The theme is asked when the page is opened, not at registration. Without a context or a
        // registered theme controller, dark cyan stands in, so the screen gets a valid colour
        // here.
        if (!selected.isValid()) {
            RootContext *context = navigatorKey.currentContext();
            selected = context && sl.isRegistered<ThemeController>()
                ? context->read<ThemeController>()->theme().primaryColor
                : QColor(Qt::darkCyan);
        }
        return new OnBoardingScreen(args.indicatorColor, selected);
    });
}
