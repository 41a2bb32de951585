/*
 * Shows the cart sheet, where a shopper picks colour, options, digital variant and quantity, and
 * starts add to cart, buy now or a restock request. build() creates the widgets once; refresh()
 * recomputes the values from the record and the controller's choice and redraws them. Taps on
 * chips change the controller, whose notification leads back to refresh(), so the sheet keeps no
 * choice of its own. The three actions compute the values afresh, run their tests and start a
 * request without waiting for it. Buy now goes on in a coroutine that can outlive the sheet.
 */
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_directionality_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/cart/cart_state.h"
#include "features/cart/cart_routes.h"
#include "core/session/session.h"
#include "features/checkout/checkout_routes.h"
#include "features/installment/installment_routes.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/utils/cart_sheet_actions.h"
#include "features/product_details/widgets/choose_shipping_method_dialog.h"
#include "features/product_details/widgets/color_selection_widget.h"
#include "common/basewidget/overlay_route.h"
#include "features/product_details/widgets/quantity_button.h"
#include "features/product_details/widgets/sheet_parts.h"
#include "core/config/shop_configuration.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "features/product_details/utils/product_helper.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRadius = 20;
constexpr int kPicture = 100;
// The least height of the badge; refresh() makes it taller for larger fonts.
constexpr int kBadgeHeight = 22;
const QColor kStarColor = QColor::fromRgb(0xFFFB9C1F);
const QColor kTaxColor = QColor::fromRgb(0xFF9E9E9E);

// Plain text makes a product name containing markup appear as written instead of being read as
// rich text.
QLabel *plainLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A mean of 4.666 shows as "4.7" and a whole 4 as "4.0".
QString numberOneDecimal(double value) { return QString::number(value, 'f', 1); }

// The tax value as a decimal number, fixed to the shop's decimals like every amount and
// share the program shows: 5 -> "5.0" with the default one decimal.
QString decimalText(const Money &value)
{
    return PriceConverter::fixedText(value, PriceConverter::decimals());
}

// Everything is taken by value because the caller returns at the first wait, and references to its
// temporaries would then dangle. The cart is a guarded pointer for the same reason.
QCoro::Task<void> buyNowRoad(QPointer<CartState> cart, CartModelBody body, std::vector<ChoiceOptions> options,
                             std::vector<int> variationIndexes, OverlayHandle sheet)
{
    if (!cart)
        co_return;
    AddToCartOptions asked;
    asked.buyNow = 1;
    asked.sheet = sheet;
    // The cart can disappear during this wait, so the guarded pointer is tested again before the
    // configuration is read.
    ApiResponse response = co_await CartFeature::addToCart(body, options, variationIndexes, asked);
    if (!response.isOk())
        co_return;
    // The sheet is closed by now: what follows opens on the root navigator.
    const BuyNowNext next = readBuyNowAnswer(response.body(), cart ? CartFeature::configuration() : nullptr);
    // Only an answer that was accepted gets here; a failed request has already ended the coroutine
    // without opening anything.
    switch (next.kind) {
    case BuyNowNext::Kind::checkout:
        CartBottomSheetWidget::navigateToCheckoutScreen(next.checkout);
        break;
    case BuyNowNext::Kind::chooseShipping:
        // The shipping choice makes a buy-now request of its own, so it receives the same body,
        // options and indexes as this one.
        ChooseShippingMethodDialog::open(ChooseShippingMethodArgs{next.methods, body, options, variationIndexes});
        break;
    case BuyNowNext::Kind::unreadable:
        showCustomSnackBar(getTranslated("buy_now_answer_unreadable"));
        break;
    case BuyNowNext::Kind::nothing:
        break;
    }
}

// The discount badge across the top of the picture, its text always left to right
// ("-5.00 %" keeps its sign in front in Arabic too).
class DiscountBadge : public QLabel
{
public:
    using QLabel::QLabel;

