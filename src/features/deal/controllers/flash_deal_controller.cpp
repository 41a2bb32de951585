/*
 * Loads the flash deal and its products, showing cached rows first and replacing them with network
 * answers, and runs the deal's countdown. getFlashDealList drives it all: the deal comes first,
 * because its id is needed to ask for the products and its end date starts the countdown. Each
 * load holds a ticket from m_loads and stops once a later load has taken over. Listeners are
 * notified when data changes, while each timer tick has its own signal, countdownTicked.
 */
#include "features/deal/controllers/flash_deal_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/message_sink.h"
#include "helper/record_list.h"

#include <QDebug>

using namespace std::chrono_literals;

FlashDealController::FlashDealController(std::shared_ptr<FlashDealServiceInterface> service,
                                         std::shared_ptr<MessageSink> messages, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)),
      m_clock([] { return QDateTime::currentDateTime(); })
{
}

void FlashDealController::setClock(Clock clock)
{
    // An empty clock restores the system time, so m_clock can be called without a check.
    m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
}

void FlashDealController::setTickInterval(std::chrono::milliseconds interval)
{
    // Kept for timers made later; a running one is changed as well. A tick takes off one second
    // whatever the interval, so ticks every 100 ms count down ten times as fast.
    m_tickInterval = interval;
    if (m_timer)
        m_timer->setInterval(interval);
}

int FlashDealController::liveTimerCount() const
{
    int live = 0;
    for (const QTimer *timer : findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->isActive())
            ++live;
    }
    return live;
}

std::chrono::seconds FlashDealController::shownRemaining() const
{
    // The stored duration may run below zero; what is shown stops at 0. Parts of a second are cut
    // off: 1500 ms shows as 1 s.
    if (!duration || *duration < 0us)
        return 0s;
    return std::chrono::duration_cast<std::chrono::seconds>(*duration);
}

void FlashDealController::stopCountdown()
{
    if (m_timer) {
        m_timer->stop();
        // Deleted at once rather than later, so that liveTimerCount no longer finds it among the
        // children.
        delete m_timer.data();
    }
    m_timer = nullptr;
}

void FlashDealController::startCountdown(const FlashDealModel &deal)
{
    stopCountdown();
    const QDate endDate = QDate::fromString(deal.endDate.value_or(QString()), QStringLiteral("yyyy-MM-dd"));
    if (!endDate.isValid()) {
        // No end to count down to: the earlier deal's countdown is not this deal's.
        qDebug() << "Flash deal: no readable end date; no countdown";
        duration.reset();
        return;
    }
    // Two days after the start of the last day, as the backend's deals are counted.
    const QDateTime end = QDateTime(endDate, QTime(0, 0), Qt::LocalTime).addSecs(172800);
    // The clock is read only here; afterwards the ticks alone lower the value. At noon on the day
    // after the end date, 12 hours remain.
    duration = std::chrono::milliseconds(m_clock().msecsTo(end));
    auto *timer = new QTimer(this);
    timer->setInterval(m_tickInterval);
    connect(timer, &QTimer::timeout, this, [this] {
        if (duration)
            *duration -= 1s;
        Q_EMIT countdownTicked();
    });
    timer->start();
    m_timer = timer;
}

bool FlashDealController::adoptProducts(const JsonValue &body, const char *source)
{
    std::optional<RecordList<Product>> products = readRecord<RecordList<Product>>(body);
    if (!products) {
        qDebug() << "Flash deal: unreadable" << source << "products; the list stays as it was";
        return false;
    }
    // The new list may be shorter, so the index returns to 0 along with it. Notifying is left to
    // the caller, which may have changed the deal too.
    flashDealList = std::move(products->items);
    currentIndex = 0;
    return true;
}

QCoro::Task<void> FlashDealController::getFlashDealList()
{
    QPointer<FlashDealController> self(this);
    // Loads overlap (the home's, a refresh): once a later one's deal is shown, an
    // earlier one's rows and answers change nothing.
    const quint64 ticket = m_loads.start();

    std::optional<JsonDocument> cachedDeal = co_await m_service->getCachedResponse(FlashDealEndpoints::flashDeals);
    // The controller may be destroyed during any wait, so self is tested first, before a member
    // such as m_loads is touched.
    if (!self || m_loads.isOutdated(ticket))
        co_return;
    std::optional<FlashDealModel> cached = cachedDeal ? readRecord<FlashDealModel>(cachedDeal->root()) : std::nullopt;
    if (cachedDeal && !cached)
        qDebug() << "Flash deal: the cached deal does not read; counted as a miss";
    if (cached) {
        flashDeal = cached;
        if (cached->id) {
            // Started before the products are read, so the countdown does not wait for them.
            startCountdown(*cached);
            std::optional<JsonDocument> cachedProducts =
                co_await m_service->getCachedResponse(FlashDealEndpoints::products);
            if (!self || m_loads.isOutdated(ticket))
                co_return;
            if (cachedProducts)
                adoptProducts(cachedProducts->root(), "cached");
        }
        // One notification covers the cached deal and, if they could be read, its products.
        notifyListeners();
    }

    ApiResponse dealResponse = co_await m_service->getFlashDeal();
    if (!self || m_loads.isOutdated(ticket))
        co_return;
    // On failure the cached deal, its products and its countdown stay as they are.
    if (!dealResponse.isOk()) {
        if (m_messages)
            ApiChecker::checkApi(*m_messages, dealResponse);
        co_return;
    }
    std::optional<FlashDealModel> deal = readRecord<FlashDealModel>(dealResponse.body());
    if (!deal) {
        qDebug() << "Flash deal: an unreadable deal answer; nothing changes";
        co_return;
    }
    flashDeal = deal;
    // Marked before the cache write is awaited, so an earlier load that resumes meanwhile already
    // finds itself outdated.
    m_loads.adopted(ticket);
    const bool dealStored = co_await m_service->cacheResponse(FlashDealEndpoints::flashDeals, *dealResponse.response);
    Q_UNUSED(dealStored);
    // A later load may have shown its deal while this one's row was written.
    if (!self || m_loads.isOutdated(ticket))
        co_return;
    // Without an id there are no products to ask for, so the load ends with the deal alone.
    if (!deal->id) {
        notifyListeners();
        co_return;
    }
    // Replaces the countdown begun from the cached deal, as the answer may carry another end date.
    startCountdown(*deal);

    ApiResponse productsResponse = co_await m_service->get(QString::number(*deal->id));
    if (!self || m_loads.isOutdated(ticket))
        co_return;
    if (!productsResponse.isOk()) {
        if (m_messages)
            ApiChecker::checkApi(*m_messages, productsResponse);
        co_return;
    }
    // Products that do not read are not stored either, so the cached row remains for the next
    // load.
    if (!adoptProducts(productsResponse.body(), "network"))
        co_return;
    const bool productsStored =
        co_await m_service->cacheResponse(FlashDealEndpoints::products, *productsResponse.response);
    Q_UNUSED(productsStored);
    // Only the controller's existence matters now: the list is already in place, and listeners are
    // merely told to look again.
    if (!self)
        co_return;
    notifyListeners();
}

void FlashDealController::setCurrentIndex(int index)
{
    currentIndex = index;
    notifyListeners();
}

#include "moc_flash_deal_controller.cpp"
