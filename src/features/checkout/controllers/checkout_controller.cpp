/*
 * Holds the shopper's checkout choices (addresses, way to pay, offline answers, account wish) and
 * turns them into a placed order. The page calls proceed, which either names the next step to show
 * or goes on to place; place then hands the order to the routine for its way of paying. While an
 * order is out, a loading flag refuses a second one, and a ticket taken before the request tells
 * the resumed coroutine whether its state still belongs to it. Signing out takes new tickets, so
 * late replies change nothing. Changes reach the widgets through notifyListeners.
 */
#include "features/checkout/controllers/checkout_controller.h"

#include "helper/message_sink.h"
#include "features/checkout/checkout_routes.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include <QPointer>

namespace {

// The one failure text of the gateway request that the shopper is told as it stands;
// any other failure is a gateway the shop has not set up.
const QString kAlreadyRegistered = QStringLiteral("Already registered ");

// Built locally with no request behind it. It answers a repeated placement, and also one overtaken
// while its customer id was loading.
ApiResponse refused() { return ApiResponse::withError(QStringLiteral("A placement is already on its way")); }

} // namespace

// The service is called without a test, so it has to be there. The message sink and the
// environment's functions may be empty, as their uses here test them first.
CheckoutController::CheckoutController(std::shared_ptr<CheckoutServiceInterface> service,
                                       std::shared_ptr<MessageSink> messages, CheckoutEnvironment environment,
                                       QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)),
      m_env(std::move(environment))
{
}

bool CheckoutController::isLoggedIn() const
{
    // Without a login function the shopper counts as a guest.
    return m_env.isLoggedIn && m_env.isLoggedIn();
}

// Turns a row of the saved list into the address's id, which is what gets remembered. With three
// addresses, index 1 gives the second one's id, while 3, -1 or no index gives nothing.
std::optional<qint64> CheckoutController::idAt(std::optional<int> index) const
{
    const std::vector<AddressModel> *list = m_env.addressList ? m_env.addressList() : nullptr;
    if (!index || !list || *index < 0 || size_t(*index) >= list->size())
        return std::nullopt;
    return (*list)[size_t(*index)].id;
}

// The reverse of idAt: the first row with this id in the list as it is now, or nothing when the
// address has gone.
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

// Worked out afresh at each call because only the id is stored. If the chosen address moves from
// row 0 to row 2 after a reload, this gives 2 and the choice still means the same address.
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
    // When the customer gives no billing address the text stays empty, even if a billing id is
    // remembered. With the same-address switch on, the delivery id is sent for both.
    if (billingInputByCustomer)
        ids.billingAddressId = text(m_sameAsBilling ? delivery : billing);
    return ids;
}

// An index outside the list clears the choice instead of keeping the old one, and listeners are
// told either way.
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

// Tells no listener; callers notify once their other changes are done.
void CheckoutController::resetAddressChoice()
{
    m_addressId.reset();
    m_billingAddressId.reset();
    m_sameAsBilling = false;
}

// An instalment plan does not raise the loading flag of this controller, so its progress has to be
// asked for separately.
bool CheckoutController::isPlacing() const
{
    return m_loading || (m_env.installmentPlacing && m_env.installmentPlacing());
}

// The order of the tests decides which gap is named first: physical goods without a delivery
// address give delivery, even if billing is missing too. With delivery chosen and the same-address
// switch on, the result is none although no billing row is chosen.
MissingAddress CheckoutController::missingAddress(bool hasPhysical, bool billingInputByCustomer) const
{
    if (!addressIndex() && hasPhysical)
        return MissingAddress::delivery;
    if (!billingAddressIndex() && !hasPhysical && !billingInputByCustomer)
        return MissingAddress::billingForDigitalOnly;
    if (!billingAddressIndex() && billingInputByCustomer && !m_sameAsBilling)
        return MissingAddress::billing;
    return MissingAddress::none;
}

// The returned step tells the page what to open. Only cash, instalments and a gateway place the
// order from here; offline and wallet first need their own page or dialog. The step nothing covers
// a placement already running as well as one just finished, whether it succeeded or failed.
QCoro::Task<CheckoutStep> CheckoutController::proceed(OrderValues order, bool onlyDigitalGroup, PlacementReply reply)
{
    if (isPlacing())
        co_return CheckoutStep::nothing;
    switch (m_choice) {
    case PaymentChoice::offline:
        co_return CheckoutStep::offlinePage;
    case PaymentChoice::wallet:
        co_return CheckoutStep::walletDialog;
    case PaymentChoice::none:
        co_return CheckoutStep::paymentSheet;
    case PaymentChoice::cashOnDelivery:
        // Cash is not taken for a group of digital products alone: another way is chosen.
        if (onlyDigitalGroup)
            co_return CheckoutStep::paymentSheet;
        break;
    case PaymentChoice::installment:
    case PaymentChoice::digitalGateway:
        break;
    }
    QCoro::Task<ApiResponse> placing = place(std::move(order), m_choice, std::move(reply));
    const ApiResponse placed = co_await std::move(placing);
    Q_UNUSED(placed);
    co_return CheckoutStep::nothing;
}

