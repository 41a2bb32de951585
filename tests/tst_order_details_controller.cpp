// The order details controller against a real HTTP server: its five requests as sent,
// the lines and the record and what failures leave of them, the page's loading
// sequence, the invoice saved from its bytes (numbered names, what is opened and what is
// only shown, every way it fails), a digital file's download and the page it closes,
// the review panels, and an earlier page's late answers that must not land on a newer
// one's order.
#include "features/order_details/controllers/order_details_controller.h"
#include "features/order_details/domain/repositories/order_details_repository.h"
#include "features/order_details/domain/services/order_details_service.h"
#include "helper/desktop_download_helper.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include "controller_fixture.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>

using FileAction = DesktopDownloadHelper::FileAction;

namespace {

// The paths double as the routes the backend answers and as the values that recorded requests are
// compared with, so a changed path has to be changed here alone.
const QString kDetails = QStringLiteral("/api/v1/customer/order/details");
const QString kTrack = QStringLiteral("/api/v1/order/track-order");
const QString kOrder = QStringLiteral("/api/v1/customer/order/get-order-by-id");
const QString kInvoice = QStringLiteral("/api/v1/customer/order/generate-invoice");
// The product id is part of the path, so this route answers downloadDigitalProduct(501) and no
// other product; a test with another id needs a route of its own.
const QString kDownload = QStringLiteral("/api/v1/customer/order/digital-product-download/501");
// The id that the repository's guest callback returns in these tests, expected back as guest_id in
// the queries of the order record and of the digital product.
const QString kGuestId = QStringLiteral("guest-9");

// A small text that begins with the %PDF- signature. The invoice and file tests compare what lands
// on disk with it byte for byte, the closing newline included.
const QByteArray kPdf = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
// The length 8 has to be given: the literal holds a zero byte, and without a length QByteArray
// would stop before it. The literal is split after \x7f because E is a hexadecimal digit and would
// otherwise be read as part of the escape.
const QByteArray kElf = QByteArray("\x7f" "ELF\x02\x01\x01\x00", 8) + QByteArray(56, '\0');

Json lineOf(qint64 id, qint64 orderId = 57)
{
    return Json{{"id", id}, {"order_id", orderId}, {"qty", 1}, {"price", 10}, {"tax", 0}, {"discount", 0}};
}

// Line ids are built from the order's: order 57 gives 571 and 572, order 200 with one line gives
// 2001. A list of ids therefore shows whose lines are held and how many. Keep the count at ten or
// fewer, since an eleventh line of order 57 would be 581, the first id of order 58.
Json linesOf(qint64 orderId, int count = 2)
{
    Json lines = Json::array();
    for (int i = 1; i <= count; ++i)
        lines.push_back(lineOf(orderId * 10 + i, orderId));
    return lines;
}

// The shipping cost is the one amount a caller may choose, so that two records can be told apart
// by more than their id: the late-answer test gives one order 99 and the other the default 5.
Json orderOf(qint64 id, double shipping = 5)
{
    return Json{{"id", id},           {"customer_id", 7},       {"order_status", "delivered"},
                {"order_amount", 25}, {"discount_amount", 0},   {"shipping_cost", shipping},
                {"extra_discount", 0}, {"created_at", "2026-05-10T08:30:00.000000Z"}};
}

// The invoice endpoint answers with a JSON array of byte values. Where char is signed, a byte such
// as 0xE2 would come out as -30 without the cast to quint8, and a negative number is one of the
// answers the controller refuses.
Json bytesOf(const QByteArray &bytes)
{
    Json array = Json::array();
    for (const char byte : bytes)
        array.push_back(int(quint8(byte)));
    return array;
}

// A function and not a constant, because the location must be asked for after initTestCase has set
// the test mode; a constant of this file would be filled before that.
QString downloads() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

// A file that can't be opened gives an empty array, the same as an empty file. The callers compare
// with non-empty bytes, so both cases fail the comparison.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sorted by name, which puts "57(1).pdf" before "57.pdf" since '(' comes before '.'. A folder that
// doesn't exist gives an empty list, so "nothing saved" needs no check of the folder first.
QStringList savedFiles() { return QDir(downloads()).entryList(QDir::Files, QDir::Name); }

// A line without an id shows as -1 instead of being skipped, so the count stays right. Lines not
// loaded and an empty list both give an empty result; tests that need the difference look at the
// optional itself.
QList<qint64> idsOf(const std::optional<std::vector<OrderDetailsModel>> &lines)
{
    QList<qint64> ids;
    if (lines)
        for (const OrderDetailsModel &line : *lines)
            ids << line.id.value_or(-1);
    return ids;
}

// The controller over a real client, its messages, its routes and the tracking record's
// loads it asked for.
struct DetailsUnderTest : ClientUnderTest
{
    std::shared_ptr<RecordingNavigator> routes = std::make_shared<RecordingNavigator>();
    // Shared with the callback given to the controller, which holds its own reference to the list
    // and so doesn't depend on this struct's address.
    std::shared_ptr<QStringList> trackingLoads = std::make_shared<QStringList>();
    // Filled in the constructor's body, because the repository and the environment it needs are
    // put together there first.
    std::unique_ptr<OrderDetailsController> details;

    DetailsUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        // The callback returns the same guest id whether or not signIn() was called, which lets a
        // test see that the id is sent along with a token too.
        auto repository = std::make_shared<OrderDetailsRepository>(dio, [] { return kGuestId; });
        OrderDetailsEnvironment environment;
        // The lambda is a plain function that notes the id and hands back a task from
        // noteTracking(). Were it a coroutine itself, its captures would live in the lambda object
        // and not in the coroutine, and would have to outlive any suspension.
        environment.initTrackingInfo = [loads = trackingLoads](QString id) -> QCoro::Task<void> {
            loads->append(id);
            return noteTracking();
        };
        details = std::make_unique<OrderDetailsController>(std::make_shared<OrderDetailsService>(repository), messages,
                                                           routes, std::move(environment));
    }

    // The co_return makes this a coroutine, which ends without waiting for anything, so a caller
    // that awaits the tracking load goes straight on.
    static QCoro::Task<void> noteTracking() { co_return; }
    // The token goes to two places: the settings, where a stored login is kept, and the client's
    // headers, which is what puts "Bearer tok-1" on the requests that follow. Call it before the
    // first request that should carry the token.
    void signIn()
    {
        settings->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
        dio->updateHeader(QStringLiteral("tok-1"), std::nullopt);
    }
};

} // namespace

class TestOrderDetailsController : public QObject, private ControllerFixture
{
    Q_OBJECT

    QList<QPair<FileAction, QString>> m_handled;