    static constexpr int kSidePadding = 4;
    // The lower limit for shrinking the text; a font that starts smaller keeps its own size as the
    // limit.
    static constexpr int kLeastPixelSize = 9;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape = WidgetStyle::topRoundedPath(QRectF(rect()), 10);
        p.fillPath(shape, WidgetStyle::errorColor(this));
        p.setPen(Qt::white);
        // Across the picture's width: a long amount (dinars at a tablet's size) is drawn
        // smaller rather than cut at the picture's sides.
        const QRect room = rect().adjusted(kSidePadding, 0, -kSidePadding, 0);
        // QFontInfo gives a size in pixels even when the font was set in points, where
        // QFont::pixelSize() would return -1.
        const int size = QFontInfo(font()).pixelSize();
        p.setFont(WidgetStyle::fittingFont(font(), size, std::min(kLeastPixelSize, size), text(), room.width()));
        QTextOption option(Qt::AlignCenter);
        option.setTextDirection(Qt::LeftToRight);
        p.drawText(QRectF(room), text(), option);
    }
};

} // namespace

CartSheetChip::CartSheetChip(const QString &text, Look look, QWidget *parent) : QAbstractButton(parent), m_look(look)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
}

// paintEvent() reads the member, so the chip needs a repaint here. The dynamic property makes the
// state readable from outside the class.
void CartSheetChip::setSelected(bool selected)
{
    m_selected = selected;
    setProperty("selected", selected);
    update();
}

// A text 40 wide gives a digital chip its minimum of 72 (40 + 16 is less) and an option chip 40 +
// 24 = 64.
QSize CartSheetChip::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    if (m_look == Look::digital)
        return {std::max(72, textWidth + 16), 36};
    return {textWidth + 24, 34};
}

// Selected chips look the same in both kinds; unselected digital ones take a pale tint of the
// primary colour, and option chips the page background with white ink in dark mode.
void CartSheetChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = WidgetStyle::primary(this);
    QColor fill;
    QColor ink;
    if (m_selected) {
        fill = primary;
        ink = Qt::white;
    } else if (m_look == Look::digital) {
        fill = primary;
        fill.setAlphaF(0.1);
        ink = primary;
        ink.setAlphaF(0.85);
    } else {
        fill = WidgetStyle::homeBackground(this);
        ink = WidgetStyle::isDark(this) ? QColor(Qt::white) : primary;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The half-pixel inset keeps the smoothed edge inside the widget, where it would otherwise be
    // cut.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.setPen(ink);
    p.setFont(font());
    // The text is shortened to the width less 12, matching the 6 pixels left free on each side,
    // for chips laid out narrower than their size hint.
    TextDirection::draw(p, rect().adjusted(6, 0, -6, 0), Qt::AlignCenter,
                        fontMetrics().elidedText(text(), Qt::ElideRight, width() - 12));
}

CartBottomSheetWidget::CartBottomSheetWidget(const ProductDetailsModel &product, QWidget *parent)
    : QWidget(parent), m_product(product), m_details(runController<ProductDetailsController>()),
      m_cart(runController<CartState>())
{
    setObjectName(QStringLiteral("cartBottomSheet"));
    // paintEvent() draws the rounded background itself, so no style sheet background is wanted.
    setAttribute(Qt::WA_StyledBackground, false);
    // Every opening starts from the first colour, option values and digital variant.
    if (m_details) {
        // The quantity handed over as the start is the product's minimum order quantity.
        m_details->initData(m_product, int(m_product.minimum_order_qty));
        m_details->initDigitalVariationIndex();
        // Connected after both resets, so a notification sent by them cannot reach refresh()
        // before build() has created the widgets it writes to.
        connect(m_details, &ChangeNotifier::changed, this, &CartBottomSheetWidget::refresh);
    }
    if (m_cart)
        connect(m_cart, &ChangeNotifier::changed, this, &CartBottomSheetWidget::refresh);
    // build() has to come first because refresh() uses its labels and buttons without testing
    // them. The height below in turn needs the texts that refresh() sets.
    build();
    refresh();
    // Prices, the total and an amount off follow the currency while the sheet is open.
    ShownAmounts::follow(this, [this] { refresh(); });
    // The sheet takes its content's height (its texts set) while the window has room for
    // it (the navigator gives a sheet at most 90 % of the window); beyond that the body
    // scrolls.
    const Navigator *root = navigatorKey.navigator();
    // The 140 is held back for what lies outside the scroll area. A window 800 high gives 720 -
    // 140 = 580; without a navigator 420 is used.
    const int room = root ? int(root->height() * 0.9) - 140 : 420;
    // With room for 580, content of 300 asks for 304 and content of 900 for 580. In a very low
    // window the floor of 120 wins.
    m_scroll->setMinimumHeight(std::max(120, std::min(m_scroll->widget()->sizeHint().height() + 4, room)));
}

