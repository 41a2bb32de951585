/*
 * Loads the product lists of a shop through the service and keeps each in a public member that
 * listeners read after notifyListeners(). Every load takes a ticket from its list's
 * RequestGeneration before it waits, and the answer is checked against that ticket before it may
 * change the list. The shop page's list also grows page by page, so it remembers the query, tag
 * and ticket of its first page. The shop-again list is the one that is shown from a cached row
 * first and stored after a fresh answer. The two clearing methods empty lists and start new
 * generations, so that answers still on their way cannot fill them again.
 */
#include "features/product/controllers/seller_product_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/message_sink.h"
#include "helper/record_list.h"

#include <QPointer>

namespace {

// Builds the key that tells one shop and search from another. The separator keeps neighbouring
// values apart: shop "1" searching "23" and shop "12" searching "3" would otherwise both begin
// with "123".
QString tagOf(const QString &sellerId, const SellerProductQuery &query)
{
    return QStringList{sellerId, query.search, query.categoryIds, query.brandIds, query.authorIds, query.publishingIds,
                       query.productType}
        .join(QChar(0x1f));
}

} // namespace

SellerProductController::SellerProductController(std::shared_ptr<SellerProductServiceInterface> service,
                                                 std::shared_ptr<MessageSink> messages, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
}

QCoro::Task<ApiResponse> SellerProductController::getSellerProductList(QString sellerId, int page,
                                                                       SellerProductQuery query)
{
    // The controller may be destroyed while the request is awaited; the pointer then turns null,
    // and no member may be touched after that.
    QPointer<SellerProductController> self(this);
    const bool firstPage = page == 1;
    // Further pages belong to the search and filters of the first: without them a
    // searched list would go on with products the search left out.
    if (firstPage)
        m_firstPageQuery = query;
    else
        query = m_firstPageQuery;
    // Taken after the query was settled, so a later page for the same shop gets the first page's
    // tag, and one for another shop a different tag.
    const QString tag = tagOf(sellerId, query);
    quint64 ticket = 0;
    if (firstPage) {
        ticket = m_sellerLoads.start();
        m_sellerQueryTag = tag;
    } else {
        // A later page starts no generation of its own: doing so would outdate the first page it
        // depends on. A new page 1 outdates it instead.
        ticket = m_sellerLoads.current();
    }
    SellerProductFilters filters;
    filters.search = query.search;
    filters.categoryIds = query.categoryIds;
    filters.brandIds = query.brandIds;
    filters.authorIds = query.authorIds;
    filters.publishingIds = query.publishingIds;
    filters.productType = query.productType;

    ApiResponse response = co_await m_service->getSellerProductList(sellerId, QString::number(page), QString(), filters);
    if (!self)
        co_return response;
    // A failure leaves the list on hand as it was, and listeners are still notified.
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else if (m_sellerLoads.isCurrent(ticket) && tag == m_sellerQueryTag) {
        std::optional<ProductModel> fresh = readRecord<ProductModel>(response.body());
        if (!fresh)
            co_return response;
        if (firstPage) {
            sellerProductModel = std::move(fresh);
            m_sellerAdopted = ticket;
        } else if (sellerProductModel && m_sellerAdopted == ticket) {
            if (sellerProductModel->products && fresh->products)
                sellerProductModel->products->insert(sellerProductModel->products->end(), fresh->products->begin(),
                                                     fresh->products->end());
            sellerProductModel->offset = fresh->offset;
            sellerProductModel->total_size = fresh->total_size;
        }
    }
    notifyListeners();
    co_return response;
}

QCoro::Task<ApiResponse> SellerProductController::getSellerMoreProductList(QString sellerId, QString productId)
{
    QPointer<SellerProductController> self(this);
    // Another product's list goes at once; the same product's stays until a newer one
    // replaces it, so a failed reload of the page keeps it.
    const QString tag = sellerId + QChar(0x1f) + productId;
    if (tag != m_moreTag)
        sellerMoreProductModel.reset();
    m_moreTag = tag;
    const quint64 ticket = m_moreLoads.start();
    SellerProductFilters filters; // the search is empty; every filter is "null"
    ApiResponse response =
        co_await m_service->getSellerProductList(sellerId, QStringLiteral("1"), productId, filters);
    if (!self)
        co_return response;
    // Only the product page opened last shows its shop's other products.
    if (!m_moreLoads.isCurrent(ticket))
        co_return response;
    // Superseded answers have already returned, so only the newest request reports its failure
    // here.
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else {
        std::optional<ProductModel> fresh = readRecord<ProductModel>(response.body());
        if (!fresh)
            co_return response;
        sellerMoreProductModel = std::move(fresh);
    }
    notifyListeners();
    co_return response;
}

// Best-selling leaves the switch and is returned below it, so a list kind added without a case
// would land there too. loadsOf must keep the same pairing.
std::optional<ProductModel> &SellerProductController::modelOf(SellerWiseList list)
{
    switch (list) {
    case SellerWiseList::recommended: return sellerWiseRecommendedProductModel;
    case SellerWiseList::featured: return sellerWiseFeaturedProductModel;
    case SellerWiseList::bestSelling: break;
    }
    return sellerWiseBestSellingProductModel;
}

