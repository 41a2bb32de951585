/*
 * Runs the product search and keeps its state in public fields that the screens read after
 * notifyListeners(). Requests are coroutines: each one waits for the service, checks that the
 * controller still exists, and only then writes its answer into the fields. First pages and
 * suggestions also take a ticket, so that an answer overtaken by a newer one is dropped. A first
 * page has to be sent before later pages, because those reuse its stored request. The search
 * history is kept both in a list here and in the service's storage, and the methods change the two
 * together.
 */
#include "features/search_product/controllers/search_product_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/fire_and_forget.h"
#include "helper/message_sink.h"
#include "helper/record_list.h"

#include <QDebug>
#include <QVariant>
#include <algorithm>

namespace {

// Flips one entry's tick and keeps `ids` in step with it: ticking the entry with id 7 adds 7,
// ticking it again removes it. A list that isn't loaded or an index outside it changes nothing.
// The contains() check keeps an id from being listed twice, for instance when a reloaded list
// shows an already selected entry as unticked.
void toggle(std::optional<std::vector<AuthorModel>> &list, QList<qint64> &ids, int index)
{
    if (!list || index < 0 || size_t(index) >= list->size())
        return;
    AuthorModel &entry = (*list)[size_t(index)];
    entry.isChecked = !entry.isChecked;
    const qint64 id = entry.id.value_or(0);
    if (entry.isChecked) {
        if (!ids.contains(id))
            ids << id;
    } else {
        ids.removeOne(id);
    }
}

} // namespace

// The position in this list is the filterIndex the screens pass around, and the first entry is the
// default, so reordering it changes both.
const std::vector<SearchProductController::SortOption> &SearchProductController::sortOptions()
{
    static const std::vector<SortOption> options = {
        {QStringLiteral("latest"), QStringLiteral("latest_products")},
        {QStringLiteral("a-z"), QStringLiteral("alphabetically_az")},
        {QStringLiteral("z-a"), QStringLiteral("alphabetically_za")},
        {QStringLiteral("low-high"), QStringLiteral("low_to_high_price")},
        {QStringLiteral("high-low"), QStringLiteral("high_to_low_price")},
    };
    return options;
}

QString SearchProductController::productTypeText(int productTypeIndex)
{
    if (productTypeIndex == 0)
        return QStringLiteral("all");
    if (productTypeIndex == 1)
        return QStringLiteral("physical");
    return QStringLiteral("digital");
}

SearchProductController::SearchProductController(std::shared_ptr<SearchProductServiceInterface> service,
                                                 std::shared_ptr<MessageSink> messages, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
}

// The old field's text is saved before the switch, because searchText() reads only the attached
// field from then on. With a null `field` that saved text becomes the search text.
void SearchProductController::attachSearchField(QObject *field)
{
    if (m_field)
        m_ownText = m_field->property("text").toString();
    m_field = field;
}

QString SearchProductController::searchText() const
{
    return m_field ? m_field->property("text").toString() : m_ownText;
}

// Both copies are written, so the text survives when the field is destroyed and m_field turns
// null.
void SearchProductController::setSearchText(const QString &text)
{
    m_ownText = text;
    if (m_field)
        m_field->setProperty("text", text);
}

