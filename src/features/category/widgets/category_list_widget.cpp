#include "features/category/widgets/category_list_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/shimmer_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/title_row_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/category/category_routes.h"
#include "features/category/controllers/category_controller.h"
#include "features/product/product_routes.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"
#include "utill/dimensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

CategoryShimmerWidget::CategoryShimmerWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("categoryShimmer"));
    setFixedHeight(100);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto *tile = new ShimmerWidget(this);
        tile->setCornerRadius(8);
        layout->addWidget(tile, 1);
    }
}

qreal CategoryWidget::tileSize(int width) { return std::min(width / 6.5, 136.0); }
bool CategoryWidget::fitsWhole(int width) { return width >= ResponsiveHelper::desktopMinWidth; }

CategoryWidget::CategoryWidget(const CategoryModel &category, int index, int length, int windowWidth, QWidget *parent)
    : QFrame(parent)
{
    Q_UNUSED(index);
    Q_UNUSED(length);
    setObjectName(QStringLiteral("categoryWidget"));
    setCursor(Qt::PointingHandCursor);
    const int side = qRound(tileSize(windowWidth));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    CustomImageWidget::Params params;
    params.width = side;
    params.height = side;
    params.radius = 8;
    params.fit = fitsWhole(windowWidth) ? ImageFit::contain : ImageFit::cover;
    auto *picture = new CustomImageWidget(category.icon ? category.icon->pathOrEmpty() : QString(), params, this);
    picture->setFixedSize(side, side);
    picture->setObjectName(QStringLiteral("categoryPicture"));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    auto *name = new QLabel(category.name.value_or(QString()), this);
    m_name = name;
    name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    name->setWordWrap(true);
    // As wide as the tile: a wrapped label left to its own size hint is made narrow to
    // balance its lines, and "Kids & Toys" broke over three lines, the last one cut.
    name->setFixedWidth(side);
    // Two lines at most: a wrapped label in a row is otherwise given one. A name that
    // needs more at the tile's width is drawn smaller rather than cut.
    const int twoLines = namesHeight(name->font(), 2);
    const QString text = name->text();
    const auto height = [&text, side](const QFont &font) {
        return QFontMetrics(font).boundingRect(QRect(0, 0, side, 10000), Qt::TextWordWrap | Qt::AlignHCenter, text).height();
    };
    QFont font = name->font();
    const int pixels = font.pixelSize();
    const qreal points = font.pointSizeF();
    // Down to about three quarters of the size.
    for (int step = 1; step <= 4 && height(font) > twoLines; ++step) {
        if (pixels > 0)
            font.setPixelSize(std::max(1, pixels - step));
        else
            font.setPointSizeF(std::max(1.0, points - 0.5 * step));
    }
    name->setFont(font);
    m_nameLines = height(font) > namesHeight(name->font(), 1) ? 2 : 1;
    setNameLines(2);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addStretch();
}

int CategoryWidget::namesHeight(const QFont &font, int lines)
{
    return QFontMetrics(font).lineSpacing() * lines + 2;
}

void CategoryWidget::setNameLines(int lines)
{
    // In the lines of the label's first font: a name drawn smaller fits in them too.
    m_name->setFixedHeight(namesHeight(font(), std::clamp(lines, 1, 2)));
}

void CategoryWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

qreal CategoryListWidget::stripHeight(int width, bool rightToLeft, qreal scaledSmallFont)
{
    const qreal byWidth = width < ResponsiveHelper::desktopMinWidth ? width / (rightToLeft ? 3.0 : 3.7) : 0.0;
    const qreal byTile = CategoryWidget::tileSize(width) + 5 + 2.6 * scaledSmallFont;
    return std::max(byWidth, byTile) + 10;
}

CategoryListWidget::CategoryListWidget(bool isHomePage, QWidget *parent)
    : QWidget(parent), m_categories(navigatorKey.currentContext()->read<CategoryController>())
{
    Q_UNUSED(isHomePage);
    setObjectName(QStringLiteral("CategoryListWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TitleRowWidget::Params title;
    title.titleKey = QStringLiteral("CATEGORY");
    title.onTap = [this] { viewAll(); };
    m_title = new TitleRowWidget(title, this);
    layout->addWidget(m_title);
    m_stack = new QStackedWidget(this);
    m_shimmer = new CategoryShimmerWidget;
    m_stack->addWidget(m_shimmer);
    m_area = new QScrollArea;
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_row = new QWidget;
    auto *row = new QHBoxLayout(m_row);
    // The first tile starts under the title's start, not against the page's edge (or the
    // side bar beside it), and the last one ends as far from the other edge.
    row->setContentsMargins(kRowInset, 0, kRowInset, 0);
    row->setSpacing(10);
    m_area->setWidget(m_row);
    m_stack->addWidget(m_area);
    layout->addWidget(m_stack);
    fitStrip(2);
    connect(m_categories, &CategoryController::changed, this, &CategoryListWidget::redraw);
    redraw();
}

void CategoryListWidget::fitStrip(int lines)
{
    const int width = ResponsiveHelper::windowWidth(this);
    // Room for the names' lines in the font as drawn (its line spacing can be well over
    // 1.3 times its size), and for the slim scroll bar under a strip wider than the page.
    const qreal names = CategoryWidget::tileSize(width) + 5 + CategoryWidget::namesHeight(font(), lines) + 10;
    // The strip's own rule grows with the width (a third of it right to left): on a
    // tablet that is far more than the tiles need, an empty band under the names. It
    // keeps at most a little room beyond them.
    const qreal strip = std::clamp(stripHeight(width, layoutDirection() == Qt::RightToLeft, Dimensions::fontSizeSmall()),
                                   names, names + kMostRoomUnderNames);
    m_stack->setFixedHeight(qRound(strip) + kScrollBarRoom);
}

QWidget *CategoryListWidget::shownView() const { return m_stack->currentWidget(); }

void CategoryListWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        redraw();
}

void CategoryListWidget::redraw()
{
    const std::vector<CategoryModel> &list = m_categories->categoryList;
    if (list.empty()) {
        m_stack->setCurrentWidget(m_shimmer);
        fitStrip(2);
        return;
    }
    m_stack->setCurrentWidget(m_area);
    auto *row = static_cast<QHBoxLayout *>(m_row->layout());
    LayoutItems::clear(row);
    const int width = ResponsiveHelper::windowWidth(this);
    QList<CategoryWidget *> tiles;
    for (size_t i = 0; i < list.size(); ++i) {
        const CategoryModel category = list[i];
        auto *tile = new CategoryWidget(category, int(i), int(list.size()), width);
        connect(tile, &CategoryWidget::clicked, this, [this, category] {
            if (RouteNavigator *navigator = StartRoutes::navigatorFor(this))
                navigator->pushNamed(ProductRoutes::brandAndCategoryProduct,
                                     BrandAndCategoryProductArgs{false, QString::number(category.id.value_or(0)),
                                                                 category.name.value_or(QString())});
        });
        row->addWidget(tile);
        tiles << tile;
    }
    row->addStretch();
    // Names of one line leave no empty line under the tiles; one name of two gives every
    // tile two, so that the names line up.
    int lines = 1;
    for (const CategoryWidget *tile : std::as_const(tiles))
        lines = std::max(lines, tile->nameLines());
    for (CategoryWidget *tile : std::as_const(tiles))
        tile->setNameLines(lines);
    fitStrip(lines);
}

void CategoryListWidget::viewAll()
{
    if (m_categories->categoryList.empty())
        return;
    if (RouteNavigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(CategoryRoutes::category);
}

#include "moc_category_list_widget.cpp"
