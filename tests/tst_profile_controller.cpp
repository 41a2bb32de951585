/*
 * Runs the profile controller, with its service and repository, against a fake backend and checks
 * both the requests that arrive and the state left in the controller. A test registers the
 * backend's answers, builds a ProfileUnderTest on a URL, and waits for the controller's coroutine
 * with QCoro::waitFor. The navigator and the message recorder are shared with the controller, so
 * page changes and toasts can be read back afterwards. An answer has to be registered before the
 * call that needs it, and the page stack is set before pageHandle() is taken, because the handle
 * ties an update to the page it was sent from.
 */
#include "money_testing.h"
#include "data/local/cache_response.h"
#include "controller_fixture.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/domain/services/profile_service.h"
#include "helper/json_full.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>

namespace {

const QString kInfo = QStringLiteral("/api/v1/customer/info");
// The update arrives here as a POST whose first part is _method=put, so its answers are registered
// under POST.
const QString kUpdate = QStringLiteral("/api/v1/customer/update-profile");

// The first name Salma differs from the Noura of edited(), which lets a test tell the loaded
// record from the sent one. The id is a number; the same id written as text makes the record
// unreadable.
Json customer(int id = 42)
{
    return Json{{"id", id},        {"f_name", "Salma"},     {"l_name", "Haddad"},         {"phone", "+966500000001"},
                {"email", "s@example.com"}, {"wallet_balance", 125.5}, {"loyalty_point", 340}, {"is_phone_verified", 1}};
}

// Shares id, last name and phone with customer() and changes only the first name and the email.
// The balance, loyalty and verification fields are not filled in.
ProfileModel edited()
{
    ProfileModel p;
    p.id = 42;
    p.f_name = QStringLiteral("Noura");
    p.l_name = QStringLiteral("Haddad");
    p.phone = QStringLiteral("+966500000001");
    p.email = QStringLiteral("n@example.com");
    return p;
}

// One client with a profile controller on top. The base is constructed first, so dio and messages
// already exist when the constructor body hands them to the repository and the controller.
struct ProfileUnderTest : ClientUnderTest
{
    // Held by the test and the controller together: the test sets the open pages through it and
    // later reads what the controller did to them.
    std::shared_ptr<RecordingNavigator> routes = std::make_shared<RecordingNavigator>();
    std::unique_ptr<ProfileController> controller;

    ProfileUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        // The repository sends through the client's own dio, so a header changed on profile.dio in
        // a test changes the session the controller works in.
        auto service = std::make_shared<ProfileService>(std::make_shared<ProfileRepository>(dio));
        controller = std::make_unique<ProfileController>(service, messages, routes);
    }
};

// Keeps the parts in the order they were sent, so one comparison with a list finds a missing part,
// an extra one and a wrong order.
QStringList partNames(const RecordedRequest &request)
{
    QStringList names;
    for (const MultipartPart &part : request.multipartParts())
        names << QString::fromUtf8(part.name());
    return names;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and again around each row of its
// data, so no row sees the answers or requests of another. The private base supplies the backend,
// the directory and the settings path.
class TestProfileController : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void readsTheRecord();
    void updateRequestAsSent();
    void updateWithoutPasswordOrPicture();
    void acceptedUpdateLeavesThePage_data();
    void acceptedUpdateLeavesThePage();
    void anUpdateAnsweredAfterItsPageWasLeftClosesNoOther();
    void anUpdateAnsweredAfterTheSessionEndedSaysNothing();
    void refusedUpdateKeepsTheShownRecord_data();
    void refusedUpdateKeepsTheShownRecord();
    void unreachableBackendClearsTheBusyFlag();
    void failureTextsOnEitherPage_data();
    void failureTextsOnEitherPage();
    void deletionOfTheLoadedAccount();
    void deletionWithoutARecordSendsNothing();
    void signOutForgetsTheCustomer();

private:
    // The update is sent from the profile page over the dashboard, and its answer is held
    // until the test releases it.
    QCoro::Task<ResponseModel> updateHeldOnTheProfilePage(ProfileUnderTest &profile);
};

