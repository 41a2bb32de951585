/*
 * Draws one coupon as a card with two halves: the offer on the left, the code with its expiry on
 * the right. Layouts hold the halves, while the code's tag, the copy button and the bubble float
 * above them and are positioned by placeOverlays(). The coupon is stored because the headline and
 * the minimum purchase are written again when the shown amounts change; the other texts are set
 * once in the constructor. applyStyle() ends by placing the floating parts, since fonts change the
 * tag's size.
 */
#include "features/shop/widgets/shop_coupon_item_widget.h"

#include "common/basewidget/copied_bubble.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_directionality_widget.h"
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
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kTagRaise = 15;

// Plain text keeps a code or name with markup signs in it from being read as rich text. Without a
// parent, the layout the label is added to provides one.
QLabel *line(const QString &name, QWidget *parent = nullptr)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

QString ShopCouponItem::decimalText(const Money &value)
{
    return PriceConverter::fixedText(value, PriceConverter::decimals());
}

// Free delivery is tested first, then a percentage; whatever remains counts as a fixed amount and
// goes through the price conversion. A missing discount shows as zero.
QString ShopCouponItem::headlineText(const Coupons &coupon)
{
    if (coupon.isFreeDelivery())
        return getTranslated("free_delivery");
    if (coupon.isPercentage())
        return TextDirection::leftToRight(decimalText(coupon.discount.value_or(0)) + QStringLiteral(" %")) + QLatin1Char(' ')
               + getTranslated("off");
    return PriceConverter::convertPrice(coupon.discount.value_or(0)) + QLatin1Char(' ') + getTranslated("OFF");
}

// Tests in the same order as headlineText(), so picture and headline agree.
QString ShopCouponItem::iconPath(const Coupons &coupon)
{
    if (coupon.isFreeDelivery())
        return QStringLiteral("assets/images/free_coupon.png");
    if (coupon.isPercentage())
        return QStringLiteral("assets/images/offer_icon.png");
    return QStringLiteral("assets/images/first_order.png");
}

ShopCouponItem::ShopCouponItem(const Coupons &coupon, QWidget *parent) : QWidget(parent), m_coupon(coupon)
{
    setObjectName(QStringLiteral("shopCouponItem"));
    auto *halves = new QHBoxLayout(this);
    halves->setContentsMargins(10, 10, 10, 10);
    halves->setSpacing(10);

    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    left->addStretch(1);
    CustomAssetImageWidget::Params icon;
    icon.height = 20;
    icon.width = 20;
    m_icon = new CustomAssetImageWidget(iconPath(coupon), icon);
    left->addWidget(m_icon, 0, Qt::AlignHCenter);
    m_headline = line(QStringLiteral("couponHeadline"));
    m_headline->setWordWrap(true);
    left->addWidget(m_headline);
    m_kind = line(QStringLiteral("couponKind"));
    // The coupon's type is itself used as a translation key.
    m_kind->setText(getTranslated("on") + QLatin1Char(' ') + getTranslated(coupon.couponType.value_or(QString())));
    left->addWidget(m_kind);
    m_minimum = line(QStringLiteral("couponMinimum"));
    left->addWidget(new CustomDirectionalityWidget(m_minimum), 0, Qt::AlignHCenter);
    left->addStretch(1);
    halves->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    right->setSpacing(5);
    // Keeps the code box clear of the floating parts: with the margin of 10 it starts no higher
    // than 50, so its tag starts at 39 or below, while the copy button ends at 32.
    right->addSpacing(40);
    m_codeBox = new QWidget;
    m_codeBox->setObjectName(QStringLiteral("couponCodeBox"));
    auto *boxRow = new QHBoxLayout(m_codeBox);
    boxRow->setContentsMargins(8, 10, 8, 8);
    m_code = line(QStringLiteral("couponCode"));
    m_code->setText(coupon.code.value_or(QString()));
    m_code->setMinimumWidth(0);
    // The code's length is left out of the width calculation, so a long code does not widen its
    // half.
    m_code->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    boxRow->addWidget(m_code);
    right->addWidget(m_codeBox);
    const QDateTime expiry =
        coupon.plainExpireDate ? DateConverter::parseIso8601(*coupon.plainExpireDate) : QDateTime();
    // A missing or unreadable date gets no label at all, which is why applyStyle() tests m_expiry
    // before using it.
    if (expiry.isValid()) {
        m_expiry = line(QStringLiteral("couponExpiry"));
        m_expiry->setText(getTranslated("available_till") + QLatin1Char(' ') + DateConverter::estimatedDate(expiry));
        right->addWidget(m_expiry);
    }
    right->addStretch(1);
    halves->addLayout(right, 1);

    // The tag and the button belong to no layout; placeOverlays() gives them their place.
    m_codeTag = line(QStringLiteral("couponCodeTag"), this);
    m_codeTag->setText(getTranslated("coupon_code"));
    m_copy = new QToolButton(this);
    m_copy->setObjectName(QStringLiteral("couponCopy"));
    m_copy->setAutoRaise(true);
    m_copy->setCursor(Qt::PointingHandCursor);
    m_copy->setIconSize(QSize(20, 20));
    connect(m_copy, &QToolButton::clicked, this, &ShopCouponItem::copyCode);
    m_tip = new CopiedBubble(this);
    // The carousel keeps its coupons (and its place) for the same codes: another currency
    // is written into them where they stand.
    ShownAmounts::follow(this, [this] { rewriteAmounts(); });
    // Fills both amounts for the first time. applyStyle() must come last, as it reaches the tag,
    // the button and the bubble through placeOverlays().
    rewriteAmounts();
    applyStyle();
}

