#pragma once
#include "common/basewidget/custom_app_bar_widget.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QStackedWidget;
class QToolButton;

// A page that lists the customer's own things (the wishlist, the restock requests):
// the app bar with the page's refresh button (and F5 while the button shows), and
// under it, centred at a readable width, a stack with one view per state of the list.
// The page loads when it opens and again on each refresh, one refresh at a time (the
// button is off while one runs); loaded() says that a load of the page has ended,
// whatever it brought.
class ListPageFrame : public QWidget
{
    Q_OBJECT
public:
    CustomAppBar *appBar() const { return m_appBar; }
    QToolButton *refreshButton() const { return m_refresh; }

    // The pull-to-refresh of a phone: the page's load again, awaited; nothing while a
    // refresh runs.
    QCoro::Task<void> refresh();
    // Whether the page offers its refresh (a page of a signed-in customer stops
    // offering it once the sign-in has ended).
    void setRefreshable(bool refreshable);

Q_SIGNALS:
    void loaded();

protected:
    // `appBar` as the page wants it; the frame adds the refresh button, shown only
    // when `refreshable`.
    ListPageFrame(CustomAppBar::Params appBar, bool refreshable, QWidget *parent);

    QStackedWidget *stack() const { return m_stack; }
    // The page's load, awaited by the opening and by each refresh.
    virtual QCoro::Task<void> load() = 0;
    // Starts the opening load (not awaited).
    void startLoading();
    // The page's texts again (the frame restyles its button); called on a change of
    // language.
    virtual void retranslate();
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> loadAndSay();

    QToolButton *m_refresh;
    CustomAppBar *m_appBar;
    QStackedWidget *m_stack;
    bool m_refreshing = false;
};
