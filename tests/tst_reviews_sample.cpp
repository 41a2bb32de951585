// The reviews against the sample shop's own review and account modules: the
// catalogue's lists, the review of one order line, and a signed-in customer writing,
// changing and pruning a review with a picture.
#include "review_test_setup.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QNetworkReply>
#include <QTemporaryDir>

namespace {

// Returns an empty array on a network error, so a caller that expects content fails on it. The
// reply is read before it is deleted, and deleted before the manager that owns it goes out of
// scope.
QByteArray download(const QString &url)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url)));
    QCoro::waitFor(qCoro(reply).waitForFinished());
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    delete reply;
    return body;
}

} // namespace

// One sample shop serves all the tests here and keeps what they write. Qt Test runs the slots in
// the order they are declared, and catalogueLists, which expects product 113 to have no reviews,
// has to come before the test that writes one.
class TestReviewsSample : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_sample.listen()); }

    // A new directory for each test function, so no settings carry over; replacing the pointer
    // removes the old one.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Seven for the headphones (a long comment, pictures, answers, a writer who is gone),
    // two for the laptop, none for the linen shirt.
    void catalogueLists()
    {
        ReviewsUnderTest t(m_sample.baseUrl(), settingsPath());
        QCoro::waitFor(t.controller->getReviewList(101));
        QVERIFY(t.controller->reviewList);
        // A reference into the controller's list, so the reads through it come before the next
        // load replaces that list.
        const std::vector<ReviewModel> &seven = *t.controller->reviewList;
        QCOMPARE(seven.size(), size_t(7));
        QVERIFY(seven[0].comment->size() > 300);
        QVERIFY(seven[0].reply);
        QCOMPARE(seven[0].attachment_full_url->size(), size_t(2));
        QVERIFY(!seven[4].customer);
        QVERIFY(!download(seven[0].attachment_full_url->front().path.value_or(QString())).isEmpty());

        QCoro::waitFor(t.controller->getReviewList(104));
        QCOMPARE(t.controller->reviewList->size(), size_t(2));
        QCoro::waitFor(t.controller->getReviewList(113));
        QVERIFY(t.controller->reviewList);
        QVERIFY(t.controller->reviewList->empty());
        QVERIFY(t.messages->toasts.isEmpty());
    }

    // Order 5001 has the review with id 1. Order 5002000 has none, which is still a successful
    // load: it returns true and clears the review read before.
    void orderLineReview()
    {
        ReviewsUnderTest t(m_sample.baseUrl(), settingsPath());
        QVERIFY(QCoro::waitFor(t.controller->getOrderWiseReview(QStringLiteral("101"), QStringLiteral("5001"))));
        QVERIFY(t.controller->orderWiseReview);
        QCOMPARE(t.controller->orderWiseReview->id, std::optional<qint64>(1));
        QVERIFY(QCoro::waitFor(t.controller->getOrderWiseReview(QStringLiteral("101"), QStringLiteral("5002000"))));
        QVERIFY(!t.controller->orderWiseReview);
    }

    // Without a token the shop answers 401, and that code opens the message.
    void guestCannotWrite()
    {
        ReviewsUnderTest t(m_sample.baseUrl(), settingsPath());
        const ResponseModel result = QCoro::waitFor(t.controller->submitReview(body(QStringLiteral("5")), {}, false));
        QVERIFY(!result.isSuccess);
        QVERIFY2(result.message->startsWith(QStringLiteral("401 ")), qPrintable(*result.message));
    }

    void customerWritesChangesAndPrunes()
    {
        const QString token = signIn();
        QVERIFY(!token.isEmpty());
        // The token is handed over twice, through this callback and through the client's headers
        // below. The setup that signIn used is gone by now.
        ReviewsUnderTest t(m_sample.baseUrl(), settingsPath(), ReviewRepository::defaultUploadInactivityLimit,
                           [token] { return token; });
        t.dio->updateHeader(token, QStringLiteral("en"));
        QFile picture(TestEnv::fixturesDir() + QStringLiteral("/images/catalogue/review/classic-oxford-shirt-453d70-1-1.png"));
        QVERIFY(picture.open(QIODevice::ReadOnly));
        const QByteArray bytes = picture.readAll();

        const ResponseModel sent = QCoro::waitFor(t.controller->submitReview(body(QStringLiteral("4")), {picture.fileName()}, false));
        QVERIFY2(sent.isSuccess, qPrintable(sent.message.value_or(QString())));
        QVERIFY(QCoro::waitFor(t.controller->getOrderWiseReview(QStringLiteral("113"), QStringLiteral("880001"))));
        QVERIFY(t.controller->orderWiseReview);
        // A copy, because later loads replace the controller's review while the id and the
        // picture's key are still needed.
        const ReviewModel written = *t.controller->orderWiseReview;
        QCOMPARE(written.rating, std::optional<qint64>(4));
        QVERIFY(written.customer && written.customer->f_name && !written.customer->f_name->isEmpty());
        QCOMPARE(written.attachment_full_url->size(), size_t(1));
        // The stored picture has to be the uploaded one, byte for byte.
        QCOMPARE(download(written.attachment_full_url->front().path.value_or(QString())), bytes);

        // The same order line again is refused; an update changes it.
        const ResponseModel twice = QCoro::waitFor(t.controller->submitReview(body(QStringLiteral("4")), {}, false));
        QVERIFY(!twice.isSuccess);
        ReviewBody change = body(QStringLiteral("2"));
        change.id = QString::number(*written.id);
        const ResponseModel updated = QCoro::waitFor(t.controller->submitReview(change, {}, true));
        QVERIFY(updated.isSuccess);

        QCoro::waitFor(t.controller->deleteOrderWiseReviewImage(QString::number(*written.id),
                                                                written.attachment_full_url->front().key.value_or(QString()),
                                                                QStringLiteral("113"), QStringLiteral("880001")));
        // Polls until the reload has come in. Both optionals are tested first, since reading
        // through an unset one would be undefined.
        QTRY_VERIFY(t.controller->orderWiseReview && t.controller->orderWiseReview->attachment_full_url &&
                    t.controller->orderWiseReview->attachment_full_url->empty());
        QCOMPARE(t.controller->orderWiseReview->rating, std::optional<qint64>(2));
        QVERIFY(t.messages->toasts.isEmpty());

        // One review after three submissions: the repeat was refused, and the update changed the
        // first in place.
        QCoro::waitFor(t.controller->getReviewList(113));
        QCOMPARE(t.controller->reviewList->size(), size_t(1));
    }

