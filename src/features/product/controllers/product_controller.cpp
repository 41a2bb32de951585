#include "features/product/controllers/product_controller.h"

#include "helper/message_sink.h"
#include "features/product/domain/repositories/product_endpoints.h"
#include "common/models/product_pricing.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "helper/fire_and_forget.h"
#include "helper/record_list.h"
#include "localization/language_constrants.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>

namespace {

std::vector<Product> productsOf(const ProductModel &page)
{
    return page.products.value_or(std::vector<Product>());
}

// A later page adds its products to the list held and takes over where it stands.
void appendPage(std::optional<ProductModel> &held, const ProductModel &page)
{
    if (!held)
        return;
    if (held->products && page.products)
        held->products->insert(held->products->end(), page.products->begin(), page.products->end());
    held->offset = page.offset;
    held->total_size = page.total_size;
}

void appendProducts(std::optional<std::vector<Product>> &held, const std::vector<Product> &products)
{
    if (held)
        held->insert(held->end(), products.begin(), products.end());
}

// An answer with no value, or an empty object or list, or the text "[]".
bool isEmptyAnswer(const JsonValue &body)
{
    if (!body.exists() || body.isNull())
        return true;
    if ((body.isObject() || body.isArray()) && body.size() == 0)
        return true;
    return body.isString() && body.toString() == QLatin1String("[]");
}

// A list that starts anew at `page` (page 1, or the page a reload names).
std::optional<PageCursor::Ticket> restartAt(PageCursor &pages, int page)
{
    if (page <= 1)
        return pages.ask(1);
    pages.reset();
    pages.standAt(page - 1);
    return pages.ask(page);
}

} // namespace

ProductController::ProductController(std::shared_ptr<ProductServiceInterface> service,
                                     std::shared_ptr<MessageSink> messages, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
    // The title of the list the home starts with: new arrivals (titling it "best selling"
    // put the wrong name over the first list every shopper sees).
    title = getTranslated("new_arrival");
    m_titleKey = QStringLiteral("new_arrival");
    m_titleText = title;
    productTypeList = {{QStringLiteral("new_arrival"), ProductType::newArrival},
                       {QStringLiteral("top_product"), ProductType::topProduct},
                       {QStringLiteral("best_selling"), ProductType::bestSelling},
                       {QStringLiteral("discounted_product"), ProductType::discountedProduct}};
}

QCoro::Task<void> ProductController::storeRow(QString key, HttpResponse response)
{
    // Only what was read and adopted is stored; a failed write leaves the old row.
    const bool stored = co_await m_service->cacheResponse(key, std::move(response));
    if (!stored)
        qDebug().noquote() << "Could not store the answer of" << key;
}

// ---- The home tab list -------------------------------------------------------------

void ProductController::changeTypeOfProduct(ProductType type, const QString &typeTitle, int index)
{
    productType = type;
    title = typeTitle;
    m_titleKey.reset();
    for (const ProductTypeModel &entry : std::as_const(productTypeList))
        if (entry.productType == type && getTranslated(entry.title) == typeTitle)
            m_titleKey = entry.title;
    m_titleText = typeTitle;
    latestProductList.reset();
    latestTotalSize = 1;
    firstLoading = true;
    isLoading = true;
    productTypeIndex = index;
    fireAndForget(getLatestProductList(1, true), "ProductController::changeTypeOfProduct");
    notifyListeners();
}

void ProductController::retranslateTitle()
{
    if (!m_titleKey || title != m_titleText)
        return;
    title = getTranslated(*m_titleKey);
    m_titleText = title;
    notifyListeners();
}

