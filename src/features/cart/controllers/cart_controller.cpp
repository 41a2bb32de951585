#include "features/cart/controllers/cart_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "features/cart/domain/repositories/cart_requests.h"
#include "helper/fire_and_forget.h"
#include "helper/json_full.h"
#include "helper/message_sink.h"
#include "localization/language_constrants.h"

#include <QPointer>

const QString CartController::cartEndPoint = CartRequests::cart;

namespace {

// A message of the backend as text: a text as it is, a number or a flag as written.
std::optional<QString> messageOf(const JsonValue &body)
{
    const JsonValue message = body["message"];
    if (message.isString())
        return message.toString();
    if (message.isNumber() || message.isBool())
        return message.textForm();
    return std::nullopt;
}

} // namespace

CartController::CartController(std::shared_ptr<CartServiceInterface> service, std::shared_ptr<MessageSink> messages,
                               CartEnvironment environment, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)),
      m_env(std::move(environment))
{
    m_state->setSource({[this] { return int(cartList.size()); }, [this] { return m_addingToCart; },
                        [this] { return m_requestingRestock; }});
    connect(this, &ChangeNotifier::changed, m_state.get(), &ChangeNotifier::notifyListeners);
}

CartController::~CartController() { m_state->setSource({}); }

const ConfigModel *CartController::configuration() const
{
    return m_env.configuration ? m_env.configuration() : nullptr;
}

QCoro::Task<ApiResponse> CartController::getCartData(bool reload)
{
    QPointer<CartController> self(this);
    const quint64 ticket = m_loads.start();

    std::optional<JsonDocument> cached = co_await m_service->getCachedResponse(cartEndPoint);
    if (!self)
        co_return ApiResponse::withError(QStringLiteral("closed"));
    // The row is an answer adopted earlier: shown unless a newer answer is on screen.
    if (cached && !m_loads.isOutdated(ticket)) {
        if (std::optional<CartList> lines = readRecord<CartList>(*cached, configuration())) {
            cartList = std::move(lines->items);
            notifyListeners();
        }
    }

    if (reload) {
        ++m_reloadsUnderWay;
        isLoading = true;
    }
    ApiResponse response = co_await m_service->getList();
    if (!self)
        co_return response;

    if (!response.isOk()) {
        // A failure of a load overtaken, or asked before a change of session, says nothing.
        if (!m_loads.isOutdated(ticket))
            ApiChecker::checkApi(*m_messages, response);
    } else if (!m_loads.isOutdated(ticket)) {
        if (std::optional<CartList> lines = readRecord<CartList>(response.body(), configuration())) {
            cartList = std::move(lines->items);
            m_loads.adopted(ticket);
            const bool stored = co_await m_service->cacheResponse(cartEndPoint, *response.response);
            Q_UNUSED(stored);
            if (!self)
                co_return response;
        } else {
            // A cart that does not read is no cart: what is shown and stored stays.
            m_messages->showError(getTranslated("answer_unreadable"));
        }
    }
    if (reload)
        --m_reloadsUnderWay;
    isLoading = m_reloadsUnderWay > 0;
    notifyListeners();
    co_return response;
}

CartModel *CartController::lineFor(qint64 key, int index)
{
    if (index >= 0 && size_t(index) < cartList.size() && cartList[size_t(index)].id == key)
        return &cartList[size_t(index)];
    for (CartModel &line : cartList) {
        if (line.id == key)
            return &line;
    }
    return nullptr;
}

void CartController::clearLineFlags(qint64 key, int index)
{
    if (CartModel *line = lineFor(key, index)) {
        line->increaseQuantityLoading = false;
        line->decreaseQuantityLoading = false;
    }
}

void CartController::showAnswerMessage(const ApiResponse &response, bool errorWhenStatusZero)
{
    const JsonValue body = response.body();
    const std::optional<QString> message = messageOf(body);
    if (!message)
        return;
    const bool refused = errorWhenStatusZero && JsonRead::intOfTextForm(body["status"]) == 0;
    m_messages->showToast(ToastMessage{*message, refused});
}

void CartController::closeSheet(OverlayHandle sheet)
{
    if (m_env.routes && !sheet.isNull())
        m_env.routes->closeOverlay(sheet);
}

QCoro::Task<ApiResponse> CartController::updateCartProductQuantity(qint64 key, qint64 quantity, bool isIncrement,
                                                                   int index)
{
    QPointer<CartController> self(this);
    const quint64 era = SessionEra::current();
    if (CartModel *line = lineFor(key, index)) {
        if (isIncrement)
            line->increaseQuantityLoading = true;
        else
            line->decreaseQuantityLoading = true;
    }
    notifyListeners();

    ApiResponse response = co_await m_service->updateQuantity(key, quantity);
    if (!self)
        co_return response;
    clearLineFlags(key, index);
    if (era != SessionEra::current()) {
        // A line of the cart of someone who has left since (signed out, or another
        // sign-in): neither its message nor its failure is the present person's.
        notifyListeners();
        co_return ApiResponse::askedByAnEndedSession();
    }
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else {
        showAnswerMessage(response, false);
        ApiResponse reloaded = co_await getCartData(false);
        Q_UNUSED(reloaded);
        if (!self)
            co_return response;
    }
    notifyListeners();
    co_return response;
}

