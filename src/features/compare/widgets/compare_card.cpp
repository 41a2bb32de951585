/*
 * Builds one column of the compare table and holds the measures that keep it level with its
 * neighbours. The constructor lays out header, picture and rows once from the product, and makeRow
 * records each row in m_rows; showing another product takes a new card. Sizing is a second step:
 * nameBlockWanted and rowHeightsWanted report what the content needs, and fitTable applies the
 * heights settled for the whole table. The search button opens a sheet and the close mark asks the
 * controller for the removal; neither changes the card itself.
 */
#include "features/compare/widgets/compare_card.h"

#include "app_context.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/show_custom_top_sheet_widget.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/widget_style.h"
#include "features/compare/controllers/compare_controller.h"
#include "features/compare/utils/compare_values.h"
#include "features/search_product/search_product_routes.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace CompareTable {

// The 4 stands for the rows every table has; a negative attribute count is read as none, so 2
// gives 6 rows and -1 gives 4.
int rowCount(int attributes) { return 4 + std::max(0, attributes); }

// The height with each row at its least: two attributes give 260 + 6 * 48 = 548. fitTable replaces
// it with the real sum.
int height(int attributes) { return kHeaderHeight + rowCount(attributes) * kRowHeight; }

bool onSurface(int row, int attributes)
{
    // price, colour, the attributes (from position 0), brand, ratings.
    if (row == 0)
        return true;
    if (row == 1)
        return false;
    // Price and colour take rows 0 and 1, so row 2 is attribute 0. With two attributes, rows 0, 2
    // and 4 get the surface colour and rows 1, 3 and 5 the card colour.
    const int attribute = row - 2;
    if (attribute < attributes)
        return attribute % 2 == 0;
    return row == attributes + 2;
}

} // namespace CompareTable

namespace {

// The side of the close button and so the height of its line; the name gets the rest of the name
// block, at first 85 - 20 = 65.
constexpr int kCloseRow = 20;
// The picture's own height. Its area adds 10 and the body's top margin another 10, so that 85 + 10
// + 165 gives kHeaderHeight, 260; changing one of these alone moves the rows away from their
// labels.
constexpr int kPictureArea = 155;
constexpr int kSwatch = 16;

// The colour row: one round swatch per colour, centred; an invalid colour is drawn as
// an empty outline.
class SwatchRow final : public QWidget
{
public:
    explicit SwatchRow(QList<QColor> colours) : m_colours(std::move(colours))
    {
        setObjectName(QStringLiteral("swatches"));
        setFixedHeight(kSwatch + 2);
        // Each swatch counts 22 pixels, its 16 and a gap of 6, so a product with many colours asks
        // the row for more width.
        setMinimumWidth(int(m_colours.size()) * (kSwatch + 6));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // No gap follows the last swatch: three take 3 * 22 - 6 = 60 pixels, and in a width of 100
        // the first starts at 20.
        const int total = int(m_colours.size()) * (kSwatch + 6) - 6;
        qreal x = (width() - total) / 2.0;
        for (const QColor &colour : m_colours) {
            // The half-pixel offset and the side of 15 put the outline's centre in the middle of a
            // pixel, so the 1-pixel line stays sharp and the whole circle is 16 across.
            const QRectF box(x + 0.5, 1.5, kSwatch - 1, kSwatch - 1);
            QColor outline = WidgetStyle::hintColor(this);
            outline.setAlpha(160);
            painter.setPen(QPen(outline, 1));
            painter.setBrush(colour.isValid() ? QBrush(colour) : QBrush(Qt::NoBrush));
            painter.drawEllipse(box);
            x += kSwatch + 6;
        }
    }

private:
    QList<QColor> m_colours;
};

// The rounded card under the name. Its thin border is painted, so that it takes no
// room from the rows, which must stand exactly where their labels do.
class CardBody final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor border = WidgetStyle::hintColor(this);
        border.setAlpha(70);
        painter.setPen(QPen(border, 1));
        painter.setBrush(WidgetStyle::cardColor(this));
        // Drawn half a pixel inside the edge, so that the 1-pixel pen is not cut off by the
        // widget's bounds.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

// At most two lines, the second cut with an ellipsis when the text goes on.
QString twoLines(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    int consumed = 0;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width must be set before the line's start and length are read, since it decides
        // where the text breaks.
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    // Only a text that goes on after two full lines is cut; a shorter one keeps its lines as they
    // broke.
    if (lines.size() == 2 && consumed < text.size()) {
        const QFontMetrics metrics(font);
        // The start works out as consumed minus the second line's length, which is where that line
        // begins: with 50 characters, 40 consumed and a second line of 20, it is 50 - 10 - 20 =
        // 20. All the text from there on is handed over, so the ellipsis appears where the width
        // ends.
        lines[1] = metrics.elidedText(text.mid(text.size() - (text.size() - consumed) - lines[1].size()), Qt::ElideRight,
                                      width);
    }
    // Trimming waits until here because the cut above counts with the second line's untrimmed
    // length.
    for (QString &line : lines)
        line = line.trimmed();
    return lines.join(QLatin1Char('\n'));
}

QLabel *centred(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    return label;
}

} // namespace

