#pragma once
#include <QWidget>

// Square cells in rows of a fixed number of columns, as wide as the grid allows. The
// cells run from the start side of the page, or from its end side when asked (a
// customer's own pictures stand on their bubble's side).
class SquareGrid final : public QWidget
{
    Q_OBJECT
public:
    SquareGrid(int columns, int spacing, QWidget *parent = nullptr);

    // The grid takes the cells; the previous ones are deleted.
    void setCells(const QList<QWidget *> &cells);
    QList<QWidget *> cells() const { return m_cells; }
    void setFromEnd(bool fromEnd);
    bool fromEnd() const { return m_fromEnd; }
    // Cells no larger than this (0: no limit); the grid then keeps to its side.
    void setMaxCell(int side);
    int cellSide(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void place();

    int m_columns;
    int m_spacing;
    bool m_fromEnd = false;
    int m_maxCell = 0;
    QList<QWidget *> m_cells;
};
