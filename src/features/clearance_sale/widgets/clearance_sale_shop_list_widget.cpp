/*
 * Shows one shop's clearance products in a self-advancing carousel and keeps the highlighted card
 * in step with the shop source's selected index. That index lives in the source: a page change
 * writes it with select(), and the page decorator, the card builder and followSelection read it
 * back. The notifier drives redraw, which refreshes the pages, their size and their marks, and
 * repaints the band behind them.
 */
#include "features/clearance_sale/widgets/clearance_sale_shop_list_widget.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/clearance_sale/clearance_sale_routes.h"
#include "features/clearance_sale/domain/services/clearance_sale_sources.h"
#include "helper/change_notifier.h"
#include "features/clearance_sale/widgets/clearance_sale_card.h"
#include "features/clearance_sale/widgets/clearance_title_row_widget.h"
#include "localization/language_constrants.h"

#include <QPainter>
#include <QPointer>

namespace {

// Ties a card to its product's index, so followSelection need not work it out from the card's
// place in a looping carousel.
const char *const kIndexProperty = "clearanceIndex";
const std::optional<ProductModel> kNoList;

// Asks the source at every call instead of keeping a copy, so all callers mark cards by the same
// index.
bool isSelected(int index)
{
    return ClearanceSaleSources::ofRun().shop.selectedIndex() == index;
}

// No height is set here, because sizeCarousel derives it from the width.
CarouselOptions carouselOptions()
{
    CarouselOptions options;
    options.viewportFraction = ClearanceShopListWidget::kPageFraction;
    options.enableInfiniteScroll = true;
    options.enlargeCenterPage = true;
    options.enlargeFactor = 0.2;
    options.autoPlay = true;
    options.autoPlayInterval = std::chrono::milliseconds(4000);
    options.autoPlayAnimationDuration = std::chrono::milliseconds(800);
    return options;
}

} // namespace

ClearanceShopListWidget::ClearanceShopListWidget(QString sellerId, bool, QWidget *parent)
    : ClearanceCarouselSection({.name = QStringLiteral("ClearanceShopListWidget"),
                                .contentMargins = QMargins(0, 10, 0, 10),
                                .title = {.onTap =
                                              [this] {
                                                  // This lambda is made before m_sellerId is
                                                  // initialised, as base arguments come first; it must
                                                  // read the member only at the tap, as it does.
                                                  if (Navigator *navigator = StartRoutes::navigatorFor(this))
                                                      navigator->pushNamed(ClearanceSaleRoutes::shopProducts,
                                                                           ClearanceSaleShopArgs{m_sellerId});
                                              },
                                          .isHome = false,
                                          .titleKey = QStringLiteral("clearance_sale_banner")},
                                .carousel = carouselOptions(),
                                .carouselName = QStringLiteral("clearanceShopCarousel")},
                               parent)
    , m_sellerId(std::move(sellerId))
    , m_controller(ClearanceSaleSources::notifierOf(ClearanceSaleSources::ofRun().shop.notifier))
{
    // The cast passes over pages that are not clearance cards.
    carousel()->setPageDecorator([this](QWidget *page, int index, bool) {
        if (auto *card = qobject_cast<ClearanceSaleWidget *>(page))
            card->setSelected(isSelected(index));
    });
    connect(carousel(), &CarouselWidget::pageChanged, this,
            [](int index, CarouselPageChangedReason) { ClearanceSaleSources::ofRun().shop.select(index); });
    connect(m_controller, &ChangeNotifier::changed, this, &ClearanceShopListWidget::redraw);
    redraw();
}

QList<ClearanceSaleWidget *> ClearanceShopListWidget::cards() const
{
    QList<ClearanceSaleWidget *> list;
    for (QWidget *page : carousel()->visiblePages())
        if (auto *card = qobject_cast<ClearanceSaleWidget *>(page))
            list << card;
    return list;
}

QColor ClearanceShopListWidget::bandColor() const
{
    return WidgetStyle::theme(this).colorScheme.onSecondary;
}

void ClearanceShopListWidget::paintEvent(QPaintEvent *)
{
    // Neither the placeholder nor an empty section gets a band.
    if (shown() != Shown::products)
        return;
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), kBandHeight), bandColor());
}

void ClearanceShopListWidget::sizeCarousel()
{
    // On a phone a page takes most of the width; on wider pages it keeps a card's size
    // instead of growing into a banner.
    constexpr int kWidestPage = 480;
    // A width of 400 keeps 0.86: the page is 344 wide and the carousel 138 high. A width of 1000
    // would give 860, so the share drops to 0.48, for a page of 480 and a height of 192. At width
    // 0 the test fails, so nothing is divided by zero.
    const qreal fraction = width() * kPageFraction > kWidestPage ? qreal(kWidestPage) / width() : kPageFraction;
    const int pageWidth = qRound(width() * fraction);
    carousel()->setSize(qMax(1, qRound(pageWidth / kPageAspectRatio)), fraction);
}

void ClearanceShopListWidget::redraw()
{
    // The card builder holds this guarded pointer instead of the widget; if the notifier is gone
    // when it runs, the card starts unselected without the source being asked.
    QPointer<ChangeNotifier> controller(m_controller);
    const std::optional<ProductModel> *list = ClearanceSaleSources::ofRun().shop.list();
    const bool products
        = showModel(list ? *list : kNoList, [controller](const Product &product, int index) -> QWidget * {
              const bool selected = controller && isSelected(index);
              auto *card = new ClearanceSaleWidget(product, selected);
              card->setProperty(kIndexProperty, index);
              return card;
          });
    if (products) {
        applySize();
        // Marks the cards in view from the current index, whether or not showModel has just built
        // them.
        followSelection();
    }
    // paintEvent depends on shown(), so the band must be repainted even when the products have
    // gone.
    update();
}

void ClearanceShopListWidget::followSelection()
{
    for (ClearanceSaleWidget *card : cards()) {
        const int index = card->property(kIndexProperty).toInt();
        card->setSelected(isSelected(index));
    }
}

#include "moc_clearance_sale_shop_list_widget.cpp"
