/*
 * Drives the review widgets and the review dialog against a local fake HTTP backend, checking what
 * they show and what they send. Each test starts with a fresh backend, review controller and
 * product controller, which the section and the dialog work on. Section tests fill the controller
 * directly, while dialog tests register canned replies first, build the dialog, wait for its
 * opening state to settle and only then press stars, type and submit. Network and layout results
 * arrive through the event loop, so those checks poll or wait instead of comparing at once.
 */
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/link_button_widget.h"
#include "common/basewidget/rating_bar.h"
#include "fake_backend.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/domain/repositories/product_details_repository.h"
#include "features/product_details/domain/services/product_details_service.h"
#include "features/review/screens/review_screen.h"
#include "features/review/widgets/dashed_line_painter.h"
#include "common/basewidget/expandable_text_widget.h"
#include "features/review/widgets/order_details_card.h"
#include "features/review/widgets/review_dialog.h"
#include "features/review/widgets/review_section.h"
#include "features/review/widgets/review_shimmer.h"
#include "features/review/widgets/review_widget.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"
#include "review_test_setup.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPen>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// The last two path segments of kOrderWise are the product id and order id that the dialog tests
// pass in; change them together or the canned reply no longer matches the request.
const QString kSubmit = QStringLiteral("/api/v1/products/reviews/submit");
const QString kUpdate = QStringLiteral("/api/v1/products/review/update");
const QString kOrderWise = QStringLiteral("/api/v1/products/review/112/100045");

// Ids run from 1 to count, and each review is for product 112 with a rating of 4, which later
// checks such as "4.0 /5" rely on.
std::vector<ReviewModel> reviews(int count)
{
    std::vector<ReviewModel> list;
    for (int i = 0; i < count; ++i) {
        std::optional<ReviewModel> read = readRecord<ReviewModel>(JsonValue(reviewJson(i + 1, 112, 4)));
        list.push_back(*read);
    }
    return list;
}

// The order's lines as the order-details screen would report them.
class FakeOrderLines final : public OrderLinesSource
{
public:
    // Changing the flag alone tells nobody; a test that flips it has to emit linesLoadedChanged
    // itself.
    bool linesLoaded() const override { return loaded; }
    // Finishes without suspending and only records the order id, so a test can check both how
    // often and for which order a reload was asked.
    QCoro::Task<> reload(QString orderId) override
    {
        reloads << orderId;
        co_return;
    }
    bool loaded = true;
    QStringList reloads;
};

// Discount and variant stay unset, so a card built from this line has neither a tag nor a variant
// label until a test adds them.
ReviewedOrderLine orderLine()
{
    ReviewedOrderLine line;
    line.price = 120;
    line.tax = 5;
    line.qty = 2;
    return line;
}

// The product page's product as the review work reads it.
ReviewedProduct reviewedProductOf(ProductDetailsController *details)
{
    // The callback may outlive the controller. The guarded pointer turns null then, and the
    // average falls back to 0.0 instead of reading a destroyed object.
    QPointer<ProductDetailsController> held(details);
    ReviewedProduct product;
    product.notifier = details;
    // Worked out on each call, so a product model set after this function returns is still picked
    // up.
    product.average = [held] {
        return held && held->productDetailsModel ? ReviewSection::averageOf(held->productDetailsModel->average_review)
                                                 : 0.0;
    };
    return product;
}

} // namespace

