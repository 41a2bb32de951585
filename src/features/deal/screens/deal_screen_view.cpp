/*
 * Joins a deal screen to its PullToRefresh, which runs the derived screen's reload() and whose end
 * is passed on as refreshed().
 */
#include "features/deal/screens/deal_screen_view.h"

#include "common/basewidget/pull_to_refresh.h"

#include <QEvent>
#include <QToolButton>

// The lambda calls a pure virtual method, so it must not run until the derived screen is
// constructed.
DealScreenView::DealScreenView(QWidget *parent)
    : QWidget(parent), m_pull(new PullToRefresh(this, [this] { return reload(); }))
{
    m_pull->button()->show();
    connect(m_pull, &PullToRefresh::finished, this, &DealScreenView::refreshed);
}

QToolButton *DealScreenView::refreshButton() const { return m_pull->button(); }

QCoro::Task<void> DealScreenView::refresh() { return m_pull->refresh(); }

void DealScreenView::refreshesFrom(QAbstractScrollArea *area) { m_pull->attach(area); }

void DealScreenView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_deal_screen_view.cpp"