CompareCard::CompareCard(std::optional<Product> product, std::optional<qint64> compareId, QStringList attributeNames,
                         QWidget *parent)
    : QWidget(parent), m_product(std::move(product)), m_compareId(compareId), m_attributes(std::move(attributeNames)),
      m_search(new QToolButton)
{
    setObjectName(QStringLiteral("CompareCard"));
    setFixedSize(CompareTable::kSlotWidth, CompareTable::height(int(m_attributes.size())));
    // Points into the member, as the parameter has been moved from by now; null means an empty
    // slot, and the code below tests it before using the product.
    const Product *shown = m_product ? &*m_product : nullptr;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 0, 6, 0);
    column->setSpacing(0);

    // The header: the close mark and the name, or an empty block.
    auto *header = new QWidget;
    m_header = header;
    header->setObjectName(QStringLiteral("cardHeader"));
    header->setFixedHeight(CompareTable::kNameBlock);
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(0);
    // An empty slot keeps the header block at its height but has neither button nor name, so
    // m_close and m_name stay null.
    if (shown) {
        m_close = new QToolButton;
        m_close->setObjectName(QStringLiteral("closeButton"));
        m_close->setAutoRaise(true);
        m_close->setCursor(Qt::PointingHandCursor);
        m_close->setFixedSize(kCloseRow, kCloseRow);
        m_close->setIconSize(QSize(16, 16));
        m_close->setIcon(MaterialIcons::icon(QStringLiteral("close"), WidgetStyle::textColor(this), 16));
        m_close->setToolTip(getTranslated("remove"));
        connect(m_close, &QToolButton::clicked, this, &CompareCard::removeProduct);
        auto *closeRow = new QHBoxLayout;
        closeRow->setContentsMargins(0, 0, 0, 0);
        closeRow->addStretch(1);
        closeRow->addWidget(m_close);
        headerColumn->addLayout(closeRow);
        const QFont nameFont = WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Medium);
        // The lines are broken here for a width of 184, with the same font the label gets, so the
        // label shows the breaks as given; the tooltip keeps the whole name.
        auto *name = new QLabel(twoLines(shown->name.value_or(QString()), nameFont, CompareTable::kSlotWidth - 16));
        name->setObjectName(QStringLiteral("productName"));
        name->setFont(nameFont);
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        name->setFixedHeight(CompareTable::kNameBlock - kCloseRow);
        name->setToolTip(shown->name.value_or(QString()));
        m_name = name;
        headerColumn->addWidget(name);
    }
    column->addWidget(header);

    // The card under it: the picture area, then the rows.
    auto *body = new CardBody;
    body->setObjectName(QStringLiteral("cardBody"));
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(1, 10, 1, 0);
    bodyColumn->setSpacing(0);
    auto *pictureArea = new QWidget;
    pictureArea->setObjectName(QStringLiteral("pictureArea"));
    pictureArea->setFixedHeight(kPictureArea + 10);
    const QString path = shown && shown->thumbnail_full_url ? shown->thumbnail_full_url->pathOrEmpty() : QString();
    auto *picture = new CustomImageWidget(path, CustomImageWidget::Params{.fit = ImageFit::contain,
                                                                           .placeholder = QStringLiteral("assets/images/empty_product.png"),
                                                                           .radius = 6},
                                          pictureArea);
    picture->setObjectName(QStringLiteral("productPicture"));
    // Placed by hand, as the picture area has no layout: 200 less the column's side margins (12)
    // and 8 on either side leaves a width of 172.
    picture->setGeometry(8, 0, CompareTable::kSlotWidth - 12 - 16, kPictureArea);
    // Given its parent after the picture was made, so that the button lies above it and gets the
    // clicks.
    m_search->setParent(pictureArea);
    m_search->setObjectName(QStringLiteral("searchButton"));
    m_search->setCursor(Qt::PointingHandCursor);
    m_search->setFixedSize(30, 30);
    m_search->setIconSize(QSize(16, 16));
    m_search->setIcon(QIcon(AssetPicture::render(QStringLiteral("assets/images/search.png"), QSize(32, 32),
                                                 WidgetStyle::primary(this))));
    m_search->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid rgba(0,0,0,30); border-radius: 6px; }")
                                .arg(WidgetStyle::cardColor(this).name()));
    m_search->setToolTip(getTranslated("search_product"));
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    // Hand-placed children are not mirrored by Qt, so the side is chosen here: x is 8 from right
    // to left, else 200 - 12 - 8 - 30 = 150.
    const int searchX = rtl ? 8 : CompareTable::kSlotWidth - 12 - 8 - m_search->width();
    m_search->move(searchX, 6);
    connect(m_search, &QToolButton::clicked, this, &CompareCard::openSearch);
    bodyColumn->addWidget(pictureArea);

    const int attributes = int(m_attributes.size());
    // Rows must be made in the order they are shown: the running index picks each row's
    // background, and m_rows is matched by position with the table's heights.
    int row = 0;
    // Price: the unit price, no discount.
    QWidget *priceRow = makeRow(row++, QStringLiteral("row_price"));
    QLabel *price = centred(QString(), priceRow);
    if (shown) {
        // Written again where it stands when another currency is chosen.
        const Money unitPrice = shown->unit_price.value_or(0);
        // The amount is captured by value, so the function needs neither this card nor its product
        // when it runs again; a missing unit price counts as 0.
        ShownAmounts::show(price, [unitPrice] { return PriceConverter::convertPrice(unitPrice); });
    }
    priceRow->layout()->addWidget(price);
    bodyColumn->addWidget(priceRow);

    // Colours: a swatch each, or "No Color".
    QWidget *colourRow = makeRow(row++, QStringLiteral("row_color"));
    if (shown) {
        const std::vector<ProductColors> colours = shown->colors_formatted.value_or(std::vector<ProductColors>());
        if (colours.empty()) {
            colourRow->layout()->addWidget(centred(QStringLiteral("No Color"), colourRow));
        } else {
            // An unreadable code still adds an entry, an invalid colour, so the swatches match the
            // product's colours in number and order.
            for (const ProductColors &colour : colours)
                m_swatches << CompareValues::swatchColor(colour.code).value_or(QColor());
            colourRow->layout()->addWidget(new SwatchRow(m_swatches));
        }
    }
    bodyColumn->addWidget(colourRow);

    for (int k = 0; k < attributes; ++k) {
        QWidget *attributeRow = makeRow(row++, QStringLiteral("row_attribute_%1").arg(k));
        // The cast holds because makeRow gives each row a QHBoxLayout; QLayout itself has no
        // addStretch.
        auto *cells = static_cast<QHBoxLayout *>(attributeRow->layout());
        cells->addStretch(1);
        // Called for an empty slot too, where it yields "No " and the attribute's name, while the
        // colour and rating rows of such a slot stay blank.
        for (const QString &text : CompareValues::attributeRow(shown, m_attributes.at(k))) {
            QLabel *cell = centred(text, attributeRow);
            cell->setContentsMargins(10, 0, 10, 0);
            cell->setObjectName(QStringLiteral("cell"));
            cells->addWidget(cell);
        }
        cells->addStretch(1);
        bodyColumn->addWidget(attributeRow);
    }

    QWidget *brandRow = makeRow(row++, QStringLiteral("row_brand"));
    brandRow->layout()->addWidget(
        centred(shown && shown->brand ? shown->brand->name.value_or(QString()) : QString(), brandRow));
    bodyColumn->addWidget(brandRow);

    QWidget *ratingRow = makeRow(row++, QStringLiteral("row_ratings"));
    if (shown) {
        auto *stars = static_cast<QHBoxLayout *>(ratingRow->layout());
        stars->addStretch(1);
        auto *star = new QLabel;
        star->setPixmap(MaterialIcons::pixmap(QStringLiteral("star"), 16, QColor(0xFF, 0xA5, 0x00), devicePixelRatioF()));
        auto *value = centred(CompareValues::ratingText(shown), ratingRow);
        value->setObjectName(QStringLiteral("ratingValue"));
        // A missing review count is shown as "(0)".
        auto *count = centred(QStringLiteral("(%1)").arg(shown->reviews_count.value_or(0)), ratingRow);
        count->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall()));
        QPalette palette = count->palette();
        palette.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
        count->setPalette(palette);
        stars->addWidget(star);
        stars->addWidget(value);
        stars->addWidget(count);
        stars->addStretch(1);
    }
    bodyColumn->addWidget(ratingRow);
    column->addWidget(body);
    column->addStretch(1);
    Q_UNUSED(attributes);
}

