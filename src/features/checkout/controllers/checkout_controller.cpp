#include "features/checkout/controllers/checkout_controller.h"

#include "common/basewidget/message_sink.h"
#include "features/checkout/checkout_routes.h"
#include "helper/api_checker.h"
#include "localization/language_constrants.h"

#include <QPointer>

namespace {

// The one failure text of the gateway request that the shopper is told as it stands;
// any other failure is a gateway the shop has not set up.
const QString kAlreadyRegistered = QStringLiteral("Already registered ");

OrderValues orderValues(QString addressId, QString billingAddressId, QString couponDiscount, QString couponCode,
                        QString orderNote, bool createAccount, QString password)
{
    OrderValues order;
    order.addressId = std::move(addressId);
    order.couponCode = std::move(couponCode);
    order.couponDiscount = std::move(couponDiscount);
    order.billingAddressId = std::move(billingAddressId);
    order.orderNote = std::move(orderNote);
    order.createAccount = createAccount;
    order.password = std::move(password);
    return order;
}

} // namespace

CheckoutController::CheckoutController(std::shared_ptr<CheckoutServiceInterface> service,
                                       std::shared_ptr<MessageSink> messages, CheckoutEnvironment environment,
                                       QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)),
      m_env(std::move(environment))
{
}

bool CheckoutController::isLoggedIn() const
{
    return m_env.isLoggedIn && m_env.isLoggedIn();
}

std::optional<qint64> CheckoutController::idAt(std::optional<int> index) const
{
    const std::vector<AddressModel> *list = m_env.addressList ? m_env.addressList() : nullptr;
    if (!index || !list || *index < 0 || size_t(*index) >= list->size())
        return std::nullopt;
    return (*list)[size_t(*index)].id;
}

std::optional<int> CheckoutController::positionOf(std::optional<qint64> id) const
{
    const std::vector<AddressModel> *list = m_env.addressList ? m_env.addressList() : nullptr;
    if (!id || !list)
        return std::nullopt;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].id == id)
            return int(i);
    return std::nullopt;
}

std::optional<int> CheckoutController::addressIndex() const { return positionOf(m_addressId); }

std::optional<int> CheckoutController::billingAddressIndex() const { return positionOf(m_billingAddressId); }

AddressIdTexts CheckoutController::addressIdTexts(bool billingInputByCustomer) const
{
    const auto text = [](std::optional<qint64> id) { return id ? QString::number(*id) : QString(); };
    // An address counts while it is still in the saved list.
    const std::optional<qint64> delivery = addressIndex() ? m_addressId : std::nullopt;
    const std::optional<qint64> billing = billingAddressIndex() ? m_billingAddressId : std::nullopt;
    AddressIdTexts ids;
    ids.addressId = text(delivery);
    if (billingInputByCustomer)
        ids.billingAddressId = text(sameAsBilling ? delivery : billing);
    return ids;
}

void CheckoutController::setAddressIndex(std::optional<int> index)
{
    m_addressId = idAt(index);
    notifyListeners();
}

void CheckoutController::setBillingAddressIndex(std::optional<int> index)
{
    m_billingAddressId = idAt(index);
    notifyListeners();
}

void CheckoutController::resetAddressChoice()
{
    m_addressId.reset();
    m_billingAddressId.reset();
    sameAsBilling = false;
}

