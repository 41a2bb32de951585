#include "features/reorder/controllers/reorder_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "features/cart/cart_routes.h"
#include "helper/message_sink.h"
#include "helper/request_generation.h"

#include <QPointer>

ReOrderController::ReOrderController(std::shared_ptr<ReOrderServiceInterface> service,
                                     std::shared_ptr<MessageSink> messages, std::shared_ptr<RouteNavigator> routes,
                                     QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)),
      m_routes(std::move(routes))
{
}

QCoro::Task<ApiResponse> ReOrderController::reorder(QString orderId)
{
    // A second request for the same order would put its lines into the cart twice.
    if (m_running.contains(orderId))
        co_return ApiResponse::withError(QStringLiteral("This order is already being added to the cart"));
    QPointer<ReOrderController> self(this);
    const quint64 era = SessionEra::current();
    m_running.insert(orderId);
    notifyListeners();
    ApiResponse response = co_await m_service->reorder(orderId);
    if (!self)
        co_return response;
    m_running.remove(orderId);
    if (era != SessionEra::current()) {
        // The cart it filled is the one of someone who has left since (signed out, or
        // another sign-in): the present person's cart does not open, and nothing is said.
        notifyListeners();
        co_return ApiResponse::askedByAnEndedSession();
    }
    if (response.isOk()) {
        const JsonValue message = response.body()["message"];
        if (message.isString() && !message.toString().isEmpty())
            m_messages->showSuccess(message.toString());
        if (m_routes)
            m_routes->pushNamed(CartRoutes::cart, CartArgs{true});
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
    co_return response;
}

#include "moc_reorder_controller.cpp"