void TestProfileController::init()
{
    resetDatabaseForTests();
    // A failed check in init() makes Qt Test skip the test body, so no test goes on with a backend
    // that did not start.
    QVERIFY(startBackend());
}

void TestProfileController::cleanup()
{
    // The current localization outlives a test. It is cleared here and not in the test that sets
    // it, because a failed QCOMPARE returns at once and would skip a reset at the end of the body.
    AppLocalization::setCurrent(nullptr);
    stopBackend();
    resetDatabaseForTests();
}

void TestProfileController::readsTheRecord()
{
    // With both amounts missing from the answer, the controller shows a balance and loyalty points
    // of 0, while the model keeps wallet_balance empty. Absent and zero thus stay distinct in the
    // record.
    Json record = customer();
    record.erase("wallet_balance");
    record.erase("loyalty_point");
    m_backend->onJson("GET", kInfo, record);
    ProfileUnderTest profile(m_backend->baseUrl(), settingsPath());
    // "-1" is the id for as long as no record has been read.
    QCOMPARE(profile.controller->userID, QStringLiteral("-1"));

    const QString id = QCoro::waitFor(profile.controller->getUserInfo());
    QCOMPARE(id, QStringLiteral("42"));
    QVERIFY(profile.controller->userInfoModel);
    QCOMPARE(profile.controller->balance, std::optional<Money>(0));
    QVERIFY(!profile.controller->userInfoModel->wallet_balance);
    QCOMPARE(profile.controller->loyaltyPoint, 0_money);

    // The second read gets a 500. It still returns the id 42 and leaves the first record in place,
    // and its failure is the one toast counted, which also shows that the first read raised none.
    m_backend->onJson("GET", kInfo, Json{{"message", "Unauthenticated."}}, 500);
    const QString again = QCoro::waitFor(profile.controller->getUserInfo());
    QCOMPARE(again, QStringLiteral("42"));
    QVERIFY(profile.controller->userInfoModel);
    QCOMPARE(profile.messages->toasts.size(), 1);
}

