#include "features/deal/widgets/flash_deals_list_widget.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/staggered_grid_view.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/home/shimmers/flash_deal_shimmer.h"
#include "features/product/widgets/product_grid_items.h"
#include "features/product/widgets/product_widget.h"
#include "features/product/widgets/slider_product_widget.h"
#include "helper/responsive_helper.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVariant>

namespace {
constexpr int kPhoneHeight = 330;
constexpr int kNameLines = 2;
constexpr int kMaxCellWidth = 260;
constexpr int kDesktopCardWidth = 240;
} // namespace

FlashDealsListWidget::FlashDealsListWidget(bool isHomeScreen, QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<FlashDealController>()), m_home(isHomeScreen)
{
    setObjectName(QStringLiteral("FlashDealsListWidget"));
    m_stack = new QStackedLayout(this);
    m_nothing = new QWidget(this);
    m_nothing->setFixedHeight(0);
    m_stack->addWidget(m_nothing);
    if (m_home) {
        m_shimmer = new FlashDealShimmer(this);
        m_stack->addWidget(m_shimmer);
        CarouselOptions options;
        options.aspectRatio = 16.0 / 9.0;
        options.initialPage = 0;
        options.enableInfiniteScroll = true;
        options.enlargeCenterPage = true;
        options.enlargeFactor = 0.2;
        options.autoPlay = true;
        options.autoPlayInterval = std::chrono::milliseconds(4000);
        options.autoPlayAnimationDuration = std::chrono::milliseconds(800);
        m_carousel = new CarouselWidget(options, this);
        m_carousel->setPageDecorator([](QWidget *page, int, bool isCentre) {
            static_cast<SliderProductWidget *>(page)->setCenterElement(isCentre);
        });
        connect(m_carousel, &CarouselWidget::pageChanged, this,
                [this](int index, CarouselPageChangedReason) { m_controller->setCurrentIndex(index); });
        m_stack->addWidget(m_carousel);
    } else {
        m_spinnerBox = new QWidget(this);
        auto *centre = new QHBoxLayout(m_spinnerBox);
        m_spinner = new SpinnerWidget(m_spinnerBox, 32);
        centre->addWidget(m_spinner, 0, Qt::AlignCenter);
        m_stack->addWidget(m_spinnerBox);
        StaggeredGridParams params;
        params.crossAxisCount = 2;
        // Cards keep a shopper's proportions on a wide window.
        params.maxColumnWidth = kMaxCellWidth;
        ProductGridItems::useProductCards(params, kNameLines, [this] { return &m_controller->flashDealList; });
        m_grid = new StaggeredGridView(params, this);
        m_stack->addWidget(m_grid);
    }
    connect(m_controller, &ChangeNotifier::changed, this, &FlashDealsListWidget::redraw);
    redraw();
}

QWidget *FlashDealsListWidget::shownView() const { return m_stack->currentWidget(); }
QWidget *FlashDealsListWidget::placeholder() const { return m_shimmer; }
QWidget *FlashDealsListWidget::spinner() const { return m_spinnerBox; }

void FlashDealsListWidget::redraw()
{
    const std::vector<Product> &products = m_controller->flashDealList;
    QList<qint64> ids;
    for (const Product &product : products)
        ids << product.id.value_or(-1);
    if (m_home) {
        if (!m_controller->flashDeal) {
            m_stack->setCurrentWidget(m_shimmer);
        } else if (products.empty()) {
            m_stack->setCurrentWidget(m_nothing);
        } else {
            // An equal list keeps the carousel's pages and page.
            m_carousel->setPages(int(products.size()), [this](int index) -> QWidget * {
                const std::vector<Product> &list = m_controller->flashDealList;
                const Product product = size_t(index) < list.size() ? list[size_t(index)] : Product();
                return new SliderProductWidget(product, m_controller->currentIndex == index);
            }, QVariant::fromValue(ids));
            m_stack->setCurrentWidget(m_carousel);
        }
        sizeCarousel();
        return;
    }
    if (products.empty()) {
        m_shownIds.clear();
        m_grid->resetItems(0);
        m_stack->setCurrentWidget(m_spinnerBox);
        return;
    }
    if (ids != m_shownIds) {
        m_shownIds = ids;
        m_grid->resetItems(int(ids.size()));
    }
    m_stack->setCurrentWidget(m_grid);
}

void FlashDealsListWidget::sizeCarousel()
{
    if (!m_home)
        return;
    const bool tablet = ResponsiveHelper::isTab(this);
    const int height = tablet ? int(ResponsiveHelper::windowWidth(this) * 0.58) : kPhoneHeight;
    qreal fraction = tablet ? 0.5 : 0.65;
    // On a desktop window a card keeps a phone card's width: more of them show side by side.
    if (ResponsiveHelper::isDesktop(this) && width() > 0)
        fraction = std::min(fraction, qreal(kDesktopCardWidth) / width());
    const CarouselOptions &options = m_carousel->options();
    if (options.height != height || !qFuzzyCompare(options.viewportFraction, fraction))
        m_carousel->setSize(height, fraction);
    const QWidget *shown = m_stack->currentWidget();
    if (shown == m_nothing)
        setFixedHeight(0);
    else if (shown == m_shimmer)
        setFixedHeight(m_shimmer->heightForWidth(width() > 0 ? width() : ResponsiveHelper::windowWidth(this)));
    else
        setFixedHeight(height);
}

void FlashDealsListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    sizeCarousel();
}
