// The sign-in, sign-up, code and password pages, offscreen, against the fake backend.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/root_navigation.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/auth_controllers.h"
#include "features/auth/controllers/password_reset_controller.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/controllers/social_sign_in_controller.h"
#include "helper/fire_and_forget.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/domain/services/auth_service.h"
#include "features/auth/screens/auth_screen.h"
#include "features/auth/screens/forget_password_screen.h"
#include "features/auth/screens/login_screen.h"
#include "features/auth/screens/otp_login_screen.h"
#include "features/auth/screens/otp_registration_screen.h"
#include "features/auth/screens/reset_password_screen.h"
#include "features/auth/screens/verification_screen.h"
#include "features/auth/utils/registration_form_validator.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/auth_view_support.h"
#include "features/auth/widgets/condition_check_box.h"
#include "features/auth/widgets/existing_account_bottom_sheet.h"
#include "features/auth/widgets/only_social_login_widget.h"
#include "features/auth/widgets/otp_code_field.h"
#include "features/auth/widgets/sign_up_widget.h"
#include "features/auth/widgets/social_login_widget.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/more/more_routes.h"
#include "features/profile/profile_routes.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/json_full.h"
#include "helper/phone_number_helper.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "fake_sign_in_services.h"
#include "recording_navigation.h"
#include "test_env.h"
#include "test_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include "common/basewidget/custom_asset_image_widget.h"
#include <QSignalSpy>
#include <QTemporaryDir>

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

const QString kDashboardStub = QStringLiteral("dashboardStub");

// Looks the key up in the language that is current at the call, so expected texts follow the
// loaded translation and no wording is repeated in the tests.
QString t(const char *key) { return getTranslated(key); }

// Gives a single-line field real key events, which setText() would not do. Checks that hang on
// editing by the user can only be tested this way.
void typeInto(CustomTextFieldWidget *field, const QString &text)
{
    // As typed: the field's own checks run.
    if (field->lineEdit()) {
        // Keys are inserted at the cursor, so old text has to go first or the new text would be
        // mixed with it.
        field->lineEdit()->clear();
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), text);
    } else {
        // A multi-line field gets its whole text in one step, without key events.
        field->textEdit()->setPlainText(text);
    }
}

} // namespace

