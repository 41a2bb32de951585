/*
 * Lays out a product's name, prices, stars, counters, colours and option values. Static functions
 * derive the texts from the record, the constructor puts them into labels, and addStrips() appends
 * the colour and option rows below. TitlePrices keeps the amounts unformatted, so both price
 * labels can be written again for another currency without the record. The counters are written
 * apart from the rest, by setCounts().
 */
#include "features/product_details/widgets/product_title_widget.h"

#include "common/basewidget/rating_bar.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/sideways_strip.h"
#include "common/basewidget/widget_style.h"
#include "helper/color_helper.h"
#include "core/money/price_converter.h"
#include "features/product_details/utils/product_helper.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <tuple>

// A clearance amount above 0 replaces the product's own discount, amount and type together; the
// two are never added up. With an own discount of 10 and a clearance of 5, the 5 is in force. A
// clearance record whose amount is missing or 0 leaves the own discount standing.
std::pair<std::optional<Money>, std::optional<QString>>
ProductTitleWidget::discountInForce(const ProductDetailsModel &product)
{
    if (product.clearance_sale && product.clearance_sale->discount_amount.value_or(0) > 0)
        return {product.clearance_sale->discount_amount, product.clearance_sale->discount_type};
    return {product.discount, product.discount_type};
}

// Either discount above 0 is enough, whichever of them discountInForce() picks. A clearance record
// without an amount does not count by itself.
bool ProductTitleWidget::hasDiscount(const ProductDetailsModel &product)
{
    return product.discount > 0
           || (product.clearance_sale && product.clearance_sale->discount_amount.value_or(0) > 0);
}

namespace {

// What the prices are written from, kept by the title to write them again.
struct TitlePrices
{
    PriceRange range;
    std::optional<Money> discount;
    std::optional<QString> discountType;
    bool discounted = false;

    // The conversion runs at each call and not when the struct is filled, which is what lets the
    // same copy give the price in a new currency. The same discount is passed for both ends of a
    // range; without an end the start stands alone.
    QString price() const
    {
        QString text = PriceConverter::convertPrice(range.start, discount, discountType);
        if (range.end)
            text += QStringLiteral(" - ") + PriceConverter::convertPrice(range.end, discount, discountType);
        return text;
    }

    // Empty without a discount, which the constructor takes as the sign to hide the label.
    // Otherwise it is the same range converted with no discount, so both texts have the same
    // number of ends.
    QString oldPrice() const
    {
        if (!discounted)
            return {};
        QString text = PriceConverter::convertPrice(range.start);
        if (range.end)
            text += QStringLiteral(" - ") + PriceConverter::convertPrice(range.end);
        return text;
    }
};

TitlePrices titlePrices(const ProductDetailsModel &product)
{
    TitlePrices prices;
    prices.range = ProductHelper::getProductPriceRange(&product);
    // The pair is spread over both fields at once, so that the amount never meets the type of the
    // other discount.
    std::tie(prices.discount, prices.discountType) = ProductTitleWidget::discountInForce(product);
    prices.discounted = ProductTitleWidget::hasDiscount(product);
    return prices;
}

} // namespace

QString ProductTitleWidget::priceText(const ProductDetailsModel &product) { return titlePrices(product).price(); }

QString ProductTitleWidget::oldPriceText(const ProductDetailsModel &product) { return titlePrices(product).oldPrice(); }

double ProductTitleWidget::stars(const ProductDetailsModel &product)
{
    // Without a list of reviews the average is not even read, whatever it says.
    if (!product.reviews || product.reviews->empty())
        return 0;
    bool ok = false;
    const double value = product.average_review.toDouble(&ok);
    // "nan" and "inf" convert successfully from text, so the flag alone would let them through to
    // the stars.
    return ok && std::isfinite(value) ? value : 0;
}

