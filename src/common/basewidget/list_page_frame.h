#pragma once
#include "common/basewidget/custom_app_bar_widget.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class PullToRefresh;
class QAbstractScrollArea;
class QStackedWidget;
class QToolButton;

// A page that lists the customer's own things (the wishlist, the restock requests):
// the app bar with the page's refresh button, and under it, centred at a readable
// width, a stack with one view per state of the list. The page loads when it opens and
// again on each refresh (its PullToRefresh: the button, F5, the wheel past the top of
// the list), one refresh at a time; loaded() says that a load of the page has ended,
// whatever it brought.
class ListPageFrame : public QWidget
{
    Q_OBJECT
public:
    CustomAppBar *appBar() const { return m_appBar; }
    QToolButton *refreshButton() const;
    PullToRefresh *pullToRefresh() const { return m_pull; }

    // The pull-to-refresh of a phone: the page's load again, awaited; nothing while a
    // refresh runs, nor on a page that offers none.
    QCoro::Task<void> refresh();
    // Whether the page offers its refresh (a page of a signed-in customer stops
    // offering it once the sign-in has ended).
    void setRefreshable(bool refreshable);

Q_SIGNALS:
    void loaded();

protected:
    // `appBar` as the page wants it; the frame adds the refresh button, and refreshes,
    // only when `refreshable`.
    ListPageFrame(CustomAppBar::Params appBar, bool refreshable, QWidget *parent);

    QStackedWidget *stack() const { return m_stack; }
    // A scroll area of one of the stack's views: the wheel pushed past its top refreshes.
    void refreshesFrom(QAbstractScrollArea *area);
    // The page's load, awaited by the opening and by each refresh.
    virtual QCoro::Task<void> load() = 0;
    // Starts the opening load (not awaited).
    void startLoading();
    // The page's texts again; called on a change of language.
    virtual void retranslate() {}
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> loadAndSay();

    PullToRefresh *m_pull;
    CustomAppBar *m_appBar;
    QStackedWidget *m_stack;
};
