#include "common/basewidget/staggered_grid_view.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

StaggeredGridView::StaggeredGridView(Params params, QWidget *parent) : QWidget(parent), m_params(std::move(params))
{
    setObjectName(QStringLiteral("staggeredGrid"));
    m_params.crossAxisCount = qMax(1, m_params.crossAxisCount);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

StaggeredGridView::~StaggeredGridView()
{
    if (m_viewport)
        m_viewport->removeEventFilter(this);
}

int StaggeredGridView::columnWidthFor(int width) const
{
    const int columns = m_params.crossAxisCount;
    const int inner = width - m_params.padding.left() - m_params.padding.right();
    const int fitted = qMax(0, (inner - (columns - 1) * m_params.crossAxisSpacing) / columns);
    return m_params.maxColumnWidth > 0 ? qMin(fitted, m_params.maxColumnWidth) : fitted;
}

int StaggeredGridView::columnWidth() const { return columnWidthFor(width()); }

void StaggeredGridView::placeFrom(Layout &layout, int count) const
{
    const int columns = m_params.crossAxisCount;
    if (layout.columns != columns || layout.boxes.empty()) {
        layout.columns = columns;
        layout.boxes.clear();
        layout.columnHeights.assign(size_t(columns), -1);
        layout.maxItemHeight = 0;
        layout.minItemHeight = 0;
    }
    const int columnWidth = columnWidthFor(layout.width);
    // Only a capped grid is centred; otherwise the rounding remainder stays at the end.
    int left = m_params.padding.left();
    if (m_params.maxColumnWidth > 0) {
        const int inner = layout.width - m_params.padding.left() - m_params.padding.right();
        left += qMax(0, inner - columns * columnWidth - (columns - 1) * m_params.crossAxisSpacing) / 2;
    }
    layout.boxes.reserve(size_t(count));
    for (int index = int(layout.boxes.size()); index < count; ++index) {
        // The column whose next item would start highest; the first of equal ones.
        int best = 0;
        int bestTop = 0;
        for (int column = 0; column < columns; ++column) {
            const int bottom = layout.columnHeights[size_t(column)];
            const int top = bottom < 0 ? m_params.padding.top() : bottom + m_params.mainAxisSpacing;
            if (column == 0 || top < bestTop) {
                best = column;
                bestTop = top;
            }
        }
        const int height = qMax(0, m_params.itemHeight ? m_params.itemHeight(index, columnWidth) : 0);
        const int x = left + best * (columnWidth + m_params.crossAxisSpacing);
        layout.boxes.emplace_back(x, bestTop, columnWidth, height);
        layout.columnHeights[size_t(best)] = bestTop + height;
        layout.maxItemHeight = qMax(layout.maxItemHeight, height);
        layout.minItemHeight = index == 0 ? height : qMin(layout.minItemHeight, height);
        ++m_placements;
    }
}

const StaggeredGridView::Layout &StaggeredGridView::layoutFor(int width) const
{
    // The grid's own width keeps its layout; other widths a parent layout asks about
    // share a second one.
    Layout &layout = width == this->width() ? m_layout : m_measure;
    if (layout.width != width || layout.columns != m_params.crossAxisCount) {
        layout = Layout{};
        layout.width = width;
    }
    if (int(layout.boxes.size()) < m_count)
        placeFrom(layout, m_count);
    return layout;
}

int StaggeredGridView::contentHeight(const Layout &layout) const
{
    if (m_count == 0)
        return 0;
    int bottom = 0;
    for (int height : layout.columnHeights)
        bottom = qMax(bottom, height);
    return bottom + m_params.padding.bottom();
}

int StaggeredGridView::heightForWidth(int width) const { return contentHeight(layoutFor(width)); }

QSize StaggeredGridView::sizeHint() const
{
    const int w = width() > 0 ? width() : 160 * m_params.crossAxisCount;
    return {w, heightForWidth(w)};
}

QSize StaggeredGridView::minimumSizeHint() const { return {0, heightForWidth(qMax(1, width()))}; }

void StaggeredGridView::setItemCount(int count)
{
    count = qMax(0, count);
    if (count == m_count)
        return;
    if (count < m_count) {
        resetItems(count);
        return;
    }
    m_count = count;
    // A new page: only its items are placed; the measuring layout for other widths
    // follows when it is asked again.
    layoutFor(width());
    updateGeometry();
    updateRealised();
}

void StaggeredGridView::resetItems(int count)
{
    const QList<int> live = m_live.keys();
    for (int index : live)
        release(index);
    m_count = qMax(0, count);
    m_layout = Layout{};
    m_measure = Layout{};
    relayout();
    updateGeometry();
}

void StaggeredGridView::refreshItems(int first, int count)
{
    if (!m_params.bindItem)
        return;
    for (int index = first; index < first + count; ++index)
        if (QWidget *item = m_live.value(index))
            m_params.bindItem(item, index);
}

void StaggeredGridView::setCrossAxisCount(int columns)
{
    columns = qMax(1, columns);
    if (columns == m_params.crossAxisCount)
        return;
    m_params.crossAxisCount = columns;
    m_layout = Layout{};
    m_measure = Layout{};
    relayout();
    updateGeometry();
}

QRect StaggeredGridView::itemGeometry(int index) const
{
    if (index < 0 || index >= m_count)
        return {};
    const Layout &layout = layoutFor(width());
    QRect box = layout.boxes[size_t(index)];
    if (layoutDirection() == Qt::RightToLeft)
        box.moveLeft(width() - box.x() - box.width());
    return box;
}

QRect StaggeredGridView::visualBox(int index) const { return itemGeometry(index); }

QWidget *StaggeredGridView::itemWidget(int index) const { return m_live.value(index); }

QList<int> StaggeredGridView::realisedItems() const
{
    QList<int> items = m_live.keys();
    std::sort(items.begin(), items.end());
    return items;
}

void StaggeredGridView::relayout()
{
    layoutFor(width());
    for (auto it = m_live.cbegin(); it != m_live.cend(); ++it)
        it.value()->setGeometry(visualBox(it.key()));
    updateRealised();
}

void StaggeredGridView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Another width may want more widgets.
    m_prepared = false;
    relayout();
}

