#pragma once
#include "common/basewidget/route_navigator.h"
#include "core/cart/cart_state.h"
#include "features/cart/cart_routes.h"
#include "features/cart/domain/services/cart_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <functional>
#include <memory>
#include <vector>

class MessageSink;

// What the cart reaches besides its service: where overlays close, and what other
// controllers of the run do for it.
struct CartEnvironment
{
    std::shared_ptr<RouteNavigator> routes;
    // Fetches the chosen shipping methods again (ShippingController::getChosenShippingMethod).
    std::function<QCoro::Task<void>()> refreshChosenShipping;
    // Records on the open product page that a restock request for the variant key went
    // out; set once the product page exists.
    std::function<void(const QString &variantKey)> updateProductRestock;
    // The shop's configuration as the run holds it when an answer is read (none: no
    // configuration yet); the in-house lines' shops take their vacation and closing
    // from it. Unset reads as none.
    std::function<const ConfigModel *()> configuration;
};

// The cart for the whole run: its lines, cache first and then the backend's, and the
// operations on them. A load's answer is adopted only when it reads as a whole and no
// load started later has been adopted; the cached row is the last adopted answer.
class CartController final : public ChangeNotifier
{
    Q_OBJECT
public:
    // The cart's cached row.
    static const QString cartEndPoint;

    CartController(std::shared_ptr<CartServiceInterface> service, std::shared_ptr<MessageSink> messages,
                   CartEnvironment environment = {}, QObject *parent = nullptr);
    ~CartController() override;

    std::vector<CartModel> cartList;
    bool isLoading = false;           // a load with reload is on its way
    bool shippingFetchPending = true; // the cart screen fetches seller-wise shipping while set
    // An add to the cart (buy-now included) is on its way; a restock request is. Each
    // refuses another of its own kind meanwhile, and neither holds back the other.
    bool addToCartLoading() const { return m_addingToCart; }
    bool restockLoading() const { return m_requestingRestock; }

    // Shows the cached lines, then loads the backend's; `reload` shows the placeholder
    // meanwhile (isLoading).
    QCoro::Task<ApiResponse> getCartData(bool reload = true);
    // The line is found by its id (index: where the caller saw it); a line that a
    // reload has taken away meanwhile is left alone. A change of quantity, a removal or
    // a selection answered after the session that sent it has ended (a sign-out, another
    // sign-in) says nothing and reads nothing again; a quantity's caller gets a failure
    // nobody is told of.
    QCoro::Task<ApiResponse> updateCartProductQuantity(qint64 key, qint64 quantity, bool isIncrement, int index);
    QCoro::Task<void> removeFromCartAPI(qint64 key, int index);
    QCoro::Task<void> addRemoveCartSelectedItem(std::vector<qint64> ids, bool isChecked);
    // A second add while one runs (a double click) sends nothing and answers a failure
    // that says so; nothing is shown for it. The same holds for restock requests. An
    // answer that comes after the session that sent it has ended (a sign-out, another
    // sign-in) shows nothing and is handed on as a failure, so that nothing follows.
    QCoro::Task<ApiResponse> addToCartAPI(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                          std::vector<int> variationIndexes, AddToCartOptions options = {});
    QCoro::Task<ApiResponse> restockRequest(CartModelBody body, OverlayHandle sheet,
                                            std::vector<ChoiceOptions> choiceOptions,
                                            std::vector<int> variationIndexes, QString variantKey);
    // The configuration the cart's lines are read with (see CartEnvironment), for
    // whoever reads a line of the cart's answers: the buy-now answer's.
    const ConfigModel *configuration() const;

    void setCartData() { shippingFetchPending = true; }
    void getCartDataLoaded() { shippingFetchPending = false; }

    // A sign-in ended: the lines shown and the cached row belong to the person who left.
    // Loads under way are outdated, the lines go at once, the row goes too.
    QCoro::Task<void> forgetCart();

    // What other features see of this cart (its line count and its requests under way),
    // updated on every change this cart tells.
    std::shared_ptr<CartState> sharedState() const { return m_state; }

    void setUpdateProductRestock(std::function<void(const QString &)> update)
    {
        m_env.updateProductRestock = std::move(update);
    }

private:
    CartModel *lineFor(qint64 key, int index);
    void clearLineFlags(qint64 key, int index);
    // The answer's "message" as a toast, in the error style when its "status" is 0.
    void showAnswerMessage(const ApiResponse &response, bool errorWhenStatusZero);
    void closeSheet(OverlayHandle sheet);

    std::shared_ptr<CartServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    CartEnvironment m_env;
    std::shared_ptr<CartState> m_state = std::make_shared<CartState>();
    AnswerSequence m_loads;
    int m_reloadsUnderWay = 0;
    bool m_addingToCart = false;
    bool m_requestingRestock = false;
};
