#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "features/wallet/controllers/wallet_controller.h"
#include "features/wallet/screens/wallet_screen.h"
#include "features/wallet/wallet_routes.h"
#include "features/wallet/widgets/add_fund_dialogue_widget.h"
#include "features/wallet/widgets/transaction_filter_bottom_sheet_widget.h"
#include "features/wallet/widgets/wallet_bonus_widget.h"

#include <QLineEdit>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The wallet over the dashboard, once its history and offers are in.
QCoro::Task<bool> openWallet(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    // Made before the wait: GCC 12 may destroy a braced temporary of a co_await twice.
    const RouteArgs args = WalletArgs{true};
    const bool opened = co_await openOverDashboard(nav, WalletRoutes::wallet, args);
    if (!opened)
        co_return false;
    const std::function<bool()> settled = [nav] {
        auto *screen = topPageAs<WalletScreen>(nav);
        return screen && screen->historyState() == WalletScreen::History::list && screen->bonus()
               && screen->bonus()->state() == WalletBonusWidget::State::offers;
    };
    const bool shown = co_await until(settled, 10s);
    co_return shown;
}

// The filter sheet over the wallet.
QCoro::Task<bool> openFilter(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *screen = topPageAs<WalletScreen>(nav);
    if (!screen)
        co_return false;
    screen->openFilter();
    const std::function<bool()> shown = [nav] {
        return nav && qobject_cast<TransactionFilterBottomSheetWidget *>(nav->topOverlay());
    };
    const bool open = co_await until(shown, 5s);
    co_return open;
}

// The add-fund dialog over the wallet, an amount typed.
QCoro::Task<bool> openAddFund(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *screen = topPageAs<WalletScreen>(nav);
    if (!screen)
        co_return false;
    screen->openAddFund();
    const std::function<bool()> shown = [nav] {
        return nav && qobject_cast<AddFundDialogueWidget *>(nav->topOverlay());
    };
    const bool open = co_await until(shown, 5s);
    auto *dialog = nav ? qobject_cast<AddFundDialogueWidget *>(nav->topOverlay()) : nullptr;
    if (!open || !dialog)
        co_return false;
    dialog->amountField()->setText(QStringLiteral("50"));
    co_return true;
}

} // namespace

QList<Scene> walletScenes()
{
    return {
        // The sample customer's wallet: the balance, the offers and the history.
        overDashboard("wallet", {&openWallet}, true),
        // The history's filter sheet.
        overDashboard("wallet-filter", {&openWallet, &openFilter}, true),
        // The top-up's dialog with an amount typed.
        overDashboard("wallet-add-fund", {&openWallet, &openAddFund}, true),
    };
}
