/*
 * Joins an app bar, a refresh source and a stack of views into one page. The opening load and the
 * refreshes share loadAndSay(), which awaits the subclass's load() and then emits loaded().
 */
#include "common/basewidget/list_page_frame.h"

#include "common/basewidget/pull_to_refresh.h"
#include "common/basewidget/readable_page.h"
#include "helper/fire_and_forget.h"

#include <QEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>

ListPageFrame::ListPageFrame(CustomAppBar::Params appBar, bool refreshable, QWidget *parent)
    : QWidget(parent), m_pull(new PullToRefresh(this, [this] { return loadAndSay(); })), m_stack(new QStackedWidget)
{
    m_pull->setEnabled(refreshable);
    appBar.showResetIcon = refreshable;
    // The bar takes over the button that m_pull made, so m_pull has to exist before the bar is
    // built.
    appBar.reset = m_pull->button();
    m_appBar = new CustomAppBar(appBar);
    m_pull->button()->setVisible(refreshable);
    ReadablePage::layOut(this, m_appBar, m_stack);
    // The indicator stands at the top of the list, under the app bar.
    m_pull->setIndicatorPlace(m_stack, 8);
}

QToolButton *ListPageFrame::refreshButton() const { return m_pull->button(); }

void ListPageFrame::refreshesFrom(QAbstractScrollArea *area) { m_pull->attach(area); }

// Left to the subclass to call, because load() is pure virtual and cannot run from this class's
// constructor.
void ListPageFrame::startLoading() { fireAndForget(loadAndSay(), "Load a list page"); }

QCoro::Task<void> ListPageFrame::loadAndSay()
{
    // The page may be deleted while load() is suspended; the QPointer then reads null and nothing
    // is emitted.
    QPointer<ListPageFrame> self(this);
    co_await load();
    if (self)
        Q_EMIT loaded();
}

QCoro::Task<void> ListPageFrame::refresh() { return m_pull->refresh(); }

void ListPageFrame::setRefreshable(bool refreshable)
{
    m_pull->setEnabled(refreshable);
    m_pull->button()->setVisible(refreshable);
}

void ListPageFrame::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_list_page_frame.cpp"
