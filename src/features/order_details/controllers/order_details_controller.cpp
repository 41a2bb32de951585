/*
 * Loads the lines and the record of the order a page has open, and runs the invoice and file
 * downloads. Each load notes the opening that is current as it starts and, once its answer is in,
 * changes the order's data only if the controller still lives and that opening is still current.
 * The two calls that fill the lines, getOrderDetails() and trackOrder(), also share a sequence
 * that settles which answer counts. Downloads are tied to the session instead: they compare its
 * era before and after the wait. Changes to the lines or the record raise m_version before
 * listeners are told.
 */
#include "features/order_details/controllers/order_details_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/busy_flags.h"
#include "helper/desktop_download_helper.h"
#include "helper/message_sink.h"
#include "helper/record_list.h"
#include "localization/language_constrants.h"

namespace {

// The open order's lines as the review dialog asks for them.
class OrderDetailsLines final : public OrderLinesSource
{
public:
    explicit OrderDetailsLines(OrderDetailsController *owner) : OrderLinesSource(owner), m_owner(owner)
    {
        // Turns the controller's general change signal into one that fires only when lines appear
        // or go. Opening a review panel also notifies, but the lines are loaded before and after,
        // so nothing is emitted.
        connect(owner, &ChangeNotifier::changed, this, [this] {
            const bool loaded = linesLoaded();
            if (loaded != m_loaded) {
                m_loaded = loaded;
                Q_EMIT linesLoadedChanged();
            }
        });
    }

    bool linesLoaded() const override { return m_owner && m_owner->orderDetails.has_value(); }

    QCoro::Task<> reload(QString orderId) override
    {
        QPointer<OrderDetailsController> owner = m_owner;
        if (!owner)
            co_return;
        const ApiResponse response = co_await owner->getOrderDetails(std::move(orderId));
        Q_UNUSED(response);
    }

private:
    QPointer<OrderDetailsController> m_owner;
    bool m_loaded = false;
};

// The invoice's bytes: every element of the answer's array an integer from 0 to 255.
std::optional<QByteArray> bytesOf(const JsonValue &body)
{
    if (!body.isArray())
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(body.size());
    for (const JsonValue &element : body) {
        // One unfit element rejects the whole body: 12, 256 gives no value, not a single byte. An
        // empty array gives an empty result, which still counts as a value.
        const std::optional<qint64> value = element.isInteger() ? element.toInt64() : std::nullopt;
        if (!value || *value < 0 || *value > 255)
            return std::nullopt;
        bytes.append(char(quint8(*value)));
    }
    return bytes;
}

// No value means the body did not read as a list. The callers differ on it: getOrderDetails() is
// left without lines, trackOrder() keeps the held ones and shows an error.
std::optional<std::vector<OrderDetailsModel>> linesOf(const ApiResponse &response)
{
    std::optional<RecordList<OrderDetailsModel>> list = readRecord<RecordList<OrderDetailsModel>>(response.body());
    if (!list)
        return std::nullopt;
    return std::move(list->items);
}

} // namespace

// Counts a load of an opening while it runs, on every way out.
class OrderDetailsController::LoadUnderWay final
{
public:
    // Counts nest. loadOrder() holds one for its whole run and each load inside adds its own, so
    // the count goes 1, 2, 1, 2, 1 and isLoadingOrder() does not drop to false between the steps.
    LoadUnderWay(OrderDetailsController &owner, quint64 opening) : m_owner(&owner), m_opening(opening)
    {
        ++owner.m_loadsRunning[opening];
    }
    ~LoadUnderWay()
    {
        // The controller may be destroyed while the coroutine waits; the count went with it.
        if (!m_owner)
            return;
        // Each opening has its own count, so a late load of a left page does not make the new page
        // look busy. Entries go at zero, which keeps the hash to openings with loads running.
        if (--m_owner->m_loadsRunning[m_opening] <= 0)
            m_owner->m_loadsRunning.remove(m_opening);
    }
    LoadUnderWay(const LoadUnderWay &) = delete;
    LoadUnderWay &operator=(const LoadUnderWay &) = delete;

private:
    QPointer<OrderDetailsController> m_owner;
    quint64 m_opening;
};

OrderDetailsController::OrderDetailsController(std::shared_ptr<OrderDetailsServiceInterface> service,
                                               std::shared_ptr<MessageSink> messages,
                                               std::shared_ptr<RouteNavigator> routes,
                                               OrderDetailsEnvironment environment, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)),
      m_routes(std::move(routes)), m_environment(std::move(environment))
{
    m_lines = new OrderDetailsLines(this);
}

OrderDetailsController::~OrderDetailsController() = default;

