#include "feature_module.h"

#include "app_context.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/home/home_routes.h"
#include "features/home/screens/aster_theme_home_screen.h"
#include "features/home/screens/fashion_theme_home_screen.h"
#include "features/home/screens/home_screens.h"
#include "core/config/shop_configuration.h"
#include "helper/startup_milestones.h"

#include <QDebug>

QList<Scene> homeScenes();

namespace {

// The home of the layout the configuration picks ("default", "theme_aster", anything
// else and no configuration the fashion one), without the lists stage 1 asked for.
QCoro::Task<void> homeLayout()
{
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    const QString theme = splash && splash->configModel ? splash->configModel->active_theme.value_or(QString())
                                                        : QString();
    QCoro::Task<HomeLoadResult> load = theme == QLatin1String("default") ? HomePage::loadData(false, true)
                                       : theme == QLatin1String("theme_aster")
                                           ? AsterThemeHomeScreen::loadData(false, true)
                                           : FashionThemeHomePage::loadData(false, true);
    const HomeLoadResult result = co_await std::move(load);
    StartupMilestones::instance().reach(StartupMilestones::homeDataLoaded);
    if (result.failure)
        qDebug().noquote() << "Home load:" << *result.failure;
}

void wire(ModuleWiring &wiring)
{
    registerHomeRoutes(wiring.routes);
    StartupLoaders::load(StartupLoad::homeLayout) = [] { return homeLayout(); };
}

} // namespace

FeatureModule homeModule() { return {QStringLiteral("home"), &wire, &homeScenes}; }
