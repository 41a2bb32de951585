/*
 * Drives the review controller against a fake backend and checks both sides: the state and toasts
 * the controller ends with, and the requests the backend recorded. A backend is started before
 * each test function or data row and stopped after it, so a test registers its answers first, then
 * calls the controller, waits for the coroutine and reads the state. Slow and failed loads are
 * made with a delay, a 500 or an address that gives no answer. The file dialogs' filter texts are
 * checked at the end without any request.
 */
#include "controller_fixture.h"
#include "features/review/widgets/file_dialog_image_picker.h"
#include "helper/json_full.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "misbehaving_server.h"
#include "review_test_setup.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

const QString kSubmit = QStringLiteral("/api/v1/products/reviews/submit");
const QString kUpdate = QStringLiteral("/api/v1/products/review/update");

// Returns the full path, or an empty string when the file cannot be opened. The QFile closes as it
// goes out of scope, so the bytes are written out before a caller uploads the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return path;
}

// The id is set even for a new review. It is sent for an update and left out otherwise, as
// uploadParts checks, so one body serves both cases.
ReviewBody formBody()
{
    ReviewBody body;
    body.id = QStringLiteral("41");
    body.order_id = QStringLiteral("100045");
    body.product_id = QStringLiteral("112");
    body.comment = QStringLiteral("جيد جدا");
    body.rating = QStringLiteral("4");
    return body;
}

QByteArrayList partNames(const QList<MultipartPart> &parts)
{
    QByteArrayList names;
    for (const MultipartPart &part : parts)
        names << part.name();
    return names;
}

} // namespace