// Makes an empty row, colours it by its index and appends it to m_rows. The row has no parent
// until the caller adds it to the body's layout, so colours are asked of the card, not of the row.
QWidget *CompareCard::makeRow(int index, const QString &name)
{
    const int attributes = int(m_attributes.size());
    auto *row = new QWidget;
    row->setObjectName(name);
    row->setAttribute(Qt::WA_StyledBackground);
    row->setFixedHeight(CompareTable::kRowHeight);
    const QColor back = CompareTable::onSurface(index, attributes) ? WidgetStyle::homeBackground(this)
                                                                    : WidgetStyle::cardColor(this);
    // The last row, the ratings, covers the body's lower corners, so it repeats their radius of 8;
    // otherwise its square corners would stick out.
    const bool last = index == CompareTable::rowCount(attributes) - 1;
    // The selector names this one row, so the style does not spread to the labels inside it. The
    // colour is written in as a fixed value when the row is made.
    row->setStyleSheet(QStringLiteral("#%1 { background: %2; %3 }")
                           .arg(name, back.name(),
                                last ? QStringLiteral("border-bottom-left-radius: 8px; border-bottom-right-radius: 8px;")
                                     : QString()));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(1, 0, 1, 0);
    layout->setSpacing(0);
    m_rows << row;
    return row;
}

