// The wishlist page offscreen: a guest, the states, the rows' prices and tags, and
// removal through the sheet.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/product_row_parts.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/widget_style.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "features/wishlist/screens/wish_list_screen.h"
#include "features/wishlist/widgets/remove_from_wishlist_bottom_sheet.h"
#include "features/wishlist/widgets/wish_list_shimmer.h"
#include "features/wishlist/widgets/wish_list_widget.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "localization/controllers/localization_controller.h"
#include "utill/app_constants.h"

#include "shown_currency.h"
#include "fake_backend.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// Both paths contain "wish", the text aGuestSendsNothing() searches the sent paths for; a path
// without it would slip past that test.
const QString kList = QStringLiteral("/api/v1/customer/wish-list");
const QString kRemove = QStringLiteral("/api/v1/customer/wish-list/remove");

// Builds one entry of the backend's list around a product priced at 100 with a percent discount of
// its own. The entry's id and the product's id differ on purpose: wished(2, 10) has id 502 and
// product_id 2, so sending the wrong one in a removal shows up.
Json wished(int id, double discount, std::optional<double> clearance = std::nullopt)
{
    Json info = {{"id", id}, {"name", "Product " + std::to_string(id)}, {"slug", "p-" + std::to_string(id)},
                 {"unit_price", 100.0}, {"discount", discount}, {"discount_type", "percent"}};
    // Tests whether a value was given, not whether it is above 0: wished(4, 20, 0.0) still carries
    // a clearance_sale with an amount of 0, while wished(3, 10) has no such key.
    if (clearance)
        info["clearance_sale"] = Json{{"id", 1}, {"discount_type", "flat"}, {"discount_amount", *clearance}};
    return Json{{"id", 500 + id}, {"product_id", id}, {"product_full_info", info}};
}

} // namespace