QCoro::Task<void> ProductController::getLatestProductList(int page, bool reload)
{
    QPointer<ProductController> self(this);
    const ProductType type = productType;
    const QString key = ProductEndpoints::tabPrefix(type);
    const bool firstPage = page == 1;
    const bool restart = reload || firstPage;
    const quint64 before = m_tabLoads.current();

    std::optional<JsonDocument> row = co_await m_service->getCachedResponse(key);
    if (!self)
        co_return;
    // A tab switched while the row was read belongs to another load now.
    if (productType != type)
        co_return;
    std::optional<ProductModel> cached = row ? readRecord<ProductModel>(*row) : std::nullopt;
    const bool cachedShown = cached && firstPage && m_tabLoads.current() == before && cached->products;
    if (cachedShown) {
        latestProductList = *cached->products;
        latestTotalSize = cached->total_size;
        firstLoading = false;
        m_tabAdopted = before;
        notifyListeners();
    }
    // A reload keeps the tab's products on show until its answer replaces them (another
    // tab's were dropped when the tab changed); with none on show the list is loading.
    if (restart && !cached && (!latestProductList || latestProductList->empty()))
        latestProductList.reset();
    const int pagesHeld = m_tabPages.adopted();
    // A further page goes only as the next page after the one held, and not while a
    // page is on its way: asked again, or too early, it sends nothing.
    const std::optional<PageCursor::Ticket> pageTicket = restart ? restartAt(m_tabPages, page) : m_tabPages.ask(page);
    if (!pageTicket) {
        if (isLoading) {
            isLoading = false;
            notifyListeners();
        }
        co_return;
    }
    const quint64 ticket = restart ? m_tabLoads.start() : m_tabLoads.current();
    if (cachedShown) {
        m_tabAdopted = ticket; // the cached page 1 is this load's first page until it is replaced
        m_tabPages.standAt(1);
    }

    ApiResponse response = co_await m_service->getFilteredProductList(QString::number(page), type);
    if (!self)
        co_return;
    // An answer for a tab no longer shown (or overtaken by a newer first page) still
    // keeps its own row, but shows nothing.
    const bool shown = m_tabLoads.isCurrent(ticket) && productType == type;
    if (!response.isOk()) {
        // The page stays the next one: the next scroll to the end asks it again.
        m_tabPages.fail(*pageTicket);
        // Offline, the stored first page stays; a failed reload keeps the pages on show
        // (and the list goes on from them); with nothing held the list shows as empty.
        if (shown && restart && !cachedShown) {
            if (latestProductList && firstPage) {
                m_tabAdopted = ticket;
                m_tabPages.standAt(pagesHeld);
            } else if (!latestProductList) {
                latestProductList = std::vector<Product>();
            }
        }
        // A page that failed ends the bottom ring too: it would turn for ever and
        // hold back every further page.
        isLoading = false;
        ApiChecker::checkApi(*m_messages, response);
        notifyListeners();
        co_return;
    }
    const std::optional<ProductModel> fresh = readRecord<ProductModel>(response.body());
    if (!fresh) {
        m_tabPages.fail(*pageTicket);
        isLoading = false;
        notifyListeners();
        co_return;
    }
    if (firstPage && fresh->products) {
        co_await storeRow(key, *response.response);
        if (!self)
            co_return;
    }
    if (!shown) {
        m_tabPages.fail(*pageTicket);
        co_return;
    }
    bool adopted = true;
    if (firstPage) {
        latestProductList = productsOf(*fresh);
        m_tabAdopted = ticket;
    } else if (m_tabAdopted == ticket) {
        appendProducts(latestProductList, productsOf(*fresh));
    } else {
        // A page with no first page of its own to join is not had.
        adopted = false;
    }
    if (fresh->products && adopted)
        latestTotalSize = fresh->total_size;
    if (adopted)
        m_tabPages.adopt(*pageTicket);
    else
        m_tabPages.fail(*pageTicket);
    firstLoading = false;
    isLoading = false;
    notifyListeners();
}

void ProductController::showBottomLoader()
{
    isLoading = true;
    notifyListeners();
}

// ---- Featured, latest, discounted and most-searched products -----------------------