// Both sides are rounded to the shop's decimals before comparing, so digits beyond those shown do
// not decide. Equal amounts are covered, and an unknown balance counts as 0.
bool CheckoutController::walletCovers(const Money &payable) const
{
    const qint64 decimals = PriceConverter::decimals();
    const std::optional<Money> balance = m_env.walletBalance ? m_env.walletBalance() : std::nullopt;
    return PriceConverter::roundToDecimals(balance.value_or(Money(0)), decimals)
           >= PriceConverter::roundToDecimals(payable, decimals);
}

QCoro::Task<ApiResponse> CheckoutController::place(OrderValues order, PaymentChoice road, PlacementReply reply)
{
    // A second tap before the page has redrawn, or a double click, must not order twice.
    if (isPlacing())
        co_return refused();
    // Set here, ahead of the split by way of paying, so each road carries the account wish and the
    // trimmed password.
    order.createAccount = m_createAccount;
    order.password = m_password.trimmed();
    // Stays empty when no way to pay was chosen. That case then ends in an error without having
    // raised the loading flag, so there is nothing to lower again.
    std::optional<QCoro::Task<ApiResponse>> placing;
    switch (road) {
    case PaymentChoice::cashOnDelivery:
    case PaymentChoice::wallet:
    case PaymentChoice::offline:
        placing.emplace(placeOrder(std::move(order), road, std::move(reply.placed)));
        break;
    case PaymentChoice::digitalGateway:
        // A gateway needs the asking page, which it replaces, and does not use the placed
        // callback; the other roads take the callback and ignore the page.
        placing.emplace(digitalPaymentPlaceOrder(std::move(order), reply.asking));
        break;
    case PaymentChoice::installment:
        placing.emplace(placeInstallment(std::move(order), std::move(reply.placed)));
        break;
    case PaymentChoice::none:
        break;
    }
    if (!placing)
        co_return ApiResponse::withError(QStringLiteral("No way to pay chosen"));
    ApiResponse response = co_await std::move(*placing);
    co_return response;
}

// Sends an order that needs no gateway: offline, wallet, or cash for anything else. On success it
// clears the choices and calls placed; on failure it keeps them so the shopper can try again.
QCoro::Task<ApiResponse> CheckoutController::placeOrder(OrderValues order, PaymentChoice road,
                                                        PlacementCallback placed)
{
    // The controller may be destroyed while the request is out, so after each wait this pointer is
    // tested before a member is touched.
    QPointer<CheckoutController> self(this);
    m_inputFieldValues.clear();
    for (const QString &text : std::as_const(m_inputFieldTexts))
        m_inputFieldValues << text.trimmed();
    // Raised before the first wait. QCoro tasks start running when called, so a second tap already
    // finds isPlacing true.
    m_loading = true;
    m_newUser = false;
    const quint64 ticket = m_placements.start();
    notifyListeners();

    ApiResponse response;
    if (road == PaymentChoice::offline) {
        OfflineAnswers answers;
        answers.keys = m_inputFieldKeys;
        answers.values = m_inputFieldValues;
        answers.methodId = m_offlineId;
        answers.methodName = m_offlineName;
        // Copied before the order is moved into the service call below.
        answers.paymentNote = order.paymentNote;
        response = co_await m_service->offlinePaymentPlaceOrder(std::move(order), std::move(answers));
    } else if (road == PaymentChoice::wallet) {
        response = co_await m_service->walletPaymentPlaceOrder(std::move(order));
    } else {
        response = co_await m_service->cashOnDeliveryPlaceOrder(std::move(order));
    }
    // The pointer is tested first because the ticket counter lives in the controller. An overtaken
    // placement leaves the loading flag alone, since whoever took the newer ticket has set it as
    // needed.
    if (!self || !m_placements.isCurrent(ticket))
        co_return response;

    m_loading = false;
    if (!response.isOk()) {
        if (m_messages)
            ApiChecker::checkApi(*m_messages, response);
        notifyListeners();
        co_return response;
    }
    m_createAccount = false;
    resetAddressChoice();
    // Only a guest's order can make an account; an answer that does not say so made none.
    const JsonValue made = response.body()["new_user"];
    // Judged before the callback runs, so what the callback does to the login cannot change the
    // answer.
    m_newUser = !isLoggedIn() && made.isBool() && made.toBool();
    if (placed)
        placed(true, QString::fromUtf8(response.response->rawBody), QString(), m_newUser);
    // The callback runs foreign code, which may have closed the checkout and destroyed the
    // controller with it.
    if (self)
        notifyListeners();
    co_return response;
}

