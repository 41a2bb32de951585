#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractScrollArea;
class QScrollBar;
class QVBoxLayout;
class SpinnerWidget;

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
    // The page the owner loaded last; none lets the list keep its own count.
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
// the very end it asks the owner for the next page, each page once, one request at a
// time, with a spinner under the items while a page (other than the last) loads.
//
// Content shorter than its viewport cannot be scrolled to an end, so after each page
// and each resize the list also asks for the next page while the content does not fill
// the viewport (each page at most once until the owner's page number moves).
//
// The list sits where the owner's scroll content would be: the owner places it in (or
// under the content of) the scroll area it names. Owners report their state on each
// of their redraws through setPaging(); the page number they report replaces the
// list's own record of what it asked for.
class PaginatedListView : public QWidget
{
    Q_OBJECT
public:
    using Params = PaginatedListViewParams;
    static constexpr int kPageSize = 10;

    explicit PaginatedListView(Params params, QWidget *parent = nullptr);
    ~PaginatedListView() override;

    // The owner's redraw: its total and the page it loaded last.
    void setPaging(std::optional<int> totalItems, std::optional<int> offset);
    void setEnabledPagination(bool enabled);

    // ceil(totalItems / 10); 0 without a total.
    int pageCount() const;
    // The last page asked for (or reported by the owner), the pages asked for so far,
    // and whether a page request runs.
    std::optional<int> currentOffset() const { return m_offset; }
    QList<int> requestedPages() const { return m_offsetList; }
    bool isLoading() const { return m_isLoading; }
    bool isSpinnerShown() const;
    bool isFooterShown() const;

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
    void onScrolled();
    // What the scroll listener and the fill check share: asks for the next page.
    bool pagingStep();
    bool canPage() const;
    bool nextPageIsOpen() const;
    void scheduleFillCheck();
    void fillCheck();
    QCoro::Task<void> loadPage(int page);
    void redrawFooter();

    Params m_params;
    QPointer<QAbstractScrollArea> m_scrollArea;
    std::optional<int> m_offset = 1;
    QList<int> m_offsetList{1};
    bool m_isLoading = false;
    // Pages the fill check asked for since the owner's page number last moved: a page
    // that failed to load is not asked for again and again while nothing scrolls.
    QList<int> m_filledPages;
    bool m_fillCheckScheduled = false;
    QWidget *m_footer;
    SpinnerWidget *m_spinner;
};
