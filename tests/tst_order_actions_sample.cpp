// An order's actions end to end: the program's own registry, routes and screens against
// the sample shop, from the dashboard as a shopper would use them. The sample customer
// buys an order again from the Aster home, reviews a delivered order's line, asks for
// its refund and cancels a pending order; a guest looks an order up from the More tab.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/screens/cart_screen.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/home/screens/aster_theme_home_screen.h"
#include "features/home/widgets/aster_theme/order_again_list_view_widget.h"
#include "features/more/more_routes.h"
#include "features/more/screens/more_screen.h"
#include "features/more/widgets/menu_button_widget.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/screens/order_screen.h"
#include "features/order/widgets/order_type_button.h"
#include "features/order/widgets/order_widget.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "features/order_details/screens/guest_track_order_screen.h"
#include "features/order_details/screens/order_details_screen.h"
#include "features/order_details/widgets/cancel_and_support_widget.h"
#include "features/order_details/widgets/cancel_order_dialog_widget.h"
#include "features/order_details/widgets/order_details_widget.h"
#include "features/order_details/widgets/order_product_list_widget.h"
#include "features/order_details/widgets/review_reply_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/refund/controllers/refund_controller.h"
#include "features/refund/screens/refund_bottom_sheet.h"
#include "features/refund/screens/refund_details_widget.h"
#include "features/review/controllers/review_controller.h"
#include "features/review/widgets/review_dialog.h"
#include "localization/language_constrants.h"

#include "review_test_setup.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

// signIn() hands this pair to the sign-in controller. The cases that need a customer rest on the
// sample shop accepting it.
const QString kCustomer = QStringLiteral("+9647801234567");
const QString kPassword = QStringLiteral("qorvel-sample");

// The toasts shown while it lives, in the order they came (each shows for a while, so
// looking at every turn of the event loop sees them all).
class ToastWatch
{
public:
    // The host is held by a QPointer because the window that owns it may close while the watch
    // still lives; the tick then finds null and does nothing.
    explicit ToastWatch(ToastHost *host)
    {
        // The connection names no receiver object. It ends with m_timer, which is a member, so the
        // captured `this` can't be used after the watch is gone.
        QObject::connect(&m_timer, &QTimer::timeout, [this, host = QPointer<ToastHost>(host)] {
            // A message is added when it differs from the last one kept, so a toast seen over many
            // ticks counts once: ticks that read A, A, B, A leave A, B, A. Two equal toasts in a
            // row therefore show up as one entry.
            if (host && host->isShowing() && (texts.isEmpty() || texts.last() != host->currentMessage()))
                texts.append(host->currentMessage());
        });
        // An interval of zero fires on each pass of the event loop, so toasts are noticed while a
        // QTRY_ macro or another wait runs, not during straight-line test code.
        m_timer.start(0);
    }

    QStringList texts;

private:
    // Declared after `texts`, so it is destroyed first and no tick can reach a list that is
    // already gone.
    QTimer m_timer;
};

} // namespace

// The shop is started once for the whole class, while each case gets its own window. A case signs
// in (or stays a guest), reaches a page through the dashboard's tabs, and works it with real
// clicks. Pages load asynchronously, so a step that depends on an answer waits with QTRY_ or
// qWaitFor. Line cards are asked of the page again after a reload instead of being kept, because
// the page may have drawn new ones.
class OrderActionsSampleTest : public QObject
{
    Q_OBJECT

private:
    // The whole shop, as the program meets it: the Aster home loads every section.
    SampleShopFixture m_sample{{registerSampleShop},
                               SampleShop::Options{.theme = QStringLiteral("theme_aster"), .stateFile = QString(),
                                                   .shippingMethod = QString(), .currencySymbol = QString(),
                                                   .currencyPosition = QString()}};
    // Not owned: it comes from the window opened in init() and is of no use once cleanup() has
    // closed that window.
    Navigator *m_nav = nullptr;
    // Shared with the refund controller through setPicker(). A case fills `answers` before it taps
    // the upload box, and those paths are what the tap yields.
    std::shared_ptr<AnsweringPicker> m_picker = std::make_shared<AnsweringPicker>();
    // Holds the picture that is uploaded; the folder is removed along with the test object.
    QTemporaryDir m_dir;

