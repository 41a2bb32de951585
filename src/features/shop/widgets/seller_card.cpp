/*
 * Draws a seller as a card of hand-placed parts and opens the shop when it is tapped. The
 * constructor builds the parts once, applyStyle() gives them fonts and colours, and setSeller()
 * fills in the content, so one card can be given another seller later. place() sets the geometry
 * on each resize and change of direction; it and the size hints share heightBesidesBanner(), so
 * the height a card asks for agrees with how it is divided. The stored seller serves later taps
 * and language changes.
 */
#include "features/shop/widgets/seller_card.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/config/shop_configuration.h"
#include "features/shop/shop_opening.h"
#include "common/models/shop_availability.h"
#include "common/shop/shop_closed_overlay.h"
#include "helper/date_converter.h"
#include "helper/material_icons.h"
#include "helper/number_text.h"
#include "localization/app_localization.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room around the card for its faint shadow.
constexpr int kMargin = 3;
// Also the length by which the banner runs on under the body, see place().
constexpr int kRadius = 10;
constexpr int kLogoLead = 12;
// How far the logo reaches up into the banner: of its 60, 40 stay below the banner's edge.
constexpr int kLogoRise = 20;
constexpr int kGap = 20;
// Kept at both sides of the count's box and below it, and also after the name and rating.
constexpr int kCountInset = 10;
// Between the row of the logo, name and rating and the product count's box.
constexpr int kRowGap = 5;
// The least of the banner a card keeps when its box is lower than it would be.
constexpr int kLeastBanner = 30;

// Null when there is no ShopConfiguration controller; setSeller() passes the null on to the path
// helpers.
const ConfigModel *configuration()
{
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    return shop ? shop->config() : nullptr;
}

// Falls back to "en" while no localization table is set. The local shared pointer keeps the table
// alive until the code has been copied out of it.
QString languageCode()
{
    const std::shared_ptr<const AppLocalization> table = AppLocalization::current();
    return table ? table->locale().languageCode : QStringLiteral("en");
}

// A plain filled shape: the card's body (bottom corners rounded), the product count's
// box, the logo's disc.
class FilledBox final : public QWidget
{
public:
    // circle ignores the radius and fills the ellipse of the widget's rectangle, so it is round
    // only in a square box.
    enum class Corners { bottom, all, circle };
    FilledBox(Corners corners, qreal radius, QWidget *parent) : QWidget(parent), m_corners(corners), m_radius(radius) {}
    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        QPainterPath path;
        if (m_corners == Corners::circle) {
            path.addEllipse(r);
        } else if (m_corners == Corners::all) {
            path.addRoundedRect(r, m_radius, m_radius);
        } else {
            // The top corners stay square to meet the banner; each lower corner is a curve with
            // the corner point itself as its control point.
            path.moveTo(r.topLeft());
            path.lineTo(r.topRight());
            path.lineTo(r.right(), r.bottom() - m_radius);
            path.quadTo(r.bottomRight(), QPointF(r.right() - m_radius, r.bottom()));
            path.lineTo(r.left() + m_radius, r.bottom());
            path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - m_radius));
            path.closeSubpath();
        }
        p.fillPath(path, m_color);
    }

private:
    Corners m_corners;
    qreal m_radius;
    QColor m_color;
};

} // namespace

