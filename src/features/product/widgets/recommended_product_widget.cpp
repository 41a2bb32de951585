/*
 * Shows the controller's recommended product as one wide card under a heading, or a shimmer while
 * there is none. The constructor builds the widgets once; afterwards redraw copies the product
 * into them whenever the controller or the shown amounts change. Texts, looks and geometry are
 * kept apart in retranslate, applyStyle and placeParts, and placeParts runs last because it
 * measures what the others have set. m_info, filled by redraw, also decides the price's colour and
 * the page opened by a click.
 */
#include "features/product/widgets/recommended_product_widget.h"

#include "app_context.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/widget_style.h"
#include "common/shimmer/recommended_product_shimmer.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/widgets/discount_tag_widget.h"
#include "common/product/product_card_parts.h"
#include "features/product_details/product_details_routes.h"
#include "features/wishlist/wishlist_routes.h"
#include "helper/material_icons.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// Serves as the card's layout margin and again in the sums of placeParts, as kPictureGap does for
// the spacing; the layout and the sums must use the same values.
constexpr int kPadding = 10;
constexpr int kDecorationSize = 150;
constexpr int kHeadingGap = 8;
constexpr int kPictureGap = 12;
constexpr int kHeartEndInset = 25;
constexpr int kMaxNameWidth = 320;

// A label that lets mouse events through, so that a press on a text of the card reaches m_card and
// its event filter.
QLabel *passiveLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

// Builds both pages of the stack, the shimmer and the content. The badge, the heart, the
// decoration and the out-of-stock cover belong to no layout; placeParts positions them.
RecommendedProductWidget::RecommendedProductWidget(bool fromAsterTheme, QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<ProductController>()),
      m_heading(fromAsterTheme)
{
    setObjectName(QStringLiteral("RecommendedProductWidget"));
    m_stack = new QStackedLayout(this);
    m_shimmer = new RecommendedProductShimmer(this);
    m_stack->addWidget(m_shimmer);
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kHeadingGap);

    m_headingBox = new QWidget(m_content);
    // A child of the heading box but not of its layout, so that it can lie behind the two labels.
    m_decoration = passiveLabel(m_headingBox);
    auto *headings = new QVBoxLayout(m_headingBox);
    headings->setContentsMargins(kPadding, kPadding, kPadding, 0);
    headings->setSpacing(2);
    m_subHeadingLabel = passiveLabel(m_headingBox);
    m_headingLabel = passiveLabel(m_headingBox);
    headings->addWidget(m_subHeadingLabel);
    headings->addWidget(m_headingLabel);
    m_subHeadingLabel->setVisible(m_heading);
    column->addWidget(m_headingBox);

    m_card = new QWidget(m_content);
    // applyStyle selects the card by this name; if the two differ, the card loses its background
    // and rounded corners.
    m_card->setObjectName(QStringLiteral("dealOfTheDayCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setCursor(Qt::PointingHandCursor);
    // The card is a plain QWidget, so its resizes and clicks are handled in eventFilter.
    m_card->installEventFilter(this);
    auto *row = new QHBoxLayout(m_card);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(kPictureGap);
    CustomImageWidget::Params pictureParams;
    pictureParams.radius = 8;
    m_picture = new CustomImageWidget(QString(), pictureParams, m_card);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child of the picture, so its geometry is in the picture's own coordinates, starting at 0,
    // 0.
    m_outOfStock = new OutOfStockOverlay(false, m_picture);
    m_outOfStock->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_picture, 0, Qt::AlignVCenter);

    auto *info = new QWidget(m_card);
    m_details = info;
    info->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->setSpacing(6);
    auto *ratingRow = new QHBoxLayout;
    ratingRow->setSpacing(4);
    m_star = passiveLabel(info);
    m_ratingLabel = passiveLabel(info);
    m_countLabel = passiveLabel(info);
    ratingRow->addWidget(m_star);
    ratingRow->addWidget(m_ratingLabel);
    ratingRow->addWidget(m_countLabel);
    ratingRow->addStretch();
    // Together with the stretch after the button row, this centres the texts vertically beside the
    // picture.
    infoLayout->addStretch();
    infoLayout->addLayout(ratingRow);
    m_struckLabel = passiveLabel(info);
    m_priceLabel = passiveLabel(info);
    // Money reads left to right in both languages.
    for (QLabel *money : {m_struckLabel, m_priceLabel})
        money->setLayoutDirection(Qt::LeftToRight);
    auto *priceRow = new QHBoxLayout;
    priceRow->setSpacing(8);
    priceRow->addWidget(m_struckLabel);
    priceRow->addWidget(m_priceLabel);
    priceRow->addStretch();
    infoLayout->addLayout(priceRow);
    // At most two lines, the last cut with an ellipsis.
    auto *name = new ElidedLabel(QString(), info);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    name->setMaximumLines(2);
    m_nameLabel = name;
    infoLayout->addWidget(m_nameLabel);
    m_buyNow = passiveLabel(info);
    m_buyNow->setAlignment(Qt::AlignCenter);
    auto *pillRow = new QHBoxLayout;
    pillRow->addWidget(m_buyNow);
    pillRow->addStretch();
    infoLayout->addLayout(pillRow);
    infoLayout->addStretch();
    // The stretch factor gives the texts all the width that the picture leaves.
    row->addWidget(info, 1);

    // Starts with an empty product, as the heart starts with none; redraw supplies the real one to
    // both.
    m_badge = new DiscountTagWidget(Product(), 8, 0, 0, false, m_card);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_heart = WishlistViews::favouriteButton(std::nullopt, false, m_card);
    column->addWidget(m_card);
    m_stack->addWidget(m_content);

    connect(m_controller, &ChangeNotifier::changed, this, &RecommendedProductWidget::redraw);
    ShownAmounts::follow(this, [this] { redraw(); });
    // redraw returns early while there is no product and then sets neither texts nor styles, so
    // both are applied here first.
    retranslate();
    applyStyle();
    redraw();
}

