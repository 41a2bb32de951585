/*
 * Holds the seller lists and the open shop's data, and fills them through coroutines that ask the
 * service. A load takes a ticket from its list's generation, and its answer is adopted only while
 * that ticket is current; first pages start a new ticket, later pages borrow the running one.
 * Where a cache is used, its page is shown first and then replaced by the answer. The controller
 * may be destroyed during any wait, so a QPointer is tested after each co_await before members are
 * touched. Listeners read the public fields after notifyListeners().
 */
#include "features/shop/controllers/shop_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "features/shop/domain/repositories/shop_endpoints.h"
#include "helper/fire_and_forget.h"
#include "helper/message_sink.h"
#include "helper/record_list.h"

#include <QDebug>
#include <QPointer>

namespace {

// The more-stores answer: a list of stores, read as a whole or not at all.
using MoreStoreList = RecordList<MostPopularStoreModel>;

// A later page must say where it stands, or what is held could not take it over.
std::optional<SellerModel> readLaterSellerPage(const JsonValue &body)
{
    std::optional<SellerModel> page = readRecord<SellerModel>(body);
    if (page && (!page->offset || !page->totalSize)) {
        qDebug() << "Seller page without offset or total size; ignored";
        return std::nullopt;
    }
    return page;
}

// Does nothing when no first page is held, as there is nothing to extend. With 10 products held, a
// page of 10 gives 20. Offset and total are taken over even if either side lacks a product list,
// so callers drop unfit pages first.
void appendProducts(std::optional<ProductModel> &held, const ProductModel &page)
{
    if (held && held->products && page.products)
        held->products->insert(held->products->end(), page.products->begin(), page.products->end());
    if (held) {
        held->offset = page.offset;
        held->total_size = page.total_size;
    }
}

} // namespace

ShopController::ShopController(std::shared_ptr<ShopServiceInterface> service, std::shared_ptr<MessageSink> messages,
                               QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
}

// The type is taken by value because the coroutine still reads it after the caller has returned.
QCoro::Task<void> ShopController::getTopSellerList(int offset, QString type)
{
    QPointer<ShopController> self(this);
    const bool firstPage = offset == 1;
    // A later page adds to what the newest first page showed; a newer first page
    // outdates both.
    const quint64 ticket = firstPage ? m_sellerListLoads.start() : m_sellerListLoads.current();
    const QString key = ShopEndpoints::sellerList(type);

    // Later pages skip the cache: showing a cached copy and then the answer would append the same
    // sellers twice.
    if (firstPage) {
        std::optional<JsonDocument> cached = co_await m_service->getCachedResponse(key);
        if (!self)
            co_return;
        // Another first page, perhaps of another type, may have started during the cache read; its
        // list must not be overwritten by this row.
        if (cached && m_sellerListLoads.isCurrent(ticket)) {
            if (std::optional<SellerModel> page = readRecord<SellerModel>(*cached)) {
                sellerModel = std::move(page);
                notifyListeners();
            }
        }
    }

    ApiResponse response = co_await m_service->getSellerList(type, offset);
    if (!self)
        co_return;
    if (response.isOk() && m_sellerListLoads.isCurrent(ticket)) {
        std::optional<SellerModel> page =
            firstPage ? readRecord<SellerModel>(response.body()) : readLaterSellerPage(response.body());
        if (page && firstPage) {
            sellerModel = std::move(page);
            // Only the first page is the row: an offline start shows the list's head.
            const bool stored = co_await m_service->cacheResponse(key, *response.response);
            Q_UNUSED(stored);
            if (!self)
                co_return;
        } else if (page) {
            // Page 2 with 10 sellers after 10 held makes 20. If setSellerType() has emptied the
            // model, nothing is appended.
            if (sellerModel && sellerModel->sellers && page->sellers)
                sellerModel->sellers->insert(sellerModel->sellers->end(), page->sellers->begin(), page->sellers->end());
            if (sellerModel) {
                sellerModel->offset = page->offset;
                sellerModel->totalSize = page->totalSize;
            }
        }
    }
    // Reached after failed, unreadable and outdated answers as well, so listeners hear that the
    // request has ended even when the list is unchanged.
    notifyListeners();
}

