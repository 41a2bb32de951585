// The home's sections of the Aster and Fashion layouts (find what you need, just for
// you, most demanded, shop again, featured products), offscreen, fed through the fake
// backend.
#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/title_row_widget.h"
#include "shown_currency.h"
#include "fake_backend.h"
#include "features/home/home_routes.h"
#include "common/shimmer/find_what_you_need_shimmer.h"
#include "features/home/widgets/aster_theme/find_what_you_need_widget.h"
#include "features/home/widgets/fashion_theme/most_demanded_product_widget.h"
#include "features/home/widgets/fashion_theme/shop_again_from_your_recent_store_list_widget.h"
#include "features/home/widgets/featured_product_widget.h"
#include "features/product/widgets/product_widget.h"
#include "features/home/widgets/just_for_you/just_for_you_widget.h"
#include "features/home/widgets/shop_again_from_recent_store_list_widget.h"
#include "features/home/widgets/shop_again_from_recent_store_widget.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/product/product_routes.h"
#include "features/product/screens/all_product_screen.h"
#include "features/product/screens/brand_and_category_product_screen.h"
#include "common/product/slider_product_shimmer_widget.h"
#include "core/money/price_converter.h"
#include "features/shop/screens/shop_screen.h"
#include "features/shop/shop_routes.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"
#include "money_testing.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

// The four paths the tests script on the fake backend. A test registers its answer under the path
// first and then awaits the controller call that fetches it, so each constant has to match the
// path the controller really asks for.
const QString kFindWhatYouNeed = QStringLiteral("/api/v1/categories/find-what-you-need");
const QString kMostDemanded = QStringLiteral("/api/v1/products/most-demanded-product");
const QString kShopAgain = QStringLiteral("/api/v1/products/shop-again-product");
const QString kFeatured = QStringLiteral("/api/v1/products/featured");

// Everything that varies comes from the id: product 3 is "Product 3" with the slug "product-3" and
// a price of 30. The flat discount of 0 leaves that price unreduced.
Json productJson(int id)
{
    return {{"id", id}, {"name", "Product " + std::to_string(id)}, {"slug", "product-" + std::to_string(id)},
            {"unit_price", 10 * id}, {"discount", 0}, {"discount_type", "flat"}, {"current_stock", 5},
            {"product_type", "physical"}};
}

// The product goes through JSON text and the app's own record reader instead of being filled in by
// hand, so it has the shape a parsed answer would have.
Product product(int id)
{
    const std::optional<Product> read =
        readRecord<Product>(JsonDocument::parse(QByteArray::fromStdString(productJson(id).dump())).value());
    // A record the reader refuses turns into a default Product without any error here, so a test
    // that depends on the fields has to check them itself.
    return read.value_or(Product());
}

// The ids run from 1 to count, so the products differ in name, slug and price; a count of 0 gives
// an empty list.
std::vector<Product> products(int count)
{
    std::vector<Product> list;
    for (int id = 1; id <= count; ++id)
        list.push_back(product(id));
    return list;
}

// Child ids are the tile's id times 100 plus their position from 1: tile 4 called "Home" gets 401
// "Home 1", 402 "Home 2" and so on. The tile's own count is seven times its id. The icons carry a
// null path with status 404, so they have no picture to load.
Json tileJson(int id, const std::string &name, int children)
{
    // Started as an explicit array so that a tile with no children still carries an empty list and
    // not a null.
    Json childes = Json::array();
    for (int i = 1; i <= children; ++i)
        childes.push_back({{"id", id * 100 + i},
                           {"name", name + " " + std::to_string(i)},
                           {"sub_category_product_count", "3"},
                           {"icon_full_url", {{"key", "x.png"}, {"path", nullptr}, {"status", 404}}}});
    return {{"id", id}, {"name", name}, {"product_count", id * 7}, {"childes", childes}};
}

