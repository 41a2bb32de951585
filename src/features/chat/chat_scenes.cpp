#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/screens/chat_screen.h"
#include "features/chat/screens/inbox_screen.h"
#include "features/chat/widgets/chat_item_widget.h"
#include "features/chat/widgets/conversation_view.h"
#include "features/chat/widgets/chat_composer_area.h"
#include "features/chat/widgets/emoji_panel.h"
#include "interface/image_picker.h"
#include "features/chat/widgets/conversation_tabview.h"
#include "features/chat/widgets/search_inbox_widget.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStandardPaths>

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


// The conversation of the inbox row of partner `partner` on `tab`, opened as a tap opens
// it, until its messages (or its empty state) show.
QCoro::Task<bool> openConversation(Navigator *navigator, int tab, qint64 partner)
{
    QPointer<Navigator> nav(navigator);
    if (tab == 1) {
        const bool sellers = co_await showSellers(navigator);
        if (!sellers)
            co_return false;
    }
    InboxScreen *inbox = shownInbox(nav);
    if (!inbox)
        co_return false;
    for (ChatItemWidget *row : inbox->rows())
        if (row->values().partnerId == partner) {
            row->open();
            break;
        }
    const std::function<bool()> shown = [nav] {
        auto *chat = nav ? qobject_cast<ChatScreen *>(nav->topPage()) : nullptr;
        return chat && chat->isVisible() && chat->state() != ChatScreen::State::loading;
    };
    const bool open = co_await until(shown, 15s);
    co_return open;
}

ChatScreen *shownChat(const QPointer<Navigator> &nav) { return nav ? qobject_cast<ChatScreen *>(nav->topPage()) : nullptr; }

// Nadir Electronics (seller 1), the delivery man Karim (3) and Karbala Perfumes (13).
QCoro::Task<bool> openNadir(Navigator *navigator) { return openConversation(navigator, 1, 1); }
QCoro::Task<bool> openKarim(Navigator *navigator) { return openConversation(navigator, 0, 3); }
QCoro::Task<bool> openKarbala(Navigator *navigator) { return openConversation(navigator, 1, 13); }

// Six pictures of our own drawing, as the customer would pick them.
class ScenePictures final : public ImagePicker
{
public:
    std::optional<QString> pickImage() override { return std::nullopt; }
    QStringList pickImages() override { return drawnPictures(6); }
    QStringList pickFiles(const QStringList &) override { return {}; }
};

// Six pictures held for the next message: over the limit, the note under them.
QCoro::Task<bool> holdSixPictures(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    ChatController *chats = runController<ChatController>();
    ChatScreen *chat = shownChat(nav);
    if (!chats || !chat)
        co_return false;
    chats->setPicker(std::make_shared<ScenePictures>());
    chats->pickMultipleImage(false);
    chat->composer()->field()->setPlainText(QStringLiteral("Here are the photos of the parcel 📦"));
    const std::function<bool()> shown = [nav] {
        ChatScreen *screen = shownChat(nav);
        if (!screen || screen->composerArea()->thumbnails().size() != 6)
            return false;
        for (HeldPictureThumbnail *thumbnail : screen->composerArea()->thumbnails())
            if (!thumbnail->isLoaded())
                return false;
        return true;
    };
    const bool held = co_await until(shown, 10s);
    co_return held;
}

// The emoji panel open on the smileys.
QCoro::Task<bool> openEmoji(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    ChatScreen *chat = shownChat(nav);
    if (!chat)
        co_return false;
    chat->composer()->field()->setPlainText(QStringLiteral("مرحبا 👋"));
    chat->toggleEmoji();
    chat->emojiPanel()->showPage(1);
    const std::function<bool()> shown = [nav] {
        ChatScreen *screen = shownChat(nav);
        return screen && screen->emojiPanel()->isVisible();
    };
    const bool open = co_await until(shown, 5s);
    co_return open;
}

// The newest message with five pictures or more, in the middle of the list.
QCoro::Task<bool> showPictures(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    ChatScreen *chat = shownChat(nav);
    if (!chat)
        co_return false;
    ConversationView *view = chat->conversation();
    const std::vector<ConversationRow> &rows = view->conversation()->rows();
    int target = -1;
    for (int i = int(rows.size()) - 1; i >= 0 && target < 0; --i)
        if (rows[size_t(i)].images.size() >= 5)
            target = i;
    if (target < 0)
        co_return false;
    view->scrollTo(view->conversation()->index(target), QAbstractItemView::PositionAtCenter);
    co_return true;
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
        // Nadir Electronics' long conversation, at its newest message.
        signedInDashboard("chat", {&openInboxTab, &openNadir}),
        // A delivery man's conversation, with the call button.
        signedInDashboard("chat-delivery", {&openInboxTab, &openKarim}),
        // A closed shop: the notice over the messages.
        signedInDashboard("chat-closed", {&openInboxTab, &openKarbala}),
        // Six pictures held and a text typed: the note on the limit.
        signedInDashboard("chat-composer", {&openInboxTab, &openNadir, &holdSixPictures}),
        // The emoji panel under the composer.
        signedInDashboard("chat-emoji", {&openInboxTab, &openNadir, &openEmoji}),
        // Messages with pictures: the grid and its "+n" box.
        signedInDashboard("chat-images", {&openInboxTab, &openNadir, &showPictures}),
    };
}