void TestProfileController::updateRequestAsSent()
{
    m_backend->onJson("POST", kUpdate, Json{{"message", "updated"}});
    ProfileUnderTest profile(m_backend->baseUrl(), settingsPath());
    profile.routes->pages = {QStringLiteral("DashBoardScreen"), QStringLiteral("ProfileScreen1")};
    // A path written with the other separator still names only the file.
    const QString picture = m_dir->filePath(QStringLiteral("C:\\Users\\me\\avatar.jpg"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("JPEGBYTES");
    // Closing flushes the bytes to disk; the update reads the file by its path and would otherwise
    // find it incomplete.
    file.close();

    const ResponseModel result = QCoro::waitFor(
        profile.controller->updateUserInfo(edited(), QStringLiteral("12345678"), picture, QStringLiteral("tok"),
                                           profile.routes->pageHandle()));
    QVERIFY(result.isSuccess);
    QCOMPARE(result.message, std::optional<QString>(QStringLiteral("updated")));

    const QList<RecordedRequest> sent = m_backend->requestsTo(kUpdate);
    QCOMPARE(sent.size(), 1);
    // Fixes the order of the parts, which the indexes below rely on: 0 is _method, 1 is f_name, 4
    // is password and 6 is image.
    QCOMPARE(partNames(sent[0]), QStringList({"_method", "f_name", "l_name", "phone", "password", "email", "image"}));
    const QList<MultipartPart> parts = sent[0].multipartParts();
    QCOMPARE(parts[0].body, QByteArray("put"));
    QCOMPARE(parts[1].body, QByteArray("Noura"));
    QCOMPARE(parts[4].body, QByteArray("12345678"));
    QCOMPARE(parts[6].fileName(), QByteArray("avatar.jpg"));
    QCOMPARE(parts[6].body, QByteArray("JPEGBYTES"));
    // The picture's part carries a file name but no content type of its own.
    QVERIFY(parts[6].header("Content-Type").isEmpty());
    // The token is the one passed to updateUserInfo, sent as a bearer token, and neither lang nor
    // guest-id goes with it.
    QCOMPARE(sent[0].header("Authorization"), QByteArray("Bearer tok"));
    QVERIFY(!sent[0].hasHeader("lang"));
    QVERIFY(!sent[0].hasHeader("guest-id"));
}

// An empty password and an absent picture drop their parts altogether instead of sending them
// empty: the seven parts of the full request become five, and the order of the rest stays the
// same.
void TestProfileController::updateWithoutPasswordOrPicture()
{
    m_backend->onJson("POST", kUpdate, Json{{"message", "updated"}});
    ProfileUnderTest profile(m_backend->baseUrl(), settingsPath());
    const ResponseModel result =
        QCoro::waitFor(profile.controller->updateUserInfo(edited(), QString(), std::nullopt, QStringLiteral("tok"),
                                                          profile.routes->pageHandle()));
    QVERIFY(result.isSuccess);
    const QList<RecordedRequest> sent = m_backend->requestsTo(kUpdate);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(partNames(sent[0]), QStringList({"_method", "f_name", "l_name", "phone", "email"}));
}

// With a page below, closing the profile page uncovers the dashboard. When the profile page is
// alone, closing it would leave nothing open, so the dashboard takes its place. Both rows end with
// the same single page.
void TestProfileController::acceptedUpdateLeavesThePage_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("a page below") << QStringList({"DashBoardScreen", "ProfileScreen1"}) << QStringList({"DashBoardScreen"});
    QTest::newRow("alone") << QStringList({"ProfileScreen1"}) << QStringList({"DashBoardScreen"});
}

void TestProfileController::acceptedUpdateLeavesThePage()
{
    QFETCH(QStringList, pages);
    QFETCH(QStringList, after);
    m_backend->onJson("POST", kUpdate, Json{{"message", "updated"}});
    ProfileUnderTest profile(m_backend->baseUrl(), settingsPath());
    profile.routes->pages = pages;
    const ResponseModel result =
        QCoro::waitFor(profile.controller->updateUserInfo(edited(), QString(), std::nullopt, QStringLiteral("tok"),
                                                          profile.routes->pageHandle()));
    QVERIFY(result.isSuccess);
    QCOMPARE(profile.routes->pages, after);
    // No record was read beforehand and the answer holds only a message, so the name Noura can
    // only come from the model that was sent: an accepted update becomes the shown record.
    QVERIFY(profile.controller->userInfoModel);
    QCOMPARE(profile.controller->userInfoModel->f_name, std::optional<QString>(QStringLiteral("Noura")));
    QVERIFY(!profile.controller->isLoading);
}

// The customer went back from the profile page and on to another while the update was
// on its way: its answer closes none of the pages open by then.
QCoro::Task<ResponseModel> TestProfileController::updateHeldOnTheProfilePage(ProfileUnderTest &profile)
{
    // A held answer lets the request arrive while the controller goes on waiting. It is counted by
    // heldCount() and goes out when the test calls releaseHeld().
    m_backend->on("POST", kUpdate, [](const RecordedRequest &) {
        FakeResponse answer = FakeResponse::json(Json{{"message", "updated"}});
        answer.held = true;
        return answer;
    });
    // The stack has to be in place before the call below, since pageHandle() is evaluated there
    // and must stand for ProfileScreen1.
    profile.routes->pages = {QStringLiteral("DashBoardScreen"), QStringLiteral("ProfileScreen1")};
    // A QCoro task starts running when it is called, so the update is already under way when the
    // task is returned. The caller must keep the task and wait for it while profile is still
    // alive.
    QCoro::Task<ResponseModel> updating = profile.controller->updateUserInfo(
        edited(), QString(), std::nullopt, QStringLiteral("tok"), profile.routes->pageHandle());
    return updating;
}

void TestProfileController::anUpdateAnsweredAfterItsPageWasLeftClosesNoOther()
{
    ProfileUnderTest profile(m_backend->baseUrl(), settingsPath());
    QCoro::Task<ResponseModel> updating = updateHeldOnTheProfilePage(profile);
    // Spins the event loop until the request has reached the backend. Without this wait the page
    // could change before the update was sent, and releaseHeld() would have nothing to release.
    QTRY_COMPARE(m_backend->heldCount(), 1);
    // The stack goes from dashboard and profile to dashboard alone, then to dashboard and wallet.
    // It is two deep again, so a depth check could not notice the change; closing the top page on
    // the late answer would remove WalletScreen.
    QVERIFY(profile.routes->pop());
    profile.routes->pushNamed(QStringLiteral("WalletScreen"));

    QCOMPARE(m_backend->releaseHeld(), 1);
    // Leaving the page does not turn the update into a failure: the result is still a success, and
    // only the closing of a page is left out.
    QVERIFY(QCoro::waitFor(std::move(updating)).isSuccess);
    QCOMPARE(profile.routes->pages, (QStringList{QStringLiteral("DashBoardScreen"), QStringLiteral("WalletScreen")}));
    QVERIFY(!profile.controller->isLoading);
}

// Another customer signed in while the update was on its way: the answer is handed back
// as a failure without a message, so that the page says nothing and reads nothing again,
// and no page closes.
void TestProfileController::anUpdateAnsweredAfterTheSessionEndedSaysNothing()
{
    ProfileUnderTest profile(m_backend->baseUrl(), settingsPath());
    QCoro::Task<ResponseModel> updating = updateHeldOnTheProfilePage(profile);
    QTRY_COMPARE(m_backend->heldCount(), 1);
    // The session changes in two steps, both before the answer is released: the controller forgets
    // its customer, then the client takes the next customer's token.
    profile.controller->clearUserInfo();
    profile.dio->updateHeader(QStringLiteral("tok-omar"), std::nullopt);

    QCOMPARE(m_backend->releaseHeld(), 1);
    const ResponseModel result = QCoro::waitFor(std::move(updating));
    QVERIFY(!result.isSuccess);
    QVERIFY(!result.message);
    QCOMPARE(profile.routes->pages, (QStringList{QStringLiteral("DashBoardScreen"), QStringLiteral("ProfileScreen1")}));
    // An empty call list is stricter than an unchanged stack, since it also rules out a page being
    // closed and opened again.
    QVERIFY(profile.routes->calls.isEmpty());
    QVERIFY(profile.messages->toasts.isEmpty());
    // The late answer must not bring back the previous customer's record after it was cleared, yet
    // the busy flag still has to go down.
    QVERIFY(!profile.controller->userInfoModel);
    QVERIFY(!profile.controller->isLoading);
}

void TestProfileController::refusedUpdateKeepsTheShownRecord_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Of two errors, the first one's message is returned. The other rows have no errors list and
    // fall back to the status text, so the body's own "no" is ignored and 422 gives "Unprocessable
    // Entity". An HTML body is handled the same way.
    QTest::newRow("first error") << QByteArray(R"({"errors":[{"code":"email","message":"The email is taken."},{"message":"x"}]})")
                                 << QByteArray("application/json") << 422 << QStringLiteral("The email is taken.");
    QTest::newRow("no errors list") << QByteArray(R"({"message":"no"})") << QByteArray("application/json") << 422
                                    << QStringLiteral("Unprocessable Entity");
    QTest::newRow("html page") << QByteArray("<html>oops</html>") << QByteArray("text/html") << 500
                               << QStringLiteral("Internal Server Error");
}