// Asks the backend for the gateway's page and puts the waiting page in place of the asking one.
// There are two waits, for the customer id and for the link, and the ticket is checked after both.
QCoro::Task<ApiResponse> CheckoutController::digitalPaymentPlaceOrder(OrderValues order, PageHandle asking)
{
    QPointer<CheckoutController> self(this);
    // Copied before any wait, so choosing another gateway meanwhile does not redirect this
    // request.
    QString gateway = m_gatewayName;
    m_loading = true;
    const quint64 ticket = m_placements.start();
    notifyListeners();

    // The gateway's payment names the customer: a profile not loaded yet is loaded
    // first, and without an id nothing goes out.
    QString customerId;
    if (isLoggedIn()) {
        if (m_env.customerId) {
            QCoro::Task<QString> asking = m_env.customerId();
            customerId = co_await std::move(asking);
        }
        if (!self || !m_placements.isCurrent(ticket))
            co_return refused();
    } else if (m_env.guestId) {
        customerId = m_env.guestId();
    }
    // Reached by guests without an id as well. The flag was raised above, so it has to be lowered
    // before leaving, or later placements would be refused.
    if (customerId.isEmpty()) {
        m_loading = false;
        notifyListeners();
        co_return ApiResponse::withError(QStringLiteral("No customer to pay for"));
    }

    ApiResponse response =
        co_await m_service->digitalPaymentPlaceOrder(std::move(order), std::move(customerId), std::move(gateway));
    if (!self || !m_placements.isCurrent(ticket))
        co_return response;

    m_loading = false;
    // The gateway's page needs its address: a success without one is a gateway that
    // cannot be paid through, and nothing is handed over.
    const JsonValue link = response.isOk() ? response.body()["redirect_link"] : JsonValue();
    // A link of blanks alone counts as missing. The response is returned as it came, so a
    // successful one does not by itself mean that the payment page opened.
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

// Wraps the instalments' own placement in the answer the other roads give. It takes no ticket and
// leaves the loading flag alone.
QCoro::Task<ApiResponse> CheckoutController::placeInstallment(OrderValues order, PlacementCallback placed)
{
    if (!m_env.placeInstallment)
        co_return ApiResponse::withError(QStringLiteral("Instalments are not offered"));
    // A plan placed is an order placed; a failure has been said by the instalments.
    // Told through a shared flag: the plan may call back after this frame has gone.
    auto wasPlaced = std::make_shared<bool>(false);
    // Holds copies of the callback and the flag and nothing of the controller, so it can still run
    // after the controller has gone.
    std::function<void(bool)> done = [placed, wasPlaced](bool success) {
        *wasPlaced = success;
        if (success && placed)
            placed(true, getTranslated("installment_order_placed"), QString(), false);
    };
    QCoro::Task<void> plan = m_env.placeInstallment(std::move(order), std::move(done));
    co_await std::move(plan);
    if (!*wasPlaced)
        co_return ApiResponse::withError(QStringLiteral("The plan was not placed"));
    // The plan's own answer went to the instalments; this one only says it was placed.
    HttpResponse answer;
    // The status is filled in by hand because no HTTP answer reaches this point.
    answer.statusCode = 200;
    co_return ApiResponse::withSuccess(std::move(answer));
}

// Loads the offline methods under a ticket counter of its own, so a newer load or a sign-out
// overtakes an older one without disturbing a placement. A failed or unreadable answer leaves the
// earlier list in place.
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
        m_offlineModel = std::move(model);
        if (m_offlineModel->methods().empty()) {
            // Nothing offline stays chosen outside the list.
            if (m_choice == PaymentChoice::offline)
                m_choice = PaymentChoice::none;
            m_offlineIndex = -1;
            m_inputFieldKeys.clear();
            m_inputFieldTexts.clear();
        } else {
            // Unless offline is already chosen, only the row is set here; the questions are filled
            // in when a method is selected.
            m_offlineIndex = 0;
            // A choice made while the list was on its way asks this list's questions.
            if (m_choice == PaymentChoice::offline)
                setOfflinePaymentMethodSelectedIndex(0);
        }
    } else {
        qDebug().noquote() << "Offline payment methods: the answer does not read";
    }
    notifyListeners();
    co_return response;
}

// Tells no listener and leaves the gateway's name behind; the choice alone decides whether a
// gateway is used.
void CheckoutController::resetPaymentMethod()
{
    m_choice = PaymentChoice::none;
    m_gatewayIndex = -1;
}

// Also silent. It clears the note, both password texts and the account wish, but not the address
// or payment choice.
void CheckoutController::clearData()
{
    m_orderNote.clear();
    m_password.clear();
    m_confirmPassword.clear();
    m_createAccount = false;
}

