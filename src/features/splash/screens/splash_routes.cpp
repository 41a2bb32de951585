/*
 * Registers the splash page's route and gives other features free functions in place of the splash
 * controller itself. Each function that needs the controller looks it up anew through
 * runController and does nothing, or returns a fixed answer, when there is none.
 */
#include "features/splash/splash_routes.h"
#include "app_context.h"
#include "common/basewidget/start_routes.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/screens/splash_screen.h"

#include <QPointer>

void registerSplashRoutes(RouteTable &table)
{
    table.add<SplashArgs>(SplashRoutes::splash, [](const SplashArgs &args) { return new SplashScreen(args.body); });
}

namespace SplashFeature {

QCoro::Task<bool> reloadConfiguration()
{
    QPointer<SplashController> splash(runController<SplashController>());
    if (!splash)
        co_return false;
    const bool fresh = co_await splash->initConfig();
    co_return fresh;
}

void setCurrency(int index)
{
    // The index goes to the controller as it came; no range is checked here.
    if (SplashController *splash = runController<SplashController>())
        splash->setCurrency(index);
}

bool announcementOn()
{
    const SplashController *splash = runController<SplashController>();
    return !splash || splash->announcementOnOff;
}

void toggleAnnouncement()
{
    if (SplashController *splash = runController<SplashController>())
        splash->changeAnnouncementOnOff();
}

void disableIntro()
{
    if (SplashController *splash = runController<SplashController>())
        splash->disableIntro();
}

void setMaintenancePage(QWidget *page)
{
    if (SplashController *splash = runController<SplashController>())
        splash->maintenanceContext = page;
}

void leaveMaintenancePage(const QWidget *onlyIf)
{
    SplashController *splash = runController<SplashController>();
    // The comparison is by address, so a page that closes late cannot clear a newer page's place.
    // A null `onlyIf` clears whatever is there.
    if (splash && (!onlyIf || splash->maintenanceContext == onlyIf))
        splash->removeMaintenanceContext();
}

bool maintenanceApplies(const ConfigModel &config)
{
    return SplashController::maintenanceApplies(config);
}

} // namespace SplashFeature
