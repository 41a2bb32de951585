/*
 * Runs the account controllers against a scripted HTTP backend and checks what they send, store,
 * show and open. A test first registers the answers for the paths it expects, then runs a
 * controller's coroutine to its end with QCoro::waitFor, and last compares request bodies, the
 * settings store, the recorded messages and the recorded navigation. The controllers share one
 * session, one service and one settings store, so a token kept by one flow is visible to the
 * others. Results that arrive through callbacks after the coroutine has ended are awaited with the
 * QTRY macros.
 */
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/auth_controllers.h"
#include "features/auth/controllers/password_reset_controller.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/controllers/social_sign_in_controller.h"
#include "features/auth/controllers/google_sign_in_controller.h"
#include "features/auth/controllers/social_login.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/domain/services/auth_service.h"
#include "features/dashboard/dashboard_routes.h"
#include "helper/json_full.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include "controller_fixture.h"
#include "fake_backend.h"
#include "fake_sign_in_services.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>

using Json = nlohmann::ordered_json;
// Lets the data tables have Json columns. The alias is the ordered kind of nlohmann's type, which
// keeps keys as they were inserted; the checks on key order rest on that.
Q_DECLARE_METATYPE(Json)

namespace {

QByteArray authorizationOf(const DioClient &dio)
{
    for (const auto &[name, value] : dio.headers())
        if (name == "Authorization")
            return value;
    return "<none>";
}

// The arguments are status, e-mail and phone service, in that order. Init uses (1, 0, 0); (1, 1,
// 0) turns e-mail codes on, and (1, 1, 1) turns on the phone service as well.
CustomerVerification verificationConfig(qint64 status, qint64 email, qint64 firebase)
{
    CustomerVerification v;
    v.status = status;
    v.email = email;
    v.firebase = firebase;
    return v;
}

// The shape of a refusal: an "errors" list with one entry of code and message. Json::array is
// spelled out because nlohmann reads a brace list of text-and-value pairs as an object. The status
// is not part of it; tests pass 403 beside it.
Json failed(const char *message) { return Json{{"errors", Json::array({Json{{"code", "x"}, {"message", message}}})}}; }

} // namespace

class AuthOperationsTest : public QObject, private ControllerFixture
{
    Q_OBJECT

private:
    // Shared by the HTTP client and the repository, so the tests read here what the controllers
    // stored through the service: the sign-in token and the guest id.
    std::shared_ptr<SettingsStore> m_settings;
    std::shared_ptr<DioClient> m_dio;
    std::shared_ptr<AuthService> m_service;
    std::shared_ptr<RecordingMessageSink> m_messages;
    std::shared_ptr<RecordingNavigator> m_routes;
    std::shared_ptr<FakePhoneVerification> m_phone;
    std::shared_ptr<FakeGoogleSignIn> m_google;
    // Read anew through a lambda each time a controller asks, so a test may change it after init.
    // An empty optional stands for a shop without any code configuration.
    std::optional<CustomerVerification> m_verification;
    std::unique_ptr<GoogleSignInController> m_googleController;
    // The four flow controllers below are built on a reference to this one, so it is made before
    // them and must outlive them.
    std::unique_ptr<AuthController> m_session;
    std::unique_ptr<RegistrationController> m_registration;
    std::unique_ptr<SignInController> m_signIn;
    std::unique_ptr<PasswordResetController> m_passwordReset;
    std::unique_ptr<SocialSignInController> m_social;

    SignInController &signIn() { return *m_signIn; }
    RegistrationController &registration() { return *m_registration; }
    PasswordResetController &passwordReset() { return *m_passwordReset; }
    SocialSignInController &social() { return *m_social; }
    // The flows seen as one. The busy flags are asked here because a step may pass from one
    // controller to another, and a flag left up in either would keep the page waiting. The
    // pointers are good until cleanup.
    AuthControllers all() const
    {
        return AuthControllers{m_session.get(), m_signIn.get(), m_registration.get(), m_passwordReset.get(),
                               m_social.get()};
    }
    QString storedToken() const { return m_settings->getString(QString::fromLatin1(AppConstants::userLoginToken)).value_or(QStringLiteral("<none>")); }
    // Goes by the presence of the key alone, whatever its value is.
    bool signedIn() const { return m_settings->containsKey(QString::fromLatin1(AppConstants::userLoginToken)); }
    QString guestId() const { return m_settings->getString(QString::fromLatin1(AppConstants::guestId)).value_or(QStringLiteral("<none>")); }
    // A path that had no request gives a null Json, so a comparison fails plainly instead of
    // last() being called on an empty list.
    Json lastBody(const QString &path) const
    {
        const auto requests = m_backend->requestsTo(path);
        return requests.isEmpty() ? Json() : requests.last().json();
    }
    // Walks the record from the newest call back and passes over pops and closed overlays, so a
    // page closed after the last opening does not hide it. The pointer leads into the recorder's
    // own list and holds until that list changes.
    const RecordingNavigator::Call *lastOpened() const
    {
        for (auto it = m_routes->calls.crbegin(); it != m_routes->calls.crend(); ++it)
            if (it->kind != RecordingNavigator::Kind::pop && it->kind != RecordingNavigator::Kind::closeOverlay)
                return &*it;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Loaded once for the whole run. Expected texts are got with getTranslated from this same
        // table, so a test that puts another table in place has to put this one back.
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
    }

    // Everything is built anew for each test, from the backend upwards: the client needs its
    // address, the service needs the client, and the controllers need the service.
    void init()
    {
        QVERIFY(startBackend());
        m_settings = std::make_shared<SettingsStore>(settingsPath());
        // Each test starts as a guest who has an id. The bodies compared later expect this "77",
        // and its disappearance shows that a sign-in has dropped it.
        m_settings->setString(QString::fromLatin1(AppConstants::guestId), QStringLiteral("77"));
        m_dio = std::make_shared<DioClient>(m_backend->baseUrl(), std::make_shared<HttpTransport>(),
                                            std::make_shared<LoggingInterceptor>(), m_settings);
        m_service = std::make_shared<AuthService>(std::make_shared<AuthRepository>(m_dio, m_settings));
        m_messages = std::make_shared<RecordingMessageSink>();
        m_routes = std::make_shared<RecordingNavigator>();
        m_phone = std::make_shared<FakePhoneVerification>();
        m_google = std::make_shared<FakeGoogleSignIn>();
        m_verification = verificationConfig(1, 0, 0);
        // The lambdas below capture this copy and so share ownership of the fake. Each records the
        // scopes it was asked for before it hands out the client.
        auto google = m_google;
        m_googleController = std::make_unique<GoogleSignInController>(
            [google](const QStringList &scopes) {
                google->scopes = scopes;
                return std::static_pointer_cast<GoogleSignInClient>(google);
            });
        AuthEnvironment env;
        env.routes = m_routes;
        env.phoneVerification = m_phone;
        env.googleClients = [google](const QStringList &scopes) {
            google->scopes = scopes;
            return std::static_pointer_cast<GoogleSignInClient>(google);
        };
        // Captures this and not the value, so that a test which sets m_verification after init is
        // still heard.
        env.customerVerification = [this] { return m_verification; };
        env.googleSignIn = [this] { return m_googleController.get(); };
        env.languageCode = [] { return QStringLiteral("en"); };
        // The order follows the references: registration needs the session, sign-in and password
        // reset need the session and registration, and social sign-in needs the session and
        // sign-in.
        m_session = std::make_unique<AuthController>(m_service, m_messages);
        m_registration = std::make_unique<RegistrationController>(*m_session, env);
        m_signIn = std::make_unique<SignInController>(*m_session, *m_registration, env);
        m_passwordReset = std::make_unique<PasswordResetController>(*m_session, *m_registration, env);
        m_social = std::make_unique<SocialSignInController>(*m_session, *m_signIn, env);
    }

    // Takes the controllers down in the reverse of the order init needs, so none is left with a
    // reference to a destroyed one, and stops the backend when no controller is there to call it.
    void cleanup()
    {
        m_social.reset();
        m_passwordReset.reset();
        m_signIn.reset();
        m_registration.reset();
        m_session.reset();
        m_googleController.reset();
        stopBackend();
    }

    // ---- Requests -------------------------------------------------------------