    AuthController *auth() const { return runController<AuthController>(); }
    OrderController *orders() const { return runController<OrderController>(); }

    // Logs in, opens the dashboard and reads the profile, in that order, and returns false at the
    // first step that fails. Waiting for the profile here means that a case starts with a known
    // customer id.
    bool signIn()
    {
        // waitFor() runs an event loop until the coroutine has finished, so the result is ready on
        // the next line.
        const ResponseModel result = QCoro::waitFor(runController<SignInController>()->login(kCustomer, kPassword));
        if (!result.isSuccess || !auth()->isLoggedIn() || !m_sample.openDashboard(DashBoardArgs{false}))
            return false;
        const QString id = QCoro::waitFor(runController<ProfileController>()->getUserInfo());
        // An empty id and noCustomerId both mean that no customer was read, so either one fails
        // the sign-in.
        return !id.isEmpty() && id != ProfileController::noCustomerId;
    }
    // Needs the dashboard on top and gives null otherwise, or when tab 3 isn't an order list. It
    // doesn't wait for the orders to load; callers wait for State::list themselves.
    OrderScreen *openOrdersTab()
    {
        auto *dashboard = m_sample.top<DashBoardScreen>();
        if (!dashboard)
            return nullptr;
        dashboard->setPage(3);
        return qobject_cast<OrderScreen *>(dashboard->tabScreen(3));
    }
    // The list's tab `index` chosen and shown.
    static bool showTab(OrderScreen *list, int index)
    {
        QTest::mouseClick(list->typeButtons().value(index), Qt::LeftButton);
        // An empty tab counts as a failure after ten seconds, so a caller that gets true may take
        // the first card.
        return QTest::qWaitFor([list] { return list->state() == OrderScreen::State::list && !list->cards().isEmpty(); },
                               10000);
    }
    // Gives the first match in the order shown, or null. The card belongs to the list, so callers
    // copy what they need from it, such as the order's id, before they do something that changes
    // the list.
    static OrderWidget *card(OrderScreen *list, const std::function<bool(const Orders &)> &wanted)
    {
        for (OrderWidget *each : list->cards())
            if (wanted(each->order()))
                return each;
        return nullptr;
    }
    // Waits twice: first for the page to come up (5 s), then for its order to be loaded (10 s).
    // The lines can't be read before State::shown, and null tells the caller that one of the waits
    // ran out.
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
    // The slot may hold something other than the product list, and the cast then gives null and an
    // empty list. Callers index with value(), which turns a missing card into null instead of
    // reading past the end.
    QList<OrderDetailsWidget *> cardsOn(OrderDetailsScreen *page) const
    {
        auto *lines = page ? qobject_cast<OrderProductListWidget *>(page->linesSlot()) : nullptr;
        return lines ? lines->cards() : QList<OrderDetailsWidget *>();
    }
private Q_SLOTS:
    // Runs once before the cases; if the shop can't start, Qt Test runs none of them, and the
    // fixture's error is printed.
    void initTestCase() { QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error())); }

    // The window comes first because the navigator is taken from it. The picker is set for each
    // case, so the upload box gets its files from the test and waits for no file dialog.
    void init()
    {
        QVERIFY(m_sample.openWindow(QSize(420, 900)));
        m_nav = m_sample.navigator();
        runController<RefundController>()->setPicker(m_picker);
    }

    // Qt Test calls this after a failed case too, so a customer left signed in halfway doesn't
    // carry over into the guest's case. Signing out comes before the window closes.
    void cleanup()
    {
        if (auth()->isLoggedIn())
            auth()->clearSharedData();
        m_sample.closeWindow();
    }

    // Goes from the home's panel to the cart and checks both ends: the request names the order on
    // the tapped card, and the cart then holds that order's products.
    void theAsterHomeOrdersAgain()
    {
        QVERIFY(signIn());
        auto *dashboard = m_sample.top<DashBoardScreen>();
        QVERIFY(dashboard);
        QTRY_VERIFY(qobject_cast<AsterThemeHomeScreen *>(dashboard->tabScreen(0)));
        QWidget *home = dashboard->tabScreen(0);
        QTRY_VERIFY(home->findChild<OrderAgainView *>() && home->findChild<OrderAgainView *>()->cards().size() == 2);
        OrderAgainView *panel = home->findChild<OrderAgainView *>();
        OrderAgainCard *first = panel->cards().first();
        // The newest delivered order: seven lines of Layla Fashion House.
        QCOMPARE(first->thumbnails().size(), 3);
        // Seven lines less the three thumbnails leaves four, hence "+4". The two Unicode marks
        // around it isolate the text as left-to-right, which keeps the plus sign before the digit
        // in a right-to-left layout.
        QVERIFY(first->moreLabel());
        QVERIFY(first->moreLabel()->text().startsWith(QStringLiteral("\u2066+4\u2069")));
        // Copied before the tap, since the screen changes afterwards; the request's body is
        // compared with it below.
        const qint64 id = *first->order().id;
        ToastWatch toasts(nav()->toastHost());
        QTest::mouseClick(first->orderAgainButton(), Qt::LeftButton);
        QTRY_VERIFY(m_sample.top<CartScreen>());
        QTRY_VERIFY(toasts.texts.contains(QStringLiteral("The order's products are in your cart.")));
        // Its lines are in the cart: the shirts, the sneakers, the abaya...
        CartController *cart = runController<CartController>();
        // Reads the controller's list afresh on each call, so the QTRY_ below sees the cart as
        // soon as it has been loaded.
        const auto holds = [cart](qint64 product) {
            for (const CartModel &line : cart->cartList)
                if (line.product_id == product)
                    return true;
            return false;
        };
        QTRY_VERIFY(holds(112) && holds(118) && holds(113) && holds(114) && holds(115) && holds(119) && holds(121));
        // The id travels as a JSON string, not a number: order 57 would be sent as
        // {"order_id":"57"}.
        QCOMPARE(m_sample.backend().requestsTo(QStringLiteral("/api/v1/customer/order/again")).first().body,
                 QByteArray("{\"order_id\":\"") + QByteArray::number(id) + QByteArray("\"}"));
        // The cart has its way back to the home.
        QVERIFY(nav()->handleBack());
        QTRY_VERIFY(m_sample.top<DashBoardScreen>());
    }

    // The newest delivered order, within the shop's refund days: its second line (not
    // reviewed yet) reviewed, then its refund asked for with a picture; the line then
    // offers its refund's status.
    void aDeliveredLineIsReviewedAndRefunded()
    {
        QVERIFY(signIn());
        OrderScreen *list = openOrdersTab();
        QVERIFY(list);
        QTRY_COMPARE(list->state(), OrderScreen::State::list);
        QVERIFY(showTab(list, 1));
        OrderWidget *delivered = list->cards().value(0);
        QVERIFY(delivered && !delivered->order().isPos());
        QVERIFY(delivered);
        OrderDetailsScreen *page = openCard(delivered);
        QVERIFY(page);
        OrderDetailsWidget *line = cardsOn(page).value(1);
        QVERIFY(line);
        QVERIFY(line->reviewButton()->isVisibleTo(line));
        QCOMPARE(line->reviewButton()->text(), getTranslated("review"));
        QTest::mouseClick(line->reviewButton(), Qt::LeftButton);
        // The review form is an overlay above the page, so it is found with topOverlay() and the
        // order's page stays the top page.
        auto *dialog = qobject_cast<ReviewDialog *>(nav()->topOverlay());
        QVERIFY(dialog);
        QTRY_COMPARE(dialog->opening(), ReviewDialog::Opening::loaded);
        // Star buttons count from zero, so index 3 is the fourth star, and the panel's "(4.0)" is
        // checked against it below.
        QTest::mouseClick(dialog->starButtons().value(3), Qt::LeftButton);
        QTest::keyClicks(dialog->commentField()->textEdit(), QStringLiteral("Fresh and well packed."));
        // One watch serves both halves of this case: the review's toast and, later, the refund's.
        ToastWatch toasts(nav()->toastHost());
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(toasts.texts.contains(getTranslated("review_submitted_successfully")));
        QTRY_VERIFY(!nav()->hasOverlay());
        QTRY_COMPARE(page->state(), OrderDetailsScreen::State::shown);
        // The line's panel shows what was written.
        ReviewReplyWidget *panel = cardsOn(page).value(1)->reviewPanel();
        QVERIFY(panel);
        panel->toggle();
        // The card and its panel are looked up again at each try. The reload after the review may
        // replace them, and the null check covers a moment when the lines aren't there.
        QTRY_VERIFY(cardsOn(page).value(1) && cardsOn(page).value(1)->reviewPanel()->content()
                                                  == ReviewReplyWidget::Content::review);
        QCOMPARE(runController<ReviewController>()->orderWiseReview->comment, QStringLiteral("Fresh and well packed."));
        QCOMPARE(cardsOn(page).value(1)->reviewPanel()->ratingLabel()->text(), QStringLiteral("\u2066(4.0)\u2069"));

        // Its refund, with a picture.
        line = cardsOn(page).value(1);
        QVERIFY(line->refundRequestButton()->isVisibleTo(line));
        QVERIFY(!line->refundStatusButton()->isVisibleTo(line));
        QTest::mouseClick(line->refundRequestButton(), Qt::LeftButton);
        QTRY_VERIFY(m_sample.top<RefundBottomSheet>());
        auto *request = m_sample.top<RefundBottomSheet>();
        // The send button has no tap handler until the sheet is ready, so filling it in waits for
        // that.
        QTRY_VERIFY(request->sendButton()->hasOnTap());
        request->reasonField()->setText(QStringLiteral("One of the mugs came chipped."));
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(QColor(0x1B, 0x5B, 0x70));
        const QString path = m_dir.filePath(QStringLiteral("chipped.png"));
        QVERIFY(photo.save(path));
        // Must be set before the upload box is tapped, as the picker answers from it. The
        // thumbnail is then checked without a wait.
        m_picker->answers = {path};
        QTest::mouseClick(request->uploadBox(), Qt::LeftButton);
        QCOMPARE(request->thumbnails().size(), 1);
        QTest::mouseClick(request->sendButton(), Qt::LeftButton);
        // Compares with the earlier pointer: the sheet must uncover the same page object, not open
        // a second page for the order.
        QTRY_COMPARE_WITH_TIMEOUT(m_sample.top<OrderDetailsScreen>(), page, 10000);
        QTRY_VERIFY(toasts.texts.contains(getTranslated("successfully_requested_for_refund")));
        QCOMPARE(m_sample.backend().countTo(QStringLiteral("/api/v1/customer/order/refund-store")), 1);
        // The lines read again: the line now shows its refund's status.
        QTRY_VERIFY_WITH_TIMEOUT(page->state() == OrderDetailsScreen::State::shown && cardsOn(page).value(1)
                                     && cardsOn(page).value(1)->line().refund_request == 1,
                                 10000);
        line = cardsOn(page).value(1);
        QVERIFY(line->refundStatusButton()->isVisibleTo(line));
        QCOMPARE(line->refundStatusButton()->text(), getTranslated("refund_status_btn"));
        QVERIFY(!line->refundRequestButton()->isVisibleTo(line));
        QTest::mouseClick(line->refundStatusButton(), Qt::LeftButton);
        QTRY_VERIFY(m_sample.top<RefundDetailsWidget>());
    }

    void aReviewedLineShowsTheSellersReply()
    {
        QVERIFY(signIn());
        OrderScreen *list = openOrdersTab();
        QVERIFY(list);
        QTRY_COMPARE(list->state(), OrderScreen::State::list);
        QVERIFY(showTab(list, 1));
        // Picks an even-numbered order with no seller. The case rests on the sample shop having a
        // reviewed first line, with a reply, in that order. The id is tested before it is read
        // because it is optional.
        OrderWidget *reviewed = card(list, [](const Orders &order) {
            return order.id && *order.id % 2 == 0 && !order.isPos() && !order.seller;
        });
        QVERIFY(reviewed);
        OrderDetailsScreen *page = openCard(reviewed);
        QVERIFY(page);
        QCOMPARE(cardsOn(page).value(0)->reviewButton()->text(), getTranslated("reviewed"));
        cardsOn(page).value(0)->reviewPanel()->toggle();
        QTRY_VERIFY(cardsOn(page).value(0)
                    && cardsOn(page).value(0)->reviewPanel()->content() == ReviewReplyWidget::Content::review);
        QVERIFY(cardsOn(page).value(0)->reviewPanel()->replyBlock());
    }

    void aPendingOrderIsCancelled()
    {
        QVERIFY(signIn());
        OrderScreen *list = openOrdersTab();
        QVERIFY(list);
        QTRY_COMPARE(list->state(), OrderScreen::State::list);
        // No tab is chosen here, so the pending order has to be on the tab that the list opens
        // with.
        OrderWidget *pending =
            card(list, [](const Orders &order) { return order.order_status == QLatin1String("pending"); });
        QVERIFY(pending);
        const qint64 id = *pending->order().id;
        OrderDetailsScreen *page = openCard(pending);
        QVERIFY(page);
        QCOMPARE(page->actionSection()->action(), OrderAction::cancel);
        QTest::mouseClick(page->actionSection()->actionButton(), Qt::LeftButton);
        auto *dialog = qobject_cast<CancelOrderDialogWidget *>(nav()->topOverlay());
        QVERIFY(dialog);
        // Turns null when the page is destroyed, which proves that the cancellation closed it; the
        // plain pointer couldn't be checked after that.
        QPointer<OrderDetailsScreen> guard(page);
        ToastWatch toasts(nav()->toastHost());
        QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        QTRY_VERIFY(m_sample.top<DashBoardScreen>());
        QTRY_VERIFY(toasts.texts.contains(getTranslated("order_cancelled_successfully")));
        // Gone from the running orders, found under the canceled ones.
        QTRY_VERIFY(list->state() == OrderScreen::State::list
                    && !card(list, [id](const Orders &order) { return order.id == id; }));
        QVERIFY(showTab(list, 2));
        // An optional id compared with a plain number is unequal when it is missing, so an order
        // without an id can't match.
        OrderWidget *canceled = card(list, [id](const Orders &order) { return order.id == id; });
        QVERIFY(canceled);
        QCOMPARE(canceled->order().order_status, QStringLiteral("canceled"));
    }

    void aGuestLooksAnOrderUp()
    {
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
        auto *dashboard = m_sample.top<DashBoardScreen>();
        dashboard->setPage(4);
        auto *more = qobject_cast<MoreScreen *>(dashboard->tabScreen(4));
        QVERIFY(more);
        MenuButtonWidget *track = nullptr;
        QTRY_VERIFY(!more->generalRows().isEmpty());
        // The row is found by its route, so neither its place in the menu nor the language of its
        // label matters.
        for (MenuButtonWidget *row : more->generalRows())
            if (row->route() == MoreRoutes::guestTrackOrder)
                track = row;
        QVERIFY(track);
        QTest::mouseClick(track, Qt::LeftButton);
        QTRY_VERIFY(m_sample.top<GuestTrackOrderScreen>());
        auto *form = m_sample.top<GuestTrackOrderScreen>();
        // The number and the phone have to belong together in the sample data, since the lookup
        // sends both.
        QTest::keyClicks(form->orderIdField()->lineEdit(), QStringLiteral("100050"));
        QTest::keyClicks(form->phoneField()->lineEdit(), QStringLiteral("07709876543"));
        QTest::mouseClick(form->searchButton(), Qt::LeftButton);
        QTRY_VERIFY(m_sample.top<OrderDetailsScreen>());
        auto *page = m_sample.top<OrderDetailsScreen>();
        QTRY_COMPARE(page->state(), OrderDetailsScreen::State::shown);
        QCOMPARE(runController<OrderDetailsController>()->orders->id, qint64(100050));
        QCOMPARE(cardsOn(page).size(), 2);
        // A guest is offered no action but the support link.
        QCOMPARE(page->actionSection()->action(), OrderAction::none);
        QVERIFY(nav()->handleBack());
        // The same form object must come back from beneath the order's page.
        QTRY_COMPARE(m_sample.top<GuestTrackOrderScreen>(), form);
    }

private:
    Navigator *nav() const { return m_nav; }
};

// The .moc include that follows is needed because a class with Q_OBJECT is declared in this .cpp.
QORVEL_TEST_MAIN(OrderActionsSampleTest)
#include "tst_order_actions_sample.moc"
