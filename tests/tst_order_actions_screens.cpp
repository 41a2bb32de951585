// The order's own actions on its page, offscreen against a fake backend: the line cards
// (their parts, the download of one line, the review dialog), the review panel under a
// line (one open at a time, late answers, another line's review never under this
// line), the cancellation's question, ordering again from the page, and the guest
// tracking form.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "data/local/settings_store.h"
#include "features/cart/cart_routes.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/order_routes.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "features/order_details/screens/guest_track_order_screen.h"
#include "features/order_details/screens/order_details_screen.h"
#include "features/order_details/widgets/cancel_and_support_widget.h"
#include "features/order_details/widgets/cancel_order_dialog_widget.h"
#include "features/order_details/widgets/horizontal_loader.h"
#include "features/order_details/widgets/order_details_widget.h"
#include "features/order_details/widgets/order_product_list_widget.h"
#include "features/order_details/widgets/review_reply_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/refund/controllers/refund_controller.h"
#include "features/refund/refund_routes.h"
#include "features/review/controllers/review_controller.h"
#include "common/basewidget/expandable_text_widget.h"
#include "features/review/widgets/review_dialog.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/date_converter.h"
#include "helper/desktop_download_helper.h"
#include "helper/json_full.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

namespace {

// These paths serve both to script the fake backend and to count what it was asked, so an answer
// and its check can't drift apart. kReview and kShopDownload end in a slash: a case adds
// "product/order", as in "7/57", or the id of a line.
const QString kDetails = QStringLiteral("/api/v1/customer/order/details");
// The guest's lookup is a POST here, and the page opened from the form loads its lines by the same
// call. A signed-in customer's page has kDetails for that.
const QString kTrack = QStringLiteral("/api/v1/order/track-order");
const QString kOrder = QStringLiteral("/api/v1/customer/order/get-order-by-id");
const QString kTrackingRecord = QStringLiteral("/api/v1/order/track");
const QString kCancel = QStringLiteral("/api/v1/order/cancel-order");
const QString kList = QStringLiteral("/api/v1/customer/order/list");
const QString kAgain = QStringLiteral("/api/v1/customer/order/again");
const QString kReview = QStringLiteral("/api/v1/products/review/");
const QString kShopDownload = QStringLiteral("/api/v1/customer/order/digital-product-download/");
// This path is also the start of kRefundDetails. The refund case counts the two apart, so it
// depends on countTo() matching a whole path and not its beginning.
const QString kQuote = QStringLiteral("/api/v1/customer/order/refund");
const QString kRefundDetails = QStringLiteral("/api/v1/customer/order/refund-details");

// The fixed present. The sample lines date from 18 June 10:00, which makes them 50 hours old: more
// than a day, and well within the seven refund days that init() sets.
const QDateTime kNow = QDateTime(QDate(2026, 6, 20), QTime(12, 0), Qt::UTC);

Json product(qint64 id, const char *type = "physical")
{
    return Json{{"id", id}, {"name", "Product " + std::to_string(id)}, {"product_type", type}, {"tax_model", "exclude"}};
}

// A delivered line of order 57 for product `productId`.
Json line(qint64 id, qint64 productId)
{
    // The values fit together with quote(): price 50, quantity 1, tax 2, no discount. The order id
    // is fixed at 57, which is also the default of order(), so a line and its order agree unless a
    // case changes one of them.
    return Json{{"id", id},
                {"order_id", 57},
                {"product_id", productId},
                {"product_details", product(productId)},
                {"qty", 1},
                {"price", 50},
                {"tax", 2},
                {"discount", 0},
                {"variant", ""},
                {"delivery_status", "delivered"},
                {"created_at", "2026-06-18T10:00:00.000000Z"},
                {"refund_request", 0},
                {"verification_images", Json::array()},
                {"order", {{"is_shipping_free", 0}, {"seller_is", "seller"}, {"order_status", "delivered"}}}};
}

// The defaults describe a delivered, paid order, for which the page offers to order again. The
// cancellation cases pass "pending" and the guest's lookup passes its own number and state.
Json order(qint64 id = 57, const char *status = "delivered", const char *payment = "paid")
{
    return Json{{"id", id},
                {"customer_id", 7},
                {"payment_status", payment},
                {"order_status", status},
                {"payment_method", "cash_on_delivery"},
                {"order_amount", 103},
                {"paid_amount", 103},
                {"created_at", "2026-06-18T10:00:00.000000Z"},
                {"discount_amount", 0},
                {"shipping_cost", 5},
                {"seller_is", "seller"},
                {"order_type", "default_type"},
                {"extra_discount", 0}};
}

// Works on a copy, so calls can be nested and the fixture passed in stays as it was. A key that
// isn't there yet is added, as "temporary_close" is to an order.
Json with(Json json, const char *key, Json value)
{
    json[key] = std::move(value);
    return json;
}

// The customer's review of a product, with a seller's reply.
Json review(qint64 productId, const char *comment, bool reply = true)
{
    // The id is derived from the product, 9007 for product 7, so the reviews of two lines differ.
    // The rating of 4 is what the panel writes as "(4.0)".
    Json json{{"id", 9000 + productId},
              {"product_id", productId},
              {"customer_id", 7},
              {"comment", comment},
              {"rating", 4},
              {"created_at", "2026-06-19T09:00:00.000000Z"},
              {"attachment_full_url", Json::array()}};
    // Without a reply the key is left out altogether, and the panel is then expected to build no
    // reply block.
    if (reply)
        json["reply"] = Json{{"id", 1}, {"reply_text", "Thank you for your order."}, {"created_at", "2026-06-19T11:00:00.000000Z"}};
    return json;
}

// The answer to a refund lookup, with sums that add up: 50 × 1 − 0 + 2 gives the subtotal 52, and
// no coupon leaves 52 to refund.
Json quote()
{
    return Json{{"already_requested", false},
                {"expired", false},
                {"refund",
                 {{"product_price", 50},
                  {"quntity", 1},
                  {"product_total_discount", 0},
                  {"product_total_tax", 2},
                  {"subtotal", 52},
                  {"coupon_discount", 0},
                  {"refund_amount", 52}}}};
}

// Marks an answer to be kept back until releaseHeld(). That gives a case time to look at the state
// between request and answer, such as a spinner, and to act while the answer is on its way.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

} // namespace

