#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "features/address/controllers/address_controller.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/placement_outcome.h"
#include "features/offline_payment/offline_payment_routes.h"
#include "features/offline_payment/screens/offline_payment_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// What the checkout would show as the total payable for the cart's checked lines:
// each line after its discount, with the tax on top where it is not in the price, and
// the shipping.
Money checkedLinesTotal(const std::vector<CartModel> &lines)
{
    Money total;
    for (const CartModel &line : lines) {
        if (!line.is_checked)
            continue;
        const Money quantity(line.quantity);
        total += (line.price - line.discount) * quantity;
        if (line.tax_model.value_or(QString()) == QLatin1String("exclude"))
            total += line.tax * quantity;
        total += line.shipping_cost.value_or(Money());
    }
    return total;
}

// The sample customer's checkout chooses the bank transfer: the offline page opens with
// the total of the cart's checked lines.
QCoro::Task<bool> openBankTransfer(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    QPointer<AddressController> addresses(context->read<AddressController>());
    QPointer<CartController> cart(context->read<CartController>());
    QPointer<CheckoutController> checkout(context->read<CheckoutController>());
    const std::vector<AddressModel> saved = co_await addresses->getAddressList();
    if (!nav || !cart || !checkout || saved.empty())
        co_return false;
    const ApiResponse lines = co_await cart->getCartData();
    if (!nav || !cart || !checkout || !lines.isOk())
        co_return false;
    const ApiResponse methods = co_await checkout->getOfflinePaymentList();
    if (!nav || !cart || !checkout || !methods.isOk())
        co_return false;
    checkout->setAddressIndex(0);
    checkout->setBillingAddressIndex(0);
    if (!checkout->offlineChecked())
        checkout->setOfflineChecked(QStringLiteral("offline"));
    std::shared_ptr<RouteNavigator> routes = sl.get<RouteNavigator>();
    PlacementCallback placed = [routes](bool success, const QString &, const QString &, bool newUser) {
        if (success)
            PlacementOutcome::showOrderPlaced(*routes, newUser);
    };
    nav->pushNamed(OfflinePaymentRoutes::offlinePayment, OfflinePaymentArgs{checkedLinesTotal(cart->cartList), placed});
    const std::function<bool()> opened = [nav] {
        auto *page = topPageAs<OfflinePaymentScreen>(nav);
        return page && page->isVisible() && !page->cards().isEmpty() && !page->answerFields().isEmpty();
    };
    const bool shown = co_await until(opened, 10s);
    co_return shown;
}

void type(CustomTextFieldWidget *field, const QString &text)
{
    if (!field || !field->lineEdit())
        return;
    field->lineEdit()->setFocus();
    // As typed: the field hears it as the shopper's edit.
    field->lineEdit()->selectAll();
    field->lineEdit()->insert(text);
}

// The bank's questions answered and a note for the shop; the page scrolled to the
// method cards, the answers under them.
QCoro::Task<bool> answerTheBank(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<OfflinePaymentScreen> page = topPageAs<OfflinePaymentScreen>(nav);
    if (!page || page->answerFields().size() < 2)
        co_return false;
    type(page->answerFields()[0], QStringLiteral("TX-40921"));
    type(page->answerFields()[1], QStringLiteral("Ali Hassan"));
    type(page->noteField(), QStringLiteral("Paid at the Karrada branch"));
    page->noteField()->lineEdit()->clearFocus();
    QPointer<QScrollArea> area = page->scrollArea();
    QPointer<QWidget> cards = page->cardStrip();
    const bool scrolled = co_await scrollToSettled(area, cards, 8, 10);
    co_return scrolled && page;
}

// "proceed" with the transaction number left blank (a blank only): the question says
// that it needs an answer, and nothing is sent.
QCoro::Task<bool> proceedWithoutTheNumber(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<OfflinePaymentScreen> page = topPageAs<OfflinePaymentScreen>(nav);
    if (!page || page->answerFields().size() < 2)
        co_return false;
    type(page->answerFields()[0], QStringLiteral("   "));
    type(page->answerFields()[1], QStringLiteral("Ali Hassan"));
    page->proceedButton()->click();
    const std::function<bool()> told = [page] {
        return page && !page->answerFields().isEmpty() && !page->answerFields()[0]->errorText().isEmpty();
    };
    const bool shown = co_await until(told, 5s);
    if (!shown || !page)
        co_return false;
    QPointer<QScrollArea> area = page->scrollArea();
    QPointer<QWidget> cards = page->cardStrip();
    const bool scrolled = co_await scrollToSettled(area, cards, 8, 10);
    co_return scrolled;
}

} // namespace

QList<Scene> offlinePaymentScenes()
{
    return {overDashboard("offline-payment", {&openBankTransfer, &answerTheBank}, true),
            overDashboard("offline-payment-required", {&openBankTransfer, &proceedWithoutTheNumber}, true)};
}