RequestGeneration &SellerProductController::loadsOf(SellerWiseList list)
{
    switch (list) {
    case SellerWiseList::recommended: return m_recommendedLoads;
    case SellerWiseList::featured: return m_featuredLoads;
    case SellerWiseList::bestSelling: break;
    }
    return m_bestSellingLoads;
}

// Shared by the three public loaders below. Each list has its own generation, so loading one does
// not drop an answer for another. It asks for page 1 only and replaces the whole list.
QCoro::Task<void> SellerProductController::getSellerWiseList(SellerWiseList list, QString sellerId)
{
    QPointer<SellerProductController> self(this);
    const quint64 ticket = loadsOf(list).start();
    const QString offset = QStringLiteral("1");
    ApiResponse response;
    if (list == SellerWiseList::recommended)
        response = co_await m_service->getSellerWiseRecomendedProductList(sellerId, offset);
    else if (list == SellerWiseList::featured)
        response = co_await m_service->getSellerWiseFeaturedProductList(sellerId, offset);
    else
        response = co_await m_service->getSellerWiseBestSellingProductList(sellerId, offset);
    if (!self)
        co_return;
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else if (loadsOf(list).isCurrent(ticket)) {
        std::optional<ProductModel> fresh = readRecord<ProductModel>(response.body());
        if (!fresh)
            co_return;
        modelOf(list) = std::move(fresh);
    }
    notifyListeners();
}

QCoro::Task<void> SellerProductController::getSellerWiseRecommandedProductList(QString sellerId)
{
    return getSellerWiseList(SellerWiseList::recommended, std::move(sellerId));
}

QCoro::Task<void> SellerProductController::getSellerWiseFeaturedProductList(QString sellerId)
{
    return getSellerWiseList(SellerWiseList::featured, std::move(sellerId));
}

QCoro::Task<void> SellerProductController::getSellerWiseBestSellingProductList(QString sellerId)
{
    return getSellerWiseList(SellerWiseList::bestSelling, std::move(sellerId));
}

QCoro::Task<void> SellerProductController::getShopAgainFromRecentStore()
{
    QPointer<SellerProductController> self(this);
    const QString key = SellerProductEndpoints::shopAgain;
    // Noted before the cache is read: if another call starts its request meanwhile, say moving the
    // generation from 2 to 3, the older row is not put over what that call may have shown.
    const quint64 before = m_shopAgainLoads.current();
    std::optional<JsonDocument> row = co_await m_service->getCachedResponse(key);
    if (!self)
        co_return;
    if (row && m_shopAgainLoads.current() == before) {
        if (auto cached = readRecord<RecordList<ShopAgainFromRecentStoreModel>>(*row)) {
            shopAgainFromRecentStoreList = std::move(cached->items);
            notifyListeners();
        }
    }
    const quint64 ticket = m_shopAgainLoads.start();
    ApiResponse response = co_await m_service->getShopAgainFromRecentStoreList();
    if (!self)
        co_return;
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else if (m_shopAgainLoads.isCurrent(ticket)) {
        // An unreadable answer ends here, so the cached list stays on show and its row is not
        // overwritten.
        auto fresh = readRecord<RecordList<ShopAgainFromRecentStoreModel>>(response.body());
        if (!fresh)
            co_return;
        shopAgainFromRecentStoreList = std::move(fresh->items);
        // Whether the row was stored does not change the list shown. This is a second wait, so the
        // controller has to be checked again before notifying.
        const bool stored = co_await m_service->cacheResponse(key, *response.response);
        Q_UNUSED(stored);
        if (!self)
            co_return;
    }
    notifyListeners();
}

void SellerProductController::clearOpenShopProducts()
{
    sellerProductModel.reset();
    sellerWiseBestSellingProductModel.reset();
    sellerWiseFeaturedProductModel.reset();
    sellerWiseRecommendedProductModel.reset();
    // Started only to outdate the tickets handed out so far; the new ticket is not needed.
    m_sellerLoads.start();
    // An empty tag matches no request, because tagOf always puts in six separators. A later page
    // asked before the next page 1 is therefore dropped, although it holds the current ticket.
    m_sellerQueryTag.clear();
    m_firstPageQuery = SellerProductQuery();
    m_bestSellingLoads.start();
    m_featuredLoads.start();
    m_recommendedLoads.start();
}

void SellerProductController::clearSellerProducts()
{
    sellerWiseFeaturedProductModel.reset();
    sellerWiseRecommendedProductModel.reset();
    // Answers still under way are for the shop that was left.
    m_featuredLoads.start();
    // The best-selling generation is left alone, so an answer under way for that list is still
    // adopted. Listeners are not notified here.
    m_recommendedLoads.start();
}

#include "moc_seller_product_controller.cpp"
