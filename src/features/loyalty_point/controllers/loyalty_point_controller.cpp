/*
 * Loads the customer's point history and converts points to currency, after which the dialog is
 * closed and profile and history are loaded again. m_lists and m_conversions number the requests,
 * and an answer whose ticket is no longer current is dropped without a message. A sign-out takes a
 * new ticket from both, which cuts off whatever is still waiting.
 */
#include "features/loyalty_point/controllers/loyalty_point_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/busy_flags.h"
#include "helper/fire_and_forget.h"
#include "helper/message_sink.h"
#include "localization/language_constrants.h"

#include <QPointer>

LoyaltyPointController::LoyaltyPointController(std::shared_ptr<LoyaltyPointServiceInterface> service,
                                               std::shared_ptr<MessageSink> messages,
                                               LoyaltyPointEnvironment environment, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)),
      m_env(std::move(environment))
{
}

QCoro::Task<void> LoyaltyPointController::getLoyaltyPointList()
{
    QPointer<LoyaltyPointController> self(this);
    const quint64 ticket = m_lists.start();
    // Dropped before the wait, so a failed or unreadable answer leaves no history; listeners are
    // told only at the end.
    loyaltyPointModel.reset();
    ApiResponse response = co_await m_service->getList(1);
    // Overtaken (another load, a sign-out): a failure no longer empties what a newer
    // load brought, nor is it said.
    if (!self || !m_lists.isCurrent(ticket))
        co_return;
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else if (std::optional<LoyaltyPointModel> page = readRecord<LoyaltyPointModel>(response.body())) {
        loyaltyPointModel = std::move(page);
    } else {
        m_messages->showError(getTranslated("answer_unreadable"));
    }
    notifyListeners();
}

QCoro::Task<bool> LoyaltyPointController::convertPointToCurrency(qint64 points)
{
    if (isConverting)
        co_return false;
    QPointer<LoyaltyPointController> self(this);
    const quint64 ticket = m_conversions.start();
    const BusyFlags<LoyaltyPointController> busy(*this, {&LoyaltyPointController::isConverting});
    ApiResponse response = co_await m_service->convertPointToCurrency(points);
    // False also covers an overtaken request, so it does not prove that the backend converted
    // nothing.
    if (!self || !m_conversions.isCurrent(ticket))
        co_return false;
    if (response.isOk())
        m_messages->showSuccess(getTranslated("point_converted_successfully"));
    else
        m_messages->showError(getTranslated("point_converted_failed"));
    co_return response.isOk();
}

QCoro::Task<void> LoyaltyPointController::convertAndReload(qint64 points, OverlayHandle dialog)
{
    if (isConverting)
        co_return;
    QPointer<LoyaltyPointController> self(this);
    // The conversion takes its ticket before its first wait, so its number is known here: after 3
    // it is 4, and a sign-out meanwhile makes it 5. This relies on the isConverting check above,
    // since a refused conversion takes no ticket.
    const quint64 ticket = m_conversions.current() + 1;
    const bool converted = co_await convertPointToCurrency(points);
    // Closing the dialog and reloading follow a failed conversion too; the message has already
    // been shown.
    Q_UNUSED(converted);
    if (!self)
        co_return;
    // A sign-out meanwhile: nothing of the past customer's to close or to load.
    if (!m_conversions.isCurrent(ticket))
        co_return;
    if (m_env.routes)
        m_env.routes->closeOverlay(dialog);
    if (m_env.reloadProfile)
        m_env.reloadProfile();
    // Not awaited, so this task ends without waiting for the history.
    fireAndForget(getLoyaltyPointList(), "Point history after a conversion");
}

void LoyaltyPointController::forgetSignedOutPersonsData()
{
    // These tickets belong to no request; they only make the earlier ones stale.
    m_lists.start();
    m_conversions.start();
    loyaltyPointModel.reset();
    notifyListeners();
}

#include "moc_loyalty_point_controller.cpp"