quint64 OrderDetailsController::openOrder(qint64 orderId)
{
    // Both sequences move on before listeners are told, so a load that a listener starts from the
    // notification already belongs to the new opening.
    const quint64 opening = m_openings.start();
    m_lineLoads.outdateAll();
    m_openOrderId = orderId;
    orderDetails.reset();
    orders.reset();
    ++m_version;
    notifyListeners();
    return opening;
}

void OrderDetailsController::closeOrder(quint64 opening)
{
    // Emptying starts a new opening, so the ticket is spent: a second close with it does nothing.
    if (m_openings.isCurrent(opening))
        emptyOrderDetails();
}

bool OrderDetailsController::holdsOrder(quint64 opening) const
{
    return m_openings.isCurrent(opening) && orderDetails && orders;
}

QCoro::Task<bool> OrderDetailsController::loadOrder(quint64 opening, qint64 orderId, bool viaTracking, QString phone)
{
    QPointer<OrderDetailsController> self(this);
    const QString id = QString::number(orderId);
    // The loads below take the current opening for themselves instead of being handed this one, so
    // it has to be checked before each of them starts.
    if (!m_openings.isCurrent(opening))
        co_return false;
    const LoadUnderWay running(*this, opening);
    if (viaTracking) {
        const ApiResponse tracked = co_await trackOrder(false, id, phone);
        Q_UNUSED(tracked);
    } else {
        const ApiResponse details = co_await getOrderDetails(id);
        Q_UNUSED(details);
        if (!self || !m_openings.isCurrent(opening))
            co_return false;
        // Empty in a default environment, and calling an empty std::function throws.
        if (m_environment.initTrackingInfo)
            co_await m_environment.initTrackingInfo(id);
    }
    if (!self || !m_openings.isCurrent(opening))
        co_return false;
    co_await getOrderFromOrderId(id);
    if (!self)
        co_return false;
    co_return holdsOrder(opening);
}

QCoro::Task<ApiResponse> OrderDetailsController::getOrderDetails(QString orderId)
{
    QPointer<OrderDetailsController> self(this);
    const quint64 opening = m_openings.current();
    const quint64 ticket = m_lineLoads.start();
    const LoadUnderWay running(*this, opening);
    orderDetails.reset();
    ++m_version;
    ApiResponse response = co_await m_service->getOrderDetails(orderId);
    if (!self || !m_openings.isCurrent(opening) || m_lineLoads.isOutdated(ticket))
        co_return response;
    if (response.isOk()) {
        if (std::optional<std::vector<OrderDetailsModel>> lines = linesOf(response)) {
            orderDetails = std::move(*lines);
            // Marked only after the lines have read, so a failed or unreadable answer is not
            // recorded as the newest one.
            m_lineLoads.adopted(ticket);
            ++m_version;
        }
    }
    notifyListeners();
    co_return response;
}

QCoro::Task<ApiResponse> OrderDetailsController::trackOrder(bool notify, QString orderId, QString phone)
{
    QPointer<OrderDetailsController> self(this);
    const quint64 opening = m_openings.current();
    const quint64 ticket = m_lineLoads.start();
    const LoadUnderWay running(*this, opening);
    isTracking = true;
    if (notify)
        notifyListeners();
    ApiResponse response = co_await m_service->trackOrder(orderId, phone);
    if (!self)
        co_return response;
    // Lowered before the opening is looked at, or a page left during the wait would leave the flag
    // raised.
    isTracking = false;
    // A page left meanwhile hears nothing of its order any more.
    const bool current = m_openings.isCurrent(opening);
    if (!response.isOk()) {
        if (current)
            ApiChecker::checkApi(*m_messages, response);
    } else if (current && !m_lineLoads.isOutdated(ticket)) {
        if (std::optional<std::vector<OrderDetailsModel>> lines = linesOf(response)) {
            orderDetails = std::move(*lines);
            m_lineLoads.adopted(ticket);
            ++m_version;
        } else {
            // A 200 that does not read is a failure like any other: the held lines stay.
            m_messages->showError(getTranslated("answer_unreadable"));
        }
    }
    notifyListeners();
    co_return response;
}

QCoro::Task<void> OrderDetailsController::getOrderFromOrderId(QString orderId)
{
    QPointer<OrderDetailsController> self(this);
    const quint64 opening = m_openings.current();
    const LoadUnderWay running(*this, opening);
    const ApiResponse response = co_await m_service->getOrderFromOrderId(orderId);
    if (!self || !m_openings.isCurrent(opening))
        co_return;
    if (response.isOk()) {
        // A body that does not read leaves the held record and m_version as they were; listeners
        // are told all the same.
        if (std::optional<Orders> record = readRecord<Orders>(response.body())) {
            orders = std::move(*record);
            ++m_version;
        }
    }
    notifyListeners();
}

