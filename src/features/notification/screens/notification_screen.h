#pragma once
#include "common/basewidget/list_page_frame.h"
#include "common/basewidget/navigator.h"
#include "features/notification/notification_routes.h"

#include <QList>
#include <QPointer>

class NoInternetOrDataScreenWidget;
class NotificationItemWidget;
class NotificationShimmerWidget;
class PaginatedListView;
class QScrollArea;
class QVBoxLayout;

// The customer's notifications: the page the controller holds, which lives for the
// whole run. Opened from the More menu it loads nothing itself (the home's loads and
// refreshes bring the page); opened from a notification the program was handed, it
// reloads the configuration, then the list. A placeholder until a page is held, the
// empty state for a page without notifications, else one row per notification of the
// page, under the page's refresh.
class NotificationScreen final : public ListPageFrame, public BackHandler
{
    Q_OBJECT
public:
    enum class State { loading, empty, list };

    explicit NotificationScreen(NotificationArgs args, QWidget *parent = nullptr);

    const NotificationArgs &args() const { return m_args; }
    State state() const;
    QList<NotificationItemWidget *> rows() const;
    NotificationShimmerWidget *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    PaginatedListView *pager() const { return m_pager; }
    QScrollArea *scrollArea() const { return m_scroll; }

    // Back: the page beneath, or, alone on the window, a new dashboard.
    bool handleBack() override;

protected:
    // The refresh: page 1 again.
    QCoro::Task<void> load() override;
    void retranslate() override;

private:
    void redraw();
    void goBack();

    NotificationArgs m_args;
    NotificationShimmerWidget *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    QScrollArea *m_scroll;
    QWidget *m_rowBox;
    QVBoxLayout *m_rowLayout;
    PaginatedListView *m_pager;
    QList<QPointer<NotificationItemWidget>> m_rows;
};
