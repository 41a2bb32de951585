// Refunds end to end: the program's own registry, routes and pages against the sample
// shop, from the dashboard as the sample customer would go. Until the order's line
// cards carry the refund buttons, the order's page opens the refund pages by route, as
// a card would after the line's quote came back.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/order/screens/order_screen.h"
#include "features/order/widgets/order_type_button.h"
#include "features/order/widgets/order_widget.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "features/order_details/screens/order_details_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/refund/controllers/refund_controller.h"
#include "features/refund/refund_routes.h"
#include "features/refund/screens/refund_bottom_sheet.h"
#include "features/refund/screens/refund_details_widget.h"
#include "features/refund/widgets/change_log_widget.h"
#include "localization/language_constrants.h"

#include "money_testing.h"
#include "review_test_setup.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

const QString kCustomer = QStringLiteral("+9647801234567");
const QString kPassword = QStringLiteral("qorvel-sample");
// The path under which the backend's recorded requests are looked up once the form has been sent.
const QString kStore = QStringLiteral("/api/v1/customer/order/refund-store");

} // namespace

// The shop is started once for the whole run, while each test gets a new window and begins signed
// out. The tests find their orders by properties such as discount or age, not by number.
class RefundSampleTest : public QObject
{
    Q_OBJECT

private:
    SampleShopFixture m_sample{{registerConfig, registerCataloguePictures, registerAuth, registerOrders, registerRefunds}};
    // Fetched again in init(), since each test opens its own window.
    Navigator *m_nav = nullptr;
    // Lives as long as the test object and removes its files at the end, so the path from photo()
    // stays good throughout a test.
    QTemporaryDir m_dir;
    // Shared with the refund controller. The test keeps its own handle so it can set the answers
    // just before it taps the upload box.
    std::shared_ptr<AnsweringPicker> m_picker = std::make_shared<AnsweringPicker>();

    AuthController *auth() const { return runController<AuthController>(); }
    OrderDetailsController *details() const { return runController<OrderDetailsController>(); }
    RefundController *refunds() const { return runController<RefundController>(); }

    // Expects the signed-out state that init() leaves. Success takes more than a good answer to
    // the login: the controller must also say it is logged in, the dashboard must open again, and
    // the profile must give a real customer id rather than noCustomerId.
    bool signIn()
    {
        // waitFor runs the event loop until the coroutine is done, so the steps here can be
        // written one after another.
        const ResponseModel result = QCoro::waitFor(runController<SignInController>()->login(kCustomer, kPassword));
        if (!result.isSuccess || !auth()->isLoggedIn() || !m_sample.openDashboard(DashBoardArgs{true}))
            return false;
        const QString id = QCoro::waitFor(runController<ProfileController>()->getUserInfo());
        return !id.isEmpty() && id != ProfileController::noCustomerId;
    }
    // The delivered tab of the orders, every page of it.
    OrderScreen *deliveredOrders()
    {
        auto *dashboard = m_sample.top<DashBoardScreen>();
        if (!dashboard)
            return nullptr;
        dashboard->setPage(3);
        auto *list = qobject_cast<OrderScreen *>(dashboard->tabScreen(3));
        // The list must have finished loading before its buttons are clicked. A wrong tab or a
        // load that takes over ten seconds gives null, which the tests check with QVERIFY.
        if (!list || !QTest::qWaitFor([list] { return list->state() == OrderScreen::State::list; }, 10000))
            return nullptr;
        QTest::mouseClick(list->typeButtons()[1], Qt::LeftButton);
        // The state alone is not enough, as it may still be that of the tab shown before the
        // click. The first card's status proves that the new list is in, and the check for an
        // empty list has to come before first().
        const bool delivered = QTest::qWaitFor(
            [list] {
                return list->state() == OrderScreen::State::list && !list->cards().isEmpty()
                       && list->cards().first()->order().order_status == QLatin1String("delivered");
            },
            10000);
        return delivered ? list : nullptr;
    }
    // Opens the first card that the predicate accepts and returns its page once loaded, or null
    // when no card fits or a wait runs out.
    OrderDetailsScreen *openCard(OrderScreen *list, const std::function<bool(const Orders &)> &wanted)
    {
        OrderWidget *card = nullptr;
        // The loop runs to the end, but once a card is set the predicate is not asked again, so
        // the first match stays.
        for (OrderWidget *each : list->cards())
            if (!card && wanted(each->order()))
                card = each;
        if (!card)
            return nullptr;
        QTest::mouseClick(card, Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return m_sample.top<OrderDetailsScreen>() != nullptr; }, 5000))
            return nullptr;
        OrderDetailsScreen *page = m_sample.top<OrderDetailsScreen>();
        // Being on top is not enough: the tests read the order's lines from the controller right
        // after this returns, so the page has to have reached its shown state.
        if (!QTest::qWaitFor([page] { return page->state() == OrderDetailsScreen::State::shown; }, 10000))
            return nullptr;
        return page;
    }
    // Writes a plain 320 by 240 picture and returns its path, or an empty string when saving
    // fails.
    QString photo()
    {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(QColor(0x1B, 0x5B, 0x70));
        const QString path = m_dir.filePath(QStringLiteral("seam.png"));
        return image.save(path) ? path : QString();
    }