void TestProfileController::refusedUpdateKeepsTheShownRecord()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(int, status);
    QFETCH(QString, message);
    m_backend->onJson("GET", kInfo, customer());
    // The handler captures copies because the backend keeps it until cleanup(), by which time the
    // fetched locals are gone.
    m_backend->on("POST", kUpdate, [=](const RecordedRequest &) { return FakeResponse::text(body, status, contentType); });
    ProfileUnderTest profile(m_backend->baseUrl(), settingsPath());
    // Loads Salma first, so that there is a shown record for the refused update to leave alone.
    QCoro::waitFor(profile.controller->getUserInfo());
    profile.routes->pages = {QStringLiteral("DashBoardScreen"), QStringLiteral("ProfileScreen1")};

    const ResponseModel result =
        QCoro::waitFor(profile.controller->updateUserInfo(edited(), QString(), std::nullopt, QStringLiteral("tok"),
                                                          profile.routes->pageHandle()));
    QVERIFY(!result.isSuccess);
    QCOMPARE(result.message.value_or(QString()), message);
    QCOMPARE(profile.controller->userInfoModel->f_name, std::optional<QString>(QStringLiteral("Salma")));
    QCOMPARE(profile.routes->pages.size(), 2);
    QVERIFY(!profile.controller->isLoading);
}

