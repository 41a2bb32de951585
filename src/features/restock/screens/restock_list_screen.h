#pragma once
#include "common/basewidget/list_page_frame.h"
#include "common/basewidget/navigator.h"

#include <QList>

class AddressShimmerWidget;
class NoInternetOrDataScreenWidget;
class NotLoggedInWidget;
class PaginatedListView;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class RestockListItemWidget;

// The customer's restock requests, page by page: a placeholder until a page is held,
// the empty state, or the count, "clear all" and one row per request. Leaving while
// no request is held drops the held page, so the next visit starts afresh. Once the
// sign-in has ended (a 401 under the open page) it asks the guest to sign in.
class RestockListScreen final : public ListPageFrame, public BackHandler
{
    Q_OBJECT
public:
    enum class State { loading, empty, list, guest };

    explicit RestockListScreen(QWidget *parent = nullptr);

    State state() const;
    QList<RestockListItemWidget *> rows() const;
    QLabel *countLabel() const { return m_count; }
    QPushButton *clearAllButton() const { return m_clearAll; }
    PaginatedListView *pager() const { return m_pager; }
    QScrollArea *scrollArea() const { return m_scroll; }
    AddressShimmerWidget *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    NotLoggedInWidget *notLoggedIn() const { return m_notLoggedIn; }

    bool handleBack() override;

protected:
    // Page 1 (the opening load, a refresh).
    QCoro::Task<void> load() override;
    void retranslate() override;

private:
    void redraw();
    void openClearAll();
    // What leaving does first: a list without requests is not kept.
    void dropWhenEmpty();

    AddressShimmerWidget *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    NotLoggedInWidget *m_notLoggedIn;
    QWidget *m_listPage;
    QLabel *m_count;
    QPushButton *m_clearAll;
    QScrollArea *m_scroll;
    QWidget *m_rowBox;
    QVBoxLayout *m_rowLayout;
    PaginatedListView *m_pager;
    // Later pages are asked for only once this screen's own first page is in: a whole
    // list held from the start-up is not paged on.
    bool m_ownFirstPage = false;
};