// Copies the controller's state into a plain value. Without a controller the defaults remain, with
// quantity 0; missing indexes read as the first colour and an empty option list.
CartSheetChoice CartBottomSheetWidget::choice() const
{
    CartSheetChoice choice;
    if (!m_details)
        return choice;
    choice.variantIndex = m_details->variantIndex.value_or(0);
    choice.variationIndex = m_details->variationIndex.value_or(std::vector<int>{});
    choice.digitalVariationIndex = m_details->digitalVariationIndex;
    choice.digitalVariationSubIndex = m_details->digitalVariationSubIndex;
    choice.quantity = m_details->quantity;
    return choice;
}

// Computed anew at each call, so an action works with the choice at the moment of the tap and not
// with the last redraw.
CartSheetValues CartBottomSheetWidget::values() const { return cartSheetValuesFor(m_product, choice()); }

std::vector<ChoiceOptions> CartBottomSheetWidget::choiceOptions() const
{
    return m_product.choice_options.value_or(std::vector<ChoiceOptions>{});
}

std::vector<int> CartBottomSheetWidget::variationIndexes() const { return choice().variationIndex; }

// Lays out the sheet once from the record. The number of colour, option and digital rows is fixed
// here; texts that depend on language, currency or choice are left to refresh().
void CartBottomSheetWidget::build()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    QToolButton *close =
        SheetParts::closeButton(QStringLiteral("cancel"), WidgetStyle::hintColor(this), QStringLiteral("closeSheet"));
    connect(close, &QToolButton::clicked, this, &CartBottomSheetWidget::closeSheet);
    closeRow->addWidget(close);
    column->addLayout(closeRow);

    auto *body = new QWidget;
    auto *content = new QVBoxLayout(body);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);

    // Header: picture (with its badge and the stock under it), then name, rating and prices.
    auto *header = new QHBoxLayout;
    header->setSpacing(14);
    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->setSpacing(4);
    auto *pictureBox = new QWidget;
    pictureBox->setFixedSize(kPicture, kPicture);
    m_picture = new CustomImageWidget(QString(), {.height = kPicture, .width = kPicture, .radius = 10}, pictureBox);
    m_picture->setObjectName(QStringLiteral("sheetPicture"));
    m_picture->setGeometry(0, 0, kPicture, kPicture);
    // Created after the picture on the same parent, which stacks the badge above it.
    m_badge = new DiscountBadge(pictureBox);
    m_badge->setObjectName(QStringLiteral("discountBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setLayoutDirection(Qt::LeftToRight);
    m_badge->setGeometry(0, 0, kPicture, kBadgeHeight);
    pictureColumn->addWidget(pictureBox);
    m_stock = plainLabel(QStringLiteral("stockLabel"));
    m_stock->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    pictureColumn->addWidget(m_stock);
    pictureColumn->addStretch(1);
    header->addLayout(pictureColumn);

    auto *about = new QVBoxLayout;
    about->setSpacing(6);
    m_name = plainLabel(QStringLiteral("productName"));
    m_name->setWordWrap(true);
    // Limits the name to two lines: a line spacing of 20 allows 44 pixels, and whatever wraps
    // beyond that is cut.
    m_name->setMaximumHeight(QFontMetrics(WidgetStyle::font(WidgetStyle::fontSizeLarge())).lineSpacing() * 2 + 4);
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    about->addWidget(m_name);
    auto *ratingRow = new QHBoxLayout;
    ratingRow->setSpacing(4);
    auto *star = new QLabel;
    star->setPixmap(MaterialIcons::pixmap(QStringLiteral("star"), 18, kStarColor, devicePixelRatioF()));
    ratingRow->addWidget(star);
    m_rating = plainLabel(QStringLiteral("ratingLabel"));
    ratingRow->addWidget(m_rating);
    ratingRow->addStretch(1);
    about->addLayout(ratingRow);
    m_price = plainLabel(QStringLiteral("priceLabel"));
    m_price->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_oldPrice = plainLabel(QStringLiteral("oldPriceLabel"));
    QFont struck = WidgetStyle::font(WidgetStyle::fontSizeSmall());
    struck.setStrikeOut(true);
    m_oldPrice->setFont(struck);
    // Amounts keep their left-to-right order in right-to-left languages, and a long price range
    // may wrap.
    for (QLabel *label : {m_price, m_oldPrice}) {
        label->setLayoutDirection(Qt::LeftToRight);
        label->setWordWrap(true);
        about->addWidget(label);
    }
    about->addStretch(1);
    header->addLayout(about, 1);
    content->addLayout(header);

    const std::vector<ColorModel> colors = m_product.colors_formatted.value_or(std::vector<ColorModel>{});
    // Without colours no selector is made, which is why refresh() tests the pointer.
    if (!colors.empty()) {
        m_colors = new ColorSelectionWidget(m_product, m_details);
        content->addWidget(m_colors);
    }

    const int minimum = int(m_product.minimum_order_qty);
    const std::vector<ChoiceOptions> options = choiceOptions();
    for (size_t r = 0; r < options.size(); ++r) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        QLabel *title = plainLabel(QStringLiteral("optionTitle%1").arg(r));
        m_optionTitles << title;
        row->addWidget(title);
        QList<CartSheetChip *> chips;
        const QStringList values = options[r].options.value_or(QStringList());
        for (int i = 0; i < values.size(); ++i) {
            // Trimmed for display only; the tap passes the value's position, so it still points at
            // the stored entry.
            auto *chip = new CartSheetChip(values[i].trimmed(), CartSheetChip::Look::option);
            chip->setObjectName(QStringLiteral("optionChip%1_%2").arg(r).arg(i));
            const int optionIndex = int(r);
            // The chip does not mark itself as selected. It tells the controller, and refresh()
            // draws the selection when the controller reports a change. The indexes are captured
            // by value, as the loop variables are gone by the time of the tap.
            connect(chip, &QAbstractButton::clicked, this, [this, minimum, optionIndex, i] {
                if (m_details)
                    m_details->setCartVariationIndex(minimum, optionIndex, i);
            });
            chips << chip;
            row->addWidget(chip);
        }
        row->addStretch(1);
        // Added even when an option has no values, so that row r here stays option r of the
        // record; refresh() and optionChip() count on this.
        m_optionChips << chips;
        content->addLayout(row);
    }

    const DigitalProductExtensions digital = m_product.digital_product_extensions.value_or(DigitalProductExtensions{});
    for (size_t r = 0; r < digital.size(); ++r) {
        QString key = digital[r].first;
        // The capital letter is for the title alone, since the price lookup uses the key as
        // stored. An empty key has no first character to change.
        if (!key.isEmpty())
            key[0] = key[0].toUpper();
        QLabel *title = plainLabel(QStringLiteral("digitalTitle%1").arg(r));
        title->setText(TextDirection::isolate(key) + QStringLiteral(" : "));
        content->addWidget(title);
        auto *grid = new QGridLayout;
        grid->setSpacing(5);
        QList<CartSheetChip *> chips;
        for (int i = 0; i < digital[r].second.size(); ++i) {
            auto *chip = new CartSheetChip(digital[r].second[i].trimmed(), CartSheetChip::Look::digital);
            chip->setObjectName(QStringLiteral("digitalChip%1_%2").arg(r).arg(i));
            const int keyIndex = int(r);
            connect(chip, &QAbstractButton::clicked, this, [this, minimum, keyIndex, i] {
                if (m_details)
                    m_details->setDigitalVariationIndex(minimum, keyIndex, i);
            });
            chips << chip;
            // Four chips to a row: chip 5 lands in row 1, column 1, counted from 0.
            grid->addWidget(chip, i / 4, i % 4);
        }
        // All four columns get equal stretch, even with fewer than four chips, so chips have
        // matching widths from group to group.
        for (int c = 0; c < 4; ++c)
            grid->setColumnStretch(c, 1);
        m_digitalChips << chips;
        content->addLayout(grid);
    }

    auto *quantityRow = new QHBoxLayout;
    quantityRow->setSpacing(10);
    m_quantityTitle = plainLabel(QStringLiteral("quantityTitle"));
    quantityRow->addWidget(m_quantityTitle);
    quantityRow->addStretch(1);
    // Both buttons act on the controller; the limits they need reach them through setValues() at
    // each refresh.
    m_minus = new QuantityButton(m_details, false);
    m_plus = new QuantityButton(m_details, true);
    m_quantity = plainLabel(QStringLiteral("quantityValue"));
    m_quantity->setAlignment(Qt::AlignCenter);
    m_quantity->setMinimumWidth(36);
    m_quantity->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    quantityRow->addWidget(m_minus);
    quantityRow->addWidget(m_quantity);
    quantityRow->addWidget(m_plus);
    content->addLayout(quantityRow);

    auto *totalBox = new QWidget;
    auto *totalRow = new QHBoxLayout(totalBox);
    totalRow->setContentsMargins(0, 0, 0, 0);
    totalRow->setSpacing(6);
    m_totalTitle = plainLabel(QStringLiteral("totalTitle"));
    m_total = plainLabel(QStringLiteral("totalPrice"));
    m_total->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    m_tax = plainLabel(QStringLiteral("taxNote"));
    m_tax->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    totalRow->addStretch(1);
    totalRow->addWidget(m_totalTitle);
    totalRow->addWidget(m_total);
    totalRow->addWidget(m_tax);
    totalRow->addStretch(1);
    content->addWidget(new CustomDirectionalityWidget(totalBox));
    // The offer recomputed for the total, so that it follows the quantity.
    if (m_product.installment.available) {
        // Made with the total at opening; refresh() passes each later total to the same card.
        m_installment = InstallmentViews::productCard(m_product.installment, values().totalPrice, true);
        content->addWidget(m_installment);
    }
    content->addStretch(1);

    auto *scroll = m_scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sheetScroll"));
    scroll->setWidget(body);
    // The body follows the width of the viewport, so texts wrap there and no horizontal bar is
    // needed.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which turns the filling on. With it off, the sheet's own painted
    // background shows through.
    body->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    // The order of the pages matters, as refresh() selects them by number: 0 is the restock
    // button, 1 the spinner, 2 the pair of buy and add buttons.
    m_actions = new QStackedWidget;
    m_actions->setObjectName(QStringLiteral("actionArea"));
    m_restock = new CustomButton({.onTap = [this] { requestRestock(); }});
    m_restock->setObjectName(QStringLiteral("restockButton"));
    m_actions->addWidget(m_restock);
    m_actions->addWidget(SheetParts::actionSpinner(WidgetStyle::primary(this)));
    auto *buttons = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(15);
    m_buyNow = new CustomButton({.onTap = [this] { buyNow(); }, .isBuy = true});
    m_buyNow->setObjectName(QStringLiteral("buyNowButton"));
    m_addToCart = new CustomButton({.onTap = [this] { addToCart(); }});
    m_addToCart->setObjectName(QStringLiteral("addToCartButton"));
    buttonRow->addWidget(m_buyNow, 1);
    buttonRow->addWidget(m_addToCart, 1);
    m_actions->addWidget(buttons);
    // One fixed height for all pages keeps the sheet from jumping when a request swaps the buttons
    // for the spinner.
    m_actions->setFixedHeight(CustomButton::kHeight + 4);
    column->addWidget(m_actions);
}