QCoro::Task<void> ProductController::getFeaturedProductList(QString page, bool reload)
{
    QPointer<ProductController> self(this);
    const QString key = ProductEndpoints::featuredPrefix();
    const bool firstPage = page == QLatin1String("1");
    const int number = firstPage ? 1 : page.toInt();
    const quint64 before = m_featuredLoads.current();

    std::optional<JsonDocument> row = co_await m_service->getCachedResponse(key);
    if (!self)
        co_return;
    std::optional<ProductModel> cached = row ? readRecord<ProductModel>(*row) : std::nullopt;
    const bool cachedShown = cached && firstPage && m_featuredLoads.current() == before;
    if (cachedShown) {
        featuredProductList = productsOf(*cached);
        featuredTotalSize = cached->total_size;
        m_featuredAdopted = before;
        notifyListeners();
    }
    // A reload keeps the products on show until its answer replaces them.
    const int pagesHeld = m_featuredPages.adopted();
    // Page 1 goes again after a reload or a row shown; otherwise only while it is
    // neither held nor on its way (a page 1 that failed is asked again).
    const bool firstHeldOrAsked = m_featuredPages.adopted() >= 1 || m_featuredPages.isAsking();
    const bool restart = reload || (firstPage && (cachedShown || !firstHeldOrAsked));
    std::optional<PageCursor::Ticket> pageTicket;
    if (restart)
        pageTicket = restartAt(m_featuredPages, number);
    else if (!firstPage && number > 1)
        pageTicket = m_featuredPages.ask(number);
    if (!pageTicket) {
        // A further page asked again, or too early, ends the bottom ring it started.
        if (!firstPage && isLoading) {
            isLoading = false;
            notifyListeners();
        }
        co_return;
    }
    const quint64 ticket = (reload || firstPage) ? m_featuredLoads.start() : m_featuredLoads.current();
    if (cachedShown && !reload) {
        m_featuredAdopted = ticket;
        m_featuredPages.standAt(1);
    }

    ApiResponse response = co_await m_service->getFeaturedProductList(page);
    if (!self)
        co_return;
    const bool current = m_featuredLoads.isCurrent(ticket);
    bool adopted = false;
    if (!response.isOk()) {
        isLoading = false;
        ApiChecker::checkApi(*m_messages, response);
    } else {
        const std::optional<ProductModel> fresh = readRecord<ProductModel>(response.body());
        if (!fresh) {
            m_featuredPages.fail(*pageTicket);
            if (isLoading) {
                isLoading = false;
                notifyListeners();
            }
            co_return;
        }
        if (firstPage) {
            if (fresh->products) {
                co_await storeRow(key, *response.response);
                if (!self)
                    co_return;
            }
            if (current) {
                featuredProductList = productsOf(*fresh);
                if (fresh->products)
                    featuredTotalSize = fresh->total_size;
                m_featuredAdopted = ticket;
                adopted = true;
            }
        } else if (current && m_featuredAdopted == ticket) {
            featuredTotalSize = fresh->total_size;
            appendProducts(featuredProductList, productsOf(*fresh));
            adopted = true;
        }
        isLoading = false;
    }
    if (adopted) {
        m_featuredPages.adopt(*pageTicket);
    } else {
        m_featuredPages.fail(*pageTicket);
        // A failed reload of page 1: the list on show goes on from where it stood.
        if (current && reload && firstPage && !cachedShown && featuredProductList && !featuredProductList->empty()) {
            m_featuredAdopted = ticket;
            m_featuredPages.standAt(pagesHeld);
        }
    }
    notifyListeners();
}

QCoro::Task<void> ProductController::getLProductList(bool reload)
{
    QPointer<ProductController> self(this);
    const QString key = ProductEndpoints::latestPrefix();
    const quint64 before = m_lLoads.current();

    std::optional<JsonDocument> row = co_await m_service->getCachedResponse(key);
    if (!self)
        co_return;
    std::optional<ProductModel> cached = row ? readRecord<ProductModel>(*row) : std::nullopt;
    if (cached && m_lLoads.current() == before) {
        lProductList = productsOf(*cached);
        notifyListeners();
    }
    // The one page is asked once, unless a reload asks again; a page that failed is
    // asked again by the next load.
    if (!reload && (m_lPages.adopted() >= 1 || m_lPages.isAsking()))
        co_return;
    const std::optional<PageCursor::Ticket> pageTicket = m_lPages.ask(1);
    const quint64 ticket = m_lLoads.start();

    ApiResponse response = co_await m_service->getLatestProductList();
    if (!self)
        co_return;
    if (!response.isOk()) {
        m_lPages.fail(*pageTicket);
        ApiChecker::checkApi(*m_messages, response);
    } else {
        const std::optional<ProductModel> fresh = readRecord<ProductModel>(response.body());
        if (!fresh) {
            m_lPages.fail(*pageTicket);
            co_return;
        }
        co_await storeRow(key, *response.response);
        if (!self)
            co_return;
        if (m_lLoads.isCurrent(ticket)) {
            lProductList = productsOf(*fresh);
            m_lPages.adopt(*pageTicket);
        } else {
            m_lPages.fail(*pageTicket);
        }
    }
    notifyListeners();
}

