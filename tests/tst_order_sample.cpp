// The orders end to end: the program's own registry, routes and screens against the
// sample shop's accounts and orders, driven from the dashboard as a shopper would.
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/more/more_routes.h"
#include "features/more/screens/more_screen.h"
#include "features/more/widgets/more_horizontal_section.h"
#include "features/more/widgets/square_button_widget.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/order_routes.h"
#include "features/order/screens/order_screen.h"
#include "features/order/screens/tracking_result_screen.h"
#include "features/order/widgets/order_type_button.h"
#include "features/order/widgets/order_widget.h"
#include "features/order/widgets/status_stepper_widget.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "features/order_details/domain/services/order_details_rules.h"
#include "features/order_details/screens/order_details_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "core/money/price_converter.h"

#include "money_testing.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QCoro/QCoroTask>

#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <set>

namespace {

using Json = nlohmann::ordered_json;

// The counts expected below (8 running, 5 canceled and 12 delivered orders) belong to this
// account, so a change to its sample orders has to be carried into the cases.
const QString kCustomer = QStringLiteral("+9647801234567");
const QString kNewCustomer = QStringLiteral("+9647801234569");
const QString kPassword = QStringLiteral("qorvel-sample");
const QString kList = QStringLiteral("/api/v1/customer/order/list");

// A set drops duplicates, so comparing it tells which statuses are on screen but not how many
// cards have each. A card without a status adds an empty string, which makes an exact comparison
// fail instead of passing unnoticed.
std::set<QString> statusesOf(const OrderScreen *screen)
{
    std::set<QString> out;
    for (const OrderWidget *card : screen->cards())
        out.insert(card->order().order_status.value_or(QString()));
    return out;
}

} // namespace

class OrderSampleTest : public QObject
{
    Q_OBJECT

private:
    // Built along with the test object but started only in initTestCase, where a failure can be
    // reported with its reason.
    SampleShopFixture m_sample{{registerAuth, registerOrders}};
    // Fetched again in init for each case, because cleanup closes the window that the last one
    // came with.
    Navigator *m_nav = nullptr;

    AuthController *auth() const { return runController<AuthController>(); }
    OrderController *orders() const { return runController<OrderController>(); }