QWidget *CartBottomSheetWidget::actionArea() const { return m_actions->currentWidget(); }

// Gives null for a position that has no chip, including an option without values.
CartSheetChip *CartBottomSheetWidget::optionChip(int option, int value) const
{
    if (option < 0 || option >= m_optionChips.size() || value < 0 || value >= m_optionChips[option].size())
        return nullptr;
    return m_optionChips[option][value];
}

CartSheetChip *CartBottomSheetWidget::digitalChip(int key, int value) const
{
    if (key < 0 || key >= m_digitalChips.size() || value < 0 || value >= m_digitalChips[key].size())
        return nullptr;
    return m_digitalChips[key][value];
}

// Redraws everything that can change, from one snapshot of the choice, so that price, stock,
// selection and buttons agree. It runs on opening and after controller, cart, currency and
// language changes. It changes no choice itself, so repeated calls do no harm to the state.
void CartBottomSheetWidget::refresh()
{
    const CartSheetChoice chosen = choice();
    const CartSheetValues v = cartSheetValuesFor(m_product, chosen);
    const QColor primary = WidgetStyle::primary(this);
    const bool physical = m_product.product_type == QLatin1String("physical");

    // The path is compared first, so that a redraw for another reason, such as a new quantity,
    // does not set the same picture again.
    if (m_picture->image() != v.picturePath)
        m_picture->setImage(v.picturePath);
    m_badge->setVisible(v.showsDiscountBadge);
    if (v.showsDiscountBadge) {
        // When the product has a discount and a clearance, the text gives the clearance, since
        // that is what the applied discount holds.
        m_badge->setText(
            PriceConverter::percentageCalculation(v.appliedDiscount, v.appliedDiscountType.value_or(QString())));
        // 22 high, or as high as its text at the tablet's larger fonts.
        m_badge->setGeometry(0, 0, kPicture, std::max(kBadgeHeight, m_badge->sizeHint().height()));
    }
    m_stock->setVisible(m_product.product_type != QLatin1String("digital"));
    m_stock->setText(QString::number(v.variantStock) + QLatin1Char(' ') + getTranslated("in_stock"));

    m_name->setText(m_product.name.value_or(QString()));
    m_rating->setText(numberOneDecimal(v.reviewMean));

    // Spans all variations and not the chosen one: prices of 10, 12 and 15 show as a range from 10
    // to 15 whatever is selected. The choice shows in the stock and the total instead.
    const PriceRange range = ProductHelper::getProductPriceRange(&m_product);
    const std::optional<Money> discount = v.appliedDiscount;
    // The discount is applied to each end of the range separately; the old price below uses the
    // same ends without it.
    QString price = PriceConverter::convertPrice(range.start, discount, v.appliedDiscountType);
    if (range.end)
        price += QStringLiteral(" - ") + PriceConverter::convertPrice(range.end, discount, v.appliedDiscountType);
    m_price->setText(price);
    QPalette pricePalette = m_price->palette();
    pricePalette.setColor(QPalette::WindowText, primary);
    m_price->setPalette(pricePalette);
    m_total->setPalette(pricePalette);
    m_oldPrice->setVisible(v.showsOldPrice);
    if (v.showsOldPrice) {
        QString old = PriceConverter::convertPrice(range.start);
        if (range.end)
            old += QStringLiteral(" - ") + PriceConverter::convertPrice(range.end);
        m_oldPrice->setText(old);
        QPalette hint = m_oldPrice->palette();
        hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
        m_oldPrice->setPalette(hint);
    }

    if (m_colors)
        m_colors->setSelectedIndex(chosen.variantIndex);
    const std::vector<ChoiceOptions> options = choiceOptions();
    for (int r = 0; r < m_optionChips.size(); ++r) {
        // Set at each redraw so that a language change reaches the titles. The isolation keeps a
        // title in another script from reordering the words around it. Indexing by r holds because
        // build() made one row per option of the same record.
        m_optionTitles[r]->setText(
            getTranslated("available_option").arg(TextDirection::isolate(options[size_t(r)].title.value_or(QString())))
            + QStringLiteral(" : "));
        // Falls back to the first value just as cartSheetValuesFor() does, so the marked chip is
        // the one the price was worked out for.
        const int selected = size_t(r) < chosen.variationIndex.size() ? chosen.variationIndex[size_t(r)] : 0;
        for (int i = 0; i < m_optionChips[r].size(); ++i)
            m_optionChips[r][i]->setSelected(i == selected);
    }
    for (int r = 0; r < m_digitalChips.size(); ++r) {
        // One chip is selected across all digital keys together, while each option row above has a
        // selection of its own.
        for (int i = 0; i < m_digitalChips[r].size(); ++i)
            m_digitalChips[r][i]->setSelected(r == chosen.digitalVariationIndex && i == chosen.digitalVariationSubIndex);
    }

    m_quantityTitle->setText(getTranslated("quantity"));
    m_quantity->setText(QString::number(chosen.quantity));
    const bool digitalProduct = m_product.product_type == QLatin1String("digital");
    // The chosen variant's stock is the upper limit, so picking another variant can switch the
    // plus button on or off without a change in quantity.
    for (QuantityButton *button : {m_minus, m_plus})
        button->setValues(chosen.quantity, v.variantStock, int(m_product.minimum_order_qty), digitalProduct);

    m_totalTitle->setText(getTranslated("total_price"));
    m_total->setText(PriceConverter::convertPrice(v.totalPrice));
    // The tax is shown, never added: the total is what the line costs before it.
    if (m_product.tax_model == QLatin1String("exclude"))
        m_tax->setText(QStringLiteral("(") + getTranslated("tax") + QStringLiteral(" : ")
                       + TextDirection::leftToRight(decimalText(m_product.tax) + QLatin1Char('%')) + QLatin1Char(')'));
    else
        m_tax->setText(QStringLiteral("(") + getTranslated("tax") + QLatin1Char(' ') + decimalText(m_product.tax) +
                       QStringLiteral(")"));
    // Keeps the instalment offer in step with quantity, variant and discount.
    if (m_installment)
        InstallmentViews::setBasePrice(m_installment, v.totalPrice);
    QPalette grey = m_tax->palette();
    grey.setColor(QPalette::WindowText, kTaxColor);
    m_tax->setPalette(grey);

    // Restock is offered for physical products alone; any other type goes to the buying page
    // whatever its stock.
    if (physical && actionsFor(m_product, v) == CartSheetActions::restock) {
        const bool loading = m_cart && m_cart->requestingRestock();
        m_actions->setCurrentIndex(0);
        // The session is looked up at each redraw, so the button reflects the login state of that
        // moment.
        const Session *auth = runController<Session>();
        const bool loggedIn = auth && auth->isLoggedIn();
        if (loggedIn) {
            const bool asked = restockAlreadyRequested(m_product, v);
            m_restock->setButtonLabel(getTranslated(asked ? "restock_requested" : "request_restock"));
            m_restock->setBackgroundColor(QColor(Qt::white));
            m_restock->setTextColor(primary);
            // A variant already asked for gets an empty handler, so that a tap sends no second
            // request. The handler is set again at each refresh because another variant may not
            // have been requested yet.
            m_restock->setOnTap(asked ? std::function<void()>() : [this] { requestRestock(); });
            m_restock->setLoading(loading);
        } else {
            // A guest sees the ordinary button and can tap it; requestRestock() then explains that
            // a login is needed. The two nullopt values drop the colours set for a logged-in
            // shopper.
            m_restock->setButtonLabel(getTranslated("request_restock"));
            m_restock->setBackgroundColor(std::nullopt);
            m_restock->setTextColor(std::nullopt);
            m_restock->setOnTap([this] { requestRestock(); });
            m_restock->setLoading(false);
        }
    } else {
        // While a request runs the spinner takes the place of both buttons, which leaves nothing
        // to tap a second time.
        m_actions->setCurrentIndex(m_cart && m_cart->addingToCart() ? 1 : 2);
        m_buyNow->setButtonLabel(getTranslated("buy_now"));
        m_addToCart->setButtonLabel(getTranslated("add_to_cart"));
    }
}

