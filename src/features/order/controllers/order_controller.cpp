/*
 * Holds the state behind the order screens: the selected tab's list, the reorder row, one tracked
 * order and a cancellation. Each load is a coroutine that asks the service, checks that its answer
 * is still wanted, stores it and notifies listeners. Tickets from m_lists, m_reorders and
 * m_tracking mark answers that a newer request or forget has overtaken, and QPointer guards show
 * whether the controller outlived the wait. After each wait, check the guard before touching
 * members. Page offsets start at 1, which replaces the held list; later ones are appended.
 */
#include "features/order/controllers/order_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/busy_flags.h"
#include "helper/fire_and_forget.h"
#include "helper/message_sink.h"
#include "localization/language_constrants.h"

#include <QPointer>

// Spelt out: another file's static string may not be made yet when this one is.
const QString OrderController::reorderEndPoint = QStringLiteral("/api/v1/customer/order/list?limit=10&offset=");
// Passed as the type, this sends getOrderList to getReorderList, which has its own model and
// tickets.
const QString OrderController::reorderKind = QStringLiteral("reorder");

namespace {

// Later pages add to the held page and take over its numbers.
void append(OrderModel &held, OrderModel page)
{
    // A page without orders adds nothing, yet its offset and total are still taken over below.
    if (page.orders) {
        if (!held.orders)
            held.orders.emplace();
        held.orders->insert(held.orders->end(), std::make_move_iterator(page.orders->begin()),
                            std::make_move_iterator(page.orders->end()));
    }
    held.offset = std::move(page.offset);
    held.total_size = page.total_size;
}

} // namespace

OrderController::OrderController(std::shared_ptr<OrderServiceInterface> service, std::shared_ptr<MessageSink> messages,
                                 QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
}

// An index outside 0 to 2 gives an empty status, which setIndex takes as nothing to load.
QString OrderController::statusOfTab(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("ongoing");
    case 1:
        return QStringLiteral("delivered");
    case 2:
        return QStringLiteral("canceled");
    default:
        return {};
    }
}

void OrderController::setIndex(int index, bool notify)
{
    orderTypeIndex = index;
    const QString status = statusOfTab(index);
    if (!status.isEmpty()) {
        // Must be set before the call below: getOrderList compares its status with selectedType
        // and drops the answer if they differ.
        selectedType = status;
        fireAndForget(getOrderList(1, status), "Order list");
    }
    // The task has already run up to its first wait, so listeners see the old list cleared where
    // the status changed.
    if (notify)
        notifyListeners();
}

void OrderController::sayUnreadable() { m_messages->showError(getTranslated("answer_unreadable")); }

QCoro::Task<void> OrderController::getOrderList(int offset, QString status, std::optional<QString> type)
{
    if (type == reorderKind) {
        co_await getReorderList(offset, std::move(status));
        co_return;
    }
    // Becomes null if the controller is destroyed during a wait; the members are gone then.
    QPointer<OrderController> self(this);
    const bool firstPage = offset == 1;
    // Only the selected tab's list is shown; a page of another status is not adopted.
    const bool selected = status == selectedType;
    // A later page borrows the running ticket, so a first page started meanwhile makes it stale
    // and it can't be added to the wrong list.
    quint64 ticket = m_lists.current();
    if (firstPage && selected) {
        ticket = m_lists.start();
        listUnreadable = false;
        // A reload of the list on screen keeps it until the answer; another status's
        // list makes way for the placeholder.
        if (!(orderModel && m_heldStatus == status))
            orderModel.reset();
    }

    ApiResponse response = co_await m_service->getOrderList(offset, status);
    if (!self)
        co_return;
    // Overtaken: another tab, a newer first page, or a sign-out since it started.
    if (!selected || !m_lists.isCurrent(ticket) || status != selectedType)
        co_return;
    // A failed request keeps the held list; listeners are told so that they can leave their
    // loading state.
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
        notifyListeners();
        co_return;
    }
    std::optional<OrderModel> page = readRecord<OrderModel>(response.body());
    if (!page) {
        sayUnreadable();
        // Set only when there is no list to show; with one still held, the message is enough.
        if (firstPage && !orderModel)
            listUnreadable = true;
        notifyListeners();
        co_return;
    }
    if (firstPage) {
        orderModel = std::move(page);
        m_heldStatus = status;
    } else if (orderModel) {
        // Without a held first page there is nothing to extend, so a later page is dropped.
        append(*orderModel, std::move(*page));
    }
    notifyListeners();
}

