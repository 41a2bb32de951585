// The flash-deal and featured-deal views, offscreen, fed through the fake backend: the
// home sections, the deals' screens and the featured card.
#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/shimmer_band.h"
#include "common/basewidget/staggered_grid_view.h"
#include "common/basewidget/timer_box.h"
#include "common/basewidget/title_row_widget.h"
#include "cut_views.h"
#include "fake_backend.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/deal/screens/featured_deal_screen_view.h"
#include "features/deal/screens/flash_deal_screen_view.h"
#include "features/product/widgets/featured_deal_widget.h"
#include "features/deal/widgets/featured_deals_list_widget.h"
#include "features/deal/widgets/flash_deals_list_widget.h"
#include "common/shimmer/flash_deal_shimmer.h"
#include "common/shimmer/find_what_you_need_shimmer.h"
#include "features/deal/widgets/home_deal_sections.h"
#include "features/wishlist/widgets/favourite_button_widget.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"
#include "helper/text_direction.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

const QString kDeal = QStringLiteral("/api/v1/flash-deals");
const QString kFeatured = QStringLiteral("/api/v1/deals/featured");

// The end date is left to the caller because the countdown is worked out from it; the start lies
// before the clock time that loadFlashDeal sets.
Json deal(int id, const std::string &endDate)
{
    return {{"id", id}, {"title", "Deal"}, {"start_date", "2026-06-01"}, {"end_date", endDate},
            {"deal_type", "flash_deal"}};
}

// By default a product that can be bought: physical, with four in stock. Cases about stock pass
// their own type and number.
Json product(int id, const char *type = "physical", int stock = 4)
{
    return {{"id", id}, {"name", "Product " + std::to_string(id)}, {"slug", "p" + std::to_string(id)},
            {"product_type", type}, {"unit_price", 100}, {"discount", 10}, {"discount_type", "percent"},
            {"current_stock", stock}};
}

// Ids run from 1 to `count`. Starting from an explicit array makes a count of 0 an empty list in
// the answer and not null.
Json products(int count)
{
    Json list = Json::array();
    for (int id = 1; id <= count; ++id)
        list.push_back(product(id));
    return list;
}

// Ends the whole test program on unreadable text: the fault would lie in the case's own data, and
// there would be no product to return.
Product productFrom(const QByteArray &json)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(json);
    const std::optional<Product> read = document ? readRecord<Product>(*document) : std::nullopt;
    if (!read)
        qFatal("unreadable product in a test case: %s", json.constData());
    return *read;
}

// The values come in the order of the boxes: days, hours, minutes, seconds.
QList<int> boxValues(const TitleRowWidget *row)
{
    QList<int> values;
    for (const TimerBox *box : row->timerBoxes())
        values << box->value();
    return values;
}

} // namespace

// One fake backend serves the whole run, so an answer set by one case stays until another replaces
// it, and a case sets the answers it depends on itself. The navigator is made anew for each case.
class TestDealViews : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Made in init and deleted in cleanup, so it is valid only while a case runs.
    Navigator *m_nav = nullptr;

    // Looked up through the navigator's context on each call and not kept, since the navigator
    // changes from case to case.
    FlashDealController *flash() const { return navigatorKey.currentContext()->read<FlashDealController>(); }
    FeaturedDealController *featured() const { return navigatorKey.currentContext()->read<FeaturedDealController>(); }

    // The flash deal `id` ending on `endDate`, read at noon of 2026-06-30, with `count` products.
    void loadFlashDeal(const std::string &endDate, int count)
    {
        // The id 7 here and the 7 in the products' path belong together: the products are asked
        // for under the id of the deal just read.
        m_backend.onJson("GET", kDeal, deal(7, endDate));
        m_backend.onJson("GET", kDeal + QStringLiteral("/products/7"), products(count));
        // The clock is set before the load, so the remaining time comes from a fixed noon and the
        // expected box values hold on whatever day the tests run.
        flash()->setClock([] { return QDateTime(QDate(2026, 6, 30), QTime(12, 0), Qt::LocalTime); });
        // Returns once the deal and its products have been handled, so cases can check the views
        // right after the call.
        QCoro::waitFor(flash()->getFlashDealList());
    }

