/*
 * Drives the support pages into three prepared states: the list, a filled-in complaint and an open
 * conversation. Each step is a coroutine that acts on the navigator's top page, waits for a
 * condition with a time limit and returns whether it was reached. Steps build on one another
 * within a scene, so the list step comes first in each.
 */
#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/support/controllers/support_ticket_controller.h"
#include "features/support/screens/add_ticket_screen.h"
#include "features/support/screens/support_conversation_screen.h"
#include "features/support/screens/support_ticket_screen.h"
#include "features/support/support_routes.h"
#include "features/support/widgets/square_grid.h"
#include "features/support/widgets/support_ticket_widget.h"
#include "helper/picture_reencoder.h"

#include <QDir>
#include <QStandardPaths>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The sample customer's tickets, listed.
QCoro::Task<bool> openTickets(Navigator *navigator)
{
    // The navigator may be destroyed while a step is suspended; the guarded pointer then reads
    // null instead of dangling, in the conditions below too.
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOverDashboard(nav, SupportRoutes::tickets, {});
    const std::function<bool()> rows = [nav] {
        SupportTicketScreen *screen = topPageAs<SupportTicketScreen>(nav);
        // An empty or guest state does not count as shown, so the sample customer must be signed
        // in and have tickets.
        return screen && screen->state() == SupportTicketScreen::State::list && !screen->rows().isEmpty();
    };
    if (!opened)
        co_return false;
    const bool shown = co_await until(rows, 10s);
    co_return shown;
}

// A complaint being written: its priority, subject and description, and two pictures.
QCoro::Task<bool> writeComplaint(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    if (!nav)
        co_return false;
    // The category and its index are passed separately and must name the same entry: the third of
    // the list, index 2.
    nav->pushNamed(SupportRoutes::addTicket, AddTicketArgs{TicketModel::all().at(2), 2});
    const std::function<bool()> open = [nav] { return topPageAs<AddTicketScreen>(nav) != nullptr; };
    const bool shown = co_await until(open, 5s);
    // Looked up again after the wait, as the top page may have changed while this was suspended.
    AddTicketScreen *screen = topPageAs<AddTicketScreen>(nav);
    SupportTicketController *support = runController<SupportTicketController>();
    if (!shown || !screen || !support)
        co_return false;
    support->setSelectedPriority(0);
    screen->subjectField()->setText(QStringLiteral("The chair arrived with a cracked leg"));
    screen->descriptionField()->setText(
        QStringLiteral("One leg of the office chair was cracked when I opened the box. The label is in the pictures."));
    // Two of the shop's own pictures, made ready as a pick would.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    for (const char *asset : {"assets/images/onboarding_1.png", "assets/images/onboarding_2.png"}) {
        // A picture that cannot be made ready is skipped here; the step then falls short at the
        // cell count below.
        if (std::optional<QString> ready =
                PictureReencoder::toJpegIn(WidgetStyle::assetPath(QString::fromLatin1(asset)), folder, 40))
            support->pickedImages << *ready;
    }
    // The pictures were put straight into the controller's list, which tells nobody, so the
    // listeners are notified by hand.
    support->notifyListeners();
    const std::function<bool()> pictures = [nav] {
        AddTicketScreen *page = topPageAs<AddTicketScreen>(nav);
        // Three cells for two pictures: the grid is expected to hold one cell besides the pictures
        // themselves.
        return page && page->pictureGrid()->cells().size() == 3;
    };
    const bool filled = co_await until(pictures, 5s);
    co_return filled;
}

// The first ticket's conversation, its messages in.
QCoro::Task<bool> openConversation(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    SupportTicketScreen *list = topPageAs<SupportTicketScreen>(nav);
    // Needs the ticket list on top with a row in it, which is what openTickets waits for.
    if (!list || list->rows().isEmpty())
        co_return false;
    // Raises the row's own signal rather than pushing the route, so the list screen's handling of
    // it is what opens the page.
    Q_EMIT list->rows().first()->openRequested();
    const std::function<bool()> messages = [nav] {
        SupportConversationScreen *screen = topPageAs<SupportConversationScreen>(nav);
        // Both tests are needed: a page without its spinner may still have no messages.
        return screen && !screen->isShowingSpinner() && !screen->messages().isEmpty();
    };
    const bool shown = co_await until(messages, 10s);
    co_return shown;
}

} // namespace

// The steps in braces are given in the order they depend on: the conversation step looks for the
// list page that the first one leaves on top.
QList<Scene> supportScenes()
{
    return {
        // The sample customer's five tickets.
        overDashboard("support-tickets", {&openTickets}, true),
        // A complaint filled in with two pictures, ready to submit.
        overDashboard("support-new-ticket", {&openTickets, &writeComplaint}, true),
        // The newest ticket's conversation: the customer's messages and the staff's answers.
        overDashboard("support-conversation", {&openTickets, &openConversation}, true),
    };
}