// The arguments are taken by value because the coroutine outlives the caller's statement;
// references could dangle after the first wait.
QCoro::Task<void> SearchProductController::searchProduct(int page, QString query, SearchFilters filters)
{
    QPointer<SearchProductController> self(this);
    const bool firstPage = page == 1;
    SentSearch sent;
    quint64 ticket = 0;
    if (firstPage) {
        // An empty query leaves the field's text as it is, though the empty query is still what
        // gets sent.
        if (!query.isEmpty())
            setSearchText(query);
        sent = SentSearch{query, std::move(filters), productTypeText(productTypeIndex)};
        m_lastFirstPage = sent;
        // Starting a ticket outdates the requests before it, including later pages of the previous
        // search.
        ticket = m_searches.start();
        isLoading = true;
        notifyListeners();
    } else {
        // A later page belongs to the last first page, not to what the field holds now.
        if (!m_lastFirstPage)
            co_return;
        sent = *m_lastFirstPage;
        // A later page shares the ticket of its first page instead of starting one, so it doesn't
        // outdate its siblings but falls with them when a new search begins.
        ticket = m_searches.current();
    }

    ApiResponse response = co_await m_service->getSearchProductList(sent.query, sent.filters, page, sent.productType);
    // isLoading is left alone here: when the ticket is outdated, a newer first page has set it and
    // will clear it itself.
    if (!self || !m_searches.isCurrent(ticket))
        co_return;
    // A failed request keeps the results already shown; they are dropped only once a successful
    // first page arrives.
    if (!response.isOk()) {
        if (m_messages)
            ApiChecker::checkApi(*m_messages, response);
        if (firstPage)
            isLoading = false;
        notifyListeners();
        co_return;
    }
    std::optional<ProductModel> model = readRecord<ProductModel>(response.body());
    if (firstPage) {
        searchedProduct.reset();
        if (!model)
            qDebug() << "Search: an unreadable first page; no result";
        // The price range moves only to bounds the answer carries, and they are read before the
        // model is moved away.
        if (model && model->products) {
            if (model->min_price)
                minFilterValue = *model->min_price;
            if (model->max_price)
                maxFilterValue = *model->max_price;
            searchedProduct = std::move(model);
        }
        isLoading = false;
        // A later page is appended: 10 products shown plus 10 received make 20, and the offset and
        // total come from the newest answer. Without products on either side nothing is merged.
        notifyListeners();
    } else if (model && model->products && searchedProduct && searchedProduct->products) {
        std::vector<Product> &shown = *searchedProduct->products;
        shown.insert(shown.end(), model->products->begin(), model->products->end());
        searchedProduct->offset = model->offset;
        searchedProduct->total_size = model->total_size;
    }
    notifyListeners();
}

// Index 3 sets sortBy to "low-high". An index outside the options is still stored but leaves
// sortBy unchanged.
void SearchProductController::setFilterIndex(int index)
{
    filterIndex = index;
    if (index >= 0 && size_t(index) < sortOptions().size())
        sortBy = sortOptions()[size_t(index)].wireValue;
    notifyListeners();
}

// Silent, unlike setFilterIndex(): listeners aren't told.
void SearchProductController::setInitialFilerData()
{
    filterIndex = 0;
    sortBy = sortOptions().front().wireValue;
}

// A flag passed as nullopt keeps its value, so either can be set alone.
void SearchProductController::setFilterApply(std::optional<bool> filtered, std::optional<bool> sorted)
{
    if (filtered)
        isFiltered = *filtered;
    if (sorted)
        isSorted = *sorted;
    notifyListeners();
}

void SearchProductController::setProductTypeIndex(int index, bool notify)
{
    productTypeIndex = index;
    if (notify)
        notifyListeners();
}

// Doesn't notify. A later first page may overwrite both values with the bounds from its answer.
void SearchProductController::setFilterValue(double start, double end)
{
    minFilterValue = start;
    maxFilterValue = end;
}

void SearchProductController::checkedToggleAuthors(int index, bool fromShop)
{
    if (fromShop)
        toggle(sellerAuthorList, sellerSelectedAuthorIds, index);
    else
        toggle(authorList, selectedAuthorIds, index);
    notifyListeners();
}

void SearchProductController::checkedTogglePublishingHouse(int index, bool fromShop)
{
    if (fromShop)
        toggle(sellerPublishingHouseList, sellerSelectedPublishingHouseIds, index);
    else
        toggle(publishingHouseList, selectedPublishingHouseIds, index);
    notifyListeners();
}

// Starts both loads and returns without waiting for them. The seller counts only with `fromShop`;
// otherwise the general lists are loaded, even when an id is given.
void SearchProductController::resetChecked(std::optional<qint64> sellerId, bool fromShop)
{
    const std::optional<qint64> seller = fromShop ? sellerId : std::nullopt;
    fireAndForget(getAuthorList(seller), "Author list");
    fireAndForget(getPublishingHouseList(seller), "Publishing house list");
}

QCoro::Task<void> SearchProductController::getAuthorList(std::optional<qint64> sellerId)
{
    return loadDigitalList(DigitalList::authors, sellerId);
}

QCoro::Task<void> SearchProductController::getPublishingHouseList(std::optional<qint64> sellerId)
{
    return loadDigitalList(DigitalList::publishingHouses, sellerId);
}