// The widgets made in the initialiser list have no parent yet. The name and counters get one when
// the column takes them, those in the price and rating rows only when their row is added to the
// column.
ProductTitleWidget::ProductTitleWidget(const ProductDetailsModel &product, const Counts &counts, QWidget *parent)
    : QWidget(parent), m_name(new QLabel(product.name.value_or(QString()))), m_price(new QLabel(priceText(product))),
      m_oldPrice(new QLabel(oldPriceText(product))), m_stars(new RatingBar(stars(product), 18)),
      m_reviewCount(new QLabel(QStringLiteral("(%1)").arg(product.reviews_count))), m_counters(new QLabel)
{
    setObjectName(QStringLiteral("productTitle"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);

    m_name->setObjectName(QStringLiteral("productName"));
    // The name is shown as written, so markup in it appears as text and is not interpreted.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setWordWrap(true);
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Medium));
    // Room for two lines and 2 pixels more: a line spacing of 20 gives 42. What wraps beyond that
    // is cut off.
    m_name->setMaximumHeight(2 * m_name->fontMetrics().lineSpacing() + 2);
    column->addWidget(m_name);
    column->addSpacing(15);

    // Prices read left to right in either language.
    auto *prices = new QHBoxLayout;
    prices->setSpacing(10);
    m_price->setObjectName(QStringLiteral("productPrice"));
    m_price->setLayoutDirection(Qt::LeftToRight);
    m_price->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    const QColor priceColor = hasDiscount(product) ? WidgetStyle::secondary(this) : WidgetStyle::primary(this);
    m_price->setStyleSheet(QStringLiteral("color: %1;").arg(priceColor.name()));
    prices->addWidget(m_price);
    m_oldPrice->setObjectName(QStringLiteral("productOldPrice"));
    QFont struck = WidgetStyle::font(12);
    struck.setStrikeOut(true);
    m_oldPrice->setFont(struck);
    // Hidden without an old price; never shown here: a label without its parent yet
    // would open as a window of its own first.
    if (m_oldPrice->text().isEmpty())
        m_oldPrice->hide();
    prices->addWidget(m_oldPrice);
    prices->addStretch(1);
    column->addLayout(prices);
    column->addSpacing(10);

    auto *rating = new QHBoxLayout;
    rating->setSpacing(4);
    m_stars->setObjectName(QStringLiteral("productStars"));
    rating->addWidget(m_stars);
    m_reviewCount->setObjectName(QStringLiteral("productReviewCount"));
    rating->addWidget(m_reviewCount);
    rating->addStretch(1);
    column->addLayout(rating);
    column->addSpacing(10);

    m_counters->setObjectName(QStringLiteral("productCounters"));
    m_counters->setTextFormat(Qt::RichText);
    column->addWidget(m_counters);
    setCounts(counts);
    addStrips(product, column);
    // The page keeps its title while the record stays: another currency is written into
    // its prices where they stand.
    ShownAmounts::follow(this, [this, prices = titlePrices(product)] {
        // The lambda holds its own copy of the amounts, as the record passed to the constructor
        // may be gone by now. Visibility needs no change: whether there is a discount does not
        // depend on the currency.
        m_price->setText(prices.price());
        m_oldPrice->setText(prices.oldPrice());
    });
}

namespace {

// One colour of the product, as the title shows it: no taps, a ring when the code is
// no colour at all.
class ColourDot final : public QWidget
{
public:
    explicit ColourDot(std::optional<QColor> colour, QWidget *parent = nullptr) : QWidget(parent), m_colour(colour)
    {
        setFixedSize(30, 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // 5.5 + 19 + 5.5 fills the 30 pixels, so the circle is centred. The half pixel lets the 1
        // pixel pen, centred on the edge, cover 5 to 6 exactly and stay sharp there.
        const QRectF dot(5.5, 5.5, 19, 19);
        painter.setPen(QPen(QColor(128, 128, 128, 110), 1));
        painter.setBrush(m_colour ? QBrush(*m_colour) : QBrush(Qt::NoBrush));
        painter.drawEllipse(dot);
    }

private:
    std::optional<QColor> m_colour;
};

// A label and, filling the rest of the row, a strip that scrolls sideways: 40 high, or
// as high as its texts at the tablet's larger fonts.
QHBoxLayout *stripRow(const QString &label, QWidget *strip, const QString &name)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(5);
    auto *title = new QLabel(label);
    title->setTextFormat(Qt::PlainText);
    title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge()));
    row->addWidget(title);
    auto *scroll = new SidewaysStrip(40);
    scroll->setObjectName(name);
    // The three selectors reach the scroll area, its viewport and the content, so the page's
    // background shows through all of them.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->setContent(strip);
    row->addWidget(scroll, 1);
    return row;
}

} // namespace