QCoro::Task<void> CheckoutController::placeOrder(QString addressId, QString billingAddressId,
                                                 PlacementCallback callback, QString couponDiscount,
                                                 QString couponCode, QString orderNote, PlaceOrderOptions options)
{
    // A second tap before the page has redrawn, or a double click, must not order twice.
    if (isLoading)
        co_return;
    QPointer<CheckoutController> self(this);
    inputFieldValues.clear();
    for (const QString &text : std::as_const(inputFieldTexts))
        inputFieldValues << text.trimmed();
    isLoading = true;
    newUser = false;
    const quint64 ticket = m_placements.start();
    notifyListeners();

    OrderValues order = orderValues(std::move(addressId), std::move(billingAddressId), std::move(couponDiscount),
                                    std::move(couponCode), std::move(orderNote), isCheckCreateAccount,
                                    password.trimmed());
    ApiResponse response;
    if (options.isfOffline) {
        OfflineAnswers answers;
        answers.keys = inputFieldKeys;
        answers.values = inputFieldValues;
        answers.methodId = offlineMethodSelectedId;
        answers.methodName = offlineMethodSelectedName;
        answers.paymentNote = options.paymentNote.value_or(QString());
        response = co_await m_service->offlinePaymentPlaceOrder(std::move(order), std::move(answers));
    } else if (options.wallet) {
        response = co_await m_service->walletPaymentPlaceOrder(std::move(order));
    } else {
        response = co_await m_service->cashOnDeliveryPlaceOrder(std::move(order));
    }
    if (!self || !m_placements.isCurrent(ticket))
        co_return;

    isLoading = false;
    if (!response.isOk()) {
        if (m_messages)
            ApiChecker::checkApi(*m_messages, response);
        notifyListeners();
        co_return;
    }
    isCheckCreateAccount = false;
    resetAddressChoice();
    // Only a guest's order can make an account; an answer that does not say so made none.
    const JsonValue made = response.body()["new_user"];
    newUser = !isLoggedIn() && made.isBool() && made.toBool();
    if (callback)
        callback(true, QString::fromUtf8(response.response->rawBody), QString(), newUser);
    if (self)
        notifyListeners();
}

QCoro::Task<ApiResponse> CheckoutController::digitalPaymentPlaceOrder(QString addressId, QString billingAddressId,
                                                                      QString couponCode, QString couponDiscount,
                                                                      QString customerId, QString orderNote,
                                                                      QString paymentMethodName, PageHandle asking)
{
    if (isLoading)
        co_return ApiResponse::withError(QStringLiteral("A placement is already on its way"));
    QPointer<CheckoutController> self(this);
    isLoading = true;
    const quint64 ticket = m_placements.start();
    notifyListeners();

    OrderValues order = orderValues(std::move(addressId), std::move(billingAddressId), std::move(couponDiscount),
                                    std::move(couponCode), std::move(orderNote), isCheckCreateAccount,
                                    password.trimmed());
    ApiResponse response =
        co_await m_service->digitalPaymentPlaceOrder(std::move(order), std::move(customerId), std::move(paymentMethodName));
    if (!self || !m_placements.isCurrent(ticket))
        co_return response;

    isLoading = false;
    // The gateway's page needs its address: a success without one is a gateway that
    // cannot be paid through, and nothing is handed over.
    const JsonValue link = response.isOk() ? response.body()["redirect_link"] : JsonValue();
    if (link.isString() && !link.toString().trimmed().isEmpty()) {
        const bool handedOver = m_env.routes
                                && m_env.routes->replacePageNamed(asking, CheckoutRoutes::digitalPayment,
                                                                  DigitalPaymentArgs{link.toString()});
        // A shopper who left the checkout meanwhile keeps the addresses chosen: nothing
        // was handed to the gateway.
        if (handedOver)
            resetAddressChoice();
    } else if (m_messages) {
        // The backend's message reaches us trimmed (see ApiErrorHandler): its trailing
        // blank is not there to compare.
        const bool registered =
            !response.isOk() && response.error && response.error->trimmed() == kAlreadyRegistered.trimmed();
        m_messages->showError(registered ? getTranslated(kAlreadyRegistered)
                                         : getTranslated("payment_method_not_properly_configured"));
    }
    notifyListeners();
    co_return response;
}

QCoro::Task<ApiResponse> CheckoutController::getOfflinePaymentList()
{
    QPointer<CheckoutController> self(this);
    const quint64 ticket = m_offlineLists.start();
    ApiResponse response = co_await m_service->offlinePaymentList();
    if (!self || !m_offlineLists.isCurrent(ticket))
        co_return response;
    if (!response.isOk()) {
        if (m_messages)
            ApiChecker::checkApi(*m_messages, response);
    } else if (std::optional<OfflinePaymentModel> model = readRecord<OfflinePaymentModel>(response.body())) {
        offlinePaymentModel = std::move(model);
        if (offlinePaymentModel->methods().empty()) {
            // Nothing offline stays chosen outside the list.
            offlineChecked = false;
            offlineMethodSelectedIndex = -1;
            inputFieldKeys.clear();
            inputFieldTexts.clear();
        } else {
            offlineMethodSelectedIndex = 0;
            // A choice made while the list was on its way asks this list's questions.
            if (offlineChecked)
                setOfflinePaymentMethodSelectedIndex(0);
        }
    } else {
        qDebug().noquote() << "Offline payment methods: the answer does not read";
    }
    notifyListeners();
    co_return response;
}