    // Blocks until the login has been answered, then opens the dashboard again, since the one from
    // init was opened for a guest. The conditions run left to right, so a refused login leaves the
    // guest's dashboard in place and returns false.
    bool signInAs(const QString &phone)
    {
        const ResponseModel result = QCoro::waitFor(runController<SignInController>()->login(phone, kPassword));
        return result.isSuccess && auth()->isLoggedIn() && m_sample.openDashboard(DashBoardArgs{true});
    }
    // Returns null when the top page is not the dashboard or its fourth tab is not the order list.
    // It does not wait for the orders, so callers wait for the state they need.
    OrderScreen *openOrdersTab()
    {
        auto *dashboard = m_sample.top<DashBoardScreen>();
        if (!dashboard)
            return nullptr;
        dashboard->setPage(3);
        return qobject_cast<OrderScreen *>(dashboard->tabScreen(3));
    }
    // Returns the first match in list order, or null. An order without a status never matches, as
    // an empty optional is unequal to any string.
    OrderWidget *cardWithStatus(OrderScreen *screen, const char *status)
    {
        for (OrderWidget *card : screen->cards())
            if (card->order().order_status == QLatin1String(status))
                return card;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error())); }

    // The session is cleared before the dashboard opens, so every case begins as a guest whatever
    // the one before it did. The guest case relies on this, and the others sign in themselves.
    void init()
    {
        QVERIFY(m_sample.openWindow(QSize(420, 800)));
        m_nav = m_sample.navigator();
        auth()->clearSharedData();
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    void cleanup() { m_sample.closeWindow(); }

    void theCustomerBrowsesTheirOrders()
    {
        QVERIFY(signInAs(kCustomer));
        OrderScreen *screen = openOrdersTab();
        QVERIFY(screen);
        // The answer comes in through the event loop, so the state is polled; a plain comparison
        // here could still see the list loading.
        QTRY_COMPARE(screen->state(), OrderScreen::State::list);
        QVERIFY(!screen->appBar()->backButton()->isVisibleTo(screen));
        // This count holds before the cancelling case further down, which takes one order off this
        // tab. Qt Test runs the cases in the order they are declared.
        QCOMPARE(screen->cards().size(), 8);
        QCOMPARE(statusesOf(screen), (std::set<QString>{QStringLiteral("pending"), QStringLiteral("confirmed"),
                                                         QStringLiteral("processing"), QStringLiteral("out_for_delivery")}));

        // The canceled tab: canceled, failed, returned and not delivered.
        QTest::mouseClick(screen->typeButtons()[2], Qt::LeftButton);
        // The list state alone could still be that of the running tab. A "failed" card settles it,
        // because the running tab's statuses, compared just above, do not include it.
        QTRY_VERIFY(screen->state() == OrderScreen::State::list && orders()->selectedType == QLatin1String("canceled")
                    && statusesOf(screen).count(QStringLiteral("failed")));
        QCOMPARE(screen->cards().size(), 5);

        // The delivered tab, scrolled to its second page.
        QTest::mouseClick(screen->typeButtons()[1], Qt::LeftButton);
        QTRY_VERIFY(screen->state() == OrderScreen::State::list
                    && statusesOf(screen) == std::set<QString>{QStringLiteral("delivered")});
        // The first page holds ten of the twelve delivered orders, which leaves two for the second
        // page.
        QCOMPARE(screen->cards().size(), 10);
        QCOMPARE(screen->pager()->pageCount(), 2);
        // One of them was made at a shop's till, 10 % off its items.
        bool till = false;
        for (const OrderWidget *card : screen->cards())
            till = till || card->order().isPos();
        QVERIFY(till);
        // A scroll to the end asks for the next page, and the loop stops once all twelve cards are
        // there. The limit of five rounds turns a list that does not grow into a failed count
        // below instead of an endless loop.
        for (int round = 0; round < 5 && screen->cards().size() < 12; ++round) {
            QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
            // Until the cards are laid out the bar has no range, and setting its value to a
            // maximum of 0 would scroll nothing.
            QTRY_VERIFY(!screen->pager()->isLoading() && bar->maximum() > 0);
            bar->setValue(bar->maximum());
            QTRY_VERIFY(!screen->pager()->isLoading());
        }
        QCOMPARE(screen->cards().size(), 12);
        const QList<RecordedRequest> pages = m_sample.backend().requestsTo(kList);
        // The offset counts pages, not orders: the second page is asked for as 2, not as 10.
        QCOMPARE(pages.last().queryValue(QStringLiteral("offset")), QStringLiteral("2"));
        QCOMPARE(pages.last().queryValue(QStringLiteral("status")), QStringLiteral("delivered"));

        // A card opens the order's page.
        OrderWidget *card = screen->cards().last();
        // The last card came with the second page, so the click also shows that cards added later
        // open their order. The id is read before the click, to be compared with what the new page
        // was given.
        const qint64 id = *card->order().id;
        QTest::mouseClick(card, Qt::LeftButton);
        QTRY_COMPARE(m_nav->topRouteName(), OrderRoutes::orderDetails);
        auto *details = qobject_cast<OrderDetailsScreen *>(m_nav->topPage());
        QVERIFY(details);
        QCOMPARE(details->args().orderId, id);

        // Back on the dashboard, the list is as it was.
        m_nav->pop();
        QTRY_VERIFY(screen->isVisible());
        QCOMPARE(orders()->selectedType, QStringLiteral("delivered"));
        // Still twelve and not ten: coming back neither reloads the first page nor drops the
        // second.
        QCOMPARE(screen->cards().size(), 12);
    }

    void theMenuOpensTheOrdersWithAWayBack()
    {
        QVERIFY(signInAs(kCustomer));
        auto *dashboard = m_sample.top<DashBoardScreen>();
        dashboard->setPage(4);
        auto *more = qobject_cast<MoreScreen *>(dashboard->tabScreen(4));
        QVERIFY(more);
        // The tile is waited for, since the menu may not have it yet when the tab is selected.
        QTRY_VERIFY(more->section()->tile(MoreRoutes::order));
        SquareButtonWidget *tile = more->section()->tile(MoreRoutes::order);
        // The flag travels in the tile's arguments. It is checked here at its source and again on
        // the opened page, so a failure shows which side lost it.
        QVERIFY(tile->args().get<OrderArgs>() && tile->args().get<OrderArgs>()->isBackButtonExist);
        tile->click();
        QTRY_COMPARE(m_nav->topRouteName(), OrderRoutes::order);
        auto *page = m_sample.top<OrderScreen>();
        QTRY_COMPARE(page->state(), OrderScreen::State::list);
        QVERIFY(page->args().isBackButtonExist);
        QVERIFY(page->appBar()->backButton()->isVisibleTo(page));
        QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
        QTRY_COMPARE(m_nav->topRouteName(), DashboardRoutes::dashboard);
    }

    void aGuestIsAskedToSignIn()
    {
        // Attached before the tab opens, so that a request sent while it opens would be counted
        // too.
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        OrderScreen *screen = openOrdersTab();
        QVERIFY(screen);
        QTRY_COMPARE(screen->state(), OrderScreen::State::guest);
        QVERIFY(screen->notLoggedIn()->isVisibleTo(screen));
        QCOMPARE(sent->countTo(kList), 0);
    }

    void aNewCustomerHasNoOrders()
    {
        QVERIFY(signInAs(kNewCustomer));
        OrderScreen *screen = openOrdersTab();
        // An account without orders has to end in the empty state, which is distinct from the
        // guest state although neither shows a card.
        QTRY_COMPARE(screen->state(), OrderScreen::State::empty);
    }

    void anOrderIsTrackedAndAPendingOneCancelled()
    {
        QVERIFY(signInAs(kCustomer));
        OrderScreen *screen = openOrdersTab();
        QTRY_COMPARE(screen->state(), OrderScreen::State::list);
        OrderWidget *onTheWay = cardWithStatus(screen, "out_for_delivery");
        OrderWidget *pending = cardWithStatus(screen, "pending");
        OrderWidget *confirmed = cardWithStatus(screen, "confirmed");
        QVERIFY(onTheWay && pending && confirmed);
        // The ids are copied out now because the list is asked for again further down, and the
        // cards may then show other orders.
        const qint64 onTheWayId = *onTheWay->order().id;
        const qint64 pendingId = *pending->order().id;
        const qint64 confirmedId = *confirmed->order().id;

        m_nav->pushNamed(OrderRoutes::trackingResult, TrackingArgs{QString::number(onTheWayId)});
        auto *tracking = m_sample.top<TrackingResultScreen>();
        QTRY_COMPARE(tracking->state(), TrackingResultScreen::State::timeline);
        QList<bool> active;
        for (const StatusStepperWidget *step : tracking->steps())
            active << step->isActive();
        // Four of the five steps are reached when an order is out for delivery; only the delivered
        // step is still open.
        QCOMPARE(active, (QList<bool>{true, true, true, true, false}));
        m_nav->pop();

        // Someone else's order, or none: the shop does not find it.
        m_nav->pushNamed(OrderRoutes::trackingResult, TrackingArgs{QStringLiteral("999")});
        auto *unknown = m_sample.top<TrackingResultScreen>();
        QTRY_COMPARE(unknown->state(), TrackingResultScreen::State::failed);
        m_nav->pop();

        // The shop refuses to cancel an order once it is confirmed. Trying this one first shows
        // that the success below depends on the order's status.
        const ApiResponse refused = QCoro::waitFor(orders()->cancelOrder(confirmedId));
        QCOMPARE(refused.errorStatus, 403);
        const ApiResponse cancelled = QCoro::waitFor(orders()->cancelOrder(pendingId));
        QVERIFY(cancelled.isOk());
        // The running tab is asked for again after the cancellation, and its 8 cards become 7.
        QCoro::waitFor(orders()->getOrderList(1, orders()->selectedType));
        QTRY_COMPARE(screen->cards().size(), 7);
        QTest::mouseClick(screen->typeButtons()[2], Qt::LeftButton);
        // The canceled tab grows from 5 to 6. The count is part of the wait, so the click's answer
        // must have arrived before the first card is read.
        QTRY_VERIFY(screen->state() == OrderScreen::State::list && orders()->selectedType == QLatin1String("canceled")
                    && screen->cards().size() == 6);
        QCOMPARE(*screen->cards().first()->order().id, pendingId);
    }

    // Every order the shop keeps agrees with its lines: the total its page adds up (the
    // lines, shipping, discounts, coupon, a till's extra discount and tax) is the amount
    // the shop recorded, and each line's discount is the one its product page shows (a
    // clearance sale in place of the product's own) for all its units.
    void everyStoredOrderAgreesWithItsLines_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("guestPhone");
        for (const Json &order : m_sample.shop().orders()) {
            const qint64 id = order.value("id", qint64(0));
            // The phone does two jobs in a row: it is the guest's proof for tracking, and when
            // empty it marks an order to be read as the signed-in customer.
            const bool guest = order.value("is_guest", 0) == 1;
            QTest::addRow("%lld", static_cast<long long>(id))
                << id << (guest ? QString::fromStdString(order.value("customer_phone", std::string())) : QString());
        }
    }

    void everyStoredOrderAgreesWithItsLines()
    {
        QFETCH(qint64, id);
        QFETCH(QString, guestPhone);
        OrderDetailsController *details = runController<OrderDetailsController>();
        // The two kinds of order are reached differently: a customer's lines need a session, while
        // a guest's are found by order id and phone without signing in.
        if (guestPhone.isEmpty()) {
            QVERIFY(signInAs(kCustomer));
            QVERIFY(QCoro::waitFor(details->getOrderDetails(QString::number(id))).isOk());
        } else {
            QVERIFY(QCoro::waitFor(details->trackOrder(false, QString::number(id), guestPhone)).isOk());
        }
        // The calls above bring the lines; this one brings the order's own record. The sums below
        // need both, so both are checked before they are read.
        QCoro::waitFor(details->getOrderFromOrderId(QString::number(id)));
        QVERIFY(details->orders && details->orderDetails && !details->orderDetails->empty());
        // Guards against comparing one order's lines with a record left from the row before.
        QCOMPARE(details->orders->id, std::optional<qint64>(id));

        const OrderAmountSummary summary =
            OrderAmountSummary::of(OrderDetailsAmounts::of(details->orderDetails, details->orders), details->orders);
        // The sum is rounded to two decimals first, since percentages can leave smaller fractions
        // than the recorded amount has.
        QCOMPARE(summary.totalPayable.rounded(2), details->orders->order_amount);

        for (const OrderDetailsModel &line : *details->orderDetails) {
            QVERIFY(line.product_details);
            const Product &product = *line.product_details;
            // A clearance sale counts only with a discount above zero; one without an amount, or
            // with 0, falls back to the product's own discount and type.
            const bool clearance = product.clearance_sale && product.clearance_sale->discount_amount.value_or(0) > 0;
            const std::optional<Money> discount = clearance ? product.clearance_sale->discount_amount : product.discount;
            const std::optional<QString> type = clearance ? product.clearance_sale->discount_type : product.discount_type;
            // The discounted price is not let below Money(), so a discount larger than the price
            // takes off the price and no more. A price of 100 that comes to 90 gives 10 off a
            // unit, and three units make a line discount of 30.
            const Money unitOff = line.price - std::max(Money(), PriceConverter::convertWithDiscount(line.price, discount, type));
            QCOMPARE(line.discount, unitOff * Money(line.qty.value_or(0)));
        }
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a source file; without
// it the class's meta-object would be missing.
QORVEL_TEST_MAIN(OrderSampleTest)
#include "tst_order_sample.moc"
