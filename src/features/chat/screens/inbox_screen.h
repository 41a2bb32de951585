#pragma once
#include "common/basewidget/navigator.h"
#include "features/chat/chat_routes.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class ChatController;
class ChatItemWidget;
class ConversationListTabview;
class CustomAppBar;
class InboxShimmerWidget;
class NoInternetOrDataScreenWidget;
class NotLoggedInWidget;
class PullToRefresh;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SearchInboxWidget;

// The customer's conversations with delivery men and sellers in two tabs, with a search
// over both. The tab shown is always the chat's partner type: opening the inbox sets it
// to the tab asked for, a tap on a tab sets it, and a change made elsewhere (a shop's
// chat button, the dashboard entering its inbox tab) moves the tab, so rows are always
// drawn as the partners of the tab they stand in. A guest is asked to sign in and
// nothing is asked of the shop.
class InboxScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    enum class State { guest, loading, empty, list };

    explicit InboxScreen(const InboxArgs &args = {}, QWidget *parent = nullptr);

    const InboxArgs &args() const { return m_args; }
    State state() const;
    // 0 delivery men, 1 sellers.
    int currentTab() const;
    CustomAppBar *appBar() const { return m_appBar; }
    SearchInboxWidget *searchBox() const { return m_search; }
    ConversationListTabview *tabs() const { return m_tabs; }
    QList<ChatItemWidget *> rows() const;
    InboxShimmerWidget *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    NotLoggedInWidget *notLoggedIn() const { return m_notLoggedIn; }
    PullToRefresh *pullToRefresh() const { return m_pull; }
    QScrollArea *listArea() const { return m_listArea; }

    // The shown tab's conversations again; what is shown stays until they come.
    QCoro::Task<> refresh();
    bool handleBack() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void followSignIn();
    void goBack();
    void retranslate();
    void placeBackButton();
    QCoro::Task<> reloadShownTab();

    InboxArgs m_args;
    bool m_guest;
    ChatController *m_chats;
    PullToRefresh *m_pull;
    CustomAppBar *m_appBar;
    QStackedWidget *m_stack;
    SearchInboxWidget *m_search;
    ConversationListTabview *m_tabs;
    QStackedWidget *m_lists;
    InboxShimmerWidget *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    QScrollArea *m_listArea;
    QWidget *m_rowBox;
    QVBoxLayout *m_rowLayout;
    // The rows on show (those of an earlier drawing are on their way out).
    QList<ChatItemWidget *> m_rows;
    NotLoggedInWidget *m_notLoggedIn;
};
