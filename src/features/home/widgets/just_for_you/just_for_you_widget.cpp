/*
 * Shows a list of products as cards in a carousel and sizes both to the window. A new list or a
 * change signal from the products notifier goes through redraw(), which rebuilds the pages as
 * needed and ends in sizeCarousel(); a resize goes to sizeCarousel() alone. The height and page
 * fraction come from static functions of the width class, so an owner can ask wantedHeight() and
 * reserve the same height the view gives itself.
 */
#include "features/home/widgets/just_for_you/just_for_you_widget.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "helper/home_screen_width.h"
#include "features/home/domain/services/home_sources.h"
#include "features/product/product_routes.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
// Goes into both the card and the card height calculation; the two must agree or the height would
// not match the cards.
constexpr int kNameLines = 1;
} // namespace

JustForYouView::JustForYouView(std::vector<Product> products, QWidget *parent)
    : QWidget(parent), m_products(std::move(products))
{
    setObjectName(QStringLiteral("JustForYouView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CarouselOptions options;
    // The height and fraction here are the phone values; the redraw() below corrects them for the
    // current window.
    options.height = kHeight;
    options.viewportFraction = 0.65;
    options.initialPage = 0;
    options.enableInfiniteScroll = true;
    options.enlargeCenterPage = true;
    options.enlargeFactor = 0.2;
    options.autoPlay = false;
    m_carousel = new CarouselWidget(options, this);
    layout->addWidget(m_carousel);
    // The cards show what the controller knows of their products (a heart, a price).
    if (ChangeNotifier *catalogue = HomeSources::notifierOf(HomeSources::ofRun().products.notifier))
        connect(catalogue, &ChangeNotifier::changed, this, &JustForYouView::redraw);
    redraw();
}

// The tablet height is cut to whole pixels: a screen 810 wide gives 469.8, so 469. The other
// classes ignore the width.
int JustForYouView::carouselHeightFor(ResponsiveHelper::WidthClass widthClass, int screenWidth)
{
    if (widthClass == ResponsiveHelper::WidthClass::Tablet)
        return int(screenWidth * 0.58);
    return kHeight;
}

qreal JustForYouView::viewportFractionFor(ResponsiveHelper::WidthClass widthClass)
{
    switch (widthClass) {
    case ResponsiveHelper::WidthClass::Desktop:
        return 0.27;
    case ResponsiveHelper::WidthClass::Tablet:
        return 0.5;
    case ResponsiveHelper::WidthClass::Phone:
        break;
    }
    return 0.65;
}

void JustForYouView::setProducts(std::vector<Product> products)
{
    m_products = std::move(products);
    redraw();
}

void JustForYouView::redraw()
{
    // An equal list keeps the pages and the page the user turned to.
    m_carousel->setPages(int(m_products.size()), [this](int index) -> QWidget * {
        // Looked up when the page is built, not when the list is set. An index past the end of the
        // list gives a card of a default Product instead of reading out of bounds.
        const Product product = size_t(index) < m_products.size() ? m_products[size_t(index)] : Product();
        return ProductViews::fittedProductCard(product, kNameLines, false);
    }, Product::listIdentity(m_products));
    sizeCarousel();
}

int JustForYouView::wantedHeight() const
{
    // No taller than the centred card: a box that stood higher than its cards would leave
    // an empty band under the carousel.
    const ResponsiveHelper::WidthClass widthClass = ResponsiveHelper::widthClass(this);
    const int screenWidth = HomeScreenWidth::of(this);
    // The width of the centred page, from which the card's height follows: a phone 390 wide gives
    // 390 * 0.65 = 253.5, so 253. If a card that wide is 300 high, the result is min(320, 300) =
    // 300.
    const int pageWidth = int(screenWidth * viewportFractionFor(widthClass));
    return std::min(carouselHeightFor(widthClass, screenWidth), ProductViews::fittedProductCardHeight(pageWidth, kNameLines, false));
}

void JustForYouView::sizeCarousel()
{
    const int height = wantedHeight();
    const qreal fraction = viewportFractionFor(ResponsiveHelper::widthClass(this));
    const CarouselOptions &options = m_carousel->options();
    // The carousel is resized only when a value differs, so repeated resizes and redraws leave it
    // alone. The fraction is a floating-point number and is compared with a tolerance.
    if (options.height != height || !qFuzzyCompare(options.viewportFraction, fraction))
        m_carousel->setSize(height, fraction);
    setFixedHeight(height);
}

// A new width can change the width class, and with it both the height and the page fraction.
void JustForYouView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    sizeCarousel();
}

#include "moc_just_for_you_widget.cpp"
