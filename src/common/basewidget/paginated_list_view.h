#pragma once
#include "helper/page_cursor.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractScrollArea;
class QScrollBar;
class PagingFooter;

// The owner's side of a paged list.
struct PaginatedListViewParams
{
    // The owner's scroll area; the list watches its scroll position. Required.
    QAbstractScrollArea *scrollController = nullptr;
    // The owner's loader: fetches the page with this number and appends it, and
    // finishes when that is done (a failed load finishes too).
    std::function<QCoro::Task<void>(std::optional<int> page)> onPaginate{};
    // The total the backend reported; none turns paging off.
    std::optional<int> totalItems{};
    // The page the owner holds (loaded last); none lets the list keep its own count.
    std::optional<int> offset{};
    // The owner's page size. The page count always assumes pages of ten.
    int limit = 10;
    // The owner's items (a list, grid or column). The list takes ownership.
    QWidget *itemView = nullptr;
    bool enabledPagination = true;
    bool reverse = false;
    // Which scroll bar of the scroll area marks "the end".
    Qt::Orientation orientation = Qt::Vertical;
};

// Turns the owner's scroll content into a paged list: when the user has scrolled to
// the very end it asks the owner for the next page, one request at a time, with a
// spinner under the items while a page (other than the last) loads.
//
// The list keeps the rule of every paged list (PageCursor): it moves on only when the
// owner adopts a page. An owner says which page it holds on each redraw
// (setPaging()); a page whose load ends without the owner holding it failed, and is
// the next one asked: by the next scroll to the end, or by the retry row that then
// stands under the items. An owner that reports no page leaves the list to count the
// loads that ended.
//
// Content shorter than its viewport cannot be scrolled to an end, so after each page
// and each resize the list also asks for the next page while the content does not fill
// the viewport (each page at most once until the owner's page number moves: a page
// that failed waits for the retry row rather than being asked for again and again).
//
// The list sits where the owner's scroll content would be: the owner places it in (or
// under the content of) the scroll area it names.
class PaginatedListView : public QWidget
{
    Q_OBJECT
public:
    using Params = PaginatedListViewParams;
    static constexpr int kPageSize = 10;

    explicit PaginatedListView(Params params, QWidget *parent = nullptr);
    ~PaginatedListView() override;

    // The owner's redraw: its total and the page it holds (none: the list counts).
    void setPaging(std::optional<int> totalItems, std::optional<int> offset);
    void setEnabledPagination(bool enabled);
    // Asks again for the page that failed (the retry row's action); nothing when no
    // page failed or one loads.
    void retry();

    // ceil(totalItems / 10); 0 without a total.
    int pageCount() const;
    // The page on its way, else the page held; the pages held and the one on its way;
    // whether a page request runs; the page that failed and is asked next.
    std::optional<int> currentOffset() const { return m_pages.position(); }
    QList<int> requestedPages() const { return m_pages.pages(); }
    bool isLoading() const { return m_pages.isAsking(); }
    std::optional<int> failedPage() const { return m_pages.failed(); }
    bool isSpinnerShown() const;
    bool isFooterShown() const;
    bool isRetryShown() const;
    PagingFooter *footer() const { return m_footer; }

    QWidget *itemView() const { return m_params.itemView; }
    std::optional<int> totalItems() const { return m_params.totalItems; }
    bool enabledPagination() const { return m_params.enabledPagination; }

Q_SIGNALS:
    // Emitted as a page is asked for, before the owner's loader runs.
    void pageRequested(int page);
    void loadingChanged(bool loading);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QScrollBar *scrollBar() const;
    // The user scrolled to the very end.
    void onScrolled();
    // What the scroll listener, the fill check and the retry share: asks for the next page.
    bool pagingStep();
    bool canPage() const;
    bool nextPageIsOpen() const;
    void scheduleFillCheck();
    void fillCheck();
    QCoro::Task<void> loadPage(PageCursor::Ticket ticket);
    void redrawFooter();

    Params m_params;
    QPointer<QAbstractScrollArea> m_scrollArea;
    // The scroll area's viewport, held apart: when the scroll area goes it takes this
    // list with it, and the list's last words (its destructor, the viewport's events
    // meanwhile) must not ask a scroll area that is half gone for its viewport.
    QPointer<QWidget> m_viewport;
    PageCursor m_pages;
    // Pages the fill check asked for since the owner's page number last moved: a page
    // that failed to load is not asked for again and again while nothing scrolls.
    QList<int> m_filledPages;
    bool m_fillCheckScheduled = false;
    PagingFooter *m_footer;
};
