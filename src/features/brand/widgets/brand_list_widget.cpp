/*
 * Shows the controller's brands as a home page's row of pictures or as a paged grid, with a
 * shimmer placeholder while the list is empty. Every change signal leads to redraw, which picks
 * the page of the stack and then rebuilds the row or updates grid and pager. Scrolling goes the
 * other way: the pager asks the controller for a page, whose signal comes back to redraw. m_bound
 * ties each picture or cell to the brand it was given, so a click opens that brand and not
 * whatever now stands at its index.
 */
#include "features/brand/widgets/brand_list_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/shimmer_widget.h"
#include "common/basewidget/staggered_grid_view.h"
#include "common/basewidget/start_routes.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/product/product_routes.h"
#include "helper/responsive_helper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Gaps in pixels: the main one between rows, the cross one between columns. Placeholder and grid
// share them so that their cells line up.
constexpr int kMainSpacing = 10;
constexpr int kCrossSpacing = 5;

// Shares out the width left by three gaps, within 1 to kMaxCellWidth. A width of 400 gives (400 -
// 15) / 4 = 96; a width of 1000 would give 246 and is cut to 180.
int cellWidthFor(int width)
{
    const int fitted = qMax(1, (width - (BrandListWidget::kColumns - 1) * kCrossSpacing) / BrandListWidget::kColumns);
    return qMin(fitted, BrandListWidget::kMaxCellWidth);
}

// The name band: 0.075 of the window's width, as tall as a name needs at most.
int nameBandHeight(const QWidget *context)
{
    // A window 400 wide gives 30; the bounds hold the band between 16 and 36.
    return qBound(16, qRound(ResponsiveHelper::windowWidth(context) * 0.075), 36);
}

} // namespace

// A home page gets 8 cells, two full rows; the grid page gets 30, which makes eight rows with two
// cells in the last.
BrandShimmerWidget::BrandShimmerWidget(bool isHomePage, QWidget *parent)
    : QWidget(parent), m_cells(isHomePage ? 8 : 30)
{
    setObjectName(QStringLiteral("brandShimmer"));
    for (int i = 0; i < m_cells; ++i) {
        auto *box = new ShimmerWidget(this);
        box->setCornerRadius(6);
        m_boxes << box;
    }
    place();
}

void BrandShimmerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void BrandShimmerWidget::place()
{
    const int cell = cellWidthFor(width());
    const int height = BrandListWidget::cellHeight(cell);
    // Centred like the grid it stands for when the cells reach their widest.
    const int columns = BrandListWidget::kColumns;
    // At width 1000 the cells are 180 wide, so 1000 - 720 - 15 = 265 is left over and the grid
    // starts at 132. Below the widest cell only the rounding remainder is shared out.
    const int left = qMax(0, width() - columns * cell - (columns - 1) * kCrossSpacing) / 2;
    for (int i = 0; i < m_boxes.size(); ++i) {
        const int column = i % columns;
        const int row = i / columns;
        // Right to left, column 0 stands at the right edge and later columns go leftwards.
        const int x = layoutDirection() == Qt::RightToLeft ? width() - left - (column + 1) * cell - column * kCrossSpacing
                                                            : left + column * (cell + kCrossSpacing);
        m_boxes[i]->setGeometry(x, row * (height + kMainSpacing), cell, height);
    }
    // Lets the surrounding scroll area scroll when the rows are taller than its viewport.
    setMinimumHeight(heightFor(width(), int(m_boxes.size())));
}

int BrandShimmerWidget::heightFor(int width, int cells)
{
    const int height = BrandListWidget::cellHeight(cellWidthFor(width));
    // Rounds up so that a part-filled row counts: 30 cells give 33 / 4 = 8 rows.
    const int rows = (cells + BrandListWidget::kColumns - 1) / BrandListWidget::kColumns;
    return rows * height + qMax(0, rows - 1) * kMainSpacing;
}

BrandCell::BrandCell(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("brandCell"));
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    CustomImageWidget::Params params;
    params.radius = 6;
    m_image = new CustomImageWidget(QString(), params, this);
    // The stretch gives the picture all the height that the fixed name band leaves.
    layout->addWidget(m_image, 1);
    m_name = new ElidedLabel(QString(), this);
    m_name->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_name);
}

// A missing image or name is set as empty text, so a cell bound again does not keep the previous
// brand's.
void BrandCell::setBrand(const BrandModel &brand)
{
    m_image->setImage(brand.image ? brand.image->pathOrEmpty() : QString());
    m_name->setText(brand.name.value_or(QString()));
}