private Q_SLOTS:
    // The backend has to be running first, because the program is started against it.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init() { m_nav = ScreenTestProgram::freshNavigator(m_backend); }

    void cleanup()
    {
        // The navigator goes first and the key is cleared after it, so the key holds no deleted
        // navigator when the next case starts.
        delete m_nav;
        navigatorKey.reset();
    }

    // Before the deal: the placeholder alone; a deal without products: nothing; with
    // products: title, caption and carousel.
    void flashHomeSectionStates()
    {
        // Built before the deal is loaded: the same section then goes through its three states,
        // which also shows that it follows the controller without being built again.
        HomeFlashDealSection section;
        section.resize(400, 600);
        section.show();
        QVERIFY(section.isVisible());
        QVERIFY(!section.titleRow()->isVisible());
        QCOMPARE(section.list()->shownView(), section.list()->placeholder());
        // The flash deal's own placeholder, whole: the list is as high as it needs.
        auto *placeholder = qobject_cast<FlashDealShimmer *>(section.list()->placeholder());
        QVERIFY(placeholder);
        QTRY_COMPARE(section.list()->height(), placeholder->heightForWidth(section.list()->width()));
        QVERIFY(placeholder->isVisible());

        loadFlashDeal("2026-06-30", 0);
        QVERIFY(!section.isVisible());
        QVERIFY(!placeholder->isVisible());
        // A hidden placeholder must also stop its animation, or it would go on using time unseen.
        QVERIFY(!placeholder->band()->isAnimating());

        loadFlashDeal("2026-06-30", 5);
        QVERIFY(section.isVisible());
        QVERIFY(section.titleRow()->isVisible());
        QVERIFY(section.caption()->isVisible());
        // The cast makes both sides a QWidget pointer, because QCOMPARE wants the same type on
        // both.
        QCOMPARE(section.list()->shownView(), static_cast<QWidget *>(section.list()->carousel()));
        QCOMPARE(section.list()->carousel()->count(), 5);
        // Fills the boxes at once, so the case need not wait for the countdown's own tick.
        section.titleRow()->tick();
        // From noon of 30 June, 1 day and 12 hours lead to the midnight that ends 1 July. The
        // expected countdown thus runs through the day after the end date.
        QCOMPARE(boxValues(section.titleRow()), (QList<int>{1, 12, 0, 0}));
    }

    // Counted the same way, an end date of 27 June is over at the midnight that ends 28 June, 36
    // hours before the fixed noon.
    void countdownShowsZeroAfterTheEnd()
    {
        loadFlashDeal("2026-06-27", 3);
        // The controller keeps the negative time, so the zeros below come from the title rows,
        // which must not show values below zero.
        QVERIFY(flash()->duration && *flash()->duration < 0us);
        HomeFlashDealSection section;
        section.show();
        section.titleRow()->tick();
        QCOMPARE(boxValues(section.titleRow()), (QList<int>{0, 0, 0, 0}));
        FlashDealScreenView screen;
        screen.show();
        screen.titleRow()->tick();
        QCOMPARE(boxValues(screen.titleRow()), (QList<int>{0, 0, 0, 0}));
    }

    // The countdown's ticks redraw its boxes only: the carousel keeps its pages.
    void ticksLeaveTheCarouselAlone()
    {
        loadFlashDeal("2026-06-30", 4);
        HomeFlashDealSection section;
        section.resize(400, 600);
        section.show();
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        CarouselWidget *carousel = section.list()->carousel();
        // The page pointers and the number of pages built are noted together: equal pointers show
        // that the same widgets are visible, and the equal number that none were built besides
        // them.
        const QList<QWidget *> pages = carousel->visiblePages();
        const int built = carousel->builtPages();
        QVERIFY(!pages.isEmpty());
        // Two separate signals carry the rule: `changed` makes views read their data again, while
        // countdownTicked only moves the boxes.
        QSignalSpy changed(flash(), &ChangeNotifier::changed);
        QSignalSpy ticks(flash(), &FlashDealController::countdownTicked);
        flash()->setTickInterval(5ms);
        // The deal is loaded again with the short interval set. As `built` was taken before this,
        // the reload of the same products must not build pages either.
        QCoro::waitFor(flash()->getFlashDealList());
        // The reload announces its own changes; they are dropped here so that the count below
        // belongs to the ticks alone.
        changed.clear();
        // Three ticks show that the countdown is really running; without them the unchanged
        // carousel would prove nothing.
        QTRY_VERIFY(ticks.size() >= 3);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(carousel->builtPages(), built);
        QCOMPARE(carousel->visiblePages(), pages);
    }

    void arrowOpensTheDealScreen()
    {
        loadFlashDeal("2026-06-30", 2);
        HomeFlashDealSection section;
        section.show();
        // The arrow is checked before it is clicked, so a title row without one fails here and
        // does not crash the test.
        QVERIFY(section.titleRow()->flashArrow());
        section.titleRow()->flashArrow()->click();
        QTRY_VERIFY(qobject_cast<FlashDealScreenView *>(m_nav->topPage()));
    }

    // The screen: a spinner without products, a grid with them; its refresh awaits the load.
    void flashScreenStatesAndRefresh()
    {
        FlashDealScreenView screen;
        screen.resize(400, 700);
        screen.show();
        // Nothing has been loaded in this case yet, so the list shows the spinner and not an empty
        // grid.
        QCOMPARE(screen.list()->shownView(), screen.list()->spinner());
        loadFlashDeal("2026-06-30", 6);
        QCOMPARE(screen.list()->shownView(), static_cast<QWidget *>(screen.list()->grid()));
        QCOMPARE(screen.list()->grid()->itemCount(), 6);
        // The grid inside the list's margins, every card whole.
        QTRY_COMPARE(screen.list()->grid()->geometry(), screen.list()->contentsRect());
        QTRY_VERIFY2(CutViews::below(&screen).isEmpty(), qPrintable(CutViews::below(&screen).join(QLatin1Char('\n'))));

        // The new answer has eight products in place of six, so the grid's count tells whether the
        // refresh really used it.
        m_backend.onJson("GET", kDeal + QStringLiteral("/products/7"), products(8));
        // The spy is set up before the click, so the signal cannot slip past it.
        QSignalSpy refreshed(&screen, &FlashDealScreenView::refreshed);
        const int asked = m_backend.countTo(kDeal);
        screen.refreshButton()->click();
        // The button is locked from the click until the load ends, which keeps a second click from
        // starting another load meanwhile.
        QVERIFY(!screen.refreshButton()->isEnabled());
        QVERIFY(refreshed.wait());
        // One request more than before the click: the refresh asks for the deal once.
        QCOMPARE(m_backend.countTo(kDeal), asked + 1);
        QCOMPARE(screen.list()->grid()->itemCount(), 8);
        QVERIFY(screen.refreshButton()->isEnabled());
    }

    // Out of stock applies to a physical product with none left; a digital one with the same 0 is
    // still on offer. The average arrives as text and is rounded to one decimal, so "4.26" becomes
    // 4.3, and text that is no number counts as 0.0 while the number of reviews is kept. In the
    // clearance row the price is 100 - 30 = 70; the product's own 10 percent would give 90.
    void featuredCardRules_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("outOfStock");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("price");
        QTest::newRow("physical, none left")
            << QByteArray(R"({"id": 1, "product_type": "physical", "current_stock": 0, "unit_price": 50,
                             "rating": [{"average": "4.26"}], "reviews_count": 12})")
            << true << "4.3 (12)" << "50";
        QTest::newRow("digital, none left")
            << QByteArray(R"({"id": 2, "product_type": "digital", "current_stock": 0, "unit_price": 50})") << false
            << "0.0 (0)" << "50";
        QTest::newRow("rating no number")
            << QByteArray(R"({"id": 3, "product_type": "physical", "current_stock": 3, "unit_price": 50,
                             "rating": [{"average": "lots"}], "reviews_count": 4})")
            << false << "0.0 (4)" << "50";
        // The clearance discount prices the card before the product's own.
        QTest::newRow("clearance first")
            << QByteArray(R"({"id": 4, "product_type": "physical", "current_stock": 3, "unit_price": 100,
                             "discount": 10, "discount_type": "percent",
                             "clearance_sale": {"discount_amount": 30, "discount_type": "flat"}})")
            << false << "0.0 (0)" << "70";
    }

    void featuredCardRules()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, outOfStock);
        QFETCH(QString, rating);
        QFETCH(QString, price);
        FeaturedDealWidget card(productFrom(json), true);
        // The stock text doubles as the flag: it is empty as long as the product can be bought.
        QCOMPARE(!card.stockText().isEmpty(), outOfStock);
        QCOMPARE(card.ratingText(), rating);
        // Formatted by the shop's currency, which this test leaves unset.
        QVERIFY2(TextDirection::withoutIsolates(card.info().price).startsWith(price), qPrintable(card.info().price));
    }

    // The heart sits at the end side, so it changes sides with the reading direction: right in
    // English, left in Arabic.
    void featuredHeartKeepsToTheStartEnd_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("en") << Qt::LeftToRight;
        QTest::newRow("ar") << Qt::RightToLeft;
    }

    void featuredHeartKeepsToTheStartEnd()
    {
        QFETCH(Qt::LayoutDirection, direction);
        FeaturedDealWidget card(productFrom(R"({"id": 1, "unit_price": 10})"), true);
        card.setLayoutDirection(direction);
        card.resize(360, 150);
        card.show();
        const QRect heart = card.favouriteButton()->geometry();
        // The card is 150 high, so the heart has to begin above 50.
        QVERIFY(heart.top() < card.height() / 3);
        // The middle lies at 180 of 360. The heart's inner edge is compared, not its centre, so
        // the whole heart must lie in its half.
        if (direction == Qt::RightToLeft)
            QVERIFY(heart.right() < card.width() / 2);
        else
            QVERIFY(heart.left() > card.width() / 2);
        // The picture lies at the start side, under no part of the heart.
        QVERIFY(!card.pictureRect().intersects(heart));
    }

    // The number of columns depends on the screen's own width: two at 400, three at 800.
    void featuredScreenColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("phone") << 400 << 2;
        QTest::newRow("tablet") << 800 << 3;
    }

    void featuredScreenColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        Json list = Json::array();
        for (int id = 1; id <= 6; ++id)
            list.push_back(product(id));
        m_backend.onJson("GET", kFeatured, list);
        // The deals are loaded before the screen is built, so it has its products from the start.
        QCoro::waitFor(featured()->getFeaturedDealList());
        FeaturedDealScreenView screen;
        screen.resize(width, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The column count follows from the laid-out width, so it is awaited and not read at once.
        QTRY_COMPARE(screen.list()->grid()->crossAxisCount(), columns);
        QCOMPARE(screen.list()->grid()->itemCount(), 6);
        QTRY_COMPARE(screen.list()->grid()->geometry(), screen.list()->contentsRect());
        QTRY_VERIFY2(CutViews::below(&screen).isEmpty(), qPrintable(CutViews::below(&screen).join(QLatin1Char('\n'))));
    }

    // None yet: the placeholder; an empty list: nothing; deals: the band, the title and
    // the carousel, whose title opens the featured-deal screen.
    void featuredHomeSection()
    {
        HomeFeaturedDealSection section;
        section.resize(400, 400);
        section.show();
        QVERIFY(section.isVisible());
        QCOMPARE(section.list()->shownView(), section.list()->placeholder());
        // The band belongs to the deals and stays away while the placeholder is shown.
        QVERIFY(!section.showsBand());
        auto *placeholder = qobject_cast<FindWhatYouNeedShimmer *>(section.list()->placeholder());
        QVERIFY(placeholder);
        QTRY_COMPARE(section.list()->height(), placeholder->heightForWidth(section.list()->width()));

        // An empty answer is not the same as none yet: the section now knows that there are no
        // deals and hides itself, placeholder included.
        m_backend.onJson("GET", kFeatured, Json::array());
        QCoro::waitFor(featured()->getFeaturedDealList());
        QVERIFY(!section.isVisible());

        // The hidden section must come back when deals arrive later. The second product is digital
        // with none in stock and still counts, so the carousel has two pages.
        m_backend.onJson("GET", kFeatured, Json::array({product(1), product(2, "digital", 0)}));
        QCoro::waitFor(featured()->getFeaturedDealList());
        QVERIFY(section.isVisible());
        QVERIFY(section.showsBand());
        QCOMPARE(section.list()->carousel()->count(), 2);
        // Checked before the click, since the button is what leads to the screen with all the
        // deals.
        QVERIFY(section.titleRow()->viewAllButton());
        section.titleRow()->viewAllButton()->click();
        QTRY_VERIFY(qobject_cast<FeaturedDealScreenView *>(m_nav->topPage()));
    }
};

QORVEL_TEST_MAIN(TestDealViews)
#include "tst_deal_views.moc"
