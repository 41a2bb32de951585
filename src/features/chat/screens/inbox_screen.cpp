/*
 * Lists the customer's conversations under two partner tabs, or shows a sign-in page to a guest.
 * The controller holds the lists and the chosen tab, the session tells whether someone is signed
 * in, and m_guest keeps the last known answer. Signals from both, showing the page and a change of
 * language end in redraw(), which asks state() for the page to show and builds the rows anew.
 * Reloads go through the pull widget to the controller and come back as a change signal.
 */
#include "features/chat/screens/inbox_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/pull_to_refresh.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/start_routes.h"
#include "core/session/session.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/widgets/chat_item_widget.h"
#include "features/chat/widgets/conversation_tabview.h"
#include "features/chat/widgets/inbox_shimmer_widget.h"
#include "features/chat/widgets/search_inbox_widget.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A missing session counts as signed out, so the page then takes the guest's form.
bool signedIn()
{
    const Session *auth = runController<Session>();
    return auth && auth->isLoggedIn();
}

} // namespace

InboxScreen::InboxScreen(const InboxArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_guest(!signedIn()), m_chats(runController<ChatController>())
{
    setObjectName(QStringLiteral("InboxScreen"));
    // Made before the app bar, which takes this object's button as its reset button.
    m_pull = new PullToRefresh(this, [this] { return reloadShownTab(); });
    m_appBar = new CustomAppBar(CustomAppBar::Params{.title = getTranslated("inbox"),
                                                     .isBackButtonExist = m_args.isBackButtonExist,
                                                     .onBackPressed = [this] { goBack(); },
                                                     .showResetIcon = true,
                                                     .reset = m_pull->button()});
    m_stack = new QStackedWidget;

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_search = new SearchInboxWidget(getTranslated("search"), m_chats);
    auto *searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(16, 12, 16, 6);
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);
    m_tabs = new ConversationListTabview(m_chats);
    column->addWidget(m_tabs);

    // redraw() picks these pages by number, so the order in which they are added matters: 0
    // loading, 1 empty, 2 the rows. The same goes for m_stack, with the body at 0 and the guest's
    // page at 1.
    m_lists = new QStackedWidget;
    m_shimmer = new InboxShimmerWidget;
    QScrollArea *loading = plainScrollArea(m_shimmer, true);
    loading->setObjectName(QStringLiteral("inboxLoadingArea"));
    m_lists->addWidget(loading);
    m_empty = new NoInternetOrDataScreenWidget(QStringLiteral("no_conversion"), QStringLiteral("assets/images/no_inbox.png"));
    m_lists->addWidget(m_empty);
    m_rowBox = new QWidget;
    m_rowBox->setObjectName(QStringLiteral("inboxRows"));
    m_rowLayout = new QVBoxLayout(m_rowBox);
    m_rowLayout->setContentsMargins(16, 10, 16, 16);
    m_rowLayout->setSpacing(8);
    // This stretch stays the last item and keeps a few rows at the top; redraw() inserts the rows
    // before it.
    m_rowLayout->addStretch(1);
    m_listArea = plainScrollArea(m_rowBox, true);
    m_listArea->setObjectName(QStringLiteral("inboxListArea"));
    m_lists->addWidget(m_listArea);
    column->addWidget(m_lists, 1);
    m_stack->addWidget(body);

    m_notLoggedIn = new NotLoggedInWidget(QStringLiteral("to_communicate_with_vendors"));
    m_stack->addWidget(m_notLoggedIn);
    ReadablePage::layOut(this, m_appBar, m_stack);

    m_pull->attach(loading);
    m_pull->attach(m_listArea);
    m_pull->setIndicatorPlace(m_lists, 8);

    if (!m_guest && m_chats) {
        // The inbox opens on the tab it was asked for; the rows then follow that type.
        m_chats->setUserTypeIndex(m_args.initialTab, false);
        // Opened from a message, it loads both lists itself, side by side.
        if (m_args.fromNotification) {
            fireAndForget(m_chats->getChatList(0, false), "Load the delivery men's conversations");
            fireAndForget(m_chats->getChatList(1, false), "Load the sellers' conversations");
        }
    }
    // Connected after the tab is set and the loads are started. What those calls changed before
    // this point is picked up by the redraw() that ends the constructor.
    if (m_chats)
        connect(m_chats, &ChangeNotifier::changed, this, &InboxScreen::redraw);
    if (Session *auth = runController<Session>())
        connect(auth, &ChangeNotifier::changed, this, &InboxScreen::followSignIn);
    m_pull->setEnabled(!m_guest);
    m_pull->button()->setVisible(!m_guest);
    redraw();
}