// One entry of the shop-again answer, with the shop nested inside the seller. The item's id is 500
// plus the seller's, so the two can't be mistaken for each other: seller 3 comes with item 503.
Json shopItem(int sellerId, const Json &shop)
{
    return {{"id", 500 + sellerId},
            {"thumbnail_full_url", {{"key", "t.png"}, {"path", "https://example.invalid/t.png"}, {"status", 200}}},
            {"unit_price", 25.5},
            {"reviews_count", 2},
            {"seller",
             {{"id", sellerId},
              {"pos_status", 1},
              {"minimum_order_amount", 0},
              {"free_delivery_status", 0},
              {"free_delivery_over_amount", 100},
              {"shop", shop}}}};
}

// The shop says 9 for its id and its seller whichever seller it is put under. A shop page opened
// for seller 3 therefore shows that the id was taken from the seller's record and not from the
// shop. There is no key for a temporary closing or a vacation; a test adds what it needs.
Json shopJson(const std::string &name)
{
    return {{"id", 9},
            {"seller_id", 9},
            {"name", name},
            {"image_full_url", {{"key", "logo.png"}, {"path", "https://example.invalid/logo.png"}, {"status", 200}}},
            {"banner_full_url", {{"key", "b.png"}, {"path", "https://example.invalid/b.png"}, {"status", 200}}}};
}

// What the shop page on top was opened with.
TopSellerProductArgs shopArgsOf(QWidget *page)
{
    const auto *screen = dynamic_cast<TopSellerProductScreen *>(page);
    TopSellerProductArgs none;
    // No test shop has this id, so a page of another type, or no page at all, fails the comparison
    // of the id instead of crashing on a null pointer.
    none.sellerId = -1;
    return screen ? screen->args() : none;
}

// A window of a given width holding one section at its top.
struct Window
{
    QWidget window;
    // The layout makes the section a child of the window, which then deletes it. Sections are
    // therefore created with new, not deleted by the tests, and must not be used once the Window
    // has gone out of scope.
    explicit Window(QWidget *section, int width, Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        // Set before the section joins, which then takes the direction over from its parent, since
        // no section here sets one of its own.
        window.setLayoutDirection(direction);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(section);
        // The stretch takes up the rest of the 900 pixels, so the section keeps its own height and
        // a height of 0 can be told from a stretched one.
        column->addStretch(1);
        window.resize(width, 900);
        window.show();
    }
};

} // namespace