// Tells whether an action may go on, and shows the message for the out-of-stock result itself, so
// callers just return. The `stop` result ends the action without a message.
bool CartBottomSheetWidget::passesStockTest(const CartSheetValues &values) const
{
    switch (stockTestFor(m_product, values)) {
    case StockTest::proceed:
        return true;
    case StockTest::outOfStock:
        showCustomSnackBar(getTranslated("out_of_stock"));
        return false;
    case StockTest::stop:
        return false;
    }
    return false;
}

void CartBottomSheetWidget::addToCart()
{
    const CartSheetValues v = values();
    // The stock test comes last because it can show a message, which should not appear when the
    // cart or the controller is missing.
    if (!m_cart || !m_details || !passesStockTest(v))
        return;
    AddToCartOptions options;
    // The handle lets the request refer to this sheet without holding a pointer to the widget.
    options.sheet = m_handle;
    fireAndForget(CartFeature::addToCart(cartBodyFor(m_product, v, m_details->quantity), choiceOptions(),
                                         variationIndexes(), options),
                  "Add to cart");
}

void CartBottomSheetWidget::buyNow()
{
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    const Session *auth = runController<Session>();
    // A missing session counts as a guest.
    const bool guest = !auth || !auth->isLoggedIn();
    // Guests are turned away only when a loaded configuration has `guest_checkout` at 0; without a
    // configuration they go on. This runs before the stock test, so a guest is asked to log in
    // even for a variant that is sold out.
    if (guest && splash && splash->configModel && splash->configModel->guest_checkout == 0) {
        NotLoggedInBottomSheetWidget::open(this);
        return;
    }
    const CartSheetValues v = values();
    if (!m_cart || !m_details || !passesStockTest(v))
        return;
    // Body, options and indexes are fixed at the tap; changes made in the sheet while the request
    // runs do not alter it.
    fireAndForget(buyNowRoad(m_cart, cartBodyFor(m_product, v, m_details->quantity), choiceOptions(),
                             variationIndexes(), m_handle),
                  "Buy now");
}