QCoro::Task<void> ProductController::getDiscountedProductList(int page)
{
    QPointer<ProductController> self(this);
    const bool firstPage = page == 1;
    const quint64 ticket = firstPage ? m_discountedLoads.start() : m_discountedLoads.current();
    ApiResponse response =
        co_await m_service->getFilteredProductList(QString::number(page), ProductType::discountedProduct);
    if (!self)
        co_return;
    if (!response.isOk() || !response.body().exists()) {
        ApiChecker::checkApi(*m_messages, response);
        co_return;
    }
    const std::optional<ProductModel> fresh = readRecord<ProductModel>(response.body());
    if (!fresh)
        co_return;
    if (m_discountedLoads.isCurrent(ticket)) {
        if (firstPage) {
            discountedProductModel = fresh;
            m_discountedAdopted = ticket;
        } else if (m_discountedAdopted == ticket) {
            // A page that comes before its first page has nothing to join.
            appendPage(discountedProductModel, *fresh);
        }
    }
    notifyListeners();
}

QCoro::Task<void> ProductController::getMostSearchingProduct(int page)
{
    QPointer<ProductController> self(this);
    const QString key = ProductEndpoints::mostSearchingKey();
    const bool firstPage = page == 1;
    const quint64 before = m_mostSearchingLoads.current();

    std::optional<JsonDocument> row = co_await m_service->getCachedResponse(key);
    if (!self)
        co_return;
    if (row && firstPage && m_mostSearchingLoads.current() == before) {
        if (std::optional<ProductModel> cached = readRecord<ProductModel>(*row)) {
            mostSearchingProductModel = std::move(cached);
            m_mostSearchingAdopted = before;
            notifyListeners();
        }
    }

    const quint64 ticket = firstPage ? m_mostSearchingLoads.start() : m_mostSearchingLoads.current();
    if (firstPage && m_mostSearchingAdopted == before && mostSearchingProductModel)
        m_mostSearchingAdopted = ticket;
    ApiResponse response = co_await m_service->getMostSearchingProductList(page);
    if (!self)
        co_return;
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
        notifyListeners();
        co_return;
    }
    const JsonValue products = response.body()["products"];
    const bool hasProducts = products.exists() && !products.isNull()
                             && !(products.isString() && products.toString() == QLatin1String("null"));
    if (hasProducts) {
        const std::optional<ProductModel> fresh = readRecord<ProductModel>(response.body());
        if (!fresh)
            co_return;
        if (firstPage) {
            // Held before the row is written: a change of language meanwhile finds the
            // list held and asks for it again (adopted after the write, the list left
            // came on screen with nothing to replace it).
            if (m_mostSearchingLoads.isCurrent(ticket)) {
                mostSearchingProductModel = fresh;
                m_mostSearchingAdopted = ticket;
            }
            co_await storeRow(key, *response.response);
            if (!self)
                co_return;
        } else if (m_mostSearchingLoads.isCurrent(ticket) && m_mostSearchingAdopted == ticket) {
            appendPage(mostSearchingProductModel, *fresh);
        }
    }
    notifyListeners();
}

// ---- One brand's or category's products --------------------------------------------

QCoro::Task<void> ProductController::initBrandOrCategoryProductList(bool isBrand, QString id)
{
    QPointer<ProductController> self(this);
    // Another brand's or category's products go at once; the same one's stay on show
    // until the answer replaces them (in the server's order: a new load drops the sort).
    const QString key = (isBrand ? QStringLiteral("brand/") : QStringLiteral("category/")) + id;
    if (key != m_brandOrCategoryKey)
        brandOrCategoryProductList.clear();
    m_brandOrCategoryKey = key;
    categoryProductSort.reset();
    brandOrCategoryLoading = true;
    const quint64 ticket = m_brandOrCategoryLoads.start();

    ApiResponse response = co_await m_service->getBrandOrCategoryProductList(isBrand, id);
    if (!self)
        co_return;
    // Only the last list asked for is shown: an earlier brand or category, answering
    // late, would otherwise stand in its place (or beside it).
    if (!m_brandOrCategoryLoads.isCurrent(ticket))
        co_return;
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
        notifyListeners();
        co_return;
    }
    std::optional<RecordList<Product>> list = readRecord<RecordList<Product>>(response.body());
    if (!list)
        co_return;
    brandOrCategoryProductList = std::move(list->items);
    brandOrCategoryLoading = brandOrCategoryProductList.size() > 1;
    notifyListeners();
}