int CompareCard::nameBlockWanted() const
{
    // The size hint follows the text and font, not the fixed height, so the answer is the same
    // after fitTable. A name 72 high wants 20 + 72 = 92; one 50 high stays at 85.
    return std::max(CompareTable::kNameBlock, m_name ? kCloseRow + m_name->sizeHint().height() : 0);
}

QList<int> CompareCard::rowHeightsWanted() const
{
    QList<int> heights;
    for (const QWidget *row : m_rows) {
        const QLayout *cells = row->layout();
        // Measures the row's contents rather than the row, whose height is fixed: contents 60 high
        // give 60, contents 20 high give 48.
        heights << std::max(CompareTable::kRowHeight, cells ? cells->minimumSize().height() : 0);
    }
    return heights;
}

// Expects one height per row, in the order of m_rows; a row beyond the end of the list keeps its
// height and is not counted in the card's.
void CompareCard::fitTable(int nameBlock, const QList<int> &rowHeights)
{
    m_header->setFixedHeight(nameBlock);
    if (m_name)
        m_name->setFixedHeight(nameBlock - kCloseRow);
    // Only the name block varies within the header: with a block of 92 and six rows of 48 the card
    // is 260 - 85 + 92 + 288 = 555 high.
    int height = CompareTable::kHeaderHeight - CompareTable::kNameBlock + nameBlock;
    for (int i = 0; i < m_rows.size() && i < rowHeights.size(); ++i) {
        m_rows[i]->setFixedHeight(rowHeights[i]);
        height += rowHeights[i];
    }
    setFixedSize(CompareTable::kSlotWidth, height);
}

QStringList CompareCard::rowTexts(int row) const
{
    QStringList texts;
    if (row < 0 || row >= m_rows.size())
        return texts;
    // Looks only at labels directly in the row. Empty ones are left out, which drops the star's
    // picture, so a rating row gives for instance "4.5" and "(12)"; painted swatches are no labels
    // and give nothing.
    for (QLabel *label : m_rows.at(row)->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

void CompareCard::openSearch()
{
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("compareSearchSheet"));
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 30, 16, 15);
    auto *band = new QFrame;
    band->setObjectName(QStringLiteral("searchBand"));
    band->setStyleSheet(QStringLiteral("#searchBand { background: %1; border-radius: 10px; border: 1px solid rgba(0,0,0,25); }")
                            .arg(WidgetStyle::cardColor(this).name()));
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(10, 8, 10, 8);
    // The slot's compare id goes along with the box, and is empty if the card was made without
    // one; nothing comes back to this method.
    bandRow->addWidget(SearchProductViews::suggestionBox(true, m_compareId));
    column->addWidget(band);
    showCustomTopSheetWidget(this, sheet);
}

// Does nothing without a product, its id or a controller. The request is not waited for, and the
// card stays as it is.
void CompareCard::removeProduct()
{
    // The shop takes a product that is in the list out of it.
    if (m_product && m_product->id)
        if (auto *compare = runController<CompareController>())
            fireAndForget(compare->addCompareList(*m_product->id), "Remove a compared product");
}

#include "moc_compare_card.cpp"