void ProductTitleWidget::addStrips(const ProductDetailsModel &product, QVBoxLayout *column)
{
    // A missing list and an empty one are treated alike: no row, and no gap for it either.
    const std::vector<ColorModel> colours = product.colors_formatted.value_or(std::vector<ColorModel>());
    if (!colours.empty()) {
        column->addSpacing(10);
        auto *strip = new QWidget;
        auto *dots = new QHBoxLayout(strip);
        dots->setContentsMargins(0, 0, 0, 0);
        dots->setSpacing(0);
        for (const ColorModel &colour : colours) {
            auto *dot = new ColourDot(ColorHelper::hexCodeToColor(colour.code.value_or(QString())));
            dot->setObjectName(QStringLiteral("colourSwatch"));
            dot->setToolTip(colour.name.value_or(QString()));
            dots->addWidget(dot);
            ++m_colourCount;
        }
        // Takes up the spare width, so that a few dots stay together at the start of the strip.
        dots->addStretch(1);
        column->addLayout(stripRow(getTranslated("select_variant") + QStringLiteral(" : "), strip, QStringLiteral("colourStrip")));
    }
    const std::vector<ChoiceOptions> choices = product.choice_options.value_or(std::vector<ChoiceOptions>());
    // One gap ahead of all the option rows; between the rows nothing is added.
    if (!choices.empty())
        column->addSpacing(10);
    const QColor valueColour = WidgetStyle::isDark(this) ? QColor(Qt::white) : WidgetStyle::primary(this);
    for (const ChoiceOptions &choice : choices) {
        auto *strip = new QWidget;
        auto *values = new QHBoxLayout(strip);
        values->setContentsMargins(2, 2, 2, 2);
        values->setSpacing(15);
        // An option without values still gets its row, with the label and an empty strip.
        for (const QString &value : choice.options.value_or(QStringList())) {
            auto *text = new QLabel(value.trimmed());
            text->setObjectName(QStringLiteral("choiceValue"));
            text->setTextFormat(Qt::PlainText);
            text->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Light));
            text->setStyleSheet(QStringLiteral("color: %1;").arg(valueColour.name()));
            values->addWidget(text);
            // Gathers the trimmed texts of all the options in one list, in the order shown, with
            // no mark of where one option ends.
            m_choiceValues << text->text();
        }
        values->addStretch(1);
        // "Available Size" in English, "المقاس المتاح" in Arabic: the word order is the language's.
        column->addLayout(stripRow(getTranslated("available_option").arg(TextDirection::isolate(choice.title.value_or(QString())))
                                       + QStringLiteral(" :"),
                                   strip, QStringLiteral("choiceStrip")));
    }
}

// Writes the whole line anew, so all three numbers have to be given even if only one has changed.
// The count beside the stars is a label of its own and is not touched here.
void ProductTitleWidget::setCounts(const Counts &counts)
{
    // The translated words are escaped because the label shows rich text. Counts of 5, 12 and 3
    // give three such parts in the order reviews, orders, wishlisted, with bars between them.
    const auto part = [](qint64 number, const char *key) {
        return QStringLiteral("<span style=\"font-weight:500\">%1</span> <span style=\"font-weight:300\">%2</span>")
            .arg(number)
            .arg(getTranslated(key).toHtmlEscaped());
    };
    // The labels that follow a number ("5 تقييمات", not "5 التقييمات").
    m_counters->setText(part(counts.reviews, "reviews_counted") + QStringLiteral(" | ") + part(counts.orders, "orders_counted")
                        + QStringLiteral(" | ") + part(counts.wishlisted, "wish_listed"));
}

#include "moc_product_title_widget.cpp"