// Qt Test runs init and cleanup around each test function, and around each row of the data-driven
// ones, so no controller state or recorded request carries over.
class TestReviewViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_backend = std::make_unique<FakeBackend>();
        // The server has to be running before its base URL is handed to the controllers. If this
        // check fails, Qt Test skips the test function itself.
        QVERIFY(m_backend->start());
        m_reviews = std::make_unique<ReviewsUnderTest>(m_backend->baseUrl(), m_dir->filePath(QStringLiteral("s.ini")));
        // Product details share the HTTP client and message sink of the review setup, so both
        // controllers talk to the same fake backend.
        auto repo = std::make_shared<ProductDetailsRepository>(m_reviews->dio);
        m_details = std::make_unique<ProductDetailsController>(std::make_shared<ProductDetailsService>(repo),
                                                               m_reviews->messages);
    }
    void cleanup()
    {
        // Torn down in reverse order of creation: the product controller uses objects from the
        // review setup, and that setup keeps its settings file in the temporary directory, which
        // therefore goes last.
        m_details.reset();
        m_reviews.reset();
        m_backend.reset();
        m_dir.reset();
    }

    void sectionWhileLoading()
    {
        // No review list has been set yet, which the section treats as loading: three
        // placeholders, a total of 0 and no link.
        ReviewSection section(reviewedProductOf(m_details.get()), m_reviews->controller.get());
        section.resize(400, 600);
        section.show();
        const QList<QWidget *> shown = section.slotWidgets();
        QCOMPARE(shown.size(), 3);
        for (QWidget *slot : shown)
            QVERIFY(qobject_cast<ReviewShimmer *>(slot));
        // The spaces around the number keep a total such as 10 from passing as 0.
        QVERIFY(section.totalLabel()->text().contains(QStringLiteral(" 0 ")));
        QVERIFY(!section.viewMoreLink()->isVisible());
    }

    // The section shows at most three reviews and offers the link only when there are more: three
    // reviews give three rows and no link, four give three rows and the link.
    void sectionWithReviews_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("link");
        QTest::newRow("none") << 0 << 0 << false;
        QTest::newRow("three") << 3 << 3 << false;
        QTest::newRow("four") << 4 << 3 << true;
    }
    void sectionWithReviews()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(bool, link);
        ReviewSection section(reviewedProductOf(m_details.get()), m_reviews->controller.get());
        section.resize(400, 900);
        // isVisible is true only when the parents are shown too, so the link check below needs the
        // section on screen.
        section.show();
        m_reviews->controller->reviewList = reviews(count);
        // The list is replaced behind the section's back; this notification makes it swap the
        // placeholders for reviews.
        m_reviews->controller->notifyListeners();
        const QList<QWidget *> shown = section.slotWidgets();
        QCOMPARE(shown.size(), rows);
        for (QWidget *slot : shown)
            QVERIFY(qobject_cast<ReviewWidget *>(slot));
        QVERIFY(section.totalLabel()->text().contains(QStringLiteral(" %1 ").arg(count)));
        QCOMPARE(section.viewMoreLink()->isVisible(), link);
    }

    // The average arrives as text. "4.5000" reads as 4.5 and fills four stars, since a half does
    // not fill one, while text that is not a number counts as 0.0.
    void averageReadsAsNumber_data()
    {
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stars");
        QTest::newRow("null") << QStringLiteral("null") << QStringLiteral("0.0") << 0;
        QTest::newRow("decimal") << QStringLiteral("4.5000") << QStringLiteral("4.5") << 4;
        QTest::newRow("whole") << QStringLiteral("3") << QStringLiteral("3.0") << 3;
        QTest::newRow("words") << QStringLiteral("abc") << QStringLiteral("0.0") << 0;
    }
    void averageReadsAsNumber()
    {
        QFETCH(QString, average);
        QFETCH(QString, shown);
        QFETCH(int, stars);
        ProductDetailsModel model;
        model.average_review = average;
        m_details->productDetailsModel = model;
        ReviewSection section(reviewedProductOf(m_details.get()), m_reviews->controller.get());
        // The trailing space ends the number, so "4.50" would not pass for "4.5".
        QVERIFY(section.averageLabel()->text().startsWith(shown + QLatin1Char(' ')));
        QCOMPARE(section.ratingBar()->filledStars(), stars);
    }

    void reviewWithoutReviewerOrRating()
    {
        ReviewModel review = reviews(1).front();
        review.customer.reset();
        review.rating.reset();
        review.created_at.reset();
        // The reply has text but no date, so the reply box must appear without a date label.
        Reply reply;
        reply.reply_text = QStringLiteral("Thank you");
        review.reply = reply;
        ReviewWidget widget(review);
        widget.show();
        QCOMPARE(widget.reviewerName(), getTranslated("user_not_exist") + QLatin1Char(' '));
        // With no customer there is no picture to load; the failed state may come only after a
        // turn of the event loop, hence the polling.
        QTRY_COMPARE(widget.avatar()->state(), CustomImageWidget::State::failed);
        QVERIFY(!widget.ratingLabel());
        QVERIFY(!widget.dateLabel());
        QVERIFY(widget.replyBox());
        QVERIFY(!widget.replyDateLabel());
        QVERIFY(!widget.pictureRow());
    }

    void reviewWithRatingAndPictures()
    {
        ReviewModel review = reviews(1).front();
        ImageFullUrl picture;
        // The picture need not load: the test only asks that the row exists once there are
        // attachments.
        picture.path = QStringLiteral("http://127.0.0.1:9/a.png");
        review.attachment_full_url = std::vector<ImageFullUrl>{picture, picture};
        ReviewWidget widget(review);
        QVERIFY(widget.ratingLabel());
        QCOMPARE(widget.ratingLabel()->text(), QStringLiteral("4.0 /5"));
        QVERIFY(widget.dateLabel());
        QVERIFY(widget.pictureRow());
        QVERIFY(!widget.replyBox());
    }

    void longCommentOpensAndCloses()
    {
        // Sixty words cannot fit the 200 by 300 widget, which forces the cut.
        QString text;
        for (int i = 0; i < 60; ++i)
            text += QStringLiteral("word%1 ").arg(i);
        ExpandableTextWidget widget(text.trimmed());
        widget.resize(200, 300);
        widget.show();
        // Whether the text is cut depends on the laid-out size, so this polls until the layout has
        // settled.
        QTRY_VERIFY(widget.isCut());
        QVERIFY(widget.link()->isVisible());
        QCOMPARE(widget.link()->text(), getTranslated("view_moree"));
        QVERIFY(widget.label()->text().endsWith(QStringLiteral("… ")));
        widget.link()->click();
        QVERIFY(widget.isExpanded());
        QCOMPARE(widget.label()->text(), text.trimmed());
        QCOMPARE(widget.link()->text(), getTranslated("view_less"));
        widget.link()->click();
        QVERIFY(!widget.isExpanded());

        ExpandableTextWidget shortText(QStringLiteral("Fine."));
        shortText.resize(200, 100);
        shortText.show();
        QVERIFY(!shortText.isCut());
        QVERIFY(!shortText.link()->isVisible());
    }

    void connectorPath()
    {
        // For a 15 by 40 box the line starts at half the width, x = 7.5, drops to y = 40 - 7.5 =
        // 32.5 and curves into the corner at (15, 40), about 44.28 long in all.
        const QPainterPath path = DashedLinePainter::connectorPath(QSizeF(15, 40));
        QCOMPARE(path.pointAtPercent(0), QPointF(7.5, 0));
        const QPointF end = path.pointAtPercent(1);
        QVERIFY(qAbs(end.x() - 15) < 0.01 && qAbs(end.y() - 40) < 0.01);
        // Straight part 32.5 plus a quarter circle of radius 7.5.
        QVERIFY(qAbs(path.length() - (32.5 + M_PI * 7.5 / 2)) < 0.1);
        const QPen pen = DashedLinePainter::connectorPen(Qt::blue);
        // QPen counts dashes in pen widths, so multiplying by the width gives real lengths: a dash
        // of 5 and a dash plus gap of 8, leaving a gap of 3.
        QCOMPARE(pen.widthF() * pen.dashPattern().at(0), 5.0);
        QCOMPARE(pen.widthF() * (pen.dashPattern().at(0) + pen.dashPattern().at(1)), 8.0);
    }

    void reviewScreenListsAll()
    {
        // Unlike the section, the full screen has no limit of three.
        ReviewScreen screen(reviews(5));
        QCOMPARE(screen.reviewBoxes().size(), 5);
        QCOMPARE(screen.countLabel()->text(), getTranslated("reviews") + QStringLiteral("(5)"));
    }

    void orderCardTagsAndVariant()
    {
        ReviewedOrderLine line = orderLine();
        OrderDetails plain(line);
        QVERIFY(!plain.discountTag());
        QVERIFY(!plain.variantLabel());
        line.discount = 10;
        line.variant = QStringLiteral("Red-L");
        OrderDetails tagged(line);
        QVERIFY(tagged.discountTag());
        QVERIFY(tagged.variantLabel());
    }

    void earlierReviewOpensFilledAndUpdates()
    {
        // Id 41 must come back as the first part of the update request, which proves the dialog
        // edits this review and does not create another.
        Json earlier = reviewJson(41, 112, 4);
        earlier["comment"] = "Was fine";
        m_backend->onJson("GET", kOrderWise, earlier);
        m_backend->onJson("POST", kUpdate, Json{{"message", "ok"}});
        FakeOrderLines lines;
        int called = 0;
        // Lives on the heap because it deletes itself on close; the guarded pointer below tells
        // whether that has happened.
        auto *dialog = new ReviewDialog(QStringLiteral("112"), [&called] { ++called; }, orderLine(),
                                        QStringLiteral("default_type"), QStringLiteral("100045"), &lines,
                                        m_reviews->controller.get());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<ReviewDialog> guard(dialog);
        dialog->show();
        QTRY_COMPARE(dialog->opening(), ReviewDialog::Opening::loaded);
        QCOMPARE(m_reviews->controller->rating, 4);
        QCOMPARE(dialog->commentField()->text(), QStringLiteral("Was fine"));
        QVERIFY(!dialog->submitButton()->isLoading());
        // Buttons count from zero, so index 4 gives five stars.
        dialog->starButtons().at(4)->click();
        QCOMPARE(m_reviews->controller->rating, 5);
        dialog->submit();
        QTRY_COMPARE(called, 1);
        QCOMPARE(lines.reloads, QStringList{QStringLiteral("100045")});
        const QList<RecordedRequest> sent = m_backend->requestsTo(kUpdate);
        QCOMPARE(sent.size(), 1);
        // Parts are checked by position, so reordering the form fields breaks this test even if
        // their values are right.
        const QList<MultipartPart> parts = sent.first().multipartParts();
        QCOMPARE(parts.at(0).name(), QByteArray("id"));
        QCOMPARE(parts.at(0).body, QByteArray("41"));
        QCOMPARE(parts.at(5).name(), QByteArray("rating"));
        QCOMPARE(parts.at(5).body, QByteArray("5"));
        // Deletion after close is deferred, so the dialog may be either gone or merely hidden
        // here.
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
        // Frees the dialog if it is still alive, before the line source and counter it refers to
        // leave scope; deleting null does nothing.
        delete guard.data();
    }

    void newReviewSubmits()
    {
        // An empty array means no earlier review, which sends the dialog to the submit path
        // instead of the update path.
        m_backend->onJson("GET", kOrderWise, Json::array());
        m_backend->onJson("POST", kSubmit, Json{{"message", "ok"}});
        FakeOrderLines lines;
        ReviewDialog dialog(QStringLiteral("112"), {}, orderLine(), QString(), QStringLiteral("100045"), &lines,
                            m_reviews->controller.get());
        dialog.show();
        QTRY_COMPARE(dialog.opening(), ReviewDialog::Opening::loaded);
        QCOMPARE(m_reviews->controller->rating, 0);
        QVERIFY(dialog.commentField()->text().isEmpty());
        dialog.starButtons().at(2)->click();
        // Spaces count as a comment and are sent untrimmed, as the last check confirms.
        dialog.commentField()->setText(QStringLiteral("   "));
        // Set up before submit so that the signal cannot be missed.
        QSignalSpy finished(&dialog, &ReviewDialog::submitFinished);
        dialog.submit();
        QVERIFY(finished.wait());
        QCOMPARE(m_backend->countTo(kSubmit), 1);
        QCOMPARE(m_backend->countTo(kUpdate), 0);
        const QList<MultipartPart> parts = m_backend->requestsTo(kSubmit).first().multipartParts();
        QCOMPARE(parts.at(2).name(), QByteArray("comment"));
        QCOMPARE(parts.at(2).body, QByteArray("   "));
    }

    void nothingSentWithoutStarsOrComment()
    {
        m_backend->onJson("GET", kOrderWise, Json::array());
        ReviewDialog dialog(QStringLiteral("112"), {}, orderLine(), QString(), QStringLiteral("100045"), nullptr,
                            m_reviews->controller.get());
        dialog.show();
        QTRY_COMPARE(dialog.opening(), ReviewDialog::Opening::loaded);
        // Each requirement is tested alone: first a comment without stars, then one star without a
        // comment, so each error text has a single cause.
        dialog.commentField()->setText(QStringLiteral("Nice"));
        dialog.submit();
        QCOMPARE(m_reviews->controller->errorText, std::optional<QString>(getTranslated("add_a_rating")));
        dialog.starButtons().at(0)->click();
        dialog.commentField()->setText(QString());
        dialog.submit();
        QCOMPARE(m_reviews->controller->errorText, std::optional<QString>(getTranslated("write_a_review")));
        QVERIFY(dialog.errorLabel()->isVisible());
        QCOMPARE(m_backend->countTo(kSubmit), 0);
    }

    void failedOpeningSendsNothingAndRetries()
    {
        // Another line's review is still held from before.
        m_reviews->controller->orderWiseReview = reviews(1).front();
        m_backend->onJson("GET", kOrderWise, Json{{"message", "down"}}, 500);
        ReviewDialog dialog(QStringLiteral("112"), {}, orderLine(), QString(), QStringLiteral("100045"), nullptr,
                            m_reviews->controller.get());
        dialog.show();
        QTRY_COMPARE(dialog.opening(), ReviewDialog::Opening::failed);
        // A failed load must drop the held review, or its id could end up in an update for a
        // different order line.
        QVERIFY(!m_reviews->controller->orderWiseReview);
        QVERIFY(dialog.retryLink()->isVisible());
        QVERIFY(!dialog.submitButton()->isEnabled());
        dialog.starButtons().at(3)->click();
        dialog.commentField()->setText(QStringLiteral("Nice"));
        // Called directly, past the disabled button, to show that submit itself refuses while the
        // opening has failed.
        dialog.submit();
        QCOMPARE(m_backend->countTo(kSubmit) + m_backend->countTo(kUpdate), 0);

        // Clears the failing reply so that the retry gets the empty array.
        m_backend->removeHandlers();
        m_backend->onJson("GET", kOrderWise, Json::array());
        dialog.retryLink()->click();
        QTRY_COMPARE(dialog.opening(), ReviewDialog::Opening::loaded);
        QVERIFY(!dialog.retryLink()->isVisible());
        QVERIFY(dialog.submitButton()->isEnabled());
    }

    void reviewWithoutRatingOpensWithNoStars()
    {
        Json earlier = reviewJson(41, 112, 4);
        earlier.erase("rating");
        m_backend->onJson("GET", kOrderWise, earlier);
        // A leftover rating of 3 makes the check meaningful: 0 can only come from the dialog
        // resetting it.
        m_reviews->controller->setRating(3);
        ReviewDialog dialog(QStringLiteral("112"), {}, orderLine(), QString(), QStringLiteral("100045"), nullptr,
                            m_reviews->controller.get());
        dialog.show();
        QTRY_COMPARE(dialog.opening(), ReviewDialog::Opening::loaded);
        QCOMPARE(m_reviews->controller->rating, 0);
    }

    void busyWhileLinesAreNotLoaded()
    {
        m_backend->onJson("GET", kOrderWise, Json::array());
        FakeOrderLines lines;
        lines.loaded = false;
        ReviewDialog dialog(QStringLiteral("112"), {}, orderLine(), QString(), QStringLiteral("100045"), &lines,
                            m_reviews->controller.get());
        // The dialog is never shown, so loading does not depend on it being visible.
        QTRY_COMPARE(dialog.opening(), ReviewDialog::Opening::loaded);
        QVERIFY(dialog.submitButton()->isLoading());
        lines.loaded = true;
        // The dialog reads the flag again on this signal, and the button changes at once, without
        // waiting for the event loop.
        Q_EMIT lines.linesLoadedChanged();
        QVERIFY(!dialog.submitButton()->isLoading());
    }

private:
    // Declared in order of creation, so if cleanup does not run, members are still destroyed in
    // the same reverse order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<ReviewsUnderTest> m_reviews;
    std::unique_ptr<ProductDetailsController> m_details;
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
QORVEL_TEST_MAIN(TestReviewViews)
#include "tst_review_views.moc"
