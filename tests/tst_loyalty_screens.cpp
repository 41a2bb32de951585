// The loyalty points and refer-and-earn pages offscreen against a fake backend: the
// points page's body states, rows, header and collapsing bar; the converter's rules, its
// preview and its one request; and the refer page's code, invitation, clipboard and
// pull-up panel.
#include "app_context.h"
#include "common/basewidget/copied_bubble.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/pull_to_refresh.h"
#include "common/basewidget/sheet_drag_handle.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/toast_host.h"
#include "data/local/settings_store.h"
#include "common/shimmer/transaction_shimmer.h"
#include "features/loyalty_point/controllers/loyalty_point_controller.h"
#include "features/loyalty_point/loyalty_point_routes.h"
#include "features/loyalty_point/screens/loyalty_point_screen.h"
#include "features/loyalty_point/widgets/how_to_use_dialog_widget.h"
#include "features/loyalty_point/widgets/loyalty_point_converter_dialogue_widget.h"
#include "features/loyalty_point/widgets/loyalty_point_info_widget.h"
#include "features/loyalty_point/widgets/loyalty_point_widget.h"
#include "features/loyalty_point/widgets/point_with_text_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/refer_and_earn/refer_and_earn_routes.h"
#include "features/refer_and_earn/screens/refer_and_earn_screen.h"
#include "features/refer_and_earn/widgets/refer_hint_view.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/date_converter.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "helper/text_direction.h"
#include "localization/controllers/localization_controller.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"
#include "utill/color_resources.h"

#include "shown_currency.h"
#include "fake_backend.h"
#include "money_testing.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Qt Test carries data columns in QVariant, so Json must be a known metatype before bodyStates()
// and rows() can add and fetch a Json column. The macro has to stand at global scope, outside the
// anonymous namespace.
Q_DECLARE_METATYPE(Json)

namespace {

// The same constants register the answers and count the requests, so a test cannot answer one path
// while counting another.
const QString kList = QStringLiteral("/api/v1/customer/loyalty/list");
const QString kConvert = QStringLiteral("/api/v1/customer/loyalty/loyalty-exchange-currency");
const QString kProfile = QStringLiteral("/api/v1/customer/info");

// Marks an answer to be kept back until releaseHeld(), which gives a test time to look at the page
// while its request is still running. The argument is a copy, so the caller's response keeps its
// own flag.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

// One entry of the history. The tests put the amount on one side and zero on the other. Balance
// and transaction type are fixed, and rows() relies on "order_place" for its type label.
Json row(qint64 id, qint64 credit, qint64 debit, const char *createdAt = "2026-04-12T11:05:00.000000Z")
{
    return Json{{"id", id},      {"user_id", 3},  {"credit", credit}, {"debit", debit}, {"balance", 100},
                {"reference", nullptr}, {"transaction_type", "order_place"}, {"created_at", createdAt}};
}

// Wraps the entries the way the list endpoint answers. The total is 340 however many rows are
// given, so it must not be read as their sum or count. An empty history is passed as
// Json::array().
Json pageOf(const Json &rows)
{
    Json page{{"limit", 20}, {"offset", 1}, {"total_loyalty_point", 340}};
    page["loyalty_point_list"] = rows;
    return page;
}

// The expected text goes through the app's own converter, so it follows the currency in force
// instead of a symbol written here. The parse result is dereferenced unchecked: pass only valid
// number text.
QString money(const char *amount) { return PriceConverter::convertPrice(*Money::fromText(std::string_view(amount))); }

// An amount inside one of our sentences: the money text is one left-to-right piece itself.
QString isolated(const char *amount) { return money(amount); }

} // namespace

