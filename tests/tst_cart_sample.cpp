// The cart and its shipping choice against the sample shop's cart and account modules,
// end to end: through the registry, as the program runs, and on the dashboard's badge;
// a guest's lines after a sign-in.
#include "app_context.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "common/basewidget/navigator.h"
#include "data/local/cache_response.h"
#include "di_container.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/dashboard/widgets/navigation_item_button.h"
#include "features/dashboard/widgets/qorvel_navigation_bar.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "helper/responsive_helper.h"

#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>

#include <map>

// Every case runs against a program of its own: init() clears the stored data, starts the program
// and names a fresh guest, and cleanup() takes the program down again. The cases talk to the
// controllers through the navigator's context, as the pages do, and load the cart themselves
// before they look at its lines.
class TestCartSample : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void sampleCartReadsWhole();
    void everyCallAnswers();
    void shippingOffersReadAndAChoiceIsKept();
    void badgeShowsTheLinesAlsoOfflineAndGoesAtSignOut();
    void aGuestsLineSurvivesSignIn();

private:
    bool start();
    // Read from the context at each use. A pointer kept across start() would belong to the
    // registry that start() has reset, and the badge case starts the program twice.
    CartController *cart() { return navigatorKey.currentContext()->read<CartController>(); }
    ShippingController *shipping() { return navigatorKey.currentContext()->read<ShippingController>(); }
    std::vector<std::vector<CartModel>> groups() const;
    int badge(DashBoardScreen *dashboard) const;

    SampleShopFixture m_sample{{registerAuth, registerCart}};
    // The window is made in start() and deleted by cleanup(). The navigator below is its child and
    // goes with it, so it needs no delete of its own.
    QWidget *m_window = nullptr;
    Navigator *m_navigator = nullptr;
};

void TestCartSample::initTestCase()
{
    QVERIFY(m_sample.listen());
}

bool TestCartSample::start()
{
    // Both registries are emptied before the program registers anything, because a case may start
    // it a second time. start() leaves the stored data alone, which lets that second start find
    // the cart of the first one.
    navigatorKey.reset();
    sl.reset();
    if (!m_sample.startProgram()) {
        qWarning() << "init failed:" << m_sample.error();
        return false;
    }
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(m_window);
    layout->addWidget(m_navigator);
    navigatorKey.attach().setNavigator(m_navigator);
    ResponsiveHelper::setRootWidget(m_window);
    return true;
}

void TestCartSample::init()
{
    // The stored data is cleared here and not in start(), so that it goes between cases but lives
    // through a second start inside a case.
    TestEnv::wipeUserData();
    resetDatabaseForTests();
    // The badge case leaves the backend stopped, so the case after it has to bring it up again
    // before the program starts.
    if (!m_sample.backend().isRunning())
        QVERIFY(m_sample.backend().restart());
    m_sample.pointProgram();
    QVERIFY(start());
    // Each test case is another guest, with the sample cart of its own (a new guest's
    // cart is empty).
    static int guest = 9000;
    // The counter is static and raised before use: the first case is guest 9001, the next 9002.
    // The id is saved after start(), which has reset the registry that holds the auth service, and
    // the shop's cart is given to the same id.
    sl.get<AuthServiceInterface>()->saveGuestId(QString::number(++guest));
    m_sample.shop().giveSampleCart(std::to_string(guest));
}

void TestCartSample::cleanup()
{
    // The window goes first, so the pages in it are destroyed while the services they were built
    // on are still registered.
    delete m_window;
    m_window = nullptr;
    m_navigator = nullptr;
    navigatorKey.reset();
    sl.reset();
    resetDatabaseForTests();
}

// Sorts the cart's lines into groups in the order in which each group first appears, not in the
// map's order, because the shipping case addresses groups by position. Lines of groups a, b, a
// give two groups, the first with lines one and three. Lines without a group id share one group
// under the empty key.
std::vector<std::vector<CartModel>> TestCartSample::groups() const
{
    std::vector<std::vector<CartModel>> out;
    std::map<QString, size_t> index;
    for (const CartModel &line : navigatorKey.currentContext()->read<CartController>()->cartList) {
        const QString group = line.cart_group_id.value_or(QString());
        if (!index.count(group)) {
            index[group] = out.size();
            out.emplace_back();
        }
        out[index[group]].push_back(line);
    }
    return out;
}

