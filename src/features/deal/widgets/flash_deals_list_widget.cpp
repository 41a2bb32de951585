/*
 * Shows the flash deal's products from the run's FlashDealController, as a home carousel or as a
 * two-column grid with a spinner on the deal's screen. The constructor sets up one of the two
 * modes and then redraws; the overrides supply products and cards, and a carousel move is stored
 * as the controller's current index for the next cards built. On the home, fitToWidth sets both
 * the carousel's size and this widget's own fixed height, according to which view is shown.
 */
#include "features/deal/widgets/flash_deals_list_widget.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/spinner_widget.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "common/shimmer/flash_deal_shimmer.h"
#include "features/product/product_routes.h"
#include "helper/responsive_helper.h"

#include <QHBoxLayout>

namespace {
constexpr int kPhoneHeight = 330;
constexpr int kDesktopCardWidth = 240;

FlashDealController *flashDeals() { return navigatorKey.currentContext()->read<FlashDealController>(); }
} // namespace

FlashDealsListWidget::FlashDealsListWidget(bool isHomeScreen, QWidget *parent)
    : DealProductsView(flashDeals(), isHomeScreen, parent), m_controller(flashDeals())
{
    setObjectName(QStringLiteral("FlashDealsListWidget"));
    nothing()->setFixedHeight(0);
    if (isHomeScreen) {
        m_shimmer = new FlashDealShimmer(this);
        CarouselOptions options;
        options.aspectRatio = 16.0 / 9.0;
        options.initialPage = 0;
        options.enableInfiniteScroll = true;
        options.enlargeCenterPage = true;
        options.enlargeFactor = 0.2;
        options.autoPlay = true;
        options.autoPlayInterval = std::chrono::milliseconds(4000);
        options.autoPlayAnimationDuration = std::chrono::milliseconds(800);
        setUpHome(m_shimmer, options);
    } else {
        m_spinnerBox = new QWidget(this);
        auto *centre = new QHBoxLayout(m_spinnerBox);
        m_spinner = new SpinnerWidget(m_spinnerBox, 32);
        centre->addWidget(m_spinner, 0, Qt::AlignCenter);
        setUpScreen(2, m_spinnerBox);
    }
    redraw();
}

const std::vector<Product> *FlashDealsListWidget::products() const
{
    // The deal decides, not the list: flashDealList is a plain member that exists before any deal,
    // so null is given until flashDeal is held. After that an empty list means a deal without
    // products.
    return m_controller->flashDeal ? &m_controller->flashDealList : nullptr;
}

QWidget *FlashDealsListWidget::makeCard(const Product &product, int index) const
{
    return ProductViews::sliderCard(product, m_controller->currentIndex == index);
}

void FlashDealsListWidget::decorateCard(QWidget *card, bool isCentre) const
{
    ProductViews::setSliderCardCentre(card, isCentre);
}

void FlashDealsListWidget::carouselMoved(int index) { m_controller->setCurrentIndex(index); }

void FlashDealsListWidget::fitToWidth()
{
    if (!isHome())
        return;
    const bool tablet = ResponsiveHelper::isTab(this);
    // The tablet height follows the window and not this widget: a window 900 wide gives 900 * 0.58
    // = 522.
    const int height = tablet ? int(ResponsiveHelper::windowWidth(this) * 0.58) : kPhoneHeight;
    // The share of the width one card takes. On a desktop window with this widget 1200 wide, 240 /
    // 1200 = 0.2 lets five cards fit; the minimum below keeps a narrow widget from pushing the
    // share above this starting value.
    qreal fraction = tablet ? 0.5 : 0.65;
    // On a desktop window a card keeps a phone card's width: more of them show side by side.
    if (ResponsiveHelper::isDesktop(this) && width() > 0)
        fraction = std::min(fraction, qreal(kDesktopCardWidth) / width());
    const CarouselOptions &options = carousel()->options();
    if (options.height != height || !qFuzzyCompare(options.viewportFraction, fraction))
        carousel()->setSize(height, fraction);
    const QWidget *shown = shownView();
    // The height is fixed, so each of the three views must set it anew. A placeholder measured
    // before the widget has a width uses the window's width instead.
    if (shown == nothing())
        setFixedHeight(0);
    else if (shown == m_shimmer)
        setFixedHeight(m_shimmer->heightForWidth(width() > 0 ? width() : ResponsiveHelper::windowWidth(this)));
    else
        setFixedHeight(height);
}

#include "moc_flash_deals_list_widget.cpp"
