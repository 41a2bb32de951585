#include "features/notification/screens/notification_screen.h"

#include "app_context.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/start_routes.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/widgets/notification_item_widget.h"
#include "features/notification/widgets/notification_shimmer_widget.h"
#include "features/splash/splash_routes.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <limits>

namespace {

NotificationController *notifications() { return runController<NotificationController>(); }

// The screen shows the first page only: the page the list asks for at its end never
// comes, and nothing is added.
QCoro::Task<void> noFurtherPage(std::optional<int>) { co_return; }

// Opened from a notification: the configuration (cached, then fresh), and once that
// has ended, whatever it brought, the list. Both belong to controllers of the run, so
// this goes on when the screen closes meanwhile.
QCoro::Task<void> loadFromNotification()
{
    QPointer<NotificationController> list(notifications());
    const bool configured = co_await SplashFeature::reloadConfiguration();
    Q_UNUSED(configured);
    if (list)
        co_await list->getNotificationList();
}

} // namespace

NotificationScreen::NotificationScreen(NotificationArgs args, QWidget *parent)
    : ListPageFrame(CustomAppBar::Params{.onBackPressed = [this] { goBack(); }}, true, parent), m_args(args),
      m_shimmer(new NotificationShimmerWidget),
      m_empty(new NoInternetOrDataScreenWidget(QStringLiteral("no_notification"),
                                               QStringLiteral("assets/images/no_notification.png"))),
      m_rowBox(new QWidget), m_rowLayout(new QVBoxLayout(m_rowBox))
{
    setObjectName(QStringLiteral("NotificationScreen"));

    m_rowBox->setObjectName(QStringLiteral("notificationRows"));
    m_rowBox->setAutoFillBackground(false);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(10);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("notificationScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_pager = new PaginatedListView({.scrollController = m_scroll,
                                     .onPaginate = &noFurtherPage,
                                     .totalItems = std::nullopt,
                                     .offset = std::nullopt,
                                     .limit = PaginatedListView::kPageSize,
                                     .itemView = m_rowBox,
                                     .enabledPagination = true});
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 10, 0, 10);
    holderColumn->addWidget(m_pager);
    holderColumn->addStretch(1);
    m_scroll->setWidget(holder);

    QScrollArea *loading = plainScrollArea(m_shimmer, true);
    loading->setObjectName(QStringLiteral("notificationShimmerScroll"));
    stack()->addWidget(loading);
    stack()->addWidget(m_empty);
    stack()->addWidget(m_scroll);
    refreshesFrom(m_scroll);

    if (NotificationController *controller = notifications())
        connect(controller, &ChangeNotifier::changed, this, &NotificationScreen::redraw);
    retranslate();
    if (m_args.fromNotification)
        fireAndForget(loadFromNotification(), "Notifications from a notification");
}

QCoro::Task<void> NotificationScreen::load()
{
    QPointer<NotificationController> list(notifications());
    if (list)
        co_await list->getNotificationList();
}

NotificationScreen::State NotificationScreen::state() const
{
    const NotificationController *controller = notifications();
    if (!controller || !controller->notificationItemModel)
        return State::loading;
    const auto &list = controller->notificationItemModel->notification;
    return list && !list->empty() ? State::list : State::empty;
}

QList<NotificationItemWidget *> NotificationScreen::rows() const
{
    QList<NotificationItemWidget *> out;
    for (const QPointer<NotificationItemWidget> &row : m_rows)
        if (row)
            out << row.data();
    return out;
}

void NotificationScreen::redraw()
{
    const State now = state();
    stack()->setCurrentIndex(int(now));
    // The refresh stands around the list alone.
    setRefreshable(now == State::list);
    // Drawn anew from the page (later deletion: the row being clicked may be among them).
    LayoutItems::clear(m_rowLayout);
    m_rows.clear();
    if (now != State::list)
        return;
    const NotificationItemModel &page = *notifications()->notificationItemModel;
    for (const NotificationItem &item : *page.notification) {
        auto *row = new NotificationItemWidget(item, m_rowBox);
        m_rowLayout->addWidget(row);
        m_rows << row;
    }
    // The list counts the pages it asks for itself: the page after the first never
    // comes (see noFurtherPage), so it is told no page number and counts each ask as
    // done; a page it holds would make the ask a failure, with a retry row under a
    // list that lacks nothing.
    const qint64 total = std::clamp<qint64>(page.totalSize.value_or(0), 0, std::numeric_limits<int>::max());
    m_pager->setPaging(page.totalSize ? std::optional<int>(int(total)) : std::nullopt, std::nullopt);
}

bool NotificationScreen::handleBack()
{
    return StartRoutes::openDashBoardIfAlone(this);
}

void NotificationScreen::goBack()
{
    if (handleBack())
        return;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pop();
}

void NotificationScreen::retranslate()
{
    appBar()->setTitle(getTranslated("notification"));
    ListPageFrame::retranslate();
    redraw();
}

#include "moc_notification_screen.cpp"