    // Every request whose answer may sign the customer in names the stored guest id
    // last, after its own keys: the backend moves the guest's cart to the customer.
    void requestsSendTheirBodiesInOrder_data()
    {
        // Each row gives a path, the exact body and the number of a case in the switch of the test
        // below. The numbers 0 to 14 must stay in step with that switch: row "forgot" carries 9,
        // and case 9 sends the forgotten-password request.
        QTest::addColumn<QString>("path");
        QTest::addColumn<Json>("expected");
        QTest::addColumn<int>("operation");
        auto row = [](const char *name, const char *path, Json body, int op) {
            QTest::newRow(name) << QString::fromLatin1(path) << body << op;
        };
        row("login", "/api/v1/auth/login",
            Json{{"email_or_phone", "+9647801234567"}, {"password", "pw"}, {"type", "phone"}, {"guest_id", "77"}}, 0);
        row("check-email", "/api/v1/auth/check-email", Json{{"email", "a@b.iq"}}, 1);
        row("verify-otp", "/api/v1/auth/verify-otp", Json{{"phone", "+9647801234567"}, {"token", "123456"}, {"guest_id", "77"}}, 2);
        // The flag travels as the number 1, not as true: the test passes a bool, and the
        // controller turns it into 0 or 1.
        row("firebase-verify", "/api/v1/auth/firebase-auth-verify",
            Json{{"sessionInfo", "s-1"}, {"phoneNumber", "+964"}, {"code", "123456"}, {"is_reset_token", 1}, {"guest_id", "77"}}, 3);
        row("registration", "/api/v1/auth/registration-with-otp",
            Json{{"name", "Ali"}, {"phone", "+964"}, {"address", "Basra"}, {"temp_token", "tt"}, {"guest_id", "77"}}, 4);
        // The call passes " +964 " with spaces around it, so this row also checks that they are
        // trimmed before sending. The "reset" row does the same for its identity.
        row("verify-phone", "/api/v1/auth/verify-phone", Json{{"phone", "+964"}, {"token", "123456"}, {"guest_id", "77"}}, 5);
        row("verify-email", "/api/v1/auth/verify-email", Json{{"email", "a@b.iq"}, {"token", "123456"}, {"guest_id", "77"}}, 6);
        row("verify-profile", "/api/v1/auth/verify-profile-info",
            Json{{"email_or_phone", "a@b.iq"}, {"token", "123456"}, {"type", "email"}}, 7);
        row("verify-token", "/api/v1/auth/verify-token", Json{{"email_or_phone", "+964"}, {"reset_token", "123456"}}, 8);
        row("forgot", "/api/v1/auth/forgot-password", Json{{"email_or_phone", "+964"}, {"type", "phone"}}, 9);
        // The "put" is a field of the body; the HTTP method itself is still POST, as the test
        // checks for each row.
        row("reset", "/api/v1/auth/reset-password",
            Json{{"_method", "put"}, {"identity", "+964"}, {"otp", "123456"}, {"password", "p1"}, {"confirm_password", "p2"}}, 10);
        row("token-store", "/api/v1/auth/firebase-auth-token-store", Json{{"identity", "+964"}, {"token", "s-1"}}, 11);
        row("social", "/api/v1/auth/social-customer-login",
            Json{{"token", "t"}, {"unique_id", "u"}, {"medium", "google"}, {"email", "a@b.iq"}, {"guest_id", "77"}}, 12);
        row("social-registration", "/api/v1/auth/registration-with-social-media",
            Json{{"name", "Ali"}, {"email", "a@b.iq"}, {"phone", "+964"}, {"guest_id", "77"}}, 13);
        row("existing-account", "/api/v1/auth/existing-account-check",
            Json{{"email", "a@b.iq"}, {"user_response", 1}, {"medium", "google"}, {"guest_id", "77"}}, 14);
    }

