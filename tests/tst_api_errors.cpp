/*
 * Checks how a failed request turns into a text, an ApiResponse, a cleared session and a toast,
 * using the program's own registry and HTTP client against a local fake server. The path under
 * test runs from DioResult through ApiResponse::fromResult, which on a 401 ends the session and
 * tells the customer, to ApiChecker::checkApi, which reports what has not been told yet. Cases
 * that need no server build a DioFailure or HttpResponse by hand and enter the path halfway. One
 * store, one client and one navigator are shared by all tests, and the reset between tests leaves
 * the stored keys alone, so a test about the session writes its token or guest id first.
 */
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "data/datasource/remote/exception/api_error_handler.h"
#include "data/datasource/remote/exception/session_expiry.h"
#include "data/local/settings_store.h"
#include "data/model/api_response.h"
#include "data/model/error_response.h"
#include "data/model/image_full_url.h"
#include "di_container.h"
#include "fake_backend.h"
#include "helper/json_full.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "misbehaving_server.h"
#include "test_env.h"

#include <QCoro/QCoroTask>

namespace {

// Builds an answer by hand. A JSON string stands for a body that was not JSON, so isJsonBody is
// false for it and true for objects and lists. With `html` the data has to be a string, because
// the raw body is taken from it with get<std::string>(), which throws for other JSON types.
HttpResponse responseWith(int status, const Json &data, bool html = false)
{
    HttpResponse r;
    r.statusCode = status;
    r.data = JsonDocument::fromJson(data);
    r.isJsonBody = !data.is_string();
    if (html) {
        r.contentType = "text/html";
        r.rawBody = QByteArray::fromStdString(data.get<std::string>());
    }
    return r;
}

// The failure carries no response and no message. A test that needs a status attaches its own
// response afterwards, and one that cares about the type name overwrites it.
DioFailure failureOf(DioFailureKind kind)
{
    DioFailure f;
    f.kind = kind;
    f.typeName = QStringLiteral("DioException");
    return f;
}

// The parse result is unwrapped without a check, so the text given has to be valid JSON. An empty
// byte array is not, while "null" is and gives a null root.
JsonDocument parsed(const QByteArray &text)
{
    return JsonDocument::parse(text).value();
}

} // namespace

// QTest columns and QFETCH identify their values by meta type, so the types used as columns need
// one. The macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(DioFailureKind)
Q_DECLARE_METATYPE(std::optional<int>)

