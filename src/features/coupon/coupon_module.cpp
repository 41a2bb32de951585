/*
 * Plugs the coupon feature into the app: couponModule() hands over its name, its scenes and
 * wire(), which registers the repository, service and controller, the routes and the sign-out
 * clean-up.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/coupon_routes.h"
#include "features/coupon/domain/repositories/coupon_repository.h"
#include "features/coupon/domain/services/coupon_service.h"

QList<Scene> couponScenes();

namespace {

void wire(ModuleWiring &wiring)
{
    registerRepository<CouponRepository, CouponRepositoryInterface>(
        [] { return std::make_shared<CouponRepository>(sl.get<DioClient>()); });
    registerService<CouponService, CouponServiceInterface, CouponRepositoryInterface>();
    // The service and the message sink are looked up when the factory runs, not while wiring.
    sl.registerFactory<CouponController>(
        [] { return std::make_shared<CouponController>(sl.get<CouponServiceInterface>(), sl.get<MessageSink>()); });
    registerCouponRoutes(wiring.routes);
    wiring.signOut << [] {
        // Looked up at sign-out; a run without the controller has nothing to forget.
        if (CouponController *coupons = runController<CouponController>())
            coupons->forgetSignedOutPersonsData();
    };
}

} // namespace

FeatureModule couponModule() { return {QStringLiteral("coupon"), &wire, &couponScenes}; }
