/*
 * Reads and changes the filter ticks while keeping none itself: an object carries only its scope
 * flag, and the lists and ticks are reached through the hooks of the run's CatalogueTicks. An
 * unset hook or a null answer becomes an empty value, so callers can read without checking which
 * features are there. The row builders turn the lists into rows whose closures toggle by list
 * position, so rows have to be built again once a list changes. The product type combo box and the
 * reset write back through the same hooks.
 */
#include "common/product/catalogue_filter.h"

#include "app_context.h"
#include "common/models/filter_id_lists.h"
#include "common/product/catalogue_ticks.h"
#include "core/config/shop_configuration.h"
#include "helper/change_notifier.h"
#include "localization/language_constrants.h"

#include <QComboBox>
#include <QPointer>
#include <algorithm>

namespace {
// Sub-categories stand in under their category.
constexpr int kSubCategoryIndent = 25;

// The search's part of the run's ticks: empty when the search feature is not there.
const CatalogueTicks::Search &runSearch() { return CatalogueTicks::ofRun().search; }

// The value a hook holds for a scope, or an empty one when nothing holds it.
template<typename T>
const T &heldOr(const std::function<const T *(bool)> &source, bool fromShop)
{
    // Static because a reference to it is returned: a local would be gone by then. For the people
    // lists the empty value is an unset optional, for the ids an empty list.
    static const T none{};
    // The result refers straight to what the hook points at and is not a copy, so it is good only
    // as long as the holder keeps that value.
    const T *held = source ? source(fromShop) : nullptr;
    return held ? *held : none;
}
} // namespace

CatalogueFilter::CatalogueFilter(bool fromShop) : m_fromShop(fromShop) {}

const std::optional<std::vector<AuthorModel>> &CatalogueFilter::authors() const
{
    return heldOr(runSearch().authors, m_fromShop);
}

const std::optional<std::vector<AuthorModel>> &CatalogueFilter::publishingHouses() const
{
    return heldOr(runSearch().publishingHouses, m_fromShop);
}

const QList<qint64> &CatalogueFilter::tickedAuthorIds() const
{
    return heldOr(runSearch().tickedAuthorIds, m_fromShop);
}

const QList<qint64> &CatalogueFilter::tickedPublishingHouseIds() const
{
    return heldOr(runSearch().tickedPublishingHouseIds, m_fromShop);
}

int CatalogueFilter::productType() const
{
    const CatalogueTicks::Search &search = runSearch();
    return search.productType ? search.productType() : 0;
}

bool CatalogueFilter::offersProductTypes()
{
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    // Only the exact text "1" turns the choice on; a missing controller, configuration or setting
    // gives false.
    return splash && splash->configModel
           && splash->configModel->digital_product_setting.value_or(QString()) == QLatin1String("1");
}

bool CatalogueFilter::anythingTicked() const
{
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    // The authors and publishing houses are asked for this object's scope only. A chosen product
    // type alone does not count as a tick.
    return (ticks.anyTicked && ticks.anyTicked()) || !tickedAuthorIds().isEmpty()
           || !tickedPublishingHouseIds().isEmpty();
}

QList<ChangeNotifier *> CatalogueFilter::tickSources()
{
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    QList<ChangeNotifier *> sources;
    // Goes over pointers to the hooks so that the functions are not copied. A hook without a
    // notifier is left out, so the list holds no nulls and may be empty.
    for (const auto *source : {&ticks.categoriesNotifier, &ticks.brandsNotifier, &ticks.shopProductsNotifier})
        if (ChangeNotifier *notifier = CatalogueTicks::notifierOf(*source))
            sources << notifier;
    return sources;
}

ChangeNotifier *CatalogueFilter::searchSource()
{
    return CatalogueTicks::notifierOf(runSearch().notifier);
}

std::vector<CatalogueFilter::Row> CatalogueFilter::categoryRows()
{
    std::vector<Row> rows;
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    const std::vector<CategoryModel> *categories = ticks.categories ? ticks.categories() : nullptr;
    if (!categories)
        return rows;
    for (int i = 0; i < int(categories->size()); ++i) {
        const CategoryModel &category = (*categories)[size_t(i)];
        // The closure may hold `ticks` by reference because the run's ticks are a static object.
        // It names the category by position, so it fits only the list it was built from, and
        // `toggleCategory` has to be filled wherever `categories` is.
        rows.push_back({category.name, category.isChecked, [&ticks, i] { ticks.toggleCategory(i); }});
        // An unticked category hides its sub-categories: a ticked one with two of them, followed
        // by an unticked one with three, gives four rows.
        if (!category.isChecked || !category.childes)
            continue;
        for (int j = 0; j < int(category.childes->size()); ++j) {
            const SubCategory &sub = (*category.childes)[size_t(j)];
            rows.push_back({sub.name, sub.isChecked, [&ticks, i, j] { ticks.toggleSubCategory(i, j); },
                            kSubCategoryIndent});
        }
    }
    return rows;
}