void CheckoutController::resetPaymentMethod()
{
    paymentMethodIndex = -1;
    codChecked = false;
    walletChecked = false;
    offlineChecked = false;
    installmentChecked = false;
}

void CheckoutController::clearData()
{
    orderNote.clear();
    password.clear();
    confirmPassword.clear();
    isCheckCreateAccount = false;
}

void CheckoutController::setIsCheckCreateAccount(bool value)
{
    isCheckCreateAccount = value;
    notifyListeners();
}

void CheckoutController::setDigitalPaymentMethodName(int index, const QString &keyName)
{
    paymentMethodIndex = index;
    digitalPaymentMethodName = keyName;
    codChecked = false;
    walletChecked = false;
    offlineChecked = false;
    installmentChecked = false;
    notifyListeners();
}

void CheckoutController::setOfflinePaymentMethodSelectedIndex(int index)
{
    if (!offlinePaymentModel || index < 0 || size_t(index) >= offlinePaymentModel->methods().size())
        return;
    const OfflineMethods &method = offlinePaymentModel->methods()[size_t(index)];
    inputFieldKeys.clear();
    inputFieldTexts.clear();
    offlineMethodSelectedIndex = index;
    offlineMethodSelectedId = method.id.value_or(0);
    offlineMethodSelectedName = method.methodName.value_or(QString());
    if (method.methodInformations) {
        for (const MethodInformations &question : *method.methodInformations) {
            inputFieldKeys.push_back(question.customerInput);
            inputFieldTexts << QString();
        }
    }
    notifyListeners();
}

void CheckoutController::setOfflineChecked(const QString &kind)
{
    if (kind == QLatin1String("offline")) {
        const bool listed = offlinePaymentModel && !offlinePaymentModel->methods().empty();
        if (listed || offlineChecked) {
            offlineChecked = !offlineChecked && listed;
            codChecked = false;
            walletChecked = false;
            installmentChecked = false;
            paymentMethodIndex = -1;
            setOfflinePaymentMethodSelectedIndex(0);
        }
    } else if (kind == QLatin1String("cod")) {
        codChecked = !codChecked;
        offlineChecked = false;
        walletChecked = false;
        installmentChecked = false;
        paymentMethodIndex = -1;
    } else if (kind == QLatin1String("wallet")) {
        walletChecked = !walletChecked;
        offlineChecked = false;
        codChecked = false;
        installmentChecked = false;
        paymentMethodIndex = -1;
    } else if (kind == QLatin1String("installment")) {
        installmentChecked = !installmentChecked;
        offlineChecked = false;
        codChecked = false;
        walletChecked = false;
        paymentMethodIndex = -1;
    }
    notifyListeners();
}

void CheckoutController::setSameAsBilling()
{
    sameAsBilling = !sameAsBilling;
    notifyListeners();
}

void CheckoutController::setInputFieldText(int index, const QString &text)
{
    if (index >= 0 && index < inputFieldTexts.size())
        inputFieldTexts[index] = text;
}

void CheckoutController::forgetSignedOutPersonsData()
{
    m_placements.start();
    m_offlineLists.start();
    isLoading = false;
    isCheckCreateAccount = false;
    newUser = false;
    resetPaymentMethod();
    digitalPaymentMethodName.clear();
    clearData();
    resetAddressChoice();
    offlinePaymentModel.reset();
    inputFieldKeys.clear();
    inputFieldTexts.clear();
    inputFieldValues.clear();
    offlineMethodSelectedIndex = -1;
    offlineMethodSelectedId = 0;
    offlineMethodSelectedName.clear();
    notifyListeners();
}
