#pragma once
#include "common/basewidget/navigator.h"
#include "features/wallet/wallet_routes.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class Session;
class CustomAppBar;
class NoInternetOrDataScreenWidget;
class NotLoggedInWidget;
class PaginatedListView;
class PullToRefresh;
class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class TransactionShimmer;
class TransactionWidget;
class WalletBonusWidget;
class WalletCardWidget;
class WalletController;

// The customer's wallet: the balance card with its way to a top-up and the shop's
// add-fund offers, then the history under a header that stays at the top once scrolled
// to (its filter selector opens the filter sheet), paged by ten. The page scrolls as one,
// its body at most kBodyWidth wide.
//
// A signed-in customer's page, as it opens, refreshes the profile, loads the offers and
// sets the filter back to all entries (the history drops what it held and loads its
// first page). A guest's page (as it was made) asks for nothing and asks to sign in.
// The refresh (its button, F5, the wheel past the top) loads the first page again under
// the filter chosen. Alone on the window (opened from a message), back leads to a new
// dashboard.
class WalletScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    enum class History { guest, loading, empty, list };
    static constexpr int kBodyWidth = 960;
    static constexpr int kHeaderHeight = 60;

    explicit WalletScreen(const WalletArgs &args = {}, QWidget *parent = nullptr);

    const WalletArgs &args() const { return m_args; }
    bool isGuest() const { return m_guest; }
    History historyState() const;

    CustomAppBar *appBar() const { return m_appBar; }
    PullToRefresh *pullToRefresh() const { return m_pull; }
    QScrollArea *scrollArea() const { return m_scroll; }
    WalletCardWidget *card() const { return m_card; }
    WalletBonusWidget *bonus() const { return m_bonus; }
    NotLoggedInWidget *guestView() const { return m_guestTop; }
    QWidget *historyHeader() const { return m_header; }
    QLabel *historyTitle() const { return m_historyTitle; }
    QAbstractButton *filterSelector() const { return m_filter; }
    TransactionShimmer *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    NotLoggedInWidget *guestHistory() const { return m_guestHistory; }
    PaginatedListView *pager() const { return m_pager; }
    QList<TransactionWidget *> rows() const { return m_rows; }
    QLabel *infoBubble() const { return m_bubble; }
    // The amount typed in the add-fund dialog, kept while the page lives.
    std::shared_ptr<QString> amount() const { return m_amount; }

    // The card's "+": the add-fund dialog over the page.
    void openAddFund();
    // The header's selector: the filter sheet.
    void openFilter();
    void toggleInfo();

    bool handleBack() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> refresh();
    void open();
    void leave();
    void redraw();
    void redrawRows();
    void placeHeader();
    void placeBubble();
    void retranslate();

    WalletArgs m_args;
    QPointer<WalletController> m_wallet;
    QPointer<Session> m_auth;
    // Fixed when the page is made.
    bool m_guest;
    std::shared_ptr<QString> m_amount = std::make_shared<QString>();

    CustomAppBar *m_appBar = nullptr;
    PullToRefresh *m_pull;
    QScrollArea *m_scroll;
    QWidget *m_body;
    WalletCardWidget *m_card = nullptr;
    WalletBonusWidget *m_bonus = nullptr;
    NotLoggedInWidget *m_guestTop = nullptr;
    QWidget *m_headerSlot;
    QWidget *m_header;
    QLabel *m_historyTitle;
    QAbstractButton *m_filter;
    TransactionShimmer *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    NotLoggedInWidget *m_guestHistory = nullptr;
    PaginatedListView *m_pager;
    QWidget *m_rowBox;
    QVBoxLayout *m_rowLayout;
    QLabel *m_bubble;
    // What the rows shown show, in order: a page appended adds rows, anything else
    // draws the list anew.
    QStringList m_shownRows;
    QList<TransactionWidget *> m_rows;
};