void CheckoutController::setIsCheckCreateAccount(bool value)
{
    m_createAccount = value;
    notifyListeners();
}

// A negative index unchooses the gateway. A real one replaces whatever other way was chosen, as
// there is a single choice for all ways.
void CheckoutController::setDigitalPaymentMethodName(int index, const QString &keyName)
{
    m_gatewayIndex = index;
    m_gatewayName = keyName;
    m_choice = index >= 0 ? PaymentChoice::digitalGateway : PaymentChoice::none;
    notifyListeners();
}

// An index outside the list is ignored without notice. A valid one empties the typed answers, even
// when the same method is selected again, and does not itself make offline the chosen way.
void CheckoutController::setOfflinePaymentMethodSelectedIndex(int index)
{
    if (!m_offlineModel || index < 0 || size_t(index) >= m_offlineModel->methods().size())
        return;
    const OfflineMethods &method = m_offlineModel->methods()[size_t(index)];
    m_inputFieldKeys.clear();
    m_inputFieldTexts.clear();
    m_offlineIndex = index;
    m_offlineId = method.id.value_or(0);
    m_offlineName = method.methodName.value_or(QString());
    if (method.methodInformations) {
        for (const MethodInformations &question : *method.methodInformations) {
            // Keys and texts grow together, so text i answers key i; the offline order sends them
            // as two parallel lists.
            m_inputFieldKeys.push_back(question.customerInput);
            m_inputFieldTexts << QString();
        }
    }
    notifyListeners();
}

// Choosing the current way again unchooses it: cash, then cash, ends at none. Gateways are ignored
// here because they need an index and a name, which setDigitalPaymentMethodName takes.
void CheckoutController::togglePaymentChoice(PaymentChoice choice)
{
    if (choice == PaymentChoice::none || choice == PaymentChoice::digitalGateway)
        return;
    if (choice == PaymentChoice::offline) {
        const bool listed = m_offlineModel && !m_offlineModel->methods().empty();
        // Offline stays out of reach without a method, but one chosen may be unchosen.
        if (!listed && m_choice != PaymentChoice::offline) {
            notifyListeners();
            return;
        }
        // An offline choice becomes none whether or not the list still has methods; otherwise it
        // becomes offline.
        m_choice = m_choice != PaymentChoice::offline && listed ? PaymentChoice::offline : PaymentChoice::none;
        m_gatewayIndex = -1;
        // Runs when unchoosing too, so typed answers are dropped both ways. With an empty list it
        // returns at once.
        setOfflinePaymentMethodSelectedIndex(0);
    } else {
        m_choice = m_choice == choice ? PaymentChoice::none : choice;
        m_gatewayIndex = -1;
    }
    notifyListeners();
}

// Maps the kind's text to the toggle, so calling it twice with "cod" leaves nothing chosen. An
// unknown kind changes nothing but still notifies.
void CheckoutController::setOfflineChecked(const QString &kind)
{
    if (kind == QLatin1String("offline"))
        togglePaymentChoice(PaymentChoice::offline);
    else if (kind == QLatin1String("cod"))
        togglePaymentChoice(PaymentChoice::cashOnDelivery);
    else if (kind == QLatin1String("wallet"))
        togglePaymentChoice(PaymentChoice::wallet);
    else if (kind == QLatin1String("installment"))
        togglePaymentChoice(PaymentChoice::installment);
    else
        notifyListeners();
}

// Flips the switch and takes no value, so a caller that wants it on has to check sameAsBilling
// first.
void CheckoutController::setSameAsBilling()
{
    m_sameAsBilling = !m_sameAsBilling;
    notifyListeners();
}

// Keeps the text as typed, without notifying; placeOrder trims it when the order goes out.
void CheckoutController::setInputFieldText(int index, const QString &text)
{
    if (index >= 0 && index < m_inputFieldTexts.size())
        m_inputFieldTexts[index] = text;
}

void CheckoutController::forgetSignedOutPersonsData()
{
    // New tickets make replies still on their way stale, so their coroutines return before writing
    // old data back. Those coroutines then no longer lower the loading flag, which is why it is
    // lowered here.
    m_placements.start();
    m_offlineLists.start();
    m_loading = false;
    m_createAccount = false;
    m_newUser = false;
    resetPaymentMethod();
    m_gatewayName.clear();
    clearData();
    resetAddressChoice();
    m_offlineModel.reset();
    m_inputFieldKeys.clear();
    m_inputFieldTexts.clear();
    m_inputFieldValues.clear();
    m_offlineIndex = -1;
    m_offlineId = 0;
    m_offlineName.clear();
    notifyListeners();
}

#include "moc_checkout_controller.cpp"
