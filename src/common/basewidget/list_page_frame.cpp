#include "common/basewidget/list_page_frame.h"

#include "common/basewidget/readable_page.h"
#include "common/basewidget/refresh_button.h"
#include "helper/fire_and_forget.h"

#include <QEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>

ListPageFrame::ListPageFrame(CustomAppBar::Params appBar, bool refreshable, QWidget *parent)
    : QWidget(parent), m_refresh(makeRefreshButton(this, [this] { fireAndForget(refresh(), "Refresh a list page"); })),
      m_stack(new QStackedWidget)
{
    appBar.showResetIcon = refreshable;
    appBar.reset = m_refresh;
    m_appBar = new CustomAppBar(appBar);
    m_refresh->setVisible(refreshable);
    ReadablePage::layOut(this, m_appBar, m_stack);
}

void ListPageFrame::startLoading() { fireAndForget(loadAndSay(), "Load a list page"); }

QCoro::Task<void> ListPageFrame::loadAndSay()
{
    QPointer<ListPageFrame> self(this);
    co_await load();
    if (self)
        Q_EMIT loaded();
}

QCoro::Task<void> ListPageFrame::refresh()
{
    QPointer<ListPageFrame> self(this);
    if (m_refreshing)
        co_return;
    m_refreshing = true;
    m_refresh->setEnabled(false);
    co_await loadAndSay();
    if (!self)
        co_return;
    m_refreshing = false;
    m_refresh->setEnabled(true);
}

void ListPageFrame::setRefreshable(bool refreshable) { m_refresh->setVisible(refreshable); }

void ListPageFrame::retranslate() { restyleRefreshButton(m_refresh); }

void ListPageFrame::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
