#include "features/deal/controllers/featured_deal_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/message_sink.h"
#include "helper/record_list.h"

#include <QDebug>
#include <QPointer>

FeaturedDealController::FeaturedDealController(std::shared_ptr<FeaturedDealServiceInterface> service,
                                               std::shared_ptr<MessageSink> messages, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
}

QCoro::Task<void> FeaturedDealController::getFeaturedDealList()
{
    QPointer<FeaturedDealController> self(this);
    // Loads overlap (the home's, a refresh): once a later one's answer is shown, an
    // earlier one's row or answer changes nothing.
    const quint64 ticket = m_loads.start();
    std::optional<JsonDocument> cached = co_await m_service->getCachedResponse(FeaturedDealEndpoints::featured);
    if (!self || m_loads.isOutdated(ticket))
        co_return;
    if (cached) {
        if (std::optional<RecordList<Product>> products = readRecord<RecordList<Product>>(cached->root())) {
            featuredDealProductList = std::move(products->items);
            notifyListeners();
        } else {
            qDebug() << "Featured deals: the cached row does not read; counted as a miss";
        }
    }

    // The deals on show stay until an answer replaces them: a failed reload keeps them.
    ApiResponse response = co_await m_service->getFeaturedDeal();
    if (!self || m_loads.isOutdated(ticket))
        co_return;
    if (!response.isOk()) {
        if (m_messages)
            ApiChecker::checkApi(*m_messages, response);
    } else if (response.body().isObject() && response.body().empty()) {
        // The backend's "nothing featured": no error text to show, and nothing to keep.
        featuredDealProductList = std::vector<Product>();
        m_loads.adopted(ticket);
        if (m_messages)
            ApiChecker::checkApi(*m_messages, response);
    } else if (std::optional<RecordList<Product>> products = readRecord<RecordList<Product>>(response.body())) {
        featuredDealProductList = std::move(products->items);
        featuredDealSelectedIndex = 0;
        m_loads.adopted(ticket);
        const bool stored = co_await m_service->cacheResponse(FeaturedDealEndpoints::featured, *response.response);
        Q_UNUSED(stored);
        if (!self)
            co_return;
    } else {
        qDebug() << "Featured deals: an unreadable answer; no row written";
    }
    // Nothing was ever on show: the section leaves its placeholder.
    if (!featuredDealProductList)
        featuredDealProductList = std::vector<Product>();
    notifyListeners();
}

void FeaturedDealController::changeSelectedIndex(int index)
{
    featuredDealSelectedIndex = index;
    notifyListeners();
}

#include "moc_featured_deal_controller.cpp"
