#include "features/search_product/widgets/product_filter_dialog.h"

#include "app_context.h"
#include "common/basewidget/category_filter_item.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/search_product/domain/models/filter_id_lists.h"
#include "features/search_product/widgets/catalogue_filter.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ProductFilterDialog::ProductFilterDialog(std::optional<qint64> shopSellerId, bool fromShop, QWidget *parent)
    : QWidget(parent), m_sellerId(shopSellerId), m_fromShop(fromShop),
      m_search(navigatorKey.currentContext()->read<SearchProductController>())
{
    setObjectName(QStringLiteral("ProductFilterDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 16);
    layout->setSpacing(8);
    auto *handle = new QWidget(this);
    handle->setFixedSize(35, 4);
    handle->setStyleSheet(QStringLiteral("background: rgba(128,128,128,0.5); border-radius: 2px;"));
    layout->addWidget(handle, 0, Qt::AlignHCenter);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(getTranslated("filter"), this);
    title->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 600; color: %2;")
                             .arg(WidgetStyle::fontSizeLarge())
                             .arg(WidgetStyle::textColor(this).name()));
    header->addWidget(title, 1);
    auto *reset = new QPushButton(getTranslated("reset"), this);
    reset->setObjectName(QStringLiteral("reset"));
    reset->setFlat(true);
    reset->setCursor(Qt::PointingHandCursor);
    reset->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; font-size: %2px; }")
                             .arg(WidgetStyle::primary(this).name())
                             .arg(WidgetStyle::fontSizeDefault()));
    connect(reset, &QPushButton::clicked, this, [this] { fireAndForget(this->reset(), "Filter reset"); });
    m_reset = reset;
    header->addWidget(reset);
    layout->addLayout(header);

    m_typeTitle = sectionTitle("product_type");
    layout->addWidget(m_typeTitle);
    m_type = CatalogueFilter::productTypeChoice(this, m_search, m_redrawing);
    layout->addWidget(m_type);

    auto *area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    m_rows = new QVBoxLayout(m_content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    area->setWidget(m_content);
    area->setMinimumHeight(200);
    layout->addWidget(area, 1);

    m_apply = new CustomButton({.onTap = [this] { apply(); }, .buttonLabel = getTranslated("apply")}, this);
    m_apply->setObjectName(QStringLiteral("apply"));
    layout->addWidget(m_apply);

    connect(m_search, &SearchProductController::changed, this, &ProductFilterDialog::redraw);
    if (CategoryController *categories = runController<CategoryController>())
        connect(categories, &CategoryController::changed, this, &ProductFilterDialog::redraw);
    if (BrandController *brands = runController<BrandController>())
        connect(brands, &BrandController::changed, this, &ProductFilterDialog::redraw);
    redraw();
}

QLabel *ProductFilterDialog::sectionTitle(const char *key)
{
    auto *label = new QLabel(getTranslated(key));
    label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 600; color: %2; padding-top: 8px;")
                             .arg(WidgetStyle::fontSizeDefault())
                             .arg(WidgetStyle::textColor(this).name()));
    return label;
}

QList<CategoryFilterItem *> ProductFilterDialog::rows() const { return m_content->findChildren<CategoryFilterItem *>(); }

CategoryFilterItem *ProductFilterDialog::rowTitled(const QString &title) const
{
    for (CategoryFilterItem *row : rows()) {
        if (row->titleLabel()->text() == title)
            return row;
    }
    return nullptr;
}

void ProductFilterDialog::redraw()
{
    const CatalogueFilter filter(*m_search, m_fromShop);
    const bool offersTypes = CatalogueFilter::offersProductTypes();
    m_typeTitle->setVisible(offersTypes);
    m_type->setVisible(offersTypes);
    m_redrawing = true;
    CatalogueFilter::showProductType(m_type, filter.productType());
    m_redrawing = false;
    m_reset->setVisible(filter.anythingTicked());

    LayoutItems::clear(m_rows);
    const auto addRows = [this](const std::vector<CatalogueFilter::Row> &rows) {
        for (const CatalogueFilter::Row &entry : rows) {
            auto *row = new CategoryFilterItem({entry.name, entry.checked, entry.toggle});
            row->setContentsMargins(entry.indent, 0, 0, 0);
            m_rows->addWidget(row);
        }
    };
    const std::vector<CatalogueFilter::Row> categories = CatalogueFilter::categoryRows();
    if (!categories.empty()) {
        m_rows->addWidget(sectionTitle("CATEGORY"));
        addRows(categories);
    }
    const int type = filter.productType();
    const std::vector<CatalogueFilter::Row> brands = CatalogueFilter::brandRows();
    if ((type == 0 || type == 1) && !brands.empty()) {
        m_rows->addWidget(sectionTitle("brand"));
        addRows(brands);
    }
    const auto addPeople = [&](const char *key, bool publishingHouses) {
        const std::optional<std::vector<AuthorModel>> &list =
            publishingHouses ? filter.publishingHouses() : filter.authors();
        // On digital products the heading stays, an empty list under it.
        if (type == 2 || (type == 0 && list && !list->empty())) {
            m_rows->addWidget(sectionTitle(key));
            addRows(filter.peopleRows(publishingHouses));
        }
    };
    addPeople("author_creator_artist", false);
    addPeople("publishing_house", true);
    m_rows->addStretch();
}

void ProductFilterDialog::apply()
{
    m_search->setFilterApply(true, std::nullopt);
    const CatalogueFilter::TickedIds ticked = CatalogueFilter(*m_search, m_fromShop).tickedIds();
    SearchFilters filters;
    filters.categoryIds = ticked.categories;
    filters.brandIds = ticked.brands;
    filters.authorIds = ticked.authors;
    filters.publishingIds = ticked.publishingHouses;
    if (m_fromShop) {
        fireAndForget(applyToShop(filters), "Shop filter");
        return;
    }
    filters.sort = m_search->sortBy;
    filters.priceMin = QStringLiteral("0.0");
    filters.priceMax = QStringLiteral("1000000.0");
    fireAndForget(m_search->searchProduct(1, m_search->searchText(), filters), "Search");
    closeSheet();
}

QCoro::Task<void> ProductFilterDialog::applyToShop(SearchFilters filters)
{
    QPointer<ProductFilterDialog> self(this);
    SellerProductController *products = runController<SellerProductController>();
    if (!products)
        co_return;
    SellerProductQuery query;
    query.categoryIds = FilterIdLists::jsonText(filters.categoryIds.value_or(QList<qint64>()));
    query.brandIds = FilterIdLists::jsonText(filters.brandIds.value_or(QList<qint64>()));
    query.authorIds = FilterIdLists::jsonText(filters.authorIds.value_or(QList<qint64>()));
    query.publishingIds = FilterIdLists::jsonText(filters.publishingIds.value_or(QList<qint64>()));
    query.productType = SearchProductController::productTypeText(m_search->productTypeIndex);
    const ApiResponse response =
        co_await products->getSellerProductList(QString::number(m_sellerId.value_or(0)), 1, query);
    // A failed load keeps the sheet open; the controller has told why.
    if (self && response.isOk())
        closeSheet();
}

QCoro::Task<void> ProductFilterDialog::reset()
{
    QPointer<ProductFilterDialog> self(this);
    co_await CatalogueFilter::resetTicks(m_sellerId, m_fromShop);
    if (self)
        redraw();
}

void ProductFilterDialog::closeSheet()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
}

void ProductFilterDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(WidgetStyle::topRoundedPath(QRectF(rect()), 20), WidgetStyle::homeBackground(this));
}