// Shared by the author and publishing-house lists, which have the same record type. The seller id
// decides the request and also the field that receives the answer. A failed or unreadable answer
// keeps the previous list and shows the user no message.
QCoro::Task<void> SearchProductController::loadDigitalList(DigitalList which, std::optional<qint64> sellerId)
{
    QPointer<SearchProductController> self(this);
    const bool authors = which == DigitalList::authors;
    QCoro::Task<ApiResponse> request =
        authors ? m_service->getAuthorList(sellerId) : m_service->getPublishingHouse(sellerId);
    ApiResponse response = co_await std::move(request);
    if (!self || !response.isOk())
        co_return;
    std::optional<RecordList<AuthorModel>> list = readRecord<RecordList<AuthorModel>>(response.body());
    if (!list) {
        qDebug() << "Search: an unreadable author or publishing-house list; kept the previous one";
        co_return;
    }
    std::optional<std::vector<AuthorModel>> &target =
        sellerId ? (authors ? sellerAuthorList : sellerPublishingHouseList)
                 : (authors ? authorList : publishingHouseList);
    target = std::move(list->items);
    notifyListeners();
}

void SearchProductController::clearSellerAuthorHouse()
{
    sellerSelectedAuthorIds.clear();
    sellerSelectedPublishingHouseIds.clear();
    // The lists become empty rather than unset, which is how they differ from lists that were
    // never loaded.
    sellerAuthorList = std::vector<AuthorModel>();
    sellerPublishingHouseList = std::vector<AuthorModel>();
}

QCoro::Task<void> SearchProductController::getSuggestionProductName(QString text)
{
    QPointer<SearchProductController> self(this);
    const quint64 ticket = m_suggestions.start();
    ApiResponse response = co_await m_service->getSearchProductName(text);
    // A failed answer, or one overtaken by a newer adopted one, leaves the suggestions as they
    // are.
    if (!self || !response.isOk() || m_suggestions.isOutdated(ticket))
        co_return;
    std::optional<SuggestionModel> model = readRecord<SuggestionModel>(response.body());
    if (!model)
        co_return;
    if (model->products) {
        // A nameless entry goes from both lists so that positions match.
        std::vector<Products> &products = *model->products;
        // Must run before the names are collected, as the loop below dereferences each name.
        // Entries "A", nameless, "B" leave A and B in both lists, so position 1 means B in either.
        products.erase(std::remove_if(products.begin(), products.end(), [](const Products &p) { return !p.name; }),
                       products.end());
    }
    suggestionNames.clear();
    if (model->products) {
        for (const Products &product : *model->products)
            suggestionNames << *product.name;
    }
    suggestionModel = std::move(model);
    // Reported only after the answer has been taken over, so a failed or unreadable answer never
    // counts as adopted.
    m_suggestions.adopted(ticket);
    notifyListeners();
}

bool SearchProductController::setSelectedProductId(int position, std::optional<qint64> compareId)
{
    const std::vector<Products> *products =
        suggestionModel && suggestionModel->products ? &*suggestionModel->products : nullptr;
    // The order of the checks matters: the entry is looked at only after the list and the position
    // have proved valid.
    if (!products || position < 0 || position >= int(products->size()) || !(*products)[size_t(position)].id)
        return false;
    selectedProductId = *(*products)[size_t(position)].id;
    // The compare list is updated before listeners are told, so they already see the change when
    // they redraw.
    if (m_comparePicker)
        m_comparePicker(selectedProductId, compareId);
    notifyListeners();
    return true;
}

void SearchProductController::initHistoryList()
{
    historyList = m_service->getSavedSearchProductName();
}

// The text goes to the service each time, but the list here takes it only once.
void SearchProductController::saveSearchAddress(const QString &text)
{
    m_service->saveSearchProductName(text);
    if (!historyList.contains(text))
        historyList << text;
    notifyListeners();
}

void SearchProductController::removeSearchAddress(int index)
{
    if (index < 0 || index >= historyList.size())
        return;
    historyList.removeAt(index);
    // The storage is rewritten from the shortened list: removing index 1 from a, b, c clears it
    // and saves a, then c, which keeps the order.
    m_service->clearSavedSearchProductName();
    for (const QString &entry : std::as_const(historyList))
        m_service->saveSearchProductName(entry);
    notifyListeners();
}

void SearchProductController::clearSearchAddress()
{
    m_service->clearSavedSearchProductName();
    historyList.clear();
    notifyListeners();
}

// Drops the result and the price range together, since the range may have come from that result.
// The query text, sort order and ticked entries stay.
void SearchProductController::cleanSearchProduct(bool notify)
{
    searchedProduct.reset();
    minFilterValue = 0.0;
    maxFilterValue = 0.0;
    if (notify)
        notifyListeners();
}

#include "moc_search_product_controller.cpp"
