/*
 * Shows a shop's overview: a coupon carousel, its clearance sale, and its featured products, with
 * recommended ones when the featured list is empty. Data is held elsewhere, in CouponFeature and
 * the shop page's feeds, and two notifiers drive two separate redraws, one for coupons and one for
 * products. The carousel and the recommended list are built and deleted as the data calls for
 * them. The dots and the counter are children of the carousel placed by hand, so they must be
 * placed again whenever its size or their text changes.
 */
#include "features/shop/screens/overview_screen.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/title_row_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/clearance_sale/clearance_sale_routes.h"
#include "features/coupon/coupon_routes.h"
#include "features/shop/controllers/shop_page_loads.h"
#include "helper/change_notifier.h"
#include "features/shop/widgets/shop_coupon_item_widget.h"
#include "features/shop/widgets/shop_product_view_list.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Shared by all overview screens and read when a carousel is built, so a change through
// setCouponTiming leaves a running carousel as it is.
std::chrono::milliseconds g_couponInterval{4000};
std::chrono::milliseconds g_couponSlide{800};

// Distances of the dots and the counter from the carousel's bottom edge and of the counter from
// its right edge.
constexpr int kMarkerBottom = 15;
constexpr int kCounterEnd = 35;
constexpr int kDot = 5;
constexpr int kWidestCoupon = 480;

// One dot per coupon, the shown one strong.
class CouponDots final : public QWidget
{
public:
    explicit CouponDots(QWidget *parent) : QWidget(parent)
    {
        // The dots lie over the coupons, so clicks and drags have to pass through to the carousel.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Set by redrawCoupons before each update. The shown index is not kept here; painting reads it
    // from CouponFeature.
    int count = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = WidgetStyle::primary(this);
        QColor faint = primary;
        faint.setAlphaF(0.25);
        const int gap = 4;
        // Three coupons take 3 * 5 + 2 * 4 = 23 pixels, so in a width of 100 the first dot starts
        // at x = 38. The qMax keeps the gaps at none when there are no coupons.
        const int total = count * kDot + qMax(0, count - 1) * gap;
        int x = (width() - total) / 2;
        for (int i = 0; i < count; ++i) {
            // Dots are drawn from left to right, so a right-to-left layout mirrors the index: of
            // three dots the leftmost stands for index 2.
            const int index = layoutDirection() == Qt::RightToLeft ? count - 1 - i : i;
            p.setPen(Qt::NoPen);
            p.setBrush(index == CouponFeature::currentSellerCoupon() ? primary : faint);
            p.drawEllipse(QRect(x, (height() - kDot) / 2, kDot, kDot));
            x += kDot + gap;
        }
    }
};

// The shop's featured products as the shop page's loads left them.
const std::optional<ProductModel> &featuredProducts()
{
    // Static because a reference to it is returned, which has to stay valid after the call when
    // the feed is unset.
    static const std::optional<ProductModel> none;
    const ShopPageFeeds &feeds = ShopPageLoads::feeds();
    return feeds.featuredProducts ? feeds.featuredProducts() : none;
}

// Makes the fingerprint by which redrawCoupons tells whether the carousel still fits the list.
// Code, type and discount of each coupon count, in order; a missing code or type becomes empty
// text and a missing discount 0.
QList<QVariant> codesOf(const std::vector<Coupons> &coupons)
{
    QList<QVariant> codes;
    for (const Coupons &coupon : coupons)
        codes << QVariant(coupon.code.value_or(QString()) + QLatin1Char('|') + coupon.couponType.value_or(QString())
                          + QLatin1Char('|') + coupon.discount.value_or(0).exactText());
    return codes;
}

} // namespace

void ShopOverviewScreen::setCouponTiming(std::chrono::milliseconds interval, std::chrono::milliseconds slide)
{
    g_couponInterval = interval;
    g_couponSlide = slide;
}