void CartBottomSheetWidget::requestRestock()
{
    const Session *auth = runController<Session>();
    if (!auth || !auth->isLoggedIn()) {
        // The sheet is closed first and the message shown after it, leaving the guest on the page
        // beneath.
        closeSheet();
        showCustomSnackBar(getTranslated("to_request_the_restock"));
        return;
    }
    const CartSheetValues v = values();
    // Repeats the test behind the button's empty handler, because the choice or the record's state
    // is read again at the tap.
    if (!m_cart || !m_details || restockAlreadyRequested(m_product, v))
        return;
    // The variant name goes along besides the body; it is the same text that the test above looks
    // for in the product's list of requested variants.
    fireAndForget(CartFeature::requestRestock(cartBodyFor(m_product, v, m_details->quantity), m_handle,
                                              choiceOptions(), variationIndexes(), v.variantName),
                  "Restock request");
}

CartBottomSheetWidget *CartBottomSheetWidget::open(const ProductDetailsModel &product)
{
    return showOverlayRoute<CartBottomSheetWidget>(ProductDetailsRoutes::cartBottomSheet,
                                                   CartBottomSheetArgs{product},
                                                   {OverlayOptions::Kind::bottomSheet});
}

// Static and based on the root navigator, so it works after the sheet that started the purchase
// has gone. Without a navigator nothing happens.
void CartBottomSheetWidget::navigateToCheckoutScreen(const CheckoutArgs &args)
{
    if (Navigator *navigator = navigatorKey.navigator())
        navigator->pushNamed(CheckoutRoutes::checkout, args);
}

// Asks the navigator that holds this sheet to close it as an overlay; outside a navigator the call
// does nothing.
void CartBottomSheetWidget::closeSheet()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
}

void CartBottomSheetWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(WidgetStyle::topRoundedPath(QRectF(rect()), kRadius), WidgetStyle::cardColor(this));
}

void CartBottomSheetWidget::changeEvent(QEvent *event)
{
    // refresh() sets all translated texts, so one call is enough to switch the open sheet to the
    // new language.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

#include "moc_cart_bottom_sheet_widget.cpp"
