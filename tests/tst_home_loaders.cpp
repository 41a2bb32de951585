// The three home layouts' loads: which operations each starts, in which order, for
// start-up and refresh, guests and customers, and what the controllers already hold;
// and how a load waits when one of them fails.
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "fake_backend.h"
#include "features/address/controllers/address_controller.h"
#include "features/home/domain/services/home_load.h"
#include "features/home/screens/aster_theme_home_screen.h"
#include "features/home/screens/fashion_theme_home_screen.h"
#include "features/home/screens/home_screens.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/shop/controllers/shop_controller.h"
#include "helper/json_full.h"
#include "screen_test_program.h"
#include "test_env.h"
#include "utill/app_constants.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Picks which loadData the helper load() calls. As the type of a test data column, it lets one
// test body cover all three layouts.
enum class Layout { home, aster, fashion };

// The order here is the expected start order, since startedRows compares whole lists. Data rows
// pick entries by position, counted from 1, so inserting or moving a name shifts the numbers in
// every data row that uses this table.
const QStringList kDefaultRows{"getCategoryList",       "getBannerList",     "getLatestProductList",
                               "getFeaturedProductList", "getTopSellerList",  "getAllSellerList",
                               "getAddressList",         "getCartData",       "getHomeCategoryProductList",
                               "getBrandList",           "getFeaturedDealList", "getLProductList",
                               "getRecommendedProduct",  "getClearanceAllProductList", "getNotificationList",
                               "getUserInfo"};
// Positions 3, 4, 8 and 9 are the ones a start-up leaves out. The order page stands last, and
// theOrderAgainPageWhileItHoldsNoOrders relies on that when it looks at the last started row.
const QStringList kAsterRows{"getAllSellerList",       "getCartData",          "getBannerList",
                             "getCategoryList",        "getHomeCategoryProductList", "getTopSellerList",
                             "getBrandList",           "getLatestProductList", "getFeaturedProductList",
                             "getFeaturedDealList",    "getLProductList",      "getRecommendedProduct",
                             "findWhatYouNeed",        "getJustForYouProduct", "getMoreStore",
                             "getClearanceAllProductList", "getNotificationList", "getUserInfo",
                             "getShopAgainFromRecentStore", "getOrderList"};
// Here the start-up leaves out positions 2 to 5, and 18 and 19 are asked for only by a customer.
const QStringList kFashionRows{"getAllSellerList",     "getBannerList",        "getCategoryList",
                               "getLatestProductList", "getFeaturedProductList", "getCartData",
                               "getHomeCategoryProductList", "getTopSellerList", "getBrandList",
                               "getFeaturedDealList",  "getLProductList",      "getRecommendedProduct",
                               "getMostDemandedProduct", "getMostSearchingProduct", "getClearanceAllProductList",
                               "getMoreStore",         "getNotificationList",  "getUserInfo",
                               "getShopAgainFromRecentStore"};

// Rows by their numbers in the layout's table (from 1).
QStringList rows(const QStringList &table, std::initializer_list<int> numbers)
{
    QStringList picked;
    // Names come out in the order of the numbers given: {5, 6, 8} on kDefaultRows yields
    // getTopSellerList, getAllSellerList, getCartData. A number below 1 or past the table's end
    // breaks the precondition of at().
    for (int n : numbers)
        picked << table.at(n - 1);
    return picked;
}

// Both ends are included and counted from 1, so range(kDefaultRows, 1, 15) leaves out only
// getUserInfo. When from is greater than to, the list is empty.
QStringList range(const QStringList &table, int from, int to)
{
    QStringList picked;
    for (int n = from; n <= to; ++n)
        picked << table.at(n - 1);
    return picked;
}

