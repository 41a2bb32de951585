#pragma once
#include "common/basewidget/navigator.h"
#include "features/dashboard/domain/models/navigation_model.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>
#include <chrono>
#include <functional>

class CartState;
class QStackedWidget;
class QorvelNavigationBar;
class QorvelDesktopNavigation;

// The main screen: five tabs behind a bottom bar (narrow windows) or a side bar
// (desktop widths), each built on its first visit.
class DashBoardScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    static constexpr int contentMaxWidth = 1100;

    explicit DashBoardScreen(bool homeDataLoaded, QWidget *parent = nullptr);

    // The start-up loads (DashboardStartup); stage 2 only while the window's context is.
    static QCoro::Task<bool> loadInitialData();
    static QCoro::Task<void> loadSecondaryData() { return DashboardStartup::loadSecondaryData(); }

    // Seams for time.
    static void setStageOneLimit(std::chrono::milliseconds limit) { DashboardStartup::setStageOneLimit(limit); }
    static void setExitDelay(std::chrono::milliseconds delay);

    void setPage(int index);
    int selectedIndex() const { return firstTabPending() ? 0 : m_selectedIndex; }
    bool isVisited(int index) const { return m_visited.contains(index) || (firstTabPending() && index == 0); }
    // The tab's screen, or null while the tab has not been visited.
    QWidget *tabScreen(int index) const;
    const QList<NavigationModel> &screens() const { return m_screens; }
    bool homeDataLoaded() const { return m_homeDataLoaded; }
    // The number the cart tab's badge shows: the cart's lines.
    int cartLineCount() const;

    bool isDesktopLayout() const { return m_desktop; }
    QorvelNavigationBar *bottomBar() const { return m_bottomBar; }
    QorvelDesktopNavigation *sideBar() const { return m_sideBar; }

    bool handleBack() override;
    QSize minimumSizeHint() const override;
    // True during the short wait before the exit question.
    bool exitQuestionPending() const { return m_exitPending; }

Q_SIGNALS:
    void exitCardShown();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static QString homeVariantName();
    void buildScreens();
    // Made without a parent, the dashboard selects its first tab once it has one.
    bool firstTabPending() const { return m_selectedIndex < 0; }
    void buildFirstTab();
    void refreshItems();
    void updateLayoutMode();
    void placeBottomBar();
    void showExitCard();
    static CartState *cart();
    void watchCart();
    static QCoro::Task<void> startInitialLoad(QPointer<DashBoardScreen> self);

    bool m_homeDataLoaded;
    int m_selectedIndex = 0;
    QSet<int> m_visited{0};
    QList<NavigationModel> m_screens;
    QList<QWidget *> m_tabScreens;
    bool m_desktop = false;
    bool m_exitPending = false;
    int m_shownCartLines = 0;

    QStackedWidget *m_stack;
    QWidget *m_content;
    QorvelNavigationBar *m_bottomBar;
    QorvelDesktopNavigation *m_sideBar;
};
