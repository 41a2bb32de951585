#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/installment/controllers/installment_controller.h"
#include "features/installment/domain/repositories/installment_repository.h"
#include "features/installment/domain/services/installment_service.h"
#include "features/installment/installment_routes.h"

QList<Scene> installmentScenes();

namespace {

// The plans held carry the shop's notes and the products' names in the language they
// were asked in; the list page keeps them on screen until the answer. A plan's own page
// asks for its plan each time it opens.
QCoro::Task<void> heldPlans()
{
    InstallmentController *installments = runController<InstallmentController>();
    if (installments && !installments->agreementList.empty())
        co_await installments->loadAgreements();
}

void wire(ModuleWiring &wiring)
{
    registerRepository<InstallmentRepository, InstallmentRepositoryInterface>(
        [] { return std::make_shared<InstallmentRepository>(sl.get<DioClient>()); }, ByClass::no);
    registerService<InstallmentService, InstallmentServiceInterface, InstallmentRepositoryInterface>();
    sl.registerFactory<InstallmentController>([] {
        return std::make_shared<InstallmentController>(sl.get<InstallmentServiceInterface>(), sl.get<MessageSink>());
    });
    registerInstallmentRoutes(wiring.routes);
    // The plans, the open plan and the checkout's offer are the customer's who leaves.
    wiring.signOut << [] {
        if (InstallmentController *installments = runController<InstallmentController>())
            installments->forgetSignedOutPersonsData();
    };
    StartupLoaders::languageReload(LanguageReload::installments) = [] { return heldPlans(); };
}

} // namespace

FeatureModule installmentModule() { return {QStringLiteral("installment"), &wire, &installmentScenes}; }
