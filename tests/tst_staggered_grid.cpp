#include "test_env.h"

#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/staggered_grid_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// A grid of labels whose heights come from a table, counting what the grid asks of it.
struct Items
{
    QList<int> heights;
    int created = 0;
    int bound = 0;
    int released = 0;

    StaggeredGridParams params(int columns, int spacing = 10)
    {
        return {.crossAxisCount = columns,
                .mainAxisSpacing = spacing,
                .crossAxisSpacing = spacing,
                .itemHeight = [this](int index, int) { return heights.value(index, 100); },
                .createItem =
                    [this] {
                        ++created;
                        return new QLabel;
                    },
                .bindItem =
                    [this](QWidget *item, int index) {
                        ++bound;
                        static_cast<QLabel *>(item)->setText(QString::number(index));
                    },
                .releaseItem =
                    [this](QWidget *item) {
                        ++released;
                        static_cast<QLabel *>(item)->clear();
                    }};
    }
};

QString textOf(QWidget *item) { return item ? static_cast<QLabel *>(item)->text() : QString(); }

} // namespace

class TestStaggeredGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QApplication::setLayoutDirection(Qt::LeftToRight); }

    void itemsGoToTheShortestColumn_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }

    void itemsGoToTheShortestColumn()
    {
        QFETCH(bool, rightToLeft);
        QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        Items items{.heights = {100, 50, 80, 40, 60, 30}};
        StaggeredGridView grid(items.params(3));
        grid.setItemCount(6);
        grid.resize(320, grid.heightForWidth(320));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.columnWidth(), 100);
        // Columns after the first row: 100 | 50 | 80. Item 3 (40) goes under item 1
        // (column 1, top 60); item 4 (60) under item 2 (column 2, top 90); item 5 (30)
        // to the first of the two columns that end at 100 (column 0, top 110).
        const QList<QPoint> expected{{0, 0}, {1, 0}, {2, 0}, {1, 60}, {2, 90}, {0, 110}};
        for (int i = 0; i < 6; ++i) {
            const int column = expected[i].x();
            const int left = rightToLeft ? 320 - column * 110 - 100 : column * 110;
            QCOMPARE(grid.itemGeometry(i), QRect(left, expected[i].y(), 100, items.heights[i]));
            QCOMPARE(grid.itemWidget(i)->geometry(), grid.itemGeometry(i));
            QCOMPARE(textOf(grid.itemWidget(i)), QString::number(i));
        }
        QCOMPARE(grid.heightForWidth(320), 150);
    }

    void aNewPagePlacesOnlyItsItems()
    {
        Items items;
        for (int i = 0; i < 40; ++i)
            items.heights << 80 + (i * 37) % 90;
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(800, 600);
        // A scroll bar that comes and goes changes the width, which places everything.
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        auto *grid = new StaggeredGridView(items.params(4));
        grid->setItemCount(10);
        area.setWidget(grid);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        settle();
        const QRect tenth = grid->itemGeometry(9);
        const qint64 before = grid->placements();
        grid->setItemCount(20);
        settle();
        QCOMPARE(grid->placements() - before, 10);
        QCOMPARE(grid->itemGeometry(9), tenth);
        QCOMPARE(grid->height(), grid->heightForWidth(grid->width()));

        // Another width places everything again, at the new column width.
        area.resize(1000, 600);
        settle();
        QCOMPARE(grid->itemGeometry(0).width(), grid->columnWidth());
        QVERIFY(grid->columnWidth() > 180);
        grid->setCrossAxisCount(2);
        settle();
        QVERIFY(grid->columnWidth() > 400);
    }

    void onlyItemsNearTheViewportHaveWidgets()
    {
        Items items;
        for (int i = 0; i < 500; ++i)
            items.heights << 200 + (i % 3) * 20;
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(1280, 800);
        auto *grid = new StaggeredGridView(items.params(5));
        grid->setItemCount(500);
        area.setWidget(grid);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        settle();
        // About three screens of rows (the view and one screen each side) of five.
        const int atStart = int(grid->realisedItems().size());
        QVERIFY2(atStart > 0 && atStart <= 5 * 12, qPrintable(QString::number(atStart)));
        QCOMPARE(grid->realisedItems().first(), 0);

        // Step by step to the end: items far behind are released and their widgets reused.
        QScrollBar *bar = area.verticalScrollBar();
        QVERIFY(bar->maximum() > 20000);
        for (int value = 0; value <= bar->maximum(); value += 120) {
            bar->setValue(value);
            const QList<int> live = grid->realisedItems();
            for (int index : live)
                QCOMPARE(textOf(grid->itemWidget(index)), QString::number(index));
        }
        bar->setValue(bar->maximum());
        settle();
        QCOMPARE(grid->realisedItems().last(), 499);
        QVERIFY(!grid->itemWidget(0));
        QVERIFY(items.released > 400);
        QVERIFY2(items.created <= 5 * 16, qPrintable(QString::number(items.created)));
        QVERIFY(grid->widgetCount() <= 5 * 16);
        // What is made covers what is visible.
        const QRect visible(grid->mapFrom(area.viewport(), QPoint(0, 0)), area.viewport()->size());
        for (int i = 0; i < 500; ++i)
            if (grid->itemGeometry(i).intersects(visible))
                QVERIFY2(grid->itemWidget(i) && grid->itemWidget(i)->isVisible(), qPrintable(QString::number(i)));
    }

    // The widgets a scroll needs are made while the event loop has nothing else to do,
    // one at a time, before the scroll: none is made while rows come into view.
    void widgetsForTheScrollAreMadeAhead()
    {
        Items items;
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(800, 600);
        auto *grid = new StaggeredGridView(items.params(4));
        grid->setItemCount(400);
        area.setWidget(grid);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        settle();
        const int onShow = int(grid->realisedItems().size());
        QTRY_VERIFY(grid->isPrepared());
        const int made = items.created;
        QVERIFY(made > onShow);
        QScrollBar *bar = area.verticalScrollBar();
        for (int value = 0; value <= bar->maximum(); value += 60) {
            bar->setValue(value);
            QCOMPARE(items.created, made);
        }
        // No more than a window of the list needs: the view and a screen each side, at
        // most 19 rows of items 100 high with gaps of 10.
        QVERIFY2(grid->widgetCount() <= 4 * 19, qPrintable(QString::number(grid->widgetCount())));
    }

    void hiddenGridMakesNothing()
    {
        Items items;
        StaggeredGridView grid(items.params(2));
        grid.setItemCount(30);
        grid.resize(400, 3000);
        QCOMPARE(items.created, 0);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Outside a scroll area every item is made.
        QCOMPARE(grid.realisedItems().size(), 30);
        grid.hide();
        grid.resetItems(4);
        QCOMPARE(grid.realisedItems().size(), 0);
        grid.show();
        QCOMPARE(grid.realisedItems().size(), 4);
    }

    void resetAndRefreshBindAgain()
    {
        Items items;
        StaggeredGridView grid(items.params(2));
        grid.setItemCount(4);
        grid.resize(400, 800);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int bound = items.bound;
        grid.refreshItems(1, 2);
        QCOMPARE(items.bound, bound + 2);
        items.heights = {300, 10, 10, 10};
        grid.resetItems(4);
        QCOMPARE(grid.itemGeometry(0).height(), 300);
        QCOMPARE(grid.itemGeometry(2), QRect(205, 20, 195, 10));
        grid.setItemCount(1);
        QCOMPARE(grid.realisedItems(), QList<int>{0});
        QCOMPARE(grid.heightForWidth(400), 300);
    }

    void pagedGrid()
    {
        // The grid as the items of a paged list: four columns on a desktop window, the
        // first page does not fill it, so the second page comes by itself.
        Items items;
        for (int i = 0; i < 50; ++i)
            items.heights << 200;
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(1280, 800);
        QList<int> asked;
        StaggeredGridView *grid = new StaggeredGridView(items.params(4));
        grid->setItemCount(10);
        PaginatedListView *list = nullptr;
        list = new PaginatedListView(
            {.scrollController = &area,
             .onPaginate =
                 [&](std::optional<int> page) -> QCoro::Task<void> {
                     asked << page.value_or(1);
                     grid->setItemCount(grid->itemCount() + 10);
                     list->setPaging(50, page);
                     return []() -> QCoro::Task<void> { co_return; }();
                 },
             .totalItems = 50,
             .offset = 1,
             .itemView = grid});
        area.setWidget(list);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QTRY_COMPARE(asked, QList<int>{2});
        settle();
        QCOMPARE(asked, QList<int>{2});
        QVERIFY(area.verticalScrollBar()->maximum() > 0);
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        settle();
        QCOMPARE(asked, (QList<int>{2, 3}));
        QCOMPARE(grid->itemCount(), 30);
        QVERIFY(grid->itemWidget(29));
    }
};

QORVEL_TEST_MAIN(TestStaggeredGrid)
#include "tst_staggered_grid.moc"
