/*
 * Builds the rows, tick states and product type box that a product filter needs, and clears the
 * choices again. Categories and brands are read and toggled through the hooks of CatalogueTicks,
 * while authors, publishing houses and the product type live in SearchProductController, which
 * keeps separate people lists for a shop and for the search. The row builders copy each name and
 * tick state and pair them with a closure that toggles by position, so rows have to be built again
 * once a list changes.
 */
#include "features/search_product/widgets/catalogue_filter.h"

#include "app_context.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/search_product/domain/services/catalogue_ticks.h"
#include "core/config/shop_configuration.h"
#include "common/models/filter_id_lists.h"
#include "localization/language_constrants.h"

#include <QComboBox>
#include <QPointer>
#include <algorithm>

namespace {
// Sub-categories stand in under their category.
constexpr int kSubCategoryIndent = 25;
} // namespace

// The controller is held by reference and not owned, so it has to outlive this object.
CatalogueFilter::CatalogueFilter(SearchProductController &search, bool fromShop) : m_search(search), m_fromShop(fromShop)
{
}

// Hands out the controller's own list, not a copy: a write through the reference changes the
// controller although this method is const. While the optional is empty, peopleRows gives no rows.
std::optional<std::vector<AuthorModel>> &CatalogueFilter::authors() const
{
    return m_fromShop ? m_search.sellerAuthorList : m_search.authorList;
}

std::optional<std::vector<AuthorModel>> &CatalogueFilter::publishingHouses() const
{
    return m_fromShop ? m_search.sellerPublishingHouseList : m_search.publishingHouseList;
}

const QList<qint64> &CatalogueFilter::tickedAuthorIds() const
{
    return m_fromShop ? m_search.sellerSelectedAuthorIds : m_search.selectedAuthorIds;
}

const QList<qint64> &CatalogueFilter::tickedPublishingHouseIds() const
{
    return m_fromShop ? m_search.sellerSelectedPublishingHouseIds : m_search.selectedPublishingHouseIds;
}

// Unlike the author and publishing house lists, this index is shared by the shop and the search.
int CatalogueFilter::productType() const
{
    return m_search.productTypeIndex;
}

// Only the exact text "1" turns the choice on; a missing configuration, a missing model and an
// unset value all count as no.
bool CatalogueFilter::offersProductTypes()
{
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    return splash && splash->configModel
           && splash->configModel->digital_product_setting.value_or(QString()) == QLatin1String("1");
}

bool CatalogueFilter::anythingTicked() const
{
    // The hooks can be unset, so this one is tested before it is called.
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    return (ticks.anyTicked && ticks.anyTicked()) || !tickedAuthorIds().isEmpty()
           || !tickedPublishingHouseIds().isEmpty();
}

QList<ChangeNotifier *> CatalogueFilter::tickSources()
{
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    QList<ChangeNotifier *> sources;
    // The list holds pointers to the hooks, which avoids copying them. Sources without a notifier
    // are left out, so the result has no null entries.
    for (const auto *source : {&ticks.categoriesNotifier, &ticks.brandsNotifier, &ticks.shopProductsNotifier})
        if (ChangeNotifier *notifier = CatalogueTicks::notifierOf(*source))
            sources << notifier;
    return sources;
}