QString BrandCell::name() const { return m_name->text(); }

void BrandCell::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the cell does not count, so a press can be cancelled by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

void BrandCell::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The band follows the window's width, not the cell's, but is worked out anew only when the
    // cell is resized.
    m_name->setFixedHeight(nameBandHeight(this));
}

BrandListWidget::BrandListWidget(bool isHomePage, QWidget *parent)
    : QWidget(parent), m_isHomePage(isHomePage), m_brands(navigatorKey.currentContext()->read<BrandController>())
{
    setObjectName(QStringLiteral("BrandListWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_shimmer = new BrandShimmerWidget(isHomePage);
    // In a scroll area of its own, so that the stack is no higher than the brands' row
    // once they are in (a stack is as high as its highest page, shown or not).
    m_shimmerArea = new QScrollArea;
    m_shimmerArea->setWidgetResizable(true);
    m_shimmerArea->setFrameShape(QFrame::NoFrame);
    m_shimmerArea->setWidget(m_shimmer);
    if (isHomePage)
        m_shimmerArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has to be added first: redraw selects the placeholder as index 0.
    m_stack->addWidget(m_shimmerArea);

    m_area = new QScrollArea;
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    if (isHomePage) {
        m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_row = new QWidget;
        // Constructed with m_row as parent, the layout installs itself there; drawHomeRow fetches
        // it back with a cast.
        new QHBoxLayout(m_row);
        m_area->setWidget(m_row);
    } else {
        m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        StaggeredGridParams params;
        params.crossAxisCount = kColumns;
        params.mainAxisSpacing = kMainSpacing;
        params.crossAxisSpacing = kCrossSpacing;
        params.maxColumnWidth = kMaxCellWidth;
        params.itemHeight = [](int, int itemWidth) { return cellHeight(itemWidth); };
        params.createItem = [this] {
            auto *cell = new BrandCell;
            // The cell opens the brand it shows, whatever a later load did to the list.
            connect(cell, &BrandCell::clicked, this, [this, cell] {
                // Looked up at the time of the click, since binding the cell again replaces its
                // entry.
                if (const std::shared_ptr<BrandModel> brand = m_bound.value(cell))
                    open(*brand);
            });
            return cell;
        };
        params.bindItem = [this](QWidget *item, int index) {
            const std::vector<std::shared_ptr<BrandModel>> &list = m_brands->brandList;
            // An index outside the list leaves the cell and its bound brand as they were.
            if (index < 0 || size_t(index) >= list.size())
                return;
            m_bound.insert(item, list[size_t(index)]);
            static_cast<BrandCell *>(item)->setBrand(*list[size_t(index)]);
        };
        m_grid = new StaggeredGridView(params);
        PaginatedListView::Params paging;
        paging.scrollController = m_area;
        paging.itemView = m_grid;
        // Without a page number the first page is asked for.
        paging.onPaginate = [this](std::optional<int> page) { return m_brands->getBrandList(false, page.value_or(1)); };
        m_pager = new PaginatedListView(paging);
        m_area->setWidget(m_pager);
    }
    m_stack->addWidget(m_area);
    // Connected before the first draw, which is made by hand because brands already loaded would
    // send no signal.
    connect(m_brands, &BrandController::changed, this, &BrandListWidget::redraw);
    redraw();
}

// Only tablet widths get the large side; both narrower and desktop windows get 50.
int BrandListWidget::homeTileSize(int width)
{
    return width >= ResponsiveHelper::tabletMinWidth && width < ResponsiveHelper::desktopMinWidth ? 120 : 50;
}

// Integer arithmetic rounds down: 96 wide gives 124 high, 180 gives 234.
int BrandListWidget::cellHeight(int cellWidth) { return cellWidth * 13 / 10; }

QWidget *BrandListWidget::shownView() const { return m_stack->currentWidget(); }

QList<QWidget *> BrandListWidget::homeRowTiles() const
{
    QList<QWidget *> tiles;
    if (!m_row)
        return tiles;
    for (int i = 0; i < m_row->layout()->count(); ++i) {
        // The stretch at the row's end is an item without a widget, so it is passed over.
        if (QWidget *tile = m_row->layout()->itemAt(i)->widget())
            tiles << tile;
    }
    return tiles;
}

void BrandListWidget::redraw()
{
    const std::vector<std::shared_ptr<BrandModel>> &list = m_brands->brandList;
    if (list.empty()) {
        m_stack->setCurrentIndex(0);
        fitHomePlaceholder();
        return;
    }
    m_stack->setCurrentWidget(m_area);
    fitHomePlaceholder();
    if (m_isHomePage) {
        drawHomeRow();
        return;
    }
    // A later page adds to what is drawn; a sort or a new page 1 changes it in place.
    const bool appended = list.size() >= m_drawn.size() && std::equal(m_drawn.begin(), m_drawn.end(), list.begin());
    // Records are compared by pointer. Drawn A, B against a list of A, B, C counts as appended,
    // while a page 1 read anew holds new records and resets the grid even if the names are the
    // same. The size test keeps std::equal from reading past a shorter list.
    if (appended)
        m_grid->setItemCount(int(list.size()));
    else
        m_grid->resetItems(int(list.size()));
    // Holding the records, not just their addresses, keeps a new record from taking an old one's
    // address and passing for it in the next comparison.
    m_drawn = list;
    const std::optional<Brand> &model = m_brands->brandModel;
    const int held = m_brands->pageHeld();
    // An unknown total, or no page held yet, is passed on as no value rather than as 0.
    m_pager->setPaging(model && model->totalSize ? std::optional<int>(int(*model->totalSize)) : std::nullopt,
                       held > 0 ? std::optional<int>(held) : std::nullopt);
}

// With 8 cells at width 400 the minimum is 2 * 124 + 10 = 258. Once the brands show it falls to 0,
// so the hidden placeholder no longer holds the stack up.
void BrandListWidget::fitHomePlaceholder()
{
    if (!m_isHomePage)
        return;
    const bool shown = m_stack->currentWidget() == m_shimmerArea;
    const int height = shown ? BrandShimmerWidget::heightFor(width(), m_shimmer->cellCount()) : 0;
    if (m_shimmerArea->minimumHeight() != height)
        m_shimmerArea->setMinimumHeight(height);
}

void BrandListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitHomePlaceholder();
}

void BrandListWidget::drawHomeRow()
{
    auto *layout = static_cast<QHBoxLayout *>(m_row->layout());
    // Entries leave m_bound while the layout can still name its widgets; after the clear their
    // keys could not be found this way.
    for (int i = 0; i < layout->count(); ++i)
        m_bound.remove(layout->itemAt(i)->widget());
    LayoutItems::clear(layout);
    const int side = homeTileSize(ResponsiveHelper::windowWidth(this));
    for (const std::shared_ptr<BrandModel> &brand : m_brands->brandList) {
        CustomImageWidget::Params params;
        params.width = side;
        params.height = side;
        params.radius = 8;
        auto *picture = new CustomImageWidget(brand->image ? brand->image->pathOrEmpty() : QString(), params);
        picture->setFixedSize(side, side);
        picture->setCursor(Qt::PointingHandCursor);
        picture->setToolTip(brand->name.value_or(QString()));
        // Routes the picture's mouse releases to eventFilter, which finds the brand through the
        // entry made next.
        picture->installEventFilter(this);
        m_bound.insert(picture, brand);
        layout->addWidget(picture);
    }
    // Takes up spare width so that a few pictures stay together at the start of the row.
    layout->addStretch();
    // Room under the pictures for the row's scroll bar: laid over them, it hid the brands'
    // names, which the pictures carry at their foot.
    const QMargins margins = layout->contentsMargins();
    m_area->setMinimumHeight(side + margins.top() + margins.bottom() + m_area->horizontalScrollBar()->sizeHint().height());
}

bool BrandListWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A home row's picture opens the brand it was drawn for.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *picture = qobject_cast<QWidget *>(watched);
        const auto *release = static_cast<QMouseEvent *>(event);
        if (picture && release->button() == Qt::LeftButton && picture->rect().contains(release->position().toPoint())) {
            if (const std::shared_ptr<BrandModel> brand = m_bound.value(picture)) {
                open(*brand);
                // The release is used up here; other events go on to the base class.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Does nothing when no navigator is found for this widget. A brand without an id is passed on as
// "0", one without a name as empty text.
void BrandListWidget::open(const BrandModel &brand)
{
    RouteNavigator *navigator = StartRoutes::navigatorFor(this);
    if (!navigator)
        return;
    navigator->pushNamed(ProductRoutes::brandAndCategoryProduct,
                         BrandAndCategoryProductArgs{true, QString::number(brand.id.value_or(0)),
                                                     brand.name.value_or(QString())});
}

#include "moc_brand_list_widget.cpp"
