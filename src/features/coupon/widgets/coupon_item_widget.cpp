/*
 * Draws one coupon as a ticket, with its benefit and shop on the narrow part and its code, last
 * day and minimum purchase on the wide one. The card keeps its own copy of the coupon, and static
 * helpers turn that into texts, so language and currency changes can rewrite the labels at any
 * time. The labels sit in layouts, but the ticket shape, copy button and bubble are placed by hand
 * from ticketRect, so they must follow each change of size or direction. Copying puts the code on
 * the clipboard and, where a callback was given, passes it to the owner.
 */
#include "features/coupon/widgets/coupon_item_widget.h"

#include "common/basewidget/copied_bubble.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/widget_style.h"
#include "helper/date_converter.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The radius of the round bites, not their width. The layout's spacing between the two parts is
// derived from it too.
constexpr qreal kNotch = 9;
constexpr qreal kRadius = 10;
// The narrow part's share of the ticket. The layout's stretch of 4 to 6 mirrors it, so a change
// here needs the same change there, or the texts drift from the divider.
constexpr qreal kLeftShare = 0.4;
constexpr int kCopySize = 28;

// Codes and shop names are data, so they are shown as plain text and never read as markup.
QLabel *line(const char *name, QWidget *parent = nullptr)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The code's box: a dotted rounded border in the primary colour.
class DottedBox final : public QWidget
{
public:
    DottedBox() { setObjectName(QStringLiteral("couponCodeBox")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(WidgetStyle::primary(this), 1.2, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The border is centred on its path, so a 1.2 pen reaches 0.6 outwards; the inset of 1
        // keeps it inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
};

} // namespace

QString CouponItemWidget::iconPath(const Coupons &coupon)
{
    // Free delivery is tested before the percentage, here and in headlineText, so the picture and
    // the headline agree on a coupon that answers yes to both.
    if (coupon.isFreeDelivery())
        return QStringLiteral("assets/images/free_coupon.png");
    if (coupon.isPercentage())
        return QStringLiteral("assets/images/offer_icon.png");
    return QStringLiteral("assets/images/first_order.png");
}

QString CouponItemWidget::headlineText(const Coupons &coupon)
{
    if (coupon.isFreeDelivery())
        return getTranslated("free_delivery");
    const Money discount = coupon.discount.value_or(0);
    if (coupon.isPercentage()) {
        // The number as the backend's decimal: ten per cent reads 10.0.
        QString number = discount.exactText();
        // Only a number without a point gets one: "10" becomes "10.0", while "12.5" stays as it
        // is.
        if (!number.contains(QLatin1Char('.')))
            number += QStringLiteral(".0");
        // The number and its sign are held left to right as one piece, so a right-to-left language
        // cannot swap them; the translated word stays outside.
        return TextDirection::leftToRight(number + QStringLiteral(" %")) + QLatin1Char(' ') + getTranslated("off");
    }
    return PriceConverter::convertPrice(discount);
}

QString CouponItemWidget::shopText(const Coupons &coupon)
{
    // A seller without a shop or a shop name gives an empty line, not one of the texts below,
    // which would credit the coupon to someone else.
    if (coupon.seller)
        return coupon.seller->shop ? coupon.seller->shop->name.value_or(QString()) : QString();
    // With no seller attached, an id of 0 marks a coupon for all shops; otherwise the fixed name
    // is used.
    if (coupon.sellerId == 0)
        return getTranslated("on_all_shop");
    return QStringLiteral("Qorvel");
}

QString CouponItemWidget::expiryText(const Coupons &coupon)
{
    // A coupon without a readable last day shows no line rather than a made-up date.
    const QDateTime expiry =
        coupon.plainExpireDate ? DateConverter::parseIso8601(coupon.plainExpireDate->trimmed()) : QDateTime();
    // A missing date and one that cannot be parsed both end here. The constructor takes the empty
    // text as the sign to leave the line out.
    if (!expiry.isValid())
        return QString();
    return getTranslated("valid_till") + QLatin1Char(' ') + DateConverter::estimatedDateYear(expiry);
}

CouponItemWidget::CouponItemWidget(const Coupons &coupon, bool fromCheckout, OnCopied onCopied, QWidget *parent)
    : QWidget(parent), m_coupon(coupon), m_fromCheckout(fromCheckout), m_onCopied(std::move(onCopied))
{
    setObjectName(QStringLiteral("CouponItemWidget"));
    auto *halves = new QHBoxLayout(this);
    // Inside the sheet the cards stand edge to edge with the code field; on the list
    // page they keep a margin from the window.
    const int outer = m_fromCheckout ? 0 : 12;
    // ticketRect starts at outer + 2, so the contents begin 10 inside the ticket's edge in both
    // places: 24 against 14 on the list page, 12 against 2 in the sheet.
    halves->setContentsMargins(outer + 12, 14, outer + 12, 14);
    // The gap is 9 * 2 + 8 = 26, the full width of a bite and 4 more on each side.
    halves->setSpacing(int(kNotch * 2 + 8));

    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    left->addStretch(1);
    m_icon = new CustomAssetImageWidget(iconPath(coupon), {.height = 32, .width = 32});
    left->addWidget(m_icon, 0, Qt::AlignHCenter);
    m_headline = line("couponHeadline");
    left->addWidget(m_headline);
    m_shop = line("couponShop");
    left->addWidget(m_shop);
    left->addStretch(1);

    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    right->addStretch(1);
    m_codeBox = new DottedBox;
    auto *boxRow = new QHBoxLayout(m_codeBox);
    boxRow->setContentsMargins(10, 6, 10, 6);
    m_code = line("couponCode");
    m_code->setWordWrap(false);
    m_code->setMinimumWidth(0);
    // Ignoring the label's own width keeps a long code from forcing the card wider than the page;
    // the label takes the width it is offered.
    m_code->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    boxRow->addWidget(m_code);
    right->addWidget(m_codeBox);
    // The coupon never changes after construction, so this is decided once. Without a date
    // m_expiry has no label, which is why later uses test it.
    if (!expiryText(coupon).isEmpty()) {
        m_expiry = line("couponExpiry");
        right->addWidget(m_expiry);
    }
    m_minimum = line("couponMinimum");
    right->addWidget(m_minimum);
    right->addStretch(1);
    // The copy button stands over the wide part's top corner: keep the lines clear of it.
    right->setContentsMargins(0, 0, kCopySize - 4, 0);

    halves->addLayout(left, 4);
    halves->addLayout(right, 6);

    // The button belongs to the card but to no layout, so placeOverlays has to give it its
    // geometry.
    m_copy = new QToolButton(this);
    m_copy->setObjectName(QStringLiteral("couponCopy"));
    m_copy->setAutoRaise(true);
    m_copy->setCursor(Qt::PointingHandCursor);
    m_copy->setIconSize(QSize(18, 18));
    connect(m_copy, &QToolButton::clicked, this, &CouponItemWidget::copyCode);
    m_tip = new CopiedBubble(this);

    setMinimumHeight(120);
    retranslate();
    // The styling ends in placeOverlays, so the button and the bubble must exist by now.
    applyStyle();
    ShownAmounts::follow(this, [this] { rewriteAmounts(); });
}

void CouponItemWidget::copyCode()
{
    // The button is put in place first, because the bubble is shown relative to it.
    placeOverlays();
    m_tip->showUnder(m_copy);
    const QString code = m_coupon.code.value_or(QString());
    // The callback is optional: the sheet uses it to fill its field, and the list page passes
    // none. A coupon without a code does not call it, so a typed code is not wiped.
    if (m_coupon.code && m_onCopied)
        m_onCopied(code);
    if (QClipboard *clipboard = QApplication::clipboard())
        clipboard->setText(code);
}

void CouponItemWidget::rewriteAmounts()
{
    // The headline and the minimum are the lines that can hold money, so a currency change
    // rewrites only these two.
    m_headline->setText(headlineText(m_coupon));
    m_minimum->setText(minimumText(m_coupon));
}

QString CouponItemWidget::minimumText(const Coupons &coupon)
{
    // A missing minimum is written as a price of 0, so the line is always there.
    return getTranslated("available_from") + QLatin1Char(' ')
           + PriceConverter::convertPrice(coupon.minPurchase.value_or(0));
}

void CouponItemWidget::retranslate()
{
    rewriteAmounts();
    m_shop->setText(shopText(m_coupon));
    // A seller's shop name keeps its own direction.
    m_shop->setLayoutDirection(m_coupon.seller ? TextDirection::of(m_shop->text(), layoutDirection())
                                               : layoutDirection());
    m_code->setText(m_coupon.code.value_or(QString()));
    if (m_expiry)
        m_expiry->setText(expiryText(m_coupon));
    m_copy->setToolTip(getTranslated("copy"));
    m_copy->setAccessibleName(getTranslated("copy"));
}

void CouponItemWidget::applyStyle()
{
    const QColor primary = WidgetStyle::primary(this);
    const QColor hint = WidgetStyle::hintColor(this);
    // Only the percentage picture is given the theme's primary colour; the other two are passed
    // none.
    m_icon->setColor(m_coupon.isPercentage() ? std::optional<QColor>(primary) : std::nullopt);
    const auto paint = [](QLabel *label, const QColor &color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    };
    m_headline->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    // On a dark theme the headline takes the softer hint colour, the same as the shop line below
    // it.
    paint(m_headline, WidgetStyle::isDark(this) ? hint : primary);
    m_shop->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    paint(m_shop, hint);
    m_code->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    paint(m_code, primary);
    if (m_expiry) {
        m_expiry->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
        paint(m_expiry, WidgetStyle::textColor(this));
    }
    m_minimum->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    paint(m_minimum, hint);
    m_copy->setIcon(MaterialIcons::icon(QStringLiteral("content_copy"), primary, 18));
    placeOverlays();
    // The ticket is painted from the theme's colours and the direction, so it has to be drawn
    // again along with the labels.
    update();
}

QRectF CouponItemWidget::ticketRect() const
{
    const qreal outer = m_fromCheckout ? 0 : 12;
    // The bottom keeps 5 free against 3 at the top, because the shadow is drawn 2 lower than the
    // card. On the list page a card 400 by 120 gives a ticket from 14 to 386 across and 3 to 115
    // down.
    return QRectF(rect()).adjusted(outer + 2, 3, -outer - 2, -5);
}

qreal CouponItemWidget::dividerOffset() const
{
    const QRectF ticket = ticketRect();
    // Measured from the side where the narrow part stands: with a card 400 wide on the list page,
    // 14 + 372 * 0.4 = 162.8. The side margins are equal, so the same distance counts from the
    // right edge in a right-to-left layout.
    return ticket.left() - rect().left() + ticket.width() * kLeftShare;
}

void CouponItemWidget::placeOverlays()
{
    const QRectF ticket = ticketRect();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The button goes to the outer corner of the wide part, 4 inside the ticket. For a ticket from
    // 14 to 386, x is 386 - 28 - 4 = 354, or 18 when the layout is mirrored.
    const int x = rtl ? int(ticket.left()) + 4 : int(ticket.right()) - kCopySize - 4;
    m_copy->setGeometry(x, int(ticket.top()) + 4, kCopySize, kCopySize);
    m_tip->place();
}

void CouponItemWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ticket = ticketRect();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // A painter does not mirror itself with the layout, so the divider is counted from the right
    // edge by hand for right-to-left.
    const qreal divider = rtl ? ticket.right() - ticket.width() * kLeftShare : ticket.left() + ticket.width() * kLeftShare;

    // The ticket: a rounded card with a round bite out of the top and bottom edges where
    // its two parts meet.
    QPainterPath shape;
    shape.addRoundedRect(ticket, kRadius, kRadius);
    QPainterPath notches;
    notches.addEllipse(QPointF(divider, ticket.top()), kNotch, kNotch);
    notches.addEllipse(QPointF(divider, ticket.bottom()), kNotch, kNotch);
    // The bites are cut out of the path itself, so the shadow, the fill and the border all follow
    // them.
    shape = shape.subtracted(notches);

    // The shadow is painted before the card, which then covers all but its lower rim. A dark theme
    // gets none.
    if (!WidgetStyle::isDark(this)) {
        QColor shadow(Qt::black);
        shadow.setAlphaF(0.05);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawPath(shape.translated(0, 2));
    }
    QColor border = WidgetStyle::primary(this);
    border.setAlphaF(0.15);
    p.setPen(QPen(border, 1));
    p.setBrush(WidgetStyle::cardColor(this));
    p.drawPath(shape);

    QColor dots = WidgetStyle::hintColor(this);
    dots.setAlphaF(0.6);
    QPen dotted(dots, 1.2, Qt::CustomDashLine);
    // Dash lengths count in pen widths, so each dash and each gap is 3 * 1.2 = 3.6 long.
    dotted.setDashPattern({3, 3});
    p.setPen(dotted);
    // The line stops 3 short of each bite: in a ticket from 3 to 115 it runs from 15 to 103.
    p.drawLine(QPointF(divider, ticket.top() + kNotch + 3), QPointF(divider, ticket.bottom() - kNotch - 3));
}

void CouponItemWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

void CouponItemWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // A new direction needs no new colours, but applyStyle also moves the button to the other
    // corner and repaints the ticket mirrored.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        applyStyle();
}

#include "moc_coupon_item_widget.cpp"
