/*
 * Lays out its child widgets by hand as equal squares, without a QLayout. One calculation, the
 * cell side for a given width, feeds both the height the grid asks of its parent and the positions
 * it sets, so the two agree. Changes to the cells or the size limit announce new geometry and then
 * place the cells again.
 */
#include "features/support/widgets/square_grid.h"

#include <QEvent>

SquareGrid::SquareGrid(int columns, int spacing, QWidget *parent)
    : QWidget(parent), m_columns(qMax(1, columns)), m_spacing(spacing)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask for the height that goes with a width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The new list must not contain a cell of the old one, as the old cells are already marked for
// deletion.
void SquareGrid::setCells(const QList<QWidget *> &cells)
{
    // Later: the cell whose button asked for this redraw may still be on the stack.
    for (QWidget *cell : std::as_const(m_cells)) {
        cell->hide();
        cell->deleteLater();
    }
    m_cells = cells;
    for (QWidget *cell : m_cells) {
        cell->setParent(this);
        // Changing a widget's parent hides it, so it has to be shown again.
        cell->show();
    }
    updateGeometry();
    place();
}

void SquareGrid::setFromEnd(bool fromEnd)
{
    m_fromEnd = fromEnd;
    place();
}

void SquareGrid::setMaxCell(int side)
{
    m_maxCell = side;
    updateGeometry();
    place();
}

int SquareGrid::cellSide(int width) const
{
    // For 320 wide, 3 columns and a spacing of 10: (320 - 20) / 3 = 100. The floor of 1 covers
    // widths too small for the gaps.
    const int side = qMax(1, (width - (m_columns - 1) * m_spacing) / m_columns);
    return m_maxCell > 0 ? qMin(side, m_maxCell) : side;
}

int SquareGrid::heightForWidth(int width) const
{
    if (m_cells.isEmpty())
        return 0;
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = int((m_cells.size() + m_columns - 1) / m_columns);
    return rows * cellSide(width) + (rows - 1) * m_spacing;
}

QSize SquareGrid::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : 320;
    return {width, heightForWidth(width)};
}

QSize SquareGrid::minimumSizeHint() const { return {0, 0}; }

void SquareGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void SquareGrid::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        place();
}

void SquareGrid::place()
{
    const int side = cellSide(width());
    // From the left unless the cells run from the right: the end side of a
    // left-to-right page, the start side of a right-to-left one.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The two reversals cancel out: running from the end on a right-to-left page starts at the
    // left.
    const bool fromRight = rtl != m_fromEnd;
    for (int i = 0; i < m_cells.size(); ++i) {
        const int column = i % m_columns;
        const int row = i / m_columns;
        const int offset = column * (side + m_spacing);
        // From the right in a width of 360, with sides of 100 and a spacing of 10, column 1 stands
        // at 360 - 110 - 100 = 150.
        const int x = fromRight ? width() - offset - side : offset;
        m_cells[i]->setGeometry(x, row * (side + m_spacing), side, side);
    }
}

#include "moc_square_grid.cpp"
