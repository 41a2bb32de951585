#pragma once
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

class QAbstractScrollArea;

// What a staggered grid needs of its owner: the columns and gaps, the height of each
// item for a column width, and the item widgets.
struct StaggeredGridParams
{
    int crossAxisCount = 2;
    // Gap between two items of a column, and between two columns.
    int mainAxisSpacing = 10;
    int crossAxisSpacing = 10;
    QMargins padding{};
    // Widest a column grows; 0: no limit. A grid held narrower than its width stands
    // in the middle, so cells keep their proportions on a wide window.
    int maxColumnWidth = 0;
    // Height of item `index` when it is `width` wide; known without making its widget
    // (a product card's height depends on its width only). Required.
    std::function<int(int index, int width)> itemHeight{};
    // A new, empty item widget. The grid owns it and may show any item in it. Required.
    std::function<QWidget *()> createItem{};
    // Shows item `index` in `item`: a fresh widget or one that showed another item.
    // Required.
    std::function<void(QWidget *item, int index)> bindItem{};
    // `item` has left the view: it should drop what it holds (decoded pictures,
    // running animations) before it waits for reuse. Optional.
    std::function<void(QWidget *item)> releaseItem{};
    // How far beyond the visible part items are kept made, in pixels; negative: one
    // viewport height.
    int cacheExtent = -1;
};

// The grid of every product list: items in columns, each placed in the column that is
// shortest so far (the first of equal ones), starting at the reading side (the right
// in a right-to-left layout).
//
// Only the items near the visible part of the enclosing scroll area have widgets; the
// others are numbers (their boxes). Widgets that scroll far away are released, hidden
// and reused for items that come into view, so a list of thousands holds a few
// screens of cards. Adding items (a new page) places only the new ones; a change of
// width or columns places all of them again, which is arithmetic on their heights.
//
// The grid takes the height its items need (it has a height for its width) and is
// meant to sit inside a scroll area, directly or deeper (for instance under a
// PaginatedListView). Outside any scroll area every item is made.
class StaggeredGridView : public QWidget
{
    Q_OBJECT
public:
    using Params = StaggeredGridParams;

    explicit StaggeredGridView(Params params, QWidget *parent = nullptr);
    ~StaggeredGridView() override;

    // The owner's item count. More items than before: the new ones are placed after
    // the others. Fewer: everything is placed again.
    void setItemCount(int count);
    int itemCount() const { return m_count; }
    // The items changed in place (a reload of page 1): every item is placed again and
    // the items on show are bound again.
    void resetItems(int count);
    // Binds the made items in [first, first + count) again (their data changed, not
    // their height).
    void refreshItems(int first, int count);

    void setCrossAxisCount(int columns);
    int crossAxisCount() const { return m_params.crossAxisCount; }

    // The box of an item in the grid's coordinates (for the current width).
    QRect itemGeometry(int index) const;
    // The widget that shows `index`, or null when the item is not made.
    QWidget *itemWidget(int index) const;
    // The items that have widgets now, in order.
    QList<int> realisedItems() const;
    // Widgets made so far (in use and waiting for reuse).
    int widgetCount() const { return int(m_allWidgets.size()); }
    // How many times an item was placed since the grid was made: adding a page adds
    // only its own items.
    qint64 placements() const { return m_placements; }
    // The column width for the current width.
    int columnWidth() const;
    // The widgets a scroll needs are made (see schedulePreparing).
    bool isPrepared() const { return m_prepared; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Layout
    {
        int width = -1;
        int columns = 0;
        std::vector<QRect> boxes; // left-to-right boxes; mirrored when drawn right to left
        std::vector<int> columnHeights;
        int maxItemHeight = 0;
        int minItemHeight = 0; // of the items placed; 0 before any
    };

    int columnWidthFor(int width) const;
    // Places items [layout.boxes.size(), count) after those already placed.
    void placeFrom(Layout &layout, int count) const;
    const Layout &layoutFor(int width) const;
    void relayout();
    int contentHeight(const Layout &layout) const;
    QRect visualBox(int index) const;
    void findScrollArea();
    QRect window() const;
    void updateRealised();
    void release(int index);
    QWidget *takeWidget();
    // The widgets a scroll will need beyond those on show, made one at a time while the
    // event loop has nothing else to do: making them while rows come into view would
    // cost the frames of the scroll.
    void schedulePreparing();
    void prepareOne();
    // Widgets for the widest window of the list: the most a scroll needs at once.
    int widgetsWanted() const;
    int sparesKept() const { return 2 * m_params.crossAxisCount + 2; }

    Params m_params;
    int m_count = 0;
    mutable Layout m_layout;
    mutable Layout m_measure; // a layout for another width that a parent layout asked about
    mutable qint64 m_placements = 0;
    QPointer<QAbstractScrollArea> m_scrollArea;
    // The viewport watched, held apart: a scroll area being destroyed (its own part gone,
    // its QObject not yet) is never asked for its viewport.
    QPointer<QWidget> m_viewport;
    QHash<int, QWidget *> m_live;
    QList<QWidget *> m_spare;
    std::vector<QWidget *> m_allWidgets;
    bool m_updating = false;
    bool m_preparing = false;
    bool m_prepared = false;
};
