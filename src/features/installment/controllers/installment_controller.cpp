/*
 * Loads instalment offers and plans and places orders, keeping the results in public fields that
 * listeners read after each notification. Every load takes a ticket before it awaits the service
 * and drops its answer if a newer ticket exists by then. Placing an order is guarded differently,
 * by a busy flag and by the session it began in. After each await the controller's own survival is
 * checked first, because it may be destroyed while the request runs.
 */
#include "features/installment/controllers/installment_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/busy_flags.h"
#include "helper/message_sink.h"

#include <QPointer>

InstallmentController::InstallmentController(std::shared_ptr<InstallmentServiceInterface> service,
                                             std::shared_ptr<MessageSink> messages, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
}

QCoro::Task<void> InstallmentController::loadPreview(QString couponCode)
{
    QPointer<InstallmentController> self(this);
    const quint64 ticket = m_previews.start();
    notifyListeners();
    ApiResponse response = co_await m_service->preview(couponCode);
    // The pointer test must come first, as the ticket counter is a member of the object that may
    // be gone.
    if (!self || !m_previews.isCurrent(ticket))
        co_return;
    // A failure clears the offer without a message; an older offer is not kept.
    installmentPreview = response.isOk() ? readRecord<InstallmentPreview>(response.body()) : std::nullopt;
    notifyListeners();
}

void InstallmentController::clearPreview()
{
    // Starts no request; the new ticket makes an offer still under way count as outdated, so it
    // cannot refill the field.
    m_previews.start();
    installmentPreview.reset();
    notifyListeners();
}

QCoro::Task<void> InstallmentController::placeOrder(QString addressId, QString billingAddressId,
                                                    PlaceCallback callback, QString couponCode, QString orderNote)
{
    // A second press before the button shows it is busy must not place a second plan.
    if (isPlacingOrder)
        co_return;
    QPointer<InstallmentController> self(this);
    const quint64 era = SessionEra::current();
    const BusyFlags<InstallmentController> busy(*this, {&InstallmentController::isPlacingOrder});
    ApiResponse response = co_await m_service->checkout(addressId, billingAddressId, couponCode, orderNote);
    // Placed by someone who has left since (signed out, or another sign-in): no order
    // placed page opens, and nothing is said, to whoever is here now.
    if (!self || era != SessionEra::current())
        co_return;
    // Both codes count as placed; anything else is reported through the message sink and then
    // through the callback.
    const int status = response.statusCode();
    if (status == 200 || status == 201) {
        if (callback)
            callback(true, QStringLiteral("installment_order_placed"));
        co_return;
    }
    if (m_messages)
        ApiChecker::checkApi(*m_messages, response);
    if (callback)
        callback(false, response.error.value_or(QString()));
}

QCoro::Task<void> InstallmentController::loadAgreements()
{
    QPointer<InstallmentController> self(this);
    const quint64 ticket = m_lists.start();
    isAgreementListLoading = true;
    notifyListeners();
    ApiResponse response = co_await m_service->agreements();
    // An outdated run leaves the loading flag set, because the newer run or the sign-out is in
    // charge of clearing it.
    if (!self || !m_lists.isCurrent(ticket))
        co_return;
    if (response.isOk()) {
        std::vector<InstallmentAgreement> plans;
        const JsonValue body = response.body();
        // A successful answer without a `data` array gives an empty list, and entries that are not
        // objects are skipped.
        const JsonValue data = body.isObject() ? body["data"] : JsonValue();
        if (data.isArray()) {
            for (const JsonValue &plan : data) {
                if (plan.isObject())
                    plans.push_back(InstallmentAgreement::fromJson(plan));
            }
        }
        agreementList = std::move(plans);
    } else if (m_messages) {
        ApiChecker::checkApi(*m_messages, response);
    }
    isAgreementListLoading = false;
    notifyListeners();
}

QCoro::Task<void> InstallmentController::loadAgreement(qint64 id)
{
    QPointer<InstallmentController> self(this);
    const quint64 ticket = m_plans.start();
    isAgreementLoading = true;
    // Cleared before the request, so listeners never see the previous plan while another loads.
    currentAgreement.reset();
    notifyListeners();
    ApiResponse response = co_await m_service->agreement(id);
    if (!self || !m_plans.isCurrent(ticket))
        co_return;
    std::optional<InstallmentAgreement> plan;
    if (response.isOk())
        plan = readRecord<InstallmentAgreement>(response.body());
    // A successful answer that yields no plan takes the same path as a failed request.
    if (plan)
        currentAgreement = std::move(plan);
    else if (m_messages)
        ApiChecker::checkApi(*m_messages, response);
    isAgreementLoading = false;
    notifyListeners();
}

void InstallmentController::forgetSignedOutPersonsData()
{
    // The tickets go first, so that answers still on their way cannot bring the data back. Those
    // runs return early, which is why both loading flags are reset here; a placement under way is
    // held back by its session check instead.
    m_previews.start();
    m_lists.start();
    m_plans.start();
    installmentPreview.reset();
    agreementList.clear();
    currentAgreement.reset();
    isAgreementListLoading = false;
    isAgreementLoading = false;
    notifyListeners();
}

#include "moc_installment_controller.cpp"
