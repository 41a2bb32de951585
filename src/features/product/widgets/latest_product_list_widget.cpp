/*
 * Shows the controller's `lProductList` as a carousel under a title row, stacked with two other
 * views: a placeholder while the list has no value and an empty widget when it holds nothing. Each
 * change of the controller runs redraw, which picks the view and then calls sizeCarousel to fix
 * this widget's height to fit it. A resize runs the sizing alone. The carousel's page builder
 * reads the products from the controller again for each page it makes, so this widget keeps no
 * list of its own.
 */
#include "features/product/widgets/latest_product_list_widget.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/title_row_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/elided_label.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/product_routes.h"
#include "features/product/widgets/fitted_product_card.h"
#include "features/product/widgets/product_widget.h"
#include "common/product/slider_product_shimmer_widget.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
constexpr int kNameLines = 1;
constexpr int kShimmerHeight = 320;
} // namespace

LatestProductListWidget::LatestProductListWidget(QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<ProductController>())
{
    setObjectName(QStringLiteral("LatestProductListWidget"));
    m_stack = new QStackedLayout(this);
    m_nothing = new QWidget(this);
    m_stack->addWidget(m_nothing);
    m_shimmer = new SliderProductShimmerWidget(this);
    m_shimmer->setFixedHeight(kShimmerHeight);
    m_stack->addWidget(m_shimmer);
    m_column = new QWidget(this);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    m_title = new TitleRowWidget({.title = getTranslated("latest_products"), .onTap = [this] { openAll(); }}, m_column);
    column->addWidget(m_title);
    // Height and fraction are starting values only: sizeCarousel replaces them when the window's
    // width class or the card's height asks for others.
    CarouselOptions options;
    options.height = kHeight;
    options.viewportFraction = 0.65;
    options.initialPage = 0;
    options.enableInfiniteScroll = true;
    options.enlargeCenterPage = true;
    options.autoPlay = false;
    m_carousel = new CarouselWidget(options, m_column);
    column->addWidget(m_carousel);
    m_stack->addWidget(m_column);
    connect(m_controller, &ChangeNotifier::changed, this, &LatestProductListWidget::redraw);
    // The first redraw comes last because it needs the stack, the title and the carousel made
    // above.
    redraw();
}

int LatestProductListWidget::carouselHeightFor(int windowWidth)
{
    // Only the tablet class scales with the window: a tablet window 820 wide gives int(475.6) =
    // 475. The other classes keep the fixed height.
    if (ResponsiveHelper::classForWidth(windowWidth) == ResponsiveHelper::WidthClass::Tablet)
        return int(windowWidth * 0.58);
    return kHeight;
}

qreal LatestProductListWidget::viewportFractionFor(int windowWidth)
{
    switch (ResponsiveHelper::classForWidth(windowWidth)) {
    case ResponsiveHelper::WidthClass::Desktop:
        return 0.27;
    case ResponsiveHelper::WidthClass::Tablet:
        return 0.5;
    case ResponsiveHelper::WidthClass::Phone:
        break;
    }
    // The phone case leaves the switch to share this return, so the function has a result on every
    // path.
    return 0.65;
}

QWidget *LatestProductListWidget::shownView() const { return m_stack->currentWidget(); }

void LatestProductListWidget::redraw()
{
    const std::optional<std::vector<Product>> &products = m_controller->lProductList;
    if (!products) {
        m_stack->setCurrentWidget(m_shimmer);
    } else if (products->empty()) {
        m_stack->setCurrentWidget(m_nothing);
    } else {
        // An equal list keeps the carousel's pages and its page.
        m_carousel->setPages(int(products->size()), [this](int index) -> QWidget * {
            // Read at build time rather than captured: if the list has since been cleared or
            // shortened, an index past its end gives a card of a default Product instead of a read
            // out of range.
            const std::optional<std::vector<Product>> &list = m_controller->lProductList;
            const Product product = list && size_t(index) < list->size() ? (*list)[size_t(index)] : Product();
            return new FittedProductCard(product, kNameLines, false);
        }, Product::listIdentity(*products));
        m_stack->setCurrentWidget(m_column);
    }
    // Needed for each of the three views, since the fixed height depends on which one is current.
    sizeCarousel();
}

void LatestProductListWidget::sizeCarousel()
{
    const int window = ResponsiveHelper::windowWidth(this);
    const qreal fraction = viewportFractionFor(window);
    // No taller than the centred card: a box that stood higher than its cards would leave
    // an empty band under the carousel.
    const int pageWidth = int((width() > 0 ? width() : window) * fraction);
    // The window's width stands in while this widget has none. At 400 wide with a fraction of 0.65
    // the card is 260 wide, and the height such a card needs caps the 320 of a phone.
    const int height = std::min(carouselHeightFor(window), ProductWidget::cardHeight(pageWidth, kNameLines, false));
    const CarouselOptions &options = m_carousel->options();
    // This runs at every controller change and resize, so the carousel is touched only when a
    // value really differs.
    if (options.height != height || !qFuzzyCompare(options.viewportFraction, fraction))
        m_carousel->setSize(height, fraction);
    // A stacked layout sizes itself for its largest page, so the height is fixed by hand for the
    // page shown. With a title 24 high over a carousel of 320 it comes to 24 + 8 + 320 = 352.
    const QWidget *shown = m_stack->currentWidget();
    if (shown == m_nothing)
        setFixedHeight(0);
    else if (shown == m_shimmer)
        setFixedHeight(kShimmerHeight);
    else
        setFixedHeight(m_title->sizeHint().height() + kGap + height);
}

void LatestProductListWidget::openAll()
{
    // Without a navigator for this widget a tap on the title does nothing.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ProductRoutes::allProduct, AllProductArgs{ProductType::latestProduct});
}

void LatestProductListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    sizeCarousel();
}

void LatestProductListWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The constructor translated the title once, so a change of language has to set its text
    // again.
    if (event->type() == QEvent::LanguageChange)
        m_title->titleLabel()->setText(getTranslated("latest_products"));
}

#include "moc_latest_product_list_widget.cpp"