void ShopCouponItem::rewriteAmounts()
{
    m_headline->setText(headlineText(m_coupon));
    m_minimum->setText(getTranslated("minimum_purchase_amount") + QLatin1Char(' ')
                       + PriceConverter::convertPrice(m_coupon.minPurchase.value_or(0)));
}

// Copies the bare code, then places the floating parts before the bubble is shown under the
// button.
void ShopCouponItem::copyCode()
{
    QApplication::clipboard()->setText(m_coupon.code.value_or(QString()));
    placeOverlays();
    m_tip->showUnder(m_copy);
}

void ShopCouponItem::applyStyle()
{
    const QColor primary = WidgetStyle::primary(this);
    const QColor hint = WidgetStyle::hintColor(this);
    const QColor text = WidgetStyle::textColor(this);
    // Just the percentage icon is tinted; the other pictures get no colour.
    m_icon->setColor(m_coupon.isPercentage() ? std::optional<QColor>(primary) : std::nullopt);
    const bool small = m_coupon.isFreeDelivery();
    m_headline->setFont(
        WidgetStyle::font(small ? WidgetStyle::fontSizeLarge() : WidgetStyle::fontSizeExtraLarge(), QFont::DemiBold));
    m_headline->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    m_kind->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_kind->setStyleSheet(QStringLiteral("color: %1;").arg(hint.name()));
    m_minimum->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall()));
    m_minimum->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    // The name selector limits the border to the box; without it the label inside would get one
    // too.
    m_codeBox->setStyleSheet(
        QStringLiteral("#couponCodeBox { border: 1px solid %1; border-radius: 8px; }").arg(primary.name()));
    m_code->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_code->setStyleSheet(QStringLiteral("color: %1;").arg(primary.name()));
    m_codeTag->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall()));
    m_codeTag->setStyleSheet(
        QStringLiteral("color: white; background: %1; border-radius: 4px; padding: 1px 6px;").arg(primary.name()));
    // Nothing else sizes the tag, so it is fitted to its text here, after font and padding are set
    // and before placeOverlays() centres it by its width.
    m_codeTag->adjustSize();
    if (m_expiry) {
        m_expiry->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall()));
        m_expiry->setStyleSheet(QStringLiteral("color: %1;").arg(hint.name()));
    }
    m_copy->setIcon(MaterialIcons::icon(QStringLiteral("content_copy"), primary, 20));
    placeOverlays();
}

void ShopCouponItem::placeOverlays()
{
    const int size = 28;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In a card 300 wide the button is at x 268, or at 4 from right to left.
    m_copy->setGeometry(rtl ? 4 : width() - size - 4, 4, size, size);
    if (m_codeBox->isVisible() || m_codeBox->geometry().isValid()) {
        const QRect box = m_codeBox->geometry();
        // The tag straddles the box's upper border, starting 15 - 4 = 11 above it: a box at 60
        // puts the tag at 49.
        m_codeTag->move(box.center().x() - m_codeTag->width() / 2, box.top() - kTagRaise + 4);
        m_codeTag->raise();
    }
    m_tip->place();
}

void ShopCouponItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = WidgetStyle::primary(this);
    border.setAlphaF(0.125);
    // The 3 leave room for the shadow, and the half pixel puts the border on whole pixels.
    const QRectF card = QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5);
    if (!WidgetStyle::isDark(this)) {
        QColor shadow = WidgetStyle::primary(this);
        shadow.setAlphaF(0.06);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        // Moved down by 2 and widened, the shadow starts 1 below the card's top and reaches 2 past
        // its sides and 4 below it, so none of it shows above the card.
        p.drawRoundedRect(card.translated(0, 2).adjusted(-2, -1, 2, 2), 12, 12);
    }
    p.setPen(QPen(border, 1));
    p.setBrush(WidgetStyle::cardColor(this));
    p.drawRoundedRect(card, 10, 10);
}

void ShopCouponItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout moves the floating parts, so they follow each new size from here.
    placeOverlays();
}

void ShopCouponItem::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A change of direction needs the copy button on the other side; applyStyle() covers that with
    // its closing call of placeOverlays().
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        applyStyle();
}

#include "moc_shop_coupon_item_widget.cpp"
