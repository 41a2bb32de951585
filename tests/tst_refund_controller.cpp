// The refund controller against the fake backend: the quote, the details and the
// upload as they go out, what each answer does, and the faults of overlapping loads,
// failed uploads, a page left before the answer and a customer who signs out.
#include "controller_fixture.h"
#include "helper/json_full.h"
#include "misbehaving_server.h"
#include "refund_test_setup.h"
#include "test_env.h"

#include "helper/number_text.h"
#include "helper/picture_reencoder.h"
#include "localization/language_constrants.h"
#include "money_testing.h"

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>

using Json = nlohmann::ordered_json;

namespace {

// The quote and the details are asked with GET, the upload goes to the third path with POST. The
// tests register handlers and look up recorded requests by these same constants, so a changed path
// is changed here once.
const QString kQuote = QStringLiteral("/api/v1/customer/order/refund");
const QString kDetails = QStringLiteral("/api/v1/customer/order/refund-details");
const QString kStore = QStringLiteral("/api/v1/customer/order/refund-store");

// The amount comes as JSON text so a caller can build it from digits: "10.41" is parsed into the
// number 10.41 and not sent as a string. Text that is not valid JSON makes Json::parse throw. The
// other values are fixed, so the amount is what tells one quote from another.
Json quote(const char *amount)
{
    return Json{{"already_requested", false},
                {"expired", false},
                {"refund",
                 Json{{"product_price", 12.5},
                      {"quntity", 2},
                      {"product_total_discount", 1.25},
                      {"product_total_tax", 0.5},
                      {"subtotal", 24.0},
                      {"coupon_discount", 0},
                      {"refund_amount", Json::parse(amount)}}}};
}

// The request inside has the same ids whatever line was asked (order_details_id stays 41), so a
// test must tell answers apart by the reason, not by an id.
Json details(const char *reason)
{
    Json request{{"id", 9},          {"order_details_id", 41}, {"customer_id", 3}, {"status", "pending"},
                 {"amount", 23.25},  {"product_id", 7},        {"order_id", 100004}, {"refund_reason", reason},
                 {"images", Json::array()}, {"created_at", "2026-04-01T10:00:00.000000Z"}};
    // The details repeat the quote's inner figures at the top level, without the "refund" wrapper,
    // and add the list of requests beside them. Taking them from quote() keeps the two answers in
    // the same shape.
    Json answer = quote("23.25")["refund"];
    answer["refund_request"] = Json::array({request});
    return answer;
}

// Answers the quote of each line with that line's amount ("10.<line>"), holding the
// lines listed.
FakeBackend::Handler quoteByLine(QList<qint64> held = {})
{
    return [held](const RecordedRequest &request) {
        const qint64 line = request.queryValue(QStringLiteral("order_details_id")).toLongLong();
        FakeResponse response = FakeResponse::json(quote(QByteArray("10." + QByteArray::number(line)).constData()));
        response.held = held.contains(line);
        return response;
    };
}

FakeBackend::Handler detailsByLine(QList<qint64> held = {})
{
    return [held](const RecordedRequest &request) {
        const qint64 line = request.queryValue(QStringLiteral("id")).toLongLong();
        FakeResponse response = FakeResponse::json(details(QByteArray("of " + QByteArray::number(line)).constData()));
        response.held = held.contains(line);
        return response;
    };
}

// Unlike the two handlers above it ignores the request: whatever is asked gets the same body and
// is held, which lets a test act while an upload is still on its way.
FakeBackend::Handler heldJson(const Json &body, int status = 200)
{
    return [body, status](const RecordedRequest &) {
        FakeResponse response = FakeResponse::json(body, status);
        response.held = true;
        return response;
    };
}

// Keeps the order and the repeats of the parts, so two pictures show as "images[]" twice and a
// comparison with a list checks names, count and order at once.
QByteArrayList partNames(const QList<MultipartPart> &parts)
{
    QByteArrayList names;
    for (const MultipartPart &part : parts)
        names << part.name();
    return names;
}

// Makes the bytes an upload is expected to carry, in one pass from the file that was picked. It
// uses PictureReencoder itself, so a comparison checks the source picture and the quality, not the
// JPEG encoder.
QByteArray jpegAt(const QString &path, int quality)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PictureReencoder::writeJpeg(PictureReencoder::read(path), &buffer, quality);
    return buffer.data();
}

} // namespace

