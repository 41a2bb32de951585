#include "common/basewidget/paginated_list_view.h"
#include "helper/fire_and_forget.h"
#include "common/basewidget/paging_footer.h"
#include "common/basewidget/scroll_end_watcher.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

PaginatedListView::PaginatedListView(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_scrollArea(m_params.scrollController)
    , m_footer(new PagingFooter(24, QMargins(10, 10, 10, 10)))
{
    setObjectName(QStringLiteral("paginatedListView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_params.itemView)
        column->addWidget(m_params.itemView);

    m_footer->setObjectName(QStringLiteral("paginatedListFooter"));
    column->addWidget(m_footer);
    connect(m_footer, &PagingFooter::retryRequested, this, &PaginatedListView::retry);
    m_pages.standAt(1);

    if (m_scrollArea) {
        QScrollBar *bar = scrollBar();
        connect(new ScrollEndWatcher(bar, this), &ScrollEndWatcher::reachedEnd, this, &PaginatedListView::onScrolled);
        // The range changes when content arrives or the window is resized: content
        // that still does not fill the viewport is checked again.
        connect(bar, &QScrollBar::rangeChanged, this, &PaginatedListView::scheduleFillCheck);
        m_viewport = m_scrollArea->viewport();
        m_viewport->installEventFilter(this);
    }
    if (m_params.offset)
        setPaging(m_params.totalItems, m_params.offset);
    else
        redrawFooter();
}

PaginatedListView::~PaginatedListView()
{
    if (m_viewport)
        m_viewport->removeEventFilter(this);
}

QScrollBar *PaginatedListView::scrollBar() const
{
    if (!m_scrollArea)
        return nullptr;
    return m_params.orientation == Qt::Vertical ? m_scrollArea->verticalScrollBar()
                                                 : m_scrollArea->horizontalScrollBar();
}

void PaginatedListView::setPaging(std::optional<int> totalItems, std::optional<int> offset)
{
    if (offset != m_params.offset || totalItems != m_params.totalItems)
        m_filledPages.clear();
    m_params.totalItems = totalItems;
    m_params.offset = offset;
    // The owner's page replaces the list's own count: after a refresh to page 1 the
    // second page can be asked for again, and a page it did not take is asked again.
    if (offset)
        m_pages.standAt(*offset);
    redrawFooter();
    scheduleFillCheck();
}

void PaginatedListView::setEnabledPagination(bool enabled)
{
    m_params.enabledPagination = enabled;
    redrawFooter();
    scheduleFillCheck();
}

int PaginatedListView::pageCount() const
{
    if (!m_params.totalItems || *m_params.totalItems <= 0)
        return 0;
    return (*m_params.totalItems + kPageSize - 1) / kPageSize;
}

bool PaginatedListView::nextPageIsOpen() const
{
    return m_pages.position() < pageCount() && m_pages.mayAsk(m_pages.next());
}

bool PaginatedListView::canPage() const
{
    return m_params.totalItems && !m_pages.isAsking() && m_params.enabledPagination;
}

void PaginatedListView::onScrolled()
{
    // Only the very end counts (ScrollEndWatcher): a position one pixel short asks for nothing.
    if (!canPage())
        return;
    pagingStep();
}

void PaginatedListView::retry()
{
    if (!m_pages.failed() || !canPage())
        return;
    pagingStep();
}

bool PaginatedListView::pagingStep()
{
    if (!nextPageIsOpen())
        return false;
    const std::optional<PageCursor::Ticket> ticket = m_pages.ask(m_pages.next());
    if (!ticket)
        return false;
    redrawFooter();
    Q_EMIT loadingChanged(true);
    Q_EMIT pageRequested(ticket->page);
    fireAndForget(loadPage(*ticket), "Page load");
    return true;
}

QCoro::Task<void> PaginatedListView::loadPage(PageCursor::Ticket ticket)
{
    QPointer<PaginatedListView> self(this);
    const auto loader = m_params.onPaginate;
    if (loader) {
        // A loader that throws still ends its page: the spinner goes and paging goes on.
        QCoro::Task<void> load = loader(ticket.page);
        const bool clean = co_await awaitLogged(std::move(load), QStringLiteral("Page load"));
        Q_UNUSED(clean);
    }
    if (!self)
        co_return;
    // The owner redraws with the page it adopted before its loader returns; a page it
    // does not hold by then did not come. An owner that reports no page cannot say, so
    // its load counts as done.
    if (!m_params.offset || m_pages.adopted() >= ticket.page)
        m_pages.adopt(ticket);
    else
        m_pages.fail(ticket);
    redrawFooter();
    Q_EMIT loadingChanged(false);
    scheduleFillCheck();
}

void PaginatedListView::scheduleFillCheck()
{
    if (m_fillCheckScheduled)
        return;
    m_fillCheckScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_fillCheckScheduled = false;
        fillCheck();
    });
}

void PaginatedListView::fillCheck()
{
    QScrollBar *bar = scrollBar();
    if (!bar || !m_scrollArea->isVisible() || !canPage() || !nextPageIsOpen())
        return;
    // Items that just arrived are laid out through posted layout requests (the content,
    // then the scroll area); the range is only true once they have run.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (bar->maximum() > 0 || !canPage())
        return;
    // The range may still be the one from before the items came (the scroll area takes
    // its content's new size on a later pass): content whose own size already passes the
    // viewport fills it, and the range's change will look again.
    const auto *plain = qobject_cast<const QScrollArea *>(m_scrollArea.data());
    if (const QWidget *content = plain ? plain->widget() : nullptr) {
        const QWidget *viewport = m_scrollArea->viewport();
        const bool vertical = m_params.orientation == Qt::Vertical;
        const int extent = vertical ? (content->hasHeightForWidth() ? content->heightForWidth(viewport->width())
                                                                      : content->sizeHint().height())
                                    : content->sizeHint().width();
        if (extent > (vertical ? viewport->height() : viewport->width()))
            return;
    }
    const int next = m_pages.next();
    if (m_filledPages.contains(next))
        return;
    m_filledPages.append(next);
    pagingStep();
}

bool PaginatedListView::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && m_viewport
        && watched == m_viewport.data())
        scheduleFillCheck();
    return QWidget::eventFilter(watched, event);
}

void PaginatedListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scheduleFillCheck();
}

bool PaginatedListView::isFooterShown() const
{
    return m_params.totalItems.has_value() && m_pages.position() < pageCount();
}

bool PaginatedListView::isSpinnerShown() const { return isFooterShown() && m_pages.isAsking(); }

bool PaginatedListView::isRetryShown() const
{
    return isFooterShown() && !m_pages.isAsking() && m_pages.failed().has_value();
}

void PaginatedListView::redrawFooter()
{
    // While the last page loads the footer has nothing to show: the condition looks at
    // the page just asked for.
    const bool footer = isFooterShown();
    PagingFooter::State state = PagingFooter::State::idle;
    if (isSpinnerShown())
        state = PagingFooter::State::loading;
    else if (isRetryShown())
        state = PagingFooter::State::failed;
    if (m_footer->state() == state && m_footer->isVisibleTo(this) == footer) {
        m_footer->setState(state);
        return;
    }
    // The spinner or the retry row coming or going (or the footer itself) lays the list
    // out at once at its height of before: every item would be squeezed (or stretched)
    // by the footer's change, then given its size back once the scroll area has taken
    // the list's new height (a long list's items resized twice as a page is asked for,
    // and again when it comes). The list waits for the scroll area.
    layout()->setEnabled(false);
    m_footer->setState(state);
    m_footer->setVisible(footer);
    // The footer's new height now, not when its own layout's turn comes.
    if (m_footer->layout())
        m_footer->layout()->activate();
    layout()->setEnabled(true);
    updateGeometry();
    if (m_scrollArea) {
        QEvent grow(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(m_scrollArea, &grow);
    }
    layout()->activate();
}

#include "moc_paginated_list_view.cpp"