ShopOverviewScreen::ShopOverviewScreen(qint64 sellerId, QAbstractScrollArea *scrollController, QWidget *parent)
    : QWidget(parent), m_sellerId(sellerId), m_scrollController(scrollController),
      m_coupons(CouponFeature::run()),
      m_products(ShopPageLoads::feeds().products ? ShopPageLoads::feeds().products() : nullptr)
{
    setObjectName(QStringLiteral("shopOverviewScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(10);

    m_couponArea = new QWidget;
    m_couponArea->setObjectName(QStringLiteral("shopCouponArea"));
    m_couponColumn = new QVBoxLayout(m_couponArea);
    m_couponColumn->setContentsMargins(10, 0, 10, 0);
    column->addWidget(m_couponArea);

    // The shop's clearance sale stands here.
    auto *clearance = new QWidget;
    clearance->setObjectName(QStringLiteral("shopClearanceSlot"));
    m_clearanceSlot = new QVBoxLayout(clearance);
    m_clearanceSlot->setContentsMargins(0, 0, 0, 0);
    m_clearanceSlot->addWidget(ClearanceSaleViews::shopList(QString::number(sellerId)));
    column->addWidget(clearance);
    column->addSpacing(10);

    m_title = new TitleRowWidget({});
    m_title->setObjectName(QStringLiteral("shopProductsTitle"));
    auto *titleHolder = new QVBoxLayout;
    titleHolder->setContentsMargins(10, 0, 10, 0);
    titleHolder->addWidget(m_title);
    column->addLayout(titleHolder);

    // The featured list is built at once and stays, while the recommended slot below remains empty
    // until redrawProducts fills it.
    auto *featuredHolder = new QVBoxLayout;
    featuredHolder->setContentsMargins(10, 15, 10, 0);
    m_featured = new ShopFeaturedProductViewList(scrollController, sellerId);
    featuredHolder->addWidget(m_featured);
    column->addLayout(featuredHolder);
    m_recommendedSlot = new QVBoxLayout;
    m_recommendedSlot->setContentsMargins(10, 15, 10, 0);
    column->addLayout(m_recommendedSlot);
    column->addStretch(1);

    if (m_coupons)
        connect(m_coupons, &ChangeNotifier::changed, this, &ShopOverviewScreen::redrawCoupons);
    if (m_products)
        connect(m_products, &ChangeNotifier::changed, this, &ShopOverviewScreen::redrawProducts);
    // Both run once by hand, since the lists may have been loaded before this screen connected.
    redrawCoupons();
    redrawProducts();
}

// Runs with each coupon notification. It rebuilds the carousel only when the coupons differ, and
// otherwise just refreshes the dots and the counter, so a change of the shown coupon does not
// restart the sliding.
void ShopOverviewScreen::redrawCoupons()
{
    static const std::vector<Coupons> none;
    const std::vector<Coupons> *held = CouponFeature::sellerCoupons();
    const std::vector<Coupons> &coupons = held ? *held : none;
    if (coupons.empty()) {
        if (m_carousel) {
            // The dots and the counter are children of the carousel and die with it, so their
            // pointers are cleared as well; counterText tests m_counter.
            delete m_carousel;
            m_carousel = nullptr;
            m_dots = nullptr;
            m_counter = nullptr;
        }
        m_couponArea->hide();
        return;
    }
    const QVariant data = QVariant(codesOf(coupons));
    // The fingerprint was stored in the carousel by setPages, so it is compared with what the
    // carousel was built from.
    if (!m_carousel || m_carousel->data() != data) {
        delete m_carousel;
        const bool several = coupons.size() > 1;
        CarouselOptions options;
        options.viewportFraction = 1.0;
        options.enlargeCenterPage = true;
        // A single coupon has nowhere to slide to, so it gets no looping, no automatic play and no
        // keyboard focus.
        options.enableInfiniteScroll = several;
        options.autoPlay = several;
        options.autoPlayInterval = g_couponInterval;
        options.autoPlayAnimationDuration = g_couponSlide;
        m_carousel = new CarouselWidget(options);
        m_carousel->setObjectName(QStringLiteral("shopCouponCarousel"));
        m_carousel->setFocusPolicy(several ? Qt::StrongFocus : Qt::NoFocus);
        m_carousel->installEventFilter(this);
        m_couponColumn->addWidget(m_carousel, 0, Qt::AlignHCenter);
        m_dots = new CouponDots(m_carousel);
        m_counter = new QLabel(m_carousel);
        m_counter->setObjectName(QStringLiteral("shopCouponCounter"));
        m_counter->setTextFormat(Qt::RichText);
        m_counter->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The page builder captures its own copy, because the list held by CouponFeature can be
        // replaced while the carousel still builds pages from it.
        const std::vector<Coupons> shown = coupons;
        m_carousel->setPages(
            int(shown.size()), [shown](int index) { return new ShopCouponItem(shown[size_t(index)]); }, data);
        // A slide only stores the new index in CouponFeature; the dots and the counter read it
        // back from there in the next redraw.
        connect(m_carousel, &CarouselWidget::pageChanged, this,
                [](int index, CarouselPageChangedReason) { CouponFeature::setCurrentSellerCoupon(index); });
        // A carousel made after the last resize would otherwise wait for the next one to get its
        // size.
        applyCarouselSize();
        // A new carousel starts at its first coupon, whatever the shop before showed.
        if (CouponFeature::currentSellerCoupon() != 0) {
            CouponFeature::setCurrentSellerCoupon(0);
            // This pass ends before the dots and the counter are filled. A redraw with the index
            // at 0 finds the same fingerprint, keeps the carousel and goes on to fill them.
            return;
        }
    }
    // The cast holds because m_dots is only ever given a CouponDots, made together with the
    // carousel.
    static_cast<CouponDots *>(m_dots)->count = int(coupons.size());
    // The stored index is held within the list: index 4 with three coupons becomes 2 and reads
    // 3/3. The list is not empty here, so the upper bound is at least 0.
    const int current = qBound(0, CouponFeature::currentSellerCoupon(), int(coupons.size()) - 1);
    m_counter->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall()));
    // The index counts from 0 and the text from 1, so index 1 of three coupons reads 2/3, the
    // first number in the primary colour and the rest in the hint colour.
    m_counter->setText(QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">/%4</span>")
                           .arg(WidgetStyle::primary(this).name())
                           .arg(current + 1)
                           .arg(WidgetStyle::hintColor(this).name())
                           .arg(coupons.size()));
    // Must come before placeCounter, which works from the counter's width and height.
    m_counter->adjustSize();
    m_dots->update();
    m_couponArea->show();
    placeCounter();
}