class TestReviews : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(startBackend()); }
    void cleanup()
    {
        // The current localization is global state: pickersNameTheirFileTypes sets it, and without
        // this reset the language would carry over into the next function or row.
        AppLocalization::setCurrent(nullptr);
        stopBackend();
    }

    void recordReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<qint64>("productId");
        QTest::addColumn<int>("pictures"); // -1: no list

        // A number written as text is accepted for the product id: "12" reads as 12. With no
        // attachment_full_url key the list stays unset, while the empty list in the next row reads
        // as a list of 0.
        QTest::newRow("numeric text id") << QByteArray(R"({"product_id":"12","customer_id":3})") << true << qint64(12) << -1;
        QTest::newRow("attachments empty") << QByteArray(R"({"product_id":12,"customer_id":3,"attachment_full_url":[]})")
                                           << true << qint64(12) << 0;
        // The count comes from attachment_full_url, which has two entries, not from attachment,
        // which has one. The entry with a null path and status 404 still counts.
        QTest::newRow("attachments two")
            << QByteArray(R"({"product_id":12,"customer_id":3,"attachment":["a.png"],"attachment_full_url":[{"key":"a.png","path":"https:\/\/x\/a.png","status":200},{"key":"b.png","path":null,"status":404}]})")
            << true << qint64(12) << 2;
        // The product id is required. In the refused rows 0 and -1 are fillers, since recordReads
        // returns before it compares them.
        QTest::newRow("no product id") << QByteArray(R"({"customer_id":3})") << false << qint64(0) << -1;
        QTest::newRow("words as id") << QByteArray(R"({"product_id":"twelve","customer_id":3})") << false << qint64(0) << -1;
        QTest::newRow("reply not object") << QByteArray(R"({"product_id":1,"customer_id":3,"reply":"thanks"})") << false
                                          << qint64(0) << -1;
        // The rating is stricter than the product id: "5" as text makes the whole record fail,
        // although "12" passes above.
        QTest::newRow("rating as text") << QByteArray(R"({"product_id":1,"customer_id":3,"rating":"5"})") << false
                                        << qint64(0) << -1;
    }
    void recordReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        QFETCH(qint64, productId);
        QFETCH(int, pictures);
        const std::optional<JsonDocument> doc = JsonDocument::parse(json);
        QVERIFY(doc);
        const std::optional<ReviewModel> read = readRecord<ReviewModel>(*doc);
        QCOMPARE(read.has_value(), reads);
        // The optional is empty in a refused row, so reading through it would be undefined.
        if (!reads)
            return;
        QCOMPARE(read->product_id, productId);
        QCOMPARE(read->attachment_full_url.has_value(), pictures >= 0);
        if (pictures >= 0)
            QCOMPARE(int(read->attachment_full_url->size()), pictures);
    }

    // An unset list means not loaded, an empty one means the server answered that there are no
    // reviews. An empty answer must move the controller from the first state to the second, with
    // one change signal.
    void emptyListCountsAsLoaded()
    {
        ReviewsUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->onJson("GET", QStringLiteral("/api/v1/products/reviews/112"), Json::array());
        QVERIFY(!t.controller->reviewList);
        QSignalSpy changed(t.controller.get(), &ChangeNotifier::changed);
        QCoro::waitFor(t.controller->getReviewList(112));
        QVERIFY(t.controller->reviewList);
        QVERIFY(t.controller->reviewList->empty());
        QCOMPARE(changed.size(), 1);
    }

    // The ids come as 3 then 1, so sorting by id would fail the test. The second record has its
    // product id as text and still reads.
    void listInServerOrder()
    {
        ReviewsUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->onJson("GET", QStringLiteral("/api/v1/products/reviews/112"),
                          Json::array({reviewJson(3, 112, 5), reviewJson(1, "112", 2)}));
        QCoro::waitFor(t.controller->getReviewList(112));
        QVERIFY(t.controller->reviewList);
        QCOMPARE(int(t.controller->reviewList->size()), 2);
        QCOMPARE(t.controller->reviewList->at(0).id, std::optional<qint64>(3));
        QCOMPARE(t.controller->reviewList->at(1).rating, std::optional<qint64>(2));
    }

    // A 500 leaves the list unset, so a failure cannot be taken for a product without reviews.
    void failedListKeepsNoListAndToasts()
    {
        ReviewsUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->onJson("GET", QStringLiteral("/api/v1/products/reviews/112"), Json{{"message", "down"}}, 500);
        QCoro::waitFor(t.controller->getReviewList(112));
        QVERIFY(!t.controller->reviewList);
        QCOMPARE(t.messages->toasts.size(), 1);
    }

    // Product 101 is asked for first, with its answer held back for 300 ms, then 102 with an
    // immediate one. The list must follow the latest request, not the latest answer.
    void lateAnswerForAnotherProductIsDropped()
    {
        ReviewsUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->on("GET", QStringLiteral("/api/v1/products/reviews/101"), [](const RecordedRequest &) {
            FakeResponse slow = FakeResponse::json(Json::array({reviewJson(9, 101, 1)}));
            slow.delayMs = 300;
            return slow;
        });
        m_backend->onJson("GET", QStringLiteral("/api/v1/products/reviews/102"), Json::array({reviewJson(5, 102, 4)}));
        // A QCoro task starts running when it is called, so 101 is under way before 102 is asked
        // for. Waiting for it last lets its late answer arrive before the checks.
        auto first = t.controller->getReviewList(101);
        QCoro::waitFor(t.controller->getReviewList(102));
        QCoro::waitFor(std::move(first));
        QVERIFY(t.controller->reviewList);
        QCOMPARE(int(t.controller->reviewList->size()), 1);
        QCOMPARE(t.controller->reviewList->front().product_id, qint64(102));
        // Shows that 101 really was asked for; otherwise the test could pass with nothing to drop.
        QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/products/reviews/101")), 1);
    }

    // The same product (or order line) loaded twice, the first answer coming last: the
    // later load's answer stays and the late one brings no redraw.
    void slowOlderLoadChangesNothing_data()
    {
        QTest::addColumn<bool>("orderWise");
        QTest::newRow("review list") << false;
        QTest::newRow("order line's review") << true;
    }

    void slowOlderLoadChangesNothing()
    {
        QFETCH(bool, orderWise);
        ReviewsUnderTest t(m_backend->baseUrl(), settingsPath());
        // The handler holds its own reference, so the counter lives as long as the handler does,
        // while the test reads it to see how many requests have arrived.
        auto asked = std::make_shared<int>(0);
        const QString path = orderWise ? QStringLiteral("/api/v1/products/review/112/100045")
                                       : QStringLiteral("/api/v1/products/reviews/112");
        m_backend->on("GET", path, [asked, orderWise](const RecordedRequest &) {
            // The first request gets id 9 after 300 ms and the second gets id 5 at once, so the
            // shown id tells which answer won.
            const bool first = ++*asked == 1;
            const Json review = reviewJson(first ? 9 : 5, 112, first ? 1 : 4);
            FakeResponse response = FakeResponse::json(orderWise ? review : Json::array({review}));
            response.delayMs = first ? 300 : 0;
            return response;
        });
        // Gives -1 when nothing is shown, so a missing review fails the comparison with 5 and is
        // not read through an empty optional.
        const auto shownId = [&]() -> qint64 {
            if (orderWise)
                return t.controller->orderWiseReview ? t.controller->orderWiseReview->id.value_or(-1) : -1;
            return t.controller->reviewList && !t.controller->reviewList->empty()
                       ? t.controller->reviewList->front().id.value_or(-1)
                       : -1;
        };
        if (orderWise) {
            auto *older = new QCoro::Task<bool>(t.controller->getOrderWiseReview(QStringLiteral("112"), QStringLiteral("100045")));
            // The second load must not start before the first has reached the backend: answers are
            // chosen by order of arrival, and the ids could swap otherwise.
            QTRY_COMPARE(*asked, 1);
            QVERIFY(QCoro::waitFor(t.controller->getOrderWiseReview(QStringLiteral("112"), QStringLiteral("100045"))));
            QCOMPARE(shownId(), qint64(5));
            QCoro::waitFor(std::move(*older));
            delete older;
        } else {
            auto *older = new QCoro::Task<>(t.controller->getReviewList(112));
            QTRY_COMPARE(*asked, 1);
            QCoro::waitFor(t.controller->getReviewList(112));
            QCOMPARE(shownId(), qint64(5));
            // Made after the newer load has finished, so it counts signals from the late answer
            // alone.
            QSignalSpy changed(t.controller.get(), &ChangeNotifier::changed);
            QCoro::waitFor(std::move(*older));
            delete older;
            QCOMPARE(changed.size(), 0);
        }
        QCOMPARE(shownId(), qint64(5));
        QCOMPARE(t.messages->toasts.size(), 0);
    }

    // A record and an empty list both return true, a 500 returns false. The return value tells
    // whether the load worked, and orderWiseReview tells whether there is a review.
    void orderWiseAnswers()
    {
        ReviewsUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->onJson("GET", QStringLiteral("/api/v1/products/review/112/100045"), reviewJson(41, 112, 4));
        m_backend->onJson("GET", QStringLiteral("/api/v1/products/review/113/100045"), Json::array());
        m_backend->onJson("GET", QStringLiteral("/api/v1/products/review/114/100045"), Json{{"message", "x"}}, 500);

        QVERIFY(QCoro::waitFor(t.controller->getOrderWiseReview(QStringLiteral("112"), QStringLiteral("100045"))));
        QVERIFY(t.controller->orderWiseReview);
        QCOMPARE(t.controller->orderWiseReview->id, std::optional<qint64>(41));

        // A failed load keeps the review read before; isLoading untouched without showLoading.
        t.controller->isLoading = true;
        QVERIFY(!QCoro::waitFor(t.controller->getOrderWiseReview(QStringLiteral("114"), QStringLiteral("100045"))));
        QVERIFY(t.controller->orderWiseReview);
        QVERIFY(t.controller->isLoading);
        QCOMPARE(t.messages->toasts.size(), 1);
        t.controller->isLoading = false;

        // The empty list clears the review of 112, which the failed load had kept. The toast count
        // stays at 1, the one from that failure.
        QVERIFY(QCoro::waitFor(t.controller->getOrderWiseReview(QStringLiteral("113"), QStringLiteral("100045"), true)));
        QVERIFY(!t.controller->orderWiseReview);
        QVERIFY(!t.controller->isLoading);
        QCOMPARE(t.messages->toasts.size(), 1);
    }

    // Unlike getOrderWiseReview, this load drops the earlier review even when it fails, so the
    // review of 112 is not left standing for 114.
    void freshLoadForgetsTheEarlierReview()
    {
        ReviewsUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->onJson("GET", QStringLiteral("/api/v1/products/review/112/100045"), reviewJson(41, 112, 4));
        m_backend->onJson("GET", QStringLiteral("/api/v1/products/review/114/100045"), Json{{"message", "x"}}, 500);
        QVERIFY(QCoro::waitFor(t.controller->getOrderWiseReview(QStringLiteral("112"), QStringLiteral("100045"))));
        QVERIFY(!QCoro::waitFor(
            t.controller->loadOrderWiseReviewAfresh(QStringLiteral("114"), QStringLiteral("100045"))));
        QVERIFY(!t.controller->orderWiseReview);
        QVERIFY(!t.controller->isLoading);
    }

    // The image is removed by a POST whose body says _method delete. The body is compared byte for
    // byte, so the order of its keys counts too.
    void deleteImageBodyThenReload()
    {
        ReviewsUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->onJson("POST", QStringLiteral("/api/v1/products/review/delete-image"), Json{{"message", "ok"}});
        m_backend->onJson("GET", QStringLiteral("/api/v1/products/review/112/100045"), reviewJson(41, 112, 4));
        QCoro::waitFor(t.controller->deleteOrderWiseReviewImage(QStringLiteral("41"), QStringLiteral("a.png"),
                                                                QStringLiteral("112"), QStringLiteral("100045")));
        const RecordedRequest sent = m_backend->requestsTo(QStringLiteral("/api/v1/products/review/delete-image")).first();
        QCOMPARE(sent.body, QByteArray(R"({"id":"41","name":"a.png","_method":"delete"})"));
        // Polls, so the check does not depend on the reload being finished when the delete call
        // returns.
        QTRY_VERIFY(t.controller->orderWiseReview.has_value());
    }

    void uploadParts_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::newRow("new") << false;
        QTest::newRow("update") << true;
    }
    void uploadParts()
    {
        QFETCH(bool, isUpdate);
        QTemporaryDir files;
        // The length 17 takes the 16 characters and the literal's closing zero byte, so a body cut
        // at a zero byte would not match below. Adding the file's name makes the four contents
        // differ.
        const QByteArray bytes("\x89PNG\r\n\x1a\n picture", 17);
        QStringList picked;
        for (const char *name : {"one.png", "two.png", "three one.jpg", "four.webp"})
            picked << writeFile(files, QString::fromLatin1(name), bytes + name);
        ReviewsUnderTest t(m_backend->baseUrl(), settingsPath());
        // Removing index 1 takes out two.png; the three files left have to be numbered 0 to 2
        // without a gap.
        t.controller->reviewImages = picked;
        t.controller->removeImage(1);
        t.controller->setRating(4);
        m_backend->onJson("POST", isUpdate ? kUpdate : kSubmit, Json{{"message", "done"}});

        const ResponseModel result =
            QCoro::waitFor(t.controller->submitReview(formBody(), t.controller->reviewImages, isUpdate));
        QVERIFY(result.isSuccess);
        // The server's "done" does not reach the result. Success also resets the rating to 0 but
        // leaves the three pictures chosen.
        QCOMPARE(result.message, std::optional<QString>(QStringLiteral("Review submitted successfully")));
        QCOMPARE(t.controller->rating, 0);
        QVERIFY(!t.controller->isLoading);
        QCOMPARE(t.controller->reviewImages.size(), 3);

        const QList<RecordedRequest> sent = m_backend->requestsTo(isUpdate ? kUpdate : kSubmit);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("Authorization"), QByteArray("Bearer tok-5"));
        QVERIFY(!sent.first().hasHeader("lang"));
        const QList<MultipartPart> parts = sent.first().multipartParts();
        // An update has two fields more, id in front and _method before rating. So _method is
        // parts[4] and the files start at 6; for a new review they start at 4.
        const QByteArrayList fields = isUpdate ? QByteArrayList{"id", "order_id", "product_id", "comment", "_method", "rating"}
                                               : QByteArrayList{"order_id", "product_id", "comment", "rating"};
        const QByteArrayList fileParts = {"fileUpload[0]", "fileUpload[1]", "fileUpload[2]"};
        QCOMPARE(partNames(parts), fields + fileParts);
        if (isUpdate) {
            QCOMPARE(parts[0].body, QByteArray("41"));
            QCOMPARE(parts[4].body, QByteArray("put"));
        }
        QCOMPARE(QString::fromUtf8(parts[fields.indexOf("comment")].body), QStringLiteral("جيد جدا"));
        QCOMPARE(parts[fields.indexOf("rating")].body, QByteArray("4"));
        const qsizetype firstFile = fields.size();
        QCOMPARE(parts[firstFile].fileName(), QByteArray("one.png"));
        QCOMPARE(parts[firstFile + 1].fileName(), QByteArray("three one.jpg"));
        QCOMPARE(parts[firstFile + 2].fileName(), QByteArray("four.webp"));
        QCOMPARE(parts[firstFile + 1].body, bytes + "three one.jpg");
        // The type is the same for png, jpg and webp: it does not depend on the file's ending.
        for (qsizetype i = firstFile; i < parts.size(); ++i)
            QCOMPARE(parts[i].header("Content-Type"), QByteArray("application/octet-stream"));
    }

    // An empty path is skipped but keeps its number, so the one file goes out as fileUpload[1].
    // The four fields of a new review and that file make 5 parts.
    void emptyPathUsesUpItsIndex()
    {
        QTemporaryDir files;
        const QString path = writeFile(files, QStringLiteral("a.jpg"), "jpeg");
        ReviewsUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->onJson("POST", kSubmit, Json::object());
        QCoro::waitFor(t.controller->submitReview(formBody(), {QString(), path}, false));
        const QList<MultipartPart> parts = m_backend->requestsTo(kSubmit).first().multipartParts();
        QCOMPARE(parts.last().name(), QByteArray("fileUpload[1]"));
        QCOMPARE(parts.size(), 5);
    }

    // After a 500 the rating, the pictures and the earlier error text are as they were, so the
    // form can be sent again. The result's message begins with the status code.
    void refusedStatusKeepsTheForm()
    {
        QTemporaryDir files;
        const QString path = writeFile(files, QStringLiteral("a.jpg"), "jpeg");
        ReviewsUnderTest t(m_backend->baseUrl(), settingsPath());
        t.controller->reviewImages = {path};
        t.controller->setRating(3);
        t.controller->setErrorText(QStringLiteral("earlier"));
        m_backend->onJson("POST", kSubmit, Json{{"message", "boom"}}, 500);
        const ResponseModel result =
            QCoro::waitFor(t.controller->submitReview(formBody(), t.controller->reviewImages, false));
        QVERIFY(!result.isSuccess);
        QVERIFY2(result.message && result.message->startsWith(QStringLiteral("500 ")),
                 qPrintable(result.message.value_or(QString())));
        QCOMPARE(t.controller->rating, 3);
        QCOMPARE(t.controller->reviewImages, QStringList{path});
        QCOMPARE(t.controller->errorText, std::optional<QString>(QStringLiteral("earlier")));
        QVERIFY(!t.controller->isLoading);
    }

    void noAnswerIsAFailure_data()
    {
        // The refused row connects to a closed port; the stalled row reaches a server that gives
        // no answer and ends when the 200 ms limit runs out.
        QTest::addColumn<bool>("stall");
        QTest::newRow("refused") << false;
        QTest::newRow("stalled") << true;
    }
    void noAnswerIsAFailure()
    {
        QFETCH(bool, stall);
        MisbehavingServer server(MisbehavingServer::Mode::Stall);
        QVERIFY(server.start());
        const QString url = stall ? server.baseUrl() : FakeBackend::closedPortUrl();
        ReviewsUnderTest t(url, settingsPath(), std::chrono::milliseconds(200));
        QSignalSpy changed(t.controller.get(), &ChangeNotifier::changed);
        const ResponseModel result = QCoro::waitFor(t.controller->submitReview(formBody(), {}, false));
        QVERIFY(!result.isSuccess);
        QVERIFY(result.message && !result.message->isEmpty());
        QVERIFY(!t.controller->isLoading);
        QVERIFY(changed.size() >= 2);
    }

    // The picker gives a path and then nothing, as for a cancelled dialog. Both calls notify but
    // the second adds no entry, so two signals leave one path.
    void pickAppendsAndNotifiesOnCancel()
    {
        ReviewsUnderTest t(m_backend->baseUrl(), settingsPath());
        t.picker->answers = {QStringLiteral("/pictures/a.png"), std::nullopt};
        QSignalSpy changed(t.controller.get(), &ChangeNotifier::changed);
        t.controller->pickImage();
        t.controller->pickImage();
        QCOMPARE(changed.size(), 2);
        QCOMPARE(t.controller->reviewImages, QStringList{QStringLiteral("/pictures/a.png")});
        t.controller->initReviewImage();
        QVERIFY(t.controller->reviewImages.isEmpty());
    }

    // The file dialogs name their file types in the page's language; the patterns stay.
    void pickersNameTheirFileTypes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<QString>("documents");
        QTest::newRow("ar") << QStringLiteral("ar") << QStringLiteral("الصور") << QStringLiteral("المستندات");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Images") << QStringLiteral("Documents");
    }

    void pickersNameTheirFileTypes()
    {
        QFETCH(QString, language);
        QFETCH(QString, pictures);
        QFETCH(QString, documents);
        // The filters take their names from the current localization, so it has to be set before
        // they are built.
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{language, QString()}));
        QVERIFY(AppLocalization::current());
        const QString pictureFilter = FileDialogImagePicker::pictureFilter();
        // The start and the end are compared, so the patterns between them can change without
        // breaking the test.
        QVERIFY2(pictureFilter.startsWith(pictures + QStringLiteral(" (*.jpg ")), qPrintable(pictureFilter));
        QVERIFY(pictureFilter.endsWith(QStringLiteral(" *.apng)")));
        QCOMPARE(FileDialogImagePicker::documentFilter({QStringLiteral("pdf"), QStringLiteral("docx")}),
                 documents + QStringLiteral(" (*.pdf *.docx)"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included below it.
QORVEL_TEST_MAIN(TestReviews)
#include "tst_reviews.moc"
