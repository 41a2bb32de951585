// The shop page offscreen against the fake backend: its nine loads in order, the
// header, the tabs, the chat button, the overview's coupons and products, the shop's
// product grids and what opening and leaving do to the shared lists.
#include "app_context.h"
#include "features/chat/controllers/chat_controller.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/staggered_grid_view.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/category/controllers/category_controller.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/shop/widgets/search_widget.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/screens/overview_screen.h"
#include "features/shop/screens/shop_screen.h"
#include "features/shop/shop_routes.h"
#include "common/models/shop_availability.h"
#include "features/shop/widgets/shop_coupon_item_widget.h"
#include "features/shop/widgets/shop_info_widget.h"
#include "features/shop/widgets/shop_product_view_list.h"
#include "common/shop/shop_closed_overlay.h"
#include "core/money/price_converter.h"
#include "helper/date_converter.h"
#include "helper/json_full.h"
#include "helper/record_list.h"
#include "helper/text_direction.h"
#include <QCoro/QCoroTask>
#include "features/splash/controllers/splash_controller.h"
#include "localization/controllers/localization_controller.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include "shown_currency.h"
#include "fake_backend.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

// The smallest product the cases need; the name follows the id, so product(71) is called "P71".
Json product(int id) { return {{"id", id}, {"name", "P" + std::to_string(id)}, {"unit_price", 10.0}, {"discount", 0}}; }

// The total is given apart from the ids, so a page can announce more than it carries: page(1, 25,
// {1, 2}) holds two products of 25, which makes a list go on asking for pages. The limit and
// offset are written as strings, the total as a number.
Json page(int offset, int total, QList<int> ids)
{
    Json list = Json::array();
    for (int id : ids)
        list.push_back(product(id));
    return {{"total_size", total}, {"limit", "10"}, {"offset", std::to_string(offset)}, {"products", list}};
}

// Every coupon has id 1, a minimum purchase of 20 and the same expiry date;
// amountsFollowTheCurrency() counts on that 20. Cases that need another shape change the returned
// Json.
Json coupon(const char *code, const char *type, const char *discountType, double discount)
{
    Json c = {{"id", 1}, {"coupon_type", type}, {"discount", discount}, {"discount_type", discountType},
              {"min_purchase", 20.0}, {"plain_expire_date", "2030-01-31"}};
    // A null code leaves the key out altogether instead of writing a null, which is what
    // copyingWithoutACode() needs.
    if (code)
        c["code"] = code;
    return c;
}

// An answer kept back until the case lets it go (FakeBackend::releaseHeld).
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

// Which of the nine loads (1..9) a request is; 0 for any other.
int stepOf(const RecordedRequest &r)
{
    // The slash in "/products" matters: "/seller-best-selling-products" ends in "-products" and so
    // falls through to its own step. Clearance and plain lists share one path and differ only in
    // offer_type. A search or a later page of the plain list also counts as step 2.
    const QString p = r.path;
    if (p.endsWith(QLatin1String("/products")) && p.startsWith(QLatin1String("/api/v1/seller/")))
        return r.queryValue(QStringLiteral("offer_type")) == QLatin1String("clearance_sale") ? 1 : 2;
    if (p == QLatin1String("/api/v1/seller"))
        return 3;
    if (p.endsWith(QLatin1String("/seller-best-selling-products")))
        return 4;
    if (p.endsWith(QLatin1String("/seller-featured-product")))
        return 5;
    if (p.endsWith(QLatin1String("/seller-recommended-products")))
        return 6;
    if (p.endsWith(QLatin1String("/seller-wise-coupons")))
        return 7;
    // Categories and brands are also asked for without a seller, for the lists shared by the whole
    // program. Those requests are not part of the nine, so they need the seller_id check to stay
    // out of the count.
    if (p == QLatin1String("/api/v1/categories") && !r.queryValue(QStringLiteral("seller_id")).isEmpty())
        return 8;
    if (p == QLatin1String("/api/v1/brands") && !r.queryValue(QStringLiteral("seller_id")).isEmpty())
        return 9;
    return 0;
}

} // namespace

