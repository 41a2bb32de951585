// An order's page end to end: the program's own registry, routes and screens against
// the sample shop's orders, driven from the dashboard as a shopper would, and a guest
// following an order with its number and phone.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/order/order_routes.h"
#include "features/order/screens/order_screen.h"
#include "features/order/screens/tracking_result_screen.h"
#include "features/order/widgets/order_type_button.h"
#include "features/order/widgets/order_widget.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "features/order_details/screens/order_details_screen.h"
#include "features/order_details/widgets/call_and_chat_widget.h"
#include "features/order_details/widgets/cancel_and_support_widget.h"
#include "features/order_details/widgets/delivery_man_widget.h"
#include "features/order_details/widgets/invoice_button.h"
#include "features/order_details/widgets/order_amount_calculation.h"
#include "features/order_details/widgets/order_details_status_widget.h"
#include "features/order_details/widgets/shipping_and_billing_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/desktop_download_helper.h"
#include "core/money/price_converter.h"

#include "money_testing.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QDir>
#include <QLabel>
#include <QStandardPaths>
#include <QToolButton>

using FileAction = DesktopDownloadHelper::FileAction;

namespace {

// The sample shop must know this account, and its orders must include one out for delivery, a
// delivered one with a delivery man and two photos, and a till order paid with 200.
const QString kCustomer = QStringLiteral("+9647801234567");
const QString kPassword = QStringLiteral("qorvel-sample");

QString downloads() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

} // namespace

// Starts the sample shop once and gives each test a new window with nobody signed in. The customer
// tests go through signIn(), openOrdersTab(), card() and openCard() in that order, each step
// needing the screen the one before it left; the guest test pushes the page's route itself.
// Opening a saved file is replaced by noting it in m_handled.
class OrderDetailsSampleTest : public QObject
{
    Q_OBJECT

private:
    SampleShopFixture m_sample{{registerConfig, registerCataloguePictures, registerAuth, registerOrders}};
    // Belongs to the fixture and is fetched anew in init(), as a pointer from an earlier test's
    // window must not be used again.
    Navigator *m_nav = nullptr;
    // What the program asked the desktop to do with saved files, in order; init() empties it, so
    // its size counts one test's files.
    QList<QPair<FileAction, QString>> m_handled;

    AuthController *auth() const { return runController<AuthController>(); }
    OrderDetailsController *details() const { return runController<OrderDetailsController>(); }