QCoro::Task<void> OrderController::getReorderList(int offset, QString status)
{
    QPointer<OrderController> self(this);
    const bool firstPage = offset == 1;
    const quint64 ticket = firstPage ? m_reorders.start() : m_reorders.current();
    if (firstPage) {
        // The stored page fills the row while the request is under way, and the fresh answer
        // replaces it. A missing or unreadable copy is skipped without a message.
        std::optional<JsonDocument> cached = co_await m_service->getCachedResponse(reorderEndPoint);
        if (!self)
            co_return;
        // Tested again after the wait, as a newer load or forget may have come in between and old
        // data must not reappear.
        if (cached && m_reorders.isCurrent(ticket)) {
            if (std::optional<OrderModel> page = readRecord<OrderModel>(*cached)) {
                reorderModel = std::move(page);
                notifyListeners();
            }
        }
    }

    ApiResponse response = co_await m_service->getOrderList(offset, status);
    if (!self || !m_reorders.isCurrent(ticket))
        co_return;
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
        notifyListeners();
        co_return;
    }
    std::optional<OrderModel> page = readRecord<OrderModel>(response.body());
    if (!page) {
        // Neither shown nor stored: the row keeps the last page that read.
        sayUnreadable();
        notifyListeners();
        co_return;
    }
    if (!firstPage) {
        if (reorderModel)
            append(*reorderModel, std::move(*page));
        notifyListeners();
        co_return;
    }
    reorderModel = std::move(page);
    notifyListeners();
    // Only first pages are stored. Nothing after this wait touches the controller, so self needs
    // no further check.
    const bool stored = co_await m_service->cacheResponse(reorderEndPoint, *response.response);
    Q_UNUSED(stored);
}

QCoro::Task<ApiResponse> OrderController::cancelOrder(qint64 orderId)
{
    // One cancellation at a time: a second call gets an error answer at once and sends no request.
    if (isCancelling)
        co_return ApiResponse::withError(QStringLiteral("A cancellation is already on its way"));
    QPointer<OrderController> self(this);
    // Taken before the wait, so that a change of session during the request shows up afterwards.
    const quint64 era = SessionEra::current();
    const BusyFlags<OrderController> busy(*this, {&OrderController::isCancelling});
    ApiResponse response = co_await m_service->cancelOrder(orderId);
    if (era != SessionEra::current()) {
        // The order was the one of someone who has left since (signed out, or another
        // sign-in): neither its failure nor its success is the present person's to hear.
        co_return ApiResponse::askedByAnEndedSession();
    }
    // If the controller is gone no message is shown, but the caller still gets the response.
    if (self && !response.isOk())
        ApiChecker::checkApi(*m_messages, response);
    co_return response;
}

QCoro::Task<void> OrderController::initTrackingInfo(QString orderId)
{
    QPointer<OrderController> self(this);
    const quint64 ticket = m_tracking.start();
    ApiResponse response = co_await m_service->getTrackingInfo(orderId);
    if (!self)
        co_return;
    // A failed, unreadable or outdated answer leaves trackingModel as it was; listeners are told
    // either way.
    if (response.isOk() && !m_tracking.isOutdated(ticket)) {
        if (std::optional<Orders> order = readRecord<Orders>(response.body())) {
            trackingModel = std::move(order);
            m_tracking.adopted(ticket);
        }
    }
    notifyListeners();
}

QCoro::Task<void> OrderController::forget()
{
    QPointer<OrderController> self(this);
    // New tickets make answers still under way stale, so they can't refill the lists cleared
    // below.
    m_lists.start();
    m_reorders.start();
    m_tracking.outdateAll();
    orderModel.reset();
    reorderModel.reset();
    trackingModel.reset();
    listUnreadable = false;
    m_heldStatus.clear();
    orderTypeIndex = 0;
    // Back to the first tab without loading it; setIndex would send a request.
    selectedType = statusOfTab(0);
    notifyListeners();
    // Everything in memory is cleared and announced before this wait, so listeners don't depend on
    // how long the stored copy takes to go.
    const bool removed = co_await m_service->removeCachedResponse(reorderEndPoint);
    Q_UNUSED(removed);
    if (!self)
        co_return;
}

#include "moc_order_controller.cpp"
