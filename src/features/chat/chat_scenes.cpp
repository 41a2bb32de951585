#include "scene_steps.h"
#include "scenes.h"

#include "app_context.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/screens/inbox_screen.h"
#include "features/chat/widgets/conversation_tabview.h"
#include "features/chat/widgets/search_inbox_widget.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

InboxScreen *shownInbox(const QPointer<Navigator> &nav)
{
    if (!nav)
        return nullptr;
    if (auto *inbox = qobject_cast<InboxScreen *>(nav->topPage()))
        return inbox;
    auto *dashboard = qobject_cast<DashBoardScreen *>(nav->topPage());
    return dashboard && dashboard->selectedIndex() == 1 ? qobject_cast<InboxScreen *>(dashboard->tabScreen(1)) : nullptr;
}

QCoro::Task<bool> untilInboxShows(QPointer<Navigator> nav, InboxScreen::State state)
{
    const std::function<bool()> shows = [nav, state] {
        InboxScreen *inbox = shownInbox(nav);
        return inbox && inbox->isVisible() && inbox->state() == state;
    };
    const bool shown = co_await until(shows, 10s);
    co_return shown;
}

// The dashboard's inbox tab, as a tap on the bar opens it, until it shows `state`.
QCoro::Task<bool> openInboxTabShowing(Navigator *navigator, InboxScreen::State state)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    if (!onDashboard || !nav)
        co_return false;
    if (auto *dashboard = qobject_cast<DashBoardScreen *>(nav->topPage()))
        dashboard->setPage(1);
    const bool shown = co_await untilInboxShows(nav, state);
    co_return shown;
}

// The inbox tab once the start-up has brought the conversations.
QCoro::Task<bool> openInboxTab(Navigator *navigator)
{
    return openInboxTabShowing(navigator, InboxScreen::State::list);
}

// The sellers' tab, tapped.
QCoro::Task<bool> showSellers(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    if (InboxScreen *inbox = shownInbox(nav))
        inbox->tabs()->tab(1)->click();
    const std::function<bool()> sellers = [nav] {
        InboxScreen *inbox = shownInbox(nav);
        return inbox && inbox->currentTab() == 1 && inbox->state() == InboxScreen::State::list;
    };
    const bool shown = co_await until(sellers, 10s);
    co_return shown;
}

// A search typed and sent: the sellers whose name or messages hold it.
QCoro::Task<bool> searchForLayla(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    if (InboxScreen *inbox = shownInbox(nav)) {
        inbox->searchBox()->field()->setText(QStringLiteral("Layla"));
        inbox->searchBox()->submit();
    }
    const std::function<bool()> found = [nav] {
        InboxScreen *inbox = shownInbox(nav);
        const ChatController *chats = runController<ChatController>();
        return inbox && chats && chats->isSearchComplete && chats->sellerSearchModel
               && inbox->state() == InboxScreen::State::list;
    };
    const bool shown = co_await until(found, 10s);
    co_return shown;
}

// A search that finds nothing: the empty state.
QCoro::Task<bool> searchForNothing(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    if (InboxScreen *inbox = shownInbox(nav)) {
        inbox->searchBox()->field()->setText(QStringLiteral("zzz"));
        inbox->searchBox()->submit();
    }
    const bool shown = co_await untilInboxShows(nav, InboxScreen::State::empty);
    co_return shown;
}

// The inbox tab before the conversations have come: the loading placeholder.
QCoro::Task<bool> openLoadingInbox(Navigator *navigator)
{
    return openInboxTabShowing(navigator, InboxScreen::State::loading);
}

// The guest's inbox tab: the invitation to sign in.
QCoro::Task<bool> openGuestInbox(Navigator *navigator)
{
    return openInboxTabShowing(navigator, InboxScreen::State::guest);
}

// The start again once the customer has signed in, as the sign-in screen returns to it:
// a new dashboard that loads its start-up data, the conversations among them.
QCoro::Task<bool> startAsCustomer(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    if (nav)
        nav->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, DashBoardArgs{false});
    const bool onDashboard = co_await untilDashboard(nav);
    co_return onDashboard;
}

Scene signedInDashboard(const char *name, QList<Scene::Step> steps)
{
    steps.prepend(&startAsCustomer);
    return {.name = QString::fromLatin1(name), .steps = std::move(steps), .signedIn = true};
}

} // namespace

QList<Scene> chatScenes()
{
    return {
        // The sample customer's inbox tab: the delivery men, one with two new messages.
        signedInDashboard("inbox", {&openInboxTab}),
        // The sellers' tab: the shop's own conversation, a shop on vacation, a closed one.
        signedInDashboard("inbox-sellers", {&openInboxTab, &showSellers}),
        // A search over both tabs, on the sellers' tab.
        signedInDashboard("inbox-search", {&openInboxTab, &showSellers, &searchForLayla}),
        // A search that finds nobody.
        signedInDashboard("inbox-empty", {&openInboxTab, &searchForNothing}),
        // A customer's inbox tab whose conversations have not come (the start-up was
        // the guest's): the loading placeholder.
        overDashboard("inbox-loading", {&openLoadingInbox}, true),
        // A guest's inbox tab: the invitation to sign in.
        overDashboard("inbox-guest", {&openGuestInbox}),
    };
}