QString ShopOverviewScreen::counterText() const
{
    if (!m_counter)
        return QString();
    // The label holds rich text, so the markup is stripped by way of a document, which leaves
    // plain text such as 2/3.
    QTextDocument document;
    document.setHtml(m_counter->text());
    return document.toPlainText();
}

void ShopOverviewScreen::placeCounter()
{
    if (!m_carousel)
        return;
    const QRect area = m_carousel->rect();
    // The strip is 4 higher than a dot, which is centred in it. In a carousel 200 high it starts
    // at 200 - 15 - 5 - 2 = 178 and the dots cover 180 to 185, ending 15 above the bottom.
    m_dots->setGeometry(0, area.height() - kMarkerBottom - kDot - 2, area.width(), kDot + 4);
    // Placed by its right and bottom edges, so a longer text grows to the left: a counter 20 wide
    // in a carousel 480 wide starts at 480 - 35 - 20 = 425.
    m_counter->move(area.width() - kCounterEnd - m_counter->width(),
                    area.height() - kMarkerBottom - m_counter->height());
    // Keeps both above the coupon pages, which share the carousel's area.
    m_dots->raise();
    m_counter->raise();
}

void ShopOverviewScreen::applyCarouselSize()
{
    if (!m_carousel)
        return;
    // Windows up to 380 wide get a slightly taller coupon for the same width.
    const qreal ratio = window()->width() > 380 ? 16.0 / 7.0 : 16.0 / 7.5;
    // A coupon keeps a card's size on wide windows (as the clearance pages below do),
    // centred, its dots and counter with it.
    const int width = qMin(qMax(1, m_couponArea->width() - 20), kWidestCoupon);
    // The 20 taken off are the side margins of the coupon column. An area 600 wide leaves 580,
    // capped to 480 and about 210 high; an area 320 wide in a narrow window leaves 300, which
    // gives a height of 140.
    m_carousel->setFixedWidth(width);
    m_carousel->setSize(qMin(int(width / ratio), 220), 1.0);
}

void ShopOverviewScreen::redrawProducts()
{
    const std::optional<ProductModel> &featured = featuredProducts();
    const QString title = titleText();
    // The notifier also fires for changes that leave the title alone, so the label is touched only
    // when its text differs.
    if (m_title->titleLabel()->text() != title)
        m_title->titleLabel()->setText(title);
    // True only once the featured products have been loaded and turned out empty. Before that
    // nothing is known, and no recommended list is built.
    const bool recommended = featured && featured->products && featured->products->empty();
    // Built once and kept through later notifications; the two branches act only when the need for
    // the list changes.
    if (recommended && !m_recommended) {
        m_recommended = new ShopRecommandedProductViewList(m_scrollController, m_sellerId);
        m_recommendedSlot->addWidget(m_recommended);
    } else if (!recommended && m_recommended) {
        // Reached when featured products arrive or the featured list is forgotten, as when another
        // shop opens.
        delete m_recommended;
        m_recommended = nullptr;
    }
}

QString ShopOverviewScreen::titleText() const
{
    const std::optional<ProductModel> &featured = featuredProducts();
    // Not loaded yet: the title stays blank instead of naming a list that may turn out to be the
    // other one.
    if (!featured)
        return QString();
    return getTranslated(featured->products && !featured->products->empty() ? "featured_products"
                                                                             : "recommanded_products");
}

void ShopOverviewScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sizing comes first, because the dots and the counter are placed from the carousel's size.
    applyCarouselSize();
    placeCounter();
}

bool ShopOverviewScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The carousel can get its new size from the layout after this screen's own resize event, and
    // the overlays are in no layout that would move them along.
    if (watched == m_carousel && event->type() == QEvent::Resize)
        placeCounter();
    return QWidget::eventFilter(watched, event);
}

#include "moc_overview_screen.cpp"
