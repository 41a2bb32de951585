// The order's page offscreen against a fake backend: which calls a customer, a guest
// and the tracking form's page make, the placeholder, the way to ask again, the
// sections and their edge cases, leaving the page, a call the system cannot make, and
// the small loading bar.
#include "app_context.h"
#include "common/basewidget/amount_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/shimmer/order_details_shimmer.h"
#include <QScrollArea>
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/widget_style.h"
#include "data/local/settings_store.h"
#include "features/chat/controllers/chat_controller.h"
#include "common/order/order_retry_view.h"
#include "common/order/order_status_style.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "features/order_details/screens/order_details_screen.h"
#include "features/order_details/widgets/call_and_chat_widget.h"
#include "features/order_details/widgets/cancel_and_support_widget.h"
#include "features/order_details/widgets/delivery_man_widget.h"
#include "features/order_details/widgets/horizontal_loader.h"
#include "features/order_details/widgets/icon_with_text_row_widget.h"
#include "features/order_details/widgets/invoice_button.h"
#include "features/order_details/widgets/order_amount_calculation.h"
#include "features/order_details/widgets/order_details_status_widget.h"
#include "features/order_details/widgets/payment_info_widget.h"
#include "features/order_details/widgets/seller_section_widget.h"
#include "features/order_details/widgets/shipping_and_billing_widget.h"
#include "features/order_details/widgets/shipping_info_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/review/widgets/order_details_card.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/order/order_routes.h"
#include "helper/json_full.h"
#include "money_testing.h"
#include "utill/color_resources.h"
#include "core/money/price_converter.h"
#include "helper/url_opener.h"
#include "localization/controllers/localization_controller.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include "shown_currency.h"
#include "fake_backend.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Drives the order's page in a real navigator while a fake backend gives the answers, holds them
// back and records the requests. A test sets the answers, opens the page through its route and
// compares what the page, its sections and the shared controllers hold. Signing in is done by
// writing the token and the customer id directly, so it makes no calls of its own. Pages load in
// the background, so the answers must be set before opening and the checks wait for the page's
// state. The order controller outlives a single page, which is why several tests open a second
// one.
Q_DECLARE_METATYPE(Json)

namespace {

const QString kDetails = QStringLiteral("/api/v1/customer/order/details");
// Called with POST and the phone, and answered with the lines. kTrackingRecord is the beginning of
// this path but a different call: a GET answered with the order's record.
const QString kTrack = QStringLiteral("/api/v1/order/track-order");
const QString kOrder = QStringLiteral("/api/v1/customer/order/get-order-by-id");
const QString kTrackingRecord = QStringLiteral("/api/v1/order/track");
const QString kInvoice = QStringLiteral("/api/v1/customer/order/generate-invoice");

// A null shop leaves the "shop" key out, which makes the seller without a shop that theSellerRow()
// needs.
Json seller(qint64 id, const char *shop)
{
    Json json{{"id", id},
              {"pos_status", 0},
              {"minimum_order_amount", 0},
              {"free_delivery_status", 0},
              {"free_delivery_over_amount", 0},
              {"image_full_url", {{"key", "s.png"}, {"path", "https://x.test/s.png"}, {"status", 200}}}};
    if (shop)
        json["shop"] = Json{{"id", id}, {"seller_id", id}, {"name", shop}};
    return json;
}

Json photo(const char *name)
{
    return Json{{"image_full_url", {{"key", name}, {"path", std::string("https://x.test/") + name}, {"status", 200}}}};
}

// The numbers come back in later tests: one line is 2 x 50 = 100 with tax 2 and discount 5,
// neither of them per piece. "seller_is" sits in the line's nested order and decides whether the
// seller or the shop itself is shown.
Json line(qint64 id, const char *type = "physical", const char *sellerIs = "seller")
{
    return Json{{"id", id},
                {"order_id", 57},
                {"product_id", 7},
                {"product_details", {{"id", 7}, {"name", "Desk lamp"}, {"product_type", type}}},
                {"qty", 2},
                {"price", 50},
                {"tax", 2},
                {"discount", 5},
                {"variant", ""},
                {"seller", seller(4, "Home & Hearth")},
                {"verification_images", Json::array()},
                {"order", {{"is_shipping_free", 0}, {"seller_is", sellerIs}, {"order_status", "delivered"}}}};
}

Json address(const char *name)
{
    return Json{{"contact_person_name", name}, {"phone", "+9647801234567"}, {"address", "Street 52, Karrada"}};
}

// Customer 7 is the id signIn() gives the profile, so by default the order is the customer's own
// and, being delivered, can be ordered again. It has a delivery man, both addresses and no note;
// tests take away or add what they need.
Json order(qint64 id = 57, const char *status = "delivered")
{
    return Json{{"id", id},
                {"customer_id", 7},
                {"payment_status", "paid"},
                {"order_status", status},
                {"payment_method", "cash_on_delivery"},
                {"order_amount", 103},
                {"paid_amount", 103},
                {"created_at", "2026-05-10T08:30:00.000000Z"},
                {"discount_amount", 0},
                {"shipping_cost", 5},
                {"verification_code", "482913"},
                {"seller_is", "seller"},
                {"shipping_address_data", address("Sample Customer")},
                {"billing_address_data", address("Billing Person")},
                {"order_type", "default_type"},
                {"extra_discount", 0},
                {"delivery_man",
                 {{"id", 3}, {"f_name", "Hassan"}, {"l_name", "Kareem"}, {"phone", "+9647705550103"}, {"email", "h@x.test"}}}};
}

// Works on a copy and returns it, so calls can be nested to change several keys.
Json with(Json json, const char *key, Json value)
{
    json[key] = std::move(value);
    return json;
}

// A held answer is kept back until releaseHeld(), which freezes the page in the middle of a load
// for as long as a test needs.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

} // namespace