QCoro::Task<void> CartController::removeFromCartAPI(qint64 key, int index)
{
    QPointer<CartController> self(this);
    const quint64 era = SessionEra::current();
    if (CartModel *line = lineFor(key, index))
        line->decreaseQuantityLoading = true;
    notifyListeners();

    ApiResponse response = co_await m_service->deleteItem(key);
    if (!self)
        co_return;
    clearLineFlags(key, index);
    // Removed from the cart of someone who has left since: nothing of it is said, and
    // the present cart has no reason to be read again.
    if (era == SessionEra::current()) {
        if (!response.isOk())
            ApiChecker::checkApi(*m_messages, response);
        else
            fireAndForget(getCartData(false), "Cart reload after removal");
    }
    notifyListeners();
}

QCoro::Task<void> CartController::addRemoveCartSelectedItem(std::vector<qint64> ids, bool isChecked)
{
    QPointer<CartController> self(this);
    const quint64 era = SessionEra::current();
    notifyListeners();
    ApiResponse response = co_await m_service->addRemoveCartSelectedItem(CartRequests::selectBody(ids, isChecked));
    if (!self)
        co_return;
    if (era != SessionEra::current()) {
        // Lines ticked in the cart of someone who has left since: nothing is said, and
        // neither the present cart nor its shipping is read again for it.
        notifyListeners();
        co_return;
    }
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else {
        // Both start now and run side by side; the selection is done when both are.
        std::optional<QCoro::Task<void>> shipping;
        if (m_env.refreshChosenShipping)
            shipping.emplace(m_env.refreshChosenShipping());
        QCoro::Task<ApiResponse> reload = getCartData(false);
        if (shipping)
            co_await std::move(*shipping);
        ApiResponse reloaded = co_await std::move(reload);
        Q_UNUSED(reloaded);
        if (!self)
            co_return;
    }
    notifyListeners();
}

QCoro::Task<ApiResponse> CartController::addToCartAPI(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                                      std::vector<int> variationIndexes, AddToCartOptions options)
{
    if (m_addingToCart)
        co_return ApiResponse::withError(QStringLiteral("An add to the cart is already on its way"));
    QPointer<CartController> self(this);
    const quint64 era = SessionEra::current();
    m_addingToCart = true;
    notifyListeners();
    ApiResponse response =
        co_await m_service->addToCartListData(std::move(body), std::move(choiceOptions), std::move(variationIndexes),
                                              options.buyNow, options.shippingMethodExist, options.shippingMethodId);
    if (!self)
        co_return response;
    m_addingToCart = false;
    if (era != SessionEra::current()) {
        // The cart it went into is the one of someone who has left since (signed out,
        // or another sign-in): no message, and a buy-now opens no checkout.
        notifyListeners();
        co_return ApiResponse::askedByAnEndedSession();
    }
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else {
        closeSheet(options.sheet);
        showAnswerMessage(response, true);
        fireAndForget(getCartData(true), "Cart reload after adding");
    }
    notifyListeners();
    co_return response;
}

QCoro::Task<ApiResponse> CartController::restockRequest(CartModelBody body, OverlayHandle sheet,
                                                        std::vector<ChoiceOptions> choiceOptions,
                                                        std::vector<int> variationIndexes, QString variantKey)
{
    if (m_requestingRestock)
        co_return ApiResponse::withError(QStringLiteral("A restock request is already on its way"));
    QPointer<CartController> self(this);
    const quint64 era = SessionEra::current();
    m_requestingRestock = true;
    notifyListeners();
    ApiResponse response =
        co_await m_service->restockRequest(std::move(body), std::move(choiceOptions), std::move(variationIndexes));
    if (!self)
        co_return response;
    m_requestingRestock = false;
    if (era != SessionEra::current()) {
        // Asked for someone who has left since: the product is not marked as asked for
        // the person here now.
        notifyListeners();
        co_return ApiResponse::askedByAnEndedSession();
    }
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else {
        closeSheet(sheet);
        if (m_env.updateProductRestock)
            m_env.updateProductRestock(variantKey);
        showAnswerMessage(response, true);
    }
    notifyListeners();
    co_return response;
}

QCoro::Task<void> CartController::forgetCart()
{
    QPointer<CartController> self(this);
    m_loads.outdateAll();
    cartList.clear();
    notifyListeners();
    const bool removed = co_await m_service->removeCachedResponse(cartEndPoint);
    Q_UNUSED(removed);
    if (!self)
        co_return;
}

#include "moc_cart_controller.cpp"
