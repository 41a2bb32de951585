/*
 * Runs the refund calls as coroutines over the service and keeps their latest records for the
 * pages. Each coroutine notes m_person before it waits; afterwards it checks that the controller
 * still exists and the person is the same, and otherwise returns without touching any state. Quote
 * and detail loads also take a ticket, so that of overlapping loads only the latest started stores
 * its record. The running counts and m_sending feed the loading flags.
 */
#include "features/refund/controllers/refund_controller.h"

#include "helper/message_sink.h"
#include "data/datasource/remote/exception/api_error_handler.h"
#include "features/refund/domain/services/refund_service_interface.h"
#include "interface/image_picker.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QPointer>

namespace {

MultipartResponse refusedWhileSending()
{
    MultipartResponse response;
    response.failure = DioFailure{DioFailureKind::cancel, std::nullopt, QStringLiteral("SendingAlready"),
                                  QStringLiteral("one refund request at a time")};
    return response;
}

// A 200 whose body is not the record: the callers treat it as the failure it is.
ApiResponse unreadable(const char *what)
{
    return ApiResponse::withError(QStringLiteral("The %1 could not be read").arg(QLatin1String(what)));
}

} // namespace

RefundController::RefundController(std::shared_ptr<RefundServiceInterface> service,
                                   std::shared_ptr<MessageSink> messages, std::shared_ptr<RouteNavigator> routes,
                                   std::shared_ptr<ImagePicker> picker, RefundEnvironment environment, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)),
      m_routes(std::move(routes)), m_picker(std::move(picker)), m_environment(std::move(environment))
{
}

RefundController::~RefundController() = default;

const RefundInfoModel *RefundController::refundInfoOf(qint64 orderLineId) const
{
    // An empty line id equals no number, so nothing is found before the first load. The pointer
    // leads into m_refundInfo: don't keep it across a co_await, a later load or a sign-out.
    return m_refundInfo && m_refundInfoLineId == orderLineId ? &*m_refundInfo : nullptr;
}

const Refund *RefundController::refundOf(qint64 orderLineId) const
{
    const RefundInfoModel *info = refundInfoOf(orderLineId);
    return info && info->refund ? &*info->refund : nullptr;
}

const RefundResultModel *RefundController::refundResultOf(qint64 orderLineId) const
{
    return m_refundResult && m_refundResultLineId == orderLineId ? &*m_refundResult : nullptr;
}

QString RefundController::pictureAddress(const QString &storedName) const
{
    return m_service->pictureAddress(storedName);
}

void RefundController::quoteLoadStarted()
{
    // Only the step from 0 to 1 is signalled; a second, overlapping load just raises the count to
    // 2.
    if (++m_quoteLoadsRunning == 1)
        Q_EMIT refundInfoLoadingChanged(true);
    notifyListeners();
}

void RefundController::quoteLoadEnded()
{
    // The flag falls with the last load, from 1 to 0. Listeners are not told here, as the caller
    // does that once the answer is dealt with.
    if (m_quoteLoadsRunning > 0 && --m_quoteLoadsRunning == 0)
        Q_EMIT refundInfoLoadingChanged(false);
}

QCoro::Task<ApiResponse> RefundController::getRefundReqInfo(qint64 orderLineId)
{
    QPointer<RefundController> self(this);
    const quint64 person = m_person;
    const quint64 ticket = m_quoteLoads.start();
    quoteLoadStarted();
    ApiResponse response = co_await m_service->getRefundInfo(orderLineId);
    // The pointer is tested first because m_person belongs to the controller. After a sign-out the
    // count is already back at 0, so lowering it here would take away a load of the next customer.
    if (!self || person != m_person)
        co_return response;
    // Signals before the answer is stored: a directly connected slot still sees the earlier quote,
    // and the new one is there at notifyListeners below.
    quoteLoadEnded();
    if (response.isOk()) {
        std::optional<RefundInfoModel> info = readRecord<RefundInfoModel>(response.body());
        if (!info) {
            // The returned response is replaced too, so the caller doesn't take the unreadable
            // answer for a success.
            response = unreadable("refund quote");
        } else if (m_quoteLoads.isCurrent(ticket)) {
            // Only the lookup started last: a slower answer for another line never
            // takes its place.
            m_refundInfo = std::move(info);
            m_refundInfoLineId = orderLineId;
        }
    } else if (response.statusCode() == 202) {
        // Refused (already asked for, or too late): the backend says why.
        const JsonValue message = response.body()["message"];
        if (message.isString() && !message.toString().isEmpty())
            m_messages->showError(message.toString());
    }
    notifyListeners();
    co_return response;
}

