#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/order_details/widgets/cancel_and_support_widget.h"
#include "features/reorder/controllers/reorder_controller.h"
#include "features/reorder/domain/repositories/reorder_repository.h"
#include "features/reorder/domain/services/reorder_service.h"
#include "helper/fire_and_forget.h"

namespace {

void wire(ModuleWiring &)
{
    sl.registerLazySingleton<ReOrderRepository, ReOrderRepositoryInterface>(
        [] { return std::make_shared<ReOrderRepository>(sl.get<DioClient>()); });
    registerService<ReOrderService, ReOrderServiceInterface, ReOrderRepositoryInterface>();
    sl.registerFactory<ReOrderController>([] {
        return std::make_shared<ReOrderController>(sl.get<ReOrderServiceInterface>(), sl.get<MessageSink>(),
                                                   sl.get<RouteNavigator>());
    });
    // The order's page orders it again.
    CancelAndSupportWidget::actions().reorder = [](qint64 orderId, QWidget *) {
        if (ReOrderController *reorders = runController<ReOrderController>())
            fireAndForget(reorders->reorder(QString::number(orderId)), "Order again");
    };
}

} // namespace

FeatureModule reorderModule() { return {QStringLiteral("reorder"), &wire, nullptr}; }