// The cart is the third button. With fewer buttons the answer is -1, which no expected count
// equals, so a comparison fails instead of reading past the end.
int TestCartSample::badge(DashBoardScreen *dashboard) const
{
    const QList<NavigationItemButton *> buttons = dashboard->bottomBar()->buttons();
    return buttons.size() > 2 ? buttons[2]->item().badgeCount : -1;
}

void TestCartSample::sampleCartReadsWhole()
{
    const ApiResponse response = QCoro::waitFor(cart()->getCartData());
    QVERIFY(response.isOk());
    const std::vector<CartModel> &lines = cart()->cartList;
    QCOMPARE(lines.size(), size_t(5));
    QCOMPARE(groups().size(), size_t(3));
    int checked = 0;
    int aboveStock = 0;
    int digital = 0;
    int inHouse = 0;
    for (const CartModel &line : lines) {
        checked += line.is_checked ? 1 : 0;
        QVERIFY(line.product && line.product->thumbnail_full_url);
        QVERIFY(line.product->thumbnail_full_url->pathOrEmpty().startsWith(m_sample.baseUrl()));
        // Stock counts for physical lines alone. A product that names no stock is taken as having
        // 0, so a positive quantity of it would count as above stock.
        if (line.product_type == QLatin1String("physical") && line.quantity > line.product->total_current_stock.value_or(0))
            ++aboveStock;
        digital += line.product_type == QLatin1String("digital") ? 1 : 0;
        inHouse += line.seller_is == QLatin1String("admin") ? 1 : 0;
        QVERIFY(line.shop && line.free_delivery_order_amount && line.minimum_order_amount_info);
    }
    QVERIFY(checked > 0 && checked < 5);
    QCOMPARE(aboveStock, 1);
    QCOMPARE(digital, 1);
    QCOMPARE(inHouse, 2);
}

void TestCartSample::everyCallAnswers()
{
    QCoro::waitFor(cart()->getCartData());
    // A copy, because the calls below change the list and the old quantity and id are still needed
    // for comparison and for the removal at the end.
    const CartModel first = cart()->cartList.front();
    const ApiResponse updated = QCoro::waitFor(cart()->updateCartProductQuantity(*first.id, first.quantity + 1, true, 0));
    QVERIFY(updated.isOk());
    QCOMPARE(cart()->cartList.front().quantity, first.quantity + 1);

    const CartModel second = cart()->cartList[1];
    QVERIFY(!second.is_checked);
    QCoro::waitFor(cart()->addRemoveCartSelectedItem({*second.id}, true));
    QVERIFY(cart()->cartList[1].is_checked);

    CartModelBody body;
    body.id = 132; // a mug
    body.quantity = 2;
    const ApiResponse added = QCoro::waitFor(cart()->addToCartAPI(body, {}, {}));
    QVERIFY(added.isOk());
    // The new line arrives with a reload that may end after the answer to the adding, hence the
    // wait: five sample lines and the mug make six.
    QTRY_COMPARE(cart()->cartList.size(), size_t(6));

    body.id = 138; // out of stock
    const ApiResponse refused = QCoro::waitFor(cart()->addToCartAPI(body, {}, {}));
    // The refusal is read from the status field in the answer's body, where 0 means that nothing
    // was added.
    QCOMPARE(refused.body()["status"].toInt64(), std::optional<qint64>(0));

    const ApiResponse restock = QCoro::waitFor(cart()->restockRequest(body, {}, {}, {}, QString()));
    QVERIFY(restock.isOk());

    QCoro::waitFor(cart()->removeFromCartAPI(*first.id, 0));
    QTRY_COMPARE(cart()->cartList.size(), size_t(5));
}

void TestCartSample::shippingOffersReadAndAChoiceIsKept()
{
    QCoro::waitFor(cart()->getCartData());
    QCoro::waitFor(shipping()->getShippingMethod(groups()));
    QCOMPARE(shipping()->shippingList->size(), size_t(3));
    for (const ShippingModel &entry : *shipping()->shippingList)
        QVERIFY2(entry.shippingMethodList.size() >= 2, qPrintable(entry.cartGroupId));
    // The in-house group has a choice from the start, the others none.
    QCOMPARE(shipping()->chosenShippingList.size(), size_t(1));
    QCOMPARE((*shipping()->shippingList)[0].shippingIndex, 0);
    QCOMPARE((*shipping()->shippingList)[1].shippingIndex, -1);

    const ShippingModel &seller = (*shipping()->shippingList)[1];
    // The second method of the second group, so position 1 is what the index must show once the
    // choice has been stored.
    const qint64 express = *seller.shippingMethodList[1].id;
    QCoro::waitFor(shipping()->addShippingMethod(express, seller.cartGroupId));
    QTRY_COMPARE(shipping()->chosenShippingList.size(), size_t(2));
    // Loading again makes the index come from the shop's answer and not from what the controller
    // remembered of the choice.
    QCoro::waitFor(shipping()->getShippingMethod(groups()));
    QCOMPARE((*shipping()->shippingList)[1].shippingIndex, 1);

    // The admin list replaces the three groups' entries with a single one that holds the three
    // methods.
    QCoro::waitFor(shipping()->getAdminShippingMethodList());
    QCOMPARE(shipping()->shippingList->size(), size_t(1));
    QCOMPARE(shipping()->shippingList->front().shippingMethodList.size(), size_t(3));
}