void ProductController::sortBrandOrCategoryProducts(CategoryProductSort sort)
{
    categoryProductSort = sort;
    const bool descending = sort == CategoryProductSort::priceHighToLow;
    std::stable_sort(brandOrCategoryProductList.begin(), brandOrCategoryProductList.end(),
                     [descending](const Product &a, const Product &b) {
                         return ProductPricing::compareByEffectivePrice(a, b, descending) < 0;
                     });
    notifyListeners();
}

// ---- Home sections -----------------------------------------------------------------

QCoro::Task<void> ProductController::loadSection(Section section, RequestGeneration *generation)
{
    QPointer<ProductController> self(this);
    const quint64 before = generation->current();
    std::optional<JsonDocument> row = co_await m_service->getCachedResponse(section.key);
    if (!self)
        co_return;
    if (row && generation->current() == before && section.adopt(row->root()) != Adoption::rejected)
        notifyListeners();
    // The caller decides before the request whether one goes out at all.
    const quint64 ticket = generation->start();
    ApiResponse response = co_await section.request();
    if (!self)
        co_return;
    if (!response.isOk()) {
        if (section.reportFailure)
            ApiChecker::checkApi(*m_messages, response);
        notifyListeners();
        co_return;
    }
    if (!generation->isCurrent(ticket))
        co_return;
    const Adoption adoption = section.adopt(response.body());
    if (adoption == Adoption::rejected)
        co_return;
    if (adoption == Adoption::adopted) {
        co_await storeRow(section.key, *response.response);
        if (!self)
            co_return;
    }
    notifyListeners();
}

QCoro::Task<void> ProductController::getHomeCategoryProductList(bool reload)
{
    QPointer<ProductController> self(this);
    const QString key = ProductEndpoints::homeCategories();
    // "{}" is the backend's answer when it has no blocks to change: what is held stays.
    const auto adopt = [this](const JsonValue &body) {
        if (body.isObject() && body.size() == 0)
            return Adoption::adopted;
        std::optional<RecordList<HomeCategoryProduct>> blocks = readRecord<RecordList<HomeCategoryProduct>>(body);
        if (!blocks)
            return Adoption::rejected;
        homeCategoryProductList = std::move(blocks->items);
        return Adoption::adopted;
    };
    if (!homeCategoryProductList.empty() && !reload) {
        // Only the row is shown; the blocks held are recent enough.
        const quint64 before = m_homeCategoryLoads.current();
        std::optional<JsonDocument> row = co_await m_service->getCachedResponse(key);
        if (self && row && m_homeCategoryLoads.current() == before && adopt(row->root()) != Adoption::rejected)
            notifyListeners();
        co_return;
    }
    Section section{key, [this] { return m_service->getHomeCategoryProductList(); }, adopt, true};
    co_await loadSection(std::move(section), &m_homeCategoryLoads);
}

QCoro::Task<void> ProductController::getRecommendedProduct()
{
    Section section{ProductEndpoints::dealOfTheDay(), [this] { return m_service->getRecommendedProduct(); },
                    [this](const JsonValue &body) {
                        // No deal today: the backend answers with something that is no product.
                        if (!body.isObject() || !JsonRead::find(body, "id")) {
                            recommendedProduct.reset();
                            return Adoption::notStored;
                        }
                        return adoptRecord(body, recommendedProduct);
                    },
                    false};
    co_await loadSection(std::move(section), &m_recommendedLoads);
}

QCoro::Task<std::optional<std::vector<Product>>> ProductController::getHomeCategoryTopUp(qint64 categoryId)
{
    QPointer<ProductController> self(this);
    ApiResponse response = co_await m_service->getBrandOrCategoryProductList(false, QString::number(categoryId));
    if (!self || !response.isOk())
        co_return std::nullopt;
    std::optional<RecordList<Product>> list = readRecord<RecordList<Product>>(response.body());
    if (!list)
        co_return std::nullopt;
    co_return std::move(list->items);
}