void StaggeredGridView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    findScrollArea();
    updateRealised();
}

void StaggeredGridView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        relayout();
}

bool StaggeredGridView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        findScrollArea();
        break;
    case QEvent::Move:
        // Items above the grid grew or shrank: what is visible of it changed.
        updateRealised();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool StaggeredGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_viewport && watched == m_viewport.data() && event->type() == QEvent::Resize)
        updateRealised();
    return QWidget::eventFilter(watched, event);
}

void StaggeredGridView::findScrollArea()
{
    QAbstractScrollArea *found = nullptr;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
            found = area;
            break;
        }
    }
    if (found == m_scrollArea)
        return;
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    if (m_scrollArea)
        disconnect(m_scrollArea->verticalScrollBar(), nullptr, this, nullptr);
    m_scrollArea = found;
    m_viewport = m_scrollArea ? m_scrollArea->viewport() : nullptr;
    if (m_scrollArea) {
        m_viewport->installEventFilter(this);
        connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &StaggeredGridView::updateRealised);
    }
}

QRect StaggeredGridView::window() const
{
    if (!isVisible() || width() <= 0)
        return {};
    if (!m_scrollArea || !m_scrollArea->viewport()->isAncestorOf(this))
        return rect();
    const QWidget *viewport = m_scrollArea->viewport();
    const int extent = m_params.cacheExtent >= 0 ? m_params.cacheExtent : viewport->height();
    QRect visible(mapFrom(viewport, QPoint(0, 0)), viewport->size());
    return visible.adjusted(0, -extent, 0, extent);
}