// Every test shares one fake backend but gets a navigator of its own. The sections read their data
// from the controllers, so a test either awaits a controller call answered by the backend or sets
// the controller's field directly, and then looks at the widgets. Some tests create the section
// before the data arrives to follow its states, others afterwards to see it built from data
// already there.
class TestHomeSections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The backend has to be running before the program is started on it. QVERIFY returns from this
    // function when it fails, so the second step is not tried without the first.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        // The controllers are looked up through the navigator's context, so the navigator has to
        // be created first.
        m_products = navigatorKey.currentContext()->read<ProductController>();
        m_sellers = navigatorKey.currentContext()->read<SellerProductController>();
        // Unset means "not answered yet" and is what makes a section show its placeholder, while
        // an answer without entries is a different state. The shop list is a plain list with no
        // unset state, so it is just emptied.
        m_products->findWhatYouNeedModel.reset();
        m_products->mostDemandedProductModel.reset();
        m_products->featuredProductList.reset();
        m_sellers->shopAgainFromRecentStoreList.clear();
    }

    // QTest calls this after each test function has returned, whether it passed or failed. The
    // windows are locals of the tests, so their sections are already destroyed when the navigator
    // goes.
    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
    }

    // Placeholder before the first answer; nothing for an answer without tiles; the
    // carousel otherwise, turning by itself every 4 s without wrapping.
    void findWhatYouNeedStates()
    {
        // One view is taken through all three states in turn. It is created while the model is
        // still unset, so it has to follow the later answers by itself.
        auto *view = new FindWhatYouNeedView;
        Window window(view, 400);
        QCOMPARE(view->shownView(), static_cast<QWidget *>(view->placeholder()));
        QCOMPARE(view->height(), view->placeholder()->heightForWidth(400));

        m_backend.onJson("GET", kFindWhatYouNeed, Json{{"find_what_you_need", Json::array()}});
        // waitFor runs an event loop until the call is finished. The checks come right after it
        // without another wait, so the view must have changed over by then.
        QCoro::waitFor(m_products->findWhatYouNeed());
        QCOMPARE(view->height(), 0);
        // An answer without tiles must not bring the placeholder back, which would look like
        // endless loading. The view shown is neither of the two, and it takes no height.
        QVERIFY(view->shownView() != static_cast<QWidget *>(view->placeholder())
                && view->shownView() != view->carousel());

        m_backend.onJson("GET", kFindWhatYouNeed,
                         Json{{"find_what_you_need", {tileJson(1, "Electronics", 3), tileJson(2, "Fashion", 4)}}});
        QCoro::waitFor(m_products->findWhatYouNeed());
        QCOMPARE(view->shownView(), static_cast<QWidget *>(view->carousel()));
        CarouselWidget *carousel = view->carousel();
        QCOMPARE(carousel->count(), 2);
        QCOMPARE(carousel->options().height, std::optional<int>(120));
        QCOMPARE(carousel->options().viewportFraction, 0.8);
        QVERIFY(!carousel->isEndless());
        QVERIFY(!carousel->options().padEnds);
        QVERIFY(!carousel->options().enlargeCenterPage);
        QVERIFY(carousel->options().autoPlay);
        QVERIFY(carousel->options().autoPlayInterval == 4000ms);
        QVERIFY(carousel->options().autoPlayAnimationDuration == 800ms);
        QVERIFY(carousel->isAutoPlayRunning());

        // The first card starts at the leading edge.
        QVERIFY(QTest::qWaitForWindowExposed(&window.window));
        QWidget *first = carousel->pageWidget(0);
        QVERIFY(first);
        QCOMPARE(first->x(), 0);
        // With a carousel 400 wide the card is 320; one pixel of leeway covers the rounding of the
        // page's edges.
        QVERIFY(std::abs(first->width() - qRound(carousel->width() * 0.8)) <= 1);
        auto *card = qobject_cast<FindWhatYouNeedCard *>(first);
        QVERIFY(card);
        QCOMPARE(card->nameLabel()->text(), QStringLiteral("Electronics"));
        // Tile 1 has a product count of 1 times 7, and the number stands before the translated
        // word.
        QCOMPARE(card->countLabel()->text(), QStringLiteral("7 ") + getTranslated("products"));
        QCOMPARE(card->strip()->items().size(), 3);

        // A page that hides stops the turning; shown again, it turns on.
        window.window.hide();
        // Nothing is awaited between hiding or showing the window and the check, so the turning
        // has to stop and start within the hide and show events themselves.
        QVERIFY(!carousel->isAutoPlayRunning());
        window.window.show();
        QVERIFY(carousel->isAutoPlayRunning());
    }

    // Right to left, the first card starts at the right edge; the place's own height wins.
    void findWhatYouNeedRightToLeftAndFixedHeight()
    {
        // Here the answer is in before the view is created, so the carousel has to come from the
        // controller's present state and not from a later change.
        m_backend.onJson("GET", kFindWhatYouNeed,
                         Json{{"find_what_you_need", {tileJson(1, "A", 3), tileJson(2, "B", 3), tileJson(3, "C", 3)}}});
        QCoro::waitFor(m_products->findWhatYouNeed());
        auto *view = new FindWhatYouNeedView(150);
        Window window(view, 400, Qt::RightToLeft);
        QVERIFY(QTest::qWaitForWindowExposed(&window.window));
        QCOMPARE(view->height(), 150);
        CarouselWidget *carousel = view->carousel();
        QWidget *first = carousel->pageWidget(0);
        QVERIFY(first);
        // QRect::right() is the last pixel inside the rectangle, x + width - 1, hence the 1 taken
        // off the carousel's width.
        QCOMPARE(first->geometry().right(), carousel->width() - 1);
        // At the last page the last card meets the far edge: no blank after it.
        carousel->jumpToPage(2);
        // Right to left, the far edge is the left one, so the last card must stand at 0. Aligned
        // to its start like the first, a card 0.8 of the width would leave a fifth of it blank, 80
        // of 400 pixels.
        QWidget *last = carousel->pageWidget(2);
        QVERIFY(last);
        QCOMPARE(last->x(), 0);
    }

    // The second row clicks the strip's item at index 1, the second child of tile 4: 4 * 100 + 2
    // gives 402, with the name "Home 2".
    void findWhatYouNeedTaps_data()
    {
        QTest::addColumn<bool>("onStrip");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("card") << false << QStringLiteral("4") << QStringLiteral("Home");
        QTest::newRow("sub-category") << true << QStringLiteral("402") << QStringLiteral("Home 2");
    }

    // A card opens its category's products, a strip item its sub-category's: always as
    // a category, with the id as decimal text and the name as the title.
    void findWhatYouNeedTaps()
    {
        QFETCH(bool, onStrip);
        QFETCH(QString, id);
        QFETCH(QString, name);
        m_backend.onJson("GET", kFindWhatYouNeed, Json{{"find_what_you_need", {tileJson(4, "Home", 3)}}});
        QCoro::waitFor(m_products->findWhatYouNeed());
        auto *view = new FindWhatYouNeedView;
        Window window(view, 400);
        QVERIFY(QTest::qWaitForWindowExposed(&window.window));
        auto *card = qobject_cast<FindWhatYouNeedCard *>(view->carousel()->pageWidget(0));
        QVERIFY(card);
        // Drops what was recorded while the section was loaded, so that a request found below can
        // only have come after this point. It has to stand before the click.
        m_backend.clearRequests();
        QWidget *target = onStrip ? static_cast<QWidget *>(card->strip()->items().at(1)) : card;
        // The strip's items take clicks of their own, so the card is clicked 4 pixels below its
        // top edge, away from them.
        const QPoint spot = onStrip ? target->rect().center() : QPoint(card->width() / 2, 4);
        QTest::mouseClick(target, Qt::LeftButton, {}, spot);
        QCOMPARE(m_nav->topRouteName(), ProductRoutes::brandAndCategoryProduct);
        auto *screen = qobject_cast<BrandAndCategoryProductScreen *>(m_nav->topPage());
        QVERIFY(screen);
        QCOMPARE(screen->appBar()->title(), name);
        QVERIFY(screen->sortControl()); // a category's page, not a brand's
        const QString path = QStringLiteral("/api/v1/categories/products/") + id;
        // The page's request reaches the backend only once the event loop has run, hence the
        // retry. The path is compared as a whole, because a test of the beginning for id 4 would
        // also accept 402.
        QTRY_VERIFY(std::any_of(m_backend.requests().cbegin(), m_backend.requests().cend(),
                                [&path](const RecordedRequest &request) { return request.path == path; }));
    }

    // Twelve sub-categories all stand in the strip, which scrolls sideways by a drag;
    // the drag is no tap.
    void findWhatYouNeedStripScrolls()
    {
        m_backend.onJson("GET", kFindWhatYouNeed, Json{{"find_what_you_need", {tileJson(5, "Many", 12)}}});
        QCoro::waitFor(m_products->findWhatYouNeed());
        auto *view = new FindWhatYouNeedView;
        Window window(view, 400);
        QVERIFY(QTest::qWaitForWindowExposed(&window.window));
        auto *card = qobject_cast<FindWhatYouNeedCard *>(view->carousel()->pageWidget(0));
        QVERIFY(card);
        FindWhatYouNeedStrip *strip = card->strip();
        QCOMPARE(strip->items().size(), 12);
        // The strip's size does not grow with its items. Twelve of them don't fit into 250 pixels,
        // which is why the scroll bar below has a range at all.
        QCOMPARE(strip->size(), QSize(250, 70));
        QScrollBar *bar = strip->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QWidget *item = strip->items().at(1);
        const QPoint from = item->rect().center();
        QTest::mousePress(item, Qt::LeftButton, {}, from);
        // The positions are given relative to the item, and the item moves along with the strip
        // while it is dragged. The distance scrolled need not be exactly the 40 pixels given here,
        // so only a lower bound is checked.
        QTest::mouseMove(item, from - QPoint(20, 0));
        QTest::mouseMove(item, from - QPoint(40, 0));
        QTest::mouseRelease(item, Qt::LeftButton, {}, from - QPoint(40, 0));
        // Dragged towards the start, the strip shows what lay beyond its end.
        QVERIFY(bar->value() >= 20);
        QCOMPARE(view->carousel()->currentPage(), 0);
        QVERIFY(m_nav->topRouteName() != ProductRoutes::brandAndCategoryProduct);
    }

    void stripIconSizes_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone 400") << 400 << false << QSize(40, 40);
        QTest::newRow("tablet 900") << 900 << true << QSize(50, 40);
        // The expected width and height are both the height the function itself returns, so this
        // row checks that the icon is square. The test's comparison with the strip's height then
        // limits its size.
        QTest::newRow("desktop 1100") << 1100 << false
                                      << QSize(FindWhatYouNeedStripItem::iconSizeFor(1100, false).height(),
                                               FindWhatYouNeedStripItem::iconSizeFor(1100, false).height());
    }

    // A tenth of the screen width, 50 by 40 on tablets; a wide column's square stays
    // inside the strip with the name under it.
    void stripIconSizes()
    {
        QFETCH(int, screen);
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        const QSize icon = FindWhatYouNeedStripItem::iconSizeFor(screen, tablet);
        QCOMPARE(icon, size);
        QVERIFY(icon.height() < FindWhatYouNeedStrip::kHeight);
        // A whole-number division that drops the remainder: 400 gives 57, 900 gives 128 and 1100
        // gives 157.
        QCOMPARE(FindWhatYouNeedStripItem::nameWidthFor(screen), screen / 7);
    }

    // The height column is an upper limit, not the final height: the test lowers it to the card's
    // own height where that is smaller.
    void productCarouselSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<qreal>("fraction");
        QTest::newRow("phone 400") << 400 << 320 << 0.65;
        QTest::newRow("tablet 900") << 900 << 522 << 0.5;
        QTest::newRow("desktop 1400") << 1400 << 320 << 0.27;
    }

    // The just-for-you carousel and the featured one share their sizes; both wrap, never
    // turn by themselves and enlarge the centred card by 0.2. The box is no higher than
    // the centred card (`height` at most), so that no empty band lies under the cards.
    void productCarouselSizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(qreal, fraction);
        // The centred card's width is the page's share of the window, cut to whole pixels: 400 *
        // 0.65 gives 260 and 900 * 0.5 gives 450. The height of a card that wide is asked from the
        // product card itself.
        const int cardHeight = ProductWidget::cardHeight(int(width * fraction), 1, false);
        // The qMin on the next line would hide a far too large card height, so it is bounded here
        // first.
        QVERIFY(cardHeight < 2 * height);
        height = qMin(height, cardHeight);
        // This view is handed its products, while the featured one further down reads them from
        // the controller. Five products here and three there also show that the sizes don't depend
        // on the number of cards.
        auto *view = new JustForYouView(products(5));
        Window window(view, width);
        QVERIFY(QTest::qWaitForWindowExposed(&window.window));
        CarouselWidget *carousel = view->carousel();
        QCOMPARE(carousel->count(), 5);
        QCOMPARE(carousel->options().height, std::optional<int>(height));
        QCOMPARE(carousel->height(), height);
        QCOMPARE(carousel->options().viewportFraction, fraction);
        QVERIFY(carousel->isEndless());
        QVERIFY(!carousel->options().autoPlay);
        QVERIFY(carousel->options().enlargeCenterPage);
        QCOMPARE(carousel->options().enlargeFactor, 0.2);

        // Set directly without a request, and before the widget is created, so the widget starts
        // with its carousel and not with the placeholder.
        m_products->featuredProductList = products(3);
        auto *featured = new FeaturedProductWidget;
        Window other(featured, width);
        QVERIFY(QTest::qWaitForWindowExposed(&other.window));
        CarouselWidget *same = featured->carouselView()->carousel();
        QCOMPARE(same->options().height, std::optional<int>(height));
        QCOMPARE(same->options().viewportFraction, fraction);
        QCOMPARE(same->options().enlargeFactor, 0.2);
    }

    // None keeps the slider's placeholder, an empty list shows nothing, one product a
    // one-page carousel under the title whose link opens all featured products.
    void featuredProductStates()
    {
        auto *view = new FeaturedProductWidget;
        Window window(view, 400);
        QCOMPARE(view->shownView(), static_cast<QWidget *>(view->placeholder()));

        m_backend.onJson("GET", kFeatured, Json{{"total_size", 0}, {"limit", 10}, {"offset", 1}, {"products", Json::array()}});
        QCoro::waitFor(m_products->getFeaturedProductList(QStringLiteral("1"), true));
        // Makes sure that the list is present but empty. Left unset, it would stand for "no answer
        // yet", and the checks below would be looking at the wrong state.
        QVERIFY(m_products->featuredProductList && m_products->featuredProductList->empty());
        QCOMPARE(view->height(), 0);
        QVERIFY(view->shownView() != view->column());

        m_backend.onJson("GET", kFeatured,
                         Json{{"total_size", 1}, {"limit", 10}, {"offset", 1}, {"products", {productJson(8)}}});
        QCoro::waitFor(m_products->getFeaturedProductList(QStringLiteral("1"), true));
        QCOMPARE(view->shownView(), view->column());
        QCOMPARE(view->carouselView()->carousel()->count(), 1);
        QCOMPARE(view->titleRow()->titleLabel()->text(), getTranslated("featured_products"));
        // click() runs the connected handlers before it returns, so the new route can be checked
        // at once.
        view->titleRow()->viewAllButton()->click();
        QCOMPARE(m_nav->topRouteName(), ProductRoutes::allProduct);
        auto *screen = qobject_cast<AllProductScreen *>(m_nav->topPage());
        QVERIFY(screen);
        QCOMPARE(screen->productType(), ProductType::featuredProduct);
    }

    // The values stand in the order in which the counters are shown. They differ within each row,
    // so two counters that swapped their fields would be noticed.
    void mostDemandedCounters_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("all four") << QByteArray(R"({"id":1,"product_id":112,"slug":"s","review_count":12,)"
                                                R"("order_count":40,"delivery_count":35,"wishlist_count":7})")
                                  << QStringList{"12", "40", "35", "7"};
        QTest::newRow("no wishlist count") << QByteArray(R"({"id":1,"product_id":112,"slug":"s","review_count":3,)"
                                                         R"("order_count":2,"delivery_count":1})")
                                           << QStringList{"3", "2", "1", "0"};
    }

    // The counters from the start side: reviews, orders, deliveries, wishes; an absent
    // count shows 0.
    void mostDemandedCounters()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, values);
        // The record is the whole answer, neither wrapped in a key nor in a list as for the other
        // sections.
        m_backend.onJson("GET", kMostDemanded, Json::parse(record.toStdString()));
        QCoro::waitFor(m_products->getMostDemandedProduct());
        // Ends the test here if the record was not taken in, before the view is asked for counters
        // it could not have.
        QVERIFY(m_products->mostDemandedProductModel);
        auto *view = new MostDemandedProductView;
        Window window(view, 400);
        QVERIFY(QTest::qWaitForWindowExposed(&window.window));
        const QList<MostDemandedReviewCard *> counters = view->counters();
        // Checked before the loop, which reads the counters at 0 to 3 by index.
        QCOMPARE(counters.size(), 4);
        const QStringList labels{getTranslated("review"), getTranslated("order"), getTranslated("delivery"),
                                 getTranslated("wishes")};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(counters[i]->valueLabel()->text(), values[i]);
            QCOMPARE(counters[i]->nameLabel()->text(), labels[i]);
            QCOMPARE(counters[i]->valueLabel()->palette().color(QPalette::WindowText),
                     QColor::fromRgb(MostDemandedReviewCard::kGreen));
            if (i > 0)
                QVERIFY(counters[i]->x() > counters[i - 1]->x());
        }
        QCOMPARE(view->banner()->height(), MostDemandedProductView::kBoxHeight);
        // The caption's text is markup, so the translated words are looked for in their escaped
        // form; a plain search would miss a translation with an ampersand in it.
        QVERIFY(view->caption()->text().contains(getTranslated("product_of_this_year").toHtmlEscaped()));
    }

    // The card opens the shop on its overview, with the shop's state as received and
    // without vacation dates; no closing flag reads as open.
    void shopAgainCardArguments()
    {
        Json shop = shopJson("Lamp House");
        shop["vacation_status"] = true;
        m_backend.onJson("GET", kShopAgain, Json::array({shopItem(3, shop)}));
        QCoro::waitFor(m_sellers->getShopAgainFromRecentStore());
        QCOMPARE(m_sellers->shopAgainFromRecentStoreList.size(), size_t(1));
        // The arguments are first worked out from the record alone and then, further down, read
        // from the page that a real click opens. A failure so tells a wrong mapping from a wrong
        // navigation.
        const std::optional<TopSellerProductArgs> args =
            ShopAgainFromRecentStoreWidget::shopArgs(m_sellers->shopAgainFromRecentStoreList.front());
        QVERIFY(args);
        QCOMPARE(args->sellerId, 3);
        QCOMPARE(args->temporaryClose, false);
        QCOMPARE(args->vacationStatus, true);
        QVERIFY(!args->vacationStartDate && !args->vacationEndDate);
        QCOMPARE(args->name, std::optional<QString>(QStringLiteral("Lamp House")));
        // Banner and logo have different file names, so a mix-up of the two pictures would show.
        QVERIFY(args->banner && args->banner->endsWith(QStringLiteral("/b.png")));
        QVERIFY(args->image && args->image->endsWith(QStringLiteral("/logo.png")));
        QCOMPARE(args->fromMore, false);

        auto *strip = new ShopAgainFromYourRecentStore;
        // The window's column ends in a stretch, so the strip is given its height here instead of
        // leaving it to the layout.
        strip->setFixedHeight(160);
        Window window(strip, 400);
        QVERIFY(QTest::qWaitForWindowExposed(&window.window));
        auto *card = qobject_cast<ShopAgainFromRecentStoreWidget *>(strip->list()->card(0));
        QVERIFY(card);
        QCOMPARE(card->width(), ShopAgainFromRecentStoreWidget::kStripWidth);
        QCOMPARE(card->shopName()->text(), QStringLiteral("Lamp House"));
        QCOMPARE(card->visitButton()->buttonLabel(), getTranslated("visit_again"));
        card->visitButton()->click();
        QCOMPARE(m_nav->topRouteName(), ShopRoutes::topSellerProduct);
        QWidget *page = m_nav->topPage();
        QCOMPARE(shopArgsOf(page).sellerId, 3);
        QCOMPARE(shopArgsOf(page).temporaryClose, false);
        QCOMPARE(shopArgsOf(page).fromMore, false);
        QVERIFY(!shopArgsOf(page).vacationStartDate);
    }

    // Cards are built as they come into view, in the strip and on the page alike.
    void shopAgainCardsAreLazy()
    {
        Json items = Json::array();
        for (int seller = 1; seller <= 30; ++seller)
            items.push_back(shopItem(seller, shopJson("Shop " + std::to_string(seller))));
        m_backend.onJson("GET", kShopAgain, items);
        QCoro::waitFor(m_sellers->getShopAgainFromRecentStore());

        auto *strip = new ShopAgainFromYourRecentStore;
        strip->setFixedHeight(160);
        Window window(strip, 400);
        QVERIFY(QTest::qWaitForWindowExposed(&window.window));
        ShopAgainCardList *list = strip->list();
        QCOMPARE(list->count(), 30);
        // At least one card must exist once the strip is on screen, yet only a few of the 30,
        // since 400 pixels hold just the first ones.
        QVERIFY(list->builtCards() > 0 && list->builtCards() < 6);
        // Jumps straight to the end. The last card must exist right afterwards, with no wait in
        // between.
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
        QVERIFY(list->card(29));

        // The page is shown as a window of its own, without the navigator. It is a local with no
        // parent, so it is destroyed at the end of the test and not by a layout.
        ShopAgainFromRecentStoreListWidget page;
        page.resize(400, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.list()->count(), 30);
        QVERIFY(page.list()->builtCards() < 10);
        QWidget *first = page.list()->card(0);
        QVERIFY(first);
        QCOMPARE(first->x(), ShopAgainFromRecentStoreListWidget::kSideMargin);
        // The card fills the viewport except for one margin on each side. The viewport is measured
        // and not the page, so a scroll bar that takes up width does not upset the result.
        QCOMPARE(first->width(), page.list()->viewport()->width() - 2 * ShopAgainFromRecentStoreListWidget::kSideMargin);
    }

    // The strip keeps its cards and its place: another currency is written into the
    // cards' prices where they stand.
    void shopAgainPricesFollowTheCurrency()
    {
        QVERIFY(shopCurrenciesIn());
        Json items = Json::array();
        for (int seller = 1; seller <= 8; ++seller)
            items.push_back(shopItem(seller, shopJson("Shop " + std::to_string(seller))));
        // Index 7 is seller 8, the last card. Its price differs from the 25.5 of the others, so
        // the check covers two amounts, one of them at the far end.
        items[7]["unit_price"] = 1999.75;
        m_backend.onJson("GET", kShopAgain, items);
        QCoro::waitFor(m_sellers->getShopAgainFromRecentStore());
        auto *strip = new ShopAgainFromYourRecentStore;
        strip->setFixedHeight(160);
        Window window(strip, 400);
        QVERIFY(QTest::qWaitForWindowExposed(&window.window));
        ShopAgainCardList *list = strip->list();
        QScrollBar *bar = list->horizontalScrollBar();
        bar->setValue(bar->maximum());
        QWidget *last = list->card(7);
        // The pointer is kept for comparison after the currency has changed. The first card must
        // still exist too, although the strip has been scrolled away from it.
        QVERIFY(last && list->card(0));
        const int place = bar->value();
        // Both sides are passed as functions and not as finished texts, so they can be read again
        // under another currency: the first collects what the cards show at that moment, the
        // second converts the two prices anew.
        const CurrencyRoundTrip trip = CurrencyRoundTrip::of(
            [list] {
                QStringList texts;
                for (int index = 0; index < list->count(); ++index)
                    texts << shownLabelTexts(list->card(index));
                return texts;
            },
            [] { return QStringList{PriceConverter::convertPrice(25.5_money), PriceConverter::convertPrice(1999.75_money)}; });
        const QString failure = trip.failure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The same pointer means the same widget: the card was rewritten and not replaced. The
        // scroll bar's unchanged value shows that the strip did not jump back either.
        QCOMPARE(list->card(7), last);
        QCOMPARE(bar->value(), place);
    }

    // An empty list leaves the page its app bar alone; the page is reached by its route.
    void shopAgainPageEmpty()
    {
        // init() has emptied the shop list and no answer is registered here, so the page opens
        // with nothing to list.
        m_nav->pushNamed(HomeRoutes::shopAgainFromRecentStoreList);
        auto *page = qobject_cast<ShopAgainFromRecentStoreListWidget *>(m_nav->topPage());
        QVERIFY(page);
        QCOMPARE(page->appBar()->title(), getTranslated("recent_store"));
        QCOMPARE(page->list()->count(), 0);
        QCOMPARE(page->list()->builtCards(), 0);
    }

private:
    FakeBackend m_backend;
    // Created in init() and deleted in cleanup(), so it is valid only while a test runs.
    Navigator *m_nav = nullptr;
    // Borrowed from the navigator's context and looked up again for each test; the test class does
    // not delete them.
    ProductController *m_products = nullptr;
    SellerProductController *m_sellers = nullptr;
};

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code has to be included here,
// after the class.
QORVEL_TEST_MAIN(TestHomeSections)
#include "tst_home_sections.moc"
