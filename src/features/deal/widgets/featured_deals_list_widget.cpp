#include "features/deal/widgets/featured_deals_list_widget.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/staggered_grid_view.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/widgets/featured_deal_widget.h"
#include "features/home/widgets/aster_theme/find_what_you_need_shimmer.h"
#include "features/product/widgets/product_grid_items.h"
#include "features/product/widgets/product_widget.h"
#include "helper/responsive_helper.h"

#include <QResizeEvent>
#include <QStackedLayout>
#include <QVariant>

namespace {
constexpr int kNameLines = 2;
constexpr int kMaxCellWidth = 260;
constexpr qreal kPageFraction = 0.86;
// Width to height of the carousel (and so, about, of a card) on phone and tablet widths.
constexpr qreal kCardAspect = 2.5;
constexpr int kDesktopCardWidth = 440;
} // namespace

FeaturedDealsListWidget::FeaturedDealsListWidget(bool isHomePage, QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<FeaturedDealController>()), m_home(isHomePage)
{
    setObjectName(QStringLiteral("FeaturedDealsListWidget"));
    m_stack = new QStackedLayout(this);
    m_nothing = new QWidget(this);
    m_stack->addWidget(m_nothing);
    if (m_home) {
        m_shimmer = new FindWhatYouNeedShimmer(this);
        m_stack->addWidget(m_shimmer);
        CarouselOptions options;
        options.aspectRatio = kCardAspect;
        options.viewportFraction = kPageFraction;
        options.initialPage = 0;
        options.enableInfiniteScroll = true;
        options.enlargeCenterPage = true;
        options.enlargeFactor = 0.2;
        options.autoPlay = true;
        options.autoPlayInterval = std::chrono::milliseconds(4000);
        options.autoPlayAnimationDuration = std::chrono::milliseconds(800);
        m_carousel = new CarouselWidget(options, this);
        m_carousel->setPageDecorator([](QWidget *page, int, bool isCentre) {
            static_cast<FeaturedDealWidget *>(page)->setCurrent(isCentre);
        });
        connect(m_carousel, &CarouselWidget::pageChanged, this,
                [this](int index, CarouselPageChangedReason) { m_controller->changeSelectedIndex(index); });
        m_stack->addWidget(m_carousel);
    } else {
        StaggeredGridParams params;
        params.crossAxisCount = columnsFor(this);
        // Cards keep a shopper's proportions on a wide window.
        params.maxColumnWidth = kMaxCellWidth;
        ProductGridItems::useProductCards(params, kNameLines, [this]() -> const std::vector<Product> * {
            const std::optional<std::vector<Product>> &products = m_controller->featuredDealProductList;
            return products ? &*products : nullptr;
        });
        m_grid = new StaggeredGridView(params, this);
        m_stack->addWidget(m_grid);
    }
    connect(m_controller, &ChangeNotifier::changed, this, &FeaturedDealsListWidget::redraw);
    redraw();
}

int FeaturedDealsListWidget::columnsFor(const QWidget *context)
{
    return ResponsiveHelper::isTab(context) ? 3 : 2;
}

QWidget *FeaturedDealsListWidget::shownView() const { return m_stack->currentWidget(); }
QWidget *FeaturedDealsListWidget::placeholder() const { return m_shimmer; }

void FeaturedDealsListWidget::redraw()
{
    const std::optional<std::vector<Product>> &products = m_controller->featuredDealProductList;
    QList<qint64> ids;
    for (const Product &product : products.value_or(std::vector<Product>()))
        ids << product.id.value_or(-1);
    if (m_home) {
        if (!products) {
            m_stack->setCurrentWidget(m_shimmer);
        } else if (products->empty()) {
            m_stack->setCurrentWidget(m_nothing);
        } else {
            m_carousel->setPages(int(products->size()), [this](int index) -> QWidget * {
                const std::vector<Product> list = m_controller->featuredDealProductList.value_or(std::vector<Product>());
                const Product product = size_t(index) < list.size() ? list[size_t(index)] : Product();
                return new FeaturedDealWidget(product, m_controller->featuredDealSelectedIndex == index);
            }, QVariant::fromValue(ids));
            m_stack->setCurrentWidget(m_carousel);
        }
        fitHeight();
        return;
    }
    if (ids != m_shownIds) {
        m_shownIds = ids;
        m_grid->resetItems(int(ids.size()));
    }
    m_stack->setCurrentWidget(m_grid);
}

void FeaturedDealsListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_grid)
        m_grid->setCrossAxisCount(columnsFor(this));
    if (m_carousel)
        sizeCarousel();
    if (m_home)
        fitHeight();
}

void FeaturedDealsListWidget::fitHeight()
{
    // The stack is as high as the highest of its views: the placeholder keeps its own
    // shape, and nothing takes no room.
    const QWidget *shown = m_stack->currentWidget();
    int limit = QWIDGETSIZE_MAX;
    if (shown == m_nothing)
        limit = 0;
    else if (shown == m_shimmer && width() > 0)
        limit = m_shimmer->heightForWidth(width());
    if (maximumHeight() != limit)
        setMaximumHeight(limit);
}

void FeaturedDealsListWidget::sizeCarousel()
{
    // On a desktop window a card keeps about a phone card's size; elsewhere the
    // carousel's height follows its width.
    const CarouselOptions &options = m_carousel->options();
    std::optional<int> height;
    qreal fraction = kPageFraction;
    if (ResponsiveHelper::isDesktop(this) && width() > 0) {
        fraction = std::min(kPageFraction, qreal(kDesktopCardWidth) / width());
        height = int(kDesktopCardWidth / kCardAspect);
    }
    if (options.height != height || !qFuzzyCompare(options.viewportFraction, fraction))
        m_carousel->setSize(height, fraction);
}
