/*
 * Tries a partial pass first and falls back to QVBoxLayout's full one. Both end in remember, whose
 * record of items, heights and geometries is what the next pass compares against.
 * placeFromFirstChange moves nothing until its checks have passed, so the fallback starts from an
 * untouched column.
 */
#include "common/basewidget/appending_column_layout.h"

#include <QWidget>

void AppendingColumnLayout::setGeometry(const QRect &rect)
{
    if (placeFromFirstChange(rect)) {
        // Only the layout's own record of its rectangle: the items are placed.
        QLayout::setGeometry(rect);
        ++m_partialPasses;
        return;
    }
    QVBoxLayout::setGeometry(rect);
    remember(rect, 0);
}

bool AppendingColumnLayout::placeFromFirstChange(const QRect &rect)
{
    // A column with a new position or width affects the widgets at the top too. A new height alone
    // may go on, since that is what an added card causes.
    if (m_placed.empty() || rect.x() != m_rect.x() || rect.y() != m_rect.y() || rect.width() != m_rect.width())
        return false;
    if (direction() != TopToBottom || alignment() != Qt::Alignment() || spacing() < 0 || hasHeightForWidth())
        return false;
    const int gap = spacing();
    const QMargins margins = contentsMargins();
    const int n = count();
    // The column's height as the widgets ask: then each has its preferred height, and
    // the first ones that did not change (placed at their preferred heights, by the
    // last pass) stand where they stood.
    int wanted = margins.top() + margins.bottom();
    int shown = 0;
    qsizetype firstChange = -1;
    for (int i = 0; i < n; ++i) {
        QLayoutItem *item = itemAt(i);
        if (!item->widget() || stretch(i) != 0)
            return false;
        const bool empty = item->isEmpty();
        const int height = empty ? 0 : item->sizeHint().height();
        // A hidden widget takes neither height nor a gap, but it keeps its index in the record.
        if (!empty) {
            wanted += height + (shown > 0 ? gap : 0);
            ++shown;
        }
        if (firstChange < 0) {
            const bool same = size_t(i) < m_placed.size() && m_placed[size_t(i)].item == item
                              && m_placed[size_t(i)].empty == empty
                              && (empty || (m_placed[size_t(i)].height == height
                                            && m_placed[size_t(i)].geometry.height() == height
                                            && m_placed[size_t(i)].geometry == item->geometry()));
            if (!same)
                firstChange = i;
        }
    }
    // With any other height the widgets would not all stand at their preferred heights, so
    // QVBoxLayout has to share it out.
    if (rect.height() != wanted)
        return false;
    if (firstChange < 0)
        firstChange = n;
    // Below the last widget shown above the change, as QVBoxLayout stacks them.
    int top = rect.y() + margins.top();
    // With no margins, a gap of 8 and cards of 40 at y 0 and 48, a third card of 30 makes wanted
    // 126. The change is at index 2, the second card's bottom is 87, and the new card goes to 87 +
    // 1 + 8 = 96.
    for (qsizetype i = firstChange - 1; i >= 0; --i) {
        if (!m_placed[size_t(i)].empty) {
            top = m_placed[size_t(i)].geometry.bottom() + 1 + gap;
            break;
        }
    }
    const int left = rect.x() + margins.left();
    const int width = rect.width() - margins.left() - margins.right();
    for (int i = int(firstChange); i < n; ++i) {
        QLayoutItem *item = itemAt(i);
        if (item->isEmpty())
            continue;
        const int height = item->sizeHint().height();
        item->setGeometry(QRect(left, top, width, height));
        top += height + gap;
    }
    remember(rect, firstChange);
    return true;
}

void AppendingColumnLayout::remember(const QRect &rect, qsizetype from)
{
    m_rect = rect;
    const int n = count();
    m_placed.resize(size_t(n));
    // Entries before `from` were just found equal to what stands there, so they need no rewriting.
    for (int i = int(from); i < n; ++i) {
        QLayoutItem *item = itemAt(i);
        Placed &placed = m_placed[size_t(i)];
        placed.item = item;
        placed.empty = item->isEmpty();
        placed.height = placed.empty ? 0 : item->sizeHint().height();
        placed.geometry = item->geometry();
    }
}
