/*
 * Drives the account and session code against a fake HTTP backend and real files on disk, then
 * checks what is left behind: stored settings, request headers, change signals and toasts. Before
 * each test the user data is wiped, the backend's address is written to the settings file, and
 * only then are the services built, so that they come up pointing at the fake. start() may run
 * again inside a test, which acts as a restart of the program: the objects are rebuilt while the
 * files stay. Controllers are therefore looked up anew on each use, and a pointer taken before a
 * restart must not be used after it. Asynchronous calls are run to their end in place, so the
 * checks can follow as plain statements.
 */
#include "app_context.h"
#include "core/session/guest_id_source.h"
#include "core/session/session.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/secret_store.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/password_reset_controller.h"
#include "features/auth/controllers/social_sign_in_controller.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "helper/json_full.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using Json = nlohmann::ordered_json;
// Lets the toggleIsNumberLogin table carry an optional as a column, where an unset value is a case
// of its own beside true and false.
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {
const QString kGuestIdPath = QStringLiteral("/api/v1/get-guest-id");

QByteArray authorizationOf(const DioClient &dio)
{
    for (const auto &[name, value] : dio.headers())
        if (name == "Authorization")
            return value;
    return "<none>";
}

using TestEnv::fileBytes;
} // namespace

// Qt Test runs init() and cleanup() around each test and around each row of a table, and fills a
// table from the slot of the same name ending in _data. Only the backend lives through the whole
// run.
class SessionTest : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;
    // Made in init() and deleted in cleanup(). It outlives a second start() within a test, so the
    // restarted program gets the same navigator.
    Navigator *m_navigator = nullptr;

    // Tears down what a former call built and builds it again, without touching the files on disk.
    // On failure it returns before a context is attached, so the lookups below must not be used
    // then.
    bool start()
    {
        navigatorKey.reset();
        sl.reset();
        QString error;
        // The leading :: is needed: inside this class a plain init would name the test's own
        // init() slot instead of the program's start-up function.
        if (!QCoro::waitFor(::init(&error))) {
            qWarning() << "init failed:" << error;
            return false;
        }
        RootContext &context = navigatorKey.attach();
        // The navigator has to exist by now, which is why init() creates it before it calls
        // start().
        context.setNavigator(m_navigator);
        return true;
    }

    AuthController *auth() { return navigatorKey.currentContext()->read<AuthController>(); }
    SignInController *signIn() { return navigatorKey.currentContext()->read<SignInController>(); }
    RegistrationController *registration() { return navigatorKey.currentContext()->read<RegistrationController>(); }
    std::shared_ptr<SettingsStore> settings() { return sl.get<SettingsStore>(); }
    // Goes through the service rather than a sign-in request, so a test can be signed in without
    // the backend answering anything. waitFor runs the event loop until the coroutine has
    // finished.
    void saveToken(const QString &token) { QCoro::waitFor(sl.get<AuthServiceInterface>()->saveUserToken(token)); }
    void fetchGuestId() { QCoro::waitFor(auth()->getGuestIdUrl()); }

