/*
 * Checks the carousel widget from the outside through Qt Test: paging, wrapping, autoplay,
 * dragging, keys, wheel, right-to-left layout and replacing the pages. A test function builds its
 * own carousel, usually through a fixture that fills it with small tap-counting pages in a 400 by
 * 200 window, so no state passes between tests. Options mostly go through a helper that sets the
 * animation times to zero, which lets a test read the current page straight after a call. Tests
 * that depend on geometry, autoplay or window input first wait until the window is exposed. Page
 * changes are read from a signal spy that records the index and the reason.
 */
#include "test_env.h"

#include "common/basewidget/carousel_widget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <memory>

using namespace std::chrono_literals;

namespace {

// A page that knows its index and counts taps, as a product card does.
class Page : public QWidget
{
public:
    explicit Page(int index) : index(index)
    {
        // The label lies over the page. A plain text label leaves mouse events unaccepted, so a
        // press on it passes on to the page.
        auto *column = new QVBoxLayout(this);
        label = new QLabel(QString::number(index));
        column->addWidget(label);
    }
    int index;
    int taps = 0;
    bool centred = false;
    QLabel *label;

protected:
    // Accepting the press makes this page the receiver of the matching release. The default
    // handler ignores it, and the press would move on to the parent.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release outside the page's own area does not count, even though the page still
        // receives it after a press inside.
        if (rect().contains(event->position().toPoint()))
            ++taps;
    }
};

// Owns a shown carousel filled with numbered pages. The page factory captures this, so the fixture
// has to stay at one address while the carousel may still ask for pages.
struct Fixture
{
    explicit Fixture(CarouselOptions options, int count = 5, Qt::LayoutDirection direction = Qt::LeftToRight)
        : carousel(options)
    {
        // The direction is set before the pages exist, so they are laid out in it from the start.
        carousel.setLayoutDirection(direction);
        // The last argument identifies the data: calling setPages again with an equal value keeps
        // the pages, which equalDataKeepsThePage relies on with "v1".
        carousel.setPages(
            count, [this](int index) { return made.emplace_back(new Page(index)); }, QVariant(QStringLiteral("v1")));
        carousel.resize(400, 200);
        carousel.show();
    }
    // The cast holds only because the factories in these tests make nothing but Page objects.
    Page *page(int index) const { return static_cast<Page *>(carousel.pageWidget(index)); }

    CarouselWidget carousel;
    // Plain pointers that delete nothing; the vector only records what the factory made.
    std::vector<Page *> made;
};

// Overwrites both animation durations and the height whatever the caller passed, so a test that
// wants other values must set them on the result. The autoplay interval is left as it was.
CarouselOptions quick(CarouselOptions options = {})
{
    options.height = 200;
    options.pageAnimationDuration = 0ms;
    options.autoPlayAnimationDuration = 0ms;
    return options;
}

// A drag with the real window's mouse handling (implicit grab included).
void drag(QWidget *window, QPoint from, QPoint to, int steps = 6)
{
    // The native window exists only once the widget has been shown, so callers wait for exposure
    // first.
    QWindow *handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target. For a
        // distance of -14 in six steps the offsets are -2, -5, -7, -9, -12 and -14.
        const QPoint at = from + (to - from) * i / steps;
        // A move has no button of its own that changed, but it must report the left button as
        // held, or it would look like hovering.
        QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QGuiApplication::sendEvent(handle, &move);
    }
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
}

} // namespace