// Drives the pages and controllers over HTTP against one FakeBackend that lives as long as the
// class, while init() builds everything else anew for each test. A test usually prepares answers,
// opens a route, clicks or types, and then looks at the navigator's top route, the requests the
// backend recorded and the toasts in m_messages. QTRY_ macros wait for things that depend on an
// answer; plain checks are for what must hold at once.
class AuthScreensTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests, so init() has to clear its handlers and its recorded requests.
    FakeBackend m_backend;
    // Holds the settings file of the current test. A new directory each time keeps tokens, guest
    // ids and remembered sign-ins from leaking into the next test.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<SettingsStore> m_settings;
    std::shared_ptr<DioClient> m_dio;
    // Given to both the splash and the auth controller, so an exact comparison of errorTexts()
    // covers messages from either.
    std::shared_ptr<RecordingMessageSink> m_messages;
    // Records the codes asked of the outside service. Together with the count of check-phone
    // requests it shows which of the two ways a code took.
    std::shared_ptr<FakePhoneVerification> m_phone;
    std::shared_ptr<FakeGoogleSignIn> m_google;
    // Holds the configuration that the pages follow; setConfig() replaces it.
    std::shared_ptr<SplashController> m_splash;
    std::shared_ptr<AuthController> m_auth;
    std::shared_ptr<RegistrationController> m_registration;
    std::shared_ptr<SignInController> m_signIn;
    std::shared_ptr<PasswordResetController> m_passwordReset;
    std::shared_ptr<SocialSignInController> m_social;
    std::unique_ptr<TestWindow> m_window;
    // Borrowed from m_window and set anew by init(), so it may only be used between init() and
    // cleanup().
    Navigator *m_nav = nullptr;

    // Returned by value, so a test can edit its copy without changing the configuration of
    // another.
    Json config() const { return FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json")); }
    // Passes the JSON through the same record reader for every test, so absent or odd entries take
    // effect as they do in ConfigModel. Call it before opening the page under test. A failed
    // QVERIFY leaves this helper, not the test that called it.
    void setConfig(const Json &json)
    {
        m_splash->configModel = readRecord<ConfigModel>(JsonValue(json));
        QVERIFY(m_splash->configModel);
        // configModel is a plain member whose assignment tells nobody, so listeners have to be
        // notified by hand.
        m_splash->notifyListeners();
    }
    AuthController &auth() { return *m_auth; }
    SignInController &signIn() { return *m_signIn; }
    RegistrationController &registration() { return *m_registration; }
    SocialSignInController &social() { return *m_social; }
    // Bundles raw pointers that own nothing; they hold only until cleanup() drops the controllers.
    AuthControllers all() const
    {
        return AuthControllers{m_auth.get(), m_signIn.get(), m_registration.get(), m_passwordReset.get(), m_social.get()};
    }
    // Starts `start`'s request with its answer from `path` kept back, so that its busy
    // flags stay up until release().
    template<typename Start>
    void startHeld(const QString &path, const Json &answer, int status, Start start)
    {
        // The handler runs later, when the request arrives, so it takes copies of the answer and
        // the status. Marking the response as held makes the backend keep it back until
        // releaseHeld().
        m_backend.on("POST", path, [answer, status](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(answer, status);
            response.held = true;
            return response;
        });
        // Started without waiting for the result: the task cannot end while its answer is held, so
        // waiting here would block the test.
        fireAndForget(start(), "Held request");
        // Returns only when the request has reached the backend, so callers can check busy states
        // without racing it. The count of exactly 1 also means that a second held request must not
        // be started before release().
        QTRY_COMPARE(m_backend.heldCount(), 1);
    }
    // Expects exactly one held answer, then waits until all three busy flags are down. Afterwards
    // the pages have settled and can be checked without further waiting.
    void release()
    {
        QCOMPARE(m_backend.releaseHeld(), 1);
        QTRY_VERIFY(!all().signingIn() && !all().verifying() && !all().resending());
    }
    // Goes through the route table by name, so the registered route and its arguments are tested
    // along with the page. The result is null when the page on top is of another type.
    template<typename Page>
    Page *open(const QString &route, const RouteArgs &args = {})
    {
        m_nav->pushNamed(route, args);
        return qobject_cast<Page *>(m_nav->topPage());
    }
    // A depth of 1 proves that the pages below are gone too, among them the HomeStub that init()
    // pushed, so back cannot lead to a sign-in page.
    bool onDashboardAlone() const
    {
        return m_nav->depth() == 1 && m_nav->topRouteName() == DashboardRoutes::dashboard;
    }
    // Reads the stored record straight from the settings. An absent key gives nullopt, which lets
    // a test tell "nothing remembered" from a record that was written.
    std::optional<Json> rememberMe() const
    {
        const std::optional<QString> text = m_settings->getString(QString::fromLatin1(AppConstants::userLogData));
        if (!text)
            return std::nullopt;
        return Json::parse(text->toStdString());
    }
    // Takes the latest request to the path and gives a null Json when there was none, so indexing
    // the result is only sensible after a request has been made.
    Json lastBody(const QString &path) const
    {
        const auto requests = m_backend.requestsTo(path);
        return requests.isEmpty() ? Json() : requests.last().json();
    }

private Q_SLOTS:
    // Runs once before all tests. English must be loaded here because expected texts are looked up
    // through t(); the one test that changes the language puts English back itself.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
        // Kept on because theVerifyButtonWantsSixDigits has to catch a typed digit in the middle
        // of its fade.
        WidgetStyle::setAnimationsEnabledForTesting(true);
    }

    // Runs before every test and every data row. Leftovers are cleared first; then come the
    // client, the fakes, the controllers, the configuration and at last the window, because each
    // step uses the ones before it.
    void init()
    {
        sl.reset();
        navigatorKey.reset();
        // Without this, answers and requests of the previous test would remain, and checks that a
        // path was called zero times would count old calls.
        m_backend.removeHandlers();
        m_backend.clearRequests();
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = std::make_shared<SettingsStore>(m_dir->filePath(QStringLiteral("settings.ini")));
        auto dio = std::make_shared<DioClient>(m_backend.baseUrl(), std::make_shared<HttpTransport>(),
                                               std::make_shared<LoggingInterceptor>(), m_settings);
        m_dio = dio;
        m_messages = std::make_shared<RecordingMessageSink>();
        m_phone = std::make_shared<FakePhoneVerification>();
        m_google = std::make_shared<FakeGoogleSignIn>();
        // The same navigation object goes to the splash controller and to the auth environment, so
        // pages opened by either show up in the one navigator that the tests inspect.
        auto routes = std::make_shared<RootNavigation>();
        sl.registerSingleton<RouteNavigator>(routes);
        m_splash = std::make_shared<SplashController>(nullptr, m_messages, routes);
        // A local shared_ptr is captured instead of this, so the factories below share ownership
        // of this controller and don't depend on the member. The other controllers are registered
        // in the same way.
        auto splash = m_splash;
        sl.registerFactory<SplashController>([splash] { return splash; });
        sl.registerFactory<ShopConfiguration>([splash] { return splash->sharedConfiguration(); });
        AuthEnvironment env;
        env.routes = routes;
        env.phoneVerification = m_phone;
        auto google = m_google;
        // Ignores the list it is given and always hands out the same fake, so disconnects counts
        // over the whole test.
        env.googleClients = [google](const QStringList &) { return std::static_pointer_cast<GoogleSignInClient>(google); };
        // Reads the configuration at each call, so a setConfig() in the middle of a test reaches
        // the controllers without building them again. Without a configuration the answer is
        // nullopt.
        env.customerVerification = [splash]() -> std::optional<CustomerVerification> {
            return splash->configModel ? splash->configModel->customer_verification : std::nullopt;
        };
        m_auth = std::make_shared<AuthController>(
            std::make_shared<AuthService>(std::make_shared<AuthRepository>(dio, m_settings)), m_messages);
        // The order is fixed by the references: registration needs auth, sign-in needs both, and
        // social sign-in needs sign-in. cleanup() takes them down the other way round.
        m_registration = std::make_shared<RegistrationController>(*m_auth, env);
        m_signIn = std::make_shared<SignInController>(*m_auth, *m_registration, env);
        m_passwordReset = std::make_shared<PasswordResetController>(*m_auth, *m_registration, env);
        m_social = std::make_shared<SocialSignInController>(*m_auth, *m_signIn, env);
        auto controller = m_auth;
        sl.registerFactory<AuthController>([controller] { return controller; });
        // The session comes from the auth controller and is not built separately, so a sign-in
        // seen by one is seen by the other.
        sl.registerFactory<Session>([controller] { return controller->sharedSession(); });
        auto registration = m_registration;
        sl.registerFactory<RegistrationController>([registration] { return registration; });
        auto signIn = m_signIn;
        sl.registerFactory<SignInController>([signIn] { return signIn; });
        auto passwordReset = m_passwordReset;
        sl.registerFactory<PasswordResetController>([passwordReset] { return passwordReset; });
        auto social = m_social;
        sl.registerFactory<SocialSignInController>([social] { return social; });
        setConfig(config());

        // Built after the services and the configuration, since pages opened in it look for them.
        m_window = std::make_unique<TestWindow>(QSize(800, 700));
        m_nav = m_window->navigator;
        // The lambda asks all() at each call, so pages get the controllers of the running test.
        registerAuthRoutes(routeTable(), [this] { return all(); });
        // An empty widget is enough here: the tests only ask whether the dashboard's route was
        // reached, not what it shows.
        routeTable().add(DashboardRoutes::dashboard, [] {
            auto *page = new QWidget;
            page->setObjectName(kDashboardStub);
            return page;
        });
        // A page below, as when a guest opens the sign-in from the dashboard.
        m_nav->push(new QWidget, QStringLiteral("HomeStub"));
        // A widget counts as visible only if its parents are shown, so without this every
        // isVisible() check that expects true would fail.
        m_window->widget.show();
        // The interval is static and outlives a page. Some tests set it to 5 ms or to an hour, so
        // each test starts again from the default.
        VerificationScreen::setTickInterval(VerificationScreen::defaultTick);
    }

    // The window goes first, because its pages still use the controllers while they are destroyed.
    // The controllers follow in reverse order of building, as the later ones hold references to
    // the earlier ones.
    void cleanup()
    {
        m_window.reset();
        // The table outlives a test, so its routes are removed here and registered afresh by
        // init().
        routeTable().clear();
        navigatorKey.reset();
        m_social.reset();
        m_passwordReset.reset();
        m_signIn.reset();
        m_registration.reset();
        m_auth.reset();
        m_dio.reset();
        m_splash.reset();
        sl.reset();
    }

    // ---- Rules ----------------------------------------------------------------

    void normalizesPhoneNumbers_data()
    {
        // QtTest calls the function ending in _data first and then runs the test once per row,
        // with init() and cleanup() around each row.
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("dialCode");
        QTest::addColumn<QString>("expected");
        // The blanks go, then the leading zero, and the dial code takes its place: 0780 123 4567
        // becomes 7801234567 behind +964.
        QTest::newRow("leading zero, groups") << "0780 123 4567" << "+964" << "+9647801234567";
        // Digits that already begin with 964 only gain the plus, so the country code is not put in
        // twice.
        QTest::newRow("already with the country's digits") << "9647801234567" << "+964" << "+9647801234567";
        // A plus typed by the user wins over the picked dial code.
        QTest::newRow("own plus code keeps it, loses blanks") << "+44 20 7946 0000" << "+964" << "+442079460000";
        // Two leading zeros are dropped like one and are not read as the start of a foreign
        // number: 00123 gives +964 followed by 123.
        QTest::newRow("two zeros and three digits") << "00123" << "+964" << "+964123";
        QTest::newRow("empty") << "" << "+964" << "+964";
        // The missing plus is added to the dial code, so callers may pass it in either form.
        QTest::newRow("dial code without plus") << "07801234567" << "964" << "+9647801234567";
        // Only the dial code remains, so the result is never empty here. A form has to check for a
        // missing number before it normalises.
        QTest::newRow("blanks only") << "   " << "+964" << "+964";
        QTest::newRow("tabs count as blanks") << "0780\t1234567" << "+964" << "+9647801234567";
    }

    void normalizesPhoneNumbers()
    {
        QFETCH(QString, raw);
        QFETCH(QString, dialCode);
        QFETCH(QString, expected);
        QCOMPARE(PhoneNumberHelper::normalize(raw, dialCode), expected);
    }

    void registrationRules_data()
    {
        // Each text runs through both rules, which shows that they are independent: one counts
        // words, the other characters.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tripleName");
        QTest::addColumn<bool>("usableAddress");
        QTest::newRow("absent") << QString() << false << false;
        // Two words are one too few for a name, yet their ten characters are plenty for an
        // address.
        QTest::newRow("two words") << "Ali Hassan" << false << true;
        QTest::newRow("three words") << "Ali Hassan Kareem" << true << true;
        // Words are counted, not blanks, so repeated spaces and spaces at the ends make no extra
        // words.
        QTest::newRow("three words, extra spaces") << "  Ali   Hassan  Kareem " << true << true;
        // Tabs and line breaks separate words just as spaces do.
        QTest::newRow("tab and line break") << "Ali\tHassan\nKareem" << true << true;
        // Five characters are the smallest length that passes; the row with four shows the other
        // side of the limit.
        QTest::newRow("exactly five") << "Basra" << false << true;
        // Nine characters as typed, but only three once the ends are trimmed, and the trimmed
        // length is what counts.
        QTest::newRow("three inside spaces") << "   abc   " << false << false;
        QTest::newRow("four") << "abcd" << false << false;
    }

    void registrationRules()
    {
        QFETCH(QString, text);
        QFETCH(bool, tripleName);
        QFETCH(bool, usableAddress);
        QCOMPARE(RegistrationFormValidator::isTripleName(text), tripleName);
        QCOMPARE(RegistrationFormValidator::isUsableAddress(text), usableAddress);
    }

    // ---- Login ----------------------------------------------------------------

    void loginRefusesIncompleteFormsInOrder_data()
    {
        // The rows follow the order of the checks: phone, then password, then its length. The
        // first one that fails gives the message.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("toast");
        QTest::newRow("nothing") << "" << "" << "enter_mobile_number";
        // The password is long enough here, so the message can only be about the phone.
        QTest::newRow("no phone, a password") << "" << "secret1" << "enter_mobile_number";
        QTest::newRow("no password") << "7801234567" << "" << "enter_password";
        // Blanks alone count as no password, not as one that is too short.
        QTest::newRow("blank password") << "7801234567" << "    " << "enter_password";
        QTest::newRow("five characters") << "7801234567" << "12345" << "password_should_be";
        // Seven characters as typed, five after trimming. With the limit at six, this row fails
        // only if the length is taken after the trim.
        QTest::newRow("five once trimmed") << "7801234567" << " 12345 " << "password_should_be";
    }

    void loginRefusesIncompleteFormsInOrder()
    {
        QFETCH(QString, phone);
        QFETCH(QString, password);
        QFETCH(QString, toast);
        auto *screen = open<LoginScreen>(AuthRoutes::login, LoginArgs{false});
        QVERIFY(screen);
        screen->phoneField()->lineEdit()->setText(phone);
        screen->passwordField()->lineEdit()->setText(password);
        QTest::mouseClick(screen->signInButton(), Qt::LeftButton);
        // Compares the whole list, so a second toast for the same tap would fail as well. The
        // temporary behind qPrintable() lives until the end of the statement, which covers the
        // call of t().
        QCOMPARE(m_messages->errorTexts(), QStringList{t(qPrintable(toast))});
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/auth/login")), 0);
    }

    // Follows one sign-in from the form to the request body and on to the stored record, to show
    // that the same normalised number arrives in both places.
    void loginSendsTheNormalisedNumberAndRemembersIt()
    {
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/login"), Json{{"token", "tok-1"}});
        m_backend.onJson("POST", QStringLiteral("/api/v1/customer/cm-firebase-token"), Json{{"message", "ok"}});
        auto *screen = open<LoginScreen>(AuthRoutes::login, LoginArgs{false});
        QVERIFY(screen);
        // The opening reset the busy flags and made the number the way in.
        QVERIFY(signIn().isNumberLogin());
        QTest::mouseClick(screen->rememberBox(), Qt::LeftButton);
        // The flag lives in the controller and the box displays it, so both are checked after a
        // single click.
        QVERIFY(signIn().isActiveRememberMe());
        QVERIFY(screen->rememberBox()->isTicked());
        screen->phoneField()->lineEdit()->setText(QStringLiteral("0780 123 4567"));
        // The blanks at the ends must be gone in the request body, just as the length check
        // ignores them.
        screen->passwordField()->lineEdit()->setText(QStringLiteral(" 123456 "));
        QTest::mouseClick(screen->signInButton(), Qt::LeftButton);
        // The dashboard comes last in a successful sign-in, so once it is open the request body
        // and the remembered record can be read without waiting.
        QTRY_VERIFY(onDashboardAlone());
        QCOMPARE(QString::fromStdString(lastBody(QStringLiteral("/api/v1/auth/login"))["email_or_phone"]),
                 QStringLiteral("+9647801234567"));
        QCOMPARE(QString::fromStdString(lastBody(QStringLiteral("/api/v1/auth/login"))["password"]),
                 QStringLiteral("123456"));
        const std::optional<Json> remembered = rememberMe();
        QVERIFY(remembered);
        QCOMPARE((*remembered)["country_code"], Json("+964"));
        // The number is stored complete, with the dial code in front, although country_code holds
        // that code as well. A registration by phone stores the number without it.
        QCOMPARE((*remembered)["phone_number"], Json("+9647801234567"));
        QVERIFY(auth().isLoggedIn());
    }

    void aFailedSignInStaysWithoutRememberingAnything()
    {
        // The toast takes its text from the message inside the errors list, not from the HTTP
        // status.
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/login"),
                         Json{{"errors", Json::array({Json{{"code", "auth"}, {"message", "Wrong password"}}})}}, 403);
        auto *screen = open<LoginScreen>(AuthRoutes::login, LoginArgs{false});
        QTest::mouseClick(screen->rememberBox(), Qt::LeftButton);
        screen->phoneField()->lineEdit()->setText(QStringLiteral("7801234567"));
        screen->passwordField()->lineEdit()->setText(QStringLiteral("1234567"));
        QTest::mouseClick(screen->signInButton(), Qt::LeftButton);
        QTRY_COMPARE(m_messages->errorTexts(), QStringList{QStringLiteral("Wrong password")});
        // The button returns when the busy flag falls, which may be a little after the toast, so
        // this waits too.
        QTRY_VERIFY(screen->signInButton()->isVisible());
        QVERIFY(m_nav->topPage() == screen);
        // The box was ticked, yet nothing is stored: the record is written after a successful
        // sign-in, not when the button is tapped.
        QVERIFY(!rememberMe());
    }

    void aTemporaryTokenLeavesTheCodePageOverTheLogin()
    {
        // The answer carries a temporary token and no login token, which means that the password
        // was accepted but the phone still has to be confirmed.
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/login"),
                         Json{{"temporary_token", "tmp"}, {"phone", "+9647801234568"}, {"is_phone_verified", false}});
        // Answers the request that asks for a code, which belongs to the way from the login to the
        // code page.
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/check-phone"), Json{{"token", "active"}});
        auto *screen = open<LoginScreen>(AuthRoutes::login, LoginArgs{false});
        screen->phoneField()->lineEdit()->setText(QStringLiteral("7801234568"));
        screen->passwordField()->lineEdit()->setText(QStringLiteral("qorvel-sample"));
        QTest::mouseClick(screen->signInButton(), Qt::LeftButton);
        QTRY_COMPARE(m_nav->topRouteName(), AuthRoutes::verification);
        auto *page = qobject_cast<VerificationScreen *>(m_nav->topPage());
        QCOMPARE(page->args().identity, QStringLiteral("+9647801234568"));
        QCOMPARE(page->args().fromPage, FromPage::login);
        // depth() - 2 is the index of the page right below the top. The login must still be there,
        // so that back from the code page returns to it.
        QVERIFY(m_nav->pages().at(m_nav->depth() - 2) == screen);
        QVERIFY(!auth().isLoggedIn());
    }

    // Sign-in and the request for a code raise different busy flags, and the login page has to
    // show its spinner for either. The controllers are called directly, so no tap on the page is
    // involved.
    void theSpinnerFollowsEitherBusyFlag()
    {
        auto *screen = open<LoginScreen>(AuthRoutes::login, LoginArgs{false});
        // With FromPage::verification a successful answer opens no page, so the login stays on top
        // and can be checked again after release().
        startHeld(QStringLiteral("/api/v1/auth/check-phone"), Json{{"token", "active"}}, 200,
                  [this] { return signIn().checkPhone(QStringLiteral("+9647801234567"), FromPage::verification); });
        QVERIFY(screen->spinner()->isVisible());
        QVERIFY(!screen->signInButton()->isVisible());
        release();
        QVERIFY(screen->signInButton()->isVisible());
        // An error answer this time, because a successful one would open the dashboard and remove
        // the page under test.
        startHeld(QStringLiteral("/api/v1/auth/login"), Json{{"errors", Json::array({Json{{"code", "x"}, {"message", "Not now"}}})}}, 403,
                  [this] { return signIn().login(QStringLiteral("+9647801234567"), QStringLiteral("secret-1")); });
        QVERIFY(screen->spinner()->isVisible());
        release();
        QVERIFY(screen->signInButton()->isVisible());
    }

    void optionRowsFollowTheConfiguration_data()
    {
        // The two dividers depend on combinations of the switches, so the rows vary code sign-in
        // and social sign-in while the password stays on.
        QTest::addColumn<QString>("options"); // the login_option record
        QTest::addColumn<bool>("otpLink");
        QTest::addColumn<bool>("orDivider");
        QTest::addColumn<bool>("socialDivider");
        QTest::addColumn<bool>("socialRow");
        // With the code sign-in on, its link stands between the parts and neither divider is
        // needed.
        QTest::newRow("everything on") << R"({"manual_login":1,"otp_login":1,"social_login":1})" << true << false << false << true;
        // Without the code link, the divider of the social part appears.
        QTest::newRow("no code sign-in") << R"({"manual_login":1,"otp_login":0,"social_login":1})" << false << false << true << true;
        // With neither code nor social sign-in, the plain divider is shown. The missing otp_login
        // counts as off.
        QTest::newRow("code sign-in absent") << R"({"manual_login":1,"social_login":0})" << false << true << false << false;
        // A text where a number belongs reads as off and raises no error. social_login is missing
        // here and reads as off too, so the page looks the same as in the row before.
        QTest::newRow("code sign-in not a number") << R"({"manual_login":1,"otp_login":"yes"})" << false << true << false << false;
    }

    void optionRowsFollowTheConfiguration()
    {
        QFETCH(QString, options);
        QFETCH(bool, otpLink);
        QFETCH(bool, orDivider);
        QFETCH(bool, socialDivider);
        QFETCH(bool, socialRow);
        Json json = config();
        // Replaces only the login_option record, so the social media entries of the configuration
        // remain and cannot be the reason for the empty row.
        json["customer_login"]["login_option"] = Json::parse(options.toStdString());
        setConfig(json);
        auto *screen = open<LoginScreen>(AuthRoutes::login, LoginArgs{false});
        QCOMPARE(screen->otpLink()->isVisible(), otpLink);
        QCOMPARE(screen->orDivider()->isVisible(), orDivider);
        QCOMPARE(screen->socialDivider()->isVisible(), socialDivider);
        QCOMPARE(screen->socialRow()->isVisible(), socialRow);
        // Whatever the switches say, the social row has no button.
        QCOMPARE(screen->socialRow()->buttonCount(), 0);
        // The row may count as visible, as in the first data row, so its size has to show that it
        // takes up no room.
        QCOMPARE(screen->socialRow()->size(), QSize(0, 0));
    }

    // The login page is only covered while another page is open, so after each pop() the same
    // screen pointer can be clicked again.
    void linksOpenTheirPages()
    {
        auto *screen = open<LoginScreen>(AuthRoutes::login, LoginArgs{false});
        QTest::mouseClick(screen->otpLink(), Qt::LeftButton);
        auto *otp = qobject_cast<OtpLoginScreen *>(m_nav->topPage());
        QVERIFY(otp);
        // The login hands its own fromLogout value on to the code page, and it was opened with
        // false.
        QVERIFY(!otp->fromLogout());
        m_nav->pop();
        QTest::mouseClick(screen->forgetPasswordLink(), Qt::LeftButton);
        QCOMPARE(m_nav->topRouteName(), AuthRoutes::forgetPassword);
        m_nav->pop();
        QTest::mouseClick(screen->signUpLink(), Qt::LeftButton);
        QCOMPARE(m_nav->topRouteName(), AuthRoutes::signUp);
    }

    // Covers two rules: the guest link does nothing while a sign-in is running, and otherwise the
    // dashboard opens without waiting for the guest id.
    void continuingAsAGuestFetchesAnIdAndOpensTheDashboard()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/get-guest-id"), Json{{"guest_id", 4242}});
        auto *screen = open<LoginScreen>(AuthRoutes::login, LoginArgs{false});
        // The 403 makes this sign-in fail once released, so the later dashboard can only come from
        // the guest link.
        startHeld(QStringLiteral("/api/v1/auth/login"), Json::object(), 403,
                  [this] { return signIn().login(QStringLiteral("+9647801234567"), QStringLiteral("secret-1")); });
        QTest::mouseClick(screen->guestLink(), Qt::LeftButton);
        QVERIFY(m_nav->topPage() == screen);
        release();
        QTest::mouseClick(screen->guestLink(), Qt::LeftButton);
        // Checked at once and without a retry: the id is fetched in the background while the
        // dashboard is already open.
        QVERIFY(onDashboardAlone());
        // The backend sends the number 4242, which is kept as text.
        QTRY_COMPARE(auth().getGuestToken(), QStringLiteral("4242"));
    }

    // A guest who holds an id (their cart lives under it) goes on with it.
    void continuingAsAGuestKeepsTheGuestsId()
    {
        // An answer is ready, so the id 31 survives because nothing was asked, not because a
        // request failed.
        m_backend.onJson("GET", QStringLiteral("/api/v1/get-guest-id"), Json{{"guest_id", 4242}});
        auth().session().saveGuestId(QStringLiteral("31"));
        auto *screen = open<LoginScreen>(AuthRoutes::login, LoginArgs{false});
        // Counts at the client's transport, where a request shows as it is sent. The backend would
        // see it only on arrival, so a zero there right after the click would prove little.
        const auto sent = SentRequests::attachTo(m_dio->transport());
        QTest::mouseClick(screen->guestLink(), Qt::LeftButton);
        QVERIFY(onDashboardAlone());
        QCOMPARE(sent->countTo(QStringLiteral("/api/v1/get-guest-id")), 0);
        QCOMPARE(auth().getGuestToken(), QStringLiteral("31"));
    }

    // With manual_login off, the login page shows an OtpLoginScreen inside itself and hides its
    // own button. The route stays the same, so links to the login need not know about the switch.
    void withoutPasswordSignInTheCodeSignInStandsInItsPlace()
    {
        Json json = config();
        json["customer_login"]["login_option"]["manual_login"] = 0;
        setConfig(json);
        auto *screen = open<LoginScreen>(AuthRoutes::login, LoginArgs{true});
        QVERIFY(screen->otpLoginScreen());
        QVERIFY(screen->otpLoginScreen()->isVisible());
        // The embedded page must take over the value from LoginArgs, because its way back depends
        // on it.
        QVERIFY(screen->otpLoginScreen()->fromLogout());
        QVERIFY(!screen->signInButton()->isVisible());
    }

    void backRules_data()
    {
        // The system's back key and the arrow on the page follow separate rules, so each row lists
        // one outcome for each.
        QTest::addColumn<int>("selectedIndex");
        QTest::addColumn<bool>("pageBelow");
        QTest::addColumn<bool>("fromLogout");
        QTest::addColumn<bool>("isLoading");
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("arrow");
        using B = AuthViews::Back;
        // A raised tab comes first for the back key, even though there is a page below. The arrow
        // knows nothing of tabs.
        QTest::newRow("a tab raised") << 1 << true << true << false << int(B::resetTab) << int(B::dashboard);
        QTest::newRow("page below") << 0 << true << false << false << int(B::leave) << int(B::leave);
        // The two rules part here: the back key returns to the page below, while the arrow opens
        // the dashboard because the page was reached by a logout.
        QTest::newRow("page below, from logout") << 0 << true << true << false << int(B::leave) << int(B::dashboard);
        QTest::newRow("alone after logout") << 0 << false << true << false << int(B::dashboard) << int(B::dashboard);
        // Only the back key is blocked during a sign-in; the arrow's rule does not take the
        // loading state at all.
        QTest::newRow("alone after logout, signing in") << 0 << false << true << true << int(B::nothing) << int(B::dashboard);
        // With no page to return to and no logout before, the back key does nothing, yet the arrow
        // still leads to the dashboard.
        QTest::newRow("alone, not from logout") << 0 << false << false << false << int(B::nothing) << int(B::dashboard);
    }

    void backRules()
    {
        QFETCH(int, selectedIndex);
        QFETCH(bool, pageBelow);
        QFETCH(bool, fromLogout);
        QFETCH(bool, isLoading);
        QFETCH(int, system);
        QFETCH(int, arrow);
        // Mind the order of the arguments: systemBack() takes pageBelow before fromLogout,
        // backArrow() the other way round. All of them are bool, so a mix-up would compile.
        QCOMPARE(int(AuthViews::systemBack(selectedIndex, pageBelow, fromLogout, isLoading)), system);
        QCOMPARE(int(AuthViews::backArrow(fromLogout, pageBelow)), arrow);
    }

    void systemBackAfterLogoutOpensTheDashboardUnlessSigningIn()
    {
        // Removes every page below, HomeStub included, which leaves the login alone as it is after
        // a logout.
        m_nav->pushNamedAndRemoveUntil(AuthRoutes::login, LoginArgs{true});
        auto *screen = qobject_cast<LoginScreen *>(m_nav->topPage());
        QVERIFY(screen);
        startHeld(QStringLiteral("/api/v1/auth/login"), Json::object(), 403,
                  [this] { return signIn().login(QStringLiteral("+9647801234567"), QStringLiteral("secret-1")); });
        QVERIFY(m_nav->handleBack());
        // The rule for the back key runs in a later turn of the event loop. Without this turn, the
        // next check would pass before the rule had a chance to act.
        QCoreApplication::processEvents();
        QVERIFY(m_nav->topPage() == screen);
        release();
        // The page never closes on its own: the rule runs after the key press.
        QVERIFY(m_nav->handleBack());
        // The page is still on top right after the key, and the dashboard follows once events are
        // processed.
        QVERIFY(m_nav->topPage() == screen);
        QTRY_VERIFY(onDashboardAlone());
    }

    void systemBackLeavesForThePageBelowAndResetsATab()
    {
        auto *screen = open<LoginScreen>(AuthRoutes::login, LoginArgs{false});
        // Raises the second tab through the controller, since the login page shows none to click.
        registration().updateSelectedIndex(1, false);
        m_nav->handleBack();
        QTRY_COMPARE(registration().selectedIndex(), 0);
        // The first back is used up by resetting the tab; only the second leaves the page.
        QVERIFY(m_nav->topPage() == screen);
        // The page is deleted with a delay after it is closed. QPointer turns null at that moment,
        // so the test can wait for it without touching a dead object.
        QPointer<LoginScreen> guard(screen);
        m_nav->handleBack();
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("HomeStub"));
    }

    // ---- Code sign-in ---------------------------------------------------------

    void codeSignInSendsTheDialCodeAndTheTextAsTyped()
    {
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/check-phone"), Json{{"token", "active"}});
        auto *screen = open<OtpLoginScreen>(AuthRoutes::otpLogin, OtpLoginArgs{false});
        QCOMPARE(screen->pickedDialCode(), QStringLiteral("+964"));
        // This page joins the dial code and the text as they are, so 0123 goes out as +9640123.
        // The login would drop the zero.
        screen->phoneField()->lineEdit()->setText(QStringLiteral("0123"));
        QTest::mouseClick(screen->getOtpButton(), Qt::LeftButton);
        QTRY_COMPARE(m_nav->topRouteName(), AuthRoutes::verification);
        const auto requests = m_backend.requestsTo(QStringLiteral("/api/v1/auth/check-phone"));
        QCOMPARE(requests.size(), 1);
        // The number travels as a query parameter, not in the body, so lastBody() would not find
        // it.
        QCOMPARE(requests.first().queryValue(QStringLiteral("phone")), QStringLiteral("+9640123"));
        auto *page = qobject_cast<VerificationScreen *>(m_nav->topPage());
        QCOMPARE(page->args().fromPage, FromPage::otpLogin);
        // With the outside service off, the code is the backend's business and the fake must not
        // have been asked.
        QVERIFY(m_phone->requests.isEmpty());
    }

    void codeSignInRefusesAnEmptyNumber()
    {
        auto *screen = open<OtpLoginScreen>(AuthRoutes::otpLogin, OtpLoginArgs{false});
        QTest::mouseClick(screen->getOtpButton(), Qt::LeftButton);
        // The key differs from the one the login page uses for a missing number, which is
        // enter_mobile_number.
        QCOMPARE(m_messages->errorTexts(), QStringList{t("enter_phone_number")});
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/auth/check-phone")), 0);
    }

    void withTheOutsideServiceTheCodeComesFromIt()
    {
        Json json = config();
        // This switch moves the sending of codes from the backend to the phone verification
        // service.
        json["customer_verification"]["firebase"] = 1;
        setConfig(json);
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/firebase-auth-token-store"), Json{{"message", "ok"}});
        auto *screen = open<OtpLoginScreen>(AuthRoutes::otpLogin, OtpLoginArgs{false});
        screen->phoneField()->lineEdit()->setText(QStringLiteral("7801234567"));
        QTest::mouseClick(screen->getOtpButton(), Qt::LeftButton);
        QTRY_COMPARE(m_nav->topRouteName(), AuthRoutes::verification);
        QCOMPARE(m_phone->requests.size(), 1);
        QCOMPARE(m_phone->requests.first().phone, QStringLiteral("+9647801234567"));
        // The two ways exclude each other: the outside service got one request and the backend
        // none, though the same code page opened.
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/auth/check-phone")), 0);
    }

    void socialOfferOfTheCodeSignIn_data()
    {
        QTest::addColumn<QString>("loginOptions");
        QTest::addColumn<QString>("media");
        QTest::addColumn<bool>("shown");
        // The offer needs all three: social sign-in on, password sign-in off, and Google or
        // Facebook among the media.
        QTest::newRow("social on, password off, google") << R"({"manual_login":0,"social_login":1})" << R"({"google":1})" << true;
        QTest::newRow("facebook only") << R"({"manual_login":0,"social_login":1})" << R"({"facebook":1})" << true;
        // Apple alone does not count, even though the switches are the same as in the rows above.
        QTest::newRow("apple only") << R"({"manual_login":0,"social_login":1})" << R"({"apple":1})" << false;
        // Password sign-in suppresses the offer whatever media are listed.
        QTest::newRow("password on") << R"({"manual_login":1,"social_login":1})" << R"({"google":1,"facebook":1})" << false;
        QTest::newRow("social off") << R"({"manual_login":0,"social_login":0})" << R"({"google":1})" << false;
        QTest::newRow("no media record") << R"({"manual_login":0,"social_login":1})" << "" << false;
    }

    void socialOfferOfTheCodeSignIn()
    {
        QFETCH(QString, loginOptions);
        QFETCH(QString, media);
        QFETCH(bool, shown);
        Json json = config();
        json["customer_login"]["login_option"] = Json::parse(loginOptions.toStdString());
        // An empty media text takes the whole record out, which is a different case from a record
        // with no usable entry.
        if (media.isEmpty())
            json["customer_login"].erase("social_media_login_options");
        else
            json["customer_login"]["social_media_login_options"] = Json::parse(media.toStdString());
        setConfig(json);
        const ConfigModel *model = &*m_splash->configModel;
        // The rule is called directly and then checked through the page, so the page cannot follow
        // a rule of its own.
        QCOMPARE(_isShowSocialLoginButton(model, model->customer_login->social_media_login_options), shown);
        auto *screen = open<OtpLoginScreen>(AuthRoutes::otpLogin, OtpLoginArgs{false});
        QCOMPARE(screen->orLabel()->isVisible(), shown);
        // Even where the offer applies, the row has no button: shown decides about the label, not
        // about the number of buttons.
        QCOMPARE(screen->socialRow()->buttonCount(), 0);
        // Without a configuration the rule answers false and does not read through the null
        // pointer.
        QVERIFY(!_isShowSocialLoginButton(nullptr, std::nullopt));
    }

    void codeSignInGuestLinkSignsGoogleOut()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/get-guest-id"), Json{{"guest_id", 7}});
        auto *screen = open<OtpLoginScreen>(AuthRoutes::otpLogin, OtpLoginArgs{false});
        QTest::mouseClick(screen->guestLink(), Qt::LeftButton);
        QVERIFY(onDashboardAlone());
        // Signing out of Google follows after the dashboard has opened, so it is waited for.
        // Exactly one disconnect is expected.
        QTRY_COMPARE(m_google->disconnects, 1);
    }

    // ---- Sign-up --------------------------------------------------------------

    void signUpShowsEachRuleUnderItsField()
    {
        // Unlike the login, which stops at the first failure and tells it by toast, the sign-up
        // checks all fields at once and writes each message below its field.
        auto *screen = open<AuthScreen>(AuthRoutes::signUp);
        QVERIFY(screen);
        SignUpWidget *form = screen->signUpWidget();
        QCOMPARE(registration().countryDialCode(), QStringLiteral("+964"));
        // The tick lives in the registration controller. A second click would take it away and
        // disable the button, so the box is clicked only when it is off.
        if (!registration().isAcceptTerms())
            QTest::mouseClick(form->conditionCheckBox()->box(), Qt::LeftButton);
        form->nameField()->lineEdit()->setText(QStringLiteral("Ali Hassan"));
        // Blanks alone must be reported as a missing number.
        form->phoneField()->lineEdit()->setText(QStringLiteral("   "));
        // Seven characters as typed, three once trimmed, which is below the five an address needs.
        form->addressField()->textEdit()->setPlainText(QStringLiteral("  abc  "));
        QTest::mouseClick(form->signUpButton(), Qt::LeftButton);
        QCOMPARE(form->nameField()->errorText(), t("triple_name_required"));
        QCOMPARE(form->phoneField()->errorText(), t("phone_must_be_required"));
        QCOMPARE(form->addressField()->errorText(), t("detailed_address_required"));
        QVERIFY(form->nameField()->errorLabel()->isVisible());
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/auth/check-phone")), 0);
        // The messages under the fields take the place of toasts, so none may appear.
        QVERIFY(m_messages->toasts.isEmpty());

        // A field checks itself once edited.
        typeInto(form->nameField(), QStringLiteral("Ali Hassan Kareem"));
        // The message disappears by editing alone, without another tap on the button. It needs
        // real keys, which is why the name is entered with typeInto().
        QCOMPARE(form->nameField()->errorText(), QString());
    }

    // The form is filled in correctly before anything is clicked, so the unticked terms are the
    // only thing that can keep the button from working.
    void signUpButtonIsDeadUntilTheTermsAreTicked()
    {
        QVERIFY(!registration().isAcceptTerms());
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/check-phone"), Json{{"token", "active"}});
        auto *screen = open<AuthScreen>(AuthRoutes::signUp);
        SignUpWidget *form = screen->signUpWidget();
        form->nameField()->lineEdit()->setText(QStringLiteral("Ali Hassan Kareem"));
        form->phoneField()->lineEdit()->setText(QStringLiteral("07701234567"));
        form->addressField()->textEdit()->setPlainText(QStringLiteral("Basra, Al-Jazair street"));
        // The button has no tap action at all in this state, which is stronger than an action that
        // refuses.
        QVERIFY(!form->signUpButton()->hasOnTap());
        QTest::mouseClick(form->signUpButton(), Qt::LeftButton);
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/auth/check-phone")), 0);
        // Only the square ticks the terms.
        QTest::mouseClick(form->conditionCheckBox()->agreeText(), Qt::LeftButton);
        // A tap on the sentence beside the box has no effect, so nobody accepts the terms by
        // touching the text.
        QVERIFY(!registration().isAcceptTerms());
        QTest::mouseClick(form->conditionCheckBox()->box(), Qt::LeftButton);
        QVERIFY(registration().isAcceptTerms());
        QVERIFY(form->signUpButton()->hasOnTap());
        QTest::mouseClick(form->signUpButton(), Qt::LeftButton);
        QTRY_COMPARE(m_nav->topRouteName(), AuthRoutes::verification);
        // The sign-up normalises the number: the leading zero is replaced by +964, unlike on the
        // page for code sign-in.
        QCOMPARE(m_backend.requestsTo(QStringLiteral("/api/v1/auth/check-phone")).first().queryValue(QStringLiteral("phone")),
                 QStringLiteral("+9647701234567"));
        auto *page = qobject_cast<VerificationScreen *>(m_nav->topPage());
        QCOMPARE(page->args().fromPage, FromPage::signUp);
        // Name and address are not sent with the request for a code. The code page carries them
        // until the number is verified and the account can be registered.
        QCOMPARE(page->args().registrationName, std::optional<QString>(QStringLiteral("Ali Hassan Kareem")));
        QCOMPARE(page->args().registrationAddress, std::optional<QString>(QStringLiteral("Basra, Al-Jazair street")));
    }

    // While a code is being asked for, the way to the login is hidden, so the user cannot leave in
    // the middle of the request.
    void signInLinkHidesWhileACodeIsAskedFor()
    {
        auto *screen = open<AuthScreen>(AuthRoutes::signUp);
        SignUpWidget *form = screen->signUpWidget();
        QVERIFY(form->signInLink()->isVisible());
        startHeld(QStringLiteral("/api/v1/auth/check-phone"), Json{{"token", "active"}}, 200, [this] {
            return signIn().checkPhoneForOtp(QStringLiteral("+9647701234567"), FromPage::verification);
        });
        QVERIFY(!form->signInLink()->isVisible());
        // The sign-up button stays and shows the loading itself, whereas the login swaps its
        // button for a separate spinner.
        QVERIFY(form->signUpButton()->isLoading());
        release();
        QVERIFY(form->signInLink()->isVisible());
        QTest::mouseClick(form->signInButton(), Qt::LeftButton);
        QCOMPARE(m_nav->topRouteName(), AuthRoutes::login);
        // Two pages are HomeStub and the login, so the login took the place of the sign-up. Pushed
        // on top, it would make three.
        QCOMPARE(m_nav->depth(), 2);
    }

    void theTermsOpenTheShopsText()
    {
        auto *screen = open<AuthScreen>(AuthRoutes::signUp);
        QTest::mouseClick(screen->signUpWidget()->conditionCheckBox()->termsLink(), Qt::LeftButton);
        QCOMPARE(m_nav->topRouteName(), MoreRoutes::htmlView);
    }

    void signUpBackFollowsTheTab()
    {
        // Leaves the second tab raised, as after an earlier visit; opening the sign-up page must
        // put it back to 0.
        registration().updateSelectedIndex(1, false);
        auto *screen = open<AuthScreen>(AuthRoutes::signUp);
        QCOMPARE(registration().selectedIndex(), 0);
        registration().updateSelectedIndex(1, false);
        m_nav->handleBack();
        QTRY_COMPARE(registration().selectedIndex(), 0);
        // The first back only resets the tab and the page stays; the second one closes it.
        QVERIFY(m_nav->topPage() == screen);
        QPointer<AuthScreen> guard(screen);
        m_nav->handleBack();
        QTRY_VERIFY(guard.isNull());
    }

    // ---- Verification ---------------------------------------------------------

    void theVerifyButtonWantsSixDigits()
    {
        // The arguments are the identity, the page the user came from, an optional value left out
        // here, and the name and address for a registration.
        auto *page = open<VerificationScreen>(AuthRoutes::verification,
                                              VerificationArgs{QStringLiteral("+9647801234567"), FromPage::otpLogin, {}, {}, {}});
        QVERIFY(page);
        // The picture follows the identity: a phone number gets this one, an e-mail address gets
        // the mail picture.
        QVERIFY(page->picture()->path().endsWith(QLatin1String("phone_otp.svg")));
        page->codeField()->setFocus();
        QTest::keyClicks(page->codeField(), QStringLiteral("12345"));
        QCOMPARE(registration().typedCode(), QStringLiteral("12345"));
        // Five digits are not enough, so the button must still be hidden; the sixth brings it up
        // without any further action.
        QVERIFY(!page->verifyButton()->isVisible());
        QTest::keyClicks(page->codeField(), QStringLiteral("6"));
        QVERIFY(page->verifyButton()->isVisible());
        // Index 5 is the sixth digit. It has just been typed and is still fading in, so this has
        // to be checked before the event loop runs on.
        QVERIFY(page->codeField()->digitOpacity(5) < 1.0);
        QTRY_COMPARE(page->codeField()->digitOpacity(5), 1.0);
        // A seventh digit is ignored and does not push out an earlier one.
        QTest::keyClicks(page->codeField(), QStringLiteral("7"));
        QCOMPARE(registration().typedCode(), QStringLiteral("123456"));
        QTest::keyClick(page->codeField(), Qt::Key_Backspace);
        QVERIFY(!page->verifyButton()->isVisible());
        // Letters are dropped as they are typed, so the code stays at five digits.
        QTest::keyClicks(page->codeField(), QStringLiteral("x"));
        QCOMPARE(registration().typedCode(), QStringLiteral("12345"));

        // Pasting keeps only the digits and replaces what was there. Added to the 12345 already
        // typed, the result would begin with 123456 instead.
        QGuiApplication::clipboard()->setText(QStringLiteral("654 321"));
        QTest::keySequence(page->codeField(), QKeySequence::Paste);
        QCOMPARE(registration().typedCode(), QStringLiteral("654321"));
        QVERIFY(page->verifyButton()->isVisible());
    }

    void theCountdown_data()
    {
        // The length of the countdown depends on three things: the configured time, whether the
        // outside service sends the codes, and whether the identity is a phone number.
        QTest::addColumn<QString>("identity");
        QTest::addColumn<int>("firebase");
        QTest::addColumn<QVariant>("resendTime"); // invalid: absent
        QTest::addColumn<int>("seconds");
        QTest::newRow("configured") << "+9647801234567" << 0 << QVariant(125) << 125;
        // For a phone number the outside service has a fixed wait of 30 seconds, and the
        // configured 125 is ignored.
        QTest::newRow("phone with the outside service") << "+9647801234567" << 1 << QVariant(125) << 30;
        // An e-mail address never goes through that service, so the configured 90 applies even
        // with the switch on.
        QTest::newRow("e-mail with the outside service") << "a@b.iq" << 1 << QVariant(90) << 90;
        // A missing time gives one second, not zero, so it is not the same as the next row.
        QTest::newRow("absent") << "+9647801234567" << 0 << QVariant() << 1;
        QTest::newRow("zero") << "+9647801234567" << 0 << QVariant(0) << 0;
        // A negative time is raised to 0, so the page opens with the resend offer at once and no
        // count below zero.
        QTest::newRow("negative") << "+9647801234567" << 0 << QVariant(-5) << 0;
    }

    void theCountdown()
    {
        QFETCH(QString, identity);
        QFETCH(int, firebase);
        QFETCH(QVariant, resendTime);
        QFETCH(int, seconds);
        Json json = config();
        json["customer_verification"]["firebase"] = firebase;
        if (resendTime.isValid())
            json["otp_resend_time"] = resendTime.toInt();
        else
            json.erase("otp_resend_time");
        setConfig(json);
        // Keeps the timer from firing during the test, so that only the tick() calls below move
        // the count. It must be set before the page opens and starts counting.
        VerificationScreen::setTickInterval(1h);
        auto *page = open<VerificationScreen>(AuthRoutes::verification, VerificationArgs{identity, FromPage::login, {}, {}, {}});
        QCOMPARE(page->remainingSeconds(), seconds);
        // The countdown and the resend offer exclude each other: above zero the label shows, at
        // zero the row takes its place.
        QCOMPARE(page->isCounting(), seconds > 0);
        QCOMPARE(page->resendRow()->isVisible(), seconds <= 0);
        QCOMPARE(page->countdownLabel()->isVisible(), seconds > 0);
        // 125 seconds are two full minutes and 5 seconds, hence 02:05. Only a part of the label is
        // compared, since the rest is translated text.
        if (seconds == 125)
            QVERIFY(page->countdownLabel()->text().contains(QStringLiteral("02:05 Sec")));
        // Exactly as many ticks as there are seconds must end the count. For the rows that start
        // at 0 the loop does nothing and the page is already in its final state.
        for (int i = 0; i < seconds; ++i)
            page->tick();
        QVERIFY(!page->isCounting());
        QCOMPARE(page->remainingSeconds(), 0);
        QVERIFY(page->resendRow()->isVisible());
        QVERIFY(!page->countdownLabel()->isVisible());
    }

    void timeTexts()
    {
        // Minutes are seconds / 60 and the rest is the remainder, each padded to two digits: 125
        // gives 2 and 5, so 02:05, and 7 gives 00:07.
        QCOMPARE(VerificationScreen::timeText(125), QStringLiteral("02:05"));
        QCOMPARE(VerificationScreen::timeText(95), QStringLiteral("01:35"));
        QCOMPARE(VerificationScreen::timeText(65), QStringLiteral("01:05"));
        QCOMPARE(VerificationScreen::timeText(7), QStringLiteral("00:07"));
    }

    void theTimerRunsAndStopsAtZeroAndRestartsAfterAResend()
    {
        Json json = config();
        json["otp_resend_time"] = 2;
        setConfig(json);
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/check-phone"), Json{{"token", "active"}});
        // Two ticks at 5 ms end the two-second count almost at once, while the timer itself still
        // does the work.
        VerificationScreen::setTickInterval(5ms);
        auto *page = open<VerificationScreen>(AuthRoutes::verification,
                                              VerificationArgs{QStringLiteral("+9647801234567"), FromPage::login, {}, {}, {}});
        // Checked before the event loop runs, so the first tick cannot have come yet.
        QVERIFY(page->isCounting());
        QTRY_VERIFY(!page->isCounting());
        QCOMPARE(page->remainingSeconds(), 0);
        QVERIFY(page->resendLink()->isVisible());
        // Attached before the click, so the signal cannot be missed.
        QSignalSpy resent(page, &VerificationScreen::resendFinished);
        // The count that starts after the resend uses this interval. At 5 ms it could have dropped
        // below 2 before it is compared.
        VerificationScreen::setTickInterval(1h);
        QTest::mouseClick(page->resendLink(), Qt::LeftButton);
        QVERIFY(resent.wait());
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/auth/check-phone")), 1);
        // The count starts again from the configured value, which shows that a resend is followed
        // by a full new wait.
        QCOMPARE(page->remainingSeconds(), 2);
        QVERIFY(page->isCounting());
        // A resend stays on this page.
        QVERIFY(m_nav->topPage() == page);

        // Closing the page stops its timer with it.
        QPointer<VerificationScreen> guard(page);
        m_nav->pop();
        QTRY_VERIFY(guard.isNull());
    }

    void aResendWaitsForItsRequest()
    {
        Json json = config();
        // With no time to wait, the resend row is there from the start and the test needs no
        // ticks.
        json["otp_resend_time"] = 0;
        setConfig(json);
        auto *page = open<VerificationScreen>(AuthRoutes::verification,
                                              VerificationArgs{QStringLiteral("+9647801234567"), FromPage::login, {}, {}, {}});
        page->codeField()->paste(QStringLiteral("123456"));
        QVERIFY(page->verifyButton()->isVisible());
        // The request is started on the controller and for another identity. The page reacts to
        // the shared busy flags, no matter who raised them.
        startHeld(QStringLiteral("/api/v1/auth/check-email"), Json{{"token", "active"}}, 200,
                  [this] { return signIn().checkEmail(QStringLiteral("a@b.iq"), FromPage::verification); });
        // The code is complete and would show the button, but a code on its way is about to
        // replace the one typed, so verifying has to wait.
        QVERIFY(!page->verifyButton()->isVisible());
        QVERIFY(page->resendSpinner()->isVisible());
        QVERIFY(!page->resendLink()->isVisible());
        release();
    }

    void eachFlowVerifiesAndEndsWhereItShould_data()
    {
        // Each row names the page the user came from, the path that must check the code, the
        // answer, and the route where the flow ends. The last column says whether the pages below
        // are removed.
        QTest::addColumn<int>("fromPage");
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("endsOn");
        QTest::addColumn<bool>("alone");
        // A temporary token means a number without an account. The sign-up already has name and
        // address, so it registers straight away and ends on the dashboard.
        QTest::newRow("sign-up, new number") << int(FromPage::signUp) << "+9647701234567" << "/api/v1/auth/verify-otp"
                                             << R"({"temporary_token":"tmp"})" << DashboardRoutes::dashboard << true;
        // With a login token the number was known already and no registration follows.
        QTest::newRow("sign-up, known number") << int(FromPage::signUp) << "+9647701234567" << "/api/v1/auth/verify-otp"
                                               << R"({"token":"tok"})" << DashboardRoutes::dashboard << true;
        // The login confirms the phone of an existing account, so it uses verify-phone and not
        // verify-otp.
        QTest::newRow("login") << int(FromPage::login) << "+9647801234568" << "/api/v1/auth/verify-phone"
                               << R"({"token":"tok"})" << DashboardRoutes::dashboard << true;
        QTest::newRow("code sign-in") << int(FromPage::otpLogin) << "+9647801234567" << "/api/v1/auth/verify-otp"
                                      << R"({"token":"tok"})" << DashboardRoutes::dashboard << true;
        // The same answer as in the first row, but a code sign-in has no name or address yet, so
        // the registration page opens on top to ask for them.
        QTest::newRow("code sign-in, new number") << int(FromPage::otpLogin) << "+9647709999999" << "/api/v1/auth/verify-otp"
                                                  << R"({"temporary_token":"tmp"})" << AuthRoutes::otpRegistration << false;
        // Here the code confirms a changed profile entry of a user, so the flow ends on the
        // profile and not on the dashboard.
        QTest::newRow("profile") << int(FromPage::profile) << "a@b.iq" << "/api/v1/auth/verify-profile-info"
                                 << R"({"message":"ok"})" << ProfileRoutes::profile << true;
        // The code is not used up by a sign-in here: it goes on to the reset page, which needs it
        // once more.
        QTest::newRow("forgotten password") << int(FromPage::forgetPassword) << "+9647801234567"
                                            << "/api/v1/auth/verify-token" << R"({"message":"ok"})"
                                            << AuthRoutes::resetPassword << false;
    }

    void eachFlowVerifiesAndEndsWhereItShould()
    {
        QFETCH(int, fromPage);
        QFETCH(QString, identity);
        QFETCH(QString, path);
        QFETCH(QString, answer);
        QFETCH(QString, endsOn);
        QFETCH(bool, alone);
        m_backend.onJson("POST", path, Json::parse(answer.toStdString()));
        // Needed by the first row, where a second request follows; the other rows don't use it.
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/registration-with-otp"), Json{{"token", "tok-2"}});
        VerificationArgs args{identity, FromPage(fromPage), {}, QStringLiteral("Ali Hassan Kareem"), QStringLiteral("Basra")};
        auto *page = open<VerificationScreen>(AuthRoutes::verification, args);
        QSignalSpy done(page, &VerificationScreen::verifyFinished);
        page->codeField()->paste(QStringLiteral("123456"));
        QTest::mouseClick(page->verifyButton(), Qt::LeftButton);
        QVERIFY(done.wait());
        // The signal and the change of page need not fall into the same turn of the event loop, so
        // the route is waited for.
        QTRY_COMPARE(m_nav->topRouteName(), endsOn);
        if (alone)
            QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_backend.countTo(path), 1);
        // The flows send the code under token or under reset_token. The nested value() calls take
        // whichever is there and fall back to an empty text, which would fail the comparison.
        QCOMPARE(QString::fromStdString(lastBody(path).value("token", lastBody(path).value("reset_token", std::string()))),
                 QStringLiteral("123456"));
        // Only the sign-up with a temporary token registers from this page, so only then is the
        // second request checked. The token goes out under the shorter name temp_token.
        if (answer.contains(QLatin1String("temporary_token")) && fromPage == int(FromPage::signUp)) {
            const Json body = lastBody(QStringLiteral("/api/v1/auth/registration-with-otp"));
            QCOMPARE(body["name"], Json("Ali Hassan Kareem"));
            QCOMPARE(body["address"], Json("Basra"));
            QCOMPARE(body["temp_token"], Json("tmp"));
        }
        if (endsOn == AuthRoutes::resetPassword) {
            auto *reset = qobject_cast<ResetPasswordScreen *>(m_nav->topPage());
            QCOMPARE(reset->args().identity, identity);
            // The reset page receives the code as its token and later sends it along with the new
            // password.
            QCOMPARE(reset->args().resetToken, QStringLiteral("123456"));
        }
    }

    void aWrongResetCodeIsToldOnThePage()
    {
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/verify-token"),
                         Json{{"errors", Json::array({Json{{"code", "otp"}, {"message", "Wrong code"}}})}}, 403);
        auto *page = open<VerificationScreen>(
            AuthRoutes::verification, VerificationArgs{QStringLiteral("+9647801234567"), FromPage::forgetPassword, {}, {}, {}});
        QSignalSpy done(page, &VerificationScreen::verifyFinished);
        page->codeField()->paste(QStringLiteral("111111"));
        QTest::mouseClick(page->verifyButton(), Qt::LeftButton);
        QVERIFY(done.wait());
        QCOMPARE(m_messages->errorTexts(), QStringList{QStringLiteral("Wrong code")});
        // The page stays open and the wrong code stays in its field, so the user can correct it.
        QVERIFY(m_nav->topPage() == page);
        QCOMPARE(registration().typedCode(), QStringLiteral("111111"));
    }

    void aSignUpSuccessAfterThePageClosedOpensNothing()
    {
        m_backend.on("POST", QStringLiteral("/api/v1/auth/verify-otp"), [](const RecordedRequest &) {
            return FakeResponse::json(Json{{"token", "tok"}});
        });
        auto *page = open<VerificationScreen>(
            AuthRoutes::verification, VerificationArgs{QStringLiteral("+9647701234567"), FromPage::signUp, {}, {}, {}});
        page->codeField()->paste(QStringLiteral("123456"));
        // The page is closed right after the click, before the event loop can deliver an answer,
        // so the answer arrives for a page that is gone.
        QTest::mouseClick(page->verifyButton(), Qt::LeftButton);
        QPointer<VerificationScreen> guard(page);
        m_nav->pop();
        QTRY_VERIFY(guard.isNull());
        // The answer has to be dealt with before the route is looked at; otherwise the last check
        // would pass too early.
        QTRY_VERIFY(!all().verifying());
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("HomeStub"));
    }

    // The answer that lands after its page was closed, before the page is deleted: only a
    // page still open (or a part of one) leads to the dashboard.
    void onlyAnOpenPageLeadsToTheDashboard()
    {
        auto *page = open<VerificationScreen>(
            AuthRoutes::verification, VerificationArgs{QStringLiteral("+9647701234567"), FromPage::signUp, {}, {}, {}});
        // A child of the navigator that belongs to none of its pages, in the position of a widget
        // whose page has been closed.
        QWidget closed(m_nav);
        StartRoutes::openDashBoardAloneFrom(&closed);
        QCOMPARE(m_nav->topRouteName(), AuthRoutes::verification);
        // A part of an open page counts like the page itself, so a button can be passed without
        // looking up its page.
        StartRoutes::openDashBoardAloneFrom(page->verifyButton());
        QCOMPARE(m_nav->topRouteName(), DashboardRoutes::dashboard);
    }

    void anEmailInTheLoginFlowNeedsTheEmailSwitch()
    {
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/verify-email"), Json{{"token", "tok"}});
        auto *page = open<VerificationScreen>(AuthRoutes::verification,
                                              VerificationArgs{QStringLiteral("a@b.iq"), FromPage::login, {}, {}, {}});
        QVERIFY(page->picture()->path().endsWith(QLatin1String("mail_otp.svg")));
        QSignalSpy done(page, &VerificationScreen::verifyFinished);
        // A full code is entered, so the button is there to be clicked and the missing request
        // cannot be blamed on the code.
        page->codeField()->paste(QStringLiteral("123456"));
        QTest::mouseClick(page->verifyButton(), Qt::LeftButton);
        // No wait here: with the e-mail check off in the configuration there is no request, and
        // the signal comes within the click itself.
        QCOMPARE(done.size(), 1);
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/auth/verify-email")), 0);
    }

    // ---- Forgotten and new password -------------------------------------------

    void thePickerFollowsTheText()
    {
        auto *screen = open<ForgetPasswordScreen>(AuthRoutes::forgetPassword);
        // Opening this page turns the number mode off, so the field starts without the picker for
        // the dial code.
        QVERIFY(!signIn().isNumberLogin());
        QVERIFY(!screen->identityField()->codePicker());
        // The first digit is enough to turn the number mode on and bring the picker.
        typeInto(screen->identityField(), QStringLiteral("0"));
        QVERIFY(signIn().isNumberLogin());
        QTRY_VERIFY(screen->identityField()->codePicker());
        // The field changes its shape while the user types, and the text typed so far must survive
        // that.
        QCOMPARE(screen->identityField()->text(), QStringLiteral("0"));
        // The line edit is fetched anew, as the field has changed since the last keys. The text is
        // now 0a@, so letters after a digit turn the number mode off again.
        QTest::keyClicks(screen->identityField()->lineEdit(), QStringLiteral("a@"));
        QVERIFY(!signIn().isNumberLogin());
        QTRY_VERIFY(!screen->identityField()->codePicker());
        // A leading dash passes as a number for the picker. Sending is stricter and refuses it, as
        // the data for the next test shows.
        screen->onIdentityChanged(QStringLiteral("-12"));
        QVERIFY(signIn().isNumberLogin());
        screen->onIdentityChanged(QString());
        QVERIFY(!signIn().isNumberLogin());
    }

    void forgotPasswordRefusesWhatIsNoNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toast");
        QTest::newRow("empty") << "" << "enter_email_or_phone";
        QTest::newRow("letters") << "abc" << "enter_phone_number";
        // An e-mail address is refused as well, although the empty field's message speaks of both,
        // so only numbers get through.
        QTest::newRow("an e-mail address") << "a@b.iq" << "enter_phone_number";
        // The picker treats this text as a number, so the refusal has to come from the page's
        // check on sending.
        QTest::newRow("a dash") << "-7801" << "enter_phone_number";
    }

    void forgotPasswordRefusesWhatIsNoNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, toast);
        auto *screen = open<ForgetPasswordScreen>(AuthRoutes::forgetPassword);
        screen->identityField()->setText(text);
        QTest::mouseClick(screen->sendButton(), Qt::LeftButton);
        QCOMPARE(m_messages->errorTexts(), QStringList{t(qPrintable(toast))});
        // The refusal must happen before anything is sent, so it is checked right after the toast.
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/auth/forgot-password")), 0);
    }

    void forgotPasswordAnswers_data()
    {
        // The type in the answer decides where the user goes: a code sent to the phone leads to
        // the code page, one sent by mail leaves the user here with a message.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("opensVerification");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("error");
        QTest::newRow("sent to the phone") << R"({"message":"Sent","type":"sent_to_phone"})" << 200 << true << "" << "";
        QTest::newRow("sent to the mail") << R"({"message":"Look in your mail","type":"sent_to_mail"})" << 200 << false
                                          << "Look in your mail" << "";
        QTest::newRow("unknown number") << R"({"errors":[{"code":"x","message":"No account"}]})" << 403 << false << ""
                                        << "No account";
    }

    void forgotPasswordAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(bool, opensVerification);
        QFETCH(QString, success);
        QFETCH(QString, error);
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/forgot-password"), Json::parse(answer.toStdString()), status);
        auto *screen = open<ForgetPasswordScreen>(AuthRoutes::forgetPassword);
        // Sent trimmed and with the dial code, so the ten digits arrive with +964 in front.
        screen->identityField()->setText(QStringLiteral(" 7801234567 "));
        QSignalSpy done(screen, &ForgetPasswordScreen::sendFinished);
        QTest::mouseClick(screen->sendButton(), Qt::LeftButton);
        QVERIFY(done.wait());
        QCOMPARE(lastBody(QStringLiteral("/api/v1/auth/forgot-password"))["email_or_phone"], Json("+9647801234567"));
        // Compares two truth values, so the code page must open where it is expected and must stay
        // away where it is not.
        QCOMPARE(m_nav->topRouteName() == AuthRoutes::verification, opensVerification);
        if (opensVerification) {
            auto *page = qobject_cast<VerificationScreen *>(m_nav->topPage());
            QCOMPARE(page->args().fromPage, FromPage::forgetPassword);
            QCOMPARE(page->args().identity, QStringLiteral("+9647801234567"));
        }
        // The success texts are joined into one, so a row without a success message also fails if
        // any success toast appears.
        QStringList successes;
        for (const ToastMessage &toast : m_messages->toasts)
            if (!toast.isError)
                successes << toast.text;
        QCOMPARE(successes.join(QString()), success);
        // A failure is told by the controller and by the page.
        QCOMPARE(m_messages->errorTexts().isEmpty(), error.isEmpty());
        // Looks for the text in the list and does not compare the whole list, because the same
        // failure can be listed twice.
        if (!error.isEmpty())
            QVERIFY(m_messages->errorTexts().contains(error));
    }

    void resetPasswordChecks_data()
    {
        // The checks run in the order of the rows: password, confirmation, length, equality. The
        // first failure gives the only toast.
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("toast");
        QTest::newRow("empty") << "" << "abcdef" << "password_must_be_required";
        QTest::newRow("no confirmation") << "abcdef" << "  " << "confirm_password_must_be_required";
        // Both entries are equal, so the message can only be about the length.
        QTest::newRow("one character") << "a" << "a" << "password_should_be";
        // Five characters fail and the six of the next row get past this check, so six is the
        // minimum, as on the login page.
        QTest::newRow("five characters") << "abcde" << "abcde" << "password_should_be";
        QTest::newRow("different") << "abcdef" << "abcdeg" << "password_did_not_match";
    }

    void resetPasswordChecks()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, toast);
        auto *screen = open<ResetPasswordScreen>(AuthRoutes::resetPassword,
                                                 ResetPasswordArgs{QStringLiteral("+9647801234567"), QStringLiteral("123456")});
        screen->passwordField()->setText(password);
        screen->confirmField()->setText(confirmation);
        QTest::mouseClick(screen->resetButton(), Qt::LeftButton);
        QCOMPARE(m_messages->errorTexts(), QStringList{t(qPrintable(toast))});
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/auth/reset-password")), 0);
    }

    void aResetIsSentOnceAndEndsOnTheLoginAlone()
    {
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/reset-password"), Json{{"message", "Changed"}});
        auto *screen = open<ResetPasswordScreen>(AuthRoutes::resetPassword,
                                                 ResetPasswordArgs{QStringLiteral("+9647801234567"), QStringLiteral("123456")});
        // Blanks at the ends do not count.
        screen->passwordField()->setText(QStringLiteral(" secret-1"));
        // The blanks stand at different ends, so the entries differ as typed and match only after
        // trimming.
        screen->confirmField()->setText(QStringLiteral("secret-1 "));
        QTest::mouseClick(screen->resetButton(), Qt::LeftButton);
        // The busy flag has to be up as soon as the click returns, because it is what stops a
        // second tap.
        QVERIFY(all().verifying());
        QVERIFY(screen->spinner()->isVisible());
        QVERIFY(!screen->resetButton()->isVisible());
        // A second tap while the first is on its way sends nothing.
        screen->resetPassword();
        QTRY_VERIFY(aloneOn(AuthRoutes::login));
        // The direct call of resetPassword() above goes past the hidden button, so the method
        // itself must refuse while a request runs.
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/auth/reset-password")), 1);
        const Json body = lastBody(QStringLiteral("/api/v1/auth/reset-password"));
        QCOMPARE(body["password"], Json("secret-1"));
        QCOMPARE(body["confirm_password"], Json("secret-1"));
        // The code that opened this page is sent again with the new password, under the name otp.
        QCOMPARE(body["otp"], Json("123456"));
        QVERIFY(m_messages->toastTexts().contains(t("password_reset_successfully")));
        // This login was not reached by a logout. By the back rules above, the system's back key
        // then does nothing on it while it is alone.
        QVERIFY(!qobject_cast<LoginScreen *>(m_nav->topPage())->fromLogout());
    }

    // ---- Outside accounts -----------------------------------------------------

    void theExistingAccountSheetsAnswers_data()
    {
        // The choice is the value sent as user_response: 1 to take over the existing account, 0 to
        // keep the two apart.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("endsOn");
        QTest::newRow("yes, a token") << 1 << R"({"token":"tok"})" << DashboardRoutes::dashboard;
        // This answer names the token temp_token, whereas the login and the code check call it
        // temporary_token.
        QTest::newRow("yes, a temporary token") << 1 << R"({"temp_token":"tmp"})" << AuthRoutes::otpRegistration;
        // After a no, an answer without any token signs nobody in, and the page below the sheet is
        // on top again.
        QTest::newRow("no") << 0 << R"({"message":"kept apart"})" << "HomeStub";
    }

    void theExistingAccountSheetsAnswers()
    {
        QFETCH(int, choice);
        QFETCH(QString, answer);
        QFETCH(QString, endsOn);
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/existing-account-check"), Json::parse(answer.toStdString()));
        ProfileModel profile;
        profile.f_name = QStringLiteral("Sara");
        profile.l_name = QStringLiteral("Kareem");
        profile.email = QStringLiteral("sara@example.iq");
        profile.phone = QStringLiteral("+9647701112222");
        const OverlayHandle handle = m_nav->showOverlayNamed(AuthRoutes::existingAccount,
                                                             ExistingAccountArgs{profile, QStringLiteral("google")},
                                                             {OverlayOptions::Kind::bottomSheet, true, true});
        QVERIFY(!handle.isNull());
        auto *sheet = qobject_cast<ExistingAccountBottomSheet *>(m_nav->topOverlay());
        QVERIFY(sheet);
        // First and last name are joined with a single space.
        QCOMPARE(sheet->nameLabel()->text(), QStringLiteral("Sara Kareem"));
        // Taps are ignored while a request runs.
        startHeld(QStringLiteral("/api/v1/auth/existing-account-check"), Json::object(), 200, [this] {
            // Started on the controller for a different address, so the sheet is still open and
            // meets a request it did not start.
            return social().existingAccountCheck(QStringLiteral("other@example.iq"), QStringLiteral("google"), 0);
        });
        sheet->choose(choice);
        // The sheet would close at once if the choice were accepted, so its presence shows that
        // the tap was ignored.
        QVERIFY(m_nav->hasOverlay());
        release();
        // The handler from startHeld() would hold the next answer as well, and the request already
        // made would spoil the counts below. Both have to go before the sheet is used again.
        m_backend.removeHandlers();
        m_backend.clearRequests();
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/existing-account-check"), Json::parse(answer.toStdString()));
        sheet->choose(choice);
        // The sheet is gone before the question reaches the backend.
        QVERIFY(!m_nav->hasOverlay());
        // The request needs the event loop to reach the backend, so the count is still zero here
        // although the sheet has closed.
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/auth/existing-account-check")), 0);
        QTRY_COMPARE(m_backend.countTo(QStringLiteral("/api/v1/auth/existing-account-check")), 1);
        QCOMPARE(lastBody(QStringLiteral("/api/v1/auth/existing-account-check"))["user_response"], Json(choice));
        QTRY_COMPARE(m_nav->topRouteName(), endsOn);
        if (endsOn == DashboardRoutes::dashboard) {
            QCOMPARE(m_nav->depth(), 1);
            // An outside sign-in stores the e-mail address and phone of the profile, although
            // nothing in this test ticks the remember box.
            QCOMPARE((*rememberMe())["email"], Json("sara@example.iq"));
            QCOMPARE((*rememberMe())["phone_number"], Json("+9647701112222"));
        }
        if (endsOn == AuthRoutes::otpRegistration) {
            auto *page = qobject_cast<OtpRegistrationScreen *>(m_nav->topPage());
            // The page chooses its mode by the identity it gets. An e-mail address is already
            // known here, so the page asks for the phone instead.
            QVERIFY(!page->isPhoneMode());
            QCOMPARE(page->nameField()->text(), QStringLiteral("Sara Kareem"));
        }
    }

    void registrationModesAndTheirRules_data()
    {
        // The identity alone selects the mode: a phone number leads to a field for the address, an
        // e-mail address to one for the phone.
        QTest::addColumn<QString>("identity");
        QTest::addColumn<bool>("phoneMode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("second"); // address (phone mode) or phone (e-mail mode)
        QTest::addColumn<QString>("toast");
        // The name is checked before the second field, so its message comes first.
        QTest::newRow("phone, two words") << "+9647701234567" << true << "Ali Hassan" << "" << "triple_name_required";
        QTest::newRow("phone, short address") << "+9647701234567" << true << "Ali Hassan Kareem" << "abc"
                                              << "detailed_address_required";
        QTest::newRow("e-mail, no name") << "sara@example.iq" << false << "" << "7701112222" << "please_enter_your_name";
        // One word is enough for a name in this mode: the check moves on to the missing phone. A
        // registration by phone insists on three words.
        QTest::newRow("e-mail, one word, no phone") << "sara@example.iq" << false << "Sara" << "" << "enter_phone_number";
    }

    void registrationModesAndTheirRules()
    {
        QFETCH(QString, identity);
        QFETCH(bool, phoneMode);
        QFETCH(QString, name);
        QFETCH(QString, second);
        QFETCH(QString, toast);
        auto *page = open<OtpRegistrationScreen>(AuthRoutes::otpRegistration,
                                                 OtpRegistrationArgs{QStringLiteral("tmp"), identity, QString()});
        QCOMPARE(page->isPhoneMode(), phoneMode);
        // The field that belongs to the other mode is not built at all, so its accessor returns
        // null. Callers must ask isPhoneMode() or check the pointer.
        QCOMPARE(bool(page->addressField()), phoneMode);
        QCOMPARE(bool(page->phoneField()), !phoneMode);
        page->nameField()->setText(name);
        (phoneMode ? page->addressField() : page->phoneField())->setText(second);
        QTest::mouseClick(page->doneButton(), Qt::LeftButton);
        QCOMPARE(m_messages->errorTexts(), QStringList{t(qPrintable(toast))});
    }

    void aPhoneRegistrationSignsInAndRemembersTheNumber()
    {
        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/registration-with-otp"), Json{{"token", "tok"}});
        // Switched on directly in the controller, because this page is opened without passing the
        // login and its box.
        signIn().toggleRememberMe();
        auto *page = open<OtpRegistrationScreen>(
            AuthRoutes::otpRegistration, OtpRegistrationArgs{QStringLiteral("tmp"), QStringLiteral("+9647701234567"), QString()});
        page->nameField()->setText(QStringLiteral("Ali Hassan Kareem"));
        page->addressField()->setText(QStringLiteral("Basra, Al-Jazair"));
        QTest::mouseClick(page->doneButton(), Qt::LeftButton);
        QTRY_VERIFY(onDashboardAlone());
        QCOMPARE((*rememberMe())["country_code"], Json("+964"));
        // The number is split here: the dial code stands alone in country_code and is left off the
        // number. After a login the same field holds the full number.
        QCOMPARE((*rememberMe())["phone_number"], Json("7701234567"));
    }

    // The hints of these forms are fixed texts or none, in either language: a hint is no
    // translation here.
    void eachFieldShowsItsOwnHint_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("hint");
        const QString fixed = QStringLiteral("Write something...");
        // The same eight fields are listed for both languages with the same hints, so a hint that
        // follows the language would fail in the Arabic rows.
        for (const char *language : {"en", "ar"}) {
            QTest::addRow("%s, code sign-in, phone", language) << language << "otp phone" << fixed;
            QTest::addRow("%s, registration by phone, name", language) << language << "phone-mode name" << fixed;
            QTest::addRow("%s, registration by phone, address", language) << language << "phone-mode address" << "";
            QTest::addRow("%s, registration by e-mail, name", language) << language << "e-mail-mode name" << fixed;
            QTest::addRow("%s, registration by e-mail, phone", language) << language << "e-mail-mode phone" << "";
            QTest::addRow("%s, forgotten password, identity", language) << language << "forgotten identity" << "";
            QTest::addRow("%s, reset, new password", language) << language << "reset password" << fixed;
            QTest::addRow("%s, reset, confirmation", language) << language << "reset confirmation" << fixed;
        }
    }

    void eachFieldShowsItsOwnHint()
    {
        QFETCH(QString, language);
        QFETCH(QString, field);
        QFETCH(QString, hint);
        // A failed check returns from the function early, and the guard still puts English back.
        // Otherwise one failure here would break the texts in every later test.
        const auto english = qScopeGuard([] {
            AppLocalization::setCurrent(
                AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
        });
        // The language is set before a page is opened, so the page is built with it.
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(
            language == QLatin1String("ar") ? AppLocale{QStringLiteral("ar"), QStringLiteral("IQ")}
                                            : AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
        // Opens a new registration page for the given identity, which decides between phone and
        // e-mail mode, so one helper serves four of the fields.
        const auto registration = [this](const char *identity) {
            return open<OtpRegistrationScreen>(
                AuthRoutes::otpRegistration,
                OtpRegistrationArgs{QStringLiteral("tmp"), QString::fromLatin1(identity), QString()});
        };
        const auto reset = [this] {
            return open<ResetPasswordScreen>(AuthRoutes::resetPassword,
                                             ResetPasswordArgs{QStringLiteral("+9647701234567"), QStringLiteral("1234")});
        };
        // Stays null if a name in the table matches none of the branches; the QVERIFY2 below then
        // prints that name instead of letting the test read through a null pointer.
        CustomTextFieldWidget *shown = nullptr;
        if (field == QLatin1String("otp phone"))
            shown = open<OtpLoginScreen>(AuthRoutes::otpLogin, OtpLoginArgs{false})->phoneField();
        else if (field == QLatin1String("phone-mode name"))
            shown = registration("+9647701234567")->nameField();
        else if (field == QLatin1String("phone-mode address"))
            shown = registration("+9647701234567")->addressField();
        else if (field == QLatin1String("e-mail-mode name"))
            shown = registration("sara@example.iq")->nameField();
        else if (field == QLatin1String("e-mail-mode phone"))
            shown = registration("sara@example.iq")->phoneField();
        else if (field == QLatin1String("forgotten identity"))
            shown = open<ForgetPasswordScreen>(AuthRoutes::forgetPassword)->identityField();
        else if (field == QLatin1String("reset password"))
            shown = reset()->passwordField();
        else if (field == QLatin1String("reset confirmation"))
            shown = reset()->confirmField();
        QVERIFY2(shown, qPrintable(field));
        // A field has either a line edit or a text edit, and the hint has to be read from the one
        // that exists.
        const QString placeholder =
            shown->lineEdit() ? shown->lineEdit()->placeholderText() : shown->textEdit()->placeholderText();
        QCOMPARE(placeholder, hint);
    }

    void theSocialOnlyPageOffersGoogleAndTheGuestWay()
    {
        // The page opens under the configuration as it comes from the fixture, which offers
        // Google.
        auto *page = open<OnlySocialLoginWidget>(AuthRoutes::onlySocialLogin, OnlySocialLoginArgs{true});
        QVERIFY(page);
        QVERIFY(page->googleButton());
        Json json = config();
        json["customer_login"].erase("social_media_login_options");
        setConfig(json);
        // A new page is opened for the changed configuration, on top of the first. Without the
        // media record it has no Google button, which leaves the guest link as the way on.
        auto *without = open<OnlySocialLoginWidget>(AuthRoutes::onlySocialLogin, OnlySocialLoginArgs{true});
        QVERIFY(!without->googleButton());
        m_backend.onJson("GET", QStringLiteral("/api/v1/get-guest-id"), Json{{"guest_id", 9}});
        QTest::mouseClick(without->guestLink(), Qt::LeftButton);
        // Both social pages and HomeStub must be gone, since the dashboard has to stand alone.
        QVERIFY(onDashboardAlone());
    }

private:
    // The general form of onDashboardAlone(). It stands outside the private slots, because QtTest
    // looks for its test functions there.
    bool aloneOn(const QString &route) const { return m_nav->depth() == 1 && m_nav->topRouteName() == route; }
};

QORVEL_TEST_MAIN(AuthScreensTest)
#include "tst_auth_screens.moc"
