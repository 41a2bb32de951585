/*
 * Places ten placeholder cards in a grid by hand, without a layout object. The constructor creates
 * them as children, heightForWidth tells the surrounding layout how tall the rows will be, and
 * resizeEvent puts the cards in place. Both take their sizes from the same cell helpers, so the
 * height asked for matches the rows placed.
 */
#include "common/product/product_shimmer.h"

#include "common/product/product_shimmer_item_widget.h"
#include "helper/responsive_helper.h"

namespace {
constexpr int kSpacing = 10;

// At 360 wide with two columns a cell is (360 - 10) / 2 = 175 wide and 262 high, rounded down. A
// width too small for the gaps gives 0, not a negative size.
int cellWidth(int width, int columns) { return std::max(0, (width - (columns - 1) * kSpacing) / columns); }
int cellHeight(int cell) { return cell * 3 / 2; }
} // namespace

ProductShimmer::ProductShimmer(bool, bool, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("productShimmer"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (int i = 0; i < kItems; ++i)
        m_items << new ProductShimmerItemWidget(this);
}

int ProductShimmer::columns() const
{
    return ResponsiveHelper::isTab(this) ? 3 : 2;
}

int ProductShimmer::heightForWidth(int width) const
{
    const int cols = columns();
    // Rounds up so that a part-filled last row counts: ten cards in three columns need four rows.
    const int rows = (kItems + cols - 1) / cols;
    return rows * cellHeight(cellWidth(width, cols)) + (rows - 1) * kSpacing;
}

QSize ProductShimmer::sizeHint() const
{
    return {360, heightForWidth(360)};
}

void ProductShimmer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int cols = columns();
    const int cell = cellWidth(width(), cols);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_items.size(); ++i) {
        const int column = i % cols;
        const int row = i / cols;
        const int x = column * (cell + kSpacing);
        // Right to left, the columns are mirrored: at 360 wide with cells of 175 the first column
        // moves from 0 to 185.
        m_items[i]->setGeometry(rtl ? width() - x - cell : x, row * (cellHeight(cell) + kSpacing), cell, cellHeight(cell));
    }
}

#include "moc_product_shimmer.cpp"