void TestProfileController::unreachableBackendClearsTheBusyFlag()
{
    // Nothing listens at this URL, so the request ends without any status or body. The result must
    // still carry some text, the busy flag must drop, and the unsent record must not be stored as
    // if it had been accepted.
    ProfileUnderTest profile(FakeBackend::closedPortUrl(), settingsPath());
    const ResponseModel result =
        QCoro::waitFor(profile.controller->updateUserInfo(edited(), QString(), std::nullopt, QStringLiteral("tok"),
                                                          profile.routes->pageHandle()));
    QVERIFY(!result.isSuccess);
    QVERIFY(!result.message.value_or(QString()).isEmpty());
    QVERIFY(!profile.controller->isLoading);
    QVERIFY(!profile.controller->userInfoModel);
}

// What the program says in its own words (a record it cannot read) is in the page's
// language; a request failure's fixed texts (an update that got no answer, or whose
// picture is gone) stand as they are on either page, as the shop's own words do (above).
void TestProfileController::failureTextsOnEitherPage_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("arabic");
    QTest::addColumn<QString>("english");
    QTest::newRow("record unreadable") << QStringLiteral("read")
                                       << QStringLiteral("أرسل المتجر ردًا لا يستطيع التطبيق قراءته. يرجى المحاولة مرة أخرى.")
                                       << QStringLiteral("The shop sent an answer the app cannot read. Please try again.");
    QTest::newRow("update without a backend") << QStringLiteral("update offline") << QStringLiteral("No internet connection")
                                              << QStringLiteral("No internet connection");
    QTest::newRow("update with its picture gone") << QStringLiteral("update without the picture")
                                                  << QStringLiteral("An unexpected error occurred")
                                                  << QStringLiteral("An unexpected error occurred");
}

void TestProfileController::failureTextsOnEitherPage()
{
    QFETCH(QString, step);
    QFETCH(QString, arabic);
    QFETCH(QString, english);
    // An id written as text: the record does not read.
    m_backend->onJson("GET", kInfo, Json{{"id", "42"}, {"f_name", "Salma"}});
    m_backend->onJson("POST", kUpdate, Json{{"message", "updated"}});
    // The step picks the one thing that goes wrong: a URL without a listener, a picture path that
    // was never created, or, for "read", the unreadable record registered above. The other parts
    // stay in working order.
    const QString url = step == QLatin1String("update offline") ? FakeBackend::closedPortUrl() : m_backend->baseUrl();
    const std::optional<QString> picture = step == QLatin1String("update without the picture")
                                               ? std::optional<QString>(m_dir->filePath(QStringLiteral("gone.jpg")))
                                               : std::nullopt;
    // Ties a locale to the text expected under it, so the same step runs once in Arabic and once
    // in English.
    struct Page
    {
        QString language;
        QString country;
        QString shown;
    };
    for (const Page &page : {Page{QStringLiteral("ar"), QStringLiteral("IQ"), arabic},
                             Page{QStringLiteral("en"), QStringLiteral("US"), english}}) {
        // The localization is set before the controller is built and used, so any text produced in
        // this pass is looked up in the page's language.
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{page.language, page.country}));
        QVERIFY(AppLocalization::current());
        // A new client for each language starts with no recorded messages, which is why exactly
        // one error text is expected in both passes.
        ProfileUnderTest profile(url, settingsPath());
        QString shown;
        if (step == QLatin1String("read")) {
            // A failed read reports through a toast and returns "-1", whereas a failed update puts
            // its text in the result. Both end up in shown and share the comparison below.
            const QString id = QCoro::waitFor(profile.controller->getUserInfo());
            QCOMPARE(id, QStringLiteral("-1"));
            QVERIFY(!profile.controller->userInfoModel);
            QCOMPARE(profile.messages->errorTexts().size(), 1);
            shown = profile.messages->errorTexts().constFirst();
        } else {
            const ResponseModel result =
                QCoro::waitFor(profile.controller->updateUserInfo(edited(), QString(), picture, QStringLiteral("tok"),
                                                                  profile.routes->pageHandle()));
            QVERIFY(!result.isSuccess);
            QVERIFY(!profile.controller->isLoading);
            shown = result.message.value_or(QString());
        }
        QCOMPARE(shown, page.shown);
    }
    // A picture that cannot be read stops the update before anything is sent.
    if (picture)
        QCOMPARE(m_backend->countTo(kUpdate), 0);
}

