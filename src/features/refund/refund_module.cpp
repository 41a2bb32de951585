#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "core/session/session.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "features/refund/controllers/refund_controller.h"
#include "features/refund/domain/repositories/refund_repository.h"
#include "features/refund/domain/services/refund_service.h"
#include "features/refund/refund_routes.h"
#include "interface/image_picker.h"

#include <QPointer>

QList<Scene> refundScenes(); // features/refund/refund_scenes.cpp

namespace {

// The login token an upload carries, read when it is sent.
QString runUserToken()
{
    const Session *auth = runController<Session>();
    return auth ? auth->userToken() : QString();
}

// The order's lines again, only while that order's page is the open one: another
// order's page keeps its own lines.
QCoro::Task<void> reloadOrderLines(QString orderId)
{
    QPointer<OrderDetailsController> details(runController<OrderDetailsController>());
    bool isNumber = false;
    const qint64 id = orderId.toLongLong(&isNumber);
    if (!details || !isNumber || details->openOrderId() != id)
        co_return;
    co_await details->getOrderDetails(std::move(orderId));
}

void wire(ModuleWiring &wiring)
{
    registerRepository<RefundRepository, RefundRepositoryInterface>(
        [] { return std::make_shared<RefundRepository>(sl.get<DioClient>(), runUserToken); });
    registerService<RefundService, RefundServiceInterface, RefundRepositoryInterface>();
    sl.registerFactory<RefundController>([] {
        return std::make_shared<RefundController>(sl.get<RefundServiceInterface>(), sl.get<MessageSink>(),
                                                  sl.get<RouteNavigator>(), sl.get<ImagePicker>(),
                                                  RefundEnvironment{&reloadOrderLines});
    });
    registerRefundRoutes(wiring.routes);
    // The quotes, details and pictures are the person's who leaves.
    wiring.signOut << [] {
        if (RefundController *refunds = runController<RefundController>())
            refunds->forgetSignedOutPersonsData();
    };
}

} // namespace

FeatureModule refundModule() { return {QStringLiteral("refund"), &wire, &refundScenes}; }