class TestCarousel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults()
    {
        CarouselWidget carousel;
        QCOMPARE(carousel.options().autoPlayInterval, 4000ms);
        QCOMPARE(carousel.options().autoPlayAnimationDuration, 800ms);
        const QEasingCurve curve = CarouselWidget::fastOutSlowIn();
        // The cubic Bézier (0.4, 0, 0.2, 1): slow at first, then fast, then settling.
        QVERIFY(curve.valueForProgress(0.2) < 0.2);
        QVERIFY(curve.valueForProgress(0.5) > 0.75);
        QVERIFY(qAbs(curve.valueForProgress(1.0) - 1.0) < 1e-6);
        // Without a fixed height the widget keeps 16:9, so 1600 wide gives 900 high; a set height
        // wins over the width, as the next check shows.
        QCOMPARE(carousel.heightForWidth(1600), 900);
        CarouselWidget fixed(CarouselOptions{.height = 180});
        QCOMPARE(fixed.heightForWidth(1600), 180);
    }

    void pagesAreMadeWhenTheyComeIntoView()
    {
        Fixture f(quick({.viewportFraction = 0.5}), 10);
        QVERIFY(QTest::qWaitForWindowExposed(&f.carousel));
        // The centre page and half of each neighbour: three pages, the one before the
        // first being the last.
        QCOMPARE(f.carousel.builtPages(), 3);
        // Half of 400 is a page 200 wide, centred from x 100 to 299. Page 1 therefore starts at
        // 300, and page 9 ends at 99, since right() is the last pixel inside.
        QCOMPARE(f.page(0)->geometry(), QRect(100, 0, 200, 200));
        QCOMPARE(f.page(1)->geometry().left(), 300);
        QCOMPARE(f.page(9)->geometry().right(), 99);
        f.carousel.jumpToPage(5);
        QCOMPARE(f.carousel.currentPage(), 5);
        // The jump adds only pages 4, 5 and 6 to the earlier 9, 0 and 1; the pages jumped over are
        // not made.
        QCOMPARE(f.carousel.builtPages(), 6);
        QVERIFY(f.page(5) && f.page(4) && f.page(6));
        // Pages that left the view are kept and come back without being made again.
        f.carousel.jumpToPage(0);
        QCOMPARE(f.carousel.builtPages(), 6);
    }

    void centrePageIsEnlarged()
    {
        Fixture f(quick({.viewportFraction = 0.5, .enlargeCenterPage = true}), 5);
        QVERIFY(QTest::qWaitForWindowExposed(&f.carousel));
        const QRect centre = f.page(0)->geometry();
        const QRect beside = f.page(1)->geometry();
        QCOMPARE(centre.size(), QSize(200, 200));
        QVERIFY(beside.height() < 190 && beside.height() > 140);
        // The neighbour shrinks around its own middle, so the vertical centres stay level.
        QCOMPARE(beside.center().y(), centre.center().y());
    }

    void decoratorKnowsTheCentre()
    {
        Fixture f(quick({.viewportFraction = 0.5}), 5);
        f.carousel.setPageDecorator([](QWidget *page, int, bool centre) { static_cast<Page *>(page)->centred = centre; });
        // The pages were already built when the decorator was set, so setting it has to apply it
        // to them at once.
        QVERIFY(f.page(0)->centred);
        QVERIFY(!f.page(1)->centred);
        f.carousel.nextPage();
        QVERIFY(!f.page(0)->centred);
        QVERIFY(f.page(1)->centred);
        QVERIFY(!f.page(2)->centred);
    }

    void endlessWrapsBothWays()
    {
        Fixture f(quick(), 4);
        QSignalSpy changed(&f.carousel, &CarouselWidget::pageChanged);
        f.carousel.previousPage();
        QCOMPARE(f.carousel.currentPage(), 3);
        f.carousel.nextPage();
        f.carousel.nextPage();
        QCOMPARE(f.carousel.currentPage(), 1);
        // Starting at page 0 of 4, the steps are back to 3, on to 0 and on to 1, with one signal
        // each.
        QCOMPARE(changed.size(), 3);
        QCOMPARE(changed.at(0).at(0).toInt(), 3);
        QCOMPARE(changed.at(1).at(0).toInt(), 0);
        QCOMPARE(changed.at(2).at(0).toInt(), 1);
        QCOMPARE(changed.at(0).at(1).value<CarouselPageChangedReason>(), CarouselPageChangedReason::controller);
    }

    void withoutEndlessTheEndsHold()
    {
        Fixture f(quick({.enableInfiniteScroll = false}), 3);
        f.carousel.previousPage();
        QCOMPARE(f.carousel.currentPage(), 0);
        f.carousel.jumpToPage(2);
        f.carousel.nextPage();
        QCOMPARE(f.carousel.currentPage(), 2);
        // The position is checked as well as the page, since a carousel resting slightly past the
        // end would still round to page 2.
        QCOMPARE(f.carousel.position(), 2.0);
    }

    void autoplayTurnsWhileShown()
    {
        CarouselOptions options = quick({.autoPlay = true});
        // Set after quick(), which would have reset the animation duration to zero.
        options.autoPlayInterval = 10ms;
        options.autoPlayAnimationDuration = 10ms;
        Fixture f(options, 3);
        QVERIFY(QTest::qWaitForWindowExposed(&f.carousel));
        QVERIFY(f.carousel.isAutoPlayRunning());
        QSignalSpy changed(&f.carousel, &CarouselWidget::pageChanged);
        // Runs the event loop until three turns have come, which covers the wrap from page 2 back
        // to 0.
        QTRY_VERIFY(changed.size() >= 3);
        QCOMPARE(changed.at(0).at(0).toInt(), 1);
        QCOMPARE(changed.at(1).at(0).toInt(), 2);
        QCOMPARE(changed.at(2).at(0).toInt(), 0);
        QCOMPARE(changed.at(0).at(1).value<CarouselPageChangedReason>(), CarouselPageChangedReason::timed);
        f.carousel.hide();
        QVERIFY(!f.carousel.isAutoPlayRunning());
        f.carousel.show();
        QVERIFY(f.carousel.isAutoPlayRunning());
        f.carousel.setAutoPlay(false);
        QVERIFY(!f.carousel.isAutoPlayRunning());
    }

    void autoplayWaitsWhileHeld()
    {
        CarouselOptions options = quick({.autoPlay = true});
        options.autoPlayInterval = 10ms;
        Fixture f(options, 3);
        QVERIFY(QTest::qWaitForWindowExposed(&f.carousel));
        QTest::mousePress(f.carousel.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
        QVERIFY(!f.carousel.isAutoPlayRunning());
        QTest::mouseRelease(f.carousel.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
        QVERIFY(f.carousel.isAutoPlayRunning());
        // One autoplay carousel alone has nothing to turn.
        Fixture single(options, 1);
        QVERIFY(!single.carousel.isAutoPlayRunning());
    }

    void dragTurnsThePage_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("expected");
        QTest::newRow("ltr left") << false << -140 << 1;
        QTest::newRow("ltr right") << false << 140 << 4;
        // Past the drag distance, short of a flick and of a turn.
        QTest::newRow("ltr short") << false << -14 << 0;
        // Mirrored layout swaps the results: a drag to the left goes back from page 0 to 4.
        QTest::newRow("rtl left") << true << -140 << 4;
        QTest::newRow("rtl right") << true << 140 << 1;
    }

    void dragTurnsThePage()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(int, dx);
        QFETCH(int, expected);
        Fixture f(quick({.viewportFraction = 0.8}), 5, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(QTest::qWaitForWindowExposed(&f.carousel));
        // Fetched before the drag, while page 0 is in the centre, so the tap count is read from
        // the page that was pressed.
        Page *first = f.page(0);
        QSignalSpy changed(&f.carousel, &CarouselWidget::pageChanged);
        drag(&f.carousel, QPoint(200, 100), QPoint(200 + dx, 100));
        // Waits through the event loop, so the turn need not be finished when the release returns.
        QTRY_COMPARE(f.carousel.currentPage(), expected);
        QVERIFY(!f.carousel.isDragging());
        // Any whole number passes, so this shows the carousel came to rest on a page whatever
        // number it uses after wrapping.
        QCOMPARE(f.carousel.position(), qRound(f.carousel.position()) * 1.0);
        // A drag is not a tap on the page it started on.
        QCOMPARE(first->taps, 0);
        // The short drag stays on page 0 and may leave the spy empty, and last() needs at least
        // one entry.
        if (expected != 0)
            QCOMPARE(changed.last().at(1).value<CarouselPageChangedReason>(), CarouselPageChangedReason::manual);
    }

    void tapReachesThePage()
    {
        Fixture f(quick(), 5);
        QVERIFY(QTest::qWaitForWindowExposed(&f.carousel));
        QTest::mouseClick(f.carousel.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
        QCOMPARE(f.page(0)->taps, 1);
        QCOMPARE(f.carousel.currentPage(), 0);
    }

    void rightToLeftRunsTheOtherWay()
    {
        Fixture f(quick({.viewportFraction = 0.5}), 5, Qt::RightToLeft);
        QVERIFY(QTest::qWaitForWindowExposed(&f.carousel));
        // Both neighbours are in view at this fraction, so pages 1 and 4 exist; the next page sits
        // on the left and the wrapped last page on the right.
        QVERIFY(f.page(1)->geometry().center().x() < f.page(0)->geometry().center().x());
        QVERIFY(f.page(4)->geometry().center().x() > f.page(0)->geometry().center().x());
    }

    void keysAndWheel_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("rightKeyPage");
        QTest::addColumn<int>("leftWheelPage");
        QTest::newRow("ltr") << false << 1 << 1;
        QTest::newRow("rtl") << true << 4 << 4;
    }

    void keysAndWheel()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(int, rightKeyPage);
        QFETCH(int, leftWheelPage);
        Fixture f(quick(), 5, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(QTest::qWaitForWindowExposed(&f.carousel));
        QTest::keyClick(&f.carousel, Qt::Key_Right);
        QCOMPARE(f.carousel.currentPage(), rightKeyPage);
        QTest::keyClick(&f.carousel, Qt::Key_Left);
        QCOMPARE(f.carousel.currentPage(), 0);

        // A horizontal turn of the wheel (negative: the content moves left).
        const QPointF at(200, 100);
        QWheelEvent horizontal(at, f.carousel.mapToGlobal(at), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
        // Sent to the page rather than the carousel, as under a real pointer, so it also shows
        // that the page does not swallow the wheel. The two keys before have brought page 0 back
        // to the centre.
        QCoreApplication::sendEvent(f.page(0), &horizontal);
        QCOMPARE(f.carousel.currentPage(), leftWheelPage);
        // An up-and-down turn is left to the page that scrolls around the carousel.
        QWheelEvent vertical(at, f.carousel.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&f.carousel, &vertical);
        // An event starts out accepted, so the carousel has to ignore this one for a surrounding
        // scroll area to receive it.
        QVERIFY(!vertical.isAccepted());
        QCOMPARE(f.carousel.currentPage(), leftWheelPage);
    }

    void equalDataKeepsThePage()
    {
        Fixture f(quick(), 5);
        f.carousel.jumpToPage(3);
        const int built = f.carousel.builtPages();
        QSignalSpy changed(&f.carousel, &CarouselWidget::pageChanged);
        f.carousel.setPages(5, [](int index) { return new Page(index); }, QVariant(QStringLiteral("v1")));
        QCOMPARE(f.carousel.currentPage(), 3);
        QCOMPARE(f.carousel.builtPages(), built);
        QCOMPARE(changed.size(), 0);
        // Other data: new pages, the same page while it exists.
        f.carousel.setPages(5, [](int index) { return new Page(index); }, QVariant(QStringLiteral("v2")));
        QCOMPARE(f.carousel.currentPage(), 3);
        // The count covers every page ever made, including those of the replaced data, so it grows
        // although the number of pages is the same.
        QVERIFY(f.carousel.builtPages() > built);
        f.carousel.setPages(2, [](int index) { return new Page(index); }, QVariant(QStringLiteral("v3")));
        // Page 3 no longer exists among two pages, so the carousel falls back to 0. This is the
        // first signal the spy sees, as the change to "v2" kept the page.
        QCOMPARE(f.carousel.currentPage(), 0);
        QCOMPARE(changed.size(), 1);
        f.carousel.setPages(0, {}, {});
        QVERIFY(f.carousel.visiblePages().isEmpty());
        // Turning with no pages must simply return; there is nothing to compare afterwards.
        f.carousel.nextPage();
    }

    void aShortListShowsAPageInTwoPlaces()
    {
        Fixture f(quick({.viewportFraction = 0.4}), 2);
        QVERIFY(QTest::qWaitForWindowExposed(&f.carousel));
        // Slots -1, 0, 1 (and the edges of -2 and 2) show pages 1, 0, 1...
        const QList<QWidget *> visible = f.carousel.visiblePages();
        // Pages are 160 wide here: slot 0 covers x 120 to 279, slot -1 ends at 119 and slot 1
        // starts at 280. With two pages, slots -1 and 1 both show page 1.
        QVERIFY(visible.size() >= 3);
        const QSet<QWidget *> distinct(visible.begin(), visible.end());
        // A widget can be in only one place, so each visible slot needs its own, and the factory
        // is asked for the same index more than once.
        QCOMPARE(distinct.size(), visible.size());
    }
};

QORVEL_TEST_MAIN(TestCarousel)
#include "tst_carousel.moc"