private:
    // The product and order match the ones that customerWritesChangesAndPrunes loads. The id stays
    // unset; an update has to fill it in.
    static ReviewBody body(const QString &rating)
    {
        ReviewBody form;
        form.order_id = QStringLiteral("880001");
        form.product_id = QStringLiteral("113");
        form.comment = QStringLiteral("Breathes well in the heat.");
        form.rating = rating;
        return form;
    }

    // Returns an empty string when the sign-in fails, which the caller checks before it goes on.
    QString signIn()
    {
        ReviewsUnderTest t(m_sample.baseUrl(), settingsPath());
        const DioResult result = QCoro::waitFor(t.dio->post(
            QStringLiteral("/api/v1/auth/login"), Json{{"email_or_phone", "+9647801234567"}, {"password", "qorvel-sample"}}));
        return result.ok() ? result.response->data.root()["token"].toString() : QString();
    }

    QString settingsPath() const { return m_dir->filePath(QStringLiteral("settings.ini")); }
    std::unique_ptr<QTemporaryDir> m_dir;
    // Sign-in serves signIn, the pictures serve download, and the reviews serve the controller's
    // calls.
    SampleShopFixture m_sample{{registerAuth, registerCataloguePictures, registerReviews}};
};

QORVEL_TEST_MAIN(TestReviewsSample)
#include "tst_reviews_sample.moc"