// Hands on the layout's own task without being a coroutine itself. The fashion case leaves the
// switch so that the last return also covers it and every path returns a task.
QCoro::Task<HomeLoadResult> load(Layout layout, bool reload, bool firstScreenStarted)
{
    switch (layout) {
    case Layout::home:
        return HomePage::loadData(reload, firstScreenStarted);
    case Layout::aster:
        return AsterThemeHomeScreen::loadData(reload, firstScreenStarted);
    case Layout::fashion:
        break;
    }
    return FashionThemeHomePage::loadData(reload, firstScreenStarted);
}

// Stands in for a load that succeeds. The counter rises only after the timer has fired, so it
// shows that the operation was waited for and not merely started. The int behind done must outlive
// the task.
QCoro::Task<void> finishesAfter(std::chrono::milliseconds delay, int *done)
{
    // The timer is a local of the coroutine, so it lives in the coroutine's frame across the
    // suspension.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
    ++*done;
}

// Stands in for a load that fails. The throw comes after a suspension, so the error turns up while
// other operations are still running and not at the moment of starting.
QCoro::Task<void> throwsAfter(std::chrono::milliseconds delay)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
    throw std::runtime_error("load failed");
}

} // namespace

// Lets Layout travel through the test data table as a Qt meta type. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Layout)

