/*
 * Collects the scenes offered by the feature modules, finds one by name and plays it on a
 * navigator. Playing runs in a fixed order: sign-in if the scene asks for it, then the route, then
 * the steps one after another, and the first failure ends it with false. The customer sits in a
 * function-local static that setCustomer() fills, so that call has to come before play() for a
 * scene with `signedIn`.
 */
#include "scenes.h"

#include "app_context.h"
#include "app_modules.h"
#include "common/basewidget/navigator.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"

#include <QDebug>
#include <QPointer>
#include <optional>

namespace {

struct SceneCustomer
{
    QString phone;
    QString password;
};

SceneCustomer &sceneCustomer()
{
    static SceneCustomer customer;
    return customer;
}

QCoro::Task<bool> signInCustomer()
{
    // A copy in the coroutine's own frame, so a setCustomer() during the login cannot change the
    // strings in use.
    const SceneCustomer customer = sceneCustomer();
    QPointer<SignInController> auth(runController<SignInController>());
    if (!auth || customer.phone.isEmpty() || customer.password.isEmpty()) {
        qWarning().noquote() << "This scene needs a customer: --scene-sign-in PHONE with QORVEL_SCENE_PASSWORD set";
        co_return false;
    }
    const ResponseModel result = co_await auth->login(customer.phone, customer.password);
    // The controller may be gone after the wait, so the pointer is tested before the session is
    // read through it.
    co_return bool(auth) && result.isSuccess && auth->session().isLoggedIn();
}

} // namespace

void Scenes::setCustomer(const QString &phone, const QString &password) { sceneCustomer() = SceneCustomer{phone, password}; }

const QList<Scene> &Scenes::all()
{
    // Built on the first call and constant afterwards, which keeps the row pointers from find()
    // valid.
    static const QList<Scene> scenes = [] {
        QList<Scene> collected;
        for (const FeatureModule &module : AppModules::all())
            if (module.scenes)
                collected << module.scenes();
        return collected;
    }();
    return scenes;
}

QStringList Scenes::names()
{
    QStringList out;
    for (const Scene &scene : all())
        out << scene.name;
    return out;
}

const Scene *Scenes::find(const QString &name)
{
    for (const Scene &scene : all())
        if (scene.name == name)
            return &scene;
    // A scene a feature makes from its name is kept until the next such one.
    static std::optional<Scene> made;
    // Reached only when no row matches, so a listed scene wins over a made one.
    for (const FeatureModule &module : AppModules::all()) {
        if (!module.sceneNamed)
            continue;
        if (std::optional<Scene> scene = module.sceneNamed(name)) {
            made = std::move(scene);
            return &*made;
        }
    }
    return nullptr;
}

QString Scenes::needs(const Scene &scene)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    // A signed-in scene with the sample shop and no options gives shop=sample, an empty
    // shop_options, customer=true and intro=false, each on its own line.
    return QStringLiteral("shop=%1\nshop_options=%2\ncustomer=%3\nintro=%4\n")
        .arg(scene.shop == Scene::Shop::none ? QStringLiteral("none") : QStringLiteral("sample"),
             scene.shopOptions.join(QLatin1Char(' ')), flag(scene.signedIn), flag(scene.firstStart));
}

QCoro::Task<bool> Scenes::play(const Scene *scene, Navigator *navigator)
{
    // The navigator can be destroyed during a wait, hence the test after each co_await. The scene
    // is a plain pointer and has to stay valid until the end.
    QPointer<Navigator> nav(navigator);
    if (!scene || !nav)
        co_return false;
    if (scene->signedIn) {
        const bool signedIn = co_await signInCustomer();
        if (!nav)
            co_return false;
        if (!signedIn) {
            qWarning().noquote() << "Scene" << scene->name << "could not sign the customer in";
            co_return false;
        }
    }
    // An empty route leaves the current page and runs only the steps.
    if (!scene->route.isEmpty() && nav->topRouteName() != scene->route)
        nav->pushNamedAndRemoveUntil(scene->route, scene->args);
    for (const Scene::Step &step : scene->steps) {
        const bool done = co_await step(nav);
        if (!nav)
            co_return false;
        if (!done) {
            qWarning().noquote() << "Scene" << scene->name << "stopped at a step that did not reach its page";
            co_return false;
        }
    }
    co_return true;
}
