/*
 * Builds a sheet of tickable filters and keeps it in step with ticks that are stored outside it.
 * The constructor makes the fixed widgets; retranslate() then gives them text and colour, and
 * redraw() decides which sections show and fills their rows from CatalogueFilter. Controller and
 * catalogue notifiers lead back to redraw(), so the rows are a view of the ticks and never their
 * source. apply() gathers the ticked ids and starts a search or, for a shop, a coroutine that
 * closes the sheet after a good load. That coroutine and reset() may outlive the sheet, so both
 * test for it after they resume.
 */
#include "features/search_product/widgets/product_filter_dialog.h"

#include "app_context.h"
#include "common/basewidget/category_filter_item.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_loader_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "common/product/catalogue_ticks.h"
#include "common/models/filter_id_lists.h"
#include "features/search_product/widgets/filter_suggestion_field.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The categories scroll inside a box of their own, between these heights.
constexpr int kCategoryListMin = 40;
// Past this height the list scrolls; the bounds are applied in redraw().
constexpr int kCategoryListMax = 350;

} // namespace

// Needs a current context in navigatorKey, since the search controller is read from it before
// anything else is built. The order at the end matters too: retranslate() and redraw() reach for
// nearly every member widget, so they run once all of them exist.
ProductFilterDialog::ProductFilterDialog(std::optional<qint64> shopSellerId, bool fromShop, QWidget *parent)
    : QWidget(parent), m_sellerId(shopSellerId), m_fromShop(fromShop),
      m_search(navigatorKey.currentContext()->read<SearchProductController>())
{
    setObjectName(QStringLiteral("ProductFilterDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 16);
    layout->setSpacing(8);
    auto *handle = new QWidget(this);
    handle->setObjectName(QStringLiteral("dragHandle"));
    handle->setFixedSize(35, 4);
    layout->addWidget(handle, 0, Qt::AlignHCenter);

    auto *header = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    header->addWidget(m_title, 1);
    m_reset = new QPushButton(this);
    m_reset->setObjectName(QStringLiteral("reset"));
    m_reset->setIcon(QIcon(WidgetStyle::assetPath(QStringLiteral("assets/images/reset.png"))));
    m_reset->setIconSize(QSize(20, 20));
    m_reset->setFlat(true);
    m_reset->setCursor(Qt::PointingHandCursor);
    // Nothing ticked: its room stays, empty, so that the header keeps its height.
    QSizePolicy keep = m_reset->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_reset->setSizePolicy(keep);
    // The flag is tested here and not inside reset(), so clicks made while a reset is still
    // waiting for its lists start no second one.
    connect(m_reset, &QPushButton::clicked, this, [this] {
        if (!m_resetting)
            fireAndForget(reset(), "Filter reset");
    });
    header->addWidget(m_reset);
    layout->addLayout(header);

    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("sections"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    // Made without a parent because the scroll area takes ownership in setWidget() below.
    auto *content = new QWidget;
    auto *sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(6);

    m_typeTitle = heading("product_type", content);
    sections->addWidget(m_typeTitle);
    // The choice is handed m_redrawing, the flag that redraw() raises while it sets the type
    // itself.
    m_type = CatalogueFilter::productTypeChoice(content, m_redrawing);
    sections->addWidget(m_type);

    m_categoryTitle = heading("CATEGORY", content);
    sections->addWidget(m_categoryTitle);
    sections->addWidget(divider(content));
    m_categoryArea = new QScrollArea(content);
    m_categoryArea->setObjectName(QStringLiteral("categoryList"));
    m_categoryArea->setWidgetResizable(true);
    m_categoryArea->setFrameShape(QFrame::NoFrame);
    m_categoryArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_categoryArea->viewport()->setAutoFillBackground(false);
    // No parent here either: the box becomes the scroll area's child on the next line. The other
    // three lists sit straight in the content and scroll with the whole sheet.
    m_categories = rowList(nullptr);
    m_categoryArea->setWidget(m_categories.box);
    m_categories.box->setAutoFillBackground(false);
    sections->addWidget(m_categoryArea);

    m_brandTitle = heading("brand", content);
    sections->addWidget(m_brandTitle);
    // Kept as a member, unlike the divider under the categories, because redraw() hides it
    // together with the brands.
    m_brandDivider = divider(content);
    sections->addWidget(m_brandDivider);
    m_brands = rowList(content);
    sections->addWidget(m_brands.box);

    m_authorTitle = heading("author_creator_artist", content);
    sections->addWidget(m_authorTitle);
    m_authorSearch = new FilterSuggestionField("search_by_author", this, content);
    m_authorSearch->setObjectName(QStringLiteral("authorSearch"));
    sections->addWidget(m_authorSearch);
    m_authors = rowList(content);
    sections->addWidget(m_authors.box);

    m_houseTitle = heading("publishing_house", content);
    sections->addWidget(m_houseTitle);
    m_houseSearch = new FilterSuggestionField("search_by_publishing_house", this, content);
    m_houseSearch->setObjectName(QStringLiteral("publishingHouseSearch"));
    sections->addWidget(m_houseSearch);
    m_houses = rowList(content);
    sections->addWidget(m_houses.box);
    sections->addStretch();
    area->setWidget(content);
    // Set after setWidget, which fills the content: the sheet's own colour all through.
    content->setAutoFillBackground(false);
    layout->addWidget(area, 1);

    // Added to the outer layout, below the scrolling sections, so it stays in reach however long
    // the lists are.
    m_apply = new CustomButton({.onTap = [this] { apply(); }}, this);
    m_apply->setObjectName(QStringLiteral("apply"));
    layout->addWidget(m_apply);

    // Both fields report a position in the list of names that redraw() gave them; the flag tells
    // pickPerson() which of the two lists is meant.
    connect(m_authorSearch, &FilterSuggestionField::picked, this, [this](int position) { pickPerson(false, position); });
    connect(m_houseSearch, &FilterSuggestionField::picked, this, [this](int position) { pickPerson(true, position); });
    connect(m_search, &SearchProductController::changed, this, &ProductFilterDialog::redraw);
    // A notifier can be absent, so each one is tested before it is connected. Without it the sheet
    // just isn't redrawn by that source.
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    if (ChangeNotifier *categories = CatalogueTicks::notifierOf(ticks.categoriesNotifier))
        connect(categories, &ChangeNotifier::changed, this, &ProductFilterDialog::redraw);
    if (ChangeNotifier *brands = CatalogueTicks::notifierOf(ticks.brandsNotifier))
        connect(brands, &ChangeNotifier::changed, this, &ProductFilterDialog::redraw);
    // The shop's products load anew behind the sheet (apply, reset): it draws again.
    if (ChangeNotifier *products = CatalogueTicks::notifierOf(ticks.shopProductsNotifier))
        connect(products, &ChangeNotifier::changed, this, &ProductFilterDialog::redraw);
    retranslate();
    redraw();
}

// The height is the layout's own, raised to 560 and then cut to the cap. In a window 1000 high the
// cap is 900, so a layout asking for 400 gets 560 and one asking for 1200 gets 900. In a window
// 600 high the cap of 540 wins over the 560. The cap itself never falls below 200, and it is 700
// when the sheet has no other window around it.
QSize ProductFilterDialog::sizeHint() const
{
    // At most 90 % of the window high (the navigator caps a sheet there too).
    const QWidget *window = this->window();
    const int cap = window && window != this ? window->height() * 9 / 10 : 700;
    return {QWidget::sizeHint().width(), qMin(qMax(QWidget::sizeHint().height(), 560), qMax(200, cap))};
}

// The label stays blank until retranslate() looks up the key stored here as a property. sections()
// reports the same property, so its answer doesn't depend on the language.
QLabel *ProductFilterDialog::heading(const char *key, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setProperty("headingKey", QString::fromLatin1(key));
    label->setContentsMargins(0, 8, 0, 0);
    return label;
}

// retranslate() finds these lines by their object name to colour them, so a divider made under
// another name would get no colour.
QWidget *ProductFilterDialog::divider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("divider"));
    line->setFixedHeight(1);
    return line;
}

// The struct is returned by value, but the widgets it points to belong to their Qt parents;
// copying a RowList copies pointers, not rows.
ProductFilterDialog::RowList ProductFilterDialog::rowList(QWidget *parent)
{
    RowList list;
    list.box = new QWidget(parent);
    list.box->setAutoFillBackground(false);
    list.layout = new QVBoxLayout(list.box);
    list.layout->setContentsMargins(0, 0, 0, 0);
    list.layout->setSpacing(0);
    return list;
}

// Makes the list show the given rows, building new items only when the count differs. If ticking a
// category brings 3 sub-categories under it, 8 rows become 11 and the list is rebuilt; a tick that
// leaves the count alone just updates the items in place.
void ProductFilterDialog::fill(RowList &list, const std::vector<CatalogueFilter::Row> &rows)
{
    if (int(rows.size()) != list.items.size()) {
        // The row being tapped may be the one that asked for this: old rows go once the
        // event loop turns.
        for (CategoryFilterItem *item : std::as_const(list.items)) {
            // Deletion comes later, so the old item leaves the layout and is hidden at once.
            // Otherwise it would stand among the new rows until the event loop turns.
            list.layout->removeWidget(item);
            item->hide();
            item->deleteLater();
        }
        list.items.clear();
        for (const CatalogueFilter::Row &row : rows) {
            auto *item = new CategoryFilterItem({row.name, row.checked, row.toggle}, list.box);
            list.layout->addWidget(item);
            list.items << item;
        }
    }
    // From here both lists have the same length, so one index serves both. New items pass through
    // as well, because their indent is set only here.
    for (int i = 0; i < list.items.size(); ++i) {
        const CatalogueFilter::Row &row = rows[size_t(i)];
        CategoryFilterItem *item = list.items[i];
        item->setTitle(row.name);
        item->setChecked(row.checked);
        // The tap handler is renewed along with the title: after a reload of equal length, the
        // item at this place may stand for another entry.
        item->setOnTap(row.toggle);
        item->setContentsMargins(row.indent, 0, 0, 0);
    }
}

// Gathers the items from the four lists in the order they stand on the sheet. isVisibleTo(this)
// asks whether a box would show if the sheet did, so the answer also holds before the sheet is on
// screen, and it counts rows that are scrolled out of sight.
QList<CategoryFilterItem *> ProductFilterDialog::rows() const
{
    QList<CategoryFilterItem *> shown;
    for (const RowList *list : {&m_categories, &m_brands, &m_authors, &m_houses})
        if (list->box->isVisibleTo(this))
            shown << list->items;
    return shown;
}

// The first match wins in the order of rows(): if a brand and an author share a title, the brand's
// row is returned. Gives null when no shown row has the title.
CategoryFilterItem *ProductFilterDialog::rowTitled(const QString &title) const
{
    for (CategoryFilterItem *row : rows()) {
        if (row->titleLabel()->text() == title)
            return row;
    }
    return nullptr;
}

// "CATEGORY" is in the result even with no categories to list, as redraw() hides that section's
// box but not its heading.
QStringList ProductFilterDialog::sections() const
{
    QStringList keys;
    for (QLabel *label : {m_typeTitle, m_categoryTitle, m_brandTitle, m_authorTitle, m_houseTitle})
        if (label->isVisibleTo(this))
            keys << label->property("headingKey").toString();
    return keys;
}

// Brings the whole sheet in line with the stored ticks, and can be run at any time and as often as
// wanted. The product type steers the sections: 0 (all) allows brands and people, 1 (physical)
// brands only, 2 (digital) people only.
void ProductFilterDialog::redraw()
{
    const CatalogueFilter filter(m_fromShop);
    const bool offersTypes = CatalogueFilter::offersProductTypes();
    m_typeTitle->setVisible(offersTypes);
    m_type->setVisible(offersTypes);
    // Up just while the stored type is being shown, so that this change can be told from one the
    // shopper makes.
    m_redrawing = true;
    const int type = filter.productType();
    CatalogueFilter::showProductType(m_type, type);
    m_redrawing = false;
    m_reset->setVisible(filter.anythingTicked());

    // Categories, with the sub-categories of each ticked one under it, in a box of
    // their own that scrolls once it is full.
    const std::vector<CatalogueFilter::Row> categories = CatalogueFilter::categoryRows();
    m_categoryArea->setVisible(!categories.empty());
    fill(m_categories, categories);
    // The box takes exactly the height its rows ask for, within the bounds. Three rows of 44 give
    // 132; ten would give 440, which is cut to 350 and scrolls; a single row of 30 is given 40.
    int height = 0;
    for (CategoryFilterItem *item : std::as_const(m_categories.items))
        height += item->sizeHint().height();
    m_categoryArea->setFixedHeight(qBound(kCategoryListMin, height, kCategoryListMax));

    const std::vector<CatalogueFilter::Row> brands = CatalogueFilter::brandRows();
    const bool showBrands = (type == 0 || type == 1) && !brands.empty();
    m_brandTitle->setVisible(showBrands);
    m_brandDivider->setVisible(showBrands);
    m_brands.box->setVisible(showBrands);
    // Hidden brands are given an empty list, so no old rows wait behind the hidden box.
    fill(m_brands, showBrands ? brands : std::vector<CatalogueFilter::Row>());

    // One routine for authors and publishing houses, which differ only in their source and
    // widgets. With type 0 the section needs at least one entry; a list that has no value counts
    // like an empty one.
    const auto people = [&](bool publishingHouses, QLabel *title, FilterSuggestionField *search, RowList &list) {
        const std::optional<std::vector<AuthorModel>> &entries =
            publishingHouses ? filter.publishingHouses() : filter.authors();
        // On digital products the section stays, empty or not.
        const bool shown = type == 2 || (type == 0 && entries && !entries->empty());
        title->setVisible(shown);
        search->setVisible(shown);
        list.box->setVisible(shown);
        // The names go to the field in the order of the entries, which is what lets pickPerson()
        // use a picked position as an index.
        search->setCandidates(AuthorModel::namesOf(entries));
        fill(list, shown ? filter.peopleRows(publishingHouses) : std::vector<CatalogueFilter::Row>());
    };
    people(false, m_authorTitle, m_authorSearch, m_authors);
    people(true, m_houseTitle, m_houseSearch, m_houses);
}

// The entries are fetched anew rather than remembered, so the position is checked against the list
// as it is now. A missing list or a position outside it changes nothing: with 5 entries, 0 to 4
// are accepted.
void ProductFilterDialog::pickPerson(bool publishingHouses, int position)
{
    const CatalogueFilter filter(m_fromShop);
    const std::optional<std::vector<AuthorModel>> &entries = publishingHouses ? filter.publishingHouses() : filter.authors();
    if (!entries || position < 0 || position >= int(entries->size()))
        return;
    // As a tap on the entry's row: ticks it, or unticks it when ticked.
    filter.togglePerson(publishingHouses, position);
}

// Reads the ticks as they are at this moment and sends them off in one of two ways. The first
// argument of setFilterApply() is this sheet's; the price and sort sheet passes its own flag as
// the second.
void ProductFilterDialog::apply()
{
    m_search->setFilterApply(true, std::nullopt);
    const CatalogueFilter::TickedIds ticked = CatalogueFilter(m_fromShop).tickedIds();
    SearchFilters filters;
    filters.categoryIds = ticked.categories;
    filters.brandIds = ticked.brands;
    filters.authorIds = ticked.authors;
    filters.publishingIds = ticked.publishingHouses;
    // Returns without closing: applyToShop() closes the sheet itself, once it knows that the load
    // went well. The product search further down closes at once and doesn't wait for results.
    if (m_fromShop) {
        fireAndForget(applyToShop(filters), "Shop filter");
        return;
    }
    filters.sort = m_search->sortBy;
    // This sheet has no price control, so it sends a fixed span as text. The sort order is the one
    // the controller holds.
    filters.priceMin = QStringLiteral("0.0");
    filters.priceMax = QStringLiteral("1000000.0");
    fireAndForget(m_search->searchProduct(1, m_search->searchText(), filters), "Search");
    closeSheet();
}

// The filters are taken by value so that the coroutine has its own copy; apply() and its local
// variable are gone by the time the load finishes. With no products notifier or no load function
// it ends early and the sheet stays open.
QCoro::Task<void> ProductFilterDialog::applyToShop(SearchFilters filters)
{
    QPointer<ProductFilterDialog> self(this);
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    if (!CatalogueTicks::notifierOf(ticks.shopProductsNotifier) || !ticks.loadShopProducts)
        co_return;
    ClearanceSearchQuery query;
    // A list of ids without a value is sent as an empty list, so each field of the query is
    // filled.
    query.categoryIds = FilterIdLists::jsonText(filters.categoryIds.value_or(QList<qint64>()));
    query.brandIds = FilterIdLists::jsonText(filters.brandIds.value_or(QList<qint64>()));
    query.authorIds = FilterIdLists::jsonText(filters.authorIds.value_or(QList<qint64>()));
    query.publishingIds = FilterIdLists::jsonText(filters.publishingIds.value_or(QList<qint64>()));
    query.productType = SearchProductController::productTypeText(m_search->productTypeIndex);
    // Asks for page 1, as a changed filter makes a new list. A missing seller id is sent as "0".
    // Members are read before the wait; after it, only self may be asked whether the sheet is
    // still there.
    const ApiResponse response =
        co_await ticks.loadShopProducts(QString::number(m_sellerId.value_or(0)), 1, query);
    // A failed load keeps the sheet open; the controller has told why.
    if (self && response.isOk())
        closeSheet();
}

// Clears the ticks and waits for the lists. The navigator and the loading box are held in local
// guarded pointers, because after the wait the sheet and its members may be gone. Without a
// navigator the reset runs just the same, with no box.
QCoro::Task<void> ProductFilterDialog::reset()
{
    QPointer<ProductFilterDialog> self(this);
    m_resetting = true;
    // The loading box stands over the sheet while the lists come back without ticks.
    QPointer<Navigator> navigator(StartRoutes::navigatorFor(this));
    QPointer<QWidget> loader;
    if (navigator) {
        auto *content = new CustomLoaderWidget(120);
        content->setObjectName(QStringLiteral("filterResetLoader"));
        navigator->showDialog(content, false);
        loader = content;
    }
    co_await CatalogueFilter::resetTicks(m_sellerId, m_fromShop);
    // The box belongs to the sheet: it closes by name, and a sheet that went meanwhile
    // does not leave it standing over the page.
    if (navigator && loader)
        navigator->closeOverlay(loader.data());
    // Nothing above this line after the wait touches a member; everything below does, so the test
    // must stay between them.
    if (!self)
        co_return;
    m_resetting = false;
    redraw();
}

// Closes this sheet by name, not whatever overlay is on top. Does nothing when no navigator is
// found.
void ProductFilterDialog::closeSheet()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
}

