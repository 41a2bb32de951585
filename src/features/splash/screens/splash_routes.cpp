#include "features/splash/splash_routes.h"
#include "common/basewidget/start_routes.h"
#include "features/splash/screens/splash_screen.h"

void registerSplashRoutes(RouteTable &table)
{
    table.add<SplashArgs>(SplashRoutes::splash, [](const SplashArgs &args) { return new SplashScreen(args.body); });
}