QCoro::Task<void> ShopController::getAllSellerList()
{
    QPointer<ShopController> self(this);
    const quint64 ticket = m_allSellerLoads.start();
    // The same key as getTopSellerList() uses for type "all", so the first page stored by either
    // call serves the other's next start. Their tickets are separate, so neither load outdates the
    // other.
    const QString key = ShopEndpoints::sellerList(QStringLiteral("all"));

    std::optional<JsonDocument> cached = co_await m_service->getCachedResponse(key);
    if (!self)
        co_return;
    if (cached && m_allSellerLoads.isCurrent(ticket)) {
        if (std::optional<SellerModel> page = readRecord<SellerModel>(*cached)) {
            allSellerModel = std::move(page);
            notifyListeners();
        }
    }

    ApiResponse response = co_await m_service->getSellerList(QStringLiteral("all"), 1);
    if (!self)
        co_return;
    if (response.isOk() && m_allSellerLoads.isCurrent(ticket)) {
        if (std::optional<SellerModel> page = readRecord<SellerModel>(response.body())) {
            allSellerModel = std::move(page);
            const bool stored = co_await m_service->cacheResponse(key, *response.response);
            Q_UNUSED(stored);
            if (!self)
                co_return;
        }
    }
    notifyListeners();
}

QCoro::Task<ApiResponse> ShopController::getMoreStore()
{
    QPointer<ShopController> self(this);
    const quint64 ticket = m_moreStoreLoads.start();
    const QString key = ShopEndpoints::moreStore();

    std::optional<JsonDocument> cached = co_await m_service->getCachedResponse(key);
    // No request has been sent yet, so there is no real answer to return; the caller gets an error
    // response in its place.
    if (!self)
        co_return ApiResponse::withError(QStringLiteral("closed"));
    if (cached && m_moreStoreLoads.isCurrent(ticket)) {
        if (std::optional<MoreStoreList> list = readRecord<MoreStoreList>(*cached)) {
            moreStoreList = std::move(list->items);
            notifyListeners();
        }
    }

    ApiResponse response = co_await m_service->getMoreStore();
    if (!self)
        co_return response;
    if (!response.isOk()) {
        // A failure is reported even when a newer load has started; the ticket only decides whose
        // data is adopted. The stores already held, perhaps from the cache, stay.
        ApiChecker::checkApi(*m_messages, response);
    } else if (m_moreStoreLoads.isCurrent(ticket)) {
        if (std::optional<MoreStoreList> list = readRecord<MoreStoreList>(response.body())) {
            moreStoreList = std::move(list->items);
            const bool stored = co_await m_service->cacheResponse(key, *response.response);
            Q_UNUSED(stored);
            if (!self)
                co_return response;
        }
    }
    notifyListeners();
    co_return response;
}

// Has no cache step, so the header held before stays until the answer comes, unless openShop() has
// cleared it. openShop() also takes a new ticket, which keeps a late answer for the previous shop
// out of the new one.
QCoro::Task<void> ShopController::getSellerInfo(QString sellerId)
{
    QPointer<ShopController> self(this);
    const quint64 ticket = m_sellerInfoLoads.start();
    ApiResponse response = co_await m_service->get(sellerId);
    if (!self)
        co_return;
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else if (m_sellerInfoLoads.isCurrent(ticket)) {
        if (std::optional<SellerInfoModel> info = readRecord<SellerInfoModel>(response.body()))
            sellerInfoModel = std::move(info);
    }
    notifyListeners();
}

void ShopController::setSellerType(const QString &type)
{
    sellerType = type;
    // Emptied at once, so sellers of the old type are never listed under the new title. Any type
    // other than "top" or "new" gets the "all_seller" title below.
    sellerModel.reset();
    if (type == QLatin1String("top"))
        sellerTypeTitle = QStringLiteral("top_seller");
    else if (type == QLatin1String("new"))
        sellerTypeTitle = QStringLiteral("new_seller");
    else
        sellerTypeTitle = QStringLiteral("all_seller");
    // Listeners hear of the emptied list first: the load may show its cached row before
    // it first waits, when the cache answers that quickly.
    notifyListeners();
    fireAndForget(getTopSellerList(1, type), "ShopController::setSellerType");
}

void ShopController::setMenuItemIndex(int index, bool notify)
{
    menuItemIndex = index;
    if (notify)
        notifyListeners();
}

quint64 ShopController::openShop()
{
    sellerInfoModel.reset();
    clearanceProductModel.reset();
    selectedIndex.reset();
    // These two tickets are thrown away on purpose: starting them is what outdates loads still
    // under way for the previous shop.
    m_sellerInfoLoads.start();
    m_clearanceLoads.start();
    return m_shopOpenings.start();
}