class TestHomeLoaders : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Owned by the test: init() creates it and cleanup() deletes it.
    Navigator *m_nav = nullptr;

    // Reads the controller through the current navigator's context, so it works only between
    // init() and cleanup(). A test that prepares state this way reaches the controllers of its own
    // navigator.
    template<typename T>
    T *controller() const
    {
        return navigatorKey.currentContext()->read<T>();
    }

    // A stored token is all that makes the tests' customer; a guest is the same set-up without
    // one. It has to be stored before the load starts.
    void signIn() { sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1")); }

    // Addresses, profile and a non-empty notification page already held.
    void holdAccountLists()
    {
        // One blank entry is enough, but it must be there: an empty address list counts as not
        // held and is asked for again.
        controller<AddressController>()->addressList = std::vector<AddressModel>(1);
        controller<ProfileController>()->userInfoModel = ProfileModel();
        NotificationItemModel page;
        page.notification = std::vector<NotificationItem>(1);
        controller<NotificationController>()->notificationItemModel = page;
        // One order in the delivered page keeps getOrderList out of a start-up. With no orders in
        // it the row would run, as theOrderAgainPageWhileItHoldsNoOrders shows.
        OrderModel delivered;
        delivered.orders = std::vector<Orders>(1);
        controller<OrderController>()->reorderModel = delivered;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to be up before the program is started against it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    // Each data row gets a new navigator and begins as a guest. The request checks expect counts
    // from the current run alone: banners are asked for by a default refresh, yet must count as
    // not asked in the aster start-up after it.
    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken));
    }

    // Qt Test calls this after a failed test too, so the token cannot leak into the next one. The
    // key is reset as well, as it would otherwise go on naming the deleted navigator.
    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
        sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken));
    }

    void startedRows_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QStringList>("expected");
        const QStringList &d = kDefaultRows;
        // Positions 1 to 4 are missing because the first screen has already started them; 7, 15
        // and 16 because addresses, notifications and profile are held.
        QTest::newRow("default start-up, customer, all held")
            << Layout::home << false << true << true << rows(d, {5, 6, 8, 9, 10, 11, 12, 13, 14});
        QTest::newRow("default start-up, customer, nothing held")
            << Layout::home << false << true << false << rows(d, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        QTest::newRow("default start-up, guest")
            << Layout::home << false << false << false << rows(d, {5, 6, 8, 9, 10, 11, 12, 13, 14, 15});
        // A refresh asks again for held addresses and notifications, but not for a held profile,
        // hence 15 rows and not 16.
        QTest::newRow("default refresh, customer, all held") << Layout::home << true << true << true << range(d, 1, 15);
        // The held addresses are not asked for again here, although the customer's refresh above
        // does so: row 7 needs a customer.
        QTest::newRow("default refresh, guest")
            << Layout::home << true << false << true
            << rows(d, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15});
        const QStringList &a = kAsterRows;
        QTest::newRow("aster start-up, guest")
            << Layout::aster << false << false << false
            << rows(a, {1, 2, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17});
        QTest::newRow("aster refresh, customer, nothing held") << Layout::aster << true << true << false << range(a, 1, 20);
        // Row 19 stays although everything is held, while 17, 18 and 20 drop out. The refresh
        // below brings 17 and 20 back, but not the profile at 18.
        QTest::newRow("aster start-up, customer, all held")
            << Layout::aster << false << true << true << rows(a, {1, 2, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 19});
        QTest::newRow("aster refresh, customer, all held")
            << Layout::aster << true << true << true << rows(a, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20});
        const QStringList &f = kFashionRows;
        QTest::newRow("fashion start-up, customer, all held")
            << Layout::fashion << false << true << true << rows(f, {1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19});
        QTest::newRow("fashion refresh, guest") << Layout::fashion << true << false << false << range(f, 1, 17);
    }

    void startedRows()
    {
        QFETCH(Layout, layout);
        QFETCH(bool, reload);
        QFETCH(bool, signedIn);
        QFETCH(bool, held);
        QFETCH(QStringList, expected);
        if (signedIn)
            signIn();
        if (held)
            holdAccountLists();
        // A start-up is run as "first screen already started" and a refresh as the opposite, so
        // one flag sets both arguments. waitFor runs the event loop until the whole load has
        // ended.
        const HomeLoadResult result = QCoro::waitFor(load(layout, reload, !reload));
        QCOMPARE(result.startedRows, expected);
        QVERIFY(!result.failure);
        // What went to the backend follows the rows.
        const auto asked = [this](const QString &path) { return m_backend.countTo(path) > 0; };
        // Comparing two bools checks both directions: a listed row must have reached the backend,
        // and an unlisted one must not have.
        QCOMPARE(asked(QStringLiteral("/api/v1/banners")), expected.contains(QStringLiteral("getBannerList")));
        QCOMPARE(asked(QStringLiteral("/api/v1/categories")), expected.contains(QStringLiteral("getCategoryList")));
        QCOMPARE(asked(QStringLiteral("/api/v1/customer/address/list")),
                 expected.contains(QStringLiteral("getAddressList")));
        QCOMPARE(asked(QStringLiteral("/api/v1/customer/info")), expected.contains(QStringLiteral("getUserInfo")));
        QCOMPARE(asked(QStringLiteral("/api/v1/notifications")),
                 expected.contains(QStringLiteral("getNotificationList")));
        QCOMPARE(asked(QStringLiteral("/api/v1/seller/more")), expected.contains(QStringLiteral("getMoreStore")));
        QCOMPARE(asked(QStringLiteral("/api/v1/customer/order/list")), expected.contains(QStringLiteral("getOrderList")));
        // The cart is in every expected list, for guests too, so it needs no condition.
        QVERIFY(asked(QStringLiteral("/api/v1/cart")));
    }

    // The order-again page is asked for on a start-up while it holds no orders (none yet,
    // or an empty page), and by a guest never.
    void theOrderAgainPageWhileItHoldsNoOrders()
    {
        signIn();
        holdAccountLists();
        controller<OrderController>()->reorderModel = OrderModel();
        HomeLoadResult result = QCoro::waitFor(AsterThemeHomeScreen::loadData(false, true));
        // Checking the last entry also checks that the order page is started after the other rows.
        QCOMPARE(result.startedRows.last(), QStringLiteral("getOrderList"));
        controller<OrderController>()->reorderModel.reset();
        result = QCoro::waitFor(AsterThemeHomeScreen::loadData(false, true));
        QCOMPARE(result.startedRows.last(), QStringLiteral("getOrderList"));
        // Holds the requests of both runs above; the first must ask for page offset 1 with
        // delivered orders only.
        const QList<RecordedRequest> asked = m_backend.requestsTo(QStringLiteral("/api/v1/customer/order/list"));
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first().queryValue(QStringLiteral("offset")), QStringLiteral("1"));
        QCOMPARE(asked.first().queryValue(QStringLiteral("status")), QStringLiteral("delivered"));
        sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken));
        // A refresh is the stricter case for a guest, because for a customer it asks for the order
        // page even when one is held.
        result = QCoro::waitFor(AsterThemeHomeScreen::loadData(true, false));
        QVERIFY(!result.startedRows.contains(QStringLiteral("getOrderList")));
    }

    // An empty address book is asked for on every run, not only on a refresh.
    void emptyAddressBookIsAskedEachTime()
    {
        signIn();
        holdAccountLists();
        // A list that is present but empty replaces the one-entry list, which alone would have
        // kept the row out of this start-up.
        controller<AddressController>()->addressList = std::vector<AddressModel>();
        const HomeLoadResult result = QCoro::waitFor(HomePage::loadData(false, true));
        QVERIFY(result.startedRows.contains(QStringLiteral("getAddressList")));
    }

    // A failing operation does not end the wait: the others finish, then its error is told.
    void oneFailureWaitsForTheRest()
    {
        int done = 0;
        std::vector<HomeLoadRow> table;
        // The empty second member means no condition, so the row always starts. The lambdas only
        // pass their arguments to a coroutine and are not coroutines themselves, so nothing reads
        // their captures after the call.
        table.push_back({QStringLiteral("slow"), {}, [&done] { return finishesAfter(60ms, &done); }});
        table.push_back({QStringLiteral("fails"), {}, [] { return throwsAfter(5ms); }});
        table.push_back({QStringLiteral("skipped"), [] { return false; }, [&done] { return finishesAfter(1ms, &done); }});
        table.push_back({QStringLiteral("quick"), {}, [&done] { return finishesAfter(1ms, &done); }});
        const HomeLoadResult result = QCoro::waitFor(HomeLoad::run(std::move(table)));
        // This is the order of starting, not of finishing: "slow" comes first though it ends last,
        // and "skipped" is absent because its condition is false.
        QCOMPARE(result.startedRows, (QStringList{"slow", "fails", "quick"}));
        // "slow" and "quick" each add one. A wait that ended at the failure after 5 ms would miss
        // the 60 ms operation and give 1.
        QCOMPARE(done, 2);
        // The failure holds the exception's type name, not its message "load failed".
        QCOMPARE(result.failure, std::optional<QString>(QStringLiteral("std::runtime_error")));
    }

    // A start-up run and a refresh side by side leave one copy of the more stores.
    void overlappingRunsKeepOneMoreStoreList()
    {
        Json stores = Json::array();
        for (int id = 1; id <= 3; ++id)
            stores.push_back({{"id", id}, {"name", "Shop " + std::to_string(id)}});
        m_backend.onJson("GET", QStringLiteral("/api/v1/seller/more"), stores);
        // Both tasks are created before either is waited for. A QCoro task starts running when
        // called, so the second begins while the first is still open; waiting for the first before
        // creating the second would remove the overlap.
        QCoro::Task<HomeLoadResult> first = FashionThemeHomePage::loadData(false, true);
        QCoro::Task<HomeLoadResult> second = FashionThemeHomePage::loadData(true);
        const HomeLoadResult a = QCoro::waitFor(std::move(first));
        const HomeLoadResult b = QCoro::waitFor(std::move(second));
        QVERIFY(a.startedRows.contains(QStringLiteral("getMoreStore")));
        QVERIFY(b.startedRows.contains(QStringLiteral("getMoreStore")));
        // Both runs really ask, so the list of 3 below is not owed to a dropped request. Appending
        // both answers would have given 6.
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/seller/more")), 2);
        QCOMPARE(controller<ShopController>()->moreStoreList.size(), size_t(3));
    }
};

QORVEL_TEST_MAIN(TestHomeLoaders)
#include "tst_home_loaders.moc"
