// The account operations against the sample shop's account module, end to end.
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/password_reset_controller.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/controllers/social_sign_in_controller.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/domain/services/auth_service.h"
#include "utill/app_constants.h"

#include "recording_navigation.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

namespace {
// This account can sign in with kPassword straight away. The reset test changes that password,
// which touches no other test because each one starts from its own state file.
const QString kCustomer = QStringLiteral("+9647801234567");
// The password is right for this account, but its phone is unconfirmed: login() reports failure
// and opens the code page, and only verifyPhone() brings the token.
const QString kUnverified = QStringLiteral("+9647801234568");
const QString kPassword = QStringLiteral("qorvel-sample");
} // namespace

// Every test builds its own Run in its own temporary directory, so accounts and tokens never pass
// from one test to another. The controllers return coroutines; QCoro::waitFor runs an event loop
// until the task ends, so the steps of a test happen strictly one after the other.
class AuthSampleTest : public QObject
{
    Q_OBJECT

private:
    // One run of the sample shop with its state file, and a program's account layer on it.
    struct Run
    {
        // Builds from the bottom up, because the HTTP client needs the server's base URL and the
        // later controllers take references to the earlier ones. The outcome of listen() is kept
        // in started for the tests to check: a QVERIFY in here would leave the constructor, not
        // the test.
        explicit Run(const QString &stateFile, const QString &settingsFile)
            : sample({registerAuth}, options(stateFile))
        {
            started = sample.listen();
            settings = std::make_shared<SettingsStore>(settingsFile);
            dio = std::make_shared<DioClient>(sample.baseUrl(), std::make_shared<HttpTransport>(),
                                              std::make_shared<LoggingInterceptor>(), settings);
            routes = std::make_shared<RecordingNavigator>();
            messages = std::make_shared<RecordingMessageSink>();
            // Read from the shop object and not over HTTP, so the verification settings are in
            // place before a controller asks for them.
            const nlohmann::ordered_json config = sample.shop().json(QStringLiteral("api/v1/config.json"));
            verification = CustomerVerification::fromJson(JsonValue(config["customer_verification"]));
            AuthEnvironment env;
            env.routes = routes;
            // Captures this and reads verification at the moment of the call. A Run must therefore
            // stay at the address where it was built.
            env.customerVerification = [this] { return std::optional<CustomerVerification>(verification); };
            auth = std::make_unique<AuthController>(
                std::make_shared<AuthService>(std::make_shared<AuthRepository>(dio, settings)), messages);
            registration = std::make_unique<RegistrationController>(*auth, env);
            signIn = std::make_unique<SignInController>(*auth, *registration, env);
            passwordReset = std::make_unique<PasswordResetController>(*auth, *registration, env);
            social = std::make_unique<SocialSignInController>(*auth, *signIn, env);
        }
        // Static, because the constructor calls it in its initialiser list, before any member
        // exists.
        static SampleShop::Options options(const QString &stateFile)
        {
            SampleShop::Options o;
            o.stateFile = stateFile;
            return o;
        }
        // Looks for the token in the settings and asks no controller, so it shows that the token
        // was really stored.
        bool signedIn() const { return settings->containsKey(QString::fromLatin1(AppConstants::userLoginToken)); }