void ShopController::closeShop(quint64 ticket)
{
    // If another shop has opened since, its ticket is the current one and must survive the old
    // page's leaving. Otherwise a fresh ticket makes isOpenShop() false for this one, which stops
    // the page's remaining load steps.
    if (m_shopOpenings.isCurrent(ticket))
        m_shopOpenings.start();
}

void ShopController::changeSelectedIndex(int index)
{
    selectedIndex = index;
    notifyListeners();
}

QCoro::Task<void> ShopController::getClearanceShopProductList(QString offset, QString sellerId)
{
    QPointer<ShopController> self(this);
    const bool firstPage = offset == QLatin1String("1");
    const quint64 ticket = firstPage ? m_clearanceLoads.start() : m_clearanceLoads.current();
    // A seller id that gives no number leaves the key empty. Both cache steps are then skipped,
    // while the request itself is still sent.
    const std::optional<qint64> id = ShopEndpoints::sellerId(sellerId);
    const QString key = id ? ShopEndpoints::clearanceShopProducts(*id, offset, ShopEndpoints::clearanceSale) : QString();

    if (firstPage && id) {
        std::optional<JsonDocument> cached = co_await m_service->getCachedResponse(key);
        if (!self)
            co_return;
        if (cached && m_clearanceLoads.isCurrent(ticket)) {
            if (std::optional<ProductModel> page = readRecord<ProductModel>(*cached)) {
                clearanceProductModel = std::move(page);
                notifyListeners();
            }
        }
    }

    ApiResponse response = co_await m_service->getClearanceShopProductList(offset, sellerId);
    if (!self)
        co_return;
    if (response.isOk() && m_clearanceLoads.isCurrent(ticket)) {
        std::optional<ProductModel> page = readRecord<ProductModel>(response.body());
        // appendProducts() would copy the missing total over the one held, so such a page is
        // dropped. A first page may lack it, as it replaces the whole model.
        if (page && !firstPage && !page->total_size) {
            qDebug() << "Clearance page without total size; ignored";
            page.reset();
        }
        if (page) {
            if (firstPage)
                clearanceProductModel = std::move(page);
            else
                appendProducts(clearanceProductModel, *page);
            // Later pages are stored too, each under a key built with its own offset, though only
            // page 1 is read back above.
            if (id) {
                const bool stored = co_await m_service->cacheResponse(key, *response.response);
                Q_UNUSED(stored);
                if (!self)
                    co_return;
            }
        }
    }
    notifyListeners();
}

QCoro::Task<ApiResponse> ShopController::getClearanceSearchProduct(QString sellerId, int offset, ClearanceSearchArgs args)
{
    QPointer<ShopController> self(this);
    // Set before the notification, so listeners already see the search as loading. Paging leaves
    // the flag alone, and the results on show need not give way to a loading state.
    if (!args.fromPaginantion)
        isSearchLoading = true;
    notifyListeners();
    const bool firstPage = offset == 1;
    const quint64 ticket = firstPage ? m_clearanceSearchLoads.start() : m_clearanceSearchLoads.current();

    // Copied before the query is moved into the request, because it is needed again once the
    // answer is in.
    const ClearanceSearchQuery sent = args.query;
    ApiResponse response =
        co_await m_service->getClearanceSearchProduct(sellerId, QString::number(offset), std::move(args.query));
    if (!self)
        co_return response;
    const bool current = m_clearanceSearchLoads.isCurrent(ticket);
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else if (current) {
        std::optional<ProductModel> page = readRecord<ProductModel>(response.body());
        // Without products the page would add nothing yet still move the held offset on, so it is
        // dropped whole.
        if (page && !firstPage && !page->products) {
            qDebug() << "Clearance search page without products; ignored";
            page.reset();
        }
        if (page && firstPage) {
            // Result and query change together and only on an adopted first page, so
            // clearanceSearchQuery() describes the products held even while a newer search is
            // running or after one has failed.
            clearanceSearchProductModel = std::move(page);
            m_clearanceSearchQuery = sent;
        }
        else if (page)
            appendProducts(clearanceSearchProductModel, *page);
    }
    // An outdated search leaves the newer one's loading flag alone.
    if (current)
        isSearchLoading = false;
    notifyListeners();
    co_return response;
}

// Clears only the flags; the held result and its query stay. Pass false to leave the notification
// to a later change.
void ShopController::disableSearch(bool isUpdate)
{
    isSearchActive = false;
    isSearchLoading = false;
    isFilterApplied = false;
    if (isUpdate)
        notifyListeners();
}

void ShopController::toggleSearchActive()
{
    isSearchActive = !isSearchActive;
    notifyListeners();
}

#include "moc_shop_controller.cpp"