// The arguments are taken by value because the coroutine goes on after the caller's own variables
// may be gone.
QCoro::Task<MultipartResponse> RefundController::refundRequest(QString orderId, qint64 orderLineId, Money amount,
                                                               QString reason, PageHandle asking)
{
    // No co_await stands between this check and setting m_sending, so a second call on the same
    // thread cannot slip in between.
    if (m_sending)
        co_return refusedWhileSending();
    QPointer<RefundController> self(this);
    const quint64 person = m_person;
    // A copy, since pictures can be added or removed during the wait. If A and B are sent and C is
    // picked meanwhile, only A and B are dropped afterwards.
    const QStringList sent = m_pickedImages;
    m_sending = true;
    notifyListeners();
    MultipartResponse response =
        co_await m_service->refundRequest(orderLineId, std::move(amount), std::move(reason), sent);
    if (!self || person != m_person)
        co_return response;
    m_sending = false;
    if (response.answered() && response.statusCode == 200) {
        dropSent(sent);
        // Only the request page that asked, wherever it stands now: back may already
        // have taken it, and then nothing else is closed.
        if (!asking.isNull())
            m_routes->closePage(asking);
        m_messages->showSuccess(getTranslated("successfully_requested_for_refund"));
        // Not waited for: the request's own result is returned without the reloads having to
        // finish.
        fireAndForget(getRefundReqInfo(orderLineId), "Reload the refund quote");
        if (m_environment.reloadOrderLines)
            fireAndForget(m_environment.reloadOrderLines(orderId), "Reload the order's lines");
    } else {
        // The pictures and the typed reason stay, so the customer can send again.
        m_messages->showError(ApiErrorHandler::getMessage(response));
    }
    notifyListeners();
    co_return response;
}

void RefundController::pickImage()
{
    // A missing picker counts as a cancel.
    const std::optional<QString> chosen = m_picker ? m_picker->pickImage() : std::nullopt;
    if (chosen) {
        const std::optional<QString> ready = m_heldPictures.prepare(*chosen);
        if (ready)
            m_pickedImages << *ready;
        else
            m_messages->showError(getTranslated("refund_picture_unreadable"));
    }
    notifyListeners();
}

void RefundController::removeImage(int index)
{
    // An index out of range removes nothing, though the listeners are still told.
    if (index >= 0 && index < m_pickedImages.size())
        m_heldPictures.release(m_pickedImages.takeAt(index));
    notifyListeners();
}

QCoro::Task<ApiResponse> RefundController::getRefundResult(qint64 orderLineId)
{
    QPointer<RefundController> self(this);
    const quint64 person = m_person;
    const quint64 ticket = m_detailLoads.start();
    ++m_detailLoadsRunning;
    notifyListeners();
    ApiResponse response = co_await m_service->getRefundResult(orderLineId);
    if (!self || person != m_person)
        co_return response;
    --m_detailLoadsRunning;
    if (response.isOk()) {
        std::optional<RefundResultModel> result = readRecord<RefundResultModel>(response.body());
        if (!result) {
            response = unreadable("refund details");
        } else if (m_detailLoads.isCurrent(ticket)) {
            m_refundResult = std::move(result);
            m_refundResultLineId = orderLineId;
        }
    }
    notifyListeners();
    co_return response;
}

void RefundController::forgetSignedOutPersonsData()
{
    // Moved on first: each coroutine still waiting compares its noted number with this one and
    // gives up.
    ++m_person;
    // The new tickets are not used; starting them makes those handed out earlier out of date.
    m_quoteLoads.start();
    m_detailLoads.start();
    m_refundInfo.reset();
    m_refundInfoLineId.reset();
    m_refundResult.reset();
    m_refundResultLineId.reset();
    for (const QString &path : std::as_const(m_pickedImages))
        m_heldPictures.release(path);
    m_pickedImages.clear();
    // The abandoned coroutines return before they lower their flags and counts, so these are reset
    // here; otherwise the next customer would see loading that never ends.
    m_sending = false;
    m_detailLoadsRunning = 0;
    if (m_quoteLoadsRunning > 0) {
        m_quoteLoadsRunning = 0;
        Q_EMIT refundInfoLoadingChanged(false);
    }
    notifyListeners();
}

void RefundController::dropSent(const QStringList &sent)
{
    for (const QString &path : sent) {
        // A picture removed by the customer during the sending is no longer in the list, and its
        // copy is not released a second time.
        if (m_pickedImages.removeOne(path))
            m_heldPictures.release(path);
    }
}

#include "moc_refund_controller.cpp"