QSize RecommendedProductWidget::pictureSizeFor(int windowWidth)
{
    // A desktop's window would make a picture of 0.4 of its width far larger than the
    // card around it: from tablet width the picture keeps its fixed box.
    if (ResponsiveHelper::classForWidth(windowWidth) != ResponsiveHelper::WidthClass::Phone)
        return {250, 230};
    // The fraction is cut off: a phone window 412 wide gives 164.8, hence a square of 164.
    const int side = int(windowWidth * 0.4);
    return {side, side};
}

QWidget *RecommendedProductWidget::shownView() const { return m_stack->currentWidget(); }

// Shows the controller's current product. The page must be chosen before placeParts runs, because
// the widget's total height depends on which page is current.
void RecommendedProductWidget::redraw()
{
    const std::optional<Product> &product = m_controller->recommendedProduct;
    if (!product) {
        m_stack->setCurrentWidget(m_shimmer);
        // Needed without a product too: it sets the widget to the shimmer's height.
        placeParts();
        return;
    }
    m_info = ProductCardInfo::of(*product);
    m_picture->setImage(product->thumbnail ? m_info.image : QString());
    m_outOfStock->setVisible(m_info.outOfStock);
    // An average that is no number shows as none.
    m_ratingLabel->setText(m_info.rating ? m_info.ratingText() : QStringLiteral("0.0"));
    m_countLabel->setText(QStringLiteral("(%1)").arg(m_info.reviewsCount));
    m_struckLabel->setText(m_info.struckPrice);
    // Hidden rather than left empty, so that the row drops its spacing and the price moves to the
    // start.
    m_struckLabel->setVisible(!m_info.struckPrice.isEmpty());
    m_priceLabel->setText(m_info.price);
    m_priceLabel->setVisible(!m_info.price.isEmpty());
    m_nameLabel->setText(m_info.name);
    m_badge->setProduct(*product);
    m_badge->setVisible(m_info.hasBadge);
    WishlistViews::setFavouriteProduct(m_heart, ProductCardParts::heartProductId(m_info));
    m_stack->setCurrentWidget(m_content);
    // Must follow the new m_info, whose discounted flag picks the price's colour, and precede
    // placeParts, which measures the texts in their fonts.
    applyStyle();
    placeParts();
}

