#pragma once
#include "common/basewidget/route_navigator.h"
#include "data/model/api_response.h"
#include "features/reorder/domain/services/reorder_service_interface.h"
#include "helper/change_notifier.h"

#include <QSet>
#include <memory>

class MessageSink;

// Buys an earlier order again: the shop puts its lines into the cart, then the cart
// opens over the page that asked, with its way back. One for the run.
//
// Each order is asked for once at a time: a second tap on the same order (a double
// click on the home card, the order's page) sends nothing until the first answer is
// in, and its buttons show that it runs. A refusal or a failed request says why.
class ReOrderController final : public ChangeNotifier
{
    Q_OBJECT
public:
    ReOrderController(std::shared_ptr<ReOrderServiceInterface> service, std::shared_ptr<MessageSink> messages,
                      std::shared_ptr<RouteNavigator> routes, QObject *parent = nullptr);

    // On 200: the answer's "message" as a success toast (none without one) and the
    // cart on top. While the same order runs, answers an error without a request. An
    // answer that comes after the session that asked has ended (a sign-out, another
    // sign-in) opens nothing, says nothing and is handed on as a failure.
    QCoro::Task<ApiResponse> reorder(QString orderId);
    // The order (its id as text) is being asked for.
    bool isReordering(const QString &orderId) const { return m_running.contains(orderId); }

private:
    std::shared_ptr<ReOrderServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<RouteNavigator> m_routes;
    QSet<QString> m_running;
};