private Q_SLOTS:
    // When this fails, Qt Test skips all the tests, and the message carries the fixture's own
    // error.
    void initTestCase() { QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error())); }

    void init()
    {
        QVERIFY(m_sample.openWindow(QSize(420, 900)));
        m_nav = m_sample.navigator();
        // Drops the login of the test before, so that signIn() starts from the same state each
        // time. The dashboard is opened after this, already signed out.
        auth()->clearSharedData();
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
        // Taps on the upload box are now answered from m_picker->answers, with no file dialog to
        // wait for.
        refunds()->setPicker(m_picker);
    }

    // Runs after a failed test too, so a window is not left open for the next one.
    void cleanup() { m_sample.closeWindow(); }

    // A delivered line within the shop's days: its quote, a reason and a photo, the
    // request accepted, back on the order, whose line is now marked.
    void theCustomerAsksForARefund()
    {
        QVERIFY(signIn());
        OrderScreen *list = deliveredOrders();
        QVERIFY(list);
        OrderDetailsScreen *order = openCard(list, [](const Orders &each) { return !each.isPos(); });
        QVERIFY(order);
        QVERIFY(details()->orderDetails && !details()->orderDetails->empty());
        // A copy, because the order's lines are loaded again after the request is sent, and the id
        // is still needed then.
        const OrderDetailsModel line = details()->orderDetails->front();
        // 0 stands for a line with no request yet; the same field is awaited as 1 further down.
        QCOMPARE(line.refund_request, std::optional<qint64>(0));
        const QString orderId = QString::number(*details()->orders->id);

        // As the line's card does: the quote first, the page on a 200.
        const ApiResponse quote = QCoro::waitFor(refunds()->getRefundReqInfo(*line.id));
        QVERIFY(quote.isOk());
        m_nav->pushNamed(RefundRoutes::request, RefundRequestArgs{*line.id, orderId});
        auto *page = m_sample.top<RefundBottomSheet>();
        QVERIFY(page);
        // The page needs the quote before it can send, so the test waits for both the summary and
        // a button that reacts to taps.
        QTRY_VERIFY(page->summary()->isVisible() && page->sendButton()->hasOnTap());
        const Money amount = refunds()->refundOf(*line.id)->refund_amount;
        QVERIFY(amount > 0_money);

        page->reasonField()->setText(QStringLiteral("The seam under the left sleeve came open."));
        // The answer must be set before the click. The thumbnail is checked straight after it
        // without a wait, so the picker has to answer within the click itself.
        m_picker->answers = {photo()};
        QTest::mouseClick(page->uploadBox(), Qt::LeftButton);
        QCOMPARE(page->thumbnails().size(), 1);
        QTest::mouseClick(page->sendButton(), Qt::LeftButton);

        // Compares with the very page opened before, so a new order page pushed on top would not
        // pass.
        QTRY_COMPARE_WITH_TIMEOUT(m_sample.top<OrderDetailsScreen>(), order, 10000);
        QTRY_COMPARE(m_nav->toastHost()->currentMessage(), getTranslated("successfully_requested_for_refund"));
        QVERIFY(!m_nav->toastHost()->currentIsError());
        QVERIFY(refunds()->pickedImages().isEmpty());
        const QList<MultipartPart> parts = m_sample.backend().requestsTo(kStore).first().multipartParts();
        // Three parts come first, at 0 to 2, and the photo is the last, at 3. It was picked as
        // seam.png and goes out under the name seam.jpg.
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[3].name(), QByteArray("images[]"));
        QCOMPARE(parts[3].fileName(), QByteArray("seam.jpg"));
        // The order's lines, loaded again, mark the line.
        QTRY_VERIFY_WITH_TIMEOUT(details()->orderDetails && !details()->orderDetails->empty()
                                     && details()->orderDetails->front().refund_request == 1,
                                 10000);
        // The quote is refreshed as well as the lines. The first half guards against a missing
        // quote, and a flag without a value does not equal true.
        QTRY_VERIFY(refunds()->refundInfoOf(*line.id) && refunds()->refundInfoOf(*line.id)->already_requested == true);

        // Its status page: pending, the photo sent, one change.
        m_nav->pushNamed(RefundRoutes::details, RefundDetailsArgs{*line.id, details()->orderDetails->front()});
        auto *status = m_sample.top<RefundDetailsWidget>();
        QVERIFY(status);
        // The log may not be there at first, so the pointer is tested before its rows on every
        // try.
        QTRY_VERIFY_WITH_TIMEOUT(status->changeLog() && status->changeLog()->rows().size() == 1, 10000);
        QCOMPARE(status->statusChip()->textLabel()->text(), toCapitalized(getTranslated("pending")));
        QCOMPARE(status->thumbnails().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(status->thumbnails().first()->state(), CustomImageWidget::State::loaded, 10000);
    }

    // The refunded tablet: its log of three changes and the customer's two photos.
    void theRefundedLinesStatus()
    {
        QVERIFY(signIn());
        OrderScreen *list = deliveredOrders();
        QVERIFY(list);
        // The discount is what singles out this order. The check on refund_request below then
        // confirms that its line already has a request.
        OrderDetailsScreen *order = openCard(list, [](const Orders &each) { return each.discount_amount > 0_money; });
        QVERIFY(order);
        const OrderDetailsModel line = details()->orderDetails->front();
        QCOMPARE(line.refund_request, std::optional<qint64>(1));
        // A line that was already refunded still gets its quote, unlike the late line in the next
        // test.
        const ApiResponse quote = QCoro::waitFor(refunds()->getRefundReqInfo(*line.id));
        QVERIFY(quote.isOk());
        m_nav->pushNamed(RefundRoutes::details, RefundDetailsArgs{*line.id, line});
        auto *status = m_sample.top<RefundDetailsWidget>();
        QVERIFY(status);
        QTRY_VERIFY_WITH_TIMEOUT(status->changeLog() && status->changeLog()->rows().size() == 3, 10000);
        QCOMPARE(status->statusChip()->textLabel()->text(), toCapitalized(getTranslated("refunded")));
        QCOMPARE(status->thumbnails().size(), 2);
        for (CustomImageWidget *picture : status->thumbnails())
            QTRY_COMPARE_WITH_TIMEOUT(picture->state(), CustomImageWidget::State::loaded, 10000);
        // Back must be handled by the navigator and lead to the same order page, not to a new one.
        QVERIFY(m_nav->handleBack());
        QTRY_COMPARE(m_sample.top<OrderDetailsScreen>(), order);
    }

    // A line past the shop's days: the shop's reason, and no page.
    void aLinePastTheDaysIsRefused()
    {
        QVERIFY(signIn());
        OrderScreen *list = deliveredOrders();
        QVERIFY(list);
        OrderDetailsScreen *order = openCard(list, [](const Orders &each) {
            // No discount keeps out the order of the test above. daysTo counts changes of date,
            // not full days: from the 1st at 23:00 to the 9th at 01:00 is 8, which is more than 7.
            // A date that cannot be parsed counts as 0 days and is passed over.
            return !each.isPos() && each.discount_amount.isZero() && each.created_at
                   && QDateTime::fromString(*each.created_at, Qt::ISODateWithMs).daysTo(QDateTime::currentDateTimeUtc()) > 7;
        });
        QVERIFY(order);
        const OrderDetailsModel line = details()->orderDetails->front();
        // The line has no request yet, so the refusal below cannot come from an earlier one.
        QCOMPARE(line.refund_request, std::optional<qint64>(0));
        const ApiResponse quote = QCoro::waitFor(refunds()->getRefundReqInfo(*line.id));
        // 202 is still in the success range of HTTP, so the exact code is checked: only a 200
        // opens the page.
        QCOMPARE(quote.statusCode(), 202);
        QTRY_COMPARE(m_nav->toastHost()->currentMessage(),
                     QStringLiteral("The time to ask for a refund of this product has passed."));
        // A refusal must leave no quote behind for this line, or a page could show it.
        QVERIFY(!refunds()->refundInfoOf(*line.id));
    }
};

QORVEL_TEST_MAIN(RefundSampleTest)
#include "tst_refund_sample.moc"