// Each test builds its own RefundUnderTest, so controller state does not pass from one to the
// next. Overlaps are made without sleeping: start a task, wait until heldCount() shows its request
// has arrived, look at the controller or start something else, then release the answer and wait
// for the task.
class TestRefundController : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around every test function and every data row, so a row
    // starts its own backend. When the check in init fails, the test function is not run.
    void init() { QVERIFY(startBackend()); }
    void cleanup() { stopBackend(); }

    // Holding the answer makes the time between request and reply visible, so the spinner can be
    // checked both up and down. The loading signal must come exactly twice, first with true, then
    // with false.
    void aQuoteIsAskedAndHeldWithItsLine()
    {
        RefundUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->on("GET", kQuote, quoteByLine({41}));
        QSignalSpy loading(t.controller.get(), &RefundController::refundInfoLoadingChanged);
        // A QCoro task starts running when it is called, not when it is awaited, so the request is
        // already under way here. QTRY_COMPARE keeps the event loop turning until the backend
        // holds it.
        auto task = t.controller->getRefundReqInfo(41);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QVERIFY(t.controller->isRefundInfoLoading());
        QCOMPARE(loading.size(), 1);
        QCOMPARE(loading.at(0).at(0).toBool(), true);
        m_backend->releaseHeld();
        const ApiResponse response = QCoro::waitFor(std::move(task));
        QVERIFY(response.isOk());
        QVERIFY(!t.controller->isRefundInfoLoading());
        QCOMPARE(loading.size(), 2);
        QCOMPARE(loading.at(1).at(0).toBool(), false);

        // The raw query is compared whole, so an additional parameter would fail the test as
        // surely as a missing one.
        const RecordedRequest sent = m_backend->requestsTo(kQuote).first();
        QCOMPARE(sent.rawQuery, QStringLiteral("order_details_id=41"));
        QVERIFY(!sent.hasHeader("guest_id"));
        // A quote is held together with the line it was asked for. refundOf(41) therefore gives
        // 10.41 while refundOf(42) is empty, although a quote is there.
        QCOMPARE(t.controller->refundInfoLineId(), std::optional<qint64>(41));
        QVERIFY(t.controller->refundOf(41));
        QCOMPARE(t.controller->refundOf(41)->refund_amount, 10.41_money);
        QVERIFY(!t.controller->refundOf(42));
        QVERIFY(t.messages->toasts.isEmpty());
    }

    // 202: the backend's message, the quote kept. Anything else: nothing shown, kept.
    void aRefusedOrFailedQuoteKeepsTheHeldOne_data()
    {
        // The columns are the answer's status and body, the toast expected (empty for none) and
        // whether the returned response counts as ok. The status alone does not decide that last
        // one: two of the rows with 200 expect false.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("returnsOk");
        QTest::newRow("202") << 202 << QByteArray(R"({"message":"You already requested a refund"})")
                             << QStringLiteral("You already requested a refund") << false;
        QTest::newRow("500") << 500 << QByteArray(R"({"message":"Server error"})") << QString() << false;
        QTest::newRow("403") << 403 << QByteArray(R"({"errors":[{"code":"x","message":"No"}]})") << QString() << false;
        // A body that is JSON but does not read as a quote turns the 200 into a failed response,
        // just as the HTML page in the next row does.
        QTest::newRow("200 unreadable") << 200 << QByteArray(R"({"refund":{"product_price":"12"}})") << QString() << false;
        QTest::newRow("200 html") << 200 << QByteArray("<html>oops</html>") << QString() << false;
        // A null "refund" is a readable answer, so this row is a success and the exception among
        // the rows: it replaces the held quote instead of leaving it.
        QTest::newRow("200 without a quote") << 200 << QByteArray(R"({"refund":null})") << QString() << true;
    }
    void aRefusedOrFailedQuoteKeepsTheHeldOne()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        QFETCH(bool, returnsOk);
        RefundUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->on("GET", kQuote, quoteByLine());
        QCoro::waitFor(t.controller->getRefundReqInfo(41));
        m_backend->on("GET", kQuote, [status, body](const RecordedRequest &) {
            // The first byte picks the content type, so the row with the HTML page is also
            // labelled as HTML.
            return FakeResponse::text(body, status, body.startsWith('<') ? "text/html" : "application/json");
        });
        QSignalSpy changed(t.controller.get(), &ChangeNotifier::changed);
        const ApiResponse response = QCoro::waitFor(t.controller->getRefundReqInfo(41));
        QCOMPARE(response.isOk(), returnsOk);
        // The page is told even when the lookup failed; how many times is left open, hence at
        // least one.
        QVERIFY(changed.size() >= 1);
        QCOMPARE(t.messages->toastTexts(), toast.isEmpty() ? QStringList() : QStringList{toast});
        if (!returnsOk) {
            QVERIFY(t.controller->refundOf(41));
            QCOMPARE(t.controller->refundOf(41)->refund_amount, 10.41_money);
        } else {
            QVERIFY(t.controller->refundInfoOf(41));
            QVERIFY(!t.controller->refundOf(41));
        }
        QVERIFY(!t.controller->isRefundInfoLoading());
    }

    // Nothing listens on the closed port, so there is no status and no body to read. The lookup
    // still has to finish, put its spinner down and leave the model empty.
    void aQuoteWithoutAnAnswerShowsNothing()
    {
        RefundUnderTest t(FakeBackend::closedPortUrl(), settingsPath());
        const ApiResponse response = QCoro::waitFor(t.controller->getRefundReqInfo(41));
        QVERIFY(!response.isOk());
        QVERIFY(t.messages->toasts.isEmpty());
        QVERIFY(!t.controller->refundInfoModel());
        QVERIFY(!t.controller->isRefundInfoLoading());
    }

    // Line A's slow quote after line B's: B's stays, and A's page finds none of its own.
    void theLatestLookupDecidesTheQuote()
    {
        RefundUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->on("GET", kQuote, quoteByLine({41}));
        auto ofA = t.controller->getRefundReqInfo(41);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QCoro::waitFor(t.controller->getRefundReqInfo(42));
        // A's lookup still runs: the spinner stays up.
        QVERIFY(t.controller->isRefundInfoLoading());
        m_backend->releaseHeld();
        const ApiResponse late = QCoro::waitFor(std::move(ofA));
        QVERIFY(late.isOk());
        QVERIFY(!t.controller->isRefundInfoLoading());
        QCOMPARE(t.controller->refundInfoLineId(), std::optional<qint64>(42));
        QCOMPARE(t.controller->refundOf(42)->refund_amount, 10.42_money);
        QVERIFY(!t.controller->refundOf(41));
    }

    // The line's id travels as "id" here, while the quote sends it as "order_details_id". Loading
    // details raises isLoading() but not isSending(), which is raised while an upload runs.
    void detailsAreAskedByTheLinesId()
    {
        RefundUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->on("GET", kDetails, detailsByLine({41}));
        auto task = t.controller->getRefundResult(41);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QVERIFY(t.controller->isLoading());
        QVERIFY(!t.controller->isSending());
        m_backend->releaseHeld();
        QVERIFY(QCoro::waitFor(std::move(task)).isOk());
        QVERIFY(!t.controller->isLoading());
        QCOMPARE(m_backend->requestsTo(kDetails).first().rawQuery, QStringLiteral("id=41"));
        QVERIFY(t.controller->refundResultOf(41));
        QCOMPARE(t.controller->refundResultOf(41)->firstRequest()->refund_reason, std::optional<QString>("of 41"));

        // A failed reload keeps them, silently.
        m_backend->onJson("GET", kDetails, Json{{"message", "down"}}, 500);
        QVERIFY(!QCoro::waitFor(t.controller->getRefundResult(41)).isOk());
        QVERIFY(t.controller->refundResultOf(41));
        // Readable JSON, but with one figure and no list of requests, so it does not read as
        // details. The held ones must outlast this as they outlast the 500 above.
        m_backend->onJson("GET", kDetails, Json{{"product_price", 1}});
        QVERIFY(!QCoro::waitFor(t.controller->getRefundResult(41)).isOk());
        QVERIFY(t.controller->refundResultOf(41));
        QVERIFY(t.messages->toasts.isEmpty());
    }

    // A's details never stand on B's page: not while B's load runs, not when A's comes late.
    void anotherLinesDetailsStayOut()
    {
        // Two cases in one test: first B's load is held while A's details are already there, then
        // A's answer arrives after B's. In both, the details must be matched to the line that the
        // page asks for.
        RefundUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->on("GET", kDetails, detailsByLine());
        QCoro::waitFor(t.controller->getRefundResult(41));
        m_backend->on("GET", kDetails, detailsByLine({42}));
        auto ofB = t.controller->getRefundResult(42);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QVERIFY(!t.controller->refundResultOf(42));
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(ofB));
        QCOMPARE(t.controller->refundResultOf(42)->firstRequest()->refund_reason, std::optional<QString>("of 42"));

        // A's late answer after B's page asked.
        m_backend->on("GET", kDetails, detailsByLine({41}));
        auto lateA = t.controller->getRefundResult(41);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        // Changing the handler does not release the answer already held for 41. It makes the next
        // request, for 42, come back at once, so 42 is complete before 41 lands.
        m_backend->on("GET", kDetails, detailsByLine());
        QCoro::waitFor(t.controller->getRefundResult(42));
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(lateA));
        QCOMPARE(t.controller->refundResultLineId(), std::optional<qint64>(42));
        QVERIFY(!t.controller->refundResultOf(41));
    }

    void theAmountIsWrittenPlain_data()
    {
        // The text is what the upload sends as its amount. A whole number gets one decimal (25
        // becomes "25.0", 0 becomes "0.0"), further decimals are kept, and there is no thousands
        // separator: 1310.125 stays "1310.125".
        QTest::addColumn<Money>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("25") << 25_money << QStringLiteral("25.0");
        QTest::newRow("12.5") << 12.5_money << QStringLiteral("12.5");
        QTest::newRow("0.1") << 0.1_money << QStringLiteral("0.1");
        QTest::newRow("1310.125") << 1310.125_money << QStringLiteral("1310.125");
        QTest::newRow("0") << 0_money << QStringLiteral("0.0");
    }
    void theAmountIsWrittenPlain()
    {
        QFETCH(Money, amount);
        QFETCH(QString, text);
        QCOMPARE(NumberText::plain(amount), text);
    }

    // Three texts, then the pictures in the order picked (the second of three taken
    // out), as quality-20 JPEGs of the picked files; "Authorization" alone.
    void theUploadGoesOutInOrder()
    {
        // The quote needs a handler too, because an accepted upload asks for it again at the end.
        RefundUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->onJson("POST", kStore, Json{{"message", "ok"}});
        m_backend->on("GET", kQuote, quoteByLine());
        const QString front = writeRefundPicture(*m_dir, QStringLiteral("front.png"));
        const QString side = writeRefundPicture(*m_dir, QStringLiteral("side.png"), QSize(300, 200));
        const QString label = writeRefundPicture(*m_dir, QStringLiteral("label.jpeg"), QSize(900, 700));
        // The picker hands these out one for each pickImage() call, in this order. The three files
        // have different sizes and endings, so a picture that was swapped or renamed shows in the
        // checks.
        t.picker->answers = {front, side, label};
        QSignalSpy changed(t.controller.get(), &ChangeNotifier::changed);
        t.controller->pickImage();
        t.controller->pickImage();
        t.controller->pickImage();
        QCOMPARE(changed.size(), 3);
        QCOMPARE(t.controller->pickedImages().size(), 3);
        const QStringList copies = t.controller->pickedImages();
        // A picked file is copied and the copy gets the ending .jpg, whether it was front.png or
        // label.jpeg. The copy's name is also the one the upload sends.
        QCOMPARE(QFileInfo(copies[0]).fileName(), QStringLiteral("front.jpg"));
        QCOMPARE(QFileInfo(copies[2]).fileName(), QStringLiteral("label.jpg"));
        // The copies must live outside the folder of the picked files. Otherwise removing a
        // picture could delete the customer's own file.
        QVERIFY(QFileInfo(copies[0]).absolutePath() != QFileInfo(m_dir->path()).absoluteFilePath());
        // Index 1 is the side view. Its copy is deleted from the disk at once while the picked
        // original stays, and the other two keep their order.
        t.controller->removeImage(1);
        QCOMPARE(t.controller->pickedImages(), (QStringList{copies[0], copies[2]}));
        QVERIFY(!QFileInfo::exists(copies[1]));
        QVERIFY(QFileInfo::exists(side));

        // The page stack runs from bottom to top, so handle 1 is the request sheet. The controller
        // gets that handle to close exactly this page later, whatever is on top by then.
        t.routes->pages = {QStringLiteral("OrderDetailsScreen"), QStringLiteral("RefundBottomSheet")};
        const PageHandle asking = t.routes->pageHandle(1);
        const MultipartResponse response = QCoro::waitFor(
            t.controller->refundRequest(QStringLiteral("100004"), 41, 25_money, QStringLiteral("Cracked lid"), asking));
        QCOMPARE(response.statusCode, 200);

        const RecordedRequest sent = m_backend->requestsTo(kStore).first();
        const QList<MultipartPart> parts = sent.multipartParts();
        QCOMPARE(partNames(parts),
                 (QByteArrayList{"order_details_id", "amount", "refund_reason", "images[]", "images[]"}));
        QCOMPARE(parts[0].body, QByteArray("41"));
        QCOMPARE(parts[1].body, QByteArray("25.0"));
        QCOMPARE(parts[2].body, QByteArray("Cracked lid"));
        QCOMPARE(parts[3].fileName(), QByteArray("front.jpg"));
        QCOMPARE(parts[4].fileName(), QByteArray("label.jpg"));
        // The part's type is compared literally as "image/jpg", so a change to the more usual
        // "image/jpeg" would fail here.
        QCOMPARE(parts[3].header("content-type"), QByteArray("image/jpg"));
        QCOMPARE(parts[4].header("content-type"), QByteArray("image/jpg"));
        QCOMPARE(parts[3].body, jpegAt(front, 20));
        QCOMPARE(parts[4].body, jpegAt(label, 20));
        // Shows that the quality matters for this picture. If 20 and 50 gave the same bytes, the
        // comparisons above would prove nothing about the quality sent.
        QVERIFY(parts[3].body != jpegAt(front, 50));
        // QBuffer works on an array it does not own, so the bytes are copied into a local that
        // outlives the reader. The size shows that the picture is compressed but not scaled: 900
        // by 700 as picked.
        QByteArray sentBytes = parts[4].body;
        QBuffer sentPicture(&sentBytes);
        QCOMPARE(QImageReader(&sentPicture).size(), QSize(900, 700));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer tok-5"));
        QVERIFY(!sent.hasHeader("lang"));
        QVERIFY(!sent.hasHeader("accept"));
        QVERIFY(!sent.hasHeader("guest_id"));

        // Accepted: the asking page closes, the pictures go, the quote and the order's
        // lines load again.
        QVERIFY(t.controller->pickedImages().isEmpty());
        // Emptying the list is not enough; the copies on the disk have to be gone as well.
        QVERIFY(!QFileInfo::exists(copies[0]) && !QFileInfo::exists(copies[2]));
        QVERIFY(!t.controller->isLoading());
        QCOMPARE(t.messages->toastTexts(), QStringList{getTranslated("successfully_requested_for_refund")});
        QVERIFY(!t.messages->toasts.first().isError);
        const RecordingNavigator::Call *closed = t.routes->last(RecordingNavigator::Kind::closePage);
        QVERIFY(closed && closed->page == asking && closed->applied);
        QCOMPARE(t.routes->pages, QStringList{QStringLiteral("OrderDetailsScreen")});
        // The quote may be asked for after the upload's task has ended, so this waits for it. No
        // quote was loaded earlier in this test, so the one request counted comes from the reload.
        // Its answer takes a moment more, hence the second wait below.
        QTRY_COMPARE(m_backend->countTo(kQuote), 1);
        QCOMPARE(*t.reloadedOrders, QStringList{QStringLiteral("100004")});
        QTRY_VERIFY(t.controller->refundOf(41));
    }

    void anUploadWithoutPictures()
    {
        RefundUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->onJson("POST", kStore, Json{{"message", "ok"}});
        m_backend->on("GET", kQuote, quoteByLine());
        // An empty answer stands for a customer who closed the picker without choosing. The
        // controller still announces one change but adds no picture.
        t.picker->answers = {std::nullopt};
        QSignalSpy changed(t.controller.get(), &ChangeNotifier::changed);
        t.controller->pickImage();
        QCOMPARE(changed.size(), 1);
        QVERIFY(t.controller->pickedImages().isEmpty());
        // The reason is Arabic to check that the text part goes out as UTF-8. The empty page
        // handle means that there is no page to close, so closePage must not be called at all.
        QCoro::waitFor(t.controller->refundRequest(QStringLiteral("7"), 5, 12.5_money, QStringLiteral("لا يعمل"), {}));
        const QList<MultipartPart> parts = m_backend->requestsTo(kStore).first().multipartParts();
        QCOMPARE(partNames(parts), (QByteArrayList{"order_details_id", "amount", "refund_reason"}));
        QCOMPARE(parts[1].body, QByteArray("12.5"));
        QCOMPARE(QString::fromUtf8(parts[2].body), QStringLiteral("لا يعمل"));
        QVERIFY(t.routes->last(RecordingNavigator::Kind::closePage) == nullptr);
    }

    // The file is named .png but holds plain text, so the refusal has to come from reading its
    // content and not from its ending. It is closed before the pick so that its bytes are on the
    // disk.
    void anUnreadablePictureIsRefused()
    {
        RefundUnderTest t(m_backend->baseUrl(), settingsPath());
        QFile notAPicture(m_dir->filePath(QStringLiteral("notes.png")));
        QVERIFY(notAPicture.open(QIODevice::WriteOnly));
        notAPicture.write("not a picture");
        notAPicture.close();
        t.picker->answers = {notAPicture.fileName()};
        t.controller->pickImage();
        QVERIFY(t.controller->pickedImages().isEmpty());
        QCOMPARE(t.messages->errorTexts(), QStringList{getTranslated("refund_picture_unreadable")});
    }

    // A refused, unreachable or stalled upload says why, ends its spinner and keeps the
    // pictures for another try; no page closes.
    void aFailedUploadKeepsThePictures_data()
    {
        // The first two rows get an answer that refuses; "refused" means that no connection is
        // made, and "stalled" that the server takes the connection and stays silent.
        QTest::addColumn<QString>("failure");
        QTest::newRow("500") << QStringLiteral("500");
        QTest::newRow("422") << QStringLiteral("422");
        QTest::newRow("refused") << QStringLiteral("refused");
        QTest::newRow("stalled") << QStringLiteral("stall");
    }
    void aFailedUploadKeepsThePictures()
    {
        QFETCH(QString, failure);
        // Started for every row, though the "stalled" row alone uses its address.
        MisbehavingServer stalling(MisbehavingServer::Mode::Stall);
        QVERIFY(stalling.start());
        const QString url = failure == QLatin1String("refused") ? FakeBackend::closedPortUrl()
                            : failure == QLatin1String("stall") ? stalling.baseUrl()
                                                                : m_backend->baseUrl();
        // The silent server never ends the exchange, so in that row the upload has to give up by
        // itself. The 200 milliseconds handed over here keep that wait short.
        RefundUnderTest t(url, settingsPath(), std::chrono::milliseconds(200));
        // The else branch also runs for the refused and stalled rows. It has no effect there, as
        // their address does not lead to this backend.
        if (failure == QLatin1String("500"))
            m_backend->onJson("POST", kStore, Json{{"message", "Refund could not be saved"}}, 500);
        else
            m_backend->onJson("POST", kStore, Json{{"errors", Json::array({Json{{"code", "amount"}, {"message", "Amount too high"}}})}},
                              422);
        t.picker->answers = {writeRefundPicture(*m_dir, QStringLiteral("a.png"), QSize(40, 30))};
        t.controller->pickImage();
        const QStringList picked = t.controller->pickedImages();
        t.routes->pages = {QStringLiteral("OrderDetailsScreen"), QStringLiteral("RefundBottomSheet")};
        const MultipartResponse response = QCoro::waitFor(t.controller->refundRequest(
            QStringLiteral("100004"), 41, 25_money, QStringLiteral("r"), t.routes->pageHandle(1)));
        // True for an upload with no answer at all as well as for one answered with another
        // status, so a single check serves all four rows.
        QVERIFY(!(response.answered() && response.statusCode == 200));
        QCOMPARE(t.controller->pickedImages(), picked);
        QVERIFY(QFileInfo::exists(picked.first()));
        QVERIFY(!t.controller->isLoading());
        // One error in every row, never two. The wording is checked where the backend supplies it:
        // from "message" for the 500 and from the entry in "errors" for the 422.
        QCOMPARE(t.messages->errorTexts().size(), 1);
        if (failure == QLatin1String("500"))
            QCOMPARE(t.messages->errorTexts().first(), QStringLiteral("Refund could not be saved"));
        if (failure == QLatin1String("422"))
            QCOMPARE(t.messages->errorTexts().first(), QStringLiteral("Amount too high"));
        // Stronger than looking for closePage: the navigator must not have been called in any way,
        // and the order must not have been loaded again.
        QVERIFY(t.routes->calls.isEmpty());
        QVERIFY(t.reloadedOrders->isEmpty());
    }

    // The second call returns while the first is still held, so it is turned away rather than
    // queued. It reports no answer, and the backend counts one upload, not two.
    void oneUploadAtATime()
    {
        RefundUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->on("POST", kStore, heldJson(Json{{"message", "ok"}}));
        m_backend->on("GET", kQuote, quoteByLine());
        auto first = t.controller->refundRequest(QStringLiteral("1"), 41, 25_money, QStringLiteral("r"), {});
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QVERIFY(t.controller->isSending());
        const MultipartResponse second =
            QCoro::waitFor(t.controller->refundRequest(QStringLiteral("1"), 41, 25_money, QStringLiteral("r"), {}));
        QVERIFY(!second.answered());
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(first));
        QCOMPARE(m_backend->countTo(kStore), 1);
        QVERIFY(!t.controller->isSending());
    }

    // Back took the request page while its request was on its way: the order's page stays.
    void leavingBeforeTheAnswerClosesNothingElse()
    {
        // Three pages are stacked so that a wrong close would show: with the sheet gone, closing
        // whatever is on top would take the order's page away.
        RefundUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->on("POST", kStore, heldJson(Json{{"message", "ok"}}));
        m_backend->on("GET", kQuote, quoteByLine());
        t.routes->pages = {QStringLiteral("DashBoardScreen"), QStringLiteral("OrderDetailsScreen"),
                           QStringLiteral("RefundBottomSheet")};
        const PageHandle asking = t.routes->pageHandle(2);
        auto task = t.controller->refundRequest(QStringLiteral("100004"), 41, 25_money, QStringLiteral("r"), asking);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        // Takes the request sheet off the stack before the answer is released, so the handle now
        // points to a page that is gone.
        QVERIFY(t.routes->pop());
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(task));
        const RecordingNavigator::Call *closed = t.routes->last(RecordingNavigator::Kind::closePage);
        // The controller still asks for its page to be closed, and the navigator finds nothing to
        // close. The customer is told of the success all the same.
        QVERIFY(closed && !closed->applied);
        QCOMPARE(t.routes->pages, (QStringList{"DashBoardScreen", "OrderDetailsScreen"}));
        QCOMPARE(t.messages->toastTexts(), QStringList{getTranslated("successfully_requested_for_refund")});
    }

    // The next customer sees none of the last one's quotes, details or pictures, and
    // nothing under way for the last one lands.
    void signOutForgetsTheCustomer()
    {
        RefundUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->on("GET", kQuote, quoteByLine());
        m_backend->on("GET", kDetails, detailsByLine());
        QCoro::waitFor(t.controller->getRefundReqInfo(41));
        QCoro::waitFor(t.controller->getRefundResult(41));
        t.picker->answers = {writeRefundPicture(*m_dir, QStringLiteral("a.png"), QSize(40, 30))};
        t.controller->pickImage();
        const QString copy = t.controller->pickedImages().first();
        m_backend->on("GET", kQuote, quoteByLine({43}));
        m_backend->on("GET", kDetails, detailsByLine({43}));
        auto lateQuote = t.controller->getRefundReqInfo(43);
        auto lateDetails = t.controller->getRefundResult(43);
        QTRY_COMPARE(m_backend->heldCount(), 2);
        // Created after the lookups began, so the one signal counted below is the spinner going
        // down at sign-out and not its going up.
        QSignalSpy loading(t.controller.get(), &RefundController::refundInfoLoadingChanged);

        t.controller->forgetSignedOutPersonsData();
        QVERIFY(!t.controller->refundInfoModel());
        QVERIFY(!t.controller->refundResultModel());
        QVERIFY(!t.controller->refundInfoLineId() && !t.controller->refundResultLineId());
        QVERIFY(t.controller->pickedImages().isEmpty());
        QVERIFY(!QFileInfo::exists(copy));
        // Both loading flags fall at once, although the two answers are still held. Nobody is left
        // to wait for them.
        QVERIFY(!t.controller->isLoading());
        QVERIFY(!t.controller->isRefundInfoLoading());
        QCOMPARE(loading.size(), 1);
        // The old answers arrive only now. Their tasks finish normally, but nothing of them may be
        // stored or raise the spinner again.
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(lateQuote));
        QCoro::waitFor(std::move(lateDetails));
        QVERIFY(!t.controller->refundInfoModel());
        QVERIFY(!t.controller->refundResultModel());
        QVERIFY(!t.controller->isRefundInfoLoading());

        // The next customer's request goes without the last one's pictures.
        m_backend->onJson("POST", kStore, Json{{"message", "ok"}});
        QCoro::waitFor(t.controller->refundRequest(QStringLiteral("1"), 5, 1_money, QStringLiteral("r"), {}));
        QCOMPARE(partNames(m_backend->requestsTo(kStore).first().multipartParts()),
                 (QByteArrayList{"order_details_id", "amount", "refund_reason"}));
    }

    // The copies go with the controller (the program's exit).
    void picturesGoAtTheEnd()
    {
        // Declared outside the inner block because the path is needed after the controller is
        // destroyed at its end. The check inside proves that the file existed, so its absence
        // afterwards means it was deleted.
        QString copy;
        {
            RefundUnderTest t(m_backend->baseUrl(), settingsPath());
            t.picker->answers = {writeRefundPicture(*m_dir, QStringLiteral("a.png"), QSize(40, 30))};
            t.controller->pickImage();
            copy = t.controller->pickedImages().first();
            QVERIFY(QFileInfo::exists(copy));
        }
        QVERIFY(!QFileInfo::exists(copy));
    }
};

// The moc include has to come last: the class with Q_OBJECT is defined in this source file, and
// the generated code needs its full definition.
QORVEL_TEST_MAIN(TestRefundController)
#include "tst_refund_controller.moc"