// Drives the real page through a navigator against a fake backend that answers on this machine.
// Every test begins as a guest with a new navigator; it signs in if it needs to, registers the
// backend's answers and only then opens the page, since opening it is what sends the first
// request. Answers arrive through the event loop, so plain checks right after opening see the
// loading state and the QTRY_ checks wait for the outcome. Rows, sheets and toasts are then
// reached through the page and the navigator.
class TestWishlistScreen : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Replaced by init() and deleted by cleanup() around each test, so pointers to pages, rows or
    // sheets must not be kept from one test to the next.
    Navigator *m_nav = nullptr;

    WishListController *wishes() const { return runController<WishListController>(); }
    // Signs in by storing a token, with no login request. Call it before openScreen(), because
    // init() has removed the token and the page would otherwise open in its guest state.
    void signIn()
    {
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
    }
    // Gives null when the page on top is not a WishListScreen. It returns without waiting for the
    // list, which lets callers check the loading state first.
    WishListScreen *openScreen()
    {
        m_nav->pushNamed(QStringLiteral("WishListScreen"));
        m_nav->show();
        return qobject_cast<WishListScreen *>(m_nav->topPage());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to be listening before the program is started against it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    // Runs before every test and every data row, so a language, token or list left by one cannot
    // colour the next. Index 1 is the row the data tables call "en"; the "ar" rows switch the
    // language afterwards.
    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(400, 800);
        sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken));
        // The controller is not created here with the navigator, so what it knows of the wishlist
        // is dropped explicitly.
        wishes()->forget();
        runController<LocalizationController>()->setLanguage(AppConstants::languages[1].locale());
    }

    void cleanup()
    {
        delete m_nav;
        // The key is shared beyond this class, so it is reset together with the navigator and the
        // next init() starts from a clear one.
        navigatorKey.reset();
    }

    void aGuestSendsNothing()
    {
        // Attached before the page opens, so that a request sent while the page is being built is
        // recorded too.
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        WishListScreen *screen = openScreen();
        QVERIFY(screen);
        QCOMPARE(screen->state(), WishListScreen::State::guest);
        QVERIFY(screen->notLoggedIn()->isVisibleTo(screen));
        QVERIFY(screen->refreshButton()->isHidden());
        // Gives queued work a turn: a request put off to the event loop would otherwise be missed
        // by the loop below.
        QCoreApplication::processEvents();
        // Nothing of the wishlist is asked for (the program's own start-up requests aside).
        for (const QString &path : sent->paths())
            QVERIFY2(!path.contains(QLatin1String("wish")), qPrintable(path));
        // Called directly because a guest has no button to click. Waiting for the coroutine to end
        // means that any request it made is already in the list.
        QCoro::waitFor(screen->refresh());
        QVERIFY(sent->paths().filter(QStringLiteral("wish")).isEmpty());
    }

    void loadingThenEmpty()
    {
        signIn();
        m_backend.on("GET", kList, [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json::array({Json{{"id", 1}, {"product_id", 3}}}));
            // Holds the answer back long enough for the loading state and the shimmer rows to be
            // seen.
            response.delayMs = 200;
            return response;
        });
        WishListScreen *screen = openScreen();
        QCOMPARE(screen->state(), WishListScreen::State::loading);
        QVERIFY(screen->shimmer()->isVisibleTo(screen));
        QCOMPARE(screen->shimmer()->findChildren<QFrame *>(QStringLiteral("wishShimmerRow")).size(),
                 WishListShimmer::kRows);
        // An entry without its product is not drawn: the list is empty to the eye.
        QTRY_COMPARE(screen->state(), WishListScreen::State::empty);
        QCOMPARE(screen->emptyView()->messageKey(), QStringLiteral("no_wishlist_product"));
        QCOMPARE(screen->emptyView()->iconPath(), QStringLiteral("assets/images/no_wishlist.png"));
        QVERIFY(!screen->emptyView()->button());
        // Opening the page asks exactly once, and a refresh asks the backend again instead of
        // reusing the empty list, hence 1 and then 2.
        QCOMPARE(m_backend.countTo(kList), 1);
        QCoro::waitFor(screen->refresh());
        QCOMPARE(m_backend.countTo(kList), 2);
    }

    // The numbers are indexes into AppConstants::languages; the test also takes 0 to mean a
    // right-to-left layout.
    void rowsPriceAndTag_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("en") << 1;
        QTest::newRow("ar") << 0;
    }

    void rowsPriceAndTag()
    {
        QFETCH(int, language);
        runController<LocalizationController>()->setLanguage(AppConstants::languages[size_t(language)].locale());
        signIn();
        // One product for each pricing case, in row order: no discount; own 30 percent with a flat
        // clearance of 5; own 10 percent alone; own 20 percent with a clearance of 0; a clearance
        // of 0 and nothing else. The checks below pick rows by position, so the order matters.
        m_backend.onJson("GET", kList,
                         Json::array({wished(1, 0), wished(2, 30, 5.0), wished(3, 10), wished(4, 20, 0.0), wished(5, 0, 0.0)}));
        WishListScreen *screen = openScreen();
        QTRY_COMPARE(screen->rows().size(), 5);

        // Plain: no tag, no struck price, the primary colour.
        WishListWidget *plain = screen->rows()[0];
        QVERIFY(!plain->picture()->tag());
        QVERIFY(!plain->findChild<QLabel *>(QStringLiteral("oldPrice")));
        QLabel *plainPrice = plain->findChild<QLabel *>(QStringLiteral("price"));
        QCOMPARE(plainPrice->palette().color(QPalette::WindowText), WidgetStyle::primary(plain));
        QCOMPARE(plainPrice->text(), PriceConverter::convertPrice(100));

        // Clearance above 0 prices the row even though the product's own discount is larger.
        WishListWidget *clearance = screen->rows()[1];
        QVERIFY(clearance->picture()->tag());
        QCOMPARE(clearance->picture()->tag()->text(), PriceConverter::percentageCalculation(5, QStringLiteral("flat")));
        // A flat 5 off 100 leaves 95, where the product's own 30 percent would leave 70, so the
        // two discounts cannot be mistaken for each other.
        QCOMPARE(clearance->findChild<QLabel *>(QStringLiteral("price"))->text(),
                 PriceConverter::convertPrice(100, 5, QStringLiteral("flat")));
        QCOMPARE(clearance->findChild<QLabel *>(QStringLiteral("oldPrice"))->text(), PriceConverter::convertPrice(100));
        QCOMPARE(clearance->findChild<QLabel *>(QStringLiteral("price"))->palette().color(QPalette::WindowText),
                 WidgetStyle::secondary(clearance));

        // With no clearance sale in the entry, the product's own 10 percent applies: 100 becomes
        // 90.
        WishListWidget *own = screen->rows()[2];
        QCOMPARE(own->findChild<QLabel *>(QStringLiteral("price"))->text(),
                 PriceConverter::convertPrice(100, 10, QStringLiteral("percent")));
        // The tag sits where text starts: the right edge in Arabic.
        QLabel *tag = own->picture()->tag();
        const bool rtl = language == 0;
        QCOMPARE(own->layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // QRect::right() is left + width - 1, so a tag flush with the right edge of a picture 80
        // wide ends at 79, not 80.
        if (rtl)
            QCOMPARE(tag->geometry().right(), own->picture()->width() - 1);
        else
            QCOMPARE(tag->x(), 0);
        // The price line reads left to right in both languages.
        QCOMPARE(own->findChild<QWidget *>(QStringLiteral("priceRow"))->layoutDirection(), Qt::LeftToRight);

        // A clearance sale of 0 takes nothing off: the tag names the product's own
        // discount, and with none of its own there is no tag at all (not "-$0.00").
        WishListWidget *zeroClearance = screen->rows()[3];
        QVERIFY(zeroClearance->picture()->tag());
        QCOMPARE(zeroClearance->picture()->tag()->text(), PriceConverter::percentageCalculation(20, QStringLiteral("percent")));
        QVERIFY(!screen->rows()[4]->picture()->tag());
    }

    // Another currency is written into the rows where they stand: the prices and an amount
    // off on the picture, which stays at the edge where text starts.
    void amountsFollowTheCurrency_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("en") << 1;
        QTest::newRow("ar") << 0;
    }

    void amountsFollowTheCurrency()
    {
        QFETCH(int, language);
        runController<LocalizationController>()->setLanguage(AppConstants::languages[size_t(language)].locale());
        QVERIFY(shopCurrenciesIn());
        signIn();
        m_backend.onJson("GET", kList, Json::array({wished(1, 0), wished(2, 30, 5.0)}));
        WishListScreen *screen = openScreen();
        QTRY_COMPARE(screen->rows().size(), 2);
        // The rows and the tag are fetched once, before the currency changes, and read through the
        // same pointers afterwards. The test therefore holds only as long as the page updates its
        // rows in place.
        const QList<WishListWidget *> rows = screen->rows();
        QLabel *tag = rows[1]->picture()->tag();
        QVERIFY(tag);
        const bool rtl = language == 0;
        bool tagAtTextStart = false;
        // The first function reads what the rows show, the second works out what they should show.
        // The expected texts are made inside the function, not beforehand, so they use the
        // currency in force when it is called.
        const CurrencyRoundTrip trip = CurrencyRoundTrip::of(
            [rows] { return shownLabelTexts(rows); },
            [&] {
                // Measured while the currency is being switched, because an amount of another
                // width has to move the tag's left edge in Arabic to keep its right edge in place.
                // The flag starts false, so the check fails if this never runs.
                tagAtTextStart = rtl ? tag->geometry().right() == rows[1]->picture()->width() - 1 : tag->x() == 0;
                return QStringList{PriceConverter::convertPrice(100), PriceConverter::convertPrice(100, 5, QStringLiteral("flat")),
                                   PriceConverter::percentageCalculation(5, QStringLiteral("flat"))};
            });
        const QString failure = trip.failure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(tagAtTextStart);
    }

    // The backend ends the sign-in while the page waits for its first list, or when a
    // refresh asks again: the page leaves its placeholder for the guest's view, offers
    // no refresh, and the backend's text is told once.
    void aSignInEndedUnderThePage_data()
    {
        QTest::addColumn<bool>("listShownFirst");
        QTest::newRow("first load") << false;
        QTest::newRow("refresh") << true;
    }

    void aSignInEndedUnderThePage()
    {
        QFETCH(bool, listShownFirst);
        signIn();
        // Both cases answer 401 with this body; its message is the text the toast must show.
        const Json unauthenticated{{"errors", Json::array({{{"code", "auth-001"}, {"message", "Unauthenticated."}}})}};
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        if (listShownFirst)
            m_backend.onJson("GET", kList, Json::array({wished(1, 0)}));
        else
            m_backend.on("GET", kList, [unauthenticated](const RecordedRequest &) {
                FakeResponse response = FakeResponse::json(unauthenticated, 401);
                response.delayMs = 100;
                return response;
            });
        WishListScreen *screen = openScreen();
        if (listShownFirst) {
            QTRY_COMPARE(screen->rows().size(), 1);
            // The first list has been drawn by now, so only the request sent by the refresh meets
            // the 401.
            m_backend.onJson("GET", kList, unauthenticated, 401);
            screen->refreshButton()->click();
        } else {
            QCOMPARE(screen->state(), WishListScreen::State::loading);
            QVERIFY(screen->shimmer()->isVisibleTo(screen));
        }
        // Waits until no request is open, so a late answer cannot add a second toast after the
        // count below.
        QTRY_COMPARE(sent->inFlight(), 0);
        QTRY_COMPARE(screen->state(), WishListScreen::State::guest);
        QVERIFY(screen->notLoggedIn()->isVisibleTo(screen));
        QVERIFY(!screen->shimmer()->isVisibleTo(screen));
        QVERIFY(screen->rows().isEmpty());
        QVERIFY(screen->refreshButton()->isHidden());
        // The stored token must go as well; otherwise the page would look like a guest's while the
        // program still held the ended sign-in.
        QVERIFY(!sl.get<SettingsStore>()->containsKey(QString::fromLatin1(AppConstants::userLoginToken)));
        QCOMPARE(m_nav->toastHost()->currentMessage(), QStringLiteral("Unauthenticated."));
        QVERIFY(m_nav->toastHost()->currentIsError());
        // One message showing and none waiting is what proves that the text was told once.
        QCOMPARE(m_nav->toastHost()->pendingCount(), 0);
    }

    void removal()
    {
        signIn();
        m_backend.onJson("GET", kList, Json::array({wished(1, 0), wished(2, 10)}));
        WishListScreen *screen = openScreen();
        QTRY_COMPARE(screen->rows().size(), 2);

        // Refused: the row stays, the error shows.
        m_backend.onJson("DELETE", kRemove, Json{{"message", "Not allowed"}}, 403);
        screen->rows()[0]->deleteButton()->click();
        auto *sheet = qobject_cast<RemoveFromWishlistBottomSheet *>(m_nav->topOverlay());
        QVERIFY(sheet);
        QCOMPARE(sheet->productId(), 1);
        sheet->confirmButton()->click();
        QVERIFY(!m_nav->hasOverlay());
        // Checked before the event loop runs again: confirming takes the product off the wished
        // set at once, and the 403 then puts it back. A wait placed above this line could miss the
        // moment in between.
        QVERIFY(!wishes()->isWished(1));
        QTRY_VERIFY(wishes()->isWished(1));
        QCOMPARE(screen->rows().size(), 2);
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QVERIFY(m_nav->toastHost()->currentIsError());

        // Confirmed: the row goes once the shop has answered.
        m_backend.onJson("DELETE", kRemove, Json{{"message", "removed"}});
        screen->rows()[1]->deleteButton()->click();
        qobject_cast<RemoveFromWishlistBottomSheet *>(m_nav->topOverlay())->confirmButton()->click();
        QTRY_COMPARE(screen->rows().size(), 1);
        QCOMPARE(screen->rows()[0]->productId(), std::optional<qint64>(1));
        // The product's id is sent, not the entry's 502. last() skips the refused request for
        // product 1 made earlier.
        QCOMPARE(m_backend.requestsTo(kRemove).last().queryValue(QStringLiteral("product_id")), QStringLiteral("2"));

        // The cart button opens the product's page.
        screen->rows()[0]->cartButton()->click();
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("ProductDetails"));
    }
};

QORVEL_TEST_MAIN(TestWishlistScreen)
#include "tst_wishlist_screen.moc"
