#pragma once
#include "common/basewidget/list_page_frame.h"
#include "features/order/order_routes.h"

#include <QList>
#include <QStringList>
#include <QPointer>

class Session;
class NoInternetOrDataScreenWidget;
class NotLoggedInWidget;
class OrderController;
class OrderRetryView;
class OrderShimmerWidget;
class OrderTypeButton;
class OrderWidget;
class PaginatedListView;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The customer's order history: three status tabs (running, delivered, canceled) over a
// paged list of order cards. A guest (as the page was made) is asked to sign in and
// nothing is loaded; so is everyone once the sign-in ends under the page.
//
// Each opening selects the running tab and loads its first page. The dashboard keeps
// its tab built: it opens again each time the tab is selected anew (not when a page
// above it closes, which leaves the list as it was).
class OrderScreen final : public ListPageFrame
{
    Q_OBJECT
public:
    enum class State { loading, empty, list, unreadable, guest };

    explicit OrderScreen(const OrderArgs &args = {}, QWidget *parent = nullptr);

    const OrderArgs &args() const { return m_args; }
    State state() const;
    // A dashboard tab, not a page of its own: no back button.
    bool isTab() const;
    QList<OrderTypeButton *> typeButtons() const { return m_typeButtons; }
    // Every order's card, in order. The last ones of a page that joins the list show
    // (and are drawn) over the next turns of the event loop.
    QList<OrderWidget *> cards() const { return m_cards; }
    // Cards of a page that joins the list shown with it; the rest follow, each drawn and
    // measured on one turn and shown on the next.
    static constexpr int kShownWithPage = 1;
    PaginatedListView *pager() const { return m_pager; }
    QScrollArea *scrollArea() const { return m_scroll; }
    OrderShimmerWidget *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    NotLoggedInWidget *notLoggedIn() const { return m_notLoggedIn; }
    OrderRetryView *retryView() const { return m_retry; }

protected:
    // The refresh: the selected tab's first page again, the list kept meanwhile.
    QCoro::Task<void> load() override;
    void retranslate() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool signedOut() const;
    // The opening: the running tab and its first page.
    void open();
    void retry();
    void redraw();
    void redrawCards();
    void showCards(const QList<OrderWidget *> &cards);
    // The work left for the idle turns of the event loop, one piece per turn: the cards
    // waiting to show first, then the empty cards made ahead for the next page.
    void scheduleStep();
    void step();

    OrderArgs m_args;
    QPointer<OrderController> m_orders;
    QPointer<Session> m_auth;
    // Fixed when the page is made.
    bool m_guest;
    bool m_opened = false;
    // The tab was left for another one: it opens again when selected.
    bool m_openOnShow = false;

    QStackedWidget *m_states;
    QList<OrderTypeButton *> m_typeButtons;
    OrderShimmerWidget *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    OrderRetryView *m_retry;
    NotLoggedInWidget *m_notLoggedIn;
    QScrollArea *m_scroll;
    QWidget *m_cardBox;
    QVBoxLayout *m_cardLayout;
    PaginatedListView *m_pager;
    // A page appended adds cards, anything else draws the list anew.
    QList<OrderWidget *> m_cards;
    // Cards made for a page that show over the next turns.
    QList<OrderWidget *> m_waiting;
    // Empty cards made ahead for the next page, a page's worth while more pages follow;
    // the last one made is polished on the turn after it was made.
    QList<OrderWidget *> m_spares;
    QPointer<OrderWidget> m_unpolished;
    // The first card waiting, once drawn and measured: it shows on the next turn.
    QPointer<OrderWidget> m_measured;
    bool m_sparesWanted = false;
    bool m_stepScheduled = false;
};