QCoro::Task<void> ProductController::getJustForYouProduct()
{
    Section section{ProductEndpoints::justForYou(),
                    // The list on show stays while its request runs, and when it fails.
                    [this] { return m_service->getJustForYouProductList(); },
                    [this](const JsonValue &body) {
                        std::optional<RecordList<Product>> list = readRecord<RecordList<Product>>(body);
                        if (!list)
                            return Adoption::rejected;
                        justForYouProductList = std::move(list->items);
                        return Adoption::adopted;
                    },
                    false};
    co_await loadSection(std::move(section), &m_justForYouLoads);
}

QCoro::Task<void> ProductController::findWhatYouNeed()
{
    Section section{ProductEndpoints::findWhatYouNeed(), [this] { return m_service->getFindWhatYouNeed(); },
                    [this](const JsonValue &body) { return adoptRecord(body, findWhatYouNeedModel); },
                    true};
    co_await loadSection(std::move(section), &m_findWhatYouNeedLoads);
}

QCoro::Task<void> ProductController::getMostDemandedProduct()
{
    Section section{ProductEndpoints::mostDemanded(), [this] { return m_service->getMostDemandedProduct(); },
                    [this](const JsonValue &body) {
                        // Nothing in demand: the product held stays and no row is written.
                        if (isEmptyAnswer(body))
                            return Adoption::notStored;
                        return adoptRecord(body, mostDemandedProductModel);
                    },
                    true};
    co_await loadSection(std::move(section), &m_mostDemandedLoads);
}

QCoro::Task<void> ProductController::getClearanceAllProductList()
{
    Section section{ProductEndpoints::clearancePrefix(), [this] { return m_service->getClearanceAllProductList(); },
                    [this](const JsonValue &body) { return adoptRecord(body, clearanceProductModel); },
                    false};
    co_await loadSection(std::move(section), &m_clearanceLoads);
}

// ---- The clearance search and related products -------------------------------------

QCoro::Task<ApiResponse> ProductController::getClearanceSearchProduct(int page, QString searchText,
                                                                      ProductClearanceSearchArgs args)
{
    QPointer<ProductController> self(this);
    if (!args.fromPaginantion && args.isNotify) {
        clearanceSearchLoading = true;
        notifyListeners();
    }
    const bool firstPage = page == 1;
    const quint64 ticket = firstPage ? m_clearanceSearchLoads.start() : m_clearanceSearchLoads.current();
    ClearanceSearchQuery query = std::move(args.query);
    query.search = searchText;
    const ClearanceSearchQuery sent = query;

    ApiResponse response = co_await m_service->getClearanceSearchProducts(page, std::move(query));
    if (!self)
        co_return response;
    const bool current = m_clearanceSearchLoads.isCurrent(ticket);
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else if (current) {
        std::optional<ProductModel> fresh = readRecord<ProductModel>(response.body());
        if (fresh && firstPage) {
            clearanceSearchProductModel = std::move(fresh);
            m_clearanceSearchAdopted = ticket;
            m_clearanceSearchQuery = sent;
        } else if (fresh && m_clearanceSearchAdopted == ticket) {
            // A later page joins only the first page of its own search.
            appendPage(clearanceSearchProductModel, *fresh);
        }
    }
    // An outdated search leaves the newer one's loading flag alone.
    if (current)
        clearanceSearchLoading = false;
    notifyListeners();
    co_return response;
}

void ProductController::toggleSearchActive()
{
    clearanceSearchActive = !clearanceSearchActive;
    notifyListeners();
}

void ProductController::disableSearch()
{
    clearanceSearchProductModel.reset();
    m_clearanceSearchQuery.reset();
    clearanceSearchLoading = false;
    clearanceSearchActive = false;
    // Searches still under way belong to the screen that was left.
    m_clearanceSearchLoads.start();
}

QCoro::Task<void> ProductController::initRelatedProductList(QString productId)
{
    QPointer<ProductController> self(this);
    const quint64 ticket = m_relatedLoads.start();
    ApiResponse response = co_await m_service->getRelatedProductList(productId);
    if (!self)
        co_return;
    // Only the product asked for last has its related products shown.
    if (!m_relatedLoads.isCurrent(ticket))
        co_return;
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else {
        std::optional<RecordList<Product>> list = readRecord<RecordList<Product>>(response.body());
        if (!list)
            co_return;
        relatedProductList = std::move(list->items);
    }
    notifyListeners();
}

void ProductController::removePrevRelatedProduct()
{
    relatedProductList.reset();
    m_relatedLoads.start();
}

#include "moc_product_controller.cpp"