// Sets colours as well as texts, so it serves both a change of language and a change of palette.
// It can be run again freely, since every style sheet is replaced as a whole.
void ProductFilterDialog::retranslate()
{
    const QColor text = WidgetStyle::textColor(this);
    QColor faint = WidgetStyle::hintColor(this);
    faint.setAlphaF(0.5);
    // HexArgb keeps the alpha set above; the plain name() would drop it and give a solid colour.
    // The handle is looked up by its object name and used without a test, so that name must match
    // the constructor's.
    findChild<QWidget *>(QStringLiteral("dragHandle"))
        ->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(faint.name(QColor::HexArgb)));
    m_title->setText(getTranslated("filter"));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    m_reset->setText(getTranslated("reset"));
    m_reset->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; font-size: %2px; }")
                               .arg(WidgetStyle::primary(this).name())
                               .arg(WidgetStyle::fontSizeDefault()));
    for (QLabel *label : {m_typeTitle, m_categoryTitle, m_brandTitle, m_authorTitle, m_houseTitle}) {
        label->setText(getTranslated(label->property("headingKey").toString().toLatin1().constData()));
        label->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    }
    QColor line = WidgetStyle::hintColor(this);
    line.setAlphaF(0.25);
    for (QWidget *divider : findChildren<QWidget *>(QStringLiteral("divider")))
        divider->setStyleSheet(QStringLiteral("background: %1;").arg(line.name(QColor::HexArgb)));
    QColor border = WidgetStyle::hintColor(this);
    border.setAlphaF(0.3);
    m_type->setStyleSheet(QStringLiteral("QComboBox { background: %1; border: 1px solid %2; border-radius: 5px;"
                                         " padding: 6px 8px; color: %3; }")
                              .arg(WidgetStyle::cardColor(this).name(), border.name(QColor::HexArgb), text.name()));
    // These positions are the type numbers that redraw() tests: 0 all, 1 physical, 2 digital.
    m_type->setItemText(0, getTranslated("all_product_search"));
    m_type->setItemText(1, getTranslated("physical"));
    m_type->setItemText(2, getTranslated("digital"));
    m_apply->setButtonLabel(getTranslated("apply"));
}

// A new palette makes the colours written into the style sheets stale, so they are written again.
void ProductFilterDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { retranslate(); });
}

// Paints the sheet's background itself, with only the top corners rounded. The scroll areas have
// their own fill turned off so that this colour shows through them.
void ProductFilterDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(WidgetStyle::topRoundedPath(QRectF(rect()), 20), WidgetStyle::theme(this).highlightColor);
}

#include "moc_product_filter_dialog.cpp"
