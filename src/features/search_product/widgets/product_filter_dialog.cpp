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
#include "features/splash/controllers/splash_controller.h"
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
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("productType"));
    m_type->addItem(getTranslated("all_product_search"));
    m_type->addItem(getTranslated("physical"));
    m_type->addItem(getTranslated("digital"));
    connect(m_type, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_redrawing && index >= 0)
            m_search->setProductTypeIndex(index, true);
    });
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
    CategoryController *categories = runController<CategoryController>();
    BrandController *brands = runController<BrandController>();
    std::optional<std::vector<AuthorModel>> &authors = m_fromShop ? m_search->sellerAuthorList : m_search->authorList;
    std::optional<std::vector<AuthorModel>> &houses =
        m_fromShop ? m_search->sellerPublishingHouseList : m_search->publishingHouseList;
    const QList<qint64> &authorIds = m_fromShop ? m_search->sellerSelectedAuthorIds : m_search->selectedAuthorIds;
    const QList<qint64> &houseIds =
        m_fromShop ? m_search->sellerSelectedPublishingHouseIds : m_search->selectedPublishingHouseIds;

    const SplashController *splash = runController<SplashController>();
    const bool digitalShop = splash && splash->configModel
                             && splash->configModel->digital_product_setting.value_or(QString()) == QLatin1String("1");
    m_typeTitle->setVisible(digitalShop);
    m_type->setVisible(digitalShop);
    m_redrawing = true;
    m_type->setCurrentIndex(std::clamp(m_search->productTypeIndex, 0, 2));
    m_redrawing = false;
    m_reset->setVisible((categories && !categories->checkedCategoryIndexes.empty())
                        || (brands && !brands->checkedBrandIndexes.empty()) || !authorIds.isEmpty()
                        || !houseIds.isEmpty());

    LayoutItems::clear(m_rows);
    const auto addRow = [this](const std::optional<QString> &name, bool checked, std::function<void()> onTap,
                               int indent) {
        auto *row = new CategoryFilterItem({name, checked, std::move(onTap)});
        row->setContentsMargins(indent, 0, 0, 0);
        m_rows->addWidget(row);
    };
    if (categories && !categories->categoryList.empty()) {
        m_rows->addWidget(sectionTitle("CATEGORY"));
        for (int i = 0; i < int(categories->categoryList.size()); ++i) {
            const CategoryModel &category = categories->categoryList[size_t(i)];
            addRow(category.name, category.isChecked, [categories, i] { categories->checkedToggleCategory(i); }, 0);
            if (!category.isChecked || !category.childes)
                continue;
            for (int j = 0; j < int(category.childes->size()); ++j) {
                const SubCategory &sub = (*category.childes)[size_t(j)];
                addRow(sub.name, sub.isChecked, [categories, i, j] { categories->checkedToggleSubCategory(i, j); }, 25);
            }
        }
    }
    const int type = m_search->productTypeIndex;
    if (brands && (type == 0 || type == 1) && !brands->brandList.empty()) {
        m_rows->addWidget(sectionTitle("brand"));
        for (int i = 0; i < int(brands->brandList.size()); ++i) {
            const std::shared_ptr<BrandModel> &brand = brands->brandList[size_t(i)];
            addRow(brand ? brand->name : std::nullopt, brand && brand->isChecked,
                   [brands, i] { brands->checkedToggleBrand(i); }, 0);
        }
    }
    const auto addAuthors = [&](const char *key, const std::optional<std::vector<AuthorModel>> &list, bool houseList) {
        const bool shown = type == 2 || (type == 0 && list && !list->empty());
        if (!shown)
            return;
        m_rows->addWidget(sectionTitle(key));
        if (!list)
            return;
        for (int i = 0; i < int(list->size()); ++i) {
            const AuthorModel &entry = (*list)[size_t(i)];
            addRow(entry.name, entry.isChecked,
                   [this, i, houseList] {
                       if (houseList)
                           m_search->checkedTogglePublishingHouse(i, m_fromShop);
                       else
                           m_search->checkedToggleAuthors(i, m_fromShop);
                   },
                   0);
        }
    };
    addAuthors("author_creator_artist", authors, false);
    addAuthors("publishing_house", houses, true);
    m_rows->addStretch();
}

void ProductFilterDialog::apply()
{
    m_search->setFilterApply(true, std::nullopt);
    SearchFilters filters;
    if (const CategoryController *categories = runController<CategoryController>())
        filters.categoryIds = FilterIdLists::categoryIds(categories->categoryList);
    if (const BrandController *brands = runController<BrandController>())
        filters.brandIds = FilterIdLists::brandIds(brands->brandList);
    filters.authorIds = m_fromShop ? m_search->sellerSelectedAuthorIds : m_search->selectedAuthorIds;
    filters.publishingIds = m_fromShop ? m_search->sellerSelectedPublishingHouseIds : m_search->selectedPublishingHouseIds;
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
    QPointer<SearchProductController> search(m_search);
    QPointer<CategoryController> categories(runController<CategoryController>());
    if (categories)
        co_await categories->resetChecked(m_fromShop ? m_sellerId.value_or(0) : 0, m_fromShop);
    if (!search)
        co_return;
    search->setFilterApply(false, std::nullopt);
    if (categories)
        categories->checkedCategoryIndexes.clear();
    if (BrandController *brands = runController<BrandController>())
        brands->checkedBrandIndexes.clear();
    search->selectedAuthorIds.clear();
    search->selectedPublishingHouseIds.clear();
    search->sellerSelectedAuthorIds.clear();
    search->sellerSelectedPublishingHouseIds.clear();
    search->resetChecked(m_sellerId, m_fromShop);
    search->setProductTypeIndex(0, false);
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