// The fake backend lives as long as the class, while the navigator is made and deleted for each
// case. The handlers from serveShop() read the fields below when a request arrives, so a case
// shapes an answer by setting a field before the request goes out, without registering a handler
// again.
class TestShopScreen : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Owned by the running case: init() gets a new one and cleanup() deletes it, so page pointers
    // must not be kept from one case to the next.
    Navigator *m_nav = nullptr;
    // What the shop answers; tests change them before opening.
    Json m_info = {{"avg_rating", 4.5}, {"total_review", 12}, {"total_product", 30}, {"minimum_order_amount", 0}};
    // Announces two products and carries both, so nothing is left to load.
    Json m_featured = page(1, 2, {71, 72});
    // An empty list, not a missing key: the shop has answered that it has no coupons.
    Json m_coupons = {{"coupons", Json::array()}};
    // In milliseconds, applied by paced() to the shop's answers only.
    int m_delay = 0;
    // The shop's answers kept back until the case releases them.
    bool m_hold = false;
    // What the client asks during a case.
    std::shared_ptr<SentRequests> m_sent;

    // Shared controllers, the same ones the pages listen to. A value set here stays until
    // something resets it, which is why some cases set a starting value first.
    template<typename T>
    T *c() const
    {
        return runController<T>();
    }
    // A shop's answer as the case paces it: late by m_delay, or kept back while m_hold.
    FakeResponse paced(FakeResponse response) const
    {
        // The delay and the hold are copied into the answer when its request arrives. Clearing
        // m_hold later lets new answers through but does not free one already kept back; that
        // takes releaseHeld().
        response.delayMs = m_delay;
        response.held = m_hold;
        return response;
    }

    // Run by init() before each case. A case that needs another answer registers its own handler
    // afterwards, for the same path or a narrower one.
    void serveShop()
    {
        m_backend.on("GET", QStringLiteral("/api/v1/seller/*"), [this](const RecordedRequest &r) {
            const int step = stepOf(r);
            if (step == 1)
                return paced(FakeResponse::json(page(1, 0, {})));
            if (step == 2) {
                const int offset = r.queryValue(QStringLiteral("offset")).toInt();
                // The ids tell which shop and page a product came from. Page 1 of shop 8 gives 800
                // + 10 + 1 = 811 and 812; page 2 of shop 7 gives 100 + 20 + 1 = 121 and 122. With
                // 25 products announced at ten a page, the list has three pages, though each
                // carries just two.
                const int base = r.path.contains(QLatin1String("/seller/8/")) ? 800 : 100;
                return paced(FakeResponse::json(page(offset, 25, {base + offset * 10 + 1, base + offset * 10 + 2})));
            }
            if (step == 5)
                return paced(FakeResponse::json(m_featured));
            // Best selling and recommended products, steps 4 and 6, share this answer; no case
            // tells them apart by their ids.
            return paced(FakeResponse::json(page(1, 2, {61, 62})));
        });
        m_backend.on("GET", QStringLiteral("/api/v1/seller"),
                     [this](const RecordedRequest &) { return paced(FakeResponse::json(m_info)); });
        m_backend.on("GET", QStringLiteral("/api/v1/coupons/*"),
                     [this](const RecordedRequest &) { return paced(FakeResponse::json(m_coupons)); });
        // A different id for each kind of list, 501 for the shop's and 1 for the general one, lets
        // a case see which of them a controller holds. Only the shop's answer is paced, so a case
        // that holds the shop back still gets the general list at once.
        m_backend.on("GET", QStringLiteral("/api/v1/categories"), [this](const RecordedRequest &r) {
            const bool shop = !r.queryValue(QStringLiteral("seller_id")).isEmpty();
            Json list = Json::array({{{"id", shop ? 501 : 1}, {"name", shop ? "Shop cat" : "All cat"}}});
            return shop ? paced(FakeResponse::json(list)) : FakeResponse::json(list);
        });
        // Paced like the categories: the shop's brands can be held back, the general ones are
        // answered at once.
        m_backend.on("GET", QStringLiteral("/api/v1/brands"), [this](const RecordedRequest &r) {
            const bool shop = !r.queryValue(QStringLiteral("seller_id")).isEmpty();
            Json brands = Json::array({{{"id", shop ? 601 : 2}, {"name", "B"}}});
            const FakeResponse answer =
                FakeResponse::json({{"total_size", 1}, {"limit", 24}, {"offset", 1}, {"brands", brands}});
            return shop ? paced(answer) : answer;
        });
    }

    // The cast gives null when some other page is on top. The page is already built when this
    // returns, but its loads still need turns of the event loop, so loaded content has to be
    // waited for.
    TopSellerProductScreen *open(TopSellerProductArgs args)
    {
        m_nav->pushNamed(ShopRoutes::topSellerProduct, args);
        m_nav->show();
        return qobject_cast<TopSellerProductScreen *>(m_nav->topPage());
    }
    // fromMore opens the page on its product tab, as fromMoreOpensAllProducts() checks.
    static TopSellerProductArgs shop(qint64 id, bool fromMore = false)
    {
        TopSellerProductArgs args;
        args.sellerId = id;
        args.name = QStringLiteral("Shop %1").arg(id);
        args.fromMore = fromMore;
        return args;
    }
    // The steps in the order the backend recorded them, leaving out requests that belong to none.
    // Repeats are kept, so a case that scrolls or searches sees step 2 more than once and can't
    // compare with the plain list 1 to 9.
    QList<int> steps() const
    {
        QList<int> seen;
        for (const RecordedRequest &r : m_backend.requests())
            if (const int step = stepOf(r))
                seen << step;
        return seen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
        // Set once for all cases, since it is static. The short times let twoCouponsSlide() see a
        // turn within the usual wait; in return, a case with two coupons has to read the first
        // counter promptly.
        ShopOverviewScreen::setCouponTiming(std::chrono::milliseconds(60), std::chrono::milliseconds(10));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        // Counts at the client, beside the backend's own record, so a case can also wait until no
        // request is open.
        m_sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        m_nav->resize(400, 800);
        // Cases start as a guest. The chat cases store a token, which would otherwise log in the
        // case after them.
        sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken));
        runController<LocalizationController>()->setLanguage(AppConstants::languages[1].locale());
        m_delay = 0;
        m_hold = false;
        // The test object is the same for all cases, so whatever the last one changed is put back
        // here, before the handlers are registered.
        m_info = {{"avg_rating", 4.5}, {"total_review", 12}, {"total_product", 30}, {"minimum_order_amount", 0}};
        m_featured = page(1, 2, {71, 72});
        m_coupons = {{"coupons", Json::array()}};
        serveShop();
    }

    void cleanup()
    {
        // An empty function drops the fixed time vacationMarkFollowsTheClock() sets, so later
        // cases don't run on a day in 2025.
        DateConverter::setClock({});
        // The pages go before the held answers are released, so a late answer finds its page
        // already gone, as when a user leaves.
        delete m_nav;
        // Nothing a case started outlives it: answers kept back go out, the shared lists
        // a shop page gives back on leaving (on the next turn of the event loop) are
        // asked for, and every request has its answer before the next case counts them.
        m_backend.releaseHeld();
        QCoreApplication::processEvents();
        QTRY_COMPARE(m_sent->inFlight(), 0);
        navigatorKey.reset();
    }

    // The nine loads one after the other with slow answers, and the two side loads.
    void nineLoadsInOrder()
    {
        // With each shop answer 40 ms late, the eight answers before the ninth request add up to
        // at least 320 ms when the loads run one after the other. The longer timeout below leaves
        // room for slow machines.
        m_delay = 40;
        open(shop(7));
        QTRY_VERIFY_WITH_TIMEOUT(steps().contains(9), 10000);
        // The exact list also rules out a repeated load, which the wait above would let through.
        QCOMPARE(steps(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/products/digital-author-list")), 1);
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/products/digital-publishing-house-list")), 1);
        // Stays empty until the first clearance request is found; the empty path is the mark for
        // that.
        RecordedRequest first;
        for (const RecordedRequest &r : m_backend.requests())
            if (stepOf(r) == 1 && first.path.isEmpty())
                first = r;
        // The raw text is compared, so the order of the parameters is fixed here as well as their
        // values.
        QCOMPARE(first.rawQuery, QStringLiteral("guest_id=1&limit=10&offset=1&offer_type=clearance_sale"));
    }

    void failedHeaderStillLetsTheRestRun()
    {
        // Replaces the header's answer from serveShop() with an error. Step 3 fails, and steps 4
        // to 9 must still be asked for.
        m_backend.on("GET", QStringLiteral("/api/v1/seller"),
                     [](const RecordedRequest &) { return FakeResponse::json({{"message", "down"}}, 500); });
        open(shop(7));
        QTRY_VERIFY(steps().contains(9));
        QCOMPARE(steps(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }

    void fromMoreOpensAllProducts()
    {
        // The checks follow without waiting, so the tab, the search box, the filter button and the
        // grid have to be there before the first answer.
        TopSellerProductScreen *screen = open(shop(7, true));
        QCOMPARE(screen->shownTab(), 1);
        QCOMPARE(screen->tabRow()->height(), TopSellerProductScreen::kTabRowHeightWithSearch);
        QVERIFY(screen->searchWidget());
        // The hint the home's search box shows too.
        QCOMPARE(screen->searchWidget()->field()->placeholderText(), getTranslated("search_hint"));
        QVERIFY(screen->filterButton());
        QVERIFY(screen->productList());
    }

    void switchingTabsEmptiesTheSearchBox()
    {
        TopSellerProductScreen *screen = open(shop(7, true));
        QTRY_VERIFY(steps().contains(9));
        // setText() alone sends nothing; submit() starts the search.
        screen->searchWidget()->field()->setText(QStringLiteral("lamp"));
        screen->searchWidget()->submit();
        QTRY_VERIFY(m_backend.requestsTo(QStringLiteral("/api/v1/seller/7/products")).last().queryValue("search")
                    == QStringLiteral("lamp"));
        QTRY_VERIFY(c<SellerProductController>()->sellerProductModel);
        // Remembered to show that changing tabs clears the text in the box but leaves the loaded
        // list alone.
        const qint64 shown = c<SellerProductController>()->sellerProductModel->products->front().id.value_or(0);
        screen->tabButton(0)->click();
        QCOMPARE(screen->shownTab(), 0);
        // The search box is gone on the first tab, so a pointer kept from before would be of no
        // use; the case asks for it again after going back.
        QVERIFY(!screen->searchWidget());
        QCOMPARE(screen->tabRow()->height(), TopSellerProductScreen::kTabRowHeight);
        screen->tabButton(1)->click();
        QVERIFY(screen->searchWidget()->field()->text().isEmpty());
        QCOMPARE(c<SellerProductController>()->sellerProductModel->products->front().id.value_or(0), shown);
    }

    void inHousePictures()
    {
        // The config may not be loaded, so it is passed on as a pointer that can be null.
        const SplashController *splash = c<SplashController>();
        const ConfigModel *config = splash->configModel ? &*splash->configModel : nullptr;
        // Shop id 0 is the in-house shop. Its pictures come from the config, and the banner and
        // logo handed over in the arguments have to be ignored; the last check makes sure that the
        // two banners really differ.
        TopSellerProductArgs args = shop(0);
        args.banner = QStringLiteral("http://127.0.0.1:1/own-banner.png");
        args.image = QStringLiteral("http://127.0.0.1:1/own-logo.png");
        TopSellerProductScreen *screen = open(args);
        QCOMPARE(screen->header()->banner()->image(), ShopAvailability::bannerPath(0, QString(), config));
        QCOMPARE(screen->header()->logo()->image(), ShopAvailability::logoPath(0, QString(), config));
        QVERIFY(screen->header()->banner()->image() != *args.banner);
    }

    // An empty minimum stands for a key left out of the answer, which has to look the same as a
    // minimum of 0.
    void headerLines_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("lineA");
        QTest::addColumn<bool>("moneyInB");
        QTest::newRow("zero") << "0" << "★ 4.5" << false;
        QTest::newRow("absent") << "" << "★ 4.5" << false;
        QTest::newRow("fifty") << "50" << "★ 4.5 | 12 Reviews" << true;
    }
    // The reviews move between the lines. With a minimum of 50, line A reads "★ 4.5 | 12 Reviews"
    // and line B has the minimum order before "| 30 Products". With 0 or none, line A is only "★
    // 4.5" and line B starts with "12 Reviews".
    void headerLines()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, lineA);
        QFETCH(bool, moneyInB);
        // The rating is a string here and a number in the default answer; both have to give "4.5".
        m_info = {{"avg_rating", "4.5"}, {"total_review", 12}, {"total_product", 30}};
        if (!minimum.isEmpty())
            m_info["minimum_order_amount"] = minimum.toInt();
        TopSellerProductScreen *screen = open(shop(7));
        QTRY_VERIFY(c<ShopController>()->sellerInfoModel);
        // Read without waiting once the model is in, so the header has to be redrawn by the same
        // change that brings the model.
        QCOMPARE(screen->header()->lineA(), lineA);
        const QString b = screen->header()->lineB();
        QVERIFY2(b.endsWith(QStringLiteral("| 30 Products")), qPrintable(b));
        QCOMPARE(b.contains(QStringLiteral("minimum order")), moneyInB);
        QCOMPARE(b.startsWith(QStringLiteral("12 Reviews")), !moneyInB);
    }

    // A missing rating and one that can't be read as a number both show as zero, and a whole
    // number gets one decimal, so 4 becomes "4.0".
    void ratingThatIsNoNumber()
    {
        QCOMPARE(ShopInfoWidget::ratingText(std::nullopt), QStringLiteral("0.0"));
        QCOMPARE(ShopInfoWidget::ratingText(QStringLiteral("n/a")), QStringLiteral("0.0"));
        QCOMPARE(ShopInfoWidget::ratingText(QStringLiteral("4")), QStringLiteral("4.0"));
    }

    void chatOfAClosedShop()
    {
        // Logged in on purpose: a guest would get the login sheet, and the case could not tell
        // that the closed shop is what stops the chat.
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("t"));
        TopSellerProductArgs args = shop(7);
        args.temporaryClose = true;
        TopSellerProductScreen *screen = open(args);
        screen->header()->chatButton()->click();
        QCOMPARE(m_nav->topPage(), screen);
        // The click has no effect at all: no new page and no login sheet.
        QVERIFY(!m_nav->findChild<NotLoggedInBottomSheetWidget *>());
    }

    void vacationMarkFollowsTheClock()
    {
        // The page stays open while the vacation starts: the next redraw marks the logo.
        DateConverter::setClock([] { return QDateTime(QDate(2025, 6, 1), QTime(12, 0)); });
        // The clock says 1 June, four days before the vacation starts, so the logo has no mark
        // although vacationStatus is already true.
        TopSellerProductArgs args = shop(7);
        args.vacationStatus = true;
        args.vacationStartDate = QStringLiteral("2025-06-05");
        args.vacationEndDate = QStringLiteral("2025-06-10");
        TopSellerProductScreen *screen = open(args);
        QCOMPARE(screen->header()->overlay()->mark(), ShopAvailability::Mark::none);
        // 6 June lies between the 5th and the 10th. Moving the clock redraws nothing by itself;
        // the notification after it makes the header work out the mark again.
        DateConverter::setClock([] { return QDateTime(QDate(2025, 6, 6), QTime(12, 0)); });
        runController<ShopController>()->notifyListeners();
        QCOMPARE(screen->header()->overlay()->mark(), ShopAvailability::Mark::closedForNow);
    }

    void chatOfAGuest()
    {
        // The sheet lies over the shop page, which stays the top page, so the guest is still in
        // the shop after closing it.
        TopSellerProductScreen *screen = open(shop(7));
        screen->header()->chatButton()->click();
        QTRY_VERIFY(m_nav->findChild<NotLoggedInBottomSheetWidget *>());
        QCOMPARE(m_nav->topPage(), screen);
    }

    void chatOfACustomer()
    {
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("t"));
        TopSellerProductScreen *screen = open(shop(7));
        // Starts from the other type, so the 1 checked below can only come from the click.
        runController<ChatController>()->setUserTypeIndex(0);
        screen->header()->chatButton()->click();
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("ChatScreen"));
        // A seller's conversation: the inbox's partner type follows.
        QCOMPARE(runController<ChatController>()->userTypeIndex, 1);
        // The chat page gets the partner type too, not only the shared controller.
        QCOMPARE(m_nav->topPage()->property("userType").toInt(), 1);
    }

    // An empty list and a missing one are different states: the first brings the recommended
    // products in its place, the second still counts as loading and shows no title.
    void featuredStates_data()
    {
        QTest::addColumn<int>("kind"); // 0 with products, 1 empty, 2 absent (still loading)
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("recommended");
        QTest::newRow("present") << 0 << "Featured products" << false;
        QTest::newRow("empty") << 1 << "Recommended products" << true;
        QTest::newRow("absent") << 2 << "" << false;
    }
    void featuredStates()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(bool, recommended);
        if (kind == 1)
            m_featured = page(1, 0, {});
        // The error leaves the featured model unset, so the list keeps its loading state even
        // after step 9 has been asked for.
        if (kind == 2)
            m_backend.on("GET", QStringLiteral("/api/v1/seller/7/seller-featured-product"),
                         [](const RecordedRequest &) { return FakeResponse::json({{"message", "x"}}, 500); });
        TopSellerProductScreen *screen = open(shop(7));
        QTRY_VERIFY(steps().contains(9));
        // Waited for, because a ninth request on its way doesn't mean that the title has been
        // drawn.
        QTRY_COMPARE(screen->overview()->titleText(), title);
        QCOMPARE(screen->overview()->recommendedList() != nullptr, recommended);
        QCOMPARE(screen->overview()->featuredList()->isLoading(), kind == 2);
    }

    void noCouponsNoCarousel()
    {
        TopSellerProductScreen *screen = open(shop(7));
        // Waits for the coupon answer first; before it there is no carousel either, and the check
        // below would prove nothing.
        QTRY_VERIFY(c<CouponController>()->couponItemModel);
        QVERIFY(!screen->overview()->couponCarousel());
    }

    void oneCouponStandsStill()
    {
        // With one coupon there is nothing to turn to, so the counter stays at "1/1" and the
        // automatic turning is off.
        m_coupons = {{"coupons", Json::array({coupon("TEN", "discount_on_purchase", "percentage", 10)})}};
        TopSellerProductScreen *screen = open(shop(7));
        QTRY_VERIFY(screen->overview()->couponCarousel());
        QCOMPARE(screen->overview()->counterText(), QStringLiteral("1/1"));
        QVERIFY(!screen->overview()->couponCarousel()->isAutoPlayRunning());
        auto *card = screen->overview()->couponCarousel()->findChild<ShopCouponItem *>();
        QVERIFY(card);
        // The headline may hold invisible direction marks around the number, which are taken out
        // before comparing.
        QCOMPARE(TextDirection::withoutIsolates(card->headline()->text()), QStringLiteral("10.0 % off"));
    }

    void twoCouponsSlide()
    {
        m_coupons = {{"coupons", Json::array({coupon("A", "free_delivery", "amount", 0),
                                              coupon("B", "first_order", "amount", 5)})}};
        TopSellerProductScreen *screen = open(shop(7));
        QTRY_VERIFY(screen->overview()->couponCarousel());
        QCOMPARE(screen->overview()->counterText(), QStringLiteral("1/2"));
        // The index counts from 0 and the counter from 1, so index 1 shows as "2/2". The carousel
        // goes on turning, and both checks poll until they meet the second coupon.
        QTRY_COMPARE(c<CouponController>()->currentIndex, 1);
        QTRY_COMPARE(screen->overview()->counterText(), QStringLiteral("2/2"));
    }

    // On a wide right-to-left page: the tabs right under the header card, one coupon at a
    // card's width (centred), and the page's scroll bar over the content at the reading
    // end instead of a strip of its own beside the banner.
    void widePageLayout()
    {
        // One coupon keeps the card still while it is measured; the ten featured products make the
        // page taller than the window, so that there is something to scroll.
        m_coupons = {{"coupons", Json::array({coupon("TEN", "discount_on_purchase", "percentage", 10)})}};
        m_featured = page(1, 10, {71, 72, 73, 74, 75, 76, 77, 78, 79, 80});
        m_nav->setLayoutDirection(Qt::RightToLeft);
        m_nav->resize(1280, 800);
        TopSellerProductScreen *screen = open(shop(7));
        QTRY_VERIFY(screen->overview()->couponCarousel());
        CarouselWidget *carousel = screen->overview()->couponCarousel();
        // The carousel is held to a card's width instead of stretching over the 1280 pixels of the
        // window.
        QTRY_VERIFY(carousel->width() <= 480);
        // Moved into the page's coordinates, so that its centre can be compared with the middle of
        // the page; 20 pixels of difference are allowed.
        const QRect card(carousel->mapTo(screen, QPoint()), carousel->size());
        QVERIFY(qAbs(card.center().x() - screen->width() / 2) <= 20);

        const int headerBottom = screen->header()->mapTo(screen, QPoint(0, screen->header()->height())).y();
        const int tabsTop = screen->tabButton(0)->mapTo(screen, QPoint()).y();
        QVERIFY2(tabsTop - headerBottom <= 10, qPrintable(QString::number(tabsTop - headerBottom)));

        // The viewport is as wide as the page, so the scroll bar takes no room from the content.
        QCOMPARE(screen->scrollArea()->viewport()->width(), screen->width());
        QTRY_VERIFY(screen->scrollBar()->isVisible());
        // Reading from right to left ends at the left edge, hence x = 0.
        QCOMPARE(screen->scrollBar()->geometry().left(), 0);
        // The bar over the content is a second one; moving it has to move the scroll area's own
        // bar to the same value.
        screen->scrollBar()->setValue(screen->scrollBar()->maximum());
        QCOMPARE(screen->scrollArea()->verticalScrollBar()->value(), screen->scrollBar()->maximum());
        m_nav->setLayoutDirection(Qt::LeftToRight);
        // After the switch to left-to-right the bar goes to the other side. QRect's right edge is
        // left + width - 1, so on a page 1280 wide it is 1279.
        QTRY_COMPARE(screen->scrollBar()->geometry().right(), screen->width() - 1);
    }

    // Another currency is written into the header's minimum order and into the coupons
    // where they stand: the carousel is the one drawn before.
    void amountsFollowTheCurrency()
    {
        QVERIFY(shopCurrenciesIn());
        // The three amounts below are this minimum order of 50, the discount of 5 and the minimum
        // purchase of 20 that coupon() writes into each coupon.
        m_info["minimum_order_amount"] = 50;
        m_coupons = {{"coupons", Json::array({coupon("FIVE", "discount_on_purchase", "amount", 5)})}};
        TopSellerProductScreen *screen = open(shop(7));
        QTRY_VERIFY(c<ShopController>()->sellerInfoModel && screen->overview()->couponCarousel());
        CarouselWidget *carousel = screen->overview()->couponCarousel();
        QVERIFY(carousel->findChild<ShopCouponItem *>());
        // Both sides are passed as functions, so that the labels and the expected prices can be
        // worked out afresh after the currency has changed.
        const CurrencyRoundTrip trip = CurrencyRoundTrip::of(
            [screen, carousel] { return shownLabelTexts(screen->header()) + shownLabelTexts(carousel); },
            [] {
                return QStringList{PriceConverter::convertPrice(50), PriceConverter::convertPrice(5),
                                   PriceConverter::convertPrice(20)};
            });
        const QString failure = trip.failure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The same pointer as before: the amounts were rewritten in place. A rebuilt carousel
        // would start again at its first coupon.
        QCOMPARE(screen->overview()->couponCarousel(), carousel);
    }

    void copyingWithoutACode()
    {
        // A known text goes in first, so the empty clipboard afterwards shows that the copy took
        // place and didn't just find it empty.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        ShopCouponItem item(*readRecord<Coupons>(JsonDocument::fromJson(coupon(nullptr, "x", "amount", 3)).root()));
        item.copyCode();
        QCOMPARE(QApplication::clipboard()->text(), QString());
        // isVisibleTo() is asked because the card itself is never shown, which makes isVisible()
        // false for everything in it.
        QVERIFY(item.copiedTip()->isVisibleTo(&item));
        QVERIFY(!item.expiryLine() || !item.expiryLine()->text().isEmpty());
        Json noDate = coupon("C", "x", "amount", 3);
        // Without an expiry date the card has no expiry line at all, rather than an empty one.
        noDate.erase("plain_expire_date");
        ShopCouponItem undated(*readRecord<Coupons>(JsonDocument::fromJson(noDate).root()));
        QVERIFY(!undated.expiryLine());
    }

    // Fault: a later page of a search asks with the search and filters of its page 1.
    void laterPagesRepeatTheSearch()
    {
        SellerProductQuery query;
        query.search = QStringLiteral("shoes");
        query.categoryIds = QStringLiteral("[3]");
        SellerProductController *products = c<SellerProductController>();
        // waitFor() runs the event loop until the load has finished, so page 2 is asked for only
        // after page 1 and its query are in the controller.
        QCoro::waitFor(products->getSellerProductList(QStringLiteral("7"), 1, query));
        QCoro::waitFor(products->getSellerProductList(QStringLiteral("7"), 2));
        const RecordedRequest second = m_backend.requestsTo(QStringLiteral("/api/v1/seller/7/products")).last();
        // The second call names no query, yet the request has to carry the one from page 1.
        // "%5B3%5D" is "[3]" in its encoded form.
        QVERIFY2(second.rawQuery.contains(QStringLiteral("offset=2&search=shoes&category=%5B3%5D")),
                 qPrintable(second.rawQuery));
        // Two products from each page: the second page is added to the first and doesn't replace
        // it.
        QCOMPARE(products->sellerProductModel->products->size(), size_t(4));
    }

    void allProductsPageToTheirEnd()
    {
        const QString products = QStringLiteral("/api/v1/seller/7/products");
        TopSellerProductScreen *screen = open(shop(7, true));
        QTRY_VERIFY(steps().contains(9));
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        // Setting a scroll bar to the value it already has sends no signal. The step to one before
        // the end makes sure that the last call is a real move, even when the bar was at the end
        // already.
        const auto toEnd = [bar] {
            bar->setValue(bar->maximum() - 1);
            bar->setValue(bar->maximum());
        };
        // Scrolled to the end again as each page comes in, until the three pages show.
        const auto cardsAfterScrolling = [&] {
            toEnd();
            return screen->productList()->cardCount();
        };
        // Three pages of two cards each. The function is called again at every poll, so the page
        // is scrolled on each time the list has grown.
        QTRY_COMPARE(cardsAfterScrolling(), 6);
        QTRY_COMPARE(m_sent->inFlight(), 0);
        // At the last page the end asks for nothing more.
        const int asked = m_sent->countTo(products);
        toEnd();
        QCOMPARE(m_sent->countTo(products), asked);
        QList<int> pages;
        // The clearance list uses the same path, so it is left out by its offer_type; what stays
        // has to be pages 1, 2 and 3, each asked for once and in order.
        for (const RecordedRequest &r : m_backend.requestsTo(products))
            if (r.queryValue(QStringLiteral("offer_type")).isEmpty())
                pages << r.queryValue(QStringLiteral("offset")).toInt();
        QCOMPARE(pages, (QList<int>{1, 2, 3}));
        // The featured grid asks for nothing more, scrolled to its end or filling the page
        // (laid out and its fill check run by the turns of the event loop below).
        screen->tabButton(0)->click();
        QCoreApplication::processEvents();
        toEnd();
        QCoreApplication::processEvents();
        // The one request is step 5 of the loads; scrolling added none.
        QCOMPARE(m_sent->countTo(QStringLiteral("/api/v1/seller/7/seller-featured-product")), 1);
        QCOMPARE(m_sent->inFlight(), 0);
    }

    // The wider window has fewer columns in the shop's product lists, while the recommended grid
    // has two at both widths.
    void gridColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("tablet") << 800 << 3;
        QTest::newRow("desktop") << 1200 << 2;
    }
    void gridColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        // An empty featured list is needed for the recommended grid to appear at all.
        m_featured = page(1, 0, {});
        m_nav->resize(width, 800);
        TopSellerProductScreen *screen = open(shop(7));
        QTRY_VERIFY(screen->overview()->recommendedList());
        QTRY_VERIFY(!screen->overview()->recommendedList()->isLoading());
        QCOMPARE(screen->overview()->recommendedList()->grid()->crossAxisCount(), 2);
        // Asked of the list directly, since with no featured products it has no grid on show to
        // count.
        QCOMPARE(screen->overview()->featuredList()->columns(), columns);
        screen->tabButton(1)->click();
        QTRY_VERIFY(!screen->productList()->isLoading());
        QTRY_COMPARE(screen->productList()->grid()->crossAxisCount(), columns);
    }

    void gridStates()
    {
        SellerProductController *products = c<SellerProductController>();
        // The controller is shared, so products of an earlier case are dropped first. With no
        // model the two lists count as loading.
        products->clearOpenShopProducts();
        ShopProductViewList all(nullptr, 7);
        ShopFeaturedProductViewList featured(nullptr, 7);
        QVERIFY(all.isLoading());
        QVERIFY(featured.isLoading());
        // The models are written directly, without a backend, so the lists learn of it only
        // through notifyListeners().
        products->sellerProductModel = *readRecord<ProductModel>(JsonDocument::fromJson(page(1, 0, {})).root());
        products->sellerWiseFeaturedProductModel = products->sellerProductModel;
        products->notifyListeners();
        QVERIFY(all.isEmpty());
        // Empty is handled in two ways: the full product list shows a view that says so, while the
        // featured list shows nothing and leaves the space to others.
        QVERIFY(all.emptyView() && all.shownView() == static_cast<QWidget *>(all.emptyView()));
        QVERIFY(featured.isEmpty());
        QVERIFY(!featured.shownView());
        products->sellerProductModel = *readRecord<ProductModel>(JsonDocument::fromJson(page(1, 2, {1, 2})).root());
        products->notifyListeners();
        QCOMPARE(all.cardCount(), 2);
        QVERIFY(all.shownView() == static_cast<QWidget *>(all.pager()));
    }

    // Fault: shop A answers late, after B opened; B never shows A's figures or products.
    void anEarlierShopAnswersLate()
    {
        // Only shop A opens while this is set, so its first answer is the single one kept back. B
        // opens after it is cleared and is answered normally, with its own total of 99.
        m_hold = true;
        m_nav->push(new QWidget); // the page the shops are opened from
        m_nav->pushNamed(ShopRoutes::topSellerProduct, shop(7));
        QTRY_COMPARE(m_backend.heldCount(), 1); // A's first step, kept back
        QVERIFY(m_nav->pop());
        m_hold = false;
        m_info["total_product"] = 99;
        TopSellerProductScreen *b = open(shop(8));
        // Checked before B's answers can arrive: opening a shop has to empty the shared models, or
        // the page would start with figures from the shop before.
        QVERIFY(!c<ShopController>()->sellerInfoModel);
        QVERIFY(!c<SellerProductController>()->sellerProductModel);
        QTRY_VERIFY(c<ShopController>()->sellerInfoModel);
        QTRY_VERIFY(c<SellerProductController>()->sellerProductModel);
        // A's answer comes now that B shows its own; nothing else is on its way.
        QCOMPARE(m_backend.releaseHeld(), 1);
        QTRY_COMPARE(m_sent->inFlight(), 0);
        // Shop 8's first product on page 1; an id in the hundreds below 800 would be one of shop
        // 7's.
        QCOMPARE(c<SellerProductController>()->sellerProductModel->products->front().id.value_or(0), 811);
        QVERIFY(b->header()->lineB().contains(QStringLiteral("99")));
        // A stopped after its running step: its clearance list was its only product request.
        QCOMPARE(m_sent->countTo(QStringLiteral("/api/v1/seller/7/products")), 1);
        // The header was asked for once, by B. A had left before its chain got to step 3.
        QCOMPARE(steps().count(3), 1);
    }

    // Fault: a search answered before the chain's slow page 1 keeps its list.
    void aSearchBeatsALateFirstPage()
    {
        // Three answers on one path: the clearance list goes out at once so that the chain moves
        // on, the plain page 1 is kept back, and a search gets product 42, an id that the other
        // two don't have.
        m_backend.on("GET", QStringLiteral("/api/v1/seller/7/products"), [](const RecordedRequest &r) {
            if (r.queryValue(QStringLiteral("offer_type")) == QLatin1String("clearance_sale"))
                return FakeResponse::json(page(1, 0, {}));
            if (r.queryValue(QStringLiteral("search")).isEmpty())
                return held(FakeResponse::json(page(1, 25, {1, 2})));
            return FakeResponse::json(page(1, 1, {42}));
        });
        TopSellerProductScreen *screen = open(shop(7, true));
        QTRY_COMPARE(m_backend.heldCount(), 1); // the chain's page 1, kept back
        screen->searchWidget()->field()->setText(QStringLiteral("lamp"));
        screen->searchWidget()->submit();
        QTRY_VERIFY(c<SellerProductController>()->sellerProductModel);
        QCOMPARE(c<SellerProductController>()->sellerProductModel->products->front().id.value_or(0), 42);
        // The slow page 1 goes out only now, after the search result is shown; it brings products
        // 1 and 2, which must not replace 42.
        QCOMPARE(m_backend.releaseHeld(), 1);
        QTRY_VERIFY(steps().contains(3)); // the slow page 1 has answered
        QCOMPARE(c<SellerProductController>()->sellerProductModel->products->front().id.value_or(0), 42);
    }

    // Fault: leaving during the seller's categories stops the loads and restores the lists.
    void leavingDuringTheCategories()
    {
        // Holds back only the list asked for with a seller, step 8 of the chain. The general list
        // is answered at once, so the lists can be restored while the shop's answer is still out.
        m_backend.on("GET", QStringLiteral("/api/v1/categories"), [](const RecordedRequest &r) {
            const bool shop = !r.queryValue(QStringLiteral("seller_id")).isEmpty();
            Json list = Json::array({{{"id", shop ? 501 : 1}, {"name", shop ? "Shop cat" : "All cat"}}});
            return shop ? held(FakeResponse::json(list)) : FakeResponse::json(list);
        });
        m_nav->push(new QWidget); // the page the shop was opened from
        open(shop(7));
        QTRY_COMPARE(m_backend.heldCount(), 1); // the seller's categories, kept back
        QVERIFY(m_nav->pop());
        // Leaving asks for the general brands again, so a request to this path is expected; it
        // carries no seller and is not step 9.
        QTRY_VERIFY(m_backend.countTo(QStringLiteral("/api/v1/brands")) >= 1);
        // The seller's categories answer after the leaving; then nothing is on its way.
        QCOMPARE(m_backend.releaseHeld(), 1);
        QTRY_COMPARE(m_sent->inFlight(), 0);
        // Step 9 follows the answer to step 8, which came after the page was left, so the chain
        // must have stopped there.
        QVERIFY(!steps().contains(9));
        QCOMPARE(c<CategoryController>()->categoryList.size(), size_t(1));
        // Id 1 is the general category. Had the late answer been taken over, 501 would stand here.
        QCOMPARE(c<CategoryController>()->categoryList.front().id, qint64(1));
    }

    // Fault: the counter of a shop before never points past this shop's coupons.
    void counterStartsAtTheFirstCoupon()
    {
        // As if an earlier shop with at least five coupons had been left at its fifth. Kept as it
        // is, index 4 would show "5/" beside a total of two.
        c<CouponController>()->setCurrentIndex(4);
        m_coupons = {{"coupons", Json::array({coupon("A", "x", "amount", 1), coupon("B", "x", "amount", 2)})}};
        TopSellerProductScreen *screen = open(shop(7));
        QTRY_VERIFY(screen->overview()->couponCarousel());
        QCOMPARE(c<CouponController>()->currentIndex, 0);
        // Only the first two characters are compared, so this check is about the position and not
        // the number of coupons.
        QCOMPARE(screen->overview()->counterText().left(2), QStringLiteral("1/"));
    }
};

QORVEL_TEST_MAIN(TestShopScreen)
#include "tst_shop_screen.moc"