// Any type but 0 is the sellers' tab. Without a controller the tab asked for in the arguments
// stands.
int InboxScreen::currentTab() const
{
    const int type = m_chats ? m_chats->userTypeIndex : m_args.initialTab;
    return type == 0 ? 0 : 1;
}

// The guest test comes first, so lists the controller still holds do not show once the sign-in has
// ended. A missing model means loading, while a model without conversations means empty.
InboxScreen::State InboxScreen::state() const
{
    if (m_guest)
        return State::guest;
    if (!m_chats)
        return State::loading;
    const std::optional<ChatRecords::ChatModel> &model = m_chats->shownModel(currentTab());
    if (!model)
        return State::loading;
    return model->isEmpty() ? State::empty : State::list;
}

QList<ChatItemWidget *> InboxScreen::rows() const { return m_rows; }

void InboxScreen::redraw()
{
    const State now = state();
    m_stack->setCurrentIndex(now == State::guest ? 1 : 0);
    const int tab = currentTab();
    m_tabs->setCurrentIndex(tab);
    // A row's tap may be what changed the chat: rows go once it has returned.
    for (ChatItemWidget *row : std::as_const(m_rows)) {
        m_rowLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    switch (now) {
    case State::guest: return;
    case State::loading: m_lists->setCurrentIndex(0); return;
    case State::empty: m_lists->setCurrentIndex(1); return;
    case State::list: m_lists->setCurrentIndex(2); break;
    }
    // This point is reached in State::list alone, which state() gives only with a controller and a
    // model present; the lines below dereference both on that ground.
    QPointer<ChatController> chats(m_chats);
    // A copy: a search or a load under the rows' making would replace the list read.
    const std::vector<ChatRecords::Chat> shown =
        m_chats->shownModel(tab)->chat.value_or(std::vector<ChatRecords::Chat>());
    int position = 0;
    for (const ChatRecords::Chat &chat : shown) {
        // Each row keeps its own copy of tab and position, so the third row marks position 2 of
        // the tab it was made for. The guarded pointer lets a tap do nothing once the controller
        // is gone.
        auto *row = new ChatItemWidget(chat, tab, m_chats, [chats, tab, position] {
            if (chats)
                chats->markOpened(tab, position);
        });
        // The last item is the stretch: with two rows in place the count is 3, so the next row
        // goes in at 2, after the rows and before the stretch.
        m_rowLayout->insertWidget(m_rowLayout->count() - 1, row);
        m_rows << row;
        ++position;
    }
}

void InboxScreen::followSignIn()
{
    // A sign-in that ends under the page (a 401) turns it into the guest's form.
    const bool guest = !signedIn();
    // The session may signal for other reasons; the rows are rebuilt here only when signed in
    // turns to signed out or back.
    if (guest == m_guest)
        return;
    m_guest = guest;
    m_pull->setEnabled(!m_guest);
    m_pull->button()->setVisible(!m_guest);
    redraw();
}

QCoro::Task<> InboxScreen::reloadShownTab()
{
    QPointer<ChatController> chats(m_chats);
    if (!chats || m_guest)
        co_return;
    // Awaited, so the task lasts until the list call is done. The tab is read once at the start;
    // switching tabs meanwhile does not redirect the request.
    co_await chats->getChatList(currentTab(), true);
}

// Takes the way of the pull gesture, through m_pull, which was given reloadShownTab() as its
// action.
QCoro::Task<> InboxScreen::refresh() { return m_pull->refresh(); }

bool InboxScreen::handleBack()
{
    // Alone on its navigator there is nothing to go back to: the dashboard is.
    return StartRoutes::openDashBoardIfAlone(this);
}

// The back button's action: the page is popped only if handleBack() has not already opened the
// dashboard.
void InboxScreen::goBack()
{
    if (handleBack())
        return;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pop();
}

void InboxScreen::placeBackButton()
{
    // A page of its own always has a way back; the dashboard's tab has none.
    Navigator *navigator = StartRoutes::navigatorFor(this);
    const bool ownPage = navigator && navigator->pages().contains(this);
    m_appBar->backButton()->setVisible(m_args.isBackButtonExist || ownPage);
}

void InboxScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Decided here and not in the constructor, because the route builder makes the page without a
    // parent and its navigator is not known until it has been placed.
    placeBackButton();
    // Another inbox may have changed the partner type without telling (its opening).
    redraw();
}

void InboxScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("inbox"));
    m_search->setHintText(getTranslated("search"));
}

void InboxScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The rows are made anew rather than translated in place, so their texts are built under
        // the new language.
        redraw();
    }
}

#include "moc_inbox_screen.cpp"