// The navigator is new for every test, while the backend runs on for the whole class and keeps the
// answers it was given. Tests therefore set the answers they depend on instead of counting on an
// earlier one.
class TestOrderDetailsScreen : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Made in init() and deleted in cleanup(), so no test may keep it, or a page in it, for the
    // next.
    Navigator *m_nav = nullptr;

    OrderDetailsController *details() const { return runController<OrderDetailsController>(); }
    // Sets both halves of being signed in: the stored token and the profile's customer id. Tests
    // that need them to disagree change the id afterwards, as aButtonFollowsTheProfile() does.
    void signIn(bool in = true) const
    {
        const QString key = QString::fromLatin1(AppConstants::userLoginToken);
        if (in)
            sl.get<SettingsStore>()->setString(key, QStringLiteral("tok-1"));
        else
            sl.get<SettingsStore>()->remove(key);
        runController<ProfileController>()->userID = in ? QStringLiteral("7") : ProfileController::noCustomerId;
    }
    // Answers the customer's way and the guest's way alike, so a test does not have to know which
    // calls will be made. Calling it again replaces the answers for the next load.
    void serve(const Json &lines, const Json &record)
    {
        m_backend.onJson("GET", kDetails, lines);
        m_backend.onJson("POST", kTrack, lines);
        m_backend.onJson("GET", kOrder, record);
        m_backend.onJson("GET", kTrackingRecord, record);
    }
    // Returns right after pushing the page, before its answers are in; the caller has to wait for
    // a state. The default is order 57, without notification, phone or tracking form.
    OrderDetailsScreen *open(OrderDetailsArgs args = {57, false, std::nullopt, false})
    {
        m_nav->pushNamed(QStringLiteral("OrderDetailsScreen"), args);
        return qobject_cast<OrderDetailsScreen *>(m_nav->topPage());
    }
    // The page of `record`'s order once it shows it (null when it never did).
    OrderDetailsScreen *openShown(const Json &lines, const Json &record)
    {
        serve(lines, record);
        // The route gets the id of the record being served, so the page asks for the order it will
        // receive; 57 stands in when the record has no id.
        OrderDetailsScreen *page = open({record.value("id", qint64(57)), false, std::nullopt, false});
        if (!page || !QTest::qWaitFor([page] { return page->state() == OrderDetailsScreen::State::shown; }, 5000))
            return nullptr;
        return page;
    }
    // Leaves out the config call, so that a test can demand an exact list, or an empty one, of the
    // page's own calls.
    QStringList pathsAsked() const
    {
        QStringList paths;
        for (const RecordedRequest &request : m_backend.requests())
            if (request.path != QLatin1String("/api/v1/config"))
                paths << request.path;
        return paths;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(420, 900);
        // A page beneath that asks nothing of the shop.
        auto *beneath = new QWidget;
        beneath->setObjectName(QStringLiteral("Beneath"));
        // Gives the page something to go back to. Without it, back would meet the case of a page
        // alone on the window, which has its own test.
        m_nav->push(beneath, QStringLiteral("Beneath"));
        m_nav->show();
        signIn();
        // Comes last, so that calls made while setting up do not count as the page's.
        m_backend.clearRequests();
    }

    void cleanup()
    {
        // Lets a running load finish before the navigator and its pages are deleted, so that a
        // late answer does not run on into the next test.
        QTRY_VERIFY(!details() || !details()->isLoadingOrder());
        delete m_nav;
        // The global key must not go on pointing at the navigator just deleted.
        navigatorKey.reset();
    }

    // ---- loading ----

    void whoIsAskedHow_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("fromTrack");
        QTest::addColumn<QStringList>("paths");
        // The order of the paths counts as well: the lines are asked for before the record. A
        // customer's page makes one call more, for the tracking record.
        QTest::newRow("a customer") << true << false << QStringList{kDetails, kTrackingRecord, kOrder};
        QTest::newRow("a guest with the phone") << false << false << QStringList{kTrack, kOrder};
        // Coming from the tracking form decides the way: even a signed-in customer is then asked
        // about by phone, like a guest.
        QTest::newRow("a customer from the tracking form") << true << true << QStringList{kTrack, kOrder};
    }

    void whoIsAskedHow()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, fromTrack);
        QFETCH(QStringList, paths);
        signIn(signedIn);
        serve(Json::array({line(1)}), order());
        OrderDetailsScreen *page = open({57, false, QStringLiteral("07709876543"), fromTrack});
        QVERIFY(page);
        QTRY_COMPARE(page->state(), OrderDetailsScreen::State::shown);
        QCOMPARE(pathsAsked(), paths);
        // The tracking call has to carry the order's id as text beside the phone. The comparison
        // is byte for byte, so the order of the two keys matters too.
        if (paths.first() == kTrack)
            QCOMPARE(m_backend.requestsTo(kTrack).first().body,
                     QByteArray(R"({"order_id":"57","phone_number":"07709876543"})"));
    }

    void thePlaceholderUntilBothAreIn()
    {
        m_backend.onJson("GET", kDetails, Json::array({line(1)}));
        m_backend.onJson("GET", kTrackingRecord, order());
        // Holds back the order's record alone. The lines and the tracking record are free to
        // arrive, so the page must go on waiting for its last part.
        m_backend.on("GET", kOrder, [](const RecordedRequest &) { return held(FakeResponse::json(order())); });
        OrderDetailsScreen *page = open();
        // Waits until the request has reached the backend; before that, a loading state would say
        // nothing about the missing record.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QCOMPARE(page->state(), OrderDetailsScreen::State::loading);
        QVERIFY(page->shimmer()->isVisible());
        // The app bar has its way back, and no order yet.
        QVERIFY(page->statusWidget()->backButton()->isVisible());
        QVERIFY(!page->statusWidget()->numberLabel()->isVisible());
        m_backend.releaseHeld();
        QTRY_COMPARE(page->state(), OrderDetailsScreen::State::shown);
        QVERIFY(page->scrollArea()->isVisible());
        QCOMPARE(page->statusWidget()->numberLabel()->text(), QStringLiteral("57"));
    }

    void aLoadThatEndsWithoutTheOrderOffersToAskAgain_data()
    {
        QTest::addColumn<int>("detailsStatus");
        QTest::addColumn<int>("recordStatus");
        // Either half alone is not enough: lines without the record fail the page just as the
        // record without lines does.
        QTest::newRow("no lines") << 500 << 200;
        QTest::newRow("no record") << 200 << 404;
    }

    void aLoadThatEndsWithoutTheOrderOffersToAskAgain()
    {
        QFETCH(int, detailsStatus);
        QFETCH(int, recordStatus);
        m_backend.onJson("GET", kDetails, Json::array({line(1)}), detailsStatus);
        m_backend.onJson("GET", kOrder, order(), recordStatus);
        m_backend.onJson("GET", kTrackingRecord, order());
        OrderDetailsScreen *page = open();
        // The spy is set before the event loop runs again, so the signal that ends the load cannot
        // slip past it.
        QSignalSpy loaded(page, &OrderDetailsScreen::loaded);
        QVERIFY(loaded.wait());
        QCOMPARE(page->state(), OrderDetailsScreen::State::failed);
        QTRY_VERIFY(page->retryView()->isVisible());
        // Asking again once the shop answers shows the order.
        serve(Json::array({line(1)}), order());
        // The answers were replaced above, so the retry takes the same path as the first load and
        // now succeeds.
        QTest::mouseClick(page->retryView()->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(page->state(), OrderDetailsScreen::State::shown);
    }

    void noOrderIdAsksNothing()
    {
        serve(Json::array({line(1)}), order());
        // An id of 0 counts as no order. The page ends in the failed state by itself, and asking
        // again must not send a call either.
        OrderDetailsScreen *page = open({0, false, std::nullopt, false});
        QTRY_COMPARE(page->state(), OrderDetailsScreen::State::failed);
        page->retry();
        QTRY_COMPARE(page->state(), OrderDetailsScreen::State::failed);
        QVERIFY(pathsAsked().isEmpty());
    }

    void aGuestWithoutAPhoneAsksNothing()
    {
        signIn(false);
        serve(Json::array({line(1)}), order());
        // With neither a session nor a phone there is nothing to identify the guest by, so the
        // page fails without sending a call.
        OrderDetailsScreen *page = open();
        QTRY_COMPARE(page->state(), OrderDetailsScreen::State::failed);
        QVERIFY(pathsAsked().isEmpty());
    }

    // ---- leaving ----

    void leavingEmptiesTheController()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), order());
        QVERIFY(page);
        QVERIFY(details()->orders);
        // Turns null when the page is destroyed, which shows that the page is really gone and not
        // just hidden. The controller is looked at after that.
        QPointer<OrderDetailsScreen> guard(page);
        QTest::mouseClick(page->statusWidget()->backButton(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("Beneath"));
        QVERIFY(!details()->orders);
        QVERIFY(!details()->orderDetails);
    }

    void fromANotificationLeavingOpensTheDashboardAlone()
    {
        serve(Json::array({line(1)}), order());
        // The second argument marks a page opened from a notification. Going back then does not
        // return to the page beneath.
        OrderDetailsScreen *page = open({57, true, std::nullopt, false});
        QTRY_COMPARE(page->state(), OrderDetailsScreen::State::shown);
        QVERIFY(m_nav->handleBack());
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
        // A depth of one shows that the dashboard replaced both the order's page and the one
        // beneath it, and was not put on top of them.
        QCOMPARE(m_nav->depth(), 1);
        QTRY_VERIFY(!details()->orders);
    }

    void aloneOnTheWindowBackIsRefused()
    {
        serve(Json::array({line(1)}), order());
        // Removes every page below, so the order's page is the last one in the navigator.
        m_nav->pushNamedAndRemoveUntil(QStringLiteral("OrderDetailsScreen"), OrderDetailsArgs{57, false, std::nullopt, false});
        auto *page = qobject_cast<OrderDetailsScreen *>(m_nav->topPage());
        QTRY_COMPARE(page->state(), OrderDetailsScreen::State::shown);
        // The return value of true means that back was dealt with, though here nothing closes and
        // the order stays loaded.
        QVERIFY(m_nav->handleBack());
        QCOMPARE(m_nav->topPage(), page);
        QVERIFY(details()->orders);
        // The app bar's back leads to the dashboard.
        QTest::mouseClick(page->statusWidget()->backButton(), Qt::LeftButton);
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
        QTRY_VERIFY(!details()->orders);
    }

    // Order A's page is left while its record is on its way; order B's page must not
    // take A's totals or owner when A's answer comes.
    void anEarlierPagesLateRecordStaysOffTheNextOne()
    {
        m_backend.onJson("GET", kDetails, Json::array({line(1)}));
        m_backend.onJson("GET", kTrackingRecord, order());
        // Order 100 gets shipping 99 and owner 8, order 200 shipping 5 and owner 7, so anything
        // taken over from the first would show. The answer for 100 is the one held back.
        m_backend.on("GET", kOrder, [](const RecordedRequest &request) {
            const qint64 id = request.queryValue(QStringLiteral("order_id")).toLongLong();
            Json record = with(order(id), "shipping_cost", id == 100 ? 99 : 5);
            record["customer_id"] = id == 100 ? 8 : 7;
            return id == 100 ? held(FakeResponse::json(record)) : FakeResponse::json(record);
        });
        open({100, false, std::nullopt, false});
        // The first page may be left once its request is waiting at the backend; left earlier, it
        // might never have asked and there would be no late answer.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_nav->pop();
        OrderDetailsScreen *b = open({200, false, std::nullopt, false});
        QTRY_COMPARE(b->state(), OrderDetailsScreen::State::shown);
        m_backend.releaseHeld();
        QTRY_COMPARE(m_backend.heldCount(), 0);
        QCOMPARE(b->state(), OrderDetailsScreen::State::shown);
        QCOMPARE(details()->orders->id, qint64(200));
        // Shipping must stay 5 and not become 99. The reorder button below checks the owner in the
        // same way: with customer 8 it would be gone.
        QCOMPARE(b->amounts().shipping, Money(5));
        QCOMPARE(b->statusWidget()->numberLabel()->text(), QStringLiteral("200"));
        QCOMPARE(b->actionSection()->action(), OrderAction::reorder);
    }

    void backOnTopAfterAnotherOrdersPageLoadsAgain()
    {
        OrderDetailsScreen *a = openShown(Json::array({line(1)}), order(57));
        QVERIFY(a);
        serve(Json::array({line(2)}), order(58));
        OrderDetailsScreen *b = open({58, false, std::nullopt, false});
        QTRY_COMPARE(b->state(), OrderDetailsScreen::State::shown);
        // Sets the answers for order 57 again before going back, because the first page asks anew
        // when it returns to the top. The controller still holds order 58 at that moment.
        serve(Json::array({line(1)}), order(57));
        m_nav->pop();
        QTRY_COMPARE(a->state(), OrderDetailsScreen::State::shown);
        QCOMPARE(details()->orders->id, qint64(57));
    }

    // ---- sections ----

    void theStatusColour_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("colour"); // "primary" or a ColorResources getter's name
        QTest::newRow("delivered") << "delivered" << "green";
        QTest::newRow("confirmed") << "confirmed" << "green";
        QTest::newRow("pending") << "pending" << "primary";
        QTest::newRow("processing") << "processing" << "purple";
        QTest::newRow("canceled") << "canceled" << "red";
        QTest::newRow("failed") << "failed" << "red";
        QTest::newRow("returned") << "returned" << "yellow";
        QTest::newRow("out for delivery") << "out_for_delivery" << "yellow";
    }

    void theStatusColour()
    {
        QFETCH(QString, status);
        QFETCH(QString, colour);
        // The temporary byte array lives until the whole expression ends, and order() has copied
        // the text into its JSON by then.
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), order(57, status.toLatin1().constData()));
        QVERIFY(page);
        QLabel *label = page->statusWidget()->statusLabel();
        QCOMPARE(label->text(), getTranslated(status.toLatin1().constData()));
        // "primary" is the last branch and is taken from the label itself, as it belongs to the
        // theme and not to ColorResources.
        const QColor expected = colour == QLatin1String("green")    ? ColorResources::getGreen()
                                : colour == QLatin1String("purple") ? ColorResources::getPurple()
                                : colour == QLatin1String("red")    ? ColorResources::getRed()
                                : colour == QLatin1String("yellow") ? ColorResources::getYellow()
                                                                    : WidgetStyle::primary(label);
        QCOMPARE(label->palette().color(QPalette::WindowText), expected);
        QCOMPARE(page->statusWidget()->statusPrefixLabel()->text(), getTranslated("your_order_is"));
        QVERIFY(!page->statusWidget()->dateLabel()->text().isEmpty());
    }

    void theInvoiceRow_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("verification");
        QTest::addColumn<QString>("shows"); // "code", "label" or "" (empty row)
        QTest::newRow("with verification") << "default_type" << 1 << "code";
        QTest::newRow("without verification") << "default_type" << 0 << "label";
        QTest::newRow("at a till") << "POS" << 1 << "";
    }

    void theInvoiceRow()
    {
        QFETCH(QString, type);
        QFETCH(int, verification);
        QFETCH(QString, shows);
        Json record = with(order(), "order_type", type.toStdString());
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), record);
        QVERIFY(page);
        SplashController *splash = runController<SplashController>();
        // Changed in the live configuration after the page is drawn, so it shows once the page is
        // drawn again.
        splash->configModel->order_verification = verification;
        details()->setOrderReviewExpanded(-1, false); // draws the page anew
        // The redraw may come later, and the row's widgets are fetched from the page afterwards
        // and not kept from before.
        QTRY_VERIFY(page->invoiceRow());
        // A till order keeps an empty invoice row; its button stands in the address section
        // instead, where the addresses would be.
        if (shows.isEmpty()) {
            QVERIFY(!page->invoiceLabel());
            QVERIFY(!page->invoiceButton());
            QVERIFY(page->addressSection()->isPosRow());
            QVERIFY(page->addressSection()->invoiceButton());
            return;
        }
        QVERIFY(page->invoiceButton());
        const QString text = page->invoiceLabel()->text();
        // Exactly one of the two texts may show: with verification the code takes the place of the
        // label, without it the label stays.
        QCOMPARE(text.contains(QStringLiteral("482913")), shows == QLatin1String("code"));
        QCOMPARE(text.contains(getTranslated("download_invoice")), shows == QLatin1String("label"));
        QVERIFY(!page->addressSection()->isPosRow());
    }

    void theInvoiceButtonAsksOnceAndSpins()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), order());
        QVERIFY(page);
        // Holding the answer keeps the button in its loading state long enough to click it a
        // second time.
        m_backend.on("GET", kInvoice, [](const RecordedRequest &) { return held(FakeResponse::json(Json::array({37}))); });
        page->invoiceButton()->click();
        // The button is fetched from the page each time, as a redraw may have put a new one in its
        // place.
        QTRY_VERIFY(page->invoiceButton() && page->invoiceButton()->isLoading());
        // This click falls while the first call is under way and must not send another; the count
        // at the end stays at 1.
        page->invoiceButton()->click();
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        QTRY_VERIFY(!details()->isInvoiceLoading);
        QVERIFY(!page->invoiceButton()->isLoading());
        QCOMPARE(m_backend.countTo(kInvoice), 1);
    }

    void theAddresses_data()
    {
        QTest::addColumn<Json>("lines");
        QTest::addColumn<Json>("record");
        QTest::addColumn<bool>("shipping");
        QTest::addColumn<bool>("billing");
        const Json physical = Json::array({line(1)});
        QTest::newRow("physical goods") << physical << order() << true << true;
        // One digital line is enough to hide the shipping address of the whole order, even beside
        // a physical one. The billing address stays.
        QTest::newRow("a digital line") << Json::array({line(1), line(2, "digital")}) << order() << false << true;
        QTest::newRow("no billing address") << physical << with(order(), "billing_address_data", nullptr) << true
                                            << false;
        // A missing shipping address keeps its part of the page with empty texts, whereas a
        // missing billing address takes its part away.
        QTest::newRow("no shipping address: empty texts") << physical
                                                          << with(order(), "shipping_address_data", nullptr) << true
                                                          << true;
    }

    void theAddresses()
    {
        QFETCH(Json, lines);
        QFETCH(Json, record);
        QFETCH(bool, shipping);
        QFETCH(bool, billing);
        OrderDetailsScreen *page = openShown(lines, record);
        QVERIFY(page);
        ShippingAndBillingWidget *addresses = page->addressSection();
        QCOMPARE(addresses->shippingPart() != nullptr, shipping);
        QCOMPARE(addresses->billingPart() != nullptr, billing);
        // In each row of the table the shipping part shows exactly when every line is physical.
        QCOMPARE(details()->isAllPhysical, shipping);
        if (shipping) {
            const QString name = addresses->rows().first()->textLabel()->text();
            QCOMPARE(name, record["shipping_address_data"].is_null() ? QString() : QStringLiteral("Sample Customer"));
        }
    }

    void aPhysicalOrderAfterADigitalOneShowsItsShippingAgain()
    {
        // Leaves the flag at false in the controller, which the next page shares.
        QVERIFY(openShown(Json::array({line(1, "digital")}), order()));
        QVERIFY(!details()->isAllPhysical);
        serve(Json::array({line(2)}), order(58));
        OrderDetailsScreen *next = open({58, false, std::nullopt, false});
        QTRY_COMPARE(next->state(), OrderDetailsScreen::State::shown);
        // The flag has to be worked out anew for each order; if it stayed at false, the physical
        // order would have no shipping address.
        QVERIFY(details()->isAllPhysical);
        QVERIFY(next->addressSection()->shippingPart());
    }

    void theNote()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), with(order(), "order_note", "Leave it at the door"));
        QVERIFY(page);
        QVERIFY(page->noteLabel());
        QVERIFY(page->noteLabel()->text().contains(QStringLiteral("Leave it at the door")));
        // The second page opens over the first with an order that has no note, so a label must not
        // be carried over.
        OrderDetailsScreen *without = openShown(Json::array({line(2)}), order(58));
        QVERIFY(without);
        QVERIFY(!without->noteLabel());
    }

    void theSellerRow_data()
    {
        QTest::addColumn<Json>("firstLine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("chats");
        QTest::addColumn<qint64>("partner");
        Json noSeller = line(1);
        noSeller.erase("seller");
        Json noShop = line(1);
        // Here the seller is present without a shop, while above the seller itself is missing.
        // Both must end in the same text and without a chat.
        noShop["seller"] = seller(4, nullptr);
        QTest::newRow("a seller") << line(1) << QStringLiteral("Home & Hearth") << true << qint64(4);
        // "admin" in the line's order wins over the seller record, which is still there. The chat
        // partner is then 0 instead of the seller's id 4.
        QTest::newRow("the shop's own") << line(1, "physical", "admin") << QStringLiteral("Qorvel") << true << qint64(0);
        QTest::newRow("no seller record") << noSeller << getTranslated("seller_not_available") << false << qint64(0);
        QTest::newRow("a seller without a shop") << noShop << getTranslated("seller_not_available") << false
                                                 << qint64(0);
    }

    void theSellerRow()
    {
        QFETCH(Json, firstLine);
        QFETCH(QString, name);
        QFETCH(bool, chats);
        QFETCH(qint64, partner);
        // The second line always has a complete seller. When the first has none, the row must
        // still say so, which shows that the first line alone decides.
        OrderDetailsScreen *page = openShown(Json::array({firstLine, line(2)}), order());
        QVERIFY(page);
        SellerSectionWidget *row = page->sellerSection();
        QCOMPARE(row->nameLabel()->text(), name);
        const ConfigModel *config = &*runController<SplashController>()->configModel;
        // Asks for the chat without opening it, so the arguments can be compared before the tap
        // leads away from the page.
        const std::optional<ChatArgs> args = SellerSectionWidget::chatFor(details()->orderDetails->front(), config);
        QCOMPARE(args.has_value(), chats);
        ChatController *chat = runController<ChatController>();
        // Starts from the other value, so that the change to 1 below can only come from open().
        chat->setUserTypeIndex(0);
        row->open();
        // The index changes even when there is no chat to open; the error comes after it.
        QCOMPARE(chat->userTypeIndex, 1);
        if (!chats) {
            QTRY_VERIFY(m_nav->toastHost()->isShowing());
            QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("seller_not_available"));
            QVERIFY(m_nav->toastHost()->currentIsError());
            QCOMPARE(m_nav->topPage(), page);
            return;
        }
        QCOMPARE(args->id, partner);
        QCOMPARE(args->userType, 1);
        QVERIFY(!args->isCallButtonExist);
        // The shop itself has no seller picture, so the chat takes the company's icon from the
        // configuration.
        if (partner == 0)
            QCOMPARE(args->image, config->company_fav_icon->pathOrEmpty());
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("ChatScreen"));
    }

    void aGuestTappingTheSellerIsAskedToSignIn()
    {
        signIn(false);
        serve(Json::array({line(1)}), order());
        // A guest's page loads with the phone alone; without it there would be no seller row to
        // tap.
        OrderDetailsScreen *page = open({57, false, QStringLiteral("07709876543"), false});
        QTRY_COMPARE(page->state(), OrderDetailsScreen::State::shown);
        ChatController *chat = runController<ChatController>();
        chat->setUserTypeIndex(0);
        page->sellerSection()->open();
        QTRY_VERIFY(qobject_cast<NotLoggedInBottomSheetWidget *>(m_nav->topOverlay()));
        // The sign-in question comes before anything else, so unlike for a signed-in customer the
        // chat's index stays as it was.
        QCOMPARE(chat->userTypeIndex, 0);
        QCOMPARE(m_nav->topPage(), page);
    }

    void thePayment_data()
    {
        QTest::addColumn<Json>("status");
        QTest::addColumn<Json>("method");
        QTest::addColumn<int>("language"); // position in AppConstants::languages
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<QString>("methodText"); // empty: no row
        QTest::newRow("as the shop writes it") << Json("paid") << Json("cash_on_delivery") << 0
                                               << QStringLiteral("paid") << QStringLiteral("Cash on delivery");
        // The stand-in for a missing status is the same English words on either page.
        for (int language : {0, 1}) {
            // Names the rows after the language, so a failure tells which of the two it happened
            // in.
            const QByteArray code = AppConstants::languages[language].languageCode.toLatin1();
            QTest::addRow("empty status, %s", code.constData())
                << Json("") << Json("offline_payment") << language << QStringLiteral("Digital Payment")
                << QStringLiteral("Offline payment");
            QTest::addRow("no status, no method, %s", code.constData())
                << Json(nullptr) << Json(nullptr) << language << QStringLiteral("Digital Payment") << QString();
        }
    }

    void thePayment()
    {
        QFETCH(Json, status);
        QFETCH(Json, method);
        QFETCH(int, language);
        QFETCH(QString, statusText);
        QFETCH(QString, methodText);
        LocalizationController *localization = runController<LocalizationController>();
        const AppLocale before = localization->locale();
        // Set before the page is opened, since the texts are made while it is built.
        localization->setLanguage(AppConstants::languages[language].locale());
        Json record = with(with(order(), "payment_status", status), "payment_method", method);
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), record);
        // Put back before the first check, because a failing check leaves the slot at once and the
        // later tests would run in the other language.
        localization->setLanguage(before);
        QVERIFY(page);
        QCOMPARE(page->paymentSection()->statusLabel()->text(), statusText);
        QCOMPARE(page->paymentSection()->methodLabel() != nullptr, !methodText.isEmpty());
        if (!methodText.isEmpty())
            QCOMPARE(page->paymentSection()->methodLabel()->text(), methodText);
    }

    void theDelivery_data()
    {
        QTest::addColumn<Json>("record");
        QTest::addColumn<QString>("kind"); // "man", "service" or ""
        // The delivery man has to be taken away first, as order() comes with one.
        Json service = with(with(order(), "delivery_man", nullptr), "delivery_service_name", "Rafidain Express");
        service["third_party_delivery_tracking_id"] = "RX-57";
        QTest::newRow("a delivery man") << order() << QStringLiteral("man");
        QTest::newRow("an outside service") << service << QStringLiteral("service");
        QTest::newRow("neither") << with(order(), "delivery_man", nullptr) << QString();
    }

    void theDelivery()
    {
        QFETCH(Json, record);
        QFETCH(QString, kind);
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), record);
        QVERIFY(page);
        // One section stands for both kinds of delivery. At most one of the two casts succeeds,
        // and both give null when the order has neither.
        auto *man = qobject_cast<DeliveryManWidget *>(page->deliverySection());
        auto *service = qobject_cast<ShippingInfoWidget *>(page->deliverySection());
        QCOMPARE(man != nullptr, kind == QLatin1String("man"));
        QCOMPARE(service != nullptr, kind == QLatin1String("service"));
        if (man) {
            QVERIFY(man->nameLabel()->text().contains(QStringLiteral("Hassan Kareem")));
            QVERIFY(man->emailLabel()->text().contains(QStringLiteral("h@x.test")));
        }
        if (service) {
            QVERIFY(service->serviceLabel()->text().contains(QStringLiteral("Rafidain Express")));
            QVERIFY(service->trackingLabel()->text().contains(QStringLiteral("RX-57")));
        }
    }

    void thePhotosAreTheFirstLines_data()
    {
        QTest::addColumn<bool>("onFirst");
        QTest::addColumn<bool>("onSecond");
        QTest::addColumn<int>("shown");
        QTest::newRow("on the first line") << true << false << 2;
        // The photos are taken from the first line alone: those of the second are neither shown
        // nor added, so the count is 0 and not 2.
        QTest::newRow("on the second line only") << false << true << 0;
    }

    void thePhotosAreTheFirstLines()
    {
        QFETCH(bool, onFirst);
        QFETCH(bool, onSecond);
        QFETCH(int, shown);
        const Json photos = Json::array({photo("door.png"), photo("hands.png")});
        const Json first = onFirst ? with(line(1), "verification_images", photos) : line(1);
        const Json second = onSecond ? with(line(2), "verification_images", photos) : line(2);
        OrderDetailsScreen *page = openShown(Json::array({first, second}), order());
        QVERIFY(page);
        QCOMPARE(page->photos().size(), shown);
        if (shown) {
            // The title above the photos carries the delivery man's name, which comes from the
            // record and not from the line.
            QVERIFY(page->photosTitle()->text().contains(QStringLiteral("Hassan Kareem")));
            QCOMPARE(page->photos().first()->image(), QStringLiteral("https://x.test/door.png"));
        }
    }

    void theAmountsOfATillOrder()
    {
        Json record = with(order(), "order_type", "POS");
        // Ten percent of the items' 200, which gives the 20 counted below.
        record["extra_discount"] = 10;
        record["extra_discount_type"] = "percent";
        record["paid_amount"] = 200;
        // Lines 2 x 50 twice: items 200, discounts 10, taxes 4, shipping 5, extra 20.
        OrderDetailsScreen *page = openShown(Json::array({line(1), line(2)}), record);
        QVERIFY(page);
        OrderAmountCalculation *amounts = page->amountSection();
        QStringList titles;
        for (const auto &row : amounts->rows())
            titles << row.first;
        // The order of the rows is part of the check. The paid amount and the change are the rows
        // that end a till order's column.
        QCOMPARE(titles, (QStringList{"sub_total", "discount", "extra_discount", "coupon_voucher", "tax", "total_payable",
                                      "paid_amount", "change_amount"}));
        // 200 - 10 + 4 + 5 - 20 = 179, the coupon being zero. With 200 paid the change is 21.
        QCOMPARE(amounts->summary().totalPayable, 179_money);
        QCOMPARE(amounts->row(QStringLiteral("change_amount"))->amountLabel()->text(),
                 PriceConverter::convertPrice(21_money));
        QVERIFY(!page->actionSection()->actionButton());
    }

    // Another currency is written in place into what the page keeps drawn for its order:
    // the column of amounts and each line's price, tax and discount tag; and into the
    // review dialog's card of a line.
    void amountsFollowTheCurrency_data()
    {
        QTest::addColumn<bool>("reviewCard");
        QTest::newRow("the order's page") << false;
        QTest::newRow("the review dialog's card of a line") << true;
    }

    void amountsFollowTheCurrency()
    {
        QFETCH(bool, reviewCard);
        // More than one currency has to be loaded first, otherwise there is nothing to switch to.
        QVERIFY(shopCurrenciesIn());
        CurrencyRoundTrip trip;
        if (reviewCard) {
            ReviewedOrderLine reviewed;
            reviewed.price = 120;
            reviewed.tax = 5;
            reviewed.discount = 3;
            reviewed.qty = 1;
            // Lives on the stack inside this branch, so the round trip has to be finished before
            // the block ends; what remains in trip must not need the card.
            OrderDetails card(reviewed);
            // Both sides are passed as functions and not as texts, since each has to be worked out
            // again in the currency of the moment.
            trip = CurrencyRoundTrip::of([&card] { return shownLabelTexts(&card); }, [] {
                return QStringList{PriceConverter::convertPrice(120_money),
                                   PriceConverter::percentageCalculation(3_money, QStringLiteral("amount"))};
            });
        } else {
            OrderDetailsScreen *page = openShown(Json::array({line(1)}), order());
            QVERIFY(page);
            // Reads the labels from the content of the scroll area, which leaves the app bar above
            // it out.
            trip = CurrencyRoundTrip::of([page] { return shownLabelTexts(page->scrollArea()->widget()); }, [page] {
                const OrderAmountSummary &sums = page->amountSection()->summary();
                QStringList texts;
                // The last two amounts are the line's own price of 50 and its tax of 2; the others
                // come from the column's summary, so they follow its rules without being repeated
                // here.
                for (const Money &amount : {sums.itemsPrice, sums.shipping, sums.discount, sums.coupon, sums.tax,
                                            sums.totalPayable, 50_money, 2_money})
                    texts << PriceConverter::convertPrice(amount);
                // The line's discount of 5 appears as a tag and has a wording of its own, so it
                // goes through the other conversion.
                return texts << PriceConverter::percentageCalculation(5_money, QStringLiteral("amount"));
            });
        }
        const QString failure = trip.failure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void theButtonUnderThePage_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::newRow("pending") << "pending" << getTranslated("cancel_order");
        QTest::newRow("confirmed") << "confirmed" << getTranslated("TRACK_ORDER");
        QTest::newRow("delivered") << "delivered" << getTranslated("re_order");
        // An empty label stands for no button at all.
        QTest::newRow("returned") << "returned" << QString();
    }

    void theButtonUnderThePage()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), order(57, status.toLatin1().constData()));
        QVERIFY(page);
        CustomButton *button = page->actionSection()->actionButton();
        // Checked before the pointer is used; the rows without a button end just below.
        QCOMPARE(button != nullptr, !label.isEmpty());
        if (!button)
            return;
        QCOMPARE(button->buttonLabel(), label);
        // Tracking is the one button pressed here; cancelling is pressed in the next test, with an
        // action of its own put in place.
        if (status == QLatin1String("confirmed")) {
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("TrackingResultScreen"));
        }
    }

    void theActionsTheOrderActionsFillIn()
    {
        QList<qint64> cancelled;
        // The actions are shared by the whole program, and this one captures a local list, so it
        // must not stay behind after the test.
        CancelAndSupportWidget::actions().cancel = [&cancelled](qint64 id, QWidget *) { cancelled << id; };
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), order(57, "pending"));
        QVERIFY(page);
        QTest::mouseClick(page->actionSection()->actionButton(), Qt::LeftButton);
        // Taken out before the comparison, as a failing comparison would leave the slot first.
        CancelAndSupportWidget::actions() = {};
        QCOMPARE(cancelled, QList<qint64>{57});
    }

    void aButtonFollowsTheProfile()
    {
        // The token from init() stays, so the customer is signed in with the id not yet known, as
        // while a profile is still loading.
        runController<ProfileController>()->userID = ProfileController::noCustomerId;
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), order(57, "delivered"));
        QVERIFY(page);
        QVERIFY(!page->actionSection()->actionButton());
        ProfileController *profile = runController<ProfileController>();
        profile->userID = QStringLiteral("7");
        // Setting the id alone draws nothing; the page follows the profile's notification and puts
        // in the button without loading the order again.
        profile->notifyListeners();
        QTRY_VERIFY(page->actionSection()->actionButton());
        QCOMPARE(page->actionSection()->action(), OrderAction::reorder);
    }

    void theSupportLinkOpensTheTickets()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), order());
        QVERIFY(page);
        page->actionSection()->openSupport();
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("SupportTicketScreen"));
    }

    // ---- calling the delivery man ----

    void aCallTheSystemCannotMakeIsSaid()
    {
        QList<QUrl> asked;
        // Returning false plays a system that cannot make the call. setHandler gives back the
        // handler it replaces, so it can be put in again.
        const UrlOpener::Handler previous = UrlOpener::setHandler([&asked](const QUrl &url) {
            asked << url;
            return false;
        });
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), order());
        QVERIFY(page);
        auto *man = qobject_cast<DeliveryManWidget *>(page->deliverySection());
        QVERIFY(man && man->buttons()->callButton());
        QTest::mouseClick(man->buttons()->callButton(), Qt::LeftButton);
        // Put back before the comparisons, so that a failing one does not leave a handler with a
        // reference to this test's list.
        UrlOpener::setHandler(previous);
        QCOMPARE(asked, QList<QUrl>{QUrl(QStringLiteral("tel:+9647705550103"))});
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QVERIFY(m_nav->toastHost()->currentIsError());
        QVERIFY(m_nav->toastHost()->currentMessage().startsWith(getTranslated("could_not_launch")));
        QVERIFY(m_nav->toastHost()->currentMessage().contains(QStringLiteral("tel:+9647705550103")));
    }

    void noPhoneNoCallButton()
    {
        Json record = order();
        // Blanks alone count as no phone. The call button goes, while the chat, which needs no
        // number, stays.
        record["delivery_man"]["phone"] = "  ";
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), record);
        QVERIFY(page);
        auto *man = qobject_cast<DeliveryManWidget *>(page->deliverySection());
        QVERIFY(man);
        QVERIFY(!man->buttons()->callButton());
        QVERIFY(man->buttons()->chatButton());
    }

    void theDeliveryMansChat()
    {
        DeliveryMan man;
        man.id = 3;
        man.f_name = QStringLiteral("Hassan");
        // With no last name set, the chat carries the first name alone, and neither a picture nor
        // a call button.
        const ChatArgs args = CallAndChatWidget::chatFor(man);
        QCOMPARE(args.id, qint64(3));
        QCOMPARE(args.name, QStringLiteral("Hassan"));
        QCOMPARE(args.userType, 0);
        QVERIFY(args.image.isEmpty() && !args.isCallButtonExist);
        OrderDetailsScreen *page = openShown(Json::array({line(1)}), order());
        QVERIFY(page);
        // Starts from the seller's index 1, so the 0 at the end shows that the delivery man's chat
        // has set its own.
        runController<ChatController>()->setUserTypeIndex(1);
        auto *delivery = qobject_cast<DeliveryManWidget *>(page->deliverySection());
        QTest::mouseClick(delivery->buttons()->chatButton(), Qt::LeftButton);
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("ChatScreen"));
        QCOMPARE(runController<ChatController>()->userTypeIndex, 0);
    }

    // ---- the loading bar ----

    void theLoadingBarsSquares_data()
    {
        QTest::addColumn<int>("square");
        QTest::addColumn<qreal>("progress");
        QTest::addColumn<qreal>("opacity");
        QTest::newRow("first at the start") << 0 << 0.0 << 0.0;
        // The first square fades in over the first quarter of the run: 0.125 / 0.25 = 0.5.
        QTest::newRow("first halfway in") << 0 << 0.125 << 0.5;
        QTest::newRow("first lit") << 0 << 0.25 << 1.0;
        // The squares light up one after the other; at 0.2 the first quarter is not over, so the
        // second has not begun.
        QTest::newRow("second not yet") << 1 << 0.2 << 0.0;
        QTest::newRow("last lit at the end") << 3 << 1.0 << 1.0;
        // Once lit, a square stays lit to the end of the run.
        QTest::newRow("first stays lit") << 0 << 0.9 << 1.0;
    }

    void theLoadingBarsSquares()
    {
        QFETCH(int, square);
        QFETCH(qreal, progress);
        QFETCH(qreal, opacity);
        // Compared with a small margin, as the fractions come out of floating-point division.
        QVERIFY(qAbs(HorizontalLoader::opacityAt(square, progress) - opacity) < 0.001);
    }

    void theLoadingBarRunsOnlyWhileShown()
    {
        auto *loader = new HorizontalLoader;
        // Building the loader must not start it; showing it does, so a hidden bar costs no timer
        // work.
        QVERIFY(!loader->isRunning());
        loader->show();
        QVERIFY(loader->isRunning());
        loader->hide();
        QVERIFY(!loader->isRunning());
        // Hiding also sets the progress back, so the next showing starts with all squares dark.
        QCOMPARE(loader->progress(), 0.0);
        loader->show();
        QVERIFY(loader->isRunning());
        // It has no parent to delete it, and it is deleted while still running, so its end must
        // not depend on having been hidden first.
        delete loader;
    }
};

QORVEL_TEST_MAIN(TestOrderDetailsScreen)
#include "tst_order_details_screen.moc"