void StaggeredGridView::updateRealised()
{
    if (m_updating)
        return;
    m_updating = true;
    const QRect area = window();
    QList<int> wanted;
    if (!area.isEmpty() && m_count > 0) {
        const Layout &layout = layoutFor(width());
        // Items start no higher than those before them: the first item below the area
        // ends the search, and none starting a full item height above it can reach in.
        const auto end = std::upper_bound(layout.boxes.begin(), layout.boxes.end(), area.bottom(),
                                          [](int bottom, const QRect &box) { return bottom < box.top(); });
        for (auto it = end; it != layout.boxes.begin();) {
            --it;
            if (it->top() < area.top() - layout.maxItemHeight)
                break;
            if (it->bottom() >= area.top())
                wanted.append(int(it - layout.boxes.begin()));
        }
    }
    const QList<int> live = m_live.keys();
    for (int index : live)
        if (!wanted.contains(index))
            release(index);
    std::sort(wanted.begin(), wanted.end());
    for (int index : std::as_const(wanted)) {
        QWidget *item = m_live.value(index);
        if (!item) {
            item = takeWidget();
            if (!item)
                break;
            m_live.insert(index, item);
            if (m_params.bindItem)
                m_params.bindItem(item, index);
            item->setGeometry(visualBox(index));
            item->show();
        } else {
            item->setGeometry(visualBox(index));
        }
    }
    // Spare widgets beyond a row or two (or beyond what a window of the list needs,
    // made ahead for the scroll) are not worth their memory.
    const int keep = qMax(sparesKept(), widgetsWanted() - int(m_live.size()));
    while (m_spare.size() > keep) {
        QWidget *extra = m_spare.takeLast();
        m_allWidgets.erase(std::remove(m_allWidgets.begin(), m_allWidgets.end(), extra), m_allWidgets.end());
        extra->deleteLater();
    }
    m_updating = false;
    schedulePreparing();
}

int StaggeredGridView::widgetsWanted() const
{
    // A window of the view and one extent each side, anywhere in the list: in each column
    // as many of the lowest item as it holds, and the one a window cuts at its ends.
    if (!m_scrollArea || !isVisible() || m_count == 0 || width() <= 0)
        return 0;
    const QWidget *viewport = m_scrollArea->viewport();
    const int extent = m_params.cacheExtent >= 0 ? m_params.cacheExtent : viewport->height();
    const int rowHeight = qMax(1, m_layout.minItemHeight + m_params.mainAxisSpacing);
    const int rows = (viewport->height() + 2 * extent + rowHeight - 1) / rowHeight + 1;
    return qMin(m_count, rows * m_params.crossAxisCount);
}

void StaggeredGridView::schedulePreparing()
{
    if (m_prepared || m_preparing || !m_params.createItem)
        return;
    const int wanted = widgetsWanted();
    if (wanted == 0)
        return;
    // Once: widgets made later would only replace spares the grid lets go of.
    if (int(m_allWidgets.size()) >= wanted) {
        m_prepared = true;
        return;
    }
    m_preparing = true;
    QTimer::singleShot(0, this, &StaggeredGridView::prepareOne);
}

void StaggeredGridView::prepareOne()
{
    m_preparing = false;
    if (!m_prepared && int(m_allWidgets.size()) < widgetsWanted()) {
        if (QWidget *item = m_params.createItem()) {
            item->setParent(this);
            item->hide();
            m_allWidgets.push_back(item);
            m_spare.append(item);
            // Polished now, as showing it later would do in the middle of a scroll.
            item->ensurePolished();
        } else {
            m_prepared = true; // the owner makes none now
        }
    }
    schedulePreparing();
}

void StaggeredGridView::release(int index)
{
    QWidget *item = m_live.take(index);
    if (!item)
        return;
    if (m_params.releaseItem)
        m_params.releaseItem(item);
    item->hide();
    m_spare.append(item);
}

QWidget *StaggeredGridView::takeWidget()
{
    if (!m_spare.isEmpty())
        return m_spare.takeLast();
    if (!m_params.createItem)
        return nullptr;
    QWidget *item = m_params.createItem();
    if (!item)
        return nullptr;
    item->setParent(this);
    m_allWidgets.push_back(item);
    return item;
}

#include "moc_staggered_grid_view.cpp"
