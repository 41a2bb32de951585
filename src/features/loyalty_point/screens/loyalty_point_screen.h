#pragma once
#include "common/basewidget/navigator.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class Session;
class CustomAppBar;
class CustomButton;
class LoyaltyPointController;
class LoyaltyPointInfoWidget;
class LoyaltyPointWidget;
class NoInternetOrDataScreenWidget;
class NotLoggedInWidget;
class PaginatedListView;
class PullToRefresh;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class TransactionShimmer;

// The customer's loyalty points: a header with the points (its own back and information
// buttons) that collapses into an app bar with the page's title as the page scrolls, the
// "point_history" heading that stays at the top once scrolled to, the history's first
// page, and the floating "convert_to_currency" button over it all.
//
// A signed-in customer's page loads the history as it opens; the refresh (F5, the wheel
// past the top, the collapsed bar's button) loads it again. A guest (as the page was
// made) is asked to sign in, and the convert button opens the sign-in sheet.
class LoyaltyPointScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    enum class Body { guest, loading, empty, list };
    static constexpr int kBodyWidth = 960;
    static constexpr int kSectionHeight = 50;

    explicit LoyaltyPointScreen(QWidget *parent = nullptr);

    Body bodyState() const;
    bool isGuest() const { return m_guest; }
    // The header has scrolled away under the app bar.
    bool isCollapsed() const;

    LoyaltyPointInfoWidget *header() const { return m_header; }
    CustomAppBar *collapsedBar() const { return m_bar; }
    QWidget *sectionHeader() const { return m_section; }
    QLabel *sectionTitle() const { return m_sectionTitle; }
    QScrollArea *scrollArea() const { return m_scroll; }
    PullToRefresh *pullToRefresh() const { return m_pull; }
    TransactionShimmer *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    QWidget *emptyGap() const { return m_emptyGap; }
    NotLoggedInWidget *notLoggedIn() const { return m_notLoggedIn; }
    PaginatedListView *pager() const { return m_pager; }
    QList<LoyaltyPointWidget *> rows() const { return m_rows; }
    CustomButton *convertButton() const { return m_convert; }

    // The floating button: the converter for a customer, the sign-in sheet for a guest.
    void openConverter();
    void openHowToUse();
    bool handleBack() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> refresh();
    void leave();
    void redraw();
    void redrawRows();
    void placeOverlays();
    void retranslate();

    QPointer<LoyaltyPointController> m_loyalty;
    QPointer<Session> m_auth;
    bool m_guest;
    PullToRefresh *m_pull;
    QScrollArea *m_scroll;
    LoyaltyPointInfoWidget *m_header;
    QWidget *m_body;
    QWidget *m_sectionSlot;
    QWidget *m_section;
    QLabel *m_sectionTitle;
    CustomAppBar *m_bar = nullptr;
    TransactionShimmer *m_shimmer;
    QWidget *m_emptyBox;
    QWidget *m_emptyGap;
    NoInternetOrDataScreenWidget *m_empty;
    NotLoggedInWidget *m_notLoggedIn;
    PaginatedListView *m_pager;
    QWidget *m_rowBox;
    QVBoxLayout *m_rowLayout;
    QList<LoyaltyPointWidget *> m_rows;
    QList<qint64> m_shownRows;
    CustomButton *m_convert;
};