// One backend and one program serve the whole class; each case gets a new navigator. A case
// scripts its answers, opens the order with openShown(), acts on the cards or dialogs, and then
// checks both the screen and the requests counted by the backend. The controllers live on from
// case to case, so init() sets the values that the cases depend on and cleanup() waits until the
// controllers are idle. A later answer set for the same path replaces the earlier one, which
// several cases use halfway through.
class TestOrderActionsScreens : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Made by init() and deleted by cleanup(), together with the pages pushed on it.
    Navigator *m_nav = nullptr;

    OrderDetailsController *details() const { return runController<OrderDetailsController>(); }
    OrderController *orders() const { return runController<OrderController>(); }
    ReviewController *reviews() const { return runController<ReviewController>(); }
    // Sets the stored token and the profile's user id together, since a customer with one but not
    // the other would be neither signed in nor a guest. It asks nothing of the backend.
    void signIn(bool in = true) const
    {
        const QString key = QString::fromLatin1(AppConstants::userLoginToken);
        if (in)
            sl.get<SettingsStore>()->setString(key, QStringLiteral("tok-1"));
        else
            sl.get<SettingsStore>()->remove(key);
        runController<ProfileController>()->userID = in ? QStringLiteral("7") : ProfileController::noCustomerId;
    }
    // Both ways of loading an order get the same lines and the same record, so a case needn't care
    // which pair of calls the page makes.
    void serve(const Json &lines, const Json &record)
    {
        m_backend.onJson("GET", kDetails, lines);
        m_backend.onJson("POST", kTrack, lines);
        m_backend.onJson("GET", kOrder, record);
        m_backend.onJson("GET", kTrackingRecord, record);
    }
    // Opens the order by the id in its record, 57 if it has none, and waits until it is drawn.
    // Null means that another page came up or that loading took over five seconds, so callers
    // check it before they touch a card.
    OrderDetailsScreen *openShown(const Json &lines, const Json &record)
    {
        serve(lines, record);
        m_nav->pushNamed(OrderRoutes::orderDetails, OrderDetailsArgs{record.value("id", qint64(57)), false, std::nullopt, false});
        auto *page = qobject_cast<OrderDetailsScreen *>(m_nav->topPage());
        if (!page || !QTest::qWaitFor([page] { return page->state() == OrderDetailsScreen::State::shown; }, 5000))
            return nullptr;
        return page;
    }
    // Gives an empty list for a null page, or when the slot holds something other than the product
    // list. Callers that use value() get null in that case.
    static QList<OrderDetailsWidget *> cardsOf(OrderDetailsScreen *page)
    {
        auto *list = page ? qobject_cast<OrderProductListWidget *>(page->linesSlot()) : nullptr;
        return list ? list->cards() : QList<OrderDetailsWidget *>();
    }
    // The cards of the page as drawn now (a change of the lines draws them anew).
    QList<OrderDetailsWidget *> cards() const
    {
        return cardsOf(qobject_cast<OrderDetailsScreen *>(m_nav->topPage()));
    }
    // Looks the panel up anew at each call, because opening or closing one can redraw the cards
    // and leave an old pointer dangling. Null is possible while the lines are being replaced,
    // which is why some waits test for it first.
    ReviewReplyWidget *panel(int index) const
    {
        const QList<OrderDetailsWidget *> shown = cards();
        return index < shown.size() ? shown[index]->reviewPanel() : nullptr;
    }
    QStringList toastsShown() const
    {
        QStringList texts;
        if (m_nav->toastHost()->isShowing())
            texts << m_nav->toastHost()->currentMessage();
        return texts;
    }