private Q_SLOTS:
    // Started once for all tests, and before the first init(), which needs the backend's address.
    void initTestCase() { QVERIFY(m_backend.start()); }

    void init()
    {
        TestEnv::wipeUserData();
        const QString path = SettingsStore::defaultPath();
        // The folder must exist before the settings file is written; mkpath also succeeds when it
        // is already there.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSettings stored(path, QSettings::IniFormat);
        stored.setValue(QString::fromLatin1(AppConstants::baseUrlKey), m_backend.baseUrl());
        // Forces the address out to the file, since start() below builds the settings store from
        // what is on disk.
        stored.sync();
        // Handlers and recorded requests of the former test would otherwise leak into this one,
        // and checks such as "exactly one request" would count them.
        m_backend.removeHandlers();
        m_backend.clearRequests();
        m_navigator = new Navigator;
        m_navigator->resize(800, 600);
        QVERIFY(start());
    }

    void cleanup()
    {
        // The context holds a pointer to the navigator, so the context and the services go first
        // and the navigator is deleted last.
        navigatorKey.reset();
        sl.reset();
        delete m_navigator;
        m_navigator = nullptr;
    }

    // Guest identity ------------------------------------------------------------------

    void guestIdIsStoredAsText_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("number") << QByteArray(R"({"guest_id": 4711})") << QStringLiteral("4711");
        QTest::newRow("text") << QByteArray(R"({"guest_id": "g-93"})") << QStringLiteral("g-93");
        // This is 2 to the power of 53, plus 1, the first whole number a double cannot hold. Read
        // through a double it would come out as 9007199254740992, so the row fails if the id ever
        // passes through floating point.
        QTest::newRow("big number") << QByteArray(R"({"guest_id": 9007199254740993})")
                                    << QStringLiteral("9007199254740993");
    }

    void guestIdIsStoredAsText()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, stored);
        m_backend.on("GET", kGuestIdPath, [answer](const RecordedRequest &) {
            return FakeResponse::text(answer, 200, "application/json");
        });
        QSignalSpy changed(auth(), &ChangeNotifier::changed);
        fetchGuestId();
        QCOMPARE(auth()->getGuestToken(), stored);
        // The fallback text makes a missing key fail the comparison visibly instead of passing for
        // an empty value.
        QCOMPARE(settings()->getString(QString::fromLatin1(AppConstants::guestId)).value_or(QStringLiteral("<none>")), stored);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m_backend.requestsTo(kGuestIdPath).first().method, QByteArray("GET"));
    }

    // Five unusable answers, each run twice, give ten rows: once with no id stored before and once
    // with "77" stored. The suffix keeps the row names distinct.
    void aGuestIdAnswerWithoutAnIdStoresNothing_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("hadOne");
        for (bool hadOne : {false, true}) {
            const char *suffix = hadOne ? " (keeps the stored id)" : " (stays guest 1)";
            QTest::addRow("no key%s", suffix) << QByteArray(R"({"message": "ok"})") << hadOne;
            QTest::addRow("null%s", suffix) << QByteArray(R"({"guest_id": null})") << hadOne;
            QTest::addRow("empty text%s", suffix) << QByteArray(R"({"guest_id": ""})") << hadOne;
            // An id nested inside an object does not count as an id, and neither does a number in
            // a bare array in the row below.
            QTest::addRow("object%s", suffix) << QByteArray(R"({"guest_id": {"id": 3}})") << hadOne;
            QTest::addRow("array body%s", suffix) << QByteArray(R"([4711])") << hadOne;
        }
    }

    void aGuestIdAnswerWithoutAnIdStoresNothing()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, hadOne);
        if (hadOne)
            settings()->setString(QString::fromLatin1(AppConstants::guestId), QStringLiteral("77"));
        m_backend.on("GET", kGuestIdPath, [answer](const RecordedRequest &) {
            return FakeResponse::text(answer, 200, "application/json");
        });
        QSignalSpy changed(auth(), &ChangeNotifier::changed);
        fetchGuestId();
        // Without a stored id the guest reads as "1". The next check shows that this is only a
        // default for reading: the key itself is still absent from the settings.
        QCOMPARE(auth()->getGuestToken(), hadOne ? QStringLiteral("77") : QStringLiteral("1"));
        QCOMPARE(settings()->containsKey(QString::fromLatin1(AppConstants::guestId)), hadOne);
        // Listeners are told once even though nothing was stored, so a page waiting for the fetch
        // to end still hears of it.
        QCOMPARE(changed.size(), 1);
        // An answer with status 200 but no usable id stays silent; only a failed request, as in
        // the next test, shows a toast.
        QVERIFY(!m_navigator->toastHost()->isShowing());
    }

    // A 500 answer leaves the stored id as it was and still tells one change, but unlike an answer
    // without an id it also raises an error toast with a text.
    void aFailedGuestIdRequestKeepsTheIdAndShowsTheError()
    {
        settings()->setString(QString::fromLatin1(AppConstants::guestId), QStringLiteral("77"));
        m_backend.on("GET", kGuestIdPath, [](const RecordedRequest &) {
            return FakeResponse::json(Json{{"message", "down"}}, 500);
        });
        QSignalSpy changed(auth(), &ChangeNotifier::changed);
        fetchGuestId();
        QCOMPARE(auth()->getGuestToken(), QStringLiteral("77"));
        QCOMPARE(changed.size(), 1);
        QVERIFY(m_navigator->toastHost()->isShowing());
        QVERIFY(m_navigator->toastHost()->currentIsError());
        QVERIFY(!m_navigator->toastHost()->currentMessage().isEmpty());
    }

    // Requests ----------------------------------------------------------------------

    void logOutSendsAGetToTheLogoutPath()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/auth/logout"), Json{{"message", "bye"}});
        QCoro::waitFor(auth()->logOut());
        const auto sent = m_backend.requestsTo(QStringLiteral("/api/v1/auth/logout"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("GET"));
    }

    // Unlike a failed guest id request, a 500 answer to the logout call raises no toast.
    void aFailedLogOutShowsNothing()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/auth/logout"), Json{{"message", "no"}}, 500);
        QCoro::waitFor(auth()->logOut());
        QVERIFY(!m_navigator->toastHost()->isShowing());
    }

    void setCurrentLanguageSendsTheBodyInItsOrder()
    {
        const QString path = QStringLiteral("/api/v1/customer/language-change");
        m_backend.onJson("POST", path, Json{{"message", "ok"}});
        QCoro::waitFor(auth()->setCurrentLanguage(QStringLiteral("en")));
        const auto sent = m_backend.requestsTo(path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("POST"));
        // Compared byte for byte, so the order of the two keys and the absence of spaces are part
        // of what is checked. The request itself goes out as a POST while the body names "put".
        QCOMPARE(sent.first().body, QByteArray(R"({"current_language":"en","_method":"put"})"));
    }

    // Identity queries --------------------------------------------------------------

    void identityOfAGuest()
    {
        QVERIFY(!auth()->isLoggedIn());
        QCOMPARE(auth()->getUserToken(), QString());
        QCOMPARE(auth()->getGuestToken(), QStringLiteral("1"));
    }

    void identityOfASignedInCustomer()
    {
        saveToken(QStringLiteral("tok-a1"));
        QVERIFY(auth()->isLoggedIn());
        QCOMPARE(auth()->getUserToken(), QStringLiteral("tok-a1"));
        // Signing in does not create a guest id; with none stored, the default "1" is still what
        // is read.
        QCOMPARE(auth()->getGuestToken(), QStringLiteral("1"));
        QCOMPARE(authorizationOf(*sl.get<DioClient>()), QByteArray("Bearer tok-a1"));
    }

    void anEmptyTokenIsNoSignIn()
    {
        // A real token is saved and cleared first, so the checks below also show that nothing of
        // it comes back when an empty one is saved.
        saveToken(QStringLiteral("tok-before"));
        auth()->clearSharedData();
        saveToken(QString());
        QVERIFY(!auth()->isLoggedIn());
        QVERIFY(!settings()->containsKey(QString::fromLatin1(AppConstants::userLoginToken)));
        // The header is still present with nothing after "Bearer ", rather than being removed.
        QCOMPARE(authorizationOf(*sl.get<DioClient>()), QByteArray("Bearer "));
        // Flushes pending changes, so that reading the raw file shows the current state and not an
        // earlier one.
        settings()->sync();
        QVERIFY(!fileBytes(SettingsStore::defaultPath()).contains("user_login_token"));
    }

    void theRunsSessionIsTheAccounts()
    {
        Session *session = runController<Session>();
        QVERIFY(session);
        // Compares addresses, not contents: the session found for the run and the one inside the
        // account must be the same object.
        QCOMPARE(session, &auth()->session());
        // Three spies share the rest of the test and are not reset, so the counts below add up: 1
        // after the first end, 2 after the second, 3 after the guest id fetch and 4 after the
        // account's own notification.
        QSignalSpy sessionChanged(session, &ChangeNotifier::changed);
        QSignalSpy accountChanged(auth(), &ChangeNotifier::changed);
        QSignalSpy cleared(auth(), &AuthController::sharedDataCleared);

        saveToken(QStringLiteral("tok-s1"));
        QVERIFY(session->isLoggedIn());
        QCOMPARE(session->userToken(), QStringLiteral("tok-s1"));

        // A 401's end: the sign-out list first, then one change told by both.
        QVERIFY(session->end());
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(sessionChanged.count(), 1);
        QCOMPARE(accountChanged.count(), 1);
        QVERIFY(!auth()->isLoggedIn());
        // The next of a burst finds nothing to end, and clears and tells all the same.
        QVERIFY(!session->end());
        QCOMPARE(cleared.count(), 2);
        QCOMPARE(sessionChanged.count(), 2);
        QCOMPARE(accountChanged.count(), 2);

        // A guest id fetched, or a change the account tells, is the session's too, once.
        m_backend.on("GET", kGuestIdPath, [](const RecordedRequest &) {
            return FakeResponse::json(Json{{"guest_id", 4712}});
        });
        fetchGuestId();
        QCOMPARE(session->guestId(), QStringLiteral("4712"));
        // Both counts go from 2 to 3. If the account and the session passed each other's changes
        // back and forth, one of them would rise by more than one.
        QCOMPARE(sessionChanged.count(), 3);
        QCOMPARE(accountChanged.count(), 3);
        auth()->notifyListeners();
        QCOMPARE(sessionChanged.count(), 4);
        QCOMPARE(accountChanged.count(), 4);

        // The requests' guest id is the session's.
        QCOMPARE((*sl.get<GuestIdSource>())(), QStringLiteral("4712"));
    }

    // Clearing drops the token and the guest id together: "77" is stored at first, and "1" is read
    // afterwards. clearGuestId(), tested below, leaves the token alone.
    void clearSharedDataEndsTheSessionAndTheHeader()
    {
        settings()->setString(QString::fromLatin1(AppConstants::guestId), QStringLiteral("77"));
        saveToken(QStringLiteral("tok-old"));
        QVERIFY(auth()->clearSharedData());
        QVERIFY(!auth()->isLoggedIn());
        QCOMPARE(auth()->getUserToken(), QString());
        QCOMPARE(auth()->getGuestToken(), QStringLiteral("1"));
        QCOMPARE(authorizationOf(*sl.get<DioClient>()), QByteArray("Bearer "));

        // The next request no longer carries the old token.
        fetchGuestId();
        const auto sent = m_backend.requestsTo(kGuestIdPath);
        QCOMPARE(sent.size(), 1);
        // The value set is "Bearer " with a trailing space, which carries no meaning in an HTTP
        // header and may be lost on the way, so it is trimmed before the comparison.
        QCOMPARE(sent.first().header("Authorization").trimmed(), QByteArray("Bearer"));

        // And the next sign-in's token goes out at once.
        saveToken(QStringLiteral("tok-new"));
        fetchGuestId();
        // Two requests have gone to this path by now, and the last one is the one made with the
        // new token.
        QCOMPARE(m_backend.requestsTo(kGuestIdPath).last().header("Authorization"), QByteArray("Bearer tok-new"));
    }

    void clearGuestIdDropsOnlyTheGuestId()
    {
        settings()->setString(QString::fromLatin1(AppConstants::guestId), QStringLiteral("77"));
        saveToken(QStringLiteral("tok-keep"));
        QVERIFY(auth()->clearGuestId());
        QCOMPARE(auth()->getGuestToken(), QStringLiteral("1"));
        QVERIFY(auth()->isLoggedIn());
    }

    // The token store ---------------------------------------------------------------

    void theTokenSurvivesARestartOutsideTheSettingsFile()
    {
        const QString token = QStringLiteral("tok-7c1e55aa");
        saveToken(token);
        // Only start() runs again, not init(), so the user data is not wiped and the token has to
        // come back from disk.
        QVERIFY(start());
        QVERIFY(auth()->isLoggedIn());
        QCOMPARE(auth()->getUserToken(), token);
        QCOMPARE(authorizationOf(*sl.get<DioClient>()), QByteArray("Bearer tok-7c1e55aa"));

        // Only the presence marker is in the settings file.
        settings()->sync();
        // The raw bytes are searched rather than the store asked, because the store would hand out
        // the token wherever it is kept. The key's name must be found and the token's text must
        // not.
        const QByteArray ini = fileBytes(SettingsStore::defaultPath());
        QVERIFY(ini.contains("user_login_token"));
        QVERIFY(!ini.contains(token.toUtf8()));

        // Without a credential store the token is in a file only this user can read.
        QVERIFY(settings()->secrets()->usingFallbackFile());
        const QString fallback = SecretStore::fallbackPath();
        QVERIFY(fileBytes(fallback).contains(token.toUtf8()));
        // Holds the read, write and execute bits of the group and of others, but none of the
        // owner's. Combined with the file's permissions it must leave nothing: a mode of 0600
        // gives 0, while 0640 would leave the group's read bit.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(fallback) & others, QFileDevice::Permissions());
        // The folder is held to the same rule, so other users cannot list or enter it either.
        QCOMPARE(QFile::permissions(QFileInfo(fallback).absolutePath()) & others, QFileDevice::Permissions());
    }

    void aTokenLeftInTheSettingsFileMovesOut()
    {
        // An older run kept the token in the clear.
        navigatorKey.reset();
        // The running program is shut down before its settings file is edited, so that no open
        // store holds older values over the edit.
        sl.reset();
        {
            // The inner block ends this QSettings object before start() opens the same file.
            QSettings stored(SettingsStore::defaultPath(), QSettings::IniFormat);
            stored.setValue(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-clear-31"));
            stored.sync();
        }
        QVERIFY(start());
        QCOMPARE(auth()->getUserToken(), QStringLiteral("tok-clear-31"));
        QVERIFY(auth()->isLoggedIn());
        // Checked after the start and after the token was read, since the move must not cost the
        // user the sign-in: the token still works, but its text is gone from the settings file.
        QVERIFY(!fileBytes(SettingsStore::defaultPath()).contains("tok-clear-31"));
    }

    void clearSharedDataRemovesTheTokenFromTheFallbackFile()
    {
        saveToken(QStringLiteral("tok-gone-8"));
        auth()->clearSharedData();
        QVERIFY(!fileBytes(SecretStore::fallbackPath()).contains("tok-gone-8"));
        // A restart reads everything from disk again, which shows that the sign-out was not only
        // held in memory.
        QVERIFY(start());
        QVERIFY(!auth()->isLoggedIn());
        QCOMPARE(auth()->getUserToken(), QString());
    }

    // Remember-me record ------------------------------------------------------------

    void clearUserEmailAndPasswordWithNothingStored()
    {
        // Having nothing to remove counts as success, so a caller need not check first whether a
        // record exists.
        QVERIFY(auth()->clearUserEmailAndPassword());
    }

    void clearUserEmailAndPasswordRemovesTheRecord()
    {
        UserLogData data;
        data.country_code = QStringLiteral("+964");
        data.phone_number = QStringLiteral("7701234567");
        auth()->saveUserEmailAndPassword(data);
        const QString key = QString::fromLatin1(AppConstants::userLogData);
        // The record is stored as JSON text with a fixed key order. The email was not set in data,
        // and it is written as null instead of being left out.
        QCOMPARE(settings()->getString(key).value_or(QString()),
                 QStringLiteral(R"({"country_code":"+964","phone_number":"7701234567","email":null})"));
        auth()->clearUserEmailAndPassword();
        QVERIFY(!settings()->containsKey(key));
    }

    // The account's flows -------------------------------------------------------------

    // Each flow of the run works over the run's one session: what a flow stores is what
    // every page asking the session sees, and a session ended shows in every flow.
    void theFlowsWorkOverTheRunsOneSession()
    {
        RootContext *context = navigatorKey.currentContext();
        AuthController *session = auth();
        QCOMPARE(&context->read<SignInController>()->session(), session);
        QCOMPARE(&context->read<RegistrationController>()->session(), session);
        QCOMPARE(&context->read<PasswordResetController>()->session(), session);
        QCOMPARE(&context->read<SocialSignInController>()->session(), session);
        // The social flow also holds a sign-in controller, and it must be the very one the context
        // hands out; otherwise the two could differ in their state.
        QCOMPARE(&context->read<SocialSignInController>()->signIn(), context->read<SignInController>());
        QCOMPARE(context->read<SignInController>(), signIn());

        m_backend.onJson("POST", QStringLiteral("/api/v1/auth/verify-phone"), nlohmann::ordered_json{{"token", "tok-flow-5"}});
        // verifyPhone() is given only the number, so the six-character code is put into the
        // controller beforehand.
        registration()->updateVerificationCode(QStringLiteral("123456"));
        QVERIFY(QCoro::waitFor(registration()->verifyPhone(QStringLiteral("+9647801234567"))).isSuccess);
        QVERIFY(auth()->isLoggedIn());
        QCOMPARE(auth()->getUserToken(), QStringLiteral("tok-flow-5"));
        // The token came in through the registration flow, and the sign-in flow sees it without
        // being told. Two lines on, the opposite way is checked: the account is cleared and
        // registration sees that.
        QVERIFY(signIn()->session().isLoggedIn());
        auth()->clearSharedData();
        QVERIFY(!registration()->session().isLoggedIn());
    }

    // Outside the run's state scope there is no session to work over: a flow is not
    // made over nothing.
    void aFlowIsNotMadeOutsideTheRunsScope()
    {
        // Only the context is dropped here while the service container stays up, so the exceptions
        // come from the missing scope. cleanup() then resets the context a second time.
        navigatorKey.reset();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, sl.get<SignInController>());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, sl.get<RegistrationController>());
    }

    // Screen state ------------------------------------------------------------------

    void updateVerificationCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("canVerify");
        QTest::newRow("5 characters") << QStringLiteral("12345") << false;
        // Exactly six characters make a code complete; the rows around it check one fewer, one
        // more and none.
        QTest::newRow("6 characters") << QStringLiteral("123456") << true;
        QTest::newRow("7 characters") << QStringLiteral("1234567") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void updateVerificationCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, canVerify);
        // From a state where a code was complete, so a shorter or longer one must undo it.
        registration()->updateVerificationCode(QStringLiteral("654321"));
        QSignalSpy changed(registration(), &ChangeNotifier::changed);
        registration()->updateVerificationCode(code);
        QCOMPARE(registration()->typedCode(), code);
        QCOMPARE(registration()->canVerify(), canVerify);
        // One change is told per update, also when the code is not complete, because the typed
        // text itself has changed.
        QCOMPARE(changed.size(), 1);
    }

    // A value that is set is taken as it is, whatever the state before, while an unset one flips
    // the state. The last column is the state expected afterwards.
    void toggleIsNumberLogin_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<std::optional<bool>>("value");
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<bool>("after");
        QTest::newRow("false over true") << true << std::optional<bool>(false) << true << false;
        QTest::newRow("false over false") << false << std::optional<bool>(false) << true << false;
        QTest::newRow("true over false") << false << std::optional<bool>(true) << true << true;
        QTest::newRow("flip from false") << false << std::optional<bool>() << true << true;
        // The state still flips from true to false here; isUpdate being false only holds back the
        // notification.
        QTest::newRow("flip from true, quietly") << true << std::optional<bool>() << false << false;
    }

    void toggleIsNumberLogin()
    {
        QFETCH(bool, before);
        QFETCH(std::optional<bool>, value);
        QFETCH(bool, isUpdate);
        QFETCH(bool, after);
        // Puts the controller into the row's starting state. The spy is created after this line,
        // so that it counts the tested call alone.
        signIn()->toggleIsNumberLogin(before, false);
        QSignalSpy changed(signIn(), &ChangeNotifier::changed);
        signIn()->toggleIsNumberLogin(value, isUpdate);
        QCOMPARE(signIn()->isNumberLogin(), after);
        QCOMPARE(changed.size(), isUpdate ? 1 : 0);
    }

    void setCountryCode()
    {
        QCOMPARE(registration()->countryDialCode(), QStringLiteral("+880"));
        QSignalSpy changed(registration(), &ChangeNotifier::changed);
        // The second argument false stores the code without telling listeners, so the count stays
        // 0. The later call leaves it out and is told, so telling is the default.
        registration()->setCountryCode(QStringLiteral("+964"), false);
        QCOMPARE(registration()->countryDialCode(), QStringLiteral("+964"));
        QCOMPARE(changed.size(), 0);
        registration()->setCountryCode(QStringLiteral("+1"));
        QCOMPARE(changed.size(), 1);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code is included below, after the full declaration.
QORVEL_TEST_MAIN(SessionTest)
#include "tst_session.moc"
