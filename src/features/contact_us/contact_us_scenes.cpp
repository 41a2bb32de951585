#include "scene.h"
#include "scene_steps.h"

#include "common/basewidget/custom_textfield_widget.h"
#include "features/contact_us/contact_us_routes.h"
#include "features/contact_us/screens/contact_us_screen.h"

#include <QLineEdit>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

QCoro::Task<bool> openContactUs(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOverDashboard(nav, ContactUsRoutes::contactUs, {});
    co_return opened && topPageAs<ContactUsScreen>(nav);
}

// A name, an address that is not one, and the rest left empty: sent, every field says
// what it lacks.
QCoro::Task<bool> sendHalfFilled(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    ContactUsScreen *screen = topPageAs<ContactUsScreen>(nav);
    if (!screen)
        co_return false;
    screen->nameField()->lineEdit()->setText(QStringLiteral("Sara Ali"));
    screen->emailField()->lineEdit()->setText(QStringLiteral("sara@"));
    screen->send();
    const std::function<bool()> told = [nav] {
        ContactUsScreen *form = topPageAs<ContactUsScreen>(nav);
        return form && !form->emailField()->errorText().isEmpty() && !form->messageField()->errorText().isEmpty();
    };
    const bool shown = co_await until(told, 5s);
    co_return shown;
}

} // namespace

QList<Scene> contactUsScenes()
{
    return {
        // The contact form after a send with most of it missing.
        overDashboard("contact-us", {&openContactUs, &sendHalfFilled}),
    };
}