private Q_SLOTS:
    // The order matters: test mode comes first so that settings and downloads go to Qt's test
    // folders instead of the user's own, and the backend must be running before the program is
    // given it.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
        DateConverter::setClock([] { return kNow; });
    }

    // Both are settings of the whole process and not of a window, so they are emptied here and not
    // by deleting the navigator.
    void cleanupTestCase()
    {
        DateConverter::setClock({});
        DesktopDownloadHelper::setFileHandler({});
    }

    // Puts a page named "Beneath" at the bottom, so that closing an order's page has somewhere to
    // go and the depth can be checked: 1 with this page alone.
    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(420, 900);
        auto *beneath = new QWidget;
        m_nav->push(beneath, QStringLiteral("Beneath"));
        m_nav->show();
        signIn();
        // Tab 1 is the delivered one. The cards show their review and refund buttons with this
        // index, and an earlier case may have left another.
        orders()->orderTypeIndex = 1;
        // Seven days keeps the sample lines, two days old, open for a refund. The configuration
        // may not be loaded, hence the checks.
        if (SplashController *splash = runController<SplashController>(); splash && splash->configModel)
            splash->configModel->refund_day_limit = 7;
        // Done last, so that whatever was asked during the set-up isn't counted by the case.
        m_backend.clearRequests();
    }

    void cleanup()
    {
        // Nothing held stays for the next case to count.
        m_backend.releaseHeld();
        // The controllers outlive the navigator, so they have to be idle before the pages go.
        // Otherwise an answer to this case could still arrive during the next one.
        QTRY_VERIFY(!details() || !details()->isLoadingOrder());
        QTRY_VERIFY(!reviews() || !reviews()->isLoading);
        // The pages go first, then the global key that points to the navigator is emptied, so
        // nothing finds a deleted one through it.
        delete m_nav;
        navigatorKey.reset();
    }

    // ---- the line cards ----

    void theLinesStandOnThePage()
    {
        // The second line differs from the first in its discount and its variant, so one page
        // shows a card with both labels and a card with neither.
        Json discounted = with(with(line(2, 8), "discount", 5), "variant", "Red-M");
        OrderDetailsScreen *page = openShown(Json::array({line(1, 7), discounted}), order());
        QVERIFY(page);
        const QList<OrderDetailsWidget *> shown = cardsOf(page);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0]->nameLabel()->text(), QStringLiteral("Product 7"));
        QVERIFY(shown[0]->priceLabel()->text().startsWith(getTranslated("price") + QStringLiteral(": ")));
        QVERIFY(shown[0]->priceLabel()->text().endsWith(QLatin1Char(')')));
        // The tag and the variant label aren't created when there is nothing to show, so they are
        // compared with null. The buttons below exist in either case and are hidden, which is why
        // they are asked with isVisibleTo().
        QVERIFY(!shown[0]->discountTag());
        QVERIFY(!shown[0]->variantLabel());
        QVERIFY(shown[1]->discountTag());
        QVERIFY(shown[1]->discountTag()->text().contains(QLatin1Char('-')));
        QVERIFY(shown[1]->variantLabel()->text().contains(QStringLiteral("Red-M")));
        // Delivered, from the delivered tab, a day and more old: review, refund, the panel.
        QVERIFY(shown[0]->reviewButton()->isVisibleTo(shown[0]));
        // Shown because the line is two days old against a limit of seven, and refund_request is
        // 0. With 1 the status button would take its place.
        QVERIFY(shown[0]->refundRequestButton()->isVisibleTo(shown[0]));
        QVERIFY(!shown[0]->refundStatusButton()->isVisibleTo(shown[0]));
        QVERIFY(!shown[0]->downloadButton()->isVisibleTo(shown[0]));
        QVERIFY(shown[0]->reviewPanel());
    }

    // The line has a refund already, so its status button would be due; on tab 0 both that and the
    // review button must stay hidden.
    void theTabDecidesTheReviewButton()
    {
        orders()->orderTypeIndex = 0;
        OrderDetailsScreen *page = openShown(Json::array({with(line(1, 7), "refund_request", 1)}), order());
        QVERIFY(page);
        OrderDetailsWidget *card = cardsOf(page).value(0);
        QVERIFY(card);
        QVERIFY(!card->reviewButton()->isVisibleTo(card));
        QVERIFY(!card->refundStatusButton()->isVisibleTo(card));
        // The card follows the list's tab.
        orders()->orderTypeIndex = 1;
        // Writing the field tells no one, so the card changes when the listeners are called. The
        // same card pointer is used before and after: it updates in place and isn't redrawn.
        orders()->notifyListeners();
        QVERIFY(card->reviewButton()->isVisibleTo(card));
        QVERIFY(card->refundStatusButton()->isVisibleTo(card));
        QCOMPARE(card->reviewButton()->text(), getTranslated("review"));
    }

    void downloadingOneLineSpinsThatLineOnly()
    {
        // A book.pdf left by an earlier run would shift the numbering of the names checked at the
        // end.
        QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).removeRecursively();
        QStringList opened;
        // Takes the place of opening the finished file and notes its path, one entry for each
        // finished download.
        DesktopDownloadHelper::setFileHandler(
            [&opened](DesktopDownloadHelper::FileAction, const QString &path) { opened << path; });
        Json ready = product(7, "digital");
        ready["digital_product_type"] = "ready_product";
        ready["digital_file_ready_full_url"] = {
            {"key", "book.pdf"}, {"path", (m_backend.baseUrl() + QStringLiteral("/files/book.pdf")).toStdString()}, {"status", 200}};
        // Kept back so that both downloads are under way at once and the spinner can be watched as
        // it moves.
        m_backend.on("GET", QStringLiteral("/files/book.pdf"),
                     [](const RecordedRequest &) { return held(FakeResponse::text("%PDF-1.4 book", 200, "application/pdf")); });
        OrderDetailsScreen *page = openShown(
            Json::array({with(line(1, 7), "product_details", ready), with(line(2, 8), "product_details", ready)}), order());
        QVERIFY(page);
        QList<OrderDetailsWidget *> shown = cardsOf(page);
        QVERIFY(shown[0]->downloadButton()->isVisibleTo(shown[0]));
        QTest::mouseClick(shown[0]->downloadButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        // The controller tells the cards which one line is loading, so the other card must not
        // spin although it draws from the same controller.
        QVERIFY(shown[0]->downloadButton()->isLoading());
        QVERIFY(!shown[1]->downloadButton()->isLoading());
        // The second line may start its file meanwhile: the spinner moves to it.
        QTest::mouseClick(shown[1]->downloadButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.heldCount(), 2);
        QVERIFY(!shown[0]->downloadButton()->isLoading());
        QVERIFY(shown[1]->downloadButton()->isLoading());
        m_backend.releaseHeld();
        // The flag may fall before both files have been handed over, so the number of opened files
        // is waited for separately.
        QTRY_VERIFY(!details()->isDownloading);
        QTRY_COMPARE(opened.size(), 2);
        // One name, two files.
        QStringList names;
        for (const QString &path : opened)
            names << QFileInfo(path).fileName();
        // The two downloads may finish in either order. Sorted, "book (2).pdf" comes first because
        // a space sorts before a dot.
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("book (2).pdf"), QStringLiteral("book.pdf")}));
    }

    // The download button is as wide as its whole label, in either language.
    void theDownloadButtonShowsItsWholeLabel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Arabic") << QStringLiteral("ar");
    }

    void theDownloadButtonShowsItsWholeLabel()
    {
        QFETCH(QString, language);
        // The language is global to the process. The guard puts the old one back when the function
        // ends, also when a failed check returns early, so later cases still compare with the
        // right texts.
        const auto previous = AppLocalization::current();
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(
            AppLocale{language, language == QLatin1String("ar") ? QStringLiteral("IQ") : QStringLiteral("US")}));
        const auto restore = qScopeGuard([&] { AppLocalization::setCurrent(previous); });
        // No file reference is given, as the button is measured here and not tapped.
        Json ready = product(7, "digital");
        ready["digital_product_type"] = "ready_product";
        OrderDetailsScreen *page = openShown(Json::array({with(line(1, 7), "product_details", ready)}), order());
        QVERIFY(page);
        CustomButton *button = cardsOf(page).value(0)->downloadButton();
        QVERIFY(button->isVisibleTo(page));
        QCOMPARE(button->faceText(), getTranslated("download"));
        // faceText() is the full label and shownText() what fits on the button, so equality means
        // that nothing was cut off.
        QCOMPARE(button->shownText(), button->faceText());
        // And at a phone's width.
        m_nav->resize(360, 800);
        // The new width reaches the button through layout events, so the comparison is repeated
        // until they have been handled.
        QTRY_COMPARE(button->shownText(), button->faceText());
    }

    // A file that the seller adds after the sale has no address yet. The tap must end in an error
    // toast without reaching the backend.
    void aFileNotUploadedYetIsSaidAndNothingAsked()
    {
        Json afterSale = product(7, "digital");
        afterSale["digital_product_type"] = "ready_after_sell";
        OrderDetailsScreen *page = openShown(Json::array({with(line(1, 7), "product_details", afterSale)}), order());
        QVERIFY(page);
        // Opening the page has made requests of its own; with those cleared, an empty list proves
        // that the tap sent nothing.
        m_backend.clearRequests();
        QTest::mouseClick(cardsOf(page).value(0)->downloadButton(), Qt::LeftButton);
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("product_not_uploaded_yet"));
        QVERIFY(m_nav->toastHost()->currentIsError());
        QVERIFY(m_backend.requests().isEmpty());
    }

    // With temporary_close set on the order, the tap goes to the shop's download call. The path
    // ends in the line's id, 1, and not in the product's, 7.
    void aClosedShopSendsTheFileItself()
    {
        Json ready = product(7, "digital");
        ready["digital_product_type"] = "ready_product";
        m_backend.onJson("GET", kShopDownload + QStringLiteral("*"), Json{{"time_count_in_second", 30}});
        OrderDetailsScreen *page =
            openShown(Json::array({with(line(1, 7), "product_details", ready)}), with(order(), "temporary_close", 1));
        QVERIFY(page);
        QTest::mouseClick(cardsOf(page).value(0)->downloadButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.countTo(kShopDownload + QStringLiteral("1")), 1);
    }

    // A paid e-book whose file reference the shop leaves out: the tap asks the shop for
    // the file, never fails without a word to anyone.
    void aFileWithoutAnAddressIsAskedOfTheShop_data()
    {
        QTest::addColumn<Json>("reference"); // null: no "digital_file_ready_full_url" at all
        QTest::newRow("no reference") << Json();
        // The last two rows each lack one part of the reference, first the status and then the
        // path. Neither half is enough to fetch the file directly.
        QTest::newRow("no status") << Json{{"key", "book.pdf"}, {"path", "https://x.test/book.pdf"}};
        QTest::newRow("no path") << Json{{"key", "book.pdf"}, {"status", 200}};
    }

    void aFileWithoutAnAddressIsAskedOfTheShop()
    {
        QFETCH(Json, reference);
        Json ready = product(7, "digital");
        ready["digital_product_type"] = "ready_product";
        // A null row means that the key is left out, which isn't the same as sending it with a
        // null value.
        if (!reference.is_null())
            ready["digital_file_ready_full_url"] = reference;
        m_backend.onJson("GET", kShopDownload + QStringLiteral("*"), Json{{"time_count_in_second", 30}});
        OrderDetailsScreen *page = openShown(Json::array({with(line(1, 7), "product_details", ready)}), order());
        QVERIFY(page);
        OrderDetailsWidget *card = cardsOf(page).value(0);
        QVERIFY(card->downloadButton()->isVisibleTo(card));
        QTest::mouseClick(card->downloadButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.countTo(kShopDownload + QStringLiteral("1")), 1);
        // A toast of another kind is allowed, since the shop's answer may have something to say;
        // the one about a failed download is not.
        QVERIFY(!m_nav->toastHost()->isShowing()
                || m_nav->toastHost()->currentMessage() != getTranslated("product_download_failed"));
    }

    void theReviewButtonOpensTheDialog()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1, 7)}), order());
        QVERIFY(page);
        // An empty list is how the shop says that the product hasn't been reviewed, so the dialog
        // loads with nothing to fill in.
        m_backend.onJson("GET", kReview + QStringLiteral("7/57"), Json::array());
        // Sets a leftover rating on purpose. Without it, the check for 0 below would pass even if
        // the dialog cleared nothing.
        reviews()->setRating(3);
        QTest::mouseClick(cardsOf(page).value(0)->reviewButton(), Qt::LeftButton);
        auto *dialog = qobject_cast<ReviewDialog *>(m_nav->topOverlay());
        QVERIFY(dialog);
        // The form starts clean.
        QCOMPARE(reviews()->rating, 0);
        QTRY_COMPARE(dialog->opening(), ReviewDialog::Opening::loaded);
        QCOMPARE(m_backend.countTo(kReview + QStringLiteral("7/57")), 1);
    }

    // ---- refunds ----

    // A double click on a refund button: one lookup, one page; every line's request
    // button spins meanwhile.
    void aRefundButtonAsksOnceAndOpensOnePage_data()
    {
        QTest::addColumn<bool>("status");
        QTest::newRow("request") << false;
        QTest::newRow("status") << true;
    }

    // Tries three times to start the lookup: two clicks, then a direct call of the card's method.
    // The direct call goes past the button, so the second lookup has to be stopped further in than
    // by a button that takes no clicks.
    void aRefundButtonAsksOnceAndOpensOnePage()
    {
        QFETCH(bool, status);
        // refund_request decides which of the two buttons the first line shows; the second line
        // keeps its request button in both rows.
        const Json first = status ? with(line(1, 7), "refund_request", 1) : line(1, 7);
        OrderDetailsScreen *page = openShown(Json::array({first, line(2, 8)}), order());
        QVERIFY(page);
        m_backend.on("GET", kQuote, [](const RecordedRequest &) { return held(FakeResponse::json(quote())); });
        QList<OrderDetailsWidget *> shown = cardsOf(page);
        OrderLineButton *button = status ? shown[0]->refundStatusButton() : shown[0]->refundRequestButton();
        QVERIFY(button->isVisibleTo(shown[0]));
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        if (status)
            shown[0]->showRefund();
        else
            shown[0]->askRefund();
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QCOMPARE(m_backend.countTo(kQuote), 1);
        // The lookup is by the line's id, 1, not by the product or the order.
        QCOMPARE(m_backend.requestsTo(kQuote).first().queryValue(QStringLiteral("order_details_id")), QStringLiteral("1"));
        QVERIFY(runController<RefundController>()->isRefundInfoLoading());
        // The loading flag belongs to the controller, so the second line's button spins too,
        // though nobody tapped it.
        QVERIFY(shown[1]->refundRequestButton()->isLoading());
        // The page that opens may read the quote again for itself: answered at once.
        m_backend.onJson("GET", kQuote, quote());
        // Released after the immediate answer is in place; otherwise the page's own reading of the
        // quote would be held as well and never finish loading.
        m_backend.releaseHeld();
        const QString route = status ? RefundRoutes::details : RefundRoutes::request;
        QTRY_COMPARE(m_nav->topRouteName(), route);
        QTRY_VERIFY(!runController<RefundController>()->isRefundInfoLoading());
        // Counts through the whole stack, because a second copy of the page lying beneath the
        // first wouldn't show in the top route's name.
        int opened = 0;
        for (QWidget *each : m_nav->pages())
            opened += Navigator::routeNameOf(each) == route ? 1 : 0;
        QCOMPARE(opened, 1);
        // What the page asks for itself, once: the request page the quote again, the
        // status page its details.
        QTRY_COMPARE(runController<RefundController>()->isLoading(), false);
        // For a request this is the button's lookup plus the page's own, 1 + 1 = 2. For a status
        // it stays at 1, and the page asks for its details instead.
        QCOMPARE(m_backend.countTo(kQuote), status ? 1 : 2);
        QCOMPARE(m_backend.countTo(kRefundDetails), status ? 1 : 0);
    }

    // The customer goes back while the lookup is still out. Its answer must not open a refund page
    // over whatever is on top by then.
    void aRefundPageOpensOnlyOverItsOrdersPage()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1, 7)}), order());
        QVERIFY(page);
        m_backend.on("GET", kQuote, [](const RecordedRequest &) { return held(FakeResponse::json(quote())); });
        cardsOf(page).value(0)->askRefund();
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QVERIFY(m_nav->handleBack());
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("Beneath"));
        m_backend.releaseHeld();
        // The loading flag falls when the answer has been dealt with, so the checks that follow
        // come after the moment when a page could have opened.
        QTRY_VERIFY(!runController<RefundController>()->isRefundInfoLoading());
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("Beneath"));
        QCOMPARE(m_nav->depth(), 1);
    }

    void aRefusedLookupOpensNothing()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1, 7)}), order());
        QVERIFY(page);
        // The code 202 lies in the success range, yet this answer counts as a refusal: its message
        // goes to the toast and no page opens.
        m_backend.onJson("GET", kQuote, Json{{"message", "A refund was asked for already."}}, 202);
        cardsOf(page).value(0)->askRefund();
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QCOMPARE(m_nav->toastHost()->currentMessage(), QStringLiteral("A refund was asked for already."));
        QTRY_VERIFY(!runController<RefundController>()->isRefundInfoLoading());
        QCOMPARE(m_nav->topPage(), page);
    }

    // ---- the review panel ----

    void thePanelShowsItsLinesReview()
    {
        // The second line is there to show that opening the first panel leaves the other one
        // closed.
        OrderDetailsScreen *page = openShown(Json::array({line(1, 7), line(2, 8)}), order());
        QVERIFY(page);
        // Held back because the panel's loading state would otherwise pass too quickly to be
        // checked.
        m_backend.on("GET", kReview + QStringLiteral("7/57"),
                     [](const RecordedRequest &) { return held(FakeResponse::json(review(7, "Sturdy and bright."))); });
        QVERIFY(!panel(0)->isOpen());
        QCOMPARE(panel(0)->content(), ReviewReplyWidget::Content::closed);
        panel(0)->toggle();
        // The panel is fetched again, as toggling may have redrawn the cards.
        QTRY_VERIFY(panel(0) && panel(0)->isOpen());
        QTRY_COMPARE(panel(0)->content(), ReviewReplyWidget::Content::loading);
        QVERIFY(panel(0)->loader());
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        QTRY_COMPARE(panel(0)->content(), ReviewReplyWidget::Content::review);
        QCOMPARE(panel(0)->ratingLabel()->text(), QStringLiteral("\u2066(4.0)\u2069"));
        QVERIFY(!panel(0)->dateLabel()->text().isEmpty());
        QVERIFY(panel(0)->replyBlock());
        // Found by its object name, so renaming it in the panel breaks this check.
        QVERIFY(panel(0)->body()->findChild<ExpandableTextWidget *>(QStringLiteral("reviewPanelComment")));
        QVERIFY(!panel(1)->isOpen());
    }

    void onePanelOpenAtATime()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1, 7), line(2, 8)}), order());
        QVERIFY(page);
        m_backend.onJson("GET", kReview + QStringLiteral("7/57"), review(7, "Sturdy and bright."));
        m_backend.onJson("GET", kReview + QStringLiteral("8/57"), Json::array());
        panel(0)->toggle();
        QTRY_COMPARE(panel(0)->content(), ReviewReplyWidget::Content::review);
        // Nothing closes the first panel by hand: opening the second must do it, since the
        // controller keeps one review at a time.
        panel(1)->toggle();
        QTRY_VERIFY(panel(1) && panel(1)->isOpen());
        QVERIFY(!panel(0)->isOpen());
        // Not reviewed yet: the shop answers a list.
        QTRY_COMPARE(panel(1)->content(), ReviewReplyWidget::Content::none);
        QVERIFY(panel(1)->body()->findChild<QLabel *>(QStringLiteral("reviewPanelEmpty")));
        // Closing reads the review again too.
        m_backend.clearRequests();
        // The toggle that closes still sends a request, so the count is 1 after clearRequests()
        // even though nothing is left to show.
        panel(1)->toggle();
        QTRY_COMPARE(m_backend.countTo(kReview + QStringLiteral("8/57")), 1);
        QTRY_VERIFY(!panel(1)->isOpen());
        QCOMPARE(panel(1)->content(), ReviewReplyWidget::Content::closed);
    }

    // The first line's answer is held, the second line's arrives, and then the first is let go.
    // The late review must not replace the one that belongs to the open panel.
    void aLateAnswerOfAnotherLineStaysOut()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1, 7), line(2, 8)}), order());
        QVERIFY(page);
        m_backend.on("GET", kReview + QStringLiteral("7/57"),
                     [](const RecordedRequest &) { return held(FakeResponse::json(review(7, "Sturdy and bright."))); });
        // This review has no reply while the late one has, so a reply block under the second line
        // would give a mix-up away.
        m_backend.onJson("GET", kReview + QStringLiteral("8/57"), review(8, "Too small.", false));
        panel(0)->toggle();
        QTRY_COMPARE(m_backend.heldCount(), 1);
        panel(1)->toggle();
        QTRY_COMPARE(panel(1)->content(), ReviewReplyWidget::Content::review);
        m_backend.releaseHeld();
        // Waiting for both the held count and the loading flag makes sure that the late answer has
        // been handled; checking earlier would prove nothing.
        QTRY_COMPARE(m_backend.heldCount(), 0);
        QTRY_VERIFY(!reviews()->isLoading);
        QCOMPARE(reviews()->orderWiseReview->comment, QStringLiteral("Too small."));
        QCOMPARE(panel(1)->content(), ReviewReplyWidget::Content::review);
        QVERIFY(!panel(1)->replyBlock());
    }

    // Line 2's review dialog loads line 2's review while line 1's panel is open: the
    // panel never shows it, and reads its own again once the dialog is gone.
    void anotherLinesDialogUnderAnOpenPanel()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1, 7), line(2, 8)}), order());
        QVERIFY(page);
        m_backend.onJson("GET", kReview + QStringLiteral("7/57"), review(7, "Sturdy and bright."));
        m_backend.onJson("GET", kReview + QStringLiteral("8/57"), review(8, "Too small.", false));
        panel(0)->toggle();
        QTRY_COMPARE(panel(0)->content(), ReviewReplyWidget::Content::review);
        // The cards are asked for again because opening the first panel may have replaced them.
        QTest::mouseClick(cards().value(1)->reviewButton(), Qt::LeftButton);
        auto *dialog = qobject_cast<ReviewDialog *>(m_nav->topOverlay());
        QVERIFY(dialog);
        QTRY_COMPARE(dialog->opening(), ReviewDialog::Opening::loaded);
        // The controller has one place for a line's review, and the dialog has just filled it with
        // the second line's.
        QCOMPARE(reviews()->orderWiseReview->comment, QStringLiteral("Too small."));
        QVERIFY(panel(0)->isOpen());
        // The panel is open but the review now held is for product 8, not its own product 7, so it
        // shows the loader in place of a wrong text.
        QCOMPARE(panel(0)->content(), ReviewReplyWidget::Content::loading);
        m_backend.clearRequests();
        // Closing the dialog is what makes the open panel read again: one request for product 7,
        // counted from the cleared list.
        dialog->closeDialog();
        QTRY_COMPARE(m_backend.countTo(kReview + QStringLiteral("7/57")), 1);
        QTRY_COMPARE(panel(0)->content(), ReviewReplyWidget::Content::review);
        QCOMPARE(reviews()->orderWiseReview->comment, QStringLiteral("Sturdy and bright."));
    }

    // ---- cancelling ----

    void cancellingAsksFirst_data()
    {
        QTest::addColumn<bool>("byCross");
        QTest::newRow("no") << false;
        QTest::newRow("the cross") << true;
    }

    // Both ways of saying no must close the question, keep the page and send nothing.
    void cancellingAsksFirst()
    {
        QFETCH(bool, byCross);
        OrderDetailsScreen *page = openShown(Json::array({line(1, 7)}), order(57, "pending"));
        QVERIFY(page);
        // The page offers to cancel because the order is "pending"; a delivered order gets
        // OrderAction::reorder in its place.
        QCOMPARE(page->actionSection()->action(), OrderAction::cancel);
        QTest::mouseClick(page->actionSection()->actionButton(), Qt::LeftButton);
        auto *dialog = qobject_cast<CancelOrderDialogWidget *>(m_nav->topOverlay());
        QVERIFY(dialog);
        QCOMPARE(dialog->orderId(), qint64(57));
        m_backend.clearRequests();
        if (byCross)
            QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        else
            QTest::mouseClick(dialog->noButton(), Qt::LeftButton);
        QTRY_VERIFY(!m_nav->hasOverlay());
        QCOMPARE(m_nav->topPage(), page);
        QCOMPARE(m_backend.countTo(kCancel), 0);
    }

    void aCancellationClosesTheQuestionAndThePage()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1, 7)}), order(57, "pending"));
        QVERIFY(page);
        // The list is asked again for the type kept here, so the status in its request can be
        // compared with "ongoing" at the end.
        orders()->selectedType = QStringLiteral("ongoing");
        m_backend.on("GET", kCancel, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"message", "Order canceled successfully."}}));
        });
        // An empty list is enough, as it is the request that matters. The limit and the offset are
        // strings in this answer while the total is a number.
        m_backend.onJson("GET", kList, Json{{"total_size", 0}, {"limit", "10"}, {"offset", "1"}, {"orders", Json::array()}});
        QTest::mouseClick(page->actionSection()->actionButton(), Qt::LeftButton);
        auto *dialog = qobject_cast<CancelOrderDialogWidget *>(m_nav->topOverlay());
        QVERIFY(dialog);
        // The page is destroyed by the cancellation, so it is watched through a pointer that turns
        // null.
        QPointer<OrderDetailsScreen> guard(page);
        // A double click: one request, the button busy meanwhile.
        QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QVERIFY(dialog->yesButton()->isLoading());
        // The second click meets a busy button and confirm() goes past the button altogether;
        // neither may send another request.
        QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
        dialog->confirm();
        QCOMPARE(m_backend.countTo(kCancel), 1);
        QCOMPARE(m_backend.requestsTo(kCancel).first().rawQuery, QStringLiteral("order_id=57"));
        m_backend.releaseHeld();
        // Once the page is gone, the question has to be gone as well, and "Beneath" must be on
        // top.
        QTRY_VERIFY(!guard);
        QVERIFY(!m_nav->hasOverlay());
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("Beneath"));
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("order_cancelled_successfully"));
        QVERIFY(!m_nav->toastHost()->currentIsError());
        // The first page of the tab the list shows, asked again.
        QTRY_COMPARE(m_backend.countTo(kList), 1);
        // Offset 1 stands for the first page, so the list starts over and doesn't continue where
        // it was.
        QCOMPARE(m_backend.requestsTo(kList).first().queryValue(QStringLiteral("offset")), QStringLiteral("1"));
        QCOMPARE(m_backend.requestsTo(kList).first().queryValue(QStringLiteral("status")), QStringLiteral("ongoing"));
        // Counted once more at the end, in case a second cancellation had gone out after the
        // answer.
        QCOMPARE(m_backend.countTo(kCancel), 1);
    }

    // The order's page goes while the request is out. The answer may close the question but must
    // not close whichever page is on top now.
    void thePageLeftFirstOnlyTheQuestionCloses()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1, 7)}), order(57, "pending"));
        QVERIFY(page);
        m_backend.on("GET", kCancel, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"message", "Order canceled successfully."}}));
        });
        m_backend.onJson("GET", kList, Json{{"total_size", 0}, {"limit", "10"}, {"offset", "1"}, {"orders", Json::array()}});
        QTest::mouseClick(page->actionSection()->actionButton(), Qt::LeftButton);
        auto *dialog = qobject_cast<CancelOrderDialogWidget *>(m_nav->topOverlay());
        QVERIFY(dialog);
        dialog->confirm();
        QTRY_COMPARE(m_backend.heldCount(), 1);
        // The page goes while the answer is on its way; another page stands there.
        m_nav->closePage(m_nav->pageHandleOf(page));
        // Stands where the order's page was: closing the top page without looking would take this
        // one away.
        auto *other = new QWidget;
        m_nav->push(other, QStringLiteral("Other"));
        QTRY_VERIFY(!m_nav->pages().contains(page));
        m_backend.releaseHeld();
        QTRY_VERIFY(!m_nav->hasOverlay());
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("Other"));
        // "Beneath" and "Other" make two, so neither the wrong page was closed nor the order's
        // page left behind.
        QCOMPARE(m_nav->depth(), 2);
        // The list is asked again all the same.
        QTRY_COMPARE(m_backend.countTo(kList), 1);
    }

    // After a refusal the question stays open with its button free again, so the customer may
    // retry or leave. The list isn't asked again, as nothing about the order has changed.
    void aRefusedCancellationKeepsTheQuestion()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1, 7)}), order(57, "pending"));
        QVERIFY(page);
        m_backend.onJson("GET", kCancel, Json{{"message", "This order can no longer be canceled."}}, 403);
        QTest::mouseClick(page->actionSection()->actionButton(), Qt::LeftButton);
        auto *dialog = qobject_cast<CancelOrderDialogWidget *>(m_nav->topOverlay());
        QVERIFY(dialog);
        // Taken before the click and compared at the end, so requests from before it don't matter.
        const int listsBefore = m_backend.countTo(kList);
        QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
        QTRY_VERIFY(!orders()->isCancelling);
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QVERIFY(m_nav->toastHost()->currentIsError());
        QCOMPARE(m_nav->topOverlay(), dialog);
        QCOMPARE(m_nav->topPage(), page);
        QVERIFY(!dialog->yesButton()->isLoading());
        QCOMPARE(m_backend.countTo(kList), listsBefore);
    }

    // ---- ordering again from the page ----

    void orderingAgainFromThePage()
    {
        OrderDetailsScreen *page = openShown(Json::array({line(1, 7)}), order());
        QVERIFY(page);
        // "delivered" is the state that turns the page's action into ordering again.
        QCOMPARE(page->actionSection()->action(), OrderAction::reorder);
        m_backend.on("POST", kAgain, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"message", "The order's products are in your cart."}}));
        });
        CustomButton *button = page->actionSection()->actionButton();
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        // The button is asked of the section again after the click, so the test holds even if the
        // section has drawn a new one.
        QTRY_VERIFY(page->actionSection()->actionButton()->isLoading());
        QTest::mouseClick(page->actionSection()->actionButton(), Qt::LeftButton);
        // The click on the busy button must not send a second order to the cart.
        QCOMPARE(m_backend.countTo(kAgain), 1);
        m_backend.releaseHeld();
        QTRY_COMPARE(m_nav->topRouteName(), CartRoutes::cart);
        // The order's page stays beneath the cart.
        QVERIFY(m_nav->pages().contains(page));
        // The page is still alive beneath the cart, so its spinner has to stop although no one
        // sees it.
        QTRY_VERIFY(!page->actionSection()->actionButton()->isLoading());
    }

    // ---- guest tracking ----

    void theFormChecksBothFields_data()
    {
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("idError");
        QTest::addColumn<QString>("phoneError");
        // An empty text in the last two columns means that the field shows no error. The
        // translations can be read here because Qt Test builds the rows after initTestCase() has
        // started the program.
        QTest::newRow("both empty") << QString() << QString() << getTranslated("order_id_is_required")
                                    << getTranslated("phone_number_is_required");
        QTest::newRow("no phone") << QStringLiteral("57") << QString() << QString()
                                  << getTranslated("phone_number_is_required");
        QTest::newRow("no order") << QString() << QStringLiteral("0770") << getTranslated("order_id_is_required")
                                  << QString();
    }

    // Both fields are checked in one go, so two empty ones give two messages. A form that fails
    // its checks must not reach the backend.
    void theFormChecksBothFields()
    {
        QFETCH(QString, orderId);
        QFETCH(QString, phone);
        QFETCH(QString, idError);
        QFETCH(QString, phoneError);
        signIn(false);
        m_nav->pushNamed(QStringLiteral("GuestTrackOrderScreen"));
        auto *form = qobject_cast<GuestTrackOrderScreen *>(m_nav->topPage());
        QVERIFY(form);
        QTest::keyClicks(form->orderIdField()->lineEdit(), orderId);
        QTest::keyClicks(form->phoneField()->lineEdit(), phone);
        QTest::mouseClick(form->searchButton(), Qt::LeftButton);
        QCOMPARE(form->orderIdField()->errorText(), idError);
        QCOMPARE(form->phoneField()->errorText(), phoneError);
        QCOMPARE(m_backend.countTo(kTrack), 0);
    }

    void theOrderNumberTakesDigitsOnly()
    {
        m_nav->pushNamed(QStringLiteral("GuestTrackOrderScreen"));
        auto *form = qobject_cast<GuestTrackOrderScreen *>(m_nav->topPage());
        QVERIFY(form);
        // The letter, the space and the plus sign are dropped as they are typed, which leaves
        // 100050.
        QTest::keyClicks(form->orderIdField()->lineEdit(), QStringLiteral("10a0 05+0"));
        QCOMPARE(form->orderIdField()->text(), QStringLiteral("100050"));
        QCOMPARE(form->phoneField()->params().hintText, QStringLiteral("123 1235 123"));
    }

    void aLookupOpensTheOrderAsTheFormsPage()
    {
        signIn(false);
        m_nav->pushNamed(QStringLiteral("GuestTrackOrderScreen"));
        auto *form = qobject_cast<GuestTrackOrderScreen *>(m_nav->topPage());
        QVERIFY(form);
        // Held so that the form can be seen at work; it answers the form's own lookup.
        m_backend.on("POST", kTrack, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json::array({line(1, 7)})));
        });
        m_backend.onJson("GET", kOrder, order(100050, "processing", "unpaid"));
        QTest::keyClicks(form->orderIdField()->lineEdit(), QStringLiteral("100050"));
        QTest::keyClicks(form->phoneField()->lineEdit(), QStringLiteral("07709876543"));
        QTest::mouseClick(form->searchButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QVERIFY(form->searchButton()->isLoading());
        // Taps while it looks change nothing.
        form->search();
        QCOMPARE(m_backend.countTo(kTrack), 1);
        // Both values are sent as strings, and the phone keeps its leading zero, which a number
        // would lose.
        QCOMPARE(m_backend.requestsTo(kTrack).first().body,
                 QByteArray(R"({"order_id":"100050","phone_number":"07709876543"})"));
        // Replaced before the release, so that the page's own call to the same path is answered at
        // once and isn't held.
        m_backend.on("POST", kTrack, [](const RecordedRequest &) { return FakeResponse::json(Json::array({line(1, 7)})); });
        m_backend.releaseHeld();
        QTRY_VERIFY(qobject_cast<OrderDetailsScreen *>(m_nav->topPage()));
        auto *page = qobject_cast<OrderDetailsScreen *>(m_nav->topPage());
        // The typed text has become a number, and the phone goes along in the arguments because
        // the page needs it for its own lookup.
        QCOMPARE(page->args().orderId, qint64(100050));
        QVERIFY(page->args().fromTrack);
        QVERIFY(!page->args().fromNotification);
        QCOMPARE(page->args().phone, std::optional<QString>(QStringLiteral("07709876543")));
        QTRY_COMPARE(page->state(), OrderDetailsScreen::State::shown);
        // One lookup for the tap; the page then loads its lines by the same call, as a
        // page opened from the form does.
        QCOMPARE(m_backend.countTo(kTrack), 2);
        QCOMPARE(m_backend.countTo(kOrder), 1);
        // A page opened from the form doesn't use the signed-in customer's call for its lines.
        QCOMPARE(m_backend.countTo(kDetails), 0);
        // Back on the form, with what was typed.
        QVERIFY(m_nav->handleBack());
        // Compares pointers: the form was kept beneath the order with its text, not built again.
        QTRY_COMPARE(m_nav->topPage(), form);
        QCOMPARE(form->orderIdField()->text(), QStringLiteral("100050"));
        QVERIFY(!form->searchButton()->isLoading());
    }

    // A lookup that finds nothing leaves the guest on the form with both entries intact, ready to
    // be corrected.
    void aLookupNotFoundKeepsTheForm()
    {
        signIn(false);
        m_nav->pushNamed(QStringLiteral("GuestTrackOrderScreen"));
        auto *form = qobject_cast<GuestTrackOrderScreen *>(m_nav->topPage());
        QVERIFY(form);
        m_backend.onJson("POST", kTrack, Json{{"message", "No order has this number and phone."}}, 404);
        QTest::keyClicks(form->orderIdField()->lineEdit(), QStringLiteral("100051"));
        QTest::keyClicks(form->phoneField()->lineEdit(), QStringLiteral("0770"));
        // Attached before search() so that the signal can't be missed. wait() looks for a signal
        // that comes while it runs, which holds here because the answer arrives through the event
        // loop.
        QSignalSpy searched(form, &GuestTrackOrderScreen::searched);
        form->search();
        QVERIFY(searched.wait());
        // The signal carries whether the order was found.
        QCOMPARE(searched.first().first().toBool(), false);
        QCOMPARE(m_nav->topPage(), form);
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QVERIFY(m_nav->toastHost()->currentIsError());
        QCOMPARE(form->orderIdField()->text(), QStringLiteral("100051"));
        QCOMPARE(form->phoneField()->text(), QStringLiteral("0770"));
        QVERIFY(!form->searchButton()->isLoading());
    }
};

QORVEL_TEST_MAIN(TestOrderActionsScreens)
#include "tst_order_actions_screens.moc"