        // Declared first and so destroyed last: the controllers and the client are gone before the
        // server they talk to.
        SampleShopFixture sample;
        bool started = false;
        std::shared_ptr<SettingsStore> settings;
        std::shared_ptr<DioClient> dio;
        std::shared_ptr<RecordingNavigator> routes;
        std::shared_ptr<RecordingMessageSink> messages;
        CustomerVerification verification;
        // The controllers below are built on *auth. Members are destroyed in reverse order, so
        // auth has to stay above them.
        std::unique_ptr<AuthController> auth;
        std::unique_ptr<RegistrationController> registration;
        std::unique_ptr<SignInController> signIn;
        std::unique_ptr<PasswordResetController> passwordReset;
        std::unique_ptr<SocialSignInController> social;
    };

private Q_SLOTS:
    void aNewNumberSignsInByCodeAndRegisters()
    {
        QTemporaryDir dir;
        Run run(dir.filePath(QStringLiteral("state.json")), dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(run.started);
        const QString number = QStringLiteral("+9647709876543");
        const ResponseModel asked = QCoro::waitFor(run.signIn->checkPhoneForOtp(number, FromPage::otpLogin));
        QVERIFY(asked.isSuccess);
        QCOMPARE(run.routes->openedRoutes(), QStringList{AuthRoutes::verification});

        // The code is no argument of verifyPhoneForOtp(); it is left in the registration
        // controller that signIn was built with, so it must be set before the call.
        run.registration->updateVerificationCode(QStringLiteral("123456"));
        const auto checked = QCoro::waitFor(run.signIn->verifyPhoneForOtp(number));
        QVERIFY(checked.first && checked.first->isSuccess);
        // The second half of the pair is a temporary token, present when the number has no account
        // yet. It only serves registerWithOtp(), hence no login token is stored at this point.
        QVERIFY(checked.second);
        QVERIFY(!run.signedIn());

        const ResponseModel registered = QCoro::waitFor(
            run.registration->registerWithOtp(QStringLiteral("New Customer"), QStringLiteral("Basra"), number, *checked.second));
        QVERIFY(registered.isSuccess);
        QVERIFY(run.signedIn());

        // The account outlives the run: the next code sign-in gives a token at once.
        run.auth->clearSharedData();
        // Same state file, new settings file: the server remembers the account, while the client
        // starts without a token. The signedIn() check at the end can then only be met by this
        // second sign-in.
        Run next(dir.filePath(QStringLiteral("state.json")), dir.filePath(QStringLiteral("settings2.ini")));
        QVERIFY(next.started);
        QCoro::waitFor(next.signIn->checkPhoneForOtp(number, FromPage::otpLogin));
        next.registration->updateVerificationCode(QStringLiteral("123456"));
        const auto again = QCoro::waitFor(next.signIn->verifyPhoneForOtp(number));
        QVERIFY(again.first && again.first->isSuccess);
        // No temporary token this time, because the number is already registered.
        QVERIFY(!again.second);
        QVERIFY(next.signedIn());
    }

    void theSampleCustomerResetsThePassword()
    {
        QTemporaryDir dir;
        Run run(dir.filePath(QStringLiteral("state.json")), dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(run.started);
        QVERIFY(QCoro::waitFor(run.signIn->login(kCustomer, kPassword)).isSuccess);
        QVERIFY(run.signedIn());
        QCoro::waitFor(run.auth->logOut());
        run.auth->clearSharedData();
        // Without this check a token left from the first login would make the signedIn() checks
        // further down meaningless.
        QVERIFY(!run.signedIn());

        const auto sent = QCoro::waitFor(run.passwordReset->forgetPassword(run.verification, kCustomer, QStringLiteral("phone")));
        QVERIFY(sent && sent->isSuccess);
        QVERIFY(!run.passwordReset->sentToMail());
        run.registration->updateVerificationCode(QStringLiteral("123456"));
        QVERIFY(QCoro::waitFor(run.registration->verifyToken(kCustomer)).isSuccess);
        const QString newPassword = QStringLiteral("new-secret-1");
        // The code is passed explicitly here, although verifyToken() took it from the registration
        // controller a moment ago.
        const ApiResponse reset = QCoro::waitFor(run.passwordReset->resetPassword(kCustomer, QStringLiteral("123456"), newPassword, newPassword));
        QVERIFY(reset.isOk());
        QCOMPARE(run.routes->calls.last().route, AuthRoutes::login);

        QVERIFY(!QCoro::waitFor(run.signIn->login(kCustomer, kPassword)).isSuccess);
        // Counts from the start of the run, so it also shows that the reset itself raised no
        // error.
        QCOMPARE(run.messages->errorTexts().size(), 1);
        QVERIFY(!run.signedIn());
        QVERIFY(QCoro::waitFor(run.signIn->login(kCustomer, newPassword)).isSuccess);
        QVERIFY(run.signedIn());
    }

    void theUnverifiedCustomerIsAskedForACode()
    {
        QTemporaryDir dir;
        Run run(dir.filePath(QStringLiteral("state.json")), dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(run.started);
        const ResponseModel result = QCoro::waitFor(run.signIn->login(kUnverified, kPassword));
        QVERIFY(!result.isSuccess);
        QCOMPARE(run.routes->openedRoutes(), QStringList{AuthRoutes::verification});
        run.registration->updateVerificationCode(QStringLiteral("123456"));
        // Confirming the phone is enough to sign in; the password is not asked for again.
        QVERIFY(QCoro::waitFor(run.registration->verifyPhone(kUnverified)).isSuccess);
        QVERIFY(run.signedIn());
    }

    void outsideSignInIsNotAvailableAndGuestIdsAreNew()
    {
        QTemporaryDir dir;
        Run run(dir.filePath(QStringLiteral("state.json")), dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(run.started);
        QCoro::waitFor(run.social->socialLogin(SocialLoginModel{QStringLiteral("t"), QStringLiteral("u"), QStringLiteral("google"), QStringLiteral("a@b.iq")}));
        QCOMPARE(run.messages->errorTexts(), QStringList{QStringLiteral("This sign-in is not available in the sample shop.")});
        QCoro::waitFor(run.auth->getGuestIdUrl());
        const QString first = run.auth->getGuestToken();
        QCoro::waitFor(run.auth->getGuestIdUrl());
        QVERIFY(first != QStringLiteral("1"));
        // getGuestIdUrl() asks for a new id at each call and replaces the stored one. Keeping an
        // id that a guest already has is up to the caller.
        QVERIFY(run.auth->getGuestToken() != first);
    }
};

QORVEL_TEST_MAIN(AuthSampleTest)
#include "tst_auth_sample.moc"