std::vector<CatalogueFilter::Row> CatalogueFilter::brandRows()
{
    std::vector<Row> rows;
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    const std::vector<std::shared_ptr<BrandModel>> *brands = ticks.brands ? ticks.brands() : nullptr;
    if (!brands)
        return rows;
    for (int i = 0; i < int(brands->size()); ++i) {
        const std::shared_ptr<BrandModel> &brand = (*brands)[size_t(i)];
        // A null brand still gets a row, nameless and unticked, so that row numbers stay equal to
        // positions in the brand list.
        rows.push_back({brand ? brand->name : std::nullopt, brand && brand->isChecked,
                        [&ticks, i] { ticks.toggleBrand(i); }});
    }
    return rows;
}

std::vector<CatalogueFilter::Row> CatalogueFilter::peopleRows(bool publishingHouses) const
{
    std::vector<Row> rows;
    const std::optional<std::vector<AuthorModel>> &list = publishingHouses ? this->publishingHouses() : authors();
    if (!list)
        return rows;
    for (int i = 0; i < int(list->size()); ++i) {
        const AuthorModel &entry = (*list)[size_t(i)];
        // Captures a copy of the filter, which is just its scope flag, so the row may outlive the
        // object that built it.
        rows.push_back({entry.name, entry.isChecked,
                        [filter = *this, i, publishingHouses] { filter.togglePerson(publishingHouses, i); }});
    }
    return rows;
}

void CatalogueFilter::togglePerson(bool publishingHouses, int index) const
{
    const CatalogueTicks::Search &search = runSearch();
    const std::function<void(int, bool)> &toggle = publishingHouses ? search.togglePublishingHouse : search.toggleAuthor;
    if (toggle)
        toggle(index, m_fromShop);
}

CatalogueFilter::TickedIds CatalogueFilter::tickedIds(bool fromShop)
{
    TickedIds ids;
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    if (const std::vector<CategoryModel> *categories = ticks.categories ? ticks.categories() : nullptr)
        ids.categories = FilterIdLists::categoryIds(*categories);
    if (const std::vector<std::shared_ptr<BrandModel>> *brands = ticks.brands ? ticks.brands() : nullptr)
        ids.brands = FilterIdLists::brandIds(*brands);
    // Without the search's notifier both people lists stay empty and their hooks are not asked.
    if (searchSource()) {
        const CatalogueFilter filter(fromShop);
        ids.authors = filter.tickedAuthorIds();
        ids.publishingHouses = filter.tickedPublishingHouseIds();
    }
    return ids;
}

std::optional<QString> CatalogueFilter::productTypeText()
{
    const CatalogueTicks::Search &search = runSearch();
    if (!searchSource() || !search.productTypeText)
        return std::nullopt;
    return search.productTypeText();
}

QComboBox *CatalogueFilter::productTypeChoice(QWidget *parent, const bool &redrawing)
{
    auto *choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("productType"));
    // The order of the items is the product type's numbering: the index goes to `setProductType`
    // unchanged, so moving an item would change what it chooses.
    choice->addItem(getTranslated("all_product_search"));
    choice->addItem(getTranslated("physical"));
    choice->addItem(getTranslated("digital"));
    // Connected after the items are added, because adding the first one moves the index from -1 to
    // 0 and would otherwise count as a choice. `redrawing` is held by reference and read at each
    // change, so the caller's flag must live as long as the combo box can signal.
    QObject::connect(choice, &QComboBox::currentIndexChanged, choice, [&redrawing](int index) {
        const CatalogueTicks::Search &search = runSearch();
        // An index of -1 means that no item is current, which is not a product type.
        if (!redrawing && index >= 0 && search.setProductType)
            search.setProductType(index, true);
    });
    return choice;
}

void CatalogueFilter::showProductType(QComboBox *choice, int productType)
{
    // Keeps the index on one of the three items: 5 shows as 2, and -1 as 0. A changed index fires
    // the signal connected in productTypeChoice, so the caller's `redrawing` flag should be true
    // during this call.
    choice->setCurrentIndex(std::clamp(productType, 0, 2));
}

QCoro::Task<void> CatalogueFilter::resetTicks(std::optional<qint64> sellerId, bool fromShop)
{
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    // Held weakly because the search's controller may be destroyed while the categories are
    // awaited; the pointer then turns null by itself.
    QPointer<ChangeNotifier> search(searchSource());
    // The seller's id counts only in a shop's scope; for all shops, or without an id, 0 is passed.
    if (ticks.readCategoriesAnew)
        co_await ticks.readCategoriesAnew(fromShop ? sellerId.value_or(0) : 0, fromShop);
    // Looked at only after the wait: null means there was no search controller to begin with or
    // that it went away meanwhile, and the steps below are skipped in both cases.
    if (!search)
        co_return;
    if (ticks.search.markUnfiltered)
        ticks.search.markUnfiltered();
    if (ticks.forgetTickedPositions)
        ticks.forgetTickedPositions();
    if (ticks.search.untickPeople)
        ticks.search.untickPeople(sellerId, fromShop);
    if (ticks.search.setProductType)
        ticks.search.setProductType(0, false);
}
