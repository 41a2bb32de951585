#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/more/widgets/more_menu_items.h"
#include "core/config/shop_configuration.h"
#include "features/wallet/controllers/wallet_controller.h"
#include "features/wallet/domain/repositories/wallet_repository.h"
#include "features/wallet/domain/services/wallet_service.h"
#include "features/wallet/wallet_routes.h"
#include "helper/fire_and_forget.h"

QList<Scene> walletScenes();

namespace {

// The code of the currency the customer chose, as a top-up sends it.
QString chosenCurrencyCode()
{
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    return splash && splash->myCurrency ? splash->myCurrency->code.value_or(QString()) : QString();
}

void wire(ModuleWiring &wiring)
{
    registerRepository<WalletRepository, WalletRepositoryInterface>(
        [] { return std::make_shared<WalletRepository>(sl.get<DioClient>(), &chosenCurrencyCode); });
    registerService<WalletService, WalletServiceInterface, WalletRepositoryInterface>();
    sl.registerFactory<WalletController>([] {
        return std::make_shared<WalletController>(sl.get<WalletServiceInterface>(), sl.get<MessageSink>(),
                                                  WalletEnvironment{sl.get<RouteNavigator>()});
    });
    registerWalletRoutes(wiring.routes);
    // The More menu's start: the first page of every entry, for the balance it carries.
    MoreMenu::laterData().loadWallet = [] {
        if (WalletController *wallet = runController<WalletController>())
            fireAndForget(wallet->getTransactionList(1, QStringLiteral("all")), "Wallet history for the menu");
    };
    // The history and a top-up under way are the customer's who leaves.
    wiring.signOut << [] {
        if (WalletController *wallet = runController<WalletController>())
            wallet->forgetSignedOutPersonsData();
    };
}

} // namespace

FeatureModule walletModule() { return {QStringLiteral("wallet"), &wire, &walletScenes}; }