    bool signIn()
    {
        const ResponseModel result = QCoro::waitFor(runController<SignInController>()->login(kCustomer, kPassword));
        // Signing in is followed by opening the dashboard anew, so the tests start from its first
        // state as a signed-in customer.
        if (!result.isSuccess || !auth()->isLoggedIn() || !m_sample.openDashboard(DashBoardArgs{true}))
            return false;
        // The home reads the profile as it starts; the buttons need the customer's id.
        const QString id = QCoro::waitFor(runController<ProfileController>()->getUserInfo());
        // Without a real customer id no order would count as the customer's own and the buttons
        // would be missing, so that case already fails here.
        return !id.isEmpty() && id != ProfileController::noCustomerId;
    }
    OrderScreen *openOrdersTab()
    {
        auto *dashboard = m_sample.top<DashBoardScreen>();
        if (!dashboard)
            return nullptr;
        // The orders tab is page 3. If another screen stood there, the cast below would give null
        // and the test would stop at its check.
        dashboard->setPage(3);
        return qobject_cast<OrderScreen *>(dashboard->tabScreen(3));
    }
    // Gives the first card in list order whose order fits, or null. The card still belongs to the
    // screen.
    OrderWidget *card(OrderScreen *screen, const std::function<bool(const Orders &)> &wanted)
    {
        for (OrderWidget *each : screen->cards())
            if (wanted(each->order()))
                return each;
        return nullptr;
    }
    // Waits twice: up to 5 seconds for the page to come to the top, then up to 10 for its order to
    // be shown. Null means that one of the two never happened.
    OrderDetailsScreen *openCard(OrderWidget *card)
    {
        QTest::mouseClick(card, Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return m_sample.top<OrderDetailsScreen>() != nullptr; }, 5000))
            return nullptr;
        OrderDetailsScreen *page = m_sample.top<OrderDetailsScreen>();
        if (!QTest::qWaitFor([page] { return page->state() == OrderDetailsScreen::State::shown; }, 10000))
            return nullptr;
        return page;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Takes the place of the desktop's own handling for the whole run, so no viewer opens
        // during the tests.
        DesktopDownloadHelper::setFileHandler(
            [this](FileAction action, const QString &path) { m_handled.append({action, path}); });
        QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error()));
    }

    void init()
    {
        // The names of saved invoices depend on what is already there: a leftover file would turn
        // the expected "(1)" into another number.
        QDir(downloads()).removeRecursively();
        m_handled.clear();
        QVERIFY(m_sample.openWindow(QSize(420, 900)));
        m_nav = m_sample.navigator();
        // Ends the session a previous test may have left, before the dashboard is opened and reads
        // who is signed in.
        auth()->clearSharedData();
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    void cleanup() { m_sample.closeWindow(); }

    void cleanupTestCase()
    {
        // The handler captures this object, so it has to go before the object does.
        DesktopDownloadHelper::setFileHandler({});
        QDir(downloads()).removeRecursively();
    }

    void theCustomerFollowsAnOrderAndSavesItsInvoice()
    {
        QVERIFY(signIn());
        OrderScreen *list = openOrdersTab();
        QVERIFY(list);
        QTRY_COMPARE(list->state(), OrderScreen::State::list);
        OrderWidget *onTheWay =
            card(list, [](const Orders &order) { return order.order_status == QLatin1String("out_for_delivery"); });
        QVERIFY(onTheWay);
        // Copied now, because the id is compared with the page, the controller and the file names
        // after the list is covered.
        const qint64 id = *onTheWay->order().id;
        OrderDetailsScreen *page = openCard(onTheWay);
        QVERIFY(page);
        QCOMPARE(page->statusWidget()->numberLabel()->text(), QString::number(id));
        QCOMPARE(details()->orders->id, id);
        QVERIFY(!details()->orderDetails->empty());
        // The shop's verification code in place of the invoice's label.
        QVERIFY(page->invoiceLabel()->text().contains(*details()->orders->verification_code));

        // The invoice twice: two files, each opened.
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(page->invoiceButton(), Qt::LeftButton);
            // The handler's entry shows that the file was saved and passed on; the wait after it
            // lets the button become free, so the second click counts.
            QTRY_COMPARE(m_handled.size(), i + 1);
            QTRY_VERIFY(!details()->isInvoiceLoading);
        }
        // Sorted by name, "(" comes before ".", so the copy with "(1)" is first and last() below
        // is the file saved first.
        const QStringList saved = QDir(downloads()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(saved, (QStringList{QString::number(id) + QStringLiteral("(1).pdf"), QString::number(id) + QStringLiteral(".pdf")}));
        QCOMPARE(m_handled.first().first, FileAction::open);
        QFile pdf(QDir(downloads()).filePath(saved.last()));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The first five bytes are enough to tell a PDF from an error answer saved under the same
        // name.
        QVERIFY(pdf.read(5) == "%PDF-");

        // Its timeline, and back to the order, then the list.
        CustomButton *track = page->actionSection()->actionButton();
        QVERIFY(track);
        QCOMPARE(page->actionSection()->action(), OrderAction::track);
        QTest::mouseClick(track, Qt::LeftButton);
        QTRY_VERIFY(m_sample.top<TrackingResultScreen>());
        auto *timeline = m_sample.top<TrackingResultScreen>();
        QTRY_COMPARE(timeline->state(), TrackingResultScreen::State::timeline);
        QVERIFY(m_nav->handleBack());
        // The very same page must come back, not a new one, and still show its order.
        QTRY_COMPARE(m_sample.top<OrderDetailsScreen>(), page);
        QCOMPARE(page->state(), OrderDetailsScreen::State::shown);
        QVERIFY(m_nav->handleBack());
        QTRY_VERIFY(m_sample.top<DashBoardScreen>());
        // Leaving the page empties the shared controller, which may happen a little after the
        // dashboard is back on top.
        QTRY_VERIFY(!details()->orders);
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->state(), OrderScreen::State::list);
    }

    void aDeliveredOrderShowsItsDeliveryManAndPhotos()
    {
        QVERIFY(signIn());
        OrderScreen *list = openOrdersTab();
        QVERIFY(list);
        QTRY_COMPARE(list->state(), OrderScreen::State::list);
        QTest::mouseClick(list->typeButtons()[1], Qt::LeftButton);
        // The list state alone is not enough: it also held before the click, with the cards of the
        // first type. A delivered order among the cards shows that the new list is in.
        QTRY_VERIFY(list->state() == OrderScreen::State::list
                    && card(list, [](const Orders &order) { return order.order_status == QLatin1String("delivered"); }));
        OrderWidget *delivered = card(list, [](const Orders &order) { return order.delivery_man && !order.isPos(); });
        QVERIFY(delivered);
        OrderDetailsScreen *page = openCard(delivered);
        QVERIFY(page);
        // The section can be of another type when an outside service delivers, in which case the
        // cast gives null.
        auto *man = qobject_cast<DeliveryManWidget *>(page->deliverySection());
        QVERIFY(man);
        // The delivery man the customer chats with (id 3).
        QVERIFY(man->nameLabel()->text().contains(QStringLiteral("Karim Saadi")));
        QVERIFY(man->buttons()->callButton());
        QCOMPARE(page->photos().size(), 2);
        // Each picture loads on its own after the page is shown, so each one gets its own wait.
        for (CustomImageWidget *photo : page->photos())
            QTRY_COMPARE_WITH_TIMEOUT(photo->state(), CustomImageWidget::State::loaded, 10000);
        // Delivered and the customer's own: it can be ordered again.
        QCOMPARE(page->actionSection()->action(), OrderAction::reorder);
    }

    void aTillOrdersPage()
    {
        QVERIFY(signIn());
        OrderScreen *list = openOrdersTab();
        QTRY_COMPARE(list->state(), OrderScreen::State::list);
        QTest::mouseClick(list->typeButtons()[1], Qt::LeftButton);
        QTRY_VERIFY(list->state() == OrderScreen::State::list
                    && card(list, [](const Orders &order) { return order.isPos(); }));
        // The wait just above has found such a card, so card() does not give null here.
        OrderDetailsScreen *page = openCard(card(list, [](const Orders &order) { return order.isPos(); }));
        QVERIFY(page);
        QVERIFY(page->addressSection()->isPosRow());
        const OrderAmountSummary &summary = page->amountSection()->summary();
        QVERIFY(summary.isPos);
        QCOMPARE(summary.paid, 200_money);
        // The change is expected from the total rounded to two decimals, the same rule the amounts
        // table checks with 33.336.
        QCOMPARE(summary.change, 200_money - PriceConverter::roundToDecimals(summary.totalPayable, 2));
        QVERIFY(!page->actionSection()->actionButton());
    }

    void aGuestFollowsAnOrderWithItsPhone()
    {
        // Cleared first, so that the count of customer calls further down covers this page alone.
        m_sample.backend().clearRequests();
        // The arguments are the order's id, whether a notification opened the page, the phone, and
        // whether it comes from the tracking form.
        m_nav->pushNamed(OrderRoutes::orderDetails, OrderDetailsArgs{100050, false, QStringLiteral("07709876543"), true});
        auto *page = m_sample.top<OrderDetailsScreen>();
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->state(), OrderDetailsScreen::State::shown, 10000);
        QCOMPARE(details()->orders->id, qint64(100050));
        QCOMPARE(details()->orderDetails->size(), size_t(2));
        // A guest owns nothing: only the way to the support tickets.
        QVERIFY(!page->actionSection()->actionButton());
        // At least one of the order's two lines is not a physical product.
        QVERIFY(!details()->isAllPhysical);
        QCOMPARE(m_sample.backend().countTo(QStringLiteral("/api/v1/customer/order/details")), 0);
        m_nav->pop();

        // Another phone finds nothing.
        m_nav->pushNamed(OrderRoutes::orderDetails, OrderDetailsArgs{100050, false, QStringLiteral("0770000000"), true});
        auto *wrong = m_sample.top<OrderDetailsScreen>();
        // The right number with another phone must end in the failed state and not show the order.
        QTRY_COMPARE_WITH_TIMEOUT(wrong->state(), OrderDetailsScreen::State::failed, 10000);
    }
};

QORVEL_TEST_MAIN(OrderDetailsSampleTest)
#include "tst_order_details_sample.moc"