void RecommendedProductWidget::retranslate()
{
    m_subHeadingLabel->setText(getTranslated("dont_miss_the_chance"));
    m_headingLabel->setText(getTranslated(m_heading ? "lets_shopping_today" : "deal_of_the_day"));
    m_buyNow->setText(getTranslated("buy_now"));
}

// Sets fonts and colours from the current theme. It moves nothing, but changed fonts can change
// the heights that placeParts derives.
void RecommendedProductWidget::applyStyle()
{
    const QColor primary = WidgetStyle::primary(this);
    const QColor text = WidgetStyle::textColor(this);
    m_subHeadingLabel->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_subHeadingLabel->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    m_headingLabel->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraLarge(), QFont::Bold));
    m_headingLabel->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    m_card->setStyleSheet(QStringLiteral("QWidget#dealOfTheDayCard { background: %1; border-radius: 12px; }")
                              .arg(WidgetStyle::cardColor(this).name()));
    const QColor starColor = WidgetStyle::isDark(this) ? QColor(Qt::white) : QColor(0xFF, 0xA5, 0x00);
    m_star->setPixmap(MaterialIcons::pixmap(QStringLiteral("star"), 18, starColor, devicePixelRatioF()));
    m_ratingLabel->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_ratingLabel->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    m_countLabel->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_countLabel->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetStyle::hintColor(this).name()));
    // The strike-out is a property of the font, so it has to be set before the label receives its
    // copy.
    QFont struck = WidgetStyle::font(WidgetStyle::fontSizeSmall());
    struck.setStrikeOut(true);
    m_struckLabel->setFont(struck);
    m_struckLabel->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetStyle::hintColor(this).name()));
    m_priceLabel->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    m_priceLabel->setStyleSheet(
        QStringLiteral("color: %1;").arg((m_info.discounted ? WidgetStyle::secondary(this) : primary).name()));
    m_nameLabel->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_nameLabel->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    m_buyNow->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold));
    m_buyNow->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 14px; padding: 5px 18px;")
                                .arg(primary.name()));
    // The sides asked for are at least 40, so 0 matches none of them and forces a new drawing.
    m_decorationSide = 0; // drawn again at its size (placeParts)
}

// Draws the heading's picture at a quarter of its opacity, and only when the side has changed,
// since placeParts calls this on every resize.
void RecommendedProductWidget::drawDecoration(int side)
{
    m_decoration->setFixedSize(side, side);
    if (side == m_decorationSide)
        return;
    // Recorded before the rendering, so a picture that cannot be rendered is not tried again at
    // each resize, only after applyStyle resets the side.
    m_decorationSide = side;
    QPixmap decoration = AssetPicture::render(WidgetStyle::assetPath(QStringLiteral("assets/images/deal_of_day_icon.png")),
                                              QSize(side, side), std::nullopt, ImageFit::contain, devicePixelRatioF());
    if (decoration.isNull()) {
        m_decoration->clear();
        return;
    }
    QPixmap faint(decoration.size());
    // Both pixmaps need the same ratio; otherwise the painter would scale the picture on a
    // high-density screen and it would not fill the copy.
    faint.setDevicePixelRatio(decoration.devicePixelRatio());
    faint.fill(Qt::transparent);
    QPainter painter(&faint);
    painter.setOpacity(0.25);
    painter.drawPixmap(0, 0, decoration);
    // Painting has to be finished before the pixmap is handed to the label.
    painter.end();
    m_decoration->setPixmap(faint);
}