// Rows come in display order, each ticked category followed by its sub-categories. A ticked
// category with two sub-categories and then an unticked one give four rows, the second and third
// indented by 25.
std::vector<CatalogueFilter::Row> CatalogueFilter::categoryRows()
{
    std::vector<Row> rows;
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    const std::vector<CategoryModel> *categories = ticks.categories ? ticks.categories() : nullptr;
    if (!categories)
        return rows;
    for (int i = 0; i < int(categories->size()); ++i) {
        const CategoryModel &category = (*categories)[size_t(i)];
        // The closure refers to the shared ticks object and keeps a position, not an id: it must
        // run while that object lives and the list order still holds.
        rows.push_back({category.name, category.isChecked, [&ticks, i] { ticks.toggleCategory(i); }});
        // Sub-categories of an unticked category get no row, even if they are ticked themselves.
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
        // A null brand still gets a row, without a name and unticked, so that row numbers stay
        // equal to positions in the brand list.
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
    // The closures may be called after the controller is gone, so they watch it through a
    // QPointer. They take the flags by value and never capture this object, which may therefore be
    // shorter lived than its rows.
    QPointer<SearchProductController> search(&m_search);
    const bool fromShop = m_fromShop;
    for (int i = 0; i < int(list->size()); ++i) {
        const AuthorModel &entry = (*list)[size_t(i)];
        rows.push_back({entry.name, entry.isChecked, [search, i, publishingHouses, fromShop] {
                            if (!search)
                                return;
                            if (publishingHouses)
                                search->checkedTogglePublishingHouse(i, fromShop);
                            else
                                search->checkedToggleAuthors(i, fromShop);
                        }});
    }
    return rows;
}

// Does at once what a closure from peopleRows does later. The index is a position in the whole
// list and is not checked here.
void CatalogueFilter::togglePerson(bool publishingHouses, int index) const
{
    if (publishingHouses)
        m_search.checkedTogglePublishingHouse(index, m_fromShop);
    else
        m_search.checkedToggleAuthors(index, m_fromShop);
}

CatalogueFilter::TickedIds CatalogueFilter::tickedIds(const SearchProductController *search, bool fromShop)
{
    TickedIds ids;
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    if (const std::vector<CategoryModel> *categories = ticks.categories ? ticks.categories() : nullptr)
        ids.categories = FilterIdLists::categoryIds(*categories);
    if (const std::vector<std::shared_ptr<BrandModel>> *brands = ticks.brands ? ticks.brands() : nullptr)
        ids.brands = FilterIdLists::brandIds(*brands);
    // Without a controller the author and publishing house ids stay empty, while categories and
    // brands are still filled in.
    if (search) {
        ids.authors = fromShop ? search->sellerSelectedAuthorIds : search->selectedAuthorIds;
        ids.publishingHouses = fromShop ? search->sellerSelectedPublishingHouseIds : search->selectedPublishingHouseIds;
    }
    return ids;
}

// The box keeps a reference to `redrawing`, so that flag has to live as long as the box does.
// While it is true, index changes are not passed on to the controller.
QComboBox *CatalogueFilter::productTypeChoice(QWidget *parent, SearchProductController *search, const bool &redrawing)
{
    auto *choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("productType"));
    // The order of the entries is the meaning of the index: 0 is all products, 1 physical, 2
    // digital.
    choice->addItem(getTranslated("all_product_search"));
    choice->addItem(getTranslated("physical"));
    choice->addItem(getTranslated("digital"));
    QPointer<SearchProductController> controller(search);
    // Connected after the entries are added, because the first addItem moves the index from -1 to
    // 0 and would otherwise be reported as a choice.
    QObject::connect(choice, &QComboBox::currentIndexChanged, choice, [controller, &redrawing](int index) {
        if (controller && !redrawing && index >= 0)
            controller->setProductTypeIndex(index, true);
    });
    return choice;
}

void CatalogueFilter::showProductType(QComboBox *choice, int productType)
{
    // An index out of range is pulled to the nearest entry: 5 shows entry 2, -1 shows entry 0. A
    // changed index fires the box's signal, which is what the `redrawing` flag is there to
    // silence.
    choice->setCurrentIndex(std::clamp(productType, 0, 2));
}

QCoro::Task<void> CatalogueFilter::resetTicks(std::optional<qint64> sellerId, bool fromShop)
{
    // Watched through a QPointer because the controller can be destroyed while the coroutine waits
    // below.
    QPointer<SearchProductController> search(runController<SearchProductController>());
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    // The search, and a shop without an id, ask with seller id 0.
    if (ticks.readCategoriesAnew)
        co_await ticks.readCategoriesAnew(fromShop ? sellerId.value_or(0) : 0, fromShop);
    // Tested after the wait, as a test before it would prove nothing here. The categories are thus
    // read anew even when there is no controller to reset.
    if (!search)
        co_return;
    search->setFilterApply(false, std::nullopt);
    if (ticks.forgetTickedPositions)
        ticks.forgetTickedPositions();
    // Both pairs of id lists are emptied, whichever side `fromShop` names.
    search->selectedAuthorIds.clear();
    search->selectedPublishingHouseIds.clear();
    search->sellerSelectedAuthorIds.clear();
    search->sellerSelectedPublishingHouseIds.clear();
    search->resetChecked(sellerId, fromShop);
    search->setProductTypeIndex(0, false);
}