void TestCartSample::badgeShowsTheLinesAlsoOfflineAndGoesAtSignOut()
{
    const QString guest = navigatorKey.currentContext()->read<AuthController>()->getGuestToken();
    auto *dashboard = new DashBoardScreen(false);
    m_navigator->push(dashboard, QStringLiteral("DashBoardScreen"));
    m_window->resize(400, 800);
    m_window->show();
    QTRY_COMPARE(badge(dashboard), 5);

    // The next start without the shop: the stored cart still counts.
    m_sample.backend().stop();
    // start() makes a new window without deleting the old one, so the old one has to go here.
    delete m_window;
    m_window = nullptr;
    QVERIFY(start());
    sl.get<AuthServiceInterface>()->saveGuestId(guest);
    dashboard = new DashBoardScreen(false);
    m_navigator->push(dashboard, QStringLiteral("DashBoardScreen"));
    m_window->resize(400, 800);
    m_window->show();
    QTRY_COMPARE(badge(dashboard), 5);
    // The load that fails without the shop must be over before the guest leaves, or it would still
    // be running during the sign-out.
    QTRY_VERIFY(!cart()->isLoading);

    // The guest leaves: the next person sees no cart, not even from the store.
    navigatorKey.currentContext()->read<AuthController>()->clearSharedData();
    QTRY_COMPARE(badge(dashboard), 0);
    QTRY_VERIFY(!QCoro::waitFor(database().getCacheResponseById(CartController::cartEndPoint)));
}

// What a shopper put in the cart before signing in is in the cart after it: the sign-in
// names the guest, and the shop moves the guest's lines to the customer.
void TestCartSample::aGuestsLineSurvivesSignIn()
{
    AuthServiceInterface *auth = sl.get<AuthServiceInterface>().get();
    // Ids given out by init() begin at 9001, so 8001 has had no sample cart.
    auth->saveGuestId(QStringLiteral("8001")); // a new guest: nothing in the cart
    QCoro::waitFor(cart()->getCartData());
    QVERIFY(cart()->cartList.empty());

    CartModelBody body;
    body.id = 132; // a mug
    body.quantity = 2;
    QVERIFY(QCoro::waitFor(cart()->addToCartAPI(body, {}, {})).isOk());
    QTRY_COMPARE(cart()->cartList.size(), size_t(1));

    // The sample customer, whose own cart holds ten lines.
    SignInController *account = navigatorKey.currentContext()->read<SignInController>();
    const ResponseModel signedIn =
        QCoro::waitFor(account->login(QStringLiteral("+9647801234567"), QStringLiteral("qorvel-sample")));
    QVERIFY(signedIn.isSuccess);
    QTRY_VERIFY(auth->isLoggedIn());
    const RecordedRequest signIn = m_sample.backend().requestsTo(QStringLiteral("/api/v1/auth/login")).constLast();
    // A request without the field yields an empty string here, so the comparison fails with both
    // values shown instead of throwing.
    QCOMPARE(signIn.json().value("guest_id", std::string()), std::string("8001"));

    QCoro::waitFor(cart()->getCartData());
    // The customer's ten lines and the guest's one.
    QCOMPARE(cart()->cartList.size(), size_t(11));
    const auto mug = std::find_if(cart()->cartList.begin(), cart()->cartList.end(),
                                  [](const CartModel &line) { return line.product_id == 132; });
    QVERIFY(mug != cart()->cartList.end());
    QCOMPARE(mug->quantity, 2);
    // The guest's cart went with the guest: a guest of that id starts anew.
    auth->clearSharedData();
    auth->saveGuestId(QStringLiteral("8001"));
    QCoro::waitFor(cart()->getCartData());
    QVERIFY(cart()->cartList.empty());
}

QORVEL_TEST_MAIN(TestCartSample)
#include "tst_cart_sample.moc"