void TestProfileController::deletionOfTheLoadedAccount()
{
    m_backend->onJson("GET", kInfo, customer());
    m_backend->onJson("GET", QStringLiteral("/api/v1/customer/account-delete/42"), Json{{"message", "Your account is deleted"}});
    ProfileUnderTest profile(m_backend->baseUrl(), settingsPath());
    // Deletion is offered only once a record has been loaded, so the same check is made before and
    // after the read.
    QVERIFY(!profile.controller->canDeleteAccount());
    QCoro::waitFor(profile.controller->getUserInfo());
    QVERIFY(profile.controller->canDeleteAccount());

    // The id goes into the path, and the request is a GET. The shop's message comes back as a
    // toast that is not an error, and isDeleting is down again by the time the task ends.
    const ApiResponse answer = QCoro::waitFor(profile.controller->deleteCustomerAccount(42));
    QVERIFY(answer.isOk());
    QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/customer/account-delete/42")), 1);
    QCOMPARE(profile.messages->toasts.size(), 1);
    QVERIFY(!profile.messages->toasts[0].isError);
    QCOMPARE(profile.messages->toasts[0].text, QStringLiteral("Your account is deleted"));
    QVERIFY(!profile.controller->isDeleting);
}

void TestProfileController::deletionWithoutARecordSendsNothing()
{
    ProfileUnderTest profile(m_backend->baseUrl(), settingsPath());
    // -1 matches the controller's id without a record, but there is no account behind it, so the
    // call fails before any request is made.
    const ApiResponse answer = QCoro::waitFor(profile.controller->deleteCustomerAccount(-1));
    QVERIFY(!answer.isOk());
    QCOMPARE(m_backend->requests().size(), 0);

    m_backend->onJson("GET", kInfo, customer());
    QCoro::waitFor(profile.controller->getUserInfo());
    // 7 is not the loaded id 42, so this fails locally too. The one request counted below is the
    // read of the record.
    const ApiResponse other = QCoro::waitFor(profile.controller->deleteCustomerAccount(7));
    QVERIFY(!other.isOk());
    QCOMPARE(m_backend->requests().size(), 1);
}

void TestProfileController::signOutForgetsTheCustomer()
{
    m_backend->onJson("GET", kInfo, customer());
    ProfileUnderTest profile(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(profile.controller->getUserInfo());
    // Checks a value other than zero first; otherwise the zero after clearUserInfo() would prove
    // nothing.
    QCOMPARE(profile.controller->loyaltyPoint, 340_money);
    // Brings everything back to the state before the first read: no record, id "-1", both amounts
    // 0 and no deletion on offer.
    profile.controller->clearUserInfo();
    QVERIFY(!profile.controller->userInfoModel);
    QCOMPARE(profile.controller->userID, QStringLiteral("-1"));
    QCOMPARE(profile.controller->balance, std::optional<Money>(0));
    QCOMPARE(profile.controller->loyaltyPoint, 0_money);
    QVERIFY(!profile.controller->canDeleteAccount());
}

// The class uses Q_OBJECT inside a .cpp file, so its generated meta-object code is included below,
// after the full class definition.
QORVEL_TEST_MAIN(TestProfileController)
#include "tst_profile_controller.moc"