class TestApiErrors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The order matters: the server has to run before its address is known, the address has to be
    // in the settings before init builds the registry, and the store and the client can be taken
    // from the registry only after that.
    void initTestCase()
    {
        // The registry and the root context as the program builds them, in this HOME.
        QVERIFY(m_backend.start());
        // A separate store object on the default path, used only to leave the server's address for
        // init. sync() writes it out before init runs, and the base URL comparison below proves
        // that the client picked it up.
        SettingsStore seed(SettingsStore::defaultPath());
        seed.setString(QStringLiteral("backend/base_url"), m_backend.baseUrl());
        seed.sync();
        QString error;
        // waitFor runs a local event loop until the coroutine is finished, so the setup stays
        // sequential.
        QVERIFY2(QCoro::waitFor(::init(&error)), qPrintable(error));
        m_store = sl.get<SettingsStore>();
        m_dio = sl.get<DioClient>();
        QCOMPARE(m_dio->baseUrl(), m_backend.baseUrl());
        // fromResult is handed no navigator, yet its session-end toast is expected on m_navigator,
        // so the global key has to lead there.
        navigatorKey.attach().setNavigator(&m_navigator);
    }
    // The key was given a plain pointer to a member of this object, so it is reset before that
    // member is destroyed.
    void cleanupTestCase() { navigatorKey.reset(); }

    // Runs before each data row as well as before each plain test. Clearing the recorded requests
    // is what lets a test read requests().value(0) as its own first request.
    void init()
    {
        m_backend.removeHandlers();
        m_backend.clearRequests();
        m_navigator.toastHost()->dismissCurrent();
        while (m_navigator.toastHost()->pendingCount() > 0)
            m_navigator.toastHost()->dismissCurrent();
    }

    // No row has a response, so the text depends on the kind alone. That is why badResponse gives
    // the bare "Request failed" here, without a text chosen by status.
    void transportKinds_data()
    {
        QTest::addColumn<DioFailureKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("connection timeout") << DioFailureKind::connectionTimeout << QStringLiteral("Connection timed out");
        QTest::newRow("send timeout") << DioFailureKind::sendTimeout
                                      << QStringLiteral("Request timed out while sending data");
        QTest::newRow("receive timeout") << DioFailureKind::receiveTimeout
                                         << QStringLiteral("The server took too long to respond");
        QTest::newRow("bad certificate") << DioFailureKind::badCertificate
                                         << QStringLiteral("Secure connection could not be verified");
        QTest::newRow("bad response without response") << DioFailureKind::badResponse << QStringLiteral("Request failed");
        QTest::newRow("cancel") << DioFailureKind::cancel << QStringLiteral("Request was cancelled");
        QTest::newRow("connection error") << DioFailureKind::connectionError << QStringLiteral("No internet connection");
        QTest::newRow("unknown") << DioFailureKind::unknown << QStringLiteral("Unable to connect to the server");
    }
    void transportKinds()
    {
        QFETCH(DioFailureKind, kind);
        QFETCH(QString, text);
        QCOMPARE(ApiErrorHandler::getMessage(failureOf(kind)), text);
    }

    // ignoreMessage makes the test fail when the expected line is not logged, so it works as a
    // check and has to be set before the call. The match is on the whole line: had the failure's
    // message been added to the log, the line would differ and the test would fail.
    void otherFailuresNameOnlyTheirType()
    {
        DioFailure f = failureOf(DioFailureKind::other);
        f.typeName = QStringLiteral("FormatException");
        f.message = QStringLiteral("secret body text");
        QTest::ignoreMessage(QtDebugMsg, "API client failure: FormatException");
        QCOMPARE(ApiErrorHandler::getMessage(f), QStringLiteral("An unexpected error occurred"));
    }

    // The rows fix an order of choice. A text body is used itself; otherwise a non-blank "message"
    // wins, and after it come "errors", as a list of entries or as a map from field to texts. Only
    // the first entry or first field is looked at, and whatever yields no usable text gives an
    // empty optional, which leaves the caller to choose a text by status.
    void extractMessage_data()
    {
        QTest::addColumn<QByteArray>("body"); // JSON text of the decoded body
        QTest::addColumn<std::optional<QString>>("message");
        // A typed empty optional, because a value streamed into a row must have exactly the
        // column's type; a bare std::nullopt has another one.
        const std::optional<QString> none;
        auto some = [](const char *t) { return std::optional<QString>(QString::fromUtf8(t)); };
        QTest::newRow("text trimmed") << QByteArray(R"("  Server says no \n")") << some("Server says no");
        QTest::newRow("blank text") << QByteArray(R"("   ")") << none;
        QTest::newRow("message trimmed") << QByteArray(R"({"message":"  Hi  "})") << some("Hi");
        QTest::newRow("message wins over errors")
            << QByteArray(R"({"errors":[{"message":"second"}],"message":"first"})") << some("first");
        QTest::newRow("blank message falls to errors")
            << QByteArray(R"({"message":" ","errors":[{"code":"c","message":" E1 "}]})") << some("E1");
        // A number under "message" is not turned into text, unlike a number inside an errors map,
        // where 42 becomes "42" further down.
        QTest::newRow("message not text") << QByteArray(R"({"message":5})") << none;
        QTest::newRow("errors list first only")
            << QByteArray(R"({"errors":[{"message":"one"},{"message":"two"}]})") << some("one");
        QTest::newRow("errors list first not object") << QByteArray(R"({"errors":["plain"]})") << none;
        // The search stops at the first entry even when it is blank: the usable "x" in the second
        // one is not taken.
        QTest::newRow("errors list first blank") << QByteArray(R"({"errors":[{"message":" "},{"message":"x"}]})")
                                                 << none;
        QTest::newRow("errors list empty") << QByteArray(R"({"errors":[]})") << none;
        // First means first in the body's own order. Sorted by name, "email" would come before
        // "phone" and the result would be "Bad", so this row also guards the key order of the
        // parsed document.
        QTest::newRow("errors map first field first text")
            << QByteArray(R"({"errors":{"phone":["Phone taken","Too short"],"email":["Bad"]}})") << some("Phone taken");
        // Texts from a map keep their outer blanks, while those from a list are trimmed (" E1 "
        // became "E1" above). A text of blanks alone still counts as none, as the "errors map
        // blank text" row shows.
        QTest::newRow("errors map keeps blanks around")
            << QByteArray(R"({"errors":{"phone":[" Phone taken "]}})") << some(" Phone taken ");
        QTest::newRow("errors map plain value") << QByteArray(R"({"errors":{"phone":"Required"}})") << some("Required");
        QTest::newRow("errors map number") << QByteArray(R"({"errors":{"code":[42]}})") << some("42");
        QTest::newRow("errors map blank text") << QByteArray(R"({"errors":{"phone":["  "]}})") << none;
        QTest::newRow("errors map null") << QByteArray(R"({"errors":{"phone":null}})") << none;
        QTest::newRow("errors map nested") << QByteArray(R"({"errors":{"phone":[{"a":1}]}})") << none;
        QTest::newRow("errors map empty") << QByteArray(R"({"errors":{}})") << none;
        QTest::newRow("list body") << QByteArray(R"(["x"])") << none;
        QTest::newRow("null body") << QByteArray("null") << none;
        QTest::newRow("number body") << QByteArray("7") << none;
    }
    void extractMessage()
    {
        QFETCH(QByteArray, body);
        QFETCH(std::optional<QString>, message);
        QCOMPARE(ApiErrorHandler::extractMessage(parsed(body).root()), message);
    }

    // An HTML page must not reach the customer as a message, although its body is a non-blank text
    // that extractMessage would otherwise return. The text then comes from the status: 404 and 502
    // each have their own, and a null response gives the general one.
    void htmlPagesAreNoMessage()
    {
        const HttpResponse page = responseWith(404, Json("<html><body>Not here</body></html>"), true);
        QCOMPARE(ApiErrorHandler::badResponseMessage(&page), QStringLiteral("The requested resource was not found"));
        // Here the helper sets no content type, so the page can be recognised only by its body,
        // which starts with a blank before the doctype. The first case above is marked as
        // text/html instead.
        HttpResponse sniffed = responseWith(502, Json(" <!DOCTYPE html><html></html>"));
        sniffed.rawBody = " <!DOCTYPE html><html></html>";
        QCOMPARE(ApiErrorHandler::badResponseMessage(&sniffed), QStringLiteral("The service is temporarily unavailable"));
        QCOMPARE(ApiErrorHandler::badResponseMessage(nullptr), QStringLiteral("Request failed"));
    }

    // The first row shows the backend's own text, trimmed; the second has no body at all, so the
    // fixed text for a 401 is used.
    void unauthorizedClearsTheSession_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("with message") << QByteArray(R"({"message":" Unauthenticated. "})")
                                      << QStringLiteral("Unauthenticated.");
        QTest::newRow("empty body") << QByteArray() << QStringLiteral("Your session has expired. Please sign in again");
    }
    void unauthorizedClearsTheSession()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        m_store->setString(QStringLiteral("user_login_token"), QStringLiteral("tok-401"));
        m_store->setString(QStringLiteral("guestId"), QStringLiteral("55"));
        // The client keeps its Authorization header apart from the store, so signing in for a test
        // takes both steps: the stored token and the header.
        m_dio->updateHeader(QStringLiteral("tok-401"), std::nullopt);
        m_backend.on("GET", QStringLiteral("/api/v1/customer/info"), [body](const RecordedRequest &) {
            return FakeResponse::text(body, 401, "application/json");
        });

        DioResult result = QCoro::waitFor(m_dio->get(QStringLiteral("/api/v1/customer/info")));
        // value(0) returns an empty record when nothing was recorded, so a request that never
        // arrived fails the comparison instead of reading past the list.
        QCOMPARE(m_backend.requests().value(0).header("Authorization"), QByteArray("Bearer tok-401"));
        // This call is where the session ends: the store still held both keys when the request was
        // sent, and they are checked as gone straight after it.
        const ApiResponse api = ApiResponse::fromResult(std::move(result));
        QCOMPARE(api.error, std::optional<QString>(text));
        QVERIFY(!m_store->containsKey(QStringLiteral("user_login_token")));
        QVERIFY(!m_store->containsKey(QStringLiteral("guestId")));

        // The next request no longer carries the ended session's token: "Bearer " alone.
        m_backend.onJson("GET", QStringLiteral("/api/v1/cart"), Json::array());
        const DioResult next = QCoro::waitFor(m_dio->get(QStringLiteral("/api/v1/cart")));
        QVERIFY(next.ok());
        // (The server reads the value without its trailing blank.)
        QCOMPARE(m_backend.requestsTo(QStringLiteral("/api/v1/cart")).value(0).header("Authorization"),
                 QByteArray("Bearer"));
        // Ending the session blanks the token but keeps the header entry, at index 1 with the
        // space after "Bearer". The inner parentheses keep the commas of the QPair from being read
        // as further macro arguments.
        QCOMPARE(m_dio->headers().value(1), (QPair<QByteArray, QByteArray>("Authorization", "Bearer ")));
        // The customer is told, with the backend's text; the answer says so to its caller.
        QCOMPARE(m_navigator.toastHost()->currentMessage(), text);
        QVERIFY(api.toldBySessionEnd);
        // The toast is already up when the caller reports the failure. The pending count staying
        // at 0 shows that toldBySessionEnd kept checkApi from queueing a second one behind it.
        ApiChecker::checkApi(m_navigator, api);
        QCOMPARE(m_navigator.toastHost()->pendingCount(), 0);
    }

    // Requests sent together with a token the backend no longer takes all come back 401:
    // the session ends with the first, which alone is told; the callers that report each
    // failure add nothing. A later sign-in that ends again is told again.
    void aBurstOfUnauthorizedAnswersIsToldOnce()
    {
        // The message sits in the first entry of an errors list, so the expected toast text also
        // passes through the list branch of extractMessage.
        const Json unauthenticated{{"errors", Json::array({{{"code", "auth-001"}, {"message", "Unauthenticated."}}})}};
        const QStringList paths{QStringLiteral("/api/v1/customer/info"), QStringLiteral("/api/v1/customer/wish-list"),
                                QStringLiteral("/api/v1/notifications"), QStringLiteral("/api/v1/customer/compare/list"),
                                QStringLiteral("/api/v1/cart")};
        for (const QString &path : paths)
            m_backend.onJson("GET", path, unauthenticated, 401);
        // Two rounds stand for two sign-ins. The second proves that having told the customer once
        // does not silence the end of a later session.
        for (const char *token : {"tok-first", "tok-second"}) {
            m_store->setString(QStringLiteral("user_login_token"), QString::fromLatin1(token));
            m_dio->updateHeader(QString::fromLatin1(token), std::nullopt);
            // All five requests are started before the first is awaited, since a QCoro task begins
            // running when it is called. Awaiting each one inside this loop would end the session
            // after the first answer, and the others would go out without the token.
            std::vector<QCoro::Task<DioResult>> burst;
            for (const QString &path : paths)
                burst.push_back(m_dio->get(path));
            // Taken by reference and moved into waitFor, because a task cannot be copied. All five
            // answers carry the told flag, not only the one that ended the session.
            for (QCoro::Task<DioResult> &request : burst) {
                const ApiResponse api = ApiResponse::fromResult(QCoro::waitFor(std::move(request)));
                QCOMPARE(api.errorStatus, std::optional<int>(401));
                QVERIFY(api.toldBySessionEnd);
                ApiChecker::checkApi(m_navigator, api);
            }
            // Proves that it was a real burst: each recorded request still carries this round's
            // token, so none was built after the first 401 had blanked the header.
            for (const RecordedRequest &request : m_backend.requests())
                QCOMPARE(request.header("Authorization"), QByteArray("Bearer ") + token);
            QCOMPARE(m_navigator.toastHost()->currentMessage(), QStringLiteral("Unauthenticated."));
            QVERIFY(m_navigator.toastHost()->currentIsError());
            QCOMPARE(m_navigator.toastHost()->pendingCount(), 0);
            QVERIFY(!m_store->containsKey(QStringLiteral("user_login_token")));
            // Both resets belong to the next round. A toast left standing would satisfy its text
            // check without a new one, and the old requests would fail the comparison with the new
            // token.
            m_navigator.toastHost()->dismissCurrent();
            m_backend.clearRequests();
        }
    }

    // A 401 that did not come through the failure path has told no one: its caller
    // reports it as any other failure.
    void anUntoldUnauthorizedAnswerIsReportedByItsCaller()
    {
        // Built directly with status 401, without fromResult, so the told flag stays false and
        // checkApi has to show the text itself.
        ApiResponse api = ApiResponse::withError(QStringLiteral("Unauthenticated."), 401);
        QVERIFY(!api.toldBySessionEnd);
        ApiChecker::checkApi(m_navigator, api);
        QCOMPARE(m_navigator.toastHost()->currentMessage(), QStringLiteral("Unauthenticated."));
    }

    // The failure text and the session are separate steps: the text alone ends nothing.
    void theFailureTextAloneKeepsTheSession()
    {
        m_store->setString(QStringLiteral("user_login_token"), QStringLiteral("tok-text"));
        DioFailure failure = failureOf(DioFailureKind::badResponse);
        // An empty object holds no message, so the text is the fixed one for a 401.
        failure.response = responseWith(401, Json::object());
        QCOMPARE(ApiErrorHandler::getMessage(failure), QStringLiteral("Your session has expired. Please sign in again"));
        QVERIFY(m_store->containsKey(QStringLiteral("user_login_token")));
    }

    // Only 401 ends a session. 403 and 419 are refusals that leave it alone, and a failure without
    // an answer has no status to judge by.
    void sessionExpiryReadsTheStatus_data()
    {
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<bool>("ends");
        QTest::newRow("401") << std::optional<int>(401) << true;
        QTest::newRow("403") << std::optional<int>(403) << false;
        QTest::newRow("419") << std::optional<int>(419) << false;
        QTest::newRow("no answer") << std::optional<int>() << false;
    }
    void sessionExpiryReadsTheStatus()
    {
        QFETCH(std::optional<int>, status);
        QFETCH(bool, ends);
        m_store->setString(QStringLiteral("user_login_token"), QStringLiteral("tok-s"));
        m_store->setString(QStringLiteral("guestId"), QStringLiteral("77"));
        // Whatever the text says: the policy reads the status.
        const ApiResponse failed = ApiResponse::withError(QStringLiteral("Unauthenticated."), status);
        QCOMPARE(SessionExpiry::expires(failed), ends);
        QCOMPARE(SessionExpiry::check(failed), ends);
        // The keys must be there exactly when the session goes on. For 403 `ends` is false, so
        // both have to be found; for 401 it is true, and both have to be gone.
        QCOMPARE(m_store->containsKey(QStringLiteral("user_login_token")), !ends);
        QCOMPARE(m_store->containsKey(QStringLiteral("guestId")), !ends);
    }

    void theFailurePathCarriesTheStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("401") << 401;
        QTest::newRow("422") << 422;
    }
    void theFailurePathCarriesTheStatus()
    {
        QFETCH(int, status);
        DioFailure failure = failureOf(DioFailureKind::badResponse);
        failure.response = responseWith(status, Json::object());
        const ApiResponse api = ApiResponse::fromResult(DioResult::failed(failure));
        QCOMPARE(api.errorStatus, std::optional<int>(status));
        // Without an answer the status is an empty optional and not 0, so code comparing it with a
        // number never matches by accident.
        const ApiResponse unanswered = ApiResponse::fromResult(DioResult::failed(failureOf(DioFailureKind::connectionError)));
        QCOMPARE(unanswered.errorStatus, std::optional<int>());
    }

    // The returned texts are dropped on purpose: what counts is that choosing a text for these
    // statuses leaves both stored values exactly as they were.
    void otherStatusesKeepTheSession()
    {
        m_store->setString(QStringLiteral("user_login_token"), QStringLiteral("keep"));
        m_store->setString(QStringLiteral("guestId"), QStringLiteral("9"));
        for (int status : {403, 404, 422, 500}) {
            const HttpResponse r = responseWith(status, Json::object());
            ApiErrorHandler::badResponseMessage(&r);
        }
        QCOMPARE(m_store->getString(QStringLiteral("user_login_token")), std::optional<QString>(QStringLiteral("keep")));
        QCOMPARE(m_store->getString(QStringLiteral("guestId")), std::optional<QString>(QStringLiteral("9")));
    }

    // The failure texts are shown as they stand on a page of either language, as the
    // backend's own words are.
    void checkApiShowsTheText_data()
    {
        // An empty `language` leaves the current localization as it is. In the other rows `shown`
        // equals `error` on both pages, so a translation applied to the text would fail them.
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("firebase");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QStringLiteral("No internet connection") << false << QString()
                               << QStringLiteral("No internet connection");
        QTest::newRow("underscores kept") << QStringLiteral("invalid_verification_code") << false << QString()
                                          << QStringLiteral("invalid_verification_code");
        // Only with the firebase flag do underscores become blanks; the row before sends the same
        // code without the flag and gets it back unchanged.
        QTest::newRow("firebase underscores") << QStringLiteral("invalid_verification_code") << true << QString()
                                              << QStringLiteral("invalid verification code");
        QTest::newRow("firebase no underscores") << QStringLiteral("Too many requests") << true << QString()
                                                 << QStringLiteral("Too many requests");
        for (const char *language : {"ar", "en"}) {
            QTest::addRow("transport, %s page", language)
                << QStringLiteral("No internet connection") << false << QString::fromLatin1(language)
                << QStringLiteral("No internet connection");
            QTest::addRow("timeout, %s page", language)
                << QStringLiteral("Connection timed out") << false << QString::fromLatin1(language)
                << QStringLiteral("Connection timed out");
            QTest::addRow("status, %s page", language)
                << QStringLiteral("Request failed (418)") << false << QString::fromLatin1(language)
                << QStringLiteral("Request failed (418)");
            QTest::addRow("session, %s page", language)
                << QStringLiteral("Your session has expired. Please sign in again") << false
                << QString::fromLatin1(language) << QStringLiteral("Your session has expired. Please sign in again");
        }
    }
    void checkApiShowsTheText()
    {
        QFETCH(QString, error);
        QFETCH(bool, firebase);
        QFETCH(QString, language);
        QFETCH(QString, shown);
        if (!language.isEmpty()) {
            const QString country = language == QLatin1String("ar") ? QStringLiteral("IQ") : QStringLiteral("US");
            AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{language, country}));
            QVERIFY(AppLocalization::current());
        }
        ApiChecker::checkApi(m_navigator, ApiResponse::withError(error), firebase);
        // Reset before the comparisons, because a failing QCOMPARE returns from the function at
        // once and would leave this row's language in place for the tests after it.
        AppLocalization::setCurrent(nullptr);
        QCOMPARE(m_navigator.toastHost()->currentMessage(), shown);
        QVERIFY(m_navigator.toastHost()->currentIsError());
    }

    // Here the 401 stands only in the text and no status is given. checkApi still ends the session
    // on this wording, but without a toast, unlike the untold 401 above, whose text it shows.
    void checkApiUnauthorizedMarkerClearsTheSessionSilently()
    {
        m_store->setString(QStringLiteral("user_login_token"), QStringLiteral("tok"));
        m_store->setString(QStringLiteral("guestId"), QStringLiteral("12"));
        ApiChecker::checkApi(m_navigator, ApiResponse::withError(QStringLiteral("Failed to load data - status code: 401")));
        QVERIFY(!m_store->containsKey(QStringLiteral("user_login_token")));
        QVERIFY(!m_store->containsKey(QStringLiteral("guestId")));
        QVERIFY(m_navigator.toastHost()->currentMessage().isEmpty());
        QCOMPARE(m_navigator.toastHost()->pendingCount(), 0);
    }

    void checkApiWithASuccessShowsNothing()
    {
        HttpResponse created = responseWith(201, Json{{"id", 3}});
        ApiChecker::checkApi(m_navigator, ApiResponse::withSuccess(created));
        QVERIFY(m_navigator.toastHost()->currentMessage().isEmpty());
    }

    // The result holds a list with at least one entry in all rows, so a caller can read the first
    // one without checking for an empty list. Where the body gives no usable errors, that entry
    // has neither code nor message.
    void getError_data()
    {
        QTest::addColumn<bool>("hasResponse");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<QString>>("error");
        QTest::addColumn<QStringList>("codes");    // "-" for an absent code
        QTest::addColumn<QStringList>("messages"); // "-" for an absent message
        const std::optional<QString> none;
        // Without a response the error text itself becomes the message of the single entry.
        QTest::newRow("no response") << false << QByteArray() << std::optional<QString>(QStringLiteral("No internet connection"))
                                     << QStringList{QStringLiteral("-")}
                                     << QStringList{QStringLiteral("No internet connection")};
        QTest::newRow("errors body") << true << QByteArray(R"({"errors":[{"code":"phone","message":"Taken"},{"message":"Two"}]})")
                                     << none << QStringList{QStringLiteral("phone"), QStringLiteral("-")}
                                     << QStringList{QStringLiteral("Taken"), QStringLiteral("Two")};
        // One code of the wrong type makes the whole record unreadable, so even the valid message
        // "x" is lost and the empty entry takes its place.
        QTest::newRow("code as number fails the read")
            << true << QByteArray(R"({"errors":[{"code":401,"message":"x"}]})") << none << QStringList{QStringLiteral("-")}
            << QStringList{QStringLiteral("-")};
        QTest::newRow("no errors key") << true << QByteArray(R"({"message":"Created"})") << none
                                       << QStringList{QStringLiteral("-")} << QStringList{QStringLiteral("-")};
        QTest::newRow("empty errors") << true << QByteArray(R"({"errors":[]})") << none << QStringList{QStringLiteral("-")}
                                      << QStringList{QStringLiteral("-")};
        QTest::newRow("body not an object") << true << QByteArray(R"("text")") << none
                                            << QStringList{QStringLiteral("-")} << QStringList{QStringLiteral("-")};
    }
    void getError()
    {
        QFETCH(bool, hasResponse);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<QString>, error);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, messages);
        // Only the chosen branch is evaluated, and both rely on that: the "no response" row has an
        // empty body that would not parse, and the other rows have no error to dereference.
        const ApiResponse api = hasResponse ? ApiResponse::withSuccess(responseWith(200, Json::parse(body.toStdString())))
                                            : ApiResponse::withError(*error);
        const ErrorResponse result = ApiChecker::getError(api);
        QVERIFY(result.errors);
        // The size is checked before the loop so that at() stays in range. Only `codes` is
        // measured, so a row has to give as many messages as codes.
        QCOMPARE(int(result.errors->size()), codes.size());
        for (int i = 0; i < codes.size(); ++i) {
            const Errors &e = result.errors->at(size_t(i));
            QCOMPARE(e.code.value_or(QStringLiteral("-")), codes[i]);
            QCOMPARE(e.message.value_or(QStringLiteral("-")), messages[i]);
        }
    }

    // Absent or null errors read as "no list" (-1), which differs from an empty list (0). A wrong
    // type anywhere, in the list, an entry or a field, fails the whole record; a missing or null
    // field does not. The count of a failing row is not looked at, as the test returns before it.
    void errorResponseReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<int>("count"); // -1: errors absent
        QTest::newRow("two entries") << QByteArray(R"({"errors":[{"code":"a","message":"A"},{"code":"b"}]})") << true << 2;
        QTest::newRow("absent") << QByteArray(R"({})") << true << -1;
        QTest::newRow("null") << QByteArray(R"({"errors":null})") << true << -1;
        QTest::newRow("empty") << QByteArray(R"({"errors":[]})") << true << 0;
        QTest::newRow("null code and message") << QByteArray(R"({"errors":[{"code":null,"message":null}]})") << true << 1;
        QTest::newRow("number code") << QByteArray(R"({"errors":[{"code":12,"message":"x"}]})") << false << 0;
        QTest::newRow("bool message") << QByteArray(R"({"errors":[{"message":false}]})") << false << 0;
        QTest::newRow("errors as object") << QByteArray(R"({"errors":{"phone":["x"]}})") << false << 0;
        QTest::newRow("entry not an object") << QByteArray(R"({"errors":["x"]})") << false << 0;
    }
    void errorResponseReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        QFETCH(int, count);
        const std::optional<ErrorResponse> record = readRecord<ErrorResponse>(parsed(json));
        QCOMPARE(record.has_value(), reads);
        if (!reads)
            return;
        QCOMPARE(record->errors.has_value(), count >= 0);
        if (count >= 0)
            QCOMPARE(int(record->errors->size()), count);
    }

    // The second entry has no code, and it has to stay absent rather than take over the "a" of the
    // entry before it.
    void errorsFieldsInOrder()
    {
        const auto record = readRecord<ErrorResponse>(parsed(R"({"errors":[{"code":"a","message":"A"},{"message":"B"}]})"));
        QVERIFY(record && record->errors);
        QCOMPARE(record->errors->at(0).code, std::optional<QString>(QStringLiteral("a")));
        QCOMPARE(record->errors->at(0).message, std::optional<QString>(QStringLiteral("A")));
        QCOMPARE(record->errors->at(1).code, std::nullopt);
        QCOMPARE(record->errors->at(1).message, std::optional<QString>(QStringLiteral("B")));
    }

    // The path survives only with status 200. For 404, null or no status it becomes an empty
    // string, not null, while a missing key or status is written as null. The output order is key,
    // path, status whatever the input order was, so the comparison can be made on plain text.
    void imageFullUrl_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QByteArray>("written"); // toJson of the record read
        QTest::newRow("200 keeps path")
            << QByteArray("{\"key\":\"k.png\",\"path\":\"https://cdn/k.png\",\"status\":200}") << true
            << QByteArray("{\"key\":\"k.png\",\"path\":\"https://cdn/k.png\",\"status\":200}");
        QTest::newRow("404 empties path") << QByteArray("{\"status\":404,\"path\":\"https://cdn/x.png\",\"key\":\"x.png\"}")
                                          << true << QByteArray(R"({"key":"x.png","path":"","status":404})");
        QTest::newRow("no status empties path") << QByteArray("{\"key\":\"y\",\"path\":\"https://cdn/y.png\"}") << true
                                                << QByteArray(R"({"key":"y","path":"","status":null})");
        QTest::newRow("only key") << QByteArray(R"({"key":"z"})") << true
                                  << QByteArray(R"({"key":"z","path":"","status":null})");
        QTest::newRow("null status") << QByteArray(R"({"path":"p","status":null})") << true
                                     << QByteArray(R"({"key":null,"path":"","status":null})");
        QTest::newRow("status as text fails") << QByteArray(R"({"key":"k","path":"p","status":"200"})") << false
                                              << QByteArray();
        // 200.0 is a decimal number in JSON and the status has to be an integer, so the record
        // fails instead of being rounded to 200.
        QTest::newRow("status as decimal fails") << QByteArray(R"({"path":"p","status":200.0})") << false << QByteArray();
        QTest::newRow("path as number fails") << QByteArray(R"({"path":5,"status":200})") << false << QByteArray();
        QTest::newRow("not an object fails") << QByteArray("\"https://cdn/a.png\"") << false << QByteArray();
    }
    void imageFullUrl()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        QFETCH(QByteArray, written);
        const std::optional<ImageFullUrl> image = readRecord<ImageFullUrl>(parsed(json));
        QCOMPARE(image.has_value(), reads);
        // Failing rows leave `written` empty, and there is no record to dereference, so the
        // comparison is made only for those that read.
        if (reads)
            QCOMPARE(QByteArray::fromStdString(image->toJson().dump()), written);
    }

    void imageFullUrlFields()
    {
        const auto onlyKey = readRecord<ImageFullUrl>(parsed(R"({"key":"z"})"));
        QVERIFY(onlyKey);
        QCOMPARE(onlyKey->key, std::optional<QString>(QStringLiteral("z")));
        // An optional holding an empty string is not equal to an absent one. The path is set even
        // though the input had none, while the status beside it stays absent.
        QCOMPARE(onlyKey->path, std::optional<QString>(QString()));
        QCOMPARE(onlyKey->status, std::nullopt);
    }

    // A result becomes either a response or an error, not both. Reading the status or body of a
    // failed one is allowed and gives 0 and null, so callers need no check beforehand.
    void apiResponseHoldsOneOfTheTwo()
    {
        const ApiResponse ok = ApiResponse::fromResult(DioResult::success(responseWith(200, Json{{"a", 1}})));
        QVERIFY(ok.response && !ok.error);
        QVERIFY(ok.isOk());
        // The extra parentheses are for the preprocessor, which would otherwise split the macro's
        // arguments at the comma inside the braces.
        QCOMPARE(ok.body(), (Json{{"a", 1}}));
        const ApiResponse failed = ApiResponse::fromResult(DioResult::failed(failureOf(DioFailureKind::cancel)));
        QVERIFY(!failed.response && failed.error);
        QCOMPARE(failed.statusCode(), 0);
        QVERIFY(failed.body().isNull());
    }

private:
    FakeBackend m_backend;
    Navigator m_navigator;
    // The registry's own store and client, taken in initTestCase, so a key removed by the code
    // under test is seen here directly.
    std::shared_ptr<SettingsStore> m_store;
    std::shared_ptr<DioClient> m_dio;
};

// The moc file is included after the class because a Q_OBJECT class defined in a .cpp needs its
// generated code compiled in the same file, with the definition already known.
QORVEL_TEST_MAIN(TestApiErrors)
#include "tst_api_errors.moc"
