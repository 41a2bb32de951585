#pragma once
#include "common/models/order_model.h"
#include "features/order/domain/services/order_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <memory>
#include <optional>

class MessageSink;

// The customer's order history for the whole run: the list of the selected status tab
// (its first page, later pages appended), the home's order-again page (cache first, its
// own row), the tracking record of one order, and cancelling.
//
// The list shows the last first page started for the selected tab: an answer for a tab
// left since, or a later page of a list that a newer first page replaced, changes
// nothing. A reload of the list on screen keeps it until its answer comes, and keeps it
// when the reload fails. The order-again page never touches the list, nor the list it.
class OrderController final : public ChangeNotifier
{
    Q_OBJECT
public:
    // The order-again page's cached row: the list path without page, status or kind.
    static const QString reorderEndPoint;
    // The list kind of the order-again page.
    static const QString reorderKind;

    OrderController(std::shared_ptr<OrderServiceInterface> service, std::shared_ptr<MessageSink> messages,
                    QObject *parent = nullptr);

    // The list of the selected tab; none while its first page loads.
    std::optional<OrderModel> orderModel;
    // The home's order-again page: the cached row, then the shop's.
    std::optional<OrderModel> reorderModel;
    int orderTypeIndex = 0;
    QString selectedType = QStringLiteral("ongoing");
    // The last order whose tracking was read; a screen shows it only for its own order.
    std::optional<Orders> trackingModel;
    // The selected tab's first page came back unreadable while no list was held: the
    // screen says so rather than waiting on.
    bool listUnreadable = false;
    // A cancellation is on its way; another is refused meanwhile.
    bool isCancelling = false;

    // The status a tab asks for: 0 "ongoing", 1 "delivered", 2 "canceled"; empty for
    // any other index.
    static QString statusOfTab(int index);

    // Selects a tab and starts (without awaiting) the load of its first page; tells the
    // listeners at once when `notify`.
    void setIndex(int index, bool notify = true);
    // The page `offset` (from 1) of the orders of `status`; `type` "reorder" loads the
    // order-again page instead of the list.
    QCoro::Task<void> getOrderList(int offset, QString status, std::optional<QString> type = std::nullopt);
    // Asks the shop to cancel the order; a failure is shown. While one runs, another
    // is refused without a request. An answer that comes after the session that asked
    // has ended (a sign-out, another sign-in) shows nothing and is handed on as a
    // failure, so that its caller says and closes nothing.
    QCoro::Task<ApiResponse> cancelOrder(qint64 orderId);
    // Loads the tracking record of the order (its id as text); failures show nothing.
    QCoro::Task<void> initTrackingInfo(QString orderId);

    // The person who kept these orders signed out: the lists, the tracking record and
    // the order-again row go, loads under way are outdated, the tabs start over.
    QCoro::Task<void> forget();

private:
    QCoro::Task<void> getReorderList(int offset, QString status);
    // A page that does not read: said like a failed request.
    void sayUnreadable();

    std::shared_ptr<OrderServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    // Each first page of the list starts a new one; later pages take the current one.
    RequestGeneration m_lists;
    RequestGeneration m_reorders;
    AnswerSequence m_tracking;
    // The status of the list held in orderModel.
    QString m_heldStatus;
};