    // Runs one operation per row against an answer that has a message but no token. Steps that
    // hope for a token therefore fail, which does not matter here: their request has been recorded
    // by then, and the failure must lower the busy flags too.
    void requestsSendTheirBodiesInOrder()
    {
        QFETCH(QString, path);
        QFETCH(Json, expected);
        QFETCH(int, operation);
        m_backend->onJson("POST", path, Json{{"message", "ok"}});
        // The registration controller holds the typed code for all the flows. Calls such as
        // verifyPhoneForOtp and verifyToken take no code argument and send this one, so it has to
        // be set first.
        registration().updateVerificationCode(QStringLiteral("123456"));
        switch (operation) {
        case 0: QCoro::waitFor(signIn().login(QStringLiteral("+9647801234567"), QStringLiteral("pw"))); break;
        case 1: QCoro::waitFor(signIn().checkEmail(QStringLiteral("a@b.iq"), FromPage::profile)); break;
        case 2: QCoro::waitFor(signIn().verifyPhoneForOtp(QStringLiteral("+9647801234567"))); break;
        case 3: QCoro::waitFor(signIn().firebaseOtpLogin(QStringLiteral("123456"), QStringLiteral("+964"), QStringLiteral("s-1"), true)); break;
        case 4: QCoro::waitFor(registration().registerWithOtp(QStringLiteral("Ali"), QStringLiteral("Basra"), QStringLiteral("+964"), QStringLiteral("tt"))); break;
        case 5: QCoro::waitFor(registration().verifyPhone(QStringLiteral(" +964 "))); break;
        case 6: QCoro::waitFor(registration().verifyEmail(QStringLiteral("a@b.iq"))); break;
        case 7: QCoro::waitFor(registration().verifyProfileInfo(QStringLiteral("a@b.iq"), QStringLiteral("email"))); break;
        case 8: QCoro::waitFor(registration().verifyToken(QStringLiteral("+964"))); break;
        // The inner step is called directly. The outer forgetPassword takes the configuration and
        // may turn to the phone service instead of the backend.
        case 9: QCoro::waitFor(passwordReset()._forgetPassword(QStringLiteral("+964"), QStringLiteral("phone"))); break;
        case 10: QCoro::waitFor(passwordReset().resetPassword(QStringLiteral(" +964 "), QStringLiteral("123456"), QStringLiteral("p1"), QStringLiteral("p2"))); break;
        case 11: QCoro::waitFor(registration().callFirebaseStoretiken(QStringLiteral("+964"), QStringLiteral("s-1"))); break;
        case 12: {
            SocialLoginModel model{QStringLiteral("t"), QStringLiteral("u"), QStringLiteral("google"), QStringLiteral("a@b.iq")};
            QCoro::waitFor(social().socialLogin(model));
            break;
        }
        case 13: QCoro::waitFor(social().registerWithSocialMedia(QStringLiteral("Ali"), QStringLiteral("a@b.iq"), QStringLiteral("+964"))); break;
        case 14: QCoro::waitFor(social().existingAccountCheck(QStringLiteral("a@b.iq"), QStringLiteral("google"), 1)); break;
        }
        const auto requests = m_backend->requestsTo(path);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("POST"));
        // Compared as text, since dump writes the keys in the order they were inserted. A body
        // with "password" before "email_or_phone" fails, though it holds the same values.
        QCOMPARE(QString::fromStdString(requests.first().json().dump()), QString::fromStdString(expected.dump()));
        QVERIFY(!all().verifying());
        QVERIFY(!all().signingIn());
    }

    // Without a guest id of its own (none was given, or it went at a sign-in) a sign-in
    // names none: the stand-in "1" of other requests is every such guest's.
    void signInWithoutAGuestIdNamesNone()
    {
        m_settings->remove(QString::fromLatin1(AppConstants::guestId));
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/login"), Json{{"message", "ok"}});
        QCoro::waitFor(signIn().login(QStringLiteral("+9647801234567"), QStringLiteral("pw")));
        // The key is left out altogether; an empty or null guest_id would make the two texts
        // differ.
        QCOMPARE(QString::fromStdString(lastBody(QStringLiteral("/api/v1/auth/login")).dump()),
                 QString::fromStdString(Json{{"email_or_phone", "+9647801234567"}, {"password", "pw"}, {"type", "phone"}}.dump()));
    }

    void checkPhoneSendsTheNumberEncodedInTheQueryAndTheBody()
    {
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/check-phone"), Json{{"token", "active"}});
        QCoro::waitFor(signIn().checkPhone(QStringLiteral("+9647801234567"), FromPage::login));
        const auto requests = m_backend->requestsTo(QStringLiteral("/api/v1/auth/check-phone"));
        QCOMPARE(requests.size(), 1);
        // A bare plus in a query is commonly decoded as a space, so it has to travel as %2B. The
        // raw query shows the encoding, and the decoded value shows that the number arrives whole.
        QCOMPARE(requests.first().rawQuery, QStringLiteral("phone=%2B9647801234567"));
        QCOMPARE(requests.first().queryValue(QStringLiteral("phone")), QStringLiteral("+9647801234567"));
        // The extra brackets are for the macro: the preprocessor would otherwise split the brace
        // list at its comma and see a third argument.
        QCOMPARE(requests.first().json(), (Json{{"phone", "+9647801234567"}}));
    }

    // ---- Password sign-in -----------------------------------------------------

    void loginWithATokenSignsInAtOnce()
    {
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/login"), Json{{"message", "hi"}, {"token", "tok-1"}});
        // An endpoint that has nothing to do with accounts. It lets the test see which
        // Authorization header the client really sends after the sign-in.
        m_backend->onJson("GET", QStringLiteral("/api/v1/probe"), Json::object());
        const ResponseModel result = QCoro::waitFor(signIn().login(QStringLiteral("+9647801234567"), QStringLiteral("pw")));
        QVERIFY(result.isSuccess);
        // The result carries this fixed word and not the backend's "hi". A caller therefore learns
        // of a sign-in from isSuccess, not from the message.
        QCOMPARE(result.message, QStringLiteral("verification"));
        QCOMPARE(storedToken(), QStringLiteral("tok-1"));
        QCOMPARE(guestId(), QStringLiteral("<none>"));
        QCOMPARE(authorizationOf(*m_dio), QByteArray("Bearer tok-1"));
        QCoro::waitFor(m_dio->get(QStringLiteral("/api/v1/probe")));
        QCOMPARE(m_backend->requestsTo(QStringLiteral("/api/v1/probe")).first().header("Authorization"), QByteArray("Bearer tok-1"));
        // The login step stores the token but opens no page and says nothing; going on from there
        // is left to whoever called it.
        QVERIFY(m_routes->calls.isEmpty());
        QVERIFY(m_messages->toasts.isEmpty());
    }

    // Settles which number the code goes to. The answer's own phone wins if it is there, is not
    // marked verified, and e-mail codes are off: typed ...4567 and answered ...0000 gives ...0000.
    // In the other rows the typed number stays. The first and last rows also show that an empty
    // token signs nobody in, and that an empty temporary token still starts the code road.
    void loginWithATemporaryTokenAsksForACode_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<qint64>("configEmail");
        QTest::addColumn<QString>("identity");
        QTest::newRow("backend's number") << Json{{"token", ""}, {"temporary_token", "tmp"}, {"phone", "+9647801230000"}} << qint64(0) << QStringLiteral("+9647801230000");
        QTest::newRow("verified: typed number") << Json{{"temporary_token", "tmp"}, {"phone", "+9647801230000"}, {"is_phone_verified", true}} << qint64(0) << QStringLiteral("+9647801234567");
        QTest::newRow("e-mail codes on: typed number") << Json{{"temporary_token", "tmp"}, {"phone", "+9647801230000"}} << qint64(1) << QStringLiteral("+9647801234567");
        QTest::newRow("no phone in answer") << Json{{"temporary_token", ""}} << qint64(0) << QStringLiteral("+9647801234567");
    }

    void loginWithATemporaryTokenAsksForACode()
    {
        QFETCH(Json, answer);
        QFETCH(qint64, configEmail);
        QFETCH(QString, identity);
        m_verification = verificationConfig(1, configEmail, 0);
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/login"), answer);
        // Login goes on by itself to ask for a code, so the second request needs an answer ready.
        // "active" is the word that lets the verification page open.
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/check-phone"), Json{{"token", "active"}});
        const ResponseModel result = QCoro::waitFor(signIn().login(QStringLiteral("+9647801234567"), QStringLiteral("pw")));
        // A login that leads to the code page is reported as not successful, so that the caller
        // does not treat the shopper as signed in.
        QVERIFY(!result.isSuccess);
        QVERIFY(!signedIn());
        QCOMPARE(guestId(), QStringLiteral("<none>")); // dropped on any 200
        const auto checks = m_backend->requestsTo(QStringLiteral("/api/v1/auth/check-phone"));
        QCOMPARE(checks.size(), 1);
        QCOMPARE(checks.first().queryValue(QStringLiteral("phone")), identity);
        QCOMPARE(m_routes->openedRoutes(), QStringList{AuthRoutes::verification});
        const VerificationArgs *args = m_routes->calls.first().args.get<VerificationArgs>();
        QVERIFY(args);
        QCOMPARE(args->identity, identity);
        QCOMPARE(fromPageText(args->fromPage), QStringLiteral("FromPage.login"));
        QVERIFY(!all().signingIn() && !all().resending() && !all().verifying());
    }

    // Here is_phone_verified is a number where this answer takes a boolean. That one field costs
    // the whole answer: neither the good "tok" nor the temporary token is used, no code is asked
    // for, and nothing is shown.
    void loginWithAFieldOfAnotherTypeHasNoToken()
    {
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/login"),
                         Json{{"token", "tok"}, {"temporary_token", "tmp"}, {"is_phone_verified", 1}});
        const ResponseModel result = QCoro::waitFor(signIn().login(QStringLiteral("+964"), QStringLiteral("pw")));
        QVERIFY(!result.isSuccess);
        QCOMPARE(result.message, QStringLiteral("verification"));
        QVERIFY(!signedIn());
        QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/auth/check-phone")), 0);
        QVERIFY(m_messages->toasts.isEmpty());
    }

    // A refusal leaves both the old token and the guest id in place, unlike a 200, which drops the
    // guest id even when it brings no token. The starting token is saved through the service,
    // which by itself leaves the guest id alone.
    void failedLoginKeepsTheSession()
    {
        QCoro::waitFor(m_service->saveUserToken(QStringLiteral("old")));
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/login"), failed("Wrong password"), 403);
        const ResponseModel result = QCoro::waitFor(signIn().login(QStringLiteral("+964"), QStringLiteral("pw")));
        QVERIFY(!result.isSuccess);
        QCOMPARE(m_messages->errorTexts(), QStringList{QStringLiteral("Wrong password")});
        QCOMPARE(storedToken(), QStringLiteral("old"));
        QCOMPARE(guestId(), QStringLiteral("77"));
        QVERIFY(!all().signingIn() && !all().verifying());
    }

    // The answer holds a temporary token, but without a configuration there is no way to choose a
    // code road. The flow ends quietly: no request, no page, no message.
    void withoutCodeConfigurationNothingIsAskedFor()
    {
        m_verification.reset();
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/login"), Json{{"temporary_token", "tmp"}});
        QCoro::waitFor(signIn().login(QStringLiteral("+964"), QStringLiteral("pw")));
        QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/auth/check-phone")), 0);
        QVERIFY(m_routes->calls.isEmpty());
        QVERIFY(m_messages->toasts.isEmpty());
    }

    // ---- Code requests --------------------------------------------------------

    void checkPhoneForOtpOpensVerificationOrSaysWhyNot_data()
    {
        // The page travels as an int in the table and is turned back into FromPage at the call.
        // The "resend" row asks from the code page itself, so opening that page a second time
        // would be wrong even though the number is active.
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("opens");
        QTest::newRow("active") << QStringLiteral("active") << int(FromPage::otpLogin) << true;
        QTest::newRow("inactive") << QStringLiteral("inactive") << int(FromPage::otpLogin) << false;
        QTest::newRow("resend") << QStringLiteral("active") << int(FromPage::verification) << false;
    }

    void checkPhoneForOtpOpensVerificationOrSaysWhyNot()
    {
        QFETCH(QString, token);
        QFETCH(int, from);
        QFETCH(bool, opens);
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/check-phone"), Json{{"token", token.toStdString()}, {"message", "Blocked number"}});
        const ResponseModel result = QCoro::waitFor(
            signIn().checkPhoneForOtp(QStringLiteral("+964"), FromPage(from), QStringLiteral("Ali"), QStringLiteral("Basra")));
        // Success here means that the request was answered, also for "inactive". The result's
        // message carries the token word, and the backend's own text, "Blocked number", reaches
        // the shopper as a toast.
        QVERIFY(result.isSuccess);
        QCOMPARE(result.message, token);
        if (opens) {
            QCOMPARE(m_routes->openedRoutes(), QStringList{AuthRoutes::verification});
            const VerificationArgs *args = m_routes->calls.first().args.get<VerificationArgs>();
            // The name and address of a sign-up in progress go along to the code page, where they
            // are needed to finish the account once the code is right.
            QCOMPARE(args->registrationName, QStringLiteral("Ali"));
            QCOMPARE(args->registrationAddress, QStringLiteral("Basra"));
            QVERIFY(m_messages->toasts.isEmpty());
        } else if (token == QStringLiteral("inactive")) {
            QVERIFY(m_routes->calls.isEmpty());
            QCOMPARE(m_messages->errorTexts(), QStringList{QStringLiteral("Blocked number")});
        } else {
            // A resend tells the backend's message as the success it is.
            QVERIFY(m_routes->calls.isEmpty());
            QVERIFY(m_messages->errorTexts().isEmpty());
            QCOMPARE(m_messages->toastTexts(), QStringList{QStringLiteral("Blocked number")});
        }
    }

    void checkPhoneResendOpensNothing()
    {
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/check-phone"), Json{{"token", "active"}});
        QCoro::waitFor(signIn().checkPhone(QStringLiteral("+964"), FromPage::verification));
        // An active number would open the code page if asked from the login page; asked from the
        // code page it stays put.
        QVERIFY(m_routes->calls.isEmpty());
    }

    // An active e-mail address is not enough to open the page: of the four origins tried here,
    // login and profile lead to it, while sign-up and the code page itself do not.
    void checkEmailOpensVerificationOnlyForProfileAndLogin_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("opens");
        QTest::newRow("login") << int(FromPage::login) << true;
        QTest::newRow("profile") << int(FromPage::profile) << true;
        QTest::newRow("signUp") << int(FromPage::signUp) << false;
        QTest::newRow("verification") << int(FromPage::verification) << false;
    }

    void checkEmailOpensVerificationOnlyForProfileAndLogin()
    {
        QFETCH(int, from);
        QFETCH(bool, opens);
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/check-email"), Json{{"token", "active"}});
        QCoro::waitFor(signIn().checkEmail(QStringLiteral("a@b.iq"), FromPage(from)));
        QCOMPARE(m_routes->calls.size(), opens ? 1 : 0);
        QVERIFY(!all().resending() && !all().verifying());
    }

    // The text of the first error goes to two places: verificationMessage, which a page can show
    // beside its field, and an error toast.
    void failedCheckKeepsTheFirstErrorMessage()
    {
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/check-phone"), failed("Too soon"), 403);
        const ResponseModel result = QCoro::waitFor(signIn().checkPhone(QStringLiteral("+964"), FromPage::login));
        QVERIFY(!result.isSuccess);
        QCOMPARE(signIn().verificationMessage(), QStringLiteral("Too soon"));
        QCOMPARE(m_messages->errorTexts(), QStringList{QStringLiteral("Too soon")});
        QVERIFY(m_routes->calls.isEmpty());
    }

    // ---- Code checks ----------------------------------------------------------

    void verifyPhoneForOtpSendsOnePlus()
    {
        // Two flows send the number, each through its own controller, and both must fold the
        // leading pluses: "++9647801234567" goes out as "+9647801234567".
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/verify-otp"), Json{{"token", "tok"}});
        QCoro::waitFor(signIn().verifyPhoneForOtp(QStringLiteral("++9647801234567")));
        QCOMPARE(lastBody(QStringLiteral("/api/v1/auth/verify-otp"))["phone"], Json("+9647801234567"));
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/verify-phone"), Json{{"token", "tok"}});
        QCoro::waitFor(registration().verifyPhone(QStringLiteral("++9647801234567")));
        QCOMPARE(lastBody(QStringLiteral("/api/v1/auth/verify-phone"))["phone"], Json("+9647801234567"));
    }

    void verifyPhoneForOtpAnswers()
    {
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/verify-otp"), Json{{"token", "tok-9"}});
        auto signedInResult = QCoro::waitFor(signIn().verifyPhoneForOtp(QStringLiteral("+964")));
        // The pair tells the two good outcomes apart. A token gives a successful first and no
        // second, and it has been stored by the time the call ends.
        QVERIFY(signedInResult.first && signedInResult.first->isSuccess);
        QVERIFY(!signedInResult.second);
        QCOMPARE(storedToken(), QStringLiteral("tok-9"));

        // Both tokens are present, and the temporary one wins: it is handed back as the second
        // part of the pair, for the caller to finish the account with.
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/verify-otp"), Json{{"temporary_token", "tmp-1"}, {"token", "ignored"}});
        auto tempResult = QCoro::waitFor(signIn().verifyPhoneForOtp(QStringLiteral("+964")));
        QVERIFY(tempResult.first && tempResult.first->isSuccess);
        QCOMPARE(tempResult.second, QStringLiteral("tmp-1"));
    }

    // A 200 without a usable token signs nobody in: it fails like a refused code.
    void answersWithoutATokenLeaveAGuest_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<Json>("answer");
        const QList<QPair<const char *, Json>> answers{
            {"empty", Json{{"message", "Done"}, {"token", ""}}},
            {"null", Json{{"message", "Done"}, {"token", nullptr}}},
            {"missing", Json{{"message", "Done"}}},
            {"number", Json{{"message", "Done"}, {"token", 5}}},
        };
        const char *operations[] = {"verify-phone", "verify-email", "registration", "verify-otp"};
        // Crosses four operations with four answers to make sixteen rows, named for instance
        // "verify-otp null". The index into the names is also the case number in the test's
        // switch, so both must keep the same order.
        for (int op = 0; op < 4; ++op)
            for (const auto &[name, body] : answers)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(operations[op]), QLatin1String(name)))) << op << body;
    }

    void answersWithoutATokenLeaveAGuest()
    {
        QFETCH(int, operation);
        QFETCH(Json, answer);
        for (const char *path : {"/api/v1/auth/verify-phone", "/api/v1/auth/verify-email",
                                 "/api/v1/auth/registration-with-otp", "/api/v1/auth/verify-otp"})
            m_backend->onJson("POST", QString::fromLatin1(path), answer);
        // Starts as true, so that a number without a case in the switch fails the test instead of
        // passing it.
        bool success = true;
        switch (operation) {
        case 0: success = QCoro::waitFor(registration().verifyPhone(QStringLiteral("+964"))).isSuccess; break;
        case 1: success = QCoro::waitFor(registration().verifyEmail(QStringLiteral("a@b.iq"))).isSuccess; break;
        case 2: success = QCoro::waitFor(registration().registerWithOtp(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("+964"), QStringLiteral("t"))).isSuccess; break;
        case 3: {
            const auto result = QCoro::waitFor(signIn().verifyPhoneForOtp(QStringLiteral("+964")));
            // Failure in this pair means all of three things: a first part is there, it is not
            // successful, and no temporary token came along. An empty first part would mean that
            // the step was dropped silently, which is a different outcome.
            success = !result.first || result.first->isSuccess || result.second;
            break;
        }
        }
        QVERIFY(!success);
        QVERIFY(!signedIn());
        QCOMPARE(m_messages->errorTexts(), QStringList{QStringLiteral("Done")});
        // The same text lands in a different place for each flow: the registration's login error
        // for a finished account, the sign-in's verification message for its own code check, and
        // the registration's verification message for a phone or an e-mail address.
        QCOMPARE(operation == 2   ? registration().loginErrorMessage()
                 : operation == 3 ? signIn().verificationMessage()
                                  : registration().verificationMessage(),
                 QStringLiteral("Done"));
        QVERIFY(m_routes->calls.isEmpty());
        QVERIFY(!all().verifying());
    }

    void aTokenlessAnswerWithoutMessageSaysTheVerificationFailed()
    {
        // An empty object has neither a token nor a message. The error toast must not be blank, so
        // a translated general text takes the message's place.
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/verify-phone"), Json::object());
        QCoro::waitFor(registration().verifyPhone(QStringLiteral("+964")));
        QCOMPARE(m_messages->errorTexts(), QStringList{getTranslated("verification_failed")});
    }

    void verifyPhoneStoresTheToken()
    {
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/verify-phone"), Json{{"message", "Verified"}, {"token", "tok-2"}});
        const ResponseModel result = QCoro::waitFor(registration().verifyPhone(QStringLiteral("+964")));
        QVERIFY(result.isSuccess);
        // Here the result does carry the backend's own message, unlike the password login with its
        // fixed word.
        QCOMPARE(result.message, QStringLiteral("Verified"));
        QCOMPARE(storedToken(), QStringLiteral("tok-2"));
    }

    void verifyTokenShowsNothing()
    {
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/verify-token"), failed("Wrong code"), 403);
        const ResponseModel result = QCoro::waitFor(registration().verifyToken(QStringLiteral("+964")));
        QVERIFY(!result.isSuccess);
        QCOMPARE(result.message, QStringLiteral("Wrong code"));
        // The refusal is handed back in the result alone, so the caller has to show it; a toast
        // from here as well would say it twice.
        QVERIFY(m_messages->toasts.isEmpty());
    }

    // The rows follow the order in which the answer is judged. A reset comes before all else, so
    // even a token begins no session. Next comes a token, then a temporary token, which registers
    // at once if a name and address are known and otherwise opens the page that asks for them.
    // With nothing usable, an empty or non-text token included, one error is shown.
    void firebaseOtpLoginBranches_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<bool>("forReset");
        QTest::addColumn<bool>("withRegistration");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("signsIn");
        QTest::newRow("reset first, even with a token") << Json{{"token", "tok"}} << true << false << AuthRoutes::resetPassword << false;
        QTest::newRow("token") << Json{{"token", "tok"}} << false << false << DashboardRoutes::dashboard << true;
        QTest::newRow("temp token, registering") << Json{{"temp_token", "tmp"}} << false << true << DashboardRoutes::dashboard << true;
        QTest::newRow("temp token") << Json{{"temp_token", "tmp"}} << false << false << AuthRoutes::otpRegistration << false;
        QTest::newRow("nothing") << Json{{"token", ""}} << false << false << QString() << false;
        QTest::newRow("token of another type") << Json{{"token", 12}} << false << false << QString() << false;
    }

    void firebaseOtpLoginBranches()
    {
        QFETCH(Json, answer);
        QFETCH(bool, forReset);
        QFETCH(bool, withRegistration);
        QFETCH(QString, route);
        QFETCH(bool, signsIn);
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/firebase-auth-verify"), answer);
        // Registered for each row, though just the "registering" row should reach it; the count at
        // the end would show a registration begun in any other.
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/registration-with-otp"), Json{{"token", "new"}});
        std::optional<QString> name = withRegistration ? std::optional<QString>(QStringLiteral("Ali")) : std::nullopt;
        std::optional<QString> address = withRegistration ? std::optional<QString>(QStringLiteral("Basra")) : std::nullopt;
        QCoro::waitFor(signIn().firebaseOtpLogin(QStringLiteral("654321"), QStringLiteral("+964"), QStringLiteral("s"), forReset, name, address));
        QCOMPARE(lastBody(QStringLiteral("/api/v1/auth/firebase-auth-verify"))["is_reset_token"], Json(forReset ? 1 : 0));
        QCOMPARE(signedIn(), signsIn);
        if (route.isEmpty()) {
            QVERIFY(m_routes->calls.isEmpty());
            QCOMPARE(m_messages->errorTexts().size(), 1);
        } else {
            QCOMPARE(m_routes->openedRoutes(), QStringList{route});
        }
        if (forReset) {
            const ResetPasswordArgs *args = m_routes->calls.first().args.get<ResetPasswordArgs>();
            // The reset page receives the code that was typed, 654321, as its token, not the "tok"
            // of the answer.
            QCOMPARE(args->resetToken, QStringLiteral("654321"));
            QCOMPARE(args->identity, QStringLiteral("+964"));
        }
        // A finished sign-in clears the pages below the dashboard, so that going back does not
        // lead to the login or code page again.
        if (route == DashboardRoutes::dashboard)
            QCOMPARE(m_routes->calls.first().kind, RecordingNavigator::Kind::removeUntil);
        QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/auth/registration-with-otp")), withRegistration ? 1 : 0);
        QVERIFY(!all().verifying());
    }

    // ---- Answers that belong to a page left, or to another session ------------

    // A step that would sign in, answered once the shopper has left the page that asked
    // (back to the page below) or after someone else signed in: no token is stored, the
    // guest id stays, nothing opens and nothing is said.
    void aSignInAnsweredForAPageLeftBeginsNoSession_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("signedInMeanwhile");
        // Nine steps, each tried with the page left and with another sign-in meanwhile, make
        // eighteen rows. A step's place in this list is its case number in the test's switch.
        const QList<QPair<const char *, const char *>> steps{
            {"password", "/api/v1/auth/login"},
            {"code", "/api/v1/auth/verify-otp"},
            {"phone service's code", "/api/v1/auth/firebase-auth-verify"},
            {"account finished", "/api/v1/auth/registration-with-otp"},
            {"phone verified", "/api/v1/auth/verify-phone"},
            {"e-mail verified", "/api/v1/auth/verify-email"},
            {"outside account", "/api/v1/auth/social-customer-login"},
            {"outside account registered", "/api/v1/auth/registration-with-social-media"},
            {"existing account joined", "/api/v1/auth/existing-account-check"},
        };
        for (int op = 0; op < steps.size(); ++op) {
            const QString path = QString::fromLatin1(steps[op].second);
            QTest::addRow("%s, page left", steps[op].first) << op << path << false;
            QTest::addRow("%s, another sign-in meanwhile", steps[op].first) << op << path << true;
        }
    }

    // Starts a step, waits until its answer is being held at the backend, changes the world
    // meanwhile, then releases the answer. The token in it is a good one, so what stops the
    // session from beginning is the step's own look at the page and the session after it wakes.
    void aSignInAnsweredForAPageLeftBeginsNoSession()
    {
        QFETCH(int, operation);
        QFETCH(QString, path);
        QFETCH(bool, signedInMeanwhile);
        m_backend->on("POST", path, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json{{"message", "Welcome"}, {"token", "tok-late"}});
            answer.held = true;
            return answer;
        });
        registration().updateVerificationCode(QStringLiteral("123456"));
        // Listed from the bottom up. The handle is taken while the login page is on top, so it
        // stands for that page, and the later pop is what makes it stale.
        m_routes->pages = {QStringLiteral("CartScreen"), QStringLiteral("LoginScreen")};
        const PageHandle asking = m_routes->pageHandle();
        const QString phone = QStringLiteral("+9647801234567");
        // The steps return tasks of different types, so each case leaves behind a function that
        // ends its own. The task sits in a shared pointer because std::function must be copyable
        // and a QCoro task can just be moved. Moving it out uses it up, so finish is called once.
        std::function<void()> finish;
        switch (operation) {
        case 0: {
            auto task = std::make_shared<QCoro::Task<ResponseModel>>(signIn().login(phone, QStringLiteral("pw"), asking));
            finish = [task] { QVERIFY(!QCoro::waitFor(std::move(*task)).isSuccess); };
            break;
        }
        case 1: {
            auto task = std::make_shared<QCoro::Task<SignInController::TokenResult>>(signIn().verifyPhoneForOtp(phone, asking));
            // A dropped code check gives a pair with an empty first part, not a failed result, so
            // the page has no failure to report.
            finish = [task] { QVERIFY(!QCoro::waitFor(std::move(*task)).first); };
            break;
        }
        case 2: {
            auto task = std::make_shared<QCoro::Task<void>>(signIn().firebaseOtpLogin(
                QStringLiteral("123456"), phone, QStringLiteral("s-1"), false, std::nullopt, std::nullopt, asking));
            finish = [task] { QCoro::waitFor(std::move(*task)); };
            break;
        }
        case 3: {
            auto task = std::make_shared<QCoro::Task<ResponseModel>>(
                registration().registerWithOtp(QStringLiteral("Ali"), QStringLiteral("Basra"), phone, QStringLiteral("tt"), asking));
            finish = [task] { QVERIFY(!QCoro::waitFor(std::move(*task)).isSuccess); };
            break;
        }
        case 4: {
            auto task = std::make_shared<QCoro::Task<ResponseModel>>(registration().verifyPhone(phone, asking));
            finish = [task] { QVERIFY(!QCoro::waitFor(std::move(*task)).isSuccess); };
            break;
        }
        case 5: {
            auto task = std::make_shared<QCoro::Task<ResponseModel>>(registration().verifyEmail(QStringLiteral("a@b.iq"), asking));
            finish = [task] { QVERIFY(!QCoro::waitFor(std::move(*task)).isSuccess); };
            break;
        }
        case 6: {
            SocialLoginModel model{QStringLiteral("t"), QStringLiteral("u"), QStringLiteral("google"), QStringLiteral("a@b.iq")};
            auto task = std::make_shared<QCoro::Task<void>>(social().socialLogin(model, asking));
            finish = [task] { QCoro::waitFor(std::move(*task)); };
            break;
        }
        case 7: {
            auto task = std::make_shared<QCoro::Task<std::pair<ResponseModel, std::optional<QString>>>>(
                social().registerWithSocialMedia(QStringLiteral("Ali"), QStringLiteral("a@b.iq"), phone, asking));
            finish = [task] { QVERIFY(!QCoro::waitFor(std::move(*task)).first.isSuccess); };
            break;
        }
        case 8: {
            auto task = std::make_shared<QCoro::Task<SocialSignInController::TokenResult>>(
                social().existingAccountCheck(QStringLiteral("a@b.iq"), QStringLiteral("google"), 1, asking));
            finish = [task] { QVERIFY(!QCoro::waitFor(std::move(*task)).first); };
            break;
        }
        }
        // The answer must be waiting before the page is left or the session changes. Otherwise the
        // step might not have sent its request yet, and the test would show something else.
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QStringList pages;
        if (signedInMeanwhile) {
            // Saving through the service stands for another customer's sign-in. No page is closed
            // in this branch, so the changed session alone has to stop the late answer.
            QCoro::waitFor(m_service->saveUserToken(QStringLiteral("tok-omar")));
            pages = m_routes->pages;
        } else {
            QVERIFY(m_routes->pop());
            pages = {QStringLiteral("CartScreen")};
        }
        // Counted after the pop, which is itself a recorded call. From here on the number must not
        // grow.
        const int callsBefore = int(m_routes->calls.size());
        QCOMPARE(m_backend->releaseHeld(), 1);
        finish();
        // Gives anything the late answer may have queued a chance to run, so that the checks below
        // do not pass merely because they come too early.
        QCoreApplication::processEvents();

        QCOMPARE(storedToken(), signedInMeanwhile ? QStringLiteral("tok-omar") : QStringLiteral("<none>"));
        // Asked just for the page that was left: there nobody has signed in, so the guest and the
        // cart behind the id must still be there.
        if (!signedInMeanwhile)
            QCOMPARE(guestId(), QStringLiteral("77"));
        QCOMPARE(int(m_routes->calls.size()), callsBefore);
        QCOMPARE(m_routes->pages, pages);
        QVERIFY(m_messages->toasts.isEmpty());
        QVERIFY(!all().verifying() && !all().signingIn());
    }

    // A profile's e-mail verified while another customer signed in says nothing.
    void aProfileVerifiedAfterTheSessionEndedSaysNothing()
    {
        m_backend->on("POST", QStringLiteral("/api/v1/auth/verify-profile-info"), [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json{{"message", "Verified"}});
            answer.held = true;
            return answer;
        });
        registration().updateVerificationCode(QStringLiteral("123456"));
        // This call takes no page handle, so the change of session is the one thing that can make
        // its answer stale.
        QCoro::Task<ResponseModel> verifying = registration().verifyProfileInfo(QStringLiteral("a@b.iq"), QStringLiteral("email"));
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QCoro::waitFor(m_service->saveUserToken(QStringLiteral("tok-omar")));
        QCOMPARE(m_backend->releaseHeld(), 1);
        const ResponseModel result = QCoro::waitFor(std::move(verifying));
        QVERIFY(!result.isSuccess);
        // Not successful and without a message: a caller that shows the message of a failed result
        // has nothing to show.
        QVERIFY(!result.message);
        QVERIFY(m_messages->toasts.isEmpty());
        QVERIFY(!all().verifying());
    }

    // The page that asked is still open: its sign-in goes on as ever.
    void aSignInAnsweredWhileItsPageIsOpenSignsIn()
    {
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/login"), Json{{"token", "tok-1"}});
        // The counterpart of the test on pages left: the handle stands for a page that is still on
        // top when the answer comes, so the check must let the token through.
        m_routes->pages = {QStringLiteral("CartScreen"), QStringLiteral("LoginScreen")};
        const ResponseModel result = QCoro::waitFor(
            signIn().login(QStringLiteral("+9647801234567"), QStringLiteral("pw"), m_routes->pageHandle()));
        QVERIFY(result.isSuccess);
        QCOMPARE(storedToken(), QStringLiteral("tok-1"));
    }

    void firebaseOtpLoginFailureGoesThroughTheChecker()
    {
        // This refusal has a bare message and no "errors" list. It is shown as "invalid code",
        // with the underscore turned into a space, so the text passes through a conversion on its
        // way to the toast.
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/firebase-auth-verify"), Json{{"message", "invalid_code"}}, 403);
        QCoro::waitFor(signIn().firebaseOtpLogin(QStringLiteral("1"), QStringLiteral("+964"), QStringLiteral("s")));
        QCOMPARE(m_messages->errorTexts(), QStringList{QStringLiteral("invalid code")});
    }

    // ---- Password reset -------------------------------------------------------

    void forgetPasswordNotesWhereTheCodeWent_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("sentToMail");
        QTest::newRow("mail") << QStringLiteral("sent_to_mail") << true;
        QTest::newRow("phone") << QStringLiteral("sent_to_phone") << false;
    }

    void forgetPasswordNotesWhereTheCodeWent()
    {
        QFETCH(QString, type);
        QFETCH(bool, sentToMail);
        // The flag starts as the opposite of what is expected, so the test passes just if the
        // answer really sets it.
        passwordReset().isSentToMail(!sentToMail);
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/forgot-password"), Json{{"message", "Sent"}, {"type", type.toStdString()}});
        const auto result = QCoro::waitFor(passwordReset().forgetPassword(m_verification, QStringLiteral("+964"), QStringLiteral("phone")));
        QVERIFY(result && result->isSuccess);
        QCOMPARE(result->message, QStringLiteral("Sent"));
        QCOMPARE(passwordReset().sentToMail(), sentToMail);
        QVERIFY(!passwordReset().isForgotPasswordLoading() && !all().resending());
    }

    void anEmailNeverUsesThePhoneService()
    {
        // All the switches are on, so the kind of identity has to decide the road: an e-mail
        // address goes to the backend, a phone number to the phone service.
        m_verification = verificationConfig(1, 1, 1);
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/forgot-password"), Json{{"message", "Sent"}, {"type", "sent_to_mail"}});
        const auto byMail = QCoro::waitFor(passwordReset().forgetPassword(m_verification, QStringLiteral("a@b.iq"), QStringLiteral("email")));
        QVERIFY(byMail && byMail->isSuccess);
        QVERIFY(m_phone->requests.isEmpty());

        const auto byPhone = QCoro::waitFor(passwordReset().forgetPassword(m_verification, QStringLiteral("+964"), QStringLiteral("phone")));
        // The phone road gives no result at once, because the outcome comes later through the
        // service's callbacks. The backend's count stays at one, which is the request made for the
        // e-mail address before.
        QVERIFY(!byPhone);
        QCOMPARE(m_phone->requests.size(), 1);
        QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/auth/forgot-password")), 1);
    }

    void resetPasswordEndsOnTheLoginPageAlone()
    {
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/reset-password"), Json{{"message", "ok"}});
        const ApiResponse response = QCoro::waitFor(passwordReset().resetPassword(QStringLiteral("+964"), QStringLiteral("1"), QStringLiteral("p"), QStringLiteral("p")));
        QVERIFY(response.isOk());
        QCOMPARE(m_routes->calls.size(), 1);
        // The pages of the reset flow are cleared away, so going back cannot lead to a code that
        // has been used. The login page also learns that it was not reached by signing out.
        QCOMPARE(m_routes->calls.first().kind, RecordingNavigator::Kind::removeUntil);
        QCOMPARE(m_routes->calls.first().route, AuthRoutes::login);
        QVERIFY(m_routes->calls.first().args.get<LoginArgs>());
        QVERIFY(!m_routes->calls.first().args.get<LoginArgs>()->fromLogout);
        QCOMPARE(m_messages->toastTexts(), QStringList{getTranslated("password_reset_successfully")});
        QVERIFY(!m_messages->toasts.first().isError);
    }

    // ---- The phone-verification service ----------------------------------------

    void aLateCodeOpensVerificationWithItsId_data()
    {
        // The service may report the code while verifyPhoneNumber is still running or some time
        // after it has returned. Both orders must end the same way: one page opened and no flag
        // left up.
        QTest::addColumn<int>("when");
        QTest::newRow("before the call returns") << int(FakePhoneVerification::When::duringCall);
        QTest::newRow("after the call returned") << int(FakePhoneVerification::When::later);
    }

    void aLateCodeOpensVerificationWithItsId()
    {
        QFETCH(int, when);
        m_phone->when = FakePhoneVerification::When(when);
        m_phone->verificationId = QStringLiteral("vid-42");
        // The id that the service gives is also sent to the backend, under the key "token", so
        // that request needs an answer before the page can be expected.
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/firebase-auth-token-store"), Json::object());
        QCoro::waitFor(registration().firebaseVerifyPhoneNumber(QStringLiteral("+964"), FromPage::signUp, QStringLiteral("Ali"), QStringLiteral("Basra")));
        // The coroutine may be over before the service reports, so the opened page is waited for
        // and not asked for at once.
        QTRY_COMPARE(m_routes->calls.size(), 1);
        const VerificationArgs *args = m_routes->calls.first().args.get<VerificationArgs>();
        QVERIFY(args);
        QCOMPARE(args->verificationId, QStringLiteral("vid-42"));
        QCOMPARE(args->registrationName, QStringLiteral("Ali"));
        QCOMPARE(registration().verificationId(), QStringLiteral("vid-42"));
        QCOMPARE(lastBody(QStringLiteral("/api/v1/auth/firebase-auth-token-store")), (Json{{"identity", "+964"}, {"token", "vid-42"}}));
        QVERIFY(!all().verifying() && !all().resending());
    }

    void aResendOpensNothing()
    {
        m_phone->verificationId = QStringLiteral("vid-2");
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/firebase-auth-token-store"), Json::object());
        QCoro::waitFor(registration().firebaseVerifyPhoneNumber(QStringLiteral("+964"), FromPage::verification));
        // The new id is waited for first. An empty list of calls right after the start would prove
        // nothing, as the service might not have answered yet.
        QTRY_COMPARE(registration().verificationId(), QStringLiteral("vid-2"));
        QVERIFY(m_routes->calls.isEmpty());
    }

    void eachErrorCodeHasItsText_data()
    {
        // Two codes share the text on blocked regions, and a code without a text of its own, such
        // as "network-request-failed", falls back to the general one.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::newRow("invalid") << QStringLiteral("invalid-phone-number") << QStringLiteral("phone_auth_invalid");
        QTest::newRow("not allowed") << QStringLiteral("operation-not-allowed") << QStringLiteral("phone_auth_region_blocked");
        QTest::newRow("not authorized") << QStringLiteral("app-not-authorized") << QStringLiteral("phone_auth_region_blocked");
        QTest::newRow("too many") << QStringLiteral("too-many-requests") << QStringLiteral("phone_auth_too_many_requests");
        QTest::newRow("quota") << QStringLiteral("quota-exceeded") << QStringLiteral("phone_auth_quota_exceeded");
        QTest::newRow("other") << QStringLiteral("network-request-failed") << QStringLiteral("phone_auth_failed");
    }

    void eachErrorCodeHasItsText()
    {
        QFETCH(QString, code);
        QFETCH(QString, key);
        m_phone->failWith = code;
        QCoro::waitFor(registration().firebaseVerifyPhoneNumber(QStringLiteral("+964"), FromPage::otpLogin));
        QTRY_COMPARE(m_messages->errorTexts(), QStringList{getTranslated(key)});
        // The lookup can hand back the key itself when no text is found. The comparison above
        // would then hold without any translation, so this line makes sure that there is one.
        QVERIFY(getTranslated(key) != key);
        QVERIFY(m_routes->calls.isEmpty());
        QVERIFY(!all().verifying() && !all().resending());
    }

    void anEmptyTranslationFallsBackToEnglish()
    {
        // An entry that is present but empty counts like a missing one: the shopper gets the
        // built-in English sentence and not a blank message.
        auto table = std::make_shared<AppLocalization>(AppLocale{QStringLiteral("en"), QStringLiteral("US")});
        QVERIFY(table->loadFromJson(R"({"phone_auth_invalid": ""})"));
        // The table is shared by the whole program and loaded once for all the tests, so the
        // former one is kept here and put back at the end.
        const auto previous = AppLocalization::current();
        AppLocalization::setCurrent(table);
        QCOMPARE(RegistrationController::_phoneAuthErrorMessage(QStringLiteral("invalid-phone-number")),
                 QStringLiteral("Please enter a valid phone number."));
        AppLocalization::setCurrent(previous);
    }

    void theDefaultServiceSaysTheRegionIsBlocked()
    {
        UnavailablePhoneVerificationService service;
        QString failedWith;
        PhoneVerificationService::Callbacks callbacks;
        callbacks.failed = [&failedWith](const QString &code) { failedWith = code; };
        service.verifyPhoneNumber(QStringLiteral("+964"), std::chrono::seconds(5), callbacks);
        QVERIFY(failedWith.isEmpty()); // never inside the call
        // The failure arrives through the event loop, so a caller has finished its own setting up
        // before it is called back. The code is one of those in the table above that tell of a
        // blocked region.
        QTRY_COMPARE(failedWith, QStringLiteral("operation-not-allowed"));
    }

    // ---- Outside accounts ------------------------------------------------------

    void googleWithoutAnAccessTokenSendsNothing_data()
    {
        // An access token can be missing in two ways, as an empty text or as no value; both must
        // stop the sign-in before anything is sent.
        QTest::addColumn<std::optional<QString>>("token");
        QTest::newRow("empty") << std::optional<QString>(QString());
        QTest::newRow("none") << std::optional<QString>();
    }

    void googleWithoutAnAccessTokenSendsNothing()
    {
        QFETCH(std::optional<QString>, token);
        // The account itself is complete, so the missing access token is the sole reason for the
        // error.
        m_google->account = GoogleAccount{QStringLiteral("g-1"), QStringLiteral("a@b.iq"), QStringLiteral("Ali")};
        m_google->accessToken = token;
        QObject view;
        QCoro::waitFor(SocialLogin::googleLogin(&view, m_googleController.get(), m_social.get()));
        QCOMPARE(m_messages->errorTexts(), QStringList{getTranslated("google_sign_in_failed")});
        QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/auth/social-customer-login")), 0);
        QCOMPARE(m_google->scopes, (QStringList{QStringLiteral("email"), QStringLiteral("profile")}));
    }

    void googleSendsTheAccount()
    {
        m_google->account = GoogleAccount{QStringLiteral("g-1"), QStringLiteral("a@b.iq"), QStringLiteral("Ali")};
        m_google->accessToken = QStringLiteral("at");
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/social-customer-login"), Json{{"token", "tok"}});
        QObject view;
        QCoro::waitFor(SocialLogin::googleLogin(&view, m_googleController.get(), m_social.get()));
        // Shows where each value ends up: the access token as "token", the account's id as
        // "unique_id". The name "Ali" is not sent.
        QCOMPARE(lastBody(QStringLiteral("/api/v1/auth/social-customer-login")),
                 (Json{{"token", "at"}, {"unique_id", "g-1"}, {"medium", "google"}, {"email", "a@b.iq"}, {"guest_id", "77"}}));
        QTRY_COMPARE(m_routes->openedRoutes(), QStringList{DashboardRoutes::dashboard});
    }

    void aCancelledOrBrokenGoogleSignIn()
    {
        QObject view;
        // The fake has no account yet, which stands for a shopper who closed the sign-in window.
        // That is a choice and not an error, so nothing is said.
        QCoro::waitFor(SocialLogin::googleLogin(&view, m_googleController.get(), m_social.get()));
        QVERIFY(m_messages->toasts.isEmpty()); // cancelled: silent
        m_google->throwOnSignIn = true;
        // Besides keeping the log quiet, ignoreMessage makes the test fail if the message does not
        // come. The text names the type of the exception and not what it says.
        QTest::ignoreMessage(QtDebugMsg, "Google sign-in failed: std::runtime_error");
        QCoro::waitFor(SocialLogin::googleLogin(&view, m_googleController.get(), m_social.get()));
        QCOMPARE(m_messages->errorTexts(), QStringList{getTranslated("google_sign_in_failed")});
    }

    void facebookSaysItIsNotConfigured()
    {
        // This call is given nothing but the message sink, so it has no controller through which
        // it could sign in.
        SocialLogin::facebookLogin(*m_messages);
        QCOMPARE(m_messages->errorTexts(), QStringList{getTranslated("social_login_not_available")});
        QVERIFY(m_backend->requests().isEmpty());
    }

    void appleSendsItsCodeOrOnlyLogs()
    {
        auto apple = std::make_shared<FakeAppleSignIn>();
        // Without a credential the fake throws, and the one trace of it is this log line; the
        // shopper sees no toast, in contrast to a broken Google sign-in.
        QTest::ignoreMessage(QtDebugMsg, "Apple sign-in failed: AppleSignInUnavailable");
        QCoro::waitFor(SocialLogin::appleLogin(apple, m_social.get()));
        QVERIFY(m_messages->toasts.isEmpty());

        apple->credential = AppleIdCredential{QStringLiteral("code-1"), std::nullopt};
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/social-customer-login"), Json{{"temp_token", "tmp"}});
        QCoro::waitFor(SocialLogin::appleLogin(apple, m_social.get()));
        // Apple gives a code and no account id, so "code-1" fills both fields. The missing e-mail
        // address goes out as an empty text, not as null.
        QCOMPARE(lastBody(QStringLiteral("/api/v1/auth/social-customer-login")),
                 (Json{{"token", "code-1"}, {"unique_id", "code-1"}, {"medium", "apple"}, {"email", ""}, {"guest_id", "77"}}));
        QTRY_COMPARE(m_routes->openedRoutes(), QStringList{AuthRoutes::otpRegistration});
    }

    void appleTempTokenRegistersTheEmailThatWasSent()
    {
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/social-customer-login"), Json{{"temp_token", "tmp"}});
        SocialLoginModel model{QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("apple"), QStringLiteral("me@apple.iq")};
        QCoro::waitFor(social().socialLogin(model));
        QTRY_COMPARE(m_routes->calls.size(), 1);
        const OtpRegistrationArgs *args = m_routes->calls.first().args.get<OtpRegistrationArgs>();
        // The answer brings a temporary token but no address, so the registration page gets the
        // one that was sent with the request.
        QCOMPARE(args->identity, QStringLiteral("me@apple.iq"));
        QCOMPARE(args->tempToken, QStringLiteral("tmp"));
        QCOMPARE(m_routes->calls.first().kind, RecordingNavigator::Kind::removeUntil);
    }

    void socialLoginAnswersRoute_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<bool>("signsIn");
        QTest::addColumn<int>("codeRequests");
        // The last column counts code requests. A token leads to the dashboard and a temporary
        // token to the registration page, both without any code being asked for.
        QTest::newRow("token") << Json{{"token", "tok"}} << QStringList{DashboardRoutes::dashboard} << true << 0;
        QTest::newRow("temp token") << Json{{"temp_token", "tmp"}} << QStringList{AuthRoutes::otpRegistration} << false << 0;
        QTest::newRow("user") << Json{{"user", Json{{"id", 3}, {"email", "a@b.iq"}}}} << QStringList{AuthRoutes::existingAccount} << false << 0;
        // The two fields do not exclude each other: the sheet for the existing account opens
        // first, and the token still signs in and opens the dashboard after it.
        QTest::newRow("user and token") << Json{{"token", "tok"}, {"user", Json{{"id", 3}}}}
                                        << QStringList{AuthRoutes::existingAccount, DashboardRoutes::dashboard} << true << 0;
        // The profile record takes is_phone_verified as a number: with a boolean it cannot
        // be read, so no sheet shows, and the code road still starts.
        QTest::newRow("unverified phone") << Json{{"user", Json{{"phone", "+9647801234568"}, {"is_phone_verified", false}}}}
                                          << QStringList{AuthRoutes::verification} << false << 1;
        // Empty tokens and no user lead nowhere, and without an error text in the answer there is
        // no toast either.
        QTest::newRow("none") << Json{{"token", ""}, {"temp_token", ""}} << QStringList{} << false << 0;
    }

    void socialLoginAnswersRoute()
    {
        QFETCH(Json, answer);
        QFETCH(QStringList, routes);
        QFETCH(bool, signsIn);
        QFETCH(int, codeRequests);
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/social-customer-login"), answer);
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/check-phone"), Json{{"token", "active"}});
        SocialLoginModel model{QStringLiteral("t"), QStringLiteral("u"), QStringLiteral("google"), QStringLiteral("a@b.iq")};
        QCoro::waitFor(social().socialLogin(model));
        QTRY_COMPARE(m_routes->openedRoutes(), routes);
        QCOMPARE(signedIn(), signsIn);
        QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/auth/check-phone")), codeRequests);
        if (routes.contains(AuthRoutes::existingAccount)) {
            // The question about the existing account is an overlay of full height, not a page. It
            // carries the medium on so that the later check can name it.
            const RecordingNavigator::Call *sheet = m_routes->last(RecordingNavigator::Kind::overlay);
            QVERIFY(sheet);
            QVERIFY(sheet->options.fullHeight);
            QCOMPARE(sheet->args.get<ExistingAccountArgs>()->loginMedium, QStringLiteral("google"));
        }
        QVERIFY(m_messages->toasts.isEmpty());
        QVERIFY(!all().signingIn());
    }

    void routeWithNothingShowsTheError()
    {
        SocialRoute target;
        target.errorMessage = QStringLiteral("Account blocked");
        // Marked as a success but with nothing to go on, so its error text is what remains to be
        // shown.
        QCoro::waitFor(SocialLogin::route(m_social.get(), true, target));
        target.token = QStringLiteral("tok");
        // The reverse: there is a token now, but the step is marked as failed, and the mark wins.
        // The same text is shown again and no page opens.
        QCoro::waitFor(SocialLogin::route(m_social.get(), false, target));
        QCOMPARE(m_messages->errorTexts(), (QStringList{QStringLiteral("Account blocked"), QStringLiteral("Account blocked")}));
        QVERIFY(m_routes->calls.isEmpty());
    }

    void existingAccountCheckAnswers_data()
    {
        // The result's message is a word that names what came back, "token" or "tempToken", and
        // not the token or the backend's text. With neither there is no message, yet the result is
        // still a success, so a caller must look at the message before it goes on.
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("signsIn");
        QTest::newRow("token") << Json{{"token", "tok"}} << QStringLiteral("token") << true;
        QTest::newRow("temp token") << Json{{"temp_token", "tmp"}} << QStringLiteral("tempToken") << false;
        QTest::newRow("neither") << Json::object() << QString() << false;
        QTest::newRow("empty token") << Json{{"token", ""}} << QString() << false;
    }

    void existingAccountCheckAnswers()
    {
        QFETCH(Json, answer);
        QFETCH(QString, message);
        QFETCH(bool, signsIn);
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/existing-account-check"), answer);
        const auto result = QCoro::waitFor(social().existingAccountCheck(QStringLiteral("a@b.iq"), QStringLiteral("google"), 0));
        QVERIFY(result.first && result.first->isSuccess);
        QCOMPARE(result.first->message.value_or(QStringLiteral("<none>")), message);
        QCOMPARE(signedIn(), signsIn);
    }

    // The password sign-in form shows the last registration's error; a new sign-in starts
    // without it, though the registration is another flow's.
    void aPasswordSignInClearsTheRegistrationsError()
    {
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/registration-with-otp"), failed("Name taken"), 403);
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/login"), failed("Wrong password"), 403);
        QCoro::waitFor(registration().registerWithOtp(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("+964"), QStringLiteral("t")));
        QCOMPARE(registration().loginErrorMessage(), QStringLiteral("Name taken"));
        // The combined view passes on the registration's error, which is how the sign-in form
        // comes to show it.
        QCOMPARE(all().loginErrorMessage(), QStringLiteral("Name taken"));
        QCoro::waitFor(signIn().login(QStringLiteral("+964"), QStringLiteral("pw")));
        // This login has failed too, but its "Wrong password" does not take the place of the old
        // text; the field is simply empty.
        QCOMPARE(all().loginErrorMessage(), QString());
    }

    // A code sign-in whose answer asks to finish the account registers through the
    // registration flow, and each flow's busy flags are down once it is over.
    void aCodeSignInRegistersThroughTheRegistrationFlow()
    {
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/firebase-auth-verify"), Json{{"temp_token", "tmp"}});
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/registration-with-otp"), Json{{"token", "tok-new"}});
        // Listens to the registration controller alone, so a flag raised in the sign-in controller
        // on its behalf would not be counted.
        QSignalSpy registrationTold(&registration(), &ChangeNotifier::changed);
        QCoro::waitFor(signIn().firebaseOtpLogin(QStringLiteral("123456"), QStringLiteral("+9647701234567"), QStringLiteral("s-1"),
                                                 false, QStringLiteral("Ali Hassan Kareem"), QStringLiteral("Basra")));
        QCOMPARE(storedToken(), QStringLiteral("tok-new"));
        // The temporary token from the code check is carried over into the registration's body,
        // which ties the two requests to one sign-in.
        QCOMPARE(lastBody(QStringLiteral("/api/v1/auth/registration-with-otp"))["temp_token"], Json("tmp"));
        QVERIFY(registrationTold.size() >= 2); // raised and lowered where its own listeners hear it
        QVERIFY(!all().verifying());
        QCOMPARE(lastOpened()->route, DashboardRoutes::dashboard);
    }

    void socialRegistrationWithoutTokensFails()
    {
        // An empty token counts as none, and there is no temporary token either. With no message
        // to fall back on, the general text is kept in the social controller's own error field.
        m_backend->onJson("POST", QStringLiteral("/api/v1/auth/registration-with-social-media"), Json{{"token", ""}});
        const auto result = QCoro::waitFor(social().registerWithSocialMedia(QStringLiteral("A"), QStringLiteral("a@b.iq"), QStringLiteral("+964")));
        QVERIFY(!result.first.isSuccess);
        QVERIFY(!signedIn());
        QCOMPARE(social().loginErrorMessage(), getTranslated("verification_failed"));
    }

    void removeGoogleLogInDisconnectsAFreshClient()
    {
        // No sign-in has run before this, so a disconnect must not depend on an account being
        // held. The scopes stay empty, where googleLogin asks for "email" and "profile".
        social().removeGoogleLogIn();
        QCOMPARE(m_google->disconnects, 1);
        QVERIFY(m_google->scopes.isEmpty());
    }

    // ---- Records --------------------------------------------------------------

    void signUpAndSocialModelsWriteTheirKeysInOrder()
    {
        // Fields left unset are written as null and not left out, except the referral code, which
        // is an empty text. The phone number is put into the e-mail field as well, and both are
        // written as they stand.
        SignUpModel model;
        model.phone = QStringLiteral("+964");
        model.email = QStringLiteral("+964");
        QCOMPARE(QString::fromStdString(model.toJson().dump()),
                 QStringLiteral(R"({"f_name":null,"l_name":null,"phone":"+964","email":"+964","password":null,"referral_code":""})"));
        QCOMPARE(fromPageText(FromPage::login), QStringLiteral("FromPage.login"));
        QCOMPARE(fromPageText(FromPage::forgetPassword), QStringLiteral("FromPage.forgetPassword"));
    }

    void profileModelReadsItsNumbers_data()
    {
        // The counts may come as numbers or as texts, so "5" and 5 must both be read as 5. The
        // first row has no loyalty points at all and must give zero, not an unreadable record.
        QTest::addColumn<Json>("json");
        QTest::addColumn<double>("loyalty");
        QTest::addColumn<qint64>("referrals");
        QTest::addColumn<double>("orders");
        QTest::newRow("texts") << Json{{"id", 1}, {"referral_user_count", "5"}, {"orders_count", "3"}} << 0.0 << qint64(5) << 3.0;
        QTest::newRow("numbers") << Json{{"id", 1}, {"loyalty_point", 12.5}, {"referral_user_count", 5}, {"orders_count", 3}} << 12.5 << qint64(5) << 3.0;
    }

    void profileModelReadsItsNumbers()
    {
        QFETCH(Json, json);
        QFETCH(double, loyalty);
        QFETCH(qint64, referrals);
        QFETCH(double, orders);
        const auto profile = readRecord<ProfileModel>(JsonValue(json));
        QVERIFY(profile);
        // Compared as Money, so the expected 12.5 goes through the same conversion as the type
        // itself offers.
        QCOMPARE(profile->loyalty_point, Money::fromDouble(loyalty));
        QCOMPARE(profile->referral_user_count, referrals);
        QCOMPARE(profile->orders_count, orders);
    }

    void profileModelWritesThirteenKeysInOrder()
    {
        // The referral code and the phone mark are in the input but not among the keys written.
        // Writing is not the mirror of reading, so a profile read back from its own output would
        // lack them.
        const auto profile = readRecord<ProfileModel>(JsonValue(Json{{"id", 4}, {"f_name", "Ali"}, {"referral_code", "R"}, {"is_phone_verified", 1}}));
        QVERIFY(profile);
        const Json written = profile->toJson();
        QStringList keys;
        for (auto it = written.begin(); it != written.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"id", "name", "_method", "f_name", "l_name", "phone", "image", "email",
                                    "email_verified_at", "created_at", "updated_at", "wallet_balance", "loyalty_point"}));
        // The input had no loyalty points; they are written as the number 0.0 and not as null.
        QCOMPARE(profile->toJson()["loyalty_point"], Json(0.0));
        // An id that is no number makes the whole record unreadable, so the caller gets no profile
        // instead of one with a made-up id.
        QVERIFY(!readRecord<ProfileModel>(JsonValue(Json{{"id", "four"}})));
    }
};

QORVEL_TEST_MAIN(AuthOperationsTest)
#include "tst_auth_operations.moc"
