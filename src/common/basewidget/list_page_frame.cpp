#include "common/basewidget/list_page_frame.h"

#include "common/basewidget/refresh_button.h"
#include "helper/fire_and_forget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

ListPageFrame::ListPageFrame(CustomAppBar::Params appBar, bool refreshable, QWidget *parent)
    : QWidget(parent), m_refresh(makeRefreshButton(this, [this] { fireAndForget(refresh(), "Refresh a list page"); })),
      m_stack(new QStackedWidget)
{
    appBar.showResetIcon = refreshable;
    appBar.reset = m_refresh;
    m_appBar = new CustomAppBar(appBar);
    m_refresh->setVisible(refreshable);
    m_stack->setMaximumWidth(kReadableWidth);

    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(m_stack, 100);
    centre->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_appBar);
    layout->addLayout(centre, 1);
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

void ListPageFrame::retranslate() { restyleRefreshButton(m_refresh); }

void ListPageFrame::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