SellerCard::SellerCard(const Seller &seller, bool isHomePage, int index, int length, QWidget *parent)
    : QWidget(parent), m_isHomePage(isHomePage), m_index(index), m_length(length)
{
    setObjectName(QStringLiteral("sellerCard"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);

    m_banner = new CustomImageWidget(QString(), {}, this);
    m_banner->setObjectName(QStringLiteral("sellerBanner"));
    m_banner->setCornerRadius(kRadius);
    // Presses pass through the parts to the card, so a tap on any of them arrives in
    // mouseReleaseEvent(). The attribute covers a part's children as well, which is why the logo,
    // the overlay and the labels do not set it themselves.
    m_banner->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The body lies over the banner's lower corners, so the banner reads square there.
    m_body = new FilledBox(FilledBox::Corners::bottom, kRadius, this);
    m_body->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_logoHolder = new FilledBox(FilledBox::Corners::circle, 0, this);
    m_logoHolder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_logo = new CustomImageWidget(QString(), {}, m_logoHolder);
    m_logo->setObjectName(QStringLiteral("sellerLogo"));
    m_logo->setCornerRadius(kLogoSize / 2.0);
    m_logo->setGeometry(0, 0, kLogoSize, kLogoSize);
    // As a child of the logo the overlay is drawn over it and moves along with it.
    m_overlay = new ShopClosedOverlay(ShopClosedOverlay::Shape::circle, 0, ShopClosedOverlay::Text::unchanged, m_logo);

    m_details = new QWidget(this);
    m_details->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(5);
    m_name = new ElidedLabel(QString(), m_details);
    m_name->setObjectName(QStringLiteral("sellerName"));
    details->addWidget(m_name);
    auto *ratingRow = new QHBoxLayout;
    ratingRow->setContentsMargins(0, 0, 0, 0);
    ratingRow->setSpacing(2);
    m_star = new QLabel(m_details);
    m_rating = new QLabel(m_details);
    m_rating->setObjectName(QStringLiteral("sellerRating"));
    m_ratingCount = new QLabel(m_details);
    m_ratingCount->setObjectName(QStringLiteral("sellerRatingCount"));
    ratingRow->addWidget(m_star);
    ratingRow->addWidget(m_rating);
    ratingRow->addWidget(m_ratingCount);
    ratingRow->addStretch();
    details->addLayout(ratingRow);

    m_countBox = new FilledBox(FilledBox::Corners::all, 5, this);
    m_countBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *count = new QHBoxLayout(m_countBox);
    count->setContentsMargins(5, 5, 5, 5);
    count->setSpacing(5);
    m_productCount = new QLabel(m_countBox);
    m_productCount->setObjectName(QStringLiteral("sellerProductCount"));
    m_products = new QLabel(m_countBox);
    count->addStretch();
    count->addWidget(m_productCount);
    count->addWidget(m_products);
    count->addStretch();

    // The fonts come first and the texts second; the geometry follows with the first resize event.
    applyStyle();
    setSeller(seller);
}

// Replaces all content that depends on the seller, including what the previous seller left, so
// each missing value needs a fallback: empty texts and paths, zero counts, and an overlay that is
// neither closed nor on vacation.
void SellerCard::setSeller(const Seller &seller)
{
    m_seller = seller;
    const qint64 id = seller.id.value_or(0);
    const std::optional<Shop> &shop = seller.shop;
    // A seller without a shop record has nothing to show but placeholders and its counts.
    m_vacationIsOn = shop && ShopAvailability::isVacationOn(shop->vacationStartDate, shop->vacationEndDate,
                                                            shop->vacationStatus, DateConverter::now());
    const ConfigModel *config = configuration();
    // An own picture without a path becomes an empty string; bannerPath() and logoPath() get it
    // together with the seller id and the configuration.
    const QString ownBanner = shop && shop->bannerFullUrl ? shop->bannerFullUrl->pathOrEmpty() : QString();
    const QString ownLogo = shop && shop->imageFullUrl ? shop->imageFullUrl->pathOrEmpty() : QString();
    m_banner->setImage(shop ? ShopAvailability::bannerPath(id, ownBanner, config) : QString());
    m_logo->setImage(shop ? ShopAvailability::logoPath(id, ownLogo, config) : QString());
    m_overlay->setState(shop && shop->temporaryClose.value_or(false), m_vacationIsOn);
    m_name->setText(shop ? shop->name.value_or(QString()) : QString());
    // One decimal with a point in every language: 4.46 becomes "4.5", a missing rating "0.0". The
    // trailing space is part of the text.
    m_rating->setText(QString::number(seller.averageRating.value_or(0.0), 'f', 1) + QLatin1Char(' '));
    m_ratingCount->setText(QStringLiteral(" (%1)").arg(seller.ratingCount.value_or(0)));
    // The short form depends on the language, so changeEvent() writes this text again.
    m_productCount->setText(NumberText::compactShort(seller.productCount.value_or(0), languageCode()));
    m_products->setText(getTranslated("products"));
}

int SellerCard::bannerHeight() const
{
    return m_isHomePage ? kStripBannerHeight : kListBannerHeight;
}

// Adds up what must stay whole under the banner. The row is as high as the part of the logo below
// the banner, 60 - 20 = 40, or as the name and rating if they are higher. With details of 45 and a
// count box of 27 this gives 6 + 45 + 5 + 27 + 10 = 93.
int SellerCard::heightBesidesBanner() const
{
    const int row = std::max(kLogoSize - kLogoRise, m_details->sizeHint().height());
    return 2 * kMargin + row + kRowGap + m_countBox->sizeHint().height() + kCountInset;
}

// Gives the banner what the other parts leave, within its limits. On the home's strip with 93 for
// the rest, a height of 130 leaves 37, 200 would leave 107 and is cut to 57, and 100 would leave 7
// and is raised to 30. The inner min keeps the lower limit from passing the upper one, which
// std::clamp requires.
int SellerCard::bannerHeightIn(int height) const
{
    return std::clamp(height - heightBesidesBanner(), std::min(kLeastBanner, bannerHeight()), bannerHeight());
}

// The natural height counts 40 for the logo's row and 15 of extra room. It wins while the name and
// rating are at most 55 high; above that the second term takes over, so that a card of this size
// still shows its full banner.
QSize SellerCard::sizeHint() const
{
    const int countHeight = m_countBox->sizeHint().height();
    const int natural = 2 * kMargin + bannerHeight() + kLogoSize - kLogoRise + 5 + countHeight + kCountInset + 15;
    return {250, std::max(natural, bannerHeight() + heightBesidesBanner())};
}

// At this height the banner is at its least; in anything lower the parts would begin to overlap.
QSize SellerCard::minimumSizeHint() const
{
    // A box lower than the card would be (the home's strip) takes it out of the banner.
    return {160, std::min(kLeastBanner, bannerHeight()) + heightBesidesBanner()};
}

// Works from the top down for the banner, body and logo, and from the bottom up for the count's
// box; the name and rating are then centred in what is left between them.
void SellerCard::place()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect card = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // Turns a distance from the leading edge into an x. In a card 250 wide the inner rectangle
    // spans 3 to 246, so the logo (12, 60) starts at 15, or at 246 + 1 - 12 - 60 = 175 from right
    // to left. The + 1 is needed because QRect::right() is the last pixel inside.
    const auto lead = [&](int x, int w) { return rtl ? card.right() + 1 - x - w : card.left() + x; };
    const int banner = bannerHeightIn(height());
    // The extra radius pushes the banner's rounded lower corners under the body.
    m_banner->setGeometry(card.left(), card.top(), card.width(), banner + kRadius);
    m_body->setGeometry(card.left(), card.top() + banner, card.width(), card.height() - banner);
    m_logoHolder->setGeometry(lead(kLogoLead, kLogoSize), card.top() + banner - kLogoRise, kLogoSize, kLogoSize);

    const int countHeight = m_countBox->sizeHint().height();
    const int countTop = card.bottom() + 1 - kCountInset - countHeight;
    // The same inset on both sides, so this box needs no mirroring.
    m_countBox->setGeometry(card.left() + kCountInset, countTop, card.width() - 2 * kCountInset, countHeight);

    // The name and rating stand beside the logo, centred on the row the logo would take
    // before it was raised.
    const int detailsStart = kLogoLead + kLogoSize + kGap;
    // In a card 250 wide: 244 - 92 - 10 = 142. A very narrow card gives 0 and not a negative
    // width.
    const int detailsWidth = qMax(0, card.width() - detailsStart - kCountInset);
    const int detailsHeight = m_details->sizeHint().height();
    const int rowTop = card.top() + banner;
    // The row is the logo's height, or less if the count's box comes sooner, but never less than
    // the details. With 50 free and details of 45 they move down by (50 - 45) / 2 = 2.
    const int rowHeight = qMax(detailsHeight, qMin(kLogoSize, countTop - rowTop));
    m_details->setGeometry(lead(detailsStart, detailsWidth), rowTop + (rowHeight - detailsHeight) / 2, detailsWidth,
                           detailsHeight);
    // The order matters: the banner is lowered last and so ends up below the body, with the logo
    // and the texts above both.
    m_body->lower();
    m_banner->lower();
}

void SellerCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void SellerCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A faint shadow in the primary colour, one down and one wider all round.
    QColor shadow = WidgetStyle::primary(this);
    shadow.setAlphaF(0.075);
    const QRectF card = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    QPainterPath outer;
    // The shape reaches 0.5 above the card, 1.5 past its sides and 2.5 below it, which fits in the
    // margin of 3.
    outer.addRoundedRect(card.adjusted(-1.5, -0.5, 1.5, 2.5), kRadius + 1, kRadius + 1);
    p.fillPath(outer, shadow);
}

void SellerCard::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // The widget that took the press also gets the release, so a finger dragged off the card ends
    // outside the rectangle and opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

// Does nothing when no navigator is found for this widget.
void SellerCard::open()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        ShopOpening::open(*navigator, ShopOpening::argsFor(m_seller));
}

void SellerCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The word and the short number come from the language, so they are written again along with
    // the style. A change of direction just moves the parts.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) {
        applyStyle();
        m_products->setText(getTranslated("products"));
        m_productCount->setText(NumberText::compactShort(m_seller.productCount.value_or(0), languageCode()));
    } else if (event->type() == QEvent::LayoutDirectionChange) {
        place();
    }
}

void SellerCard::applyStyle()
{
    // The header knows these three members as plain QWidget because FilledBox is local here. The
    // casts hold as long as the constructor creates them as FilledBox.
    static_cast<FilledBox *>(m_body)->setColor(WidgetStyle::cardColor(this));
    static_cast<FilledBox *>(m_logoHolder)->setColor(WidgetStyle::theme(this).highlightColor);
    QColor countBack = WidgetStyle::hintColor(this);
    countBack.setAlphaF(0.125);
    static_cast<FilledBox *>(m_countBox)->setColor(countBack);

    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge()));
    QPalette namePalette = m_name->palette();
    namePalette.setColor(QPalette::WindowText, WidgetStyle::textColor(this));
    m_name->setPalette(namePalette);
    // The star keeps this fixed colour in every theme.
    m_star->setPixmap(MaterialIcons::pixmap(QStringLiteral("star"), 15, QColor(0xFB, 0xC0, 0x2D), devicePixelRatioF()));
    m_rating->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_ratingCount->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    QPalette hint = m_ratingCount->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_ratingCount->setPalette(hint);
    m_productCount->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    QPalette primary = m_productCount->palette();
    primary.setColor(QPalette::WindowText, WidgetStyle::schemePrimary(this));
    m_productCount->setPalette(primary);
    m_products->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold));
    // The shadow is painted by the card itself with the theme's colour, so the card must be
    // redrawn too.
    update();
}

#include "moc_seller_card.cpp"