QCoro::Task<ApiResponse> OrderDetailsController::getOrderInvoice(QString orderId)
{
    QPointer<OrderDetailsController> self(this);
    // Nothing is awaited between this test and raising the flag below, so two calls cannot both
    // get through.
    if (isInvoiceLoading)
        co_return ApiResponse::withError(QStringLiteral("An invoice is already on its way"));
    // The file is named after the order's number and nothing else.
    bool isNumber = false;
    // Request and file name are written anew from the parsed number: " 007 " becomes "7", while
    // "7/a" does not parse and ends here with an error, before any request.
    const qint64 id = orderId.trimmed().toLongLong(&isNumber);
    if (!isNumber || id < 0) {
        m_messages->showError(getTranslated("invoice_download_failed"));
        co_return ApiResponse::withError(QStringLiteral("No order number"));
    }
    const quint64 era = SessionEra::current();
    const BusyFlags<OrderDetailsController> busy(*this, {&OrderDetailsController::isInvoiceLoading});
    ApiResponse response = co_await m_service->getOrderInvoice(QString::number(id));
    if (!self)
        co_return response;
    // Tested before the answer's own success, so a failed request of an ended session stays silent
    // too.
    if (era != SessionEra::current()) {
        // The invoice of someone who has left since (signed out, or another sign-in):
        // it goes into nobody's Downloads folder, and nothing is said of it.
        co_return ApiResponse::askedByAnEndedSession();
    }
    if (!response.isOk()) {
        m_messages->showError(getTranslated("invoice_download_failed"));
        co_return response;
    }
    requestPermissions();
    const std::optional<QByteArray> bytes = bytesOf(response.body());
    // A body that is not bytes becomes a failed result and so takes the same path as a file that
    // could not be saved.
    const DownloadResult saved = bytes ? DesktopDownloadHelper::saveBytes(*bytes, QString::number(id), QStringLiteral(".pdf"))
                                       : DownloadResult::failed(DownloadFailure{DownloadFailureKind::transfer,
                                                                                QStringLiteral("Not an invoice"), 0});
    if (saved.ok())
        m_messages->showSuccess(getTranslated("invoice_downloaded_successfully"));
    else
        m_messages->showError(getTranslated("invoice_download_failed"));
    // Speaks for the request only: when saving failed, the user was told by message but this
    // response is still ok.
    co_return response;
}

QCoro::Task<ApiResponse> OrderDetailsController::downloadDigitalProduct(qint64 orderLineId)
{
    QPointer<OrderDetailsController> self(this);
    const quint64 era = SessionEra::current();
    ApiResponse response = co_await m_service->downloadDigitalProduct(orderLineId);
    if (!self)
        co_return response;
    if (era != SessionEra::current())
        co_return ApiResponse::askedByAnEndedSession();
    // Only the session was compared, not the opening, so the failure is shown even if the page has
    // closed meanwhile.
    if (!response.isOk())
        ApiChecker::checkApi(*m_messages, response);
    notifyListeners();
    co_return response;
}

QCoro::Task<void> OrderDetailsController::productDownload(QString fileName, int index, QString url, PageHandle page)
{
    QPointer<OrderDetailsController> self(this);
    const quint64 era = SessionEra::current();
    // One flag for the whole order: a second file started meanwhile takes the index, and
    // whichever ends first lowers the flag. Each still saves into a file of its own.
    downloadingIndex = index;
    const BusyFlags<OrderDetailsController> busy(*this, {&OrderDetailsController::isDownloading});
    const DownloadResult result = co_await DesktopDownloadHelper::download(url, fileName);
    if (!self)
        co_return;
    // Asked by someone who has left since (signed out, or another sign-in): whoever is
    // here now hears nothing of their file, and no page closes for it.
    if (era != SessionEra::current())
        co_return;
    if (!result.ok()) {
        m_messages->showError(getTranslated("product_download_failed"));
        co_return;
    }
    m_messages->showSuccess(getTranslated("product_downloaded_successfully"));
    // Only the page that asked, and only while it is still open: the customer may have
    // gone on to another page, which must stay.
    if (!page.isNull() && m_routes)
        m_routes->closePage(page);
}

void OrderDetailsController::setOrderReviewExpanded(int index, bool expanded)
{
    if (orderDetails) {
        for (int i = 0; i < int(orderDetails->size()); ++i)
            (*orderDetails)[size_t(i)].isReviewExpanded = i == index && expanded;
        ++m_version;
    }
    notifyListeners();
}

void OrderDetailsController::emptyOrderDetails()
{
    // The new opening's ticket is given to no one, so loads still running find their own opening
    // outdated. isLoadingOrder() turns false at once, since nothing is counted under the new one.
    // Downloads go on, with their flags left alone.
    m_openings.start();
    m_lineLoads.outdateAll();
    m_openOrderId.reset();
    orderDetails.reset();
    orders.reset();
    ++m_version;
    notifyListeners();
}

#include "moc_order_details_controller.cpp"