// Computes the sizes and positions that the layouts do not decide. The order matters: the
// picture's size gives the width left for the texts, their height gives the card's height, and
// that gives the height of the whole widget.
void RecommendedProductWidget::placeParts()
{
    const int window = ResponsiveHelper::windowWidth(this);
    QSize picture = pictureSizeFor(window);
    // A home narrower than the window (a column on a desktop) keeps room for the text.
    if (width() > 0 && picture.width() > width() * 0.45)
        picture = picture.scaled(int(width() * 0.45), picture.height(), Qt::KeepAspectRatio);
    m_picture->setFixedSize(picture);
    m_outOfStock->setGeometry(m_picture->rect());
    // The name's box: 1/2.5 of the window, kept to a readable line on wide windows.
    m_nameLabel->setMaximumWidth(std::min(int(window / 2.5), kMaxNameWidth));
    m_nameLabel->setMinimumWidth(0);
    // As high as the picture, or as the texts beside it need at their width (a larger
    // text scale, a long price): the card grows rather than cut its pill.
    const int detailsWidth = std::max(0, m_card->width() - 2 * kPadding - picture.width() - kPictureGap);
    // The name can wrap, so the needed height depends on the width; without a usable width the
    // size hint stands in.
    const int details = m_details->hasHeightForWidth() && detailsWidth > 0 ? m_details->heightForWidth(detailsWidth)
                                                                           : m_details->sizeHint().height();
    const int cardHeight = std::max(picture.height(), details) + 2 * kPadding;
    // A resized card leads back here through eventFilter. The heights are derived from widths and
    // contents, not from the card's own height, so the repeated pass finds the same values and the
    // chain ends.
    m_card->setFixedHeight(cardHeight);
    const int headingHeight = std::max(m_headingBox->sizeHint().height(), 40);
    m_headingBox->setFixedHeight(headingHeight);
    // The fixed height follows the page on show: the shimmer's constant, or heading, gap and card
    // added up.
    setFixedHeight(m_stack->currentWidget() == m_shimmer ? RecommendedProductShimmer::kHeight
                                                         : headingHeight + kHeadingGap + cardHeight);
    // The decoration stands 35 % of the window from the left, behind the heading, and
    // gives way to the heading's height rather than be cut by it.
    drawDecoration(std::min(kDecorationSize, headingHeight));
    m_decoration->move(int(width() * 0.35), 0);
    // Puts it below the two heading labels, which share its parent.
    m_decoration->lower();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QSize heart = m_heart->sizeHint();
    // The heart sits at the end side, which is the left one when reading from right to left.
    m_heart->setGeometry(rtl ? kHeartEndInset : m_card->width() - kHeartEndInset - heart.width(), kPadding,
                         heart.width(), heart.height());
    m_heart->raise();
    // The picture and the badge are both children of the card, so the picture's position can be
    // used for the badge as it is.
    const QRect pictureBox(m_picture->pos(), m_picture->size());
    m_badge->placeOn(pictureBox);
    m_badge->raise();
}

void RecommendedProductWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeParts();
}

// A new language replaces only the texts. A new palette or direction restyles first and then
// places, because applyStyle marks the decoration for redrawing and placeParts draws it.
void RecommendedProductWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) {
        WidgetStyle::restyleNowAndWhenSettled(this, [this] {
            applyStyle();
            placeParts();
        });
    }
}

// Watches the card and consumes nothing: the events go on to the base class. A click counts when
// the left button is pressed on the card and released inside it.
bool RecommendedProductWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_card) {
        if (event->type() == QEvent::Resize) {
            // The layout can change the card's width after this widget's own resize event, and the
            // heart's position and the texts' height depend on that width.
            placeParts();
        } else if (event->type() == QEvent::MouseButtonPress) {
            // A press of another button clears the flag, so a left release after it opens nothing.
            m_pressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // The product is checked again because m_info keeps the last one shown, even after the
            // controller has dropped it.
            if (m_pressed && mouse->button() == Qt::LeftButton && m_card->rect().contains(mouse->position().toPoint())
                && m_controller->recommendedProduct)
                ProductDetailsFeature::openProduct(this, nullptr, m_info.id, m_info.slug);
            // Cleared on every release, so that a press counts for one click at most.
            m_pressed = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_recommended_product_widget.cpp"