// Qt Test runs initTestCase() once, then for each test its _data function, and init(), the test
// and cleanup() for each data row. The backend and the controllers live through the whole run
// while the navigator is new each time, so what a test changes in a controller has to be put back
// by init() or cleanup(). A _data function runs before init() and therefore has no navigator to
// use.
class TestLoyaltyScreens : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Made in init() and deleted in cleanup(), so widgets taken from it must not be kept from one
    // test to the next.
    Navigator *m_nav = nullptr;
    // The language the run began with. It is stored by the first init() only, and cleanup()
    // returns to it after a test that switched.
    AppLocale m_language;

    LoyaltyPointController *loyalty() const { return runController<LoyaltyPointController>(); }
    ProfileController *profile() const { return runController<ProfileController>(); }
    // A writable reference into the splash controller's model, valid once init() has filled it.
    // Tests may edit it freely, because init() puts a whole new model there before the next one.
    ConfigModel &config() const { return *runController<SplashController>()->configModel; }

    // Being signed in is a matter of the stored token alone here: no login request is made.
    // signOut() leaves a loaded profile in place, so a guest test must clear that too.
    void signIn() const
    {
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
    }
    void signOut() const { sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken)); }

    // The profile as loaded: its points and code.
    void holdProfile(const char *points, std::optional<QString> code = QStringLiteral("QRV3"))
    {
        ProfileModel model;
        model.id = 3;
        model.loyalty_point = *Money::fromText(std::string_view(points));
        model.referral_code = std::move(code);
        profile()->userInfoModel = model;
        profile()->loyaltyPoint = model.loyalty_point;
        profile()->notifyListeners();
    }

    // Called before a step whose message is compared, so that a toast from opening the page is not
    // taken for the new one.
    void clearToasts()
    {
        m_nav->toastHost()->dismissCurrent();
        while (m_nav->toastHost()->pendingCount() > 0)
            m_nav->toastHost()->dismissCurrent();
    }

    // Opens the page above a plain "Below" page, which gives the back button somewhere to go and
    // makes the depth 2. It then waits up to five seconds for the body to leave its loading state.
    // The outcome of that wait is dropped, so a page that never settles fails in the caller's own
    // checks. Pass false when the answer is held, since the wait could then only run out. A guest
    // is not waited for. Returns null when another page came up.
    LoyaltyPointScreen *openPoints(bool settle = true)
    {
        m_nav->push(new QWidget, QStringLiteral("Below"));
        m_nav->pushNamed(LoyaltyPointRoutes::loyaltyPoint);
        auto *screen = qobject_cast<LoyaltyPointScreen *>(m_nav->topPage());
        if (screen && settle && !screen->isGuest())
            [[maybe_unused]] const bool settled = QTest::qWaitFor(
                [screen] { return screen->bodyState() != LoyaltyPointScreen::Body::loading; }, 5000);
        return screen;
    }

    // Goes through the page's real button. Returns null when the top overlay is something else,
    // such as the sign-in sheet a guest gets.
    LoyaltyPointConverterDialogueWidget *openConverter(LoyaltyPointScreen *screen)
    {
        screen->convertButton()->click();
        return qobject_cast<LoyaltyPointConverterDialogueWidget *>(m_nav->topOverlay());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend must be listening before the program is started against it. A failure here
        // makes Qt Test skip the tests instead of running each one without a server.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(400, 800);
        m_nav->show();
        // Empty only before the first test. Storing it again later could take over a language that
        // a test had chosen.
        if (m_language.languageCode.isEmpty())
            m_language = runController<LocalizationController>()->locale();
        // The fixture supplies the rest of the config, and these two values are pinned because the
        // expectations depend on them. With a rate of 100, 250 points are worth 2.5; with a
        // minimum of 100, 99 points are refused.
        Json json = FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json"));
        json["loyalty_point_minimum_point"] = 100;
        json["loyalty_point_exchange_rate"] = 100;
        runController<SplashController>()->configModel = readRecord<ConfigModel>(JsonValue(json));
        // config() dereferences the model without asking, so a fixture that cannot be read has to
        // stop the test here.
        QVERIFY(runController<SplashController>()->configModel);
        signIn();
        // The controller is shared by all tests. bodyStates() waits for loyaltyPointModel to be
        // set, which would be true at once if an earlier test's history were still there.
        loyalty()->forgetSignedOutPersonsData();
        holdProfile("340");
        // The same person as holdProfile() sets, for the reload that follows a conversion. The
        // history has no default answer: each test that opens the points page for a signed-in
        // person registers its own.
        m_backend.onJson("GET", kProfile, Json{{"id", 3}, {"loyalty_point", 340}, {"referral_code", "QRV3"}});
    }

    void cleanup()
    {
        // A test may end right after its conversion was sent. The navigator must not be deleted
        // under a running request, nor may that request reach into the next test.
        QTRY_VERIFY(!loyalty()->isConverting);
        if (runController<LocalizationController>()->locale().languageCode != m_language.languageCode)
            runController<LocalizationController>()->setLanguage(m_language);
        // The zone is static state set by aDateInItsOwnZone(); without this reset it would shift
        // the dates of later tests.
        DateConverter::setLocalZone(std::nullopt);
        profile()->clearUserInfo();
        // The key lives outside this object, so it is reset together with the navigator it stood
        // for, and the next init() starts without one.
        delete m_nav;
        navigatorKey.reset();
    }

    // ---- the points page ----

    void bodyStates_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<int>("state");
        // An answer did arrive, but without loyalty_point_list there is nothing to call empty or
        // full, so the placeholder stays.
        QTest::newRow("no list") << Json{{"total_loyalty_point", 5}} << int(LoyaltyPointScreen::Body::loading);
        QTest::newRow("an empty list") << pageOf(Json::array()) << int(LoyaltyPointScreen::Body::empty);
        QTest::newRow("rows") << pageOf(Json::array({row(1, 10, 0)})) << int(LoyaltyPointScreen::Body::list);
    }

    void bodyStates()
    {
        QFETCH(Json, answer);
        QFETCH(int, state);
        // The answer is captured by value because the handler runs later, from the event loop.
        // Holding it keeps the loading state still long enough to be checked.
        m_backend.on("GET", kList, [answer](const RecordedRequest &) { return held(FakeResponse::json(answer)); });
        m_backend.clearRequests();
        LoyaltyPointScreen *screen = openPoints(false);
        QVERIFY(screen);
        // The opening asks for the history: its placeholder meanwhile.
        QCOMPARE(screen->bodyState(), LoyaltyPointScreen::Body::loading);
        // isVisibleTo() asks whether the widget is shown within the screen, whatever the state of
        // the windows around it.
        QVERIFY(screen->shimmer()->isVisibleTo(screen));
        // The request has to reach the backend before releaseHeld(), which otherwise finds nothing
        // to let go.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        // The wait is on the model and not on the body state, since in the "no list" row the state
        // stays loading even after the answer.
        QTRY_VERIFY(loyalty()->loyaltyPointModel);
        QCOMPARE(int(screen->bodyState()), state);
        QCOMPARE(screen->shimmer()->isVisibleTo(screen), state == int(LoyaltyPointScreen::Body::loading));
        QCOMPARE(screen->emptyView()->isVisibleTo(screen), state == int(LoyaltyPointScreen::Body::empty));
        if (state == int(LoyaltyPointScreen::Body::empty)) {
            QCOMPARE(screen->emptyView()->messageKey(), QStringLiteral("no_transaction_history"));
            // A sixth of the page down.
            QCOMPARE(screen->emptyGap()->height(), screen->height() / 6);
        }
        QVERIFY(!screen->notLoggedIn()->isVisibleTo(screen));
        QVERIFY(screen->convertButton()->isVisibleTo(screen));
    }

    void aGuestIsAskedToSignIn()
    {
        // Both are needed: init() signed in and also held a profile of 340 points, which would
        // still stand in the header without a token.
        signOut();
        profile()->clearUserInfo();
        m_backend.clearRequests();
        LoyaltyPointScreen *screen = openPoints();
        // Gives a request that was merely queued the chance to go out, so that the count of zero
        // means something.
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(kList), 0);
        QCOMPARE(screen->bodyState(), LoyaltyPointScreen::Body::guest);
        QVERIFY(screen->notLoggedIn()->isVisibleTo(screen));
        QCOMPARE(screen->header()->pointsLabel()->text(), QStringLiteral("0"));
        // The convert button stands, and asks to sign in.
        screen->convertButton()->click();
        QVERIFY(qobject_cast<NotLoggedInBottomSheetWidget *>(m_nav->topOverlay()));
    }

    void rows_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("word");
        // The picture names run crosswise to the words: a credit is drawn with coin_debit.png and
        // a debit with coin_credit.png. These rows pin that pairing.
        QTest::newRow("a credit of 120") << row(1, 120, 0) << "+" << "120" << "assets/images/coin_debit.png" << "credit";
        QTest::newRow("a debit of 30") << row(2, 0, 30) << "-" << "30" << "assets/images/coin_credit.png" << "debit";
    }

    void rows()
    {
        QFETCH(Json, answer);
        QFETCH(QString, sign);
        QFETCH(QString, number);
        QFETCH(QString, picture);
        QFETCH(QString, word);
        // The second entry is there so that the tested one is not the last. The divider and the
        // room at the bottom depend on a row's place in the list, so one row alone could not show
        // both cases.
        m_backend.onJson("GET", kList, pageOf(Json::array({answer, row(9, 5, 0)})));
        LoyaltyPointScreen *screen = openPoints();
        QCOMPARE(screen->rows().size(), 2);
        LoyaltyPointWidget *first = screen->rows().first();
        QCOMPARE(first->signLabel()->text(), sign);
        QCOMPARE(first->numberLabel()->text(), number);
        QCOMPARE(first->picture()->path(), picture);
        QCOMPARE(first->wordLabel()->text(), getTranslated(word));
        QCOMPARE(first->wordLabel()->palette().color(QPalette::WindowText),
                 word == QLatin1String("credit") ? ColorResources::getGreen() : ColorResources::getRed());
        QCOMPARE(first->typeLabel()->text(), getTranslated("order_place"));
        QVERIFY(first->hasDivider());
        // The last row keeps the floating button's room under it.
        QVERIFY(!screen->rows().last()->hasDivider());
        QVERIFY(screen->rows().last()->isLast());
        QVERIFY(screen->rows().last()->height() >= LoyaltyPointWidget::kButtonArea);
        // Nothing further is ever asked.
        QVERIFY(!screen->pager()->enabledPagination());
    }

    void aDateInItsOwnZone()
    {
        // A fixed offset in seconds, 10800, set before the page opens so that the rows are written
        // under it. At +3 the 22:30 below would be 01:30 of the next day, which is what makes a
        // shift visible.
        DateConverter::setLocalZone(QTimeZone(3 * 3600));
        m_backend.onJson("GET", kList, pageOf(Json::array({row(1, 10, 0, "2026-04-12T22:30:00.000000Z")})));
        LoyaltyPointScreen *screen = openPoints();
        // 22:30 at UTC: the 12th, though it is the 13th at +3.
        QCOMPARE(screen->rows().first()->dateLabel()->text(), QStringLiteral("12-04-2026"));
    }

    // The header shows whole points, rounded to the nearest with a half going up. 120.5 is the
    // telling row: rounding halves to the even number would give 120.
    void theHeader_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("shown");
        QTest::newRow("340") << "340" << "340";
        QTest::newRow("120.6 is 121") << "120.6" << "121";
        QTest::newRow("120.5 is 121") << "120.5" << "121";
        QTest::newRow("120.4 is 120") << "120.4" << "120";
    }

    void theHeader()
    {
        QFETCH(QString, points);
        QFETCH(QString, shown);
        m_backend.onJson("GET", kList, pageOf(Json::array()));
        // Held before the page opens, so the first text already comes from this profile. The
        // change to 90 further down comes with the page open and is checked without waiting, since
        // the listeners are called directly.
        holdProfile(points.toLatin1().constData());
        LoyaltyPointScreen *screen = openPoints();
        QCOMPARE(screen->header()->pointsLabel()->text(), shown);
        QCOMPARE(screen->header()->captionLabel()->text(), getTranslated("your_points"));
        // A profile that changes redraws it.
        holdProfile("90");
        QCOMPARE(screen->header()->pointsLabel()->text(), QStringLiteral("90"));
    }

    // The way back at the page's start corner (the right one in Arabic), the help at the
    // other.
    void theWayBackStandsAtThePagesStart_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Arabic") << 0;
        QTest::newRow("English") << 1;
    }

    void theWayBackStandsAtThePagesStart()
    {
        QFETCH(int, language);
        // The language is set before the page is built, so this covers a page opened in that
        // language and not one switched while open.
        runController<LocalizationController>()->setLanguage(AppConstants::languages[size_t(language)].locale());
        // Taken from the language's own code, so the expected side stays right even if the order
        // of the list changes; only the row names would then mislead.
        const bool arabic = AppConstants::languages[size_t(language)].languageCode == QLatin1String("ar");
        m_backend.onJson("GET", kList, pageOf(Json::array()));
        LoyaltyPointScreen *screen = openPoints();
        LoyaltyPointInfoWidget *header = screen->header();
        // Positions mean nothing until the layout has given the header its width.
        QTRY_VERIFY(header->width() > 200);
        const int back = header->backButton()->geometry().center().x();
        const int info = header->infoButton()->geometry().center().x();
        // The button's centre must lie in the outer quarter of its side. On a header 400 wide the
        // way back is left of 100 in English and right of 300 in Arabic, and the help button is
        // the mirror image.
        QVERIFY2(arabic ? back > header->width() * 3 / 4 : back < header->width() / 4, qPrintable(QString::number(back)));
        QVERIFY2(arabic ? info < header->width() / 4 : info > header->width() * 3 / 4, qPrintable(QString::number(info)));
        header->infoButton()->click();
        auto *sheet = qobject_cast<HowToUseDialogWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        QCOMPARE(sheet->lines().size(), 2);
        // The 100 is the minimum that init() wrote into the config.
        QCOMPARE(sheet->lines().at(1)->label()->text(), getTranslated("minimum") + QStringLiteral(" 100 ")
                                                             + getTranslated("how_to_use_point_two"));
    }

    void theTitleShowsOnlyCollapsed()
    {
        // Twenty rows make the content tall enough to scroll the whole header away in a window 800
        // high. With a short list the scroll bar would stop before kHeight and the page would not
        // collapse.
        Json rows = Json::array();
        for (int i = 0; i < 20; ++i)
            rows.push_back(row(i + 1, 10, 0));
        m_backend.onJson("GET", kList, pageOf(rows));
        LoyaltyPointScreen *screen = openPoints();
        QCOMPARE(screen->rows().size(), 20);
        QVERIFY(!screen->isCollapsed());
        QVERIFY(!screen->collapsedBar()->isVisible());
        QCOMPARE(screen->collapsedBar()->title(), getTranslated("loyalty_point"));
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        // Scrolled by exactly the header's height, the point from which the page must count as
        // collapsed.
        bar->setValue(LoyaltyPointInfoWidget::kHeight);
        QVERIFY(screen->isCollapsed());
        QVERIFY(screen->collapsedBar()->isVisible());
        // The heading stays under the bar.
        QCOMPARE(screen->sectionHeader()->y(), CustomAppBar::kHeight);
        QCOMPARE(screen->sectionTitle()->text(), getTranslated("point_history"));
        bar->setValue(0);
        QVERIFY(!screen->collapsedBar()->isVisible());
        // The collapsed bar's back leaves the page.
        bar->setValue(bar->maximum());
        screen->collapsedBar()->backButton()->click();
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("Below"));
    }

    void theRefreshLoadsTheHistory()
    {
        m_backend.onJson("GET", kList, pageOf(Json::array({row(1, 10, 0)})));
        LoyaltyPointScreen *screen = openPoints();
        // Opening the page has already asked for the history once. Clearing here leaves only the
        // refresh's own request to be counted.
        m_backend.clearRequests();
        // The spy is attached before start(), so a refresh that ends quickly is not missed.
        QSignalSpy finished(screen->pullToRefresh(), &PullToRefresh::finished);
        screen->pullToRefresh()->start();
        QVERIFY(finished.wait());
        QCOMPARE(m_backend.countTo(kList), 1);
    }

    // ---- the converter ----

    void theConverter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("myPoints");
        QTest::addColumn<QString>("preview"); // the amount shown after typing
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<qint64>("sent"); // -1: nothing sent

        const int nothing = int(LoyaltyPointRules::Verdict::nothing);
        const int below = int(LoyaltyPointRules::Verdict::belowMinimum);
        const int insufficient = int(LoyaltyPointRules::Verdict::insufficient);
        const int send = int(LoyaltyPointRules::Verdict::send);
        // Translated while the rows are built, before any init(). The toast is compared later
        // under the same language, because cleanup() restores it after tests that switch.
        const QString minimum = getTranslated("minimum_point_is") + QStringLiteral(" 100");
        QTest::newRow("no number") << "abc" << "340" << "0" << nothing << "" << qint64(-1);
        QTest::newRow("nothing typed") << "" << "340" << "0" << nothing << "" << qint64(-1);
        // The preview and the verdict are separate: 12.5 is a number and 12.5 / 100 previews
        // 0.125, but only whole points can be sent, so converting does nothing.
        QTest::newRow("not whole") << "12.5" << "340" << "0.125" << nothing << "" << qint64(-1);
        QTest::newRow("below the minimum") << "99" << "340" << "0.99" << below << minimum << qint64(-1);
        QTest::newRow("0") << "0" << "340" << "0" << below << minimum << qint64(-1);
        QTest::newRow("-5") << "-5" << "340" << "-0.05" << below << minimum << qint64(-1);
        // The comparison uses the exact points and not the rounded figure of the header. 120.6 is
        // shown as 121, yet 121 is more than the person has, while 120 goes through in a row
        // below.
        QTest::newRow("above the points") << "121" << "120.6" << "1.21" << insufficient
                                          << getTranslated("insufficient_point") << qint64(-1);
        QTest::newRow("the minimum itself") << "100" << "100" << "1" << send << "" << qint64(100);
        QTest::newRow("120 of 120.6") << "120" << "120.6" << "1.2" << send << "" << qint64(120);
        QTest::newRow("250 at 100") << "250" << "340" << "2.5" << send << "" << qint64(250);
        QTest::newRow("blanks around") << " 150 " << "340" << "1.5" << send << "" << qint64(150);
        // Arabic-Indic and Persian digits are different characters for the same values. Both must
        // be read as numbers, and the request carries a plain integer.
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("٢٥٠") << "340" << "2.5" << send << "" << qint64(250);
        QTest::newRow("Persian digits") << QStringLiteral("۱۵۰") << "340" << "1.5" << send << "" << qint64(150);
    }

    void theConverter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, myPoints);
        QFETCH(QString, preview);
        QFETCH(int, verdict);
        QFETCH(QString, toast);
        QFETCH(qint64, sent);
        m_backend.onJson("GET", kList, pageOf(Json::array()));
        // Held so that the spinner can be seen. In the rows that send nothing this handler stays
        // unused, and a request that did slip out would be counted.
        m_backend.on("POST", kConvert, [](const RecordedRequest &) { return held(FakeResponse::json(Json{{"message", "ok"}})); });
        holdProfile(myPoints.toLatin1().constData());
        LoyaltyPointScreen *screen = openPoints();
        LoyaltyPointConverterDialogueWidget *dialog = openConverter(screen);
        QVERIFY(dialog);
        QCOMPARE(dialog->amountLabel()->text(), getTranslated("converted_amount") + QStringLiteral(" = ") + isolated("0"));
        dialog->pointsField()->lineEdit()->setText(typed);
        QCOMPARE(dialog->convertedAmount(), *Money::fromText(preview));
        QCOMPARE(dialog->amountLabel()->text(),
                 getTranslated("converted_amount") + QStringLiteral(" = ") + isolated(preview.toLatin1().constData()));
        // Only what convert() causes may count from here on, not the toasts and requests of
        // opening the page.
        clearToasts();
        m_backend.clearRequests();
        // Becomes null when the dialog is destroyed, which is how its closing is noticed. After
        // that the plain pointer must not be dereferenced.
        QPointer<LoyaltyPointConverterDialogueWidget> open = dialog;
        // Called directly and not through the button, because its return value tells which rule
        // decided.
        QCOMPARE(int(dialog->convert()), verdict);
        if (sent >= 0) {
            QTRY_COMPARE(m_backend.countTo(kConvert), 1);
            QCOMPARE(m_backend.requestsTo(kConvert).first().json()["point"].get<qint64>(), sent);
            // A spinner while it runs; the dialog stays until the answer.
            QVERIFY(dialog->spinner()->isVisibleTo(dialog));
            QVERIFY(!dialog->convertButton()->isVisibleTo(dialog));
            QCOMPARE(m_nav->topOverlay(), dialog);
            m_backend.releaseHeld();
            QTRY_VERIFY(!open);
            QTRY_COMPARE(m_nav->toastHost()->currentMessage(), getTranslated("point_converted_successfully"));
            return;
        }
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(kConvert), 0);
        // Input that is no whole number leaves the dialog open for another try. The two refusals
        // with a message close it, as checked below.
        if (verdict == int(LoyaltyPointRules::Verdict::nothing)) {
            QCOMPARE(m_nav->topOverlay(), dialog);
            return;
        }
        QTRY_VERIFY(!open);
        QCOMPARE(m_nav->toastHost()->currentMessage(), toast);
        // The page stays.
        QCOMPARE(m_nav->topPage(), screen);
    }

    void theNote()
    {
        m_backend.onJson("GET", kList, pageOf(Json::array()));
        LoyaltyPointScreen *screen = openPoints();
        LoyaltyPointConverterDialogueWidget *dialog = openConverter(screen);
        QCOMPARE(dialog->noteLines().size(), 5);
        QCOMPARE(dialog->noteLines().at(0)->label()->text(),
                 getTranslated("minimum_exchange_point_is") + QStringLiteral(" 100"));
        // The rate is written with one decimal and isolated, so that it keeps its order inside a
        // right-to-left sentence. At a rate of 100 the line says that 100.0 points are worth 1
        // unit of money.
        QCOMPARE(dialog->noteLines().at(2)->label()->text(),
                 TextDirection::isolate(QStringLiteral("100.0")) + QLatin1Char(' ') + getTranslated("note_point_two")
                     + QLatin1Char(' ') + isolated("1"));
    }

    // On a phone the dialog is narrower than it asks to be: it grows as high as its
    // wrapped note needs, so that no line loses its last words, in either language.
    void theNoteIsWholeOnAPhone_data()
    {
        QTest::addColumn<int>("language");
        // One row for each language the app offers, so a new language is covered as soon as it is
        // listed.
        for (int i = 0; i < int(AppConstants::languages.size()); ++i)
            QTest::addRow("%s", qPrintable(AppConstants::languages[size_t(i)].languageCode)) << i;
    }

    void theNoteIsWholeOnAPhone()
    {
        QFETCH(int, language);
        runController<LocalizationController>()->setLanguage(AppConstants::languages[size_t(language)].locale());
        m_backend.onJson("GET", kList, pageOf(Json::array()));
        // Narrowed before the dialog opens, so it is laid out for this width from the start.
        m_nav->resize(360, 800);
        LoyaltyPointScreen *screen = openPoints();
        LoyaltyPointConverterDialogueWidget *dialog = openConverter(screen);
        QVERIFY(dialog);
        // The condition the test rests on: if the dialog had all the width it asks for, the note
        // would not be put under pressure and the checks below would prove nothing.
        QVERIFY(dialog->width() < dialog->sizeHint().width());
        QTRY_VERIFY(dialog->isVisible());
        for (PointWithTextWidget *line : dialog->noteLines()) {
            QLabel *text = line->label();
            // heightForWidth() is what the wrapped text needs at the width it really got. A label
            // lower than that cuts off its last line.
            QVERIFY2(text->height() >= text->heightForWidth(text->width()), qPrintable(text->text()));
        }
        // Mapped into the navigator's coordinates, because a dialog that grew with its note could
        // push the button past the edge of the window.
        const QRect button = QRect(dialog->convertButton()->mapTo(m_nav, QPoint()), dialog->convertButton()->size());
        QVERIFY(m_nav->rect().contains(button));
    }

    // A currency chosen with the converter open writes what the points are worth, and
    // the note's worth of a point, in the new currency; the points typed stay.
    void aCurrencyChoiceRewritesTheConverter()
    {
        // Stays in scope to the end of the test, so every text below is written under it.
        ShownCurrencyScope dollars;
        QVERIFY(dollars.isChosen());
        m_backend.onJson("GET", kList, pageOf(Json::array()));
        LoyaltyPointScreen *screen = openPoints();
        LoyaltyPointConverterDialogueWidget *dialog = openConverter(screen);
        QVERIFY(dialog);
        QTest::keyClicks(dialog->pointsField()->lineEdit(), QStringLiteral("250"));
        QCOMPARE(dialog->convertedAmount(), 2.5_money);
        const QStringList inDollars = labelTexts(dialog);
        // Exactly two amounts are expected: the worth of the typed points and the worth named in
        // the note. A third would need its own look here.
        QCOMPARE(amountTexts(inDollars).size(), 2);

        QVERIFY(chooseCurrency(QStringLiteral("IQD")));
        // The expected texts are the dollar texts rewritten for the new currency, so every label
        // is compared, including those that hold no amount and must stay as they were.
        QCOMPARE(labelTexts(dialog), writtenIn(inDollars, QStringLiteral("IQD")));
        QCOMPARE(dialog->amountLabel()->text(),
                 getTranslated("converted_amount") + QStringLiteral(" = ") + PriceConverter::convertPrice(2.5_money));
        QCOMPARE(dialog->pointsField()->lineEdit()->text(), QStringLiteral("250"));

        QVERIFY(chooseCurrency(QStringLiteral("USD")));
        // Going back must give the first texts exactly. An amount converted from its already
        // converted text, and not from the stored 2.5, could drift on the way.
        QCOMPARE(labelTexts(dialog), inDollars);
    }

    void aRateOfZeroPreviewsNothing()
    {
        // A zero rate would make the preview a division by zero. It is set after init() and before
        // the dialog opens, and the preview must come out as plain zero.
        config().loyalty_point_exchange_rate = Money();
        m_backend.onJson("GET", kList, pageOf(Json::array()));
        LoyaltyPointScreen *screen = openPoints();
        LoyaltyPointConverterDialogueWidget *dialog = openConverter(screen);
        dialog->pointsField()->lineEdit()->setText(QStringLiteral("250"));
        QCOMPARE(dialog->convertedAmount(), Money());
        QVERIFY(!dialog->amountLabel()->text().contains(QLatin1String("inf")));
        QCOMPARE(dialog->amountLabel()->text(), getTranslated("converted_amount") + QStringLiteral(" = ") + isolated("0"));
    }

    void withoutAConfiguredMinimumOneIsTheLeast()
    {
        // The minimum is optional in the config. With none set, both the rule and the note use 1,
        // so 0 is refused and 1 is sent.
        config().loyalty_point_minimum_point.reset();
        m_backend.onJson("GET", kList, pageOf(Json::array()));
        m_backend.onJson("POST", kConvert, Json{{"message", "ok"}});
        LoyaltyPointScreen *screen = openPoints();
        LoyaltyPointConverterDialogueWidget *dialog = openConverter(screen);
        dialog->pointsField()->lineEdit()->setText(QStringLiteral("0"));
        clearToasts();
        QCOMPARE(dialog->convert(), LoyaltyPointRules::Verdict::belowMinimum);
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("minimum_point_is") + QStringLiteral(" 1"));
        // The refusal closes the first dialog, so a new one is opened and the old pointer replaced
        // before anything more is typed.
        dialog = openConverter(screen);
        QCOMPARE(dialog->noteLines().at(0)->label()->text(), getTranslated("minimum_exchange_point_is") + QStringLiteral(" 1"));
        dialog->pointsField()->lineEdit()->setText(QStringLiteral("1"));
        QCOMPARE(dialog->convert(), LoyaltyPointRules::Verdict::send);
        // No requests are cleared between the two attempts, so a count of one also shows that the
        // refused 0 was not sent.
        QTRY_COMPARE(m_backend.countTo(kConvert), 1);
    }

    void aDoubleClickSendsOnce()
    {
        m_backend.onJson("GET", kList, pageOf(Json::array()));
        m_backend.on("POST", kConvert, [](const RecordedRequest &) { return held(FakeResponse::json(Json{{"message", "ok"}})); });
        LoyaltyPointScreen *screen = openPoints();
        LoyaltyPointConverterDialogueWidget *dialog = openConverter(screen);
        dialog->pointsField()->lineEdit()->setText(QStringLiteral("200"));
        // The click starts the request and the spinner takes the button's place, so the second
        // attempt is made through convert() itself. This tests the guard against a running
        // conversion and not merely the hidden button.
        QTest::mouseClick(dialog->convertButton(), Qt::LeftButton);
        dialog->convert();
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QCOMPARE(m_backend.countTo(kConvert), 1);
        m_backend.releaseHeld();
        QTRY_VERIFY(!loyalty()->isConverting);
        // Counted again after the answer, to catch a second request that was only put off until
        // the first had ended.
        QCOMPARE(m_backend.countTo(kConvert), 1);
    }

    void closingMidRequestKeepsThePageAndStillReloads()
    {
        m_backend.onJson("GET", kList, pageOf(Json::array({row(1, 10, 0)})));
        m_backend.on("POST", kConvert, [](const RecordedRequest &) { return held(FakeResponse::json(Json{{"message", "ok"}})); });
        LoyaltyPointScreen *screen = openPoints();
        LoyaltyPointConverterDialogueWidget *dialog = openConverter(screen);
        dialog->pointsField()->lineEdit()->setText(QStringLiteral("250"));
        dialog->convert();
        // The request must have arrived before the dialog is closed, or this would test a close
        // before sending.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        dialog->closeButton()->click();
        QTRY_VERIFY(!m_nav->hasOverlay());
        // Cleared while the answer is still held, so the list and profile requests counted below
        // can only come from the finished conversion.
        m_backend.clearRequests();
        m_backend.releaseHeld();
        QTRY_COMPARE(m_backend.countTo(kList), 1);
        QTRY_COMPARE(m_backend.countTo(kProfile), 1);
        QCOMPARE(m_nav->topPage(), screen);
        // "Below" and the points page. An answer that arrived after the close and removed whatever
        // was on top would take the page with it and leave 1.
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(!m_nav->hasOverlay());
    }

    // ---- refer and earn ----

    void theInvitationByteForByte_data()
    {
        QTest::addColumn<QString>("code");
        // A QVariant, because an invalid one can stand for a missing address, which is not the
        // same as an empty one.
        QTest::addColumn<QVariant>("signup");
        QTest::addColumn<QByteArray>("expected");
        // Written as bytes because the text is compared as UTF-8: E2 80 99 is the curly
        // apostrophe. The two blanks before the second "Qorvel" in the rows below belong to the
        // expected text.
        const QByteArray start = "Greetings, Qorvel is the best e-commerce platform in the country. If you are new to this "
                                 "website don\xE2\x80\x99t forget to use \"";
        QTest::newRow("a code and an address")
            << "QRV3" << QVariant(QStringLiteral("https://shop.example/sign-up?referral_code="))
            << start + "QRV3\" as the referral code while sign up into  Qorvel. "
                       "https://shop.example/sign-up?referral_code=QRV3";
        // Without an address the code itself ends the sentence. With one, the code is appended
        // directly to it, so the address must already end where the code belongs.
        QTest::newRow("no address") << "QRV3" << QVariant()
                                    << start + "QRV3\" as the referral code while sign up into  Qorvel. QRV3";
        QTest::newRow("no profile") << "" << QVariant(QStringLiteral("https://shop.example/s?c="))
                                    << start + "\" as the referral code while sign up into  Qorvel. https://shop.example/s?c=";
    }

    void theInvitationByteForByte()
    {
        QFETCH(QString, code);
        QFETCH(QVariant, signup);
        QFETCH(QByteArray, expected);
        // The invalid QVariant of the "no address" row becomes an empty optional; any other
        // becomes the address.
        const std::optional<QString> address = signup.isValid() ? std::optional<QString>(signup.toString()) : std::nullopt;
        QCOMPARE(ReferAndEarnScreen::invitationText(code, address).toUtf8(), expected);
    }

    void copyAndShareReachTheClipboard()
    {
        // Set in the config of this test, so the expected invitation below is built from the same
        // address.
        config().referral_customer_signup_url = QStringLiteral("https://shop.example/sign-up?referral_code=");
        m_nav->pushNamed(ReferAndEarnRoutes::referAndEarn);
        auto *screen = qobject_cast<ReferAndEarnScreen *>(m_nav->topPage());
        QVERIFY(screen);
        QCOMPARE(screen->codeLabel()->text(), QStringLiteral("QRV3"));
        // A known text beforehand, so that a copy that does nothing cannot pass on what another
        // test left in the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        screen->copyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("QRV3"));
        QVERIFY(screen->copiedBubble()->isVisible());
        QCOMPARE(screen->copiedBubble()->text(), getTranslated("copied"));
        clearToasts();
        screen->shareButton()->click();
        QCOMPARE(QApplication::clipboard()->text(),
                 ReferAndEarnScreen::invitationText(QStringLiteral("QRV3"), config().referral_customer_signup_url));
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("invitation_copied"));
    }

    void aLateProfileFillsTheCode()
    {
        profile()->clearUserInfo();
        m_nav->pushNamed(ReferAndEarnRoutes::referAndEarn);
        auto *screen = qobject_cast<ReferAndEarnScreen *>(m_nav->topPage());
        QVERIFY(screen);
        QCOMPARE(screen->codeLabel()->text(), QString());
        QApplication::clipboard()->setText(QStringLiteral("before"));
        screen->copyButton()->click();
        // Copying before the code is known still writes to the clipboard: the empty text replaces
        // "before".
        QCOMPARE(QApplication::clipboard()->text(), QString());
        holdProfile("340", QStringLiteral("QRV77"));
        QCOMPARE(screen->codeLabel()->text(), QStringLiteral("QRV77"));
        screen->shareButton()->click();
        // Only the ending is compared. It is the code both with and without a configured address,
        // so the test does not depend on what the fixture holds.
        QVERIFY(QApplication::clipboard()->text().endsWith(QLatin1String("QRV77")));
    }

    void theHints()
    {
        m_nav->pushNamed(ReferAndEarnRoutes::referAndEarn);
        auto *screen = qobject_cast<ReferAndEarnScreen *>(m_nav->topPage());
        const QList<QLabel *> hints = screen->hintView()->hintLabels();
        QCOMPARE(hints.size(), 3);
        QCOMPARE(hints.at(1)->text(), getTranslated("they_register") + QStringLiteral(" Qorvel ")
                                          + getTranslated("with_special_offer"));
        QCOMPARE(screen->hintView()->numberLabels().at(2)->text(), QStringLiteral("3"));
        // Two equal hints take the number of the first.
        ReferHintView twice({QStringLiteral("a"), QStringLiteral("a")});
        // The number is tied to the hint's text and not to its place, so the second "a" shows 1
        // where a count by position would show 2.
        QCOMPARE(twice.numberLabels().at(1)->text(), QStringLiteral("1"));
    }

    void thePanelHoldsBetweenATenthAndFourTenths()
    {
        m_nav->pushNamed(ReferAndEarnRoutes::referAndEarn);
        auto *screen = qobject_cast<ReferAndEarnScreen *>(m_nav->topPage());
        // The panel's height is a share of the page's, so the page must have its real size before
        // h is taken.
        QTRY_VERIFY(screen->height() > 500);
        const int h = screen->height();
        QCOMPARE(screen->panelFraction(), 0.1);
        QCOMPARE(screen->hintPanel()->height(), qRound(h * 0.1));
        // QRect::bottom() is the last row inside the rectangle, so a panel that touches the lower
        // edge of a page 800 high ends at 799.
        QCOMPARE(screen->hintPanel()->geometry().bottom(), h - 1);
        // The hints are not squeezed into it: what does not fit stays below its edge.
        QVERIFY(screen->hintView()->height() >= screen->hintView()->sizeHint().height());
        QCOMPARE(screen->panelMaximum(), 0.4);
        // Dragged far up: four tenths; far down: a tenth.
        SheetDragHandle *grip = screen->hintView()->grip();
        const QPoint centre = grip->rect().center();
        QTest::mousePress(grip, Qt::LeftButton, {}, centre);
        // The move is built by hand to state that the left button is held while no button caused
        // the event, as in a real drag. It goes up by the full page height, far past the limit, so
        // the result shows the clamp and not the distance.
        QMouseEvent up(QEvent::MouseMove, QPointF(centre.x(), centre.y() - h), grip->mapToGlobal(QPointF(centre.x(), centre.y() - h)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grip, &up);
        QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(centre.x(), centre.y() - h));
        QCOMPARE(screen->panelFraction(), 0.4);
        QCOMPARE(screen->hintPanel()->height(), qRound(h * 0.4));
        // The setter keeps the same limits as the drag: 0.02 is below a tenth and is raised to
        // 0.1.
        screen->setPanelFraction(0.02);
        QCOMPARE(screen->panelFraction(), 0.1);
        // A click toggles its two heights.
        QTest::mouseClick(grip, Qt::LeftButton, {}, grip->rect().center());
        QCOMPARE(screen->panelFraction(), 0.4);
        QTest::mouseClick(grip, Qt::LeftButton, {}, grip->rect().center());
        QCOMPARE(screen->panelFraction(), 0.1);
        // The share holds when the page's height changes.
        screen->setPanelFraction(0.3);
        m_nav->resize(400, 1000);
        QTRY_COMPARE(screen->hintPanel()->height(), qRound(screen->height() * 0.3));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this source file
// and not in a header.
QORVEL_TEST_MAIN(TestLoyaltyScreens)
#include "tst_loyalty_screens.moc"
