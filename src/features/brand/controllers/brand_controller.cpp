/*
 * Loads brands through the repository into two lists, one in the backend's order and one for show,
 * and sorts and ticks the shown one. A page 1 load adopts the cached row first and then the
 * network's answer, which is cached in turn; later pages append. Full-list and shop loads share
 * m_loads: each takes a ticket and checks it before adopting an answer. Views learn of a change
 * through notifyListeners, so a new path that alters the lists has to end with it.
 */
#include "features/brand/controllers/brand_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/message_sink.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>

BrandController::BrandController(std::shared_ptr<BrandRepoInterface> repository, std::shared_ptr<MessageSink> messages,
                                 QObject *parent)
    : ChangeNotifier(parent), m_repository(std::move(repository)), m_messages(std::move(messages))
{
}

QCoro::Task<void> BrandController::getBrandList(bool reload, int offset)
{
    // The controller may be destroyed during any co_await below, so members are touched again only
    // after self has been checked.
    QPointer<BrandController> self(this);
    const bool firstPage = offset == 1;
    // Page 1 starts a new generation and so makes older loads stale. A later page only borrows the
    // current one: it supersedes nothing, and is dropped if a new page 1 or a shop load starts
    // while it waits.
    const quint64 ticket = firstPage ? m_loads.start() : m_loads.current();

    if (firstPage) {
        std::optional<JsonDocument> cached = co_await m_repository->getCachedResponse(BrandEndpoints::firstPageRow);
        if (!self || !m_loads.isCurrent(ticket))
            co_return;
        if (cached) {
            if (std::optional<Brand> page = readRecord<Brand>(cached->root())) {
                // One read: both lists hold the same records.
                std::vector<std::shared_ptr<BrandModel>> brands = page->brands.value_or(std::vector<std::shared_ptr<BrandModel>>());
                brandModel = std::move(page);
                unsortedBrandList = brands;
                brandList = std::move(brands);
                m_pageHeld = 1;
                m_shopBrandsHeld = false;
                notifyListeners();
            } else {
                qDebug() << "Brands: the cached first page does not read; ignored";
            }
        }
    }
    // A reload keeps the brands on show until its answer replaces them; a shop's
    // brands never stand in for the shop-wide list.
    if (reload && m_shopBrandsHeld) {
        // For page 1 this runs only when no cached page was adopted above, since adopting one
        // drops the flag.
        unsortedBrandList.clear();
        brandList.clear();
        m_shopBrandsHeld = false;
    }

    ApiResponse response = co_await m_repository->getBrandList(offset);
    // A failure leaves without a message or a notification, so a cached page adopted above stays
    // on show.
    if (!self || !m_loads.isCurrent(ticket) || !response.isOk())
        co_return;
    std::optional<Brand> page = readRecord<Brand>(response.body());
    if (!page) {
        qDebug() << "Brands: an unreadable page" << offset << "; the lists stay as they were";
        co_return;
    }
    // An empty page 1 still replaces both lists, whereas an empty later page leaves them alone.
    if (firstPage && page->brands) {
        // Read again for the shown list: a tick there never marks the backend-order list.
        std::optional<std::vector<std::shared_ptr<BrandModel>>> shown = readBrandRecords(response.body());
        unsortedBrandList = *page->brands;
        brandList = shown.value_or(std::vector<std::shared_ptr<BrandModel>>());
        brandModel = std::move(page);
        m_pageHeld = 1;
        m_shopBrandsHeld = false;
        // Listeners are told after this write ends, though the lists have already changed.
        const bool stored = co_await m_repository->cacheResponse(BrandEndpoints::firstPageRow, *response.response);
        Q_UNUSED(stored);
        if (!self)
            co_return;
    } else if (page->brands && !page->brands->empty()) {
        std::optional<std::vector<std::shared_ptr<BrandModel>>> shown = readBrandRecords(response.body());
        unsortedBrandList.insert(unsortedBrandList.end(), page->brands->begin(), page->brands->end());
        if (shown)
            brandList.insert(brandList.end(), shown->begin(), shown->end());
        // Moved last, because page->brands is read until here.
        brandModel = std::move(page);
    }
    // A later page that came stands held even when it brought no brand (the model then
    // stays as it was): a pager asks on after it instead of asking it again.
    if (!firstPage && brandModel)
        m_pageHeld = std::max(m_pageHeld, offset);
    notifyListeners();
}

QCoro::Task<void> BrandController::getSellerWiseBrandList(qint64 sellerId)
{
    QPointer<BrandController> self(this);
    // A shop load starts a generation too, so a full-list answer still on its way cannot overwrite
    // the shop's brands, nor the other way round.
    const quint64 ticket = m_loads.start();
    ApiResponse response = co_await m_repository->getSellerWiseBrandList(sellerId);
    if (!self || !m_loads.isCurrent(ticket))
        co_return;
    if (!response.isOk()) {
        if (m_messages)
            ApiChecker::checkApi(*m_messages, response);
        notifyListeners();
        co_return;
    }
    std::optional<Brand> page = readRecord<Brand>(response.body());
    if (!page) {
        qDebug() << "Brands: an unreadable shop answer; the lists stay as they were";
        co_return;
    }
    unsortedBrandList.clear();
    // Tells a later getBrandList with reload set to empty the lists before it asks the network.
    m_shopBrandsHeld = true;
    if (page->brands) {
        unsortedBrandList = *page->brands;
        std::optional<std::vector<std::shared_ptr<BrandModel>>> shown = readBrandRecords(response.body());
        brandList = shown.value_or(std::vector<std::shared_ptr<BrandModel>>());
    }
    notifyListeners();
}

// The index is a place in brandList as shown now. With nothing ticked, toggling 3 stores 3 in
// checkedBrandIndexes and toggling it again removes it; an index outside the list changes nothing
// and notifies no one.
void BrandController::checkedToggleBrand(int index)
{
    if (index < 0 || size_t(index) >= brandList.size())
        return;
    BrandModel &brand = *brandList[size_t(index)];
    brand.isChecked = !brand.isChecked;
    const auto found = std::find(checkedBrandIndexes.begin(), checkedBrandIndexes.end(), index);
    if (brand.isChecked) {
        if (found == checkedBrandIndexes.end())
            checkedBrandIndexes.push_back(index);
    } else if (found != checkedBrandIndexes.end()) {
        checkedBrandIndexes.erase(found);
    }
    notifyListeners();
}

// Each sort starts from the backend's order, so topBrand restores it without a request. The names
// "Bata", "apple" and a missing one become missing, apple, Bata for A to Z. An unknown type keeps
// list and flags but still notifies.
void BrandController::sortBrandLis(int type)
{
    if (type == topBrand || type == alphabeticallyAz || type == alphabeticallyZa) {
        std::vector<std::shared_ptr<BrandModel>> sorted = unsortedBrandList;
        if (type != topBrand) {
            // Lower-cased names by code unit; a brand without a name sorts as empty text.
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const std::shared_ptr<BrandModel> &a, const std::shared_ptr<BrandModel> &b) {
                                 return a->name.value_or(QString()).toLower() < b->name.value_or(QString()).toLower();
                             });
            // Reversing the A to Z result also reverses brands of equal name, which the stable
            // sort had left in backend order.
            if (type == alphabeticallyZa)
                std::reverse(sorted.begin(), sorted.end());
        }
        brandList = std::move(sorted);
        topBrandChecked = type == topBrand;
        azChecked = type == alphabeticallyAz;
        zaChecked = type == alphabeticallyZa;
    }
    notifyListeners();
}

#include "moc_brand_controller.cpp"
