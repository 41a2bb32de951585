#pragma once
#include "helper/message_sink.h"
#include "common/basewidget/route_navigator.h"
#include "service_locator.h"
#include "scene.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class RouteTable;

// What a feature module fills while the registry starts (AppModules::wire), besides the
// registry itself (`sl`): repositories and services under their interface, which is what
// services and controllers are handed, and under their class as separate objects
// (registerRepository, registerService), controllers as factories.
struct ModuleWiring
{
    // The feature's screens: its register...Routes. A route belongs to one module.
    RouteTable &routes;
    // What the end of a sign-in takes away of the person who leaves (their cart,
    // addresses, hearts). Each runs on its own; their order does not matter.
    QList<std::function<void()>> &signOut;
};
// Start-up and language loads go into their slots (StartupLoaders, features/dashboard/
// domain/services/dashboard_startup.h); the order they run in is written there.

// Whether a repository is also registered under its class.
enum class ByClass { yes, no };

// A feature's repository: the object its service (and a controller that talks to its
// repository) is handed, under its interface, made while the registry fills
// (ServiceLocator::prepare); and, unless `byClass` says no, another object made the same
// way under its class, made only if something looks the class up. Repositories hold no
// state of their own beyond what they are made with, so the two never disagree.
template<typename Repository, typename Interface>
void registerRepository(std::function<std::shared_ptr<Repository>()> make, ByClass byClass = ByClass::yes)
{
    sl.registerPrepared<Interface>([make] { return std::shared_ptr<Interface>(make()); });
    if (byClass == ByClass::yes)
        sl.registerLazySingleton<Repository>(std::move(make));
}

// A feature's service over its repository (by interface): the object controllers are
// handed, under its interface, made while the registry fills, and a separate one under
// its class, made only if something looks the class up.
template<typename Service, typename ServiceInterface, typename RepositoryInterface>
void registerService()
{
    sl.registerPrepared<ServiceInterface>(
        [] { return std::shared_ptr<ServiceInterface>(std::make_shared<Service>(sl.get<RepositoryInterface>())); });
    sl.registerLazySingleton<Service>([] { return std::make_shared<Service>(sl.get<RepositoryInterface>()); });
}

// One feature of the program, wired in one place: features/<f>/<f>_module.cpp defines
// `FeatureModule <f>Module()`, and the one list of modules (src/app_modules.cpp) names it.
struct FeatureModule
{
    QString name;
    // Services, routes, loads and what is forgotten at sign-out. Registers only: nothing
    // is built, asked or loaded here (it runs on every start, before the first frame).
    void (*wire)(ModuleWiring &wiring) = nullptr;
    // The feature's scenes (features/<f>/<f>_scenes.cpp), asked only by the scene
    // table's first reader.
    QList<Scene> (*scenes)() = nullptr;
    // Scenes made from their name (a product by its slug); none for a name that is
    // not one of them.
    std::optional<Scene> (*sceneNamed)(const QString &name) = nullptr;
};