    // The returned pointer belongs to the test, so the controller and its client are destroyed
    // when the test function returns, before cleanup() stops the backend.
    std::unique_ptr<DetailsUnderTest> make() { return makeUnderTest<DetailsUnderTest>(); }
    // The details and the tracking route give the same lines, so a test that must know which of
    // them was asked has to look at the request paths and not at the lines.
    void serveOrder(qint64 id, int lines = 2)
    {
        m_backend->onJson("GET", kDetails, linesOf(id, lines));
        m_backend->onJson("POST", kTrack, linesOf(id, lines));
        m_backend->onJson("GET", kOrder, orderOf(id));
    }
    void serveInvoice(const QByteArray &bytes) { m_backend->onJson("GET", kInvoice, bytesOf(bytes)); }

private Q_SLOTS:
    // Runs once, before the first test. The handler takes the place of the desktop's own opening
    // of files: the tests read from m_handled which action was asked for and on which path.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        DesktopDownloadHelper::setFileHandler(
            [this](FileAction action, const QString &path) { m_handled.append({action, path}); });
    }

    // Runs before each test, and clears what an earlier one may have left behind, since a failed
    // check returns from a test before its own tidying up.
    void init()
    {
        QVERIFY(startBackend());
        // Deletes the whole folder that downloads() names at this moment, with all it holds. The
        // numbered invoice names depend on it: a leftover 57.pdf would turn the next one into
        // 57(1).pdf.
        QDir(downloads()).removeRecursively();
        // The "no Downloads folder" case puts a plain file at this path. Removing a directory
        // doesn't take that away, so it is removed as a file.
        QFile::remove(downloads());
        m_handled.clear();
        // The limit is static and outlives a test, so a full disk set by one test would otherwise
        // make the next one's saves fail.
        DesktopDownloadHelper::setFileSystemLimit(std::nullopt);
    }

    void cleanup() { stopBackend(); }

    void cleanupTestCase()
    {
        // The handler captured this object, so it is taken out before the object is gone.
        DesktopDownloadHelper::setFileHandler({});
        QDir(downloads()).removeRecursively();
    }

    // The calls are made one after another, each waited for, so the recorded requests stand in the
    // order of the calls and can be checked by index.
    void theFiveRequestsAsSent()
    {
        auto t = make();
        t->signIn();
        serveOrder(57);
        serveInvoice(kPdf);
        m_backend->onJson("GET", kDownload, Json{{"time_count_in_second", 30}});
        QCoro::waitFor(t->details->getOrderDetails(QStringLiteral("57")));
        QCoro::waitFor(t->details->trackOrder(false, QStringLiteral("57"), QStringLiteral("07709876543")));
        QCoro::waitFor(t->details->getOrderFromOrderId(QStringLiteral("57")));
        QCoro::waitFor(t->details->getOrderInvoice(QStringLiteral("57")));
        QCoro::waitFor(t->details->downloadDigitalProduct(501));

        const QList<RecordedRequest> all = m_backend->requests();
        QCOMPARE(all.size(), 5);
        QCOMPARE(all[0].method, QByteArray("GET"));
        QCOMPARE(all[0].path, kDetails);
        QCOMPARE(all[0].rawQuery, QStringLiteral("order_id=57"));
        QCOMPARE(all[1].method, QByteArray("POST"));
        QCOMPARE(all[1].path, kTrack);
        QVERIFY(all[1].rawQuery.isEmpty());
        // Both values as texts, in this order.
        QCOMPARE(all[1].body, QByteArray(R"({"order_id":"57","phone_number":"07709876543"})"));
        QCOMPARE(all[2].path, kOrder);
        // The guest id goes also with a signed-in customer.
        QCOMPARE(all[2].rawQuery, QStringLiteral("order_id=57&guest_id=guest-9"));
        QCOMPARE(all[3].path, kInvoice);
        QCOMPARE(all[3].rawQuery, QStringLiteral("order_id=57"));
        QCOMPARE(all[4].path, kDownload);
        QCOMPARE(all[4].rawQuery, QStringLiteral("guest_id=guest-9"));
        // The token is expected on all five, the file and the tracking requests included. The
        // tracking call is the only POST, and its body is checked above; the others must carry
        // their values in the path or query alone.
        for (const RecordedRequest &request : all) {
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
            if (request.method == "GET")
                QVERIFY(request.body.isEmpty());
        }
        QCOMPARE(idsOf(t->details->orderDetails), (QList<qint64>{571, 572}));
        QCOMPARE(t->details->orders->id, qint64(57));
    }

    // Held answers let the test look at the controller between the request and its reply. Each new
    // answer has another number of lines (2, then 3, then 1), so the ids show which of them is in
    // place.
    void theDetailsEmptyTheLinesFirstTheTrackingDoesNot()
    {
        auto t = make();
        serveOrder(57);
        QCoro::waitFor(t->details->getOrderDetails(QStringLiteral("57")));
        QCOMPARE(idsOf(t->details->orderDetails), (QList<qint64>{571, 572}));

        m_backend->on("GET", kDetails, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(linesOf(57, 3));
            answer.held = true;
            return answer;
        });
        auto reload = t->details->getOrderDetails(QStringLiteral("57"));
        // Checked before any event loop runs again: calling the coroutine has already carried it
        // up to its first wait, and the old lines are dropped in that stretch.
        QVERIFY(!t->details->orderDetails);
        // Waits until the request has arrived at the backend and its answer is being held, so that
        // the release below has something to let go.
        QTRY_COMPARE(m_backend->heldCount(), 1);
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(reload));
        QCOMPARE(idsOf(t->details->orderDetails), (QList<qint64>{571, 572, 573}));

        m_backend->on("POST", kTrack, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(linesOf(57, 1));
            answer.held = true;
            return answer;
        });
        // Created after the reload, so it counts the tracking call alone. One change must be told
        // before the answer comes, with isTracking raised, so that a page can show the wait.
        QSignalSpy told(t->details.get(), &ChangeNotifier::changed);
        auto track = t->details->trackOrder(true, QStringLiteral("57"), QStringLiteral("07709876543"));
        QCOMPARE(told.size(), 1);
        QVERIFY(t->details->isTracking);
        // Unlike the reload above, the call leaves the three old lines in place while it waits;
        // they give way to the single new one only when the answer is in.
        QCOMPARE(idsOf(t->details->orderDetails), (QList<qint64>{571, 572, 573}));
        QTRY_COMPARE(m_backend->heldCount(), 1);
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(track));
        QVERIFY(!t->details->isTracking);
        QCOMPARE(idsOf(t->details->orderDetails), (QList<qint64>{571}));
    }

    // Two rows fail by status and two by content: a 200 whose body isn't JSON, and a 200 whose
    // JSON is an object where a list or a record is expected.
    void failuresLeaveWhatTheySay_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray(R"({"message":"down"})");
        QTest::newRow("404") << 404 << QByteArray(R"({"errors":[{"code":"order","message":"Not found"}]})");
        QTest::newRow("an HTML page") << 200 << QByteArray("<html><body>Bad gateway</body></html>");
        QTest::newRow("an object") << 200 << QByteArray(R"({"lines":[]})");
    }

    void failuresLeaveWhatTheySay()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        auto t = make();
        serveOrder(57);
        // Lines and record are loaded first, so that there is something to keep or lose when the
        // same requests fail afterwards.
        QCoro::waitFor(t->details->trackOrder(false, QStringLiteral("57"), QStringLiteral("077")));
        QCoro::waitFor(t->details->getOrderFromOrderId(QStringLiteral("57")));
        for (const QString &path : {kDetails, kOrder})
            m_backend->on("GET", path, [status, body](const RecordedRequest &) {
                // The content type says JSON in all rows, the HTML page included, so the body
                // itself has to give the failure away.
                return FakeResponse::text(body, status, "application/json");
            });
        m_backend->on("POST", kTrack, [status, body](const RecordedRequest &) {
            return FakeResponse::text(body, status, "application/json");
        });

        // The tracking call says what went wrong and keeps the lines it had.
        QCoro::waitFor(t->details->trackOrder(false, QStringLiteral("57"), QStringLiteral("077")));
        QCOMPARE(idsOf(t->details->orderDetails), (QList<qint64>{571, 572}));
        QVERIFY(!t->details->isTracking);
        QCOMPARE(t->messages->errorTexts().size(), 1);
        // The record stays; the details call has emptied the lines and says nothing.
        t->messages->clear();
        QCoro::waitFor(t->details->getOrderFromOrderId(QStringLiteral("57")));
        QCOMPARE(t->details->orders->id, qint64(57));
        QCoro::waitFor(t->details->getOrderDetails(QStringLiteral("57")));
        QVERIFY(!t->details->orderDetails);
        // Stands after both the record's and the details' failed load, so it shows that neither of
        // them puts up a message; only the tracking call did.
        QCOMPARE(t->messages->toasts.size(), 0);
    }

    // The flag chooses where the lines come from. Without it they come from the details route and
    // the tracking record is loaded besides; with it they come from the tracking route and that
    // extra load is left out. The order record is asked for second in both.
    void theLoadingSequence_data()
    {
        QTest::addColumn<bool>("viaTracking");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("trackingLoads");
        QTest::newRow("a customer") << false << QStringList{kDetails, kOrder} << 1;
        QTest::newRow("a guest, or from the tracking form") << true << QStringList{kTrack, kOrder} << 0;
    }

    void theLoadingSequence()
    {
        QFETCH(bool, viaTracking);
        QFETCH(QStringList, paths);
        QFETCH(int, trackingLoads);
        auto t = make();
        serveOrder(57);
        // openOrder() returns a number that stands for this one opening of the page. loadOrder(),
        // holdsOrder() and closeOrder() take it back, which is how a call from an older page is
        // told from one of the current page.
        const quint64 opening = t->details->openOrder(57);
        QVERIFY(QCoro::waitFor(t->details->loadOrder(opening, 57, viaTracking, QStringLiteral("077"))));
        QCOMPARE(t->sent->paths(), paths);
        QCOMPARE(t->trackingLoads->size(), trackingLoads);
        // Asked only where a load is expected, because first() must not be called on an empty
        // list.
        if (trackingLoads)
            QCOMPARE(t->trackingLoads->first(), QStringLiteral("57"));
        QVERIFY(t->details->holdsOrder(opening));
        QCOMPARE(t->details->openOrderId(), qint64(57));
        QVERIFY(!t->details->isLoadingOrder());
    }

    // The lines arrive and the record is refused with 404. The sequence then returns false and the
    // order doesn't count as held, yet the lines that did arrive stay.
    void aSequenceWithoutTheRecordDoesNotHoldTheOrder()
    {
        auto t = make();
        m_backend->onJson("GET", kDetails, linesOf(57));
        m_backend->onJson("GET", kOrder, Json{{"message", "Not found"}}, 404);
        const quint64 opening = t->details->openOrder(57);
        QVERIFY(!QCoro::waitFor(t->details->loadOrder(opening, 57, false, QString())));
        QVERIFY(!t->details->holdsOrder(opening));
        QVERIFY(t->details->orderDetails);
        QVERIFY(!t->details->orders);
    }

    // Order A's page is left while its answers are on their way, and order B's opens:
    // A's late answers change nothing of B's, nor does the end of A's page.
    void anEarlierPagesLateAnswersChangeNothing()
    {
        auto t = make();
        // One handler serves both orders and reads the id from the query. Order 100 gets three
        // lines and is held; order 200 gets one line and is answered at once, so it can overtake
        // the older request.
        m_backend->on("GET", kDetails, [](const RecordedRequest &request) {
            const qint64 id = request.queryValue(QStringLiteral("order_id")).toLongLong();
            FakeResponse answer = FakeResponse::json(linesOf(id, id == 100 ? 3 : 1));
            answer.held = id == 100;
            return answer;
        });
        m_backend->on("GET", kOrder, [](const RecordedRequest &request) {
            const qint64 id = request.queryValue(QStringLiteral("order_id")).toLongLong();
            // Shipping of 99 for order 100 against 5 for order 200: if the older record were
            // stored after all, the cost would show it.
            FakeResponse answer = FakeResponse::json(orderOf(id, id == 100 ? 99 : 5));
            answer.held = id == 100;
            return answer;
        });
        const quint64 a = t->details->openOrder(100);
        auto loadA = t->details->loadOrder(a, 100, false, QString());
        // Only one answer is held although a record is wanted too, since the sequence asks for the
        // record after the lines have come.
        QTRY_COMPARE(m_backend->heldCount(), 1);
        t->details->closeOrder(a);
        const quint64 b = t->details->openOrder(200);
        QVERIFY(QCoro::waitFor(t->details->loadOrder(b, 200, false, QString())));
        QCOMPARE(idsOf(t->details->orderDetails), (QList<qint64>{2001}));
        QCOMPARE(t->details->orders->id, qint64(200));

        // A's lines come, its sequence stops there.
        m_backend->releaseHeld();
        QVERIFY(!QCoro::waitFor(std::move(loadA)));
        // Waits until the client has nothing on its way, so that a stray request of the closed
        // page would have had its effect before the checks.
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QCOMPARE(idsOf(t->details->orderDetails), (QList<qint64>{2001}));
        QCOMPARE(t->details->orders->id, qint64(200));
        QCOMPARE(t->details->orders->shipping_cost, Money(5));
        // One record request in all, and it is order 200's: the older sequence ended after its
        // lines without asking for its record.
        QCOMPARE(m_backend->countTo(kOrder), 1);
        // Leaving A again (its page deleted late) leaves B's order as it is.
        t->details->closeOrder(a);
        QVERIFY(t->details->holdsOrder(b));
        // With the current number the close does take effect: lines, record and open order id are
        // all emptied.
        t->details->closeOrder(b);
        QVERIFY(!t->details->orderDetails && !t->details->orders && !t->details->openOrderId());
    }

    // The lines are answered at once and the record is held, so here the page goes away in the
    // second step of the sequence. It is emptied through emptyOrderDetails(), without an opening
    // number, and that too must make the late record count as stale.
    void aRecordThatComesAfterTheCloseIsDropped()
    {
        auto t = make();
        m_backend->onJson("GET", kDetails, linesOf(57));
        m_backend->on("GET", kOrder, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(orderOf(57));
            answer.held = true;
            return answer;
        });
        const quint64 opening = t->details->openOrder(57);
        auto load = t->details->loadOrder(opening, 57, false, QString());
        QTRY_COMPARE(m_backend->heldCount(), 1);
        t->details->emptyOrderDetails();
        m_backend->releaseHeld();
        QVERIFY(!QCoro::waitFor(std::move(load)));
        QVERIFY(!t->details->orders);
        QVERIFY(!t->details->orderDetails);
    }

    // The same invoice is saved three times into an empty folder: 57.pdf is free at first, then
    // 57(1).pdf, then 57(2).pdf. An existing file is not overwritten.
    void theInvoiceTakesTheNextFreeNumber()
    {
        auto t = make();
        serveInvoice(kPdf);
        for (int i = 0; i < 3; ++i) {
            const ApiResponse answer = QCoro::waitFor(t->details->getOrderInvoice(QStringLiteral("57")));
            QVERIFY(answer.isOk());
            QVERIFY(!t->details->isInvoiceLoading);
        }
        // In name order, not in the order of saving: the first file saved comes last in this list.
        QCOMPARE(savedFiles(), (QStringList{QStringLiteral("57(1).pdf"), QStringLiteral("57(2).pdf"), QStringLiteral("57.pdf")}));
        for (const QString &name : savedFiles())
            QCOMPARE(contentsOf(QDir(downloads()).filePath(name)), kPdf);
        QCOMPARE(m_handled.size(), 3);
        QCOMPARE(m_handled[0].first, FileAction::open);
        QCOMPARE(QFileInfo(m_handled[0].second).fileName(), QStringLiteral("57.pdf"));
        // m_handled is in the order of saving, so its third entry is the second numbered name. The
        // path handed over must be the one really written, not the plain 57.pdf.
        QCOMPARE(QFileInfo(m_handled[2].second).fileName(), QStringLiteral("57(2).pdf"));
        QCOMPARE(t->messages->toastTexts(), QStringList(3, getTranslated("invoice_downloaded_successfully")));
        QVERIFY(t->messages->errorTexts().isEmpty());
    }

    // The file gets the same name and ending as a real invoice, so the bytes alone decide here:
    // what doesn't begin as a PDF is shown in its folder and not opened.
    void anInvoiceThatIsNoPdfIsOnlyShown()
    {
        auto t = make();
        serveInvoice(kElf);
        QCoro::waitFor(t->details->getOrderInvoice(QStringLiteral("57")));
        QCOMPARE(savedFiles(), QStringList{QStringLiteral("57.pdf")});
        QCOMPARE(m_handled.size(), 1);
        QCOMPARE(m_handled[0].first, FileAction::reveal);
    }

    // The number rows begin with valid bytes, so the whole array has to be checked. A plain cast
    // would hide the bad ones: 256 would become 0, -1 would become 255 and 80.5 would become 80.
    // An empty body means that the real invoice is served and the disk or the folder is what
    // fails.
    void aFailedInvoiceLeavesNoFile_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("limit"); // bytes the disk takes; -1 no limit
        QTest::addColumn<bool>("folderRefused");
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"Not found"})") << -1 << false;
        QTest::newRow("no byte array") << 200 << QByteArray(R"({"invoice":"57.pdf"})") << -1 << false;
        QTest::newRow("a number above 255") << 200 << QByteArray("[37,80,256]") << -1 << false;
        QTest::newRow("a negative number") << 200 << QByteArray("[37,-1]") << -1 << false;
        QTest::newRow("a decimal") << 200 << QByteArray("[37,80.5]") << -1 << false;
        QTest::newRow("an HTML page") << 200 << QByteArray("<html>oops</html>") << -1 << false;
        // Ten bytes are fewer than the invoice has, so the write breaks off on the way; what was
        // begun must not stay behind as a file.
        QTest::newRow("a full disk") << 200 << QByteArray() << 10 << false;
        QTest::newRow("no Downloads folder") << 200 << QByteArray() << -1 << true;
    }

    void aFailedInvoiceLeavesNoFile()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, limit);
        QFETCH(bool, folderRefused);
        auto t = make();
        if (body.isEmpty())
            serveInvoice(kPdf);
        else
            m_backend->on("GET", kInvoice, [status, body](const RecordedRequest &) {
                return FakeResponse::text(body, status, "application/json");
            });
        if (limit >= 0)
            DesktopDownloadHelper::setFileSystemLimit(limit);
        // A plain file is put where the folder should be, so that the folder can't be made. Its
        // parent is created first, since opening the blocker would fail without it. The blocker is
        // closed at the end of this block.
        if (folderRefused) {
            QDir().mkpath(QFileInfo(downloads()).absolutePath());
            QFile blocker(downloads());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        QCoro::waitFor(t->details->getOrderInvoice(QStringLiteral("57")));
        // Read before the blocking file is removed, so that it describes the path as the
        // controller left it.
        const bool folderExists = QFileInfo(downloads()).isDir();
        if (folderRefused)
            QFile::remove(downloads());
        // Reset before the checks, because a failing check leaves the function at once.
        DesktopDownloadHelper::setFileSystemLimit(std::nullopt);
        QVERIFY(!t->details->isInvoiceLoading);
        QCOMPARE(t->messages->errorTexts(), QStringList{getTranslated("invoice_download_failed")});
        // Depending on where it fails, the folder may or may not have been created. Both are
        // accepted, as long as no file is in it.
        QVERIFY(!folderExists || savedFiles().isEmpty());
        // Nothing may be opened or shown after a failed save.
        QVERIFY(m_handled.isEmpty());
    }

    void aTapWhileTheInvoiceComesAsksNothing()
    {
        auto t = make();
        m_backend->on("GET", kInvoice, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(bytesOf(kPdf));
            answer.held = true;
            return answer;
        });
        auto first = t->details->getOrderInvoice(QStringLiteral("57"));
        // The flag is up as soon as the first call returns, before any answer; the second call
        // finds it and gives up.
        QVERIFY(t->details->isInvoiceLoading);
        // The only answer is held at this point, so this wait can end only if the second call
        // doesn't wait for it. It comes back as not ok and sends no request of its own.
        const ApiResponse second = QCoro::waitFor(t->details->getOrderInvoice(QStringLiteral("57")));
        QVERIFY(!second.isOk());
        QCOMPARE(t->sent->countTo(kInvoice), 1);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(first));
        QCOMPARE(savedFiles(), QStringList{QStringLiteral("57.pdf")});
    }

    // The order number becomes the file name, and "../57.pdf" would land in the folder above
    // Downloads. Such a number is refused before any request goes out, with the message of a
    // failed download.
    void anInvoiceIsNamedAfterTheNumberOnly()
    {
        auto t = make();
        serveInvoice(kPdf);
        QCoro::waitFor(t->details->getOrderInvoice(QStringLiteral("../57")));
        QCOMPARE(t->sent->countTo(kInvoice), 0);
        QCOMPARE(t->messages->errorTexts(), QStringList{getTranslated("invoice_download_failed")});
        QVERIFY(!t->details->isInvoiceLoading);
    }

    // A file saved: the page that asked closes, if it is still open, and nothing else.
    void aDownloadClosesOnlyThePageThatAsked_data()
    {
        QTest::addColumn<bool>("leftMeanwhile");
        QTest::newRow("still on the page") << false;
        QTest::newRow("gone back to the list") << true;
    }

    void aDownloadClosesOnlyThePageThatAsked()
    {
        QFETCH(bool, leftMeanwhile);
        auto t = make();
        m_backend->on("GET", QStringLiteral("/files/*"), [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::text(kPdf, 200, "application/pdf");
            answer.held = true;
            return answer;
        });
        // The last entry is the page on top, so the handle taken below stands for the details
        // page.
        t->routes->pages = {QStringLiteral("DashBoardScreen"), QStringLiteral("OrderScreen"),
                            QStringLiteral("OrderDetailsScreen")};
        const PageHandle page = t->routes->pageHandle();
        auto download = t->details->productDownload(QStringLiteral("book.pdf"), 1,
                                                     m_backend->baseUrl() + QStringLiteral("/files/book.pdf"), page);
        QVERIFY(t->details->isDownloading);
        // The index is that of the order line whose file is being fetched. It keeps its value
        // after the end, so isDownloading has to be read along with it.
        QCOMPARE(t->details->downloadingIndex, 1);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        // The user goes back while the file is still coming, so its page is no longer there when
        // the download ends.
        if (leftMeanwhile)
            t->routes->pop();
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(download));
        QVERIFY(!t->details->isDownloading);
        QCOMPARE(t->details->downloadingIndex, 1);
        QCOMPARE(savedFiles(), QStringList{QStringLiteral("book.pdf")});
        QCOMPARE(t->messages->toastTexts(), QStringList{getTranslated("product_downloaded_successfully")});
        // The close is asked for in both rows, with the handle given at the start. Whether it was
        // applied tells them apart: in the second row it must find no page and must not take the
        // order list away in its place.
        const RecordingNavigator::Call *closed = t->routes->last(RecordingNavigator::Kind::closePage);
        QVERIFY(closed);
        QCOMPARE(closed->page, page);
        QCOMPARE(closed->applied, !leftMeanwhile);
        QCOMPARE(t->routes->pages, (QStringList{QStringLiteral("DashBoardScreen"), QStringLiteral("OrderScreen")}));
    }

    // A second file started while one is on its way: the index moves to its line, the
    // first to end lowers the one flag, and each file ends whole in a file of its own.
    void aSecondDownloadMayStartWhileOneRuns()
    {
        auto t = make();
        // A few bytes longer than the other file, so mixed or swapped contents would show.
        const QByteArray otherPdf = kPdf + "% the other book\n";
        m_backend->on("GET", QStringLiteral("/files/book.pdf"), [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::text(kPdf, 200, "application/pdf");
            answer.held = true;
            return answer;
        });
        m_backend->on("GET", QStringLiteral("/files/other.pdf"), [otherPdf](const RecordedRequest &) {
            return FakeResponse::text(otherPdf, 200, "application/pdf");
        });
        t->routes->pages = {QStringLiteral("OrderScreen"), QStringLiteral("OrderDetailsScreen")};
        const PageHandle page = t->routes->pageHandle();
        // Takes down flag and index at each change, which shows the steps between as well as the
        // end state.
        QList<std::pair<bool, int>> told;
        connect(t->details.get(), &ChangeNotifier::changed, this,
                [&told, &t] { told.append({t->details->isDownloading, t->details->downloadingIndex}); });
        auto first = t->details->productDownload(QStringLiteral("book.pdf"), 1,
                                                  m_backend->baseUrl() + QStringLiteral("/files/book.pdf"), page);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QCOMPARE(told, (QList<std::pair<bool, int>>{{true, 1}}));
        // The second ends while the first still waits.
        QCoro::waitFor(t->details->productDownload(QStringLiteral("other.pdf"), 0,
                                                   m_backend->baseUrl() + QStringLiteral("/files/other.pdf"), page));
        // The second start moves the index from 1 to 0 with the flag still up. Its end then lowers
        // the flag, although the first file is still on its way.
        QCOMPARE(told, (QList<std::pair<bool, int>>{{true, 1}, {true, 0}, {false, 0}}));
        QVERIFY(!t->details->isDownloading);
        QCOMPARE(contentsOf(QDir(downloads()).filePath(QStringLiteral("other.pdf"))), otherPdf);
        m_backend->releaseHeld();
        // The first file still ends properly with the flag already down, and it doesn't bring its
        // index 1 back.
        QCoro::waitFor(std::move(first));
        QVERIFY(!t->details->isDownloading);
        QCOMPARE(t->details->downloadingIndex, 0);
        QCOMPARE(savedFiles(), (QStringList{QStringLiteral("book.pdf"), QStringLiteral("other.pdf")}));
        QCOMPARE(contentsOf(QDir(downloads()).filePath(QStringLiteral("book.pdf"))), kPdf);
        QCOMPARE(contentsOf(QDir(downloads()).filePath(QStringLiteral("other.pdf"))), otherPdf);
        QCOMPARE(t->messages->toastTexts(), (QStringList{getTranslated("product_downloaded_successfully"),
                                                         getTranslated("product_downloaded_successfully")}));
    }

    // A 404 leaves no file, lowers the flag and gives one message. The close is not even asked
    // for, so the page stays and the user can try again.
    void aFailedDownloadClosesNothing()
    {
        auto t = make();
        m_backend->on("GET", QStringLiteral("/files/*"),
                      [](const RecordedRequest &) { return FakeResponse::text("gone", 404); });
        t->routes->pages = {QStringLiteral("OrderScreen"), QStringLiteral("OrderDetailsScreen")};
        QCoro::waitFor(t->details->productDownload(QStringLiteral("book.pdf"), 0,
                                                   m_backend->baseUrl() + QStringLiteral("/files/book.pdf"),
                                                   t->routes->pageHandle()));
        QVERIFY(!t->details->isDownloading);
        QCOMPARE(t->messages->errorTexts(), QStringList{getTranslated("product_download_failed")});
        QVERIFY(!t->routes->last(RecordingNavigator::Kind::closePage));
        QVERIFY(savedFiles().isEmpty());
    }

    // The route is answered twice, the later answer taking the place of the earlier one. A success
    // puts up no message at all; a 403 puts up one error.
    void theShopsDownloadSaysOnlyItsFailure()
    {
        auto t = make();
        m_backend->onJson("GET", kDownload, Json{{"time_count_in_second", 30}});
        QVERIFY(QCoro::waitFor(t->details->downloadDigitalProduct(501)).isOk());
        QVERIFY(t->messages->toasts.isEmpty());
        m_backend->onJson("GET", kDownload, Json{{"message", "Not yours"}}, 403);
        QCoro::waitFor(t->details->downloadDigitalProduct(501));
        QCOMPARE(t->messages->errorTexts().size(), 1);
    }

    // The customer signed out while the invoice was on its way: it goes into nobody's
    // Downloads folder, nothing is opened and nothing is said.
    void anInvoiceAnsweredAfterASignOutSavesNothing()
    {
        auto t = make();
        t->signIn();
        m_backend->on("GET", kInvoice, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(bytesOf(kPdf));
            answer.held = true;
            return answer;
        });
        QCoro::Task<ApiResponse> asking = t->details->getOrderInvoice(QStringLiteral("57"));
        QTRY_COMPARE(m_backend->heldCount(), 1);
        // The answer held back is a complete PDF with status 200, so the dropped token is the only
        // thing that can make the call end as not ok.
        t->dio->clearToken();
        m_backend->releaseHeld();
        QVERIFY(!QCoro::waitFor(std::move(asking)).isOk());
        QVERIFY(!t->details->isInvoiceLoading);
        QVERIFY(savedFiles().isEmpty());
        QVERIFY(m_handled.isEmpty());
        // Covers errors as well as successes: a failure message would be as wrong here as the one
        // about a saved invoice.
        QVERIFY(t->messages->toasts.isEmpty());
    }

    // A file whose download ends after its customer signed out says nothing and closes
    // no page; nor does the shop's answer to a file asked for by then.
    void downloadsEndedAfterASignOutSayAndCloseNothing()
    {
        auto t = make();
        t->signIn();
        m_backend->on("GET", QStringLiteral("/files/*"), [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::text(kPdf, 200, "application/pdf");
            answer.held = true;
            return answer;
        });
        m_backend->on("GET", kDownload, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json{{"message", "Not yours"}}, 403);
            answer.held = true;
            return answer;
        });
        t->routes->pages = {QStringLiteral("DashBoardScreen"), QStringLiteral("OrderScreen"),
                            QStringLiteral("OrderDetailsScreen")};
        QCoro::Task<void> download = t->details->productDownload(
            QStringLiteral("book.pdf"), 1, m_backend->baseUrl() + QStringLiteral("/files/book.pdf"),
            t->routes->pageHandle());
        QCoro::Task<ApiResponse> throughShop = t->details->downloadDigitalProduct(501);
        // Both requests must have arrived before the sign-out, otherwise one of them would be sent
        // without the token and test something else.
        QTRY_COMPARE(m_backend->heldCount(), 2);
        t->dio->clearToken();
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(download));
        QVERIFY(!QCoro::waitFor(std::move(throughShop)).isOk());
        QVERIFY(!t->details->isDownloading);
        QVERIFY(t->messages->toasts.isEmpty());
        QVERIFY(!t->routes->last(RecordingNavigator::Kind::closePage));
        QCOMPARE(t->routes->pages, (QStringList{QStringLiteral("DashBoardScreen"), QStringLiteral("OrderScreen"),
                                                QStringLiteral("OrderDetailsScreen")}));
    }

    void oneReviewPanelOpenAtATime()
    {
        auto t = make();
        m_backend->onJson("GET", kDetails, linesOf(57, 4));
        QCoro::waitFor(t->details->getOrderDetails(QStringLiteral("57")));
        // Reads through the optional without asking whether it is filled, so it must not be called
        // after emptyOrderDetails() below.
        const auto flags = [&] {
            QList<bool> open;
            for (const OrderDetailsModel &line : *t->details->orderDetails)
                open << line.isReviewExpanded;
            return open;
        };
        QSignalSpy told(t->details.get(), &ChangeNotifier::changed);
        // The index is a position in the list, counted from 0. Opening a panel closes the one open
        // before: after index 2, opening index 0 leaves only the first flag set.
        t->details->setOrderReviewExpanded(2, true);
        QCOMPARE(flags(), (QList<bool>{false, false, true, false}));
        t->details->setOrderReviewExpanded(0, true);
        QCOMPARE(flags(), (QList<bool>{true, false, false, false}));
        t->details->setOrderReviewExpanded(0, false);
        QCOMPARE(flags(), (QList<bool>{false, false, false, false}));
        QCOMPARE(told.size(), 3);
        t->details->emptyOrderDetails();
        t->details->setOrderReviewExpanded(1, true);
        // Emptying the lines and then opening a panel adds two changes to the three before. With
        // no lines loaded the second call finds nothing to open, but it still tells its listeners.
        QCOMPARE(told.size(), 5);
    }

    // The dialog works on the controller's own lines through a narrower interface: a reload
    // through it sends the details request, and emptying the controller shows in it at once.
    void theReviewDialogSeesTheLines()
    {
        auto t = make();
        m_backend->onJson("GET", kDetails, linesOf(57));
        OrderLinesSource *lines = t->details->linesSource();
        QVERIFY(lines);
        QVERIFY(!lines->linesLoaded());
        QSignalSpy changed(lines, &OrderLinesSource::linesLoadedChanged);
        QCoro::waitFor(lines->reload(QStringLiteral("57")));
        QVERIFY(lines->linesLoaded());
        // The signal is about the loaded state turning over. The reload starts from no lines, so
        // clearing them first gives no signal and only their arrival counts.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m_backend->requestsTo(kDetails).value(0).rawQuery, QStringLiteral("order_id=57"));
        t->details->emptyOrderDetails();
        QVERIFY(!lines->linesLoaded());
        QCOMPARE(changed.size(), 2);
    }
};

// The test class with its Q_OBJECT is declared in a .cpp, so moc's output has to be included at
// the end here; without it the class's meta-object would be undefined when linking.
QORVEL_TEST_MAIN(TestOrderDetailsController)
#include "tst_order_details_controller.moc"
