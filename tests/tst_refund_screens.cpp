// The refund pages offscreen: the request page's amounts, reason, pictures and sending,
// the status page's chip, cards, pictures and log, and that each page shows only its
// own line's quote and details.
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/image_dialog_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/shrink_to_fit_label.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/widget_style.h"
#include "data/local/settings_store.h"
#include "features/refund/controllers/refund_controller.h"
#include "features/refund/refund_routes.h"
#include "features/refund/screens/refund_bottom_sheet.h"
#include "features/refund/screens/refund_details_widget.h"
#include "features/refund/widgets/change_log_widget.h"
#include "features/refund/widgets/item_widget.h"
#include "features/refund/widgets/title_with_amount_row.h"
#include "helper/date_converter.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "helper/text_direction.h"
#include "localization/controllers/localization_controller.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"
#include "utill/color_resources.h"

#include "shown_currency.h"
#include "fake_backend.h"
#include "money_testing.h"
#include "review_test_setup.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using Json = nlohmann::ordered_json;

namespace {

// The same three strings register the fake backend's answers and count or look up its recorded
// requests, so a path must be changed here and not in a single test.
const QString kQuote = QStringLiteral("/api/v1/customer/order/refund");
const QString kDetails = QStringLiteral("/api/v1/customer/order/refund-details");
const QString kStore = QStringLiteral("/api/v1/customer/order/refund-store");

// The quantity is a Json so that a test can pass nullptr for an unknown one. With the default 2
// the page's total price is 2 times 12.5, or 25, a figure the answer itself does not carry.
Json refund(Json quantity = 2)
{
    // The subtotal is an independent figure: 25 less 1.25 plus 0.5 would be 24.25, not 24. A page
    // that worked the subtotal out instead of showing the one sent would fail theSummaryRows. The
    // refund amount does follow from it: 24 less the coupon's 0.75 is 23.25.
    return Json{{"product_price", 12.5},  {"quntity", quantity}, {"product_total_discount", 1.25},
                {"product_total_tax", 0.5}, {"subtotal", 24.0},    {"coupon_discount", 0.75},
                {"refund_amount", 23.25}};
}

// Wraps a quote in the envelope the quote endpoint answers with; the details endpoint has no such
// envelope, see detailsAnswer.
Json quoteAnswer(Json quote = refund()) { return Json{{"already_requested", false}, {"expired", false}, {"refund", quote}}; }

// One change of a request's log. Who made it and the note are Json rather than strings, because
// null and the empty string are separate cases in the tests.
Json entry(const char *status, Json changeBy, Json message)
{
    // The id and the time are the same in all entries, so a test can tell rows apart only by their
    // place in the log.
    return Json{{"id", 1},         {"refund_request_id", 9}, {"change_by", changeBy}, {"change_by_id", "1"},
                {"status", status}, {"message", message},      {"created_at", "2026-04-02T10:00:00.000000Z"}};
}

// One refund request as the details list it. The images and their full references are separate
// lists, which lets a test give fewer references than pictures.
Json requestJson(Json log, Json images = Json::array(), Json references = Json::array(), const char *status = "refunded")
{
    // The amount equals the quote's refund_amount, 23.25, so checks of the status page's amount
    // hold whichever of the two it was drawn from.
    Json request{{"id", 9},
                 {"order_details_id", 41},
                 {"customer_id", 3},
                 {"status", status},
                 {"amount", 23.25},
                 {"order_id", 100004},
                 {"refund_reason", "The screen was cracked."},
                 {"images", images},
                 {"created_at", "2026-04-02T10:00:00.000000Z"},
                 {"images_full_url", references}};
    // A null log leaves the key out altogether instead of sending it as null;
    // detailsWithoutRequestOrLog relies on this for its "no log" row.
    if (!log.is_null())
        request["refund_status"] = log;
    return request;
}

// The details carry the quote's amounts at the top level, with the requests as a list beside them.
Json detailsAnswer(Json requests)
{
    Json answer = refund();
    // As with the log, null means that the key is absent, while an empty array is sent as an empty
    // list. Both have to read as "no request".
    if (!requests.is_null())
        answer["refund_request"] = requests;
    return answer;
}

// Builds the order line through the same JSON reading as real data. The result is dereferenced
// without a check, so the fields here must stay readable for OrderDetailsModel.
OrderDetailsModel lineOf(qint64 id)
{
    return *readRecord<OrderDetailsModel>(JsonValue(Json{{"id", id},
                                                         {"order_id", 100004},
                                                         {"qty", 2},
                                                         {"price", 12.5},
                                                         {"tax", 0.5},
                                                         {"discount", 1.25},
                                                         {"refund_request", 1},
                                                         {"created_at", "2026-03-30T09:00:00.000000Z"}}));
}

// Answers a line's quote or details by its id, holding those listed.
FakeBackend::Handler byLine(const QString &key, std::function<Json(qint64)> answer, QList<qint64> held = {})
{
    // The key, the answer function and the held ids are captured by value, because the handler
    // runs long after byLine and its arguments are gone.
    return [key, answer, held](const RecordedRequest &request) {
        const qint64 line = request.queryValue(key).toLongLong();
        FakeResponse response = FakeResponse::json(answer(line));
        // A held response is recorded as a request but waits for releaseHeld, which lets a test
        // look at the page between asking and being answered.
        response.held = held.contains(line);
        return response;
    };
}

// Amounts and ids are drawn inside invisible direction marks; comparisons about wording strip them
// so that they do not depend on where the marks stand.
QString plainText(const QString &text) { return TextDirection::withoutIsolates(text); }

} // namespace

// The backend, the picture folder and the picker live for the whole run, while the navigator is
// replaced around each test. A test registers its answers before it opens a page, since opening is
// what sends the requests.
class TestRefundScreens : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Set by init and deleted by cleanup, so it is valid only while a test runs. Pages pushed on
    // it must not be used after cleanup.
    Navigator *m_nav = nullptr;
    // Removed together with its pictures when the test object goes.
    QTemporaryDir m_dir;
    // Shared with the controller through setPicker. A test fills its answers before clicking the
    // upload box.
    std::shared_ptr<AnsweringPicker> m_picker = std::make_shared<AnsweringPicker>();

    RefundController *refunds() const { return runController<RefundController>(); }
    // Pushes a named route and returns the page now on top, or null when that page is not of the
    // asked type. Tests that go on to use the page at once rely on the route building that type.
    template<typename Page>
    Page *open(const QString &route, const RouteArgs &args = {})
    {
        m_nav->pushNamed(route, args);
        // The navigator has to be shown, since isVisible is false for any widget whose window is
        // hidden, and several tests wait on it.
        m_nav->show();
        return qobject_cast<Page *>(m_nav->topPage());
    }
    // Writes a real, decodable picture, because thumbnailsAndTheirRemoval checks that a thumbnail
    // has something to draw and not merely a path.
    QString pictureFile(const QString &name)
    {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = m_dir.filePath(name);
        // The format is taken from the name's suffix, so a name must end in one that Qt can write,
        // such as .png.
        image.save(path);
        return path;
    }
    // Answers any line with the same default quote at once. Tests that must tell lines apart, or
    // hold an answer, register their own handler instead.
    void quoteEveryLine() { m_backend.on("GET", kQuote, byLine(QStringLiteral("order_details_id"), [](qint64) { return quoteAnswer(); })); }

private Q_SLOTS:
    // The backend starts first because the program is started against it. A failure here makes Qt
    // Test skip the tests, which could not run without either.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
        // Dates are read in UTC so that what the pages draw does not depend on the zone of the
        // machine.
        DateConverter::setLocalZone(QTimeZone::utc());
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(400, 700);
        // The direction is fixed so that a language chosen by another test does not mirror the
        // layout.
        m_nav->setLayoutDirection(Qt::LeftToRight);
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
        refunds()->forgetSignedOutPersonsData();
        refunds()->setPicker(m_picker);
    }

    // Runs after failed tests too. Held answers are let go first, since a test that stopped
    // halfway never reached its own releaseHeld and its requests would still be waiting in the
    // next test.
    void cleanup()
    {
        m_backend.releaseHeld();
        delete m_nav;
        // The key is global and outlives the navigator just deleted, so it must not go on
        // referring to it.
        navigatorKey.reset();
    }

    // The amounts of the quote, in the order the page lists them.
    void theSummaryRows()
    {
        // Must come before the page is opened, which asks for the quote.
        quoteEveryLine();
        auto *page = open<RefundBottomSheet>(RefundRoutes::request, RefundRequestArgs{41, QStringLiteral("100004")});
        QVERIFY(page);
        QCOMPARE(page->appBar()->title(), getTranslated("refund_request"));
        // The quote comes over a real connection, so the summary is waited for rather than checked
        // at once.
        QTRY_VERIFY(page->summary()->isVisible());
        QCOMPARE(m_backend.requestsTo(kQuote).first().rawQuery, QStringLiteral("order_details_id=41"));
        const QList<TitleWithAmountRow *> rows = page->summaryRows();
        QStringList titles, amounts;
        // Titles and amounts are gathered into two lists, so a wrong order, a missing row or an
        // extra one all show up in the comparisons below.
        for (TitleWithAmountRow *row : rows) {
            titles << row->titleLabel()->text();
            amounts << plainText(row->amountLabel()->text());
        }
        QCOMPARE(titles, (QStringList{getTranslated("total_price"), getTranslated("product_discount"), getTranslated("tax"),
                                      getTranslated("sub_total"), getTranslated("coupon_discount"),
                                      getTranslated("total_refund_amount")}));
        // The expected texts go through PriceConverter as well, so the test checks which amounts
        // stand where and leaves the currency's format to other code. The 25 is the one figure the
        // page works out, 12.5 times 2.
        QStringList expected{PriceConverter::convertPrice(25_money),
                             PriceConverter::signedPrice(QLatin1Char('-'), 1.25_money),
                             PriceConverter::convertPrice(0.5_money), PriceConverter::convertPrice(24_money),
                             PriceConverter::convertPrice(0.75_money), PriceConverter::convertPrice(23.25_money)};
        for (QString &amount : expected)
            amount = plainText(amount);
        QCOMPARE(amounts, expected);
        // The discount's minus is inside its amount's left-to-right piece.
        QCOMPARE(rows.at(1)->amountLabel()->text(), PriceConverter::signedPrice(QLatin1Char('-'), 1.25_money));
        // Without a quote the button has no tap action, see aQuoteWithoutQuantityOrWithoutAmounts;
        // its presence here shows that the quote enabled it.
        QVERIFY(page->sendButton()->hasOnTap());
    }

    // Without a quantity the total price is not known: that row is left out. Without a
    // quote there is nothing to show and no amount to send.
    void aQuoteWithoutQuantityOrWithoutAmounts()
    {
        // Passing nullptr sends the quantity as null, with the other amounts unchanged.
        m_backend.onJson("GET", kQuote, quoteAnswer(refund(nullptr)));
        auto *page = open<RefundBottomSheet>(RefundRoutes::request, RefundRequestArgs{41, QStringLiteral("100004")});
        QTRY_VERIFY(page->summary()->isVisible());
        // Six rows less the total price. The first row left is then the discount, which shows that
        // it was the total that went.
        QCOMPARE(page->summaryRows().size(), 5);
        QCOMPARE(page->summaryRows().first()->titleLabel()->text(), getTranslated("product_discount"));
        m_nav->pop();

        m_backend.onJson("GET", kQuote, Json{{"already_requested", false}, {"refund", nullptr}});
        auto *bare = open<RefundBottomSheet>(RefundRoutes::request, RefundRequestArgs{42, QStringLiteral("100004")});
        QTRY_COMPARE(m_backend.countTo(kQuote), 2);
        QTRY_VERIFY(refunds()->refundInfoOf(42));
        QVERIFY(!bare->summary()->isVisible());
        QVERIFY(!bare->sendButton()->hasOnTap());
        // A proper reason is given so that the missing amount is the one thing that can stop the
        // sending.
        bare->reasonField()->setText(QStringLiteral("Broken"));
        // Called directly because the button has no tap action; send has to refuse by itself.
        bare->send();
        // Gives a request that was wrongly started a chance to go out before the count is taken.
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(kStore), 0);
    }

    // Another line's quote, still held, never stands on this line's page.
    void anotherLinesQuoteStaysOut()
    {
        m_backend.on("GET", kQuote, byLine(QStringLiteral("order_details_id"), [](qint64 line) {
                         Json quote = refund();
                         quote["refund_amount"] = line == 41 ? 23.25 : 99.0;
                         return quoteAnswer(quote);
                     }, {41}));
        QCoro::waitFor(refunds()->getRefundReqInfo(42));
        auto *page = open<RefundBottomSheet>(RefundRoutes::request, RefundRequestArgs{41, QStringLiteral("100004")});
        // One held answer means that the page has asked for its own quote and is still waiting for
        // it.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QVERIFY(!page->summary()->isVisible());
        QVERIFY(!page->sendButton()->hasOnTap());
        m_backend.releaseHeld();
        QTRY_VERIFY(page->summary()->isVisible());
        QCOMPARE(plainText(page->summaryRows().last()->amountLabel()->text()), plainText(PriceConverter::convertPrice(23.25_money)));
    }

    // The reason's hint is the same English words on either page, and stays so when the
    // language changes under it.
    void theReasonsHintReadsAlikeInEitherLanguage_data()
    {
        // The rows start from either language and switch to the other, so both directions of the
        // change are covered.
        QTest::addColumn<int>("language"); // position in AppConstants::languages
        QTest::newRow("ar") << 0;
        QTest::newRow("en") << 1;
    }

    void theReasonsHintReadsAlikeInEitherLanguage()
    {
        QFETCH(int, language);
        LocalizationController *localization = runController<LocalizationController>();
        // The language is kept by the controller beyond this test, so the one found is noted and
        // put back.
        const AppLocale before = localization->locale();
        // A guard rather than a last line, because a failing QCOMPARE returns from the function at
        // once.
        const auto restore = qScopeGuard([localization, before] { localization->setLanguage(before); });
        localization->setLanguage(AppConstants::languages[language].locale());
        quoteEveryLine();
        auto *page = open<RefundBottomSheet>(RefundRoutes::request, RefundRequestArgs{41, QStringLiteral("100004")});
        // Reads the field anew at each call, so the second comparison sees the text after the
        // language changed.
        const auto hint = [page] { return TextDirection::withoutIsolates(page->reasonField()->textEdit()->placeholderText()); };
        QCOMPARE(hint(), QStringLiteral("Write something..."));
        // 1 - language turns 0 into 1 and 1 into 0, which holds for the first two entries of the
        // list.
        localization->setLanguage(AppConstants::languages[1 - language].locale());
        QCOMPARE(hint(), QStringLiteral("Write something..."));
    }

    // Follows one page through a refused attempt and then an accepted one, so it also shows that a
    // refusal leaves the page usable.
    void aBlankReasonIsRefusedAndAReasonIsSentTrimmed()
    {
        quoteEveryLine();
        m_backend.onJson("POST", kStore, Json{{"message", "ok"}});
        // The order's page under it, which stays.
        auto *below = new QWidget;
        // Gives the request page something to close onto; the last checks need to find this very
        // page on top again.
        m_nav->push(below, QStringLiteral("OrderDetailsScreen"));
        auto *page = open<RefundBottomSheet>(RefundRoutes::request, RefundRequestArgs{41, QStringLiteral("100004")});
        QTRY_VERIFY(page->sendButton()->hasOnTap());
        // Spaces and a line break count as blank, not just an empty field.
        page->reasonField()->setText(QStringLiteral("  \n  "));
        page->sendButton()->click();
        // Checked without waiting: the refusal is made on the page, before anything is sent.
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("reason_required"));
        QVERIFY(m_nav->toastHost()->currentIsError());
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(kStore), 0);

        page->reasonField()->setText(QStringLiteral("  The seam came open.\n"));
        page->sendButton()->click();
        QTRY_COMPARE(m_backend.countTo(kStore), 1);
        const QList<MultipartPart> parts = m_backend.requestsTo(kStore).first().multipartParts();
        // Line id, amount and reason, in this order; with no pictures picked there is no further
        // part.
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0].body, QByteArray("41"));
        // The amount goes out as the bare number from the quote, without the currency sign or
        // format shown on the page.
        QCOMPARE(parts[1].body, QByteArray("23.25"));
        // Only the ends are trimmed: the two leading spaces and the closing line break are gone,
        // the spaces between the words stay.
        QCOMPARE(parts[2].body, QByteArray("The seam came open."));
        // Accepted: the page closes and says so.
        QTRY_COMPARE(m_nav->topPage(), below);
        QTRY_COMPARE(m_nav->toastHost()->currentMessage(), getTranslated("successfully_requested_for_refund"));
    }

    // Taken out, the second of three leaves the first and the third, in that order.
    void thumbnailsAndTheirRemoval()
    {
        // The quote is answered here too, because opening the page asks for it even though this
        // test is about the pictures.
        quoteEveryLine();
        auto *page = open<RefundBottomSheet>(RefundRoutes::request, RefundRequestArgs{41, QStringLiteral("100004")});
        QVERIFY(page->thumbnails().isEmpty());
        // One answer for each of the three clicks below.
        m_picker->answers = {pictureFile(QStringLiteral("a.png")), pictureFile(QStringLiteral("b.png")),
                             pictureFile(QStringLiteral("c.png"))};
        for (int i = 0; i < 3; ++i)
            page->uploadBox()->click();
        QCOMPARE(page->thumbnails().size(), 3);
        QVERIFY(page->thumbnails().first()->hasPicture());
        // A copy taken before the removal, from which the expected list is built: a, b, c without
        // the middle one is a, c.
        const QStringList picked = refunds()->pickedImages();
        // The middle one is removed because taking out the first or last could hide an index that
        // is off by one.
        page->thumbnails().at(1)->clearButton()->click();
        QCOMPARE(page->thumbnails().size(), 2);
        QCOMPARE(refunds()->pickedImages(), (QStringList{picked[0], picked[2]}));
        // A cancelled pick adds nothing.
        m_picker->answers = {std::nullopt};
        // The empty optional is how the picker reports that the person chose nothing.
        page->uploadBox()->click();
        QCOMPARE(page->thumbnails().size(), 2);
    }

    // While the request is on its way only a spinner stands in the button's place, and a
    // second send starts nothing; a refusal brings the button back with the reason kept.
    void theSpinnerInsteadOfTheButton()
    {
        // The answer to the sending is both held and a refusal, so one test sees the waiting state
        // and then the way back from it.
        quoteEveryLine();
        m_backend.on("POST", kStore, [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json{{"message", "Refund could not be saved"}}, 500);
            response.held = true;
            return response;
        });
        auto *page = open<RefundBottomSheet>(RefundRoutes::request, RefundRequestArgs{41, QStringLiteral("100004")});
        QTRY_VERIFY(page->sendButton()->hasOnTap());
        page->reasonField()->setText(QStringLiteral("Broken"));
        page->sendButton()->click();
        // From here the request is under way and stays so until releaseHeld, so the checks below
        // do not race with the answer.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QVERIFY(page->isShowingSpinner());
        // isVisibleTo asks whether the widget itself is hidden within the page, regardless of
        // whether the window is on screen.
        QVERIFY(!page->sendButton()->isVisibleTo(page));
        QVERIFY(page->sendingSpinner()->isVisibleTo(page));
        // Calls send past the hidden button, since hiding it alone would not stop a second call
        // from elsewhere.
        page->send();
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(kStore), 1);
        m_backend.releaseHeld();
        QTRY_VERIFY(!page->isShowingSpinner());
        // Unlike an accepted request, a refused one leaves the page on top.
        QCOMPARE(m_nav->topPage(), page);
        QCOMPARE(page->reasonField()->text(), QStringLiteral("Broken"));
        // The toast carries the server's own message rather than a general one.
        QTRY_COMPARE(m_nav->toastHost()->currentMessage(), QStringLiteral("Refund could not be saved"));
    }

    // The match is exact on letter case: "Refunded" is green but "refunded" is grey. Unknown and
    // empty values fall to grey as well.
    void theLogsColours_data()
    {
        // Colours are given by name because two of them come from the widget's own style and exist
        // only once the item is built.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("colour");
        QTest::newRow("Pending") << QStringLiteral("Pending") << QStringLiteral("primary");
        QTest::newRow("Refunded") << QStringLiteral("Refunded") << QStringLiteral("green");
        QTest::newRow("Approved") << QStringLiteral("Approved") << QStringLiteral("green");
        QTest::newRow("Rejected") << QStringLiteral("Rejected") << QStringLiteral("error");
        QTest::newRow("refunded") << QStringLiteral("refunded") << QStringLiteral("grey");
        QTest::newRow("pending") << QStringLiteral("pending") << QStringLiteral("grey");
        QTest::newRow("PENDING") << QStringLiteral("PENDING") << QStringLiteral("grey");
        QTest::newRow("empty") << QString() << QStringLiteral("grey");
    }
    void theLogsColours()
    {
        QFETCH(QString, value);
        QFETCH(QString, colour);
        // The same word is passed for the text and for the status that picks the colour; a note in
        // the log passes two different ones.
        ItemWidget item("refund_request_status", value, value);
        const QColor expected = colour == QLatin1String("primary") ? WidgetStyle::primary(&item)
                                : colour == QLatin1String("green") ? ColorResources::getGreen()
                                : colour == QLatin1String("error") ? WidgetStyle::errorColor(&item)
                                                                   : QColor(0xFF9E9E9E);
        QCOMPARE(item.value()->palette().color(QPalette::WindowText), expected);
        // The drawn text is capitalised but the colour goes by the raw value, so "refunded" reads
        // "Refunded" and is still grey.
        QCOMPARE(item.value()->text(), toCapitalized(value));
        QCOMPARE(item.label()->text(), getTranslated("refund_request_status") + QStringLiteral(" : "));
    }

    // The chip: a spinner until the details come, then the status translated and
    // capitalised; the cards, the pictures and the log of three changes.
    void theStatusPage()
    {
        quoteEveryLine();
        // The names hold a space and a question mark, characters that cannot stand as they are in
        // the path of an address.
        const Json images = Json::array({Json{{"image_name", "a b.jpg"}}, Json{{"image_name", "c?.jpg"}}});
        // One reference for two pictures, so the second has none to take.
        const Json references = Json::array({Json{{"key", "a b.jpg"}, {"path", "http://127.0.0.1:1/a.jpg"}, {"status", 200}}});
        // The three entries cover an empty, a filled and a null note, and in the second a change
        // without a known author.
        const Json log = Json::array({entry("Pending", "customer", ""), entry("Approved", nullptr, "Photos seen"),
                                      entry("refunded", "admin", nullptr)});
        m_backend.on("GET", kDetails, byLine(QStringLiteral("id"), [=](qint64) {
                         return detailsAnswer(Json::array({requestJson(log, images, references)}));
                     }, {41}));
        // Loads the line's quote beforehand, so the amount is checked with the quote at hand;
        // aLogOfOneChangeHasNoLine covers its absence.
        QCoro::waitFor(refunds()->getRefundReqInfo(41));
        auto *page = open<RefundDetailsWidget>(RefundRoutes::details, RefundDetailsArgs{41, lineOf(41)});
        QVERIFY(page);
        QCOMPARE(page->appBar()->title(), getTranslated("refund_request_details"));
        QTRY_COMPARE(m_backend.heldCount(), 1);
        // While the details are held the chip is present and loading, and the body has not been
        // built at all.
        QVERIFY(page->statusChip()->isVisibleTo(page) && page->statusChip()->isLoading());
        QVERIFY(!page->body());
        m_backend.releaseHeld();
        QTRY_VERIFY(page->body());
        QCOMPARE(m_backend.requestsTo(kDetails).first().rawQuery, QStringLiteral("id=41"));
        QVERIFY(!page->statusChip()->isLoading());
        QCOMPARE(page->statusChip()->textLabel()->text(), toCapitalized(getTranslated("refunded")));
        // The chip colours the lower-case "refunded" green, whereas the log draws the same word
        // grey, as checked at the end of this test. The two follow different rules and must not be
        // merged without changing one of them.
        QCOMPARE(page->statusChip()->textLabel()->palette().color(QPalette::WindowText), ColorResources::getGreen());
        QCOMPARE(page->orderIdLabel()->text(),
                 getTranslated("order_id_refund_details") + QStringLiteral("#") + TextDirection::isolate(QStringLiteral("100004")));
        QCOMPARE(plainText(page->amountLabel()->text()), plainText(PriceConverter::convertPrice(23.25_money)));
        QCOMPARE(page->reasonLabel()->text(), QStringLiteral("The screen was cracked."));

        // Two pictures, the second past the full references: the placeholder.
        QCOMPARE(page->thumbnails().size(), 2);
        // A full reference's path is used as it was sent.
        QCOMPARE(page->thumbnails().at(0)->image(), QStringLiteral("http://127.0.0.1:1/a.jpg"));
        QCOMPARE(page->thumbnails().at(1)->image(), QString());
        // Opens the second picture, the one without a reference, by its position in the list.
        page->openPicture(1);
        auto *dialog = m_nav->findChild<ImageDialog *>();
        QVERIFY(dialog);
        // Without a reference the address is built from the base URL and the image name. The
        // question mark must become %3F, or the rest of the name would be read as a query.
        QCOMPARE(dialog->imageWidget()->image(), m_backend.baseUrl() + QStringLiteral("/storage/app/public/refund/c%3F.jpg"));

        // The log: three changes joined by two lines; who made the second is not known,
        // and only non-empty notes show.
        ChangeLogWidget *changes = page->changeLog();
        QVERIFY(changes);
        QCOMPARE(changes->rows().size(), 3);
        // A line belongs to the row above it, so rows 0 and 1 have one and the last has none.
        QVERIFY(changes->joiningLineOf(0) && changes->joiningLineOf(1));
        QVERIFY(!changes->joiningLineOf(2));
        const QList<ItemWidget *> first = changes->rows().at(0)->findChildren<ItemWidget *>();
        const QList<ItemWidget *> second = changes->rows().at(1)->findChildren<ItemWidget *>();
        const QList<ItemWidget *> third = changes->rows().at(2)->findChildren<ItemWidget *>();
        // A row holds the status and who made the change, plus the note if it is not empty. That
        // gives 2, 3 and 2 items for an empty, a filled and a null note.
        QCOMPARE(first.size(), 2);
        QCOMPARE(second.size(), 3);
        QCOMPARE(third.size(), 2);
        QCOMPARE(second.at(1)->label()->text(), getTranslated("updated_by") + QStringLiteral(" : "));
        // An unknown author keeps the row's place with an empty value, so the note stays at index
        // 2.
        QCOMPARE(second.at(1)->value()->text(), QString());
        QCOMPARE(second.at(2)->value()->text(), QStringLiteral("Photos seen"));
        // The note takes the colour of its entry's status, here Approved.
        QCOMPARE(second.at(2)->value()->palette().color(QPalette::WindowText), ColorResources::getGreen());
        QCOMPARE(third.at(0)->value()->text(), QStringLiteral("Refunded"));
        QCOMPARE(third.at(0)->value()->palette().color(QPalette::WindowText), QColor(0xFF9E9E9E));
    }

    // Another currency is written in place into the pages of a line's refund, which keep
    // what they drew while the quote and the details stay the same.
    void amountsFollowTheCurrency_data()
    {
        // One flag picks both the page to open and the amounts expected on it.
        QTest::addColumn<bool>("statusPage");
        QTest::newRow("the request page") << false;
        QTest::newRow("the status page") << true;
    }

    void amountsFollowTheCurrency()
    {
        QFETCH(bool, statusPage);
        QVERIFY(shopCurrenciesIn());
        quoteEveryLine();
        // Held as a plain QWidget so that the same label reading serves either kind of page.
        QWidget *page = nullptr;
        if (statusPage) {
            m_backend.onJson("GET", kDetails, detailsAnswer(Json::array({requestJson(Json::array({entry("Pending", "customer", nullptr)}))})));
            auto *details = open<RefundDetailsWidget>(RefundRoutes::details, RefundDetailsArgs{41, lineOf(41)});
            // The null check comes first because open returns null for a page of another type, and
            // the condition is tried repeatedly.
            QTRY_VERIFY(details && details->body());
            page = details;
        } else {
            auto *request = open<RefundBottomSheet>(RefundRoutes::request, RefundRequestArgs{41, QStringLiteral("100004")});
            QTRY_VERIFY(request && request->summary()->isVisible());
            page = request;
        }
        // Both sides are passed as functions, because the labels and the expected prices each
        // depend on the currency in force when they are read.
        const CurrencyRoundTrip trip = CurrencyRoundTrip::of([page] { return shownLabelTexts(page); }, [statusPage] {
            // The status page has a single amount, the refund itself; the request page has the six
            // of its summary.
            if (statusPage)
                return QStringList{PriceConverter::convertPrice(23.25_money)};
            return QStringList{PriceConverter::convertPrice(25_money), PriceConverter::signedPrice(QLatin1Char('-'), 1.25_money),
                               PriceConverter::convertPrice(0.5_money), PriceConverter::convertPrice(24_money),
                               PriceConverter::convertPrice(0.75_money), PriceConverter::convertPrice(23.25_money)};
        });
        const QString failure = trip.failure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void aLogOfOneChangeHasNoLine()
    {
        // No quote is registered or loaded here, so the amount must come from the details.
        m_backend.onJson("GET", kDetails, detailsAnswer(Json::array({requestJson(Json::array({entry("Pending", "customer", nullptr)}))})));
        auto *page = open<RefundDetailsWidget>(RefundRoutes::details, RefundDetailsArgs{41, lineOf(41)});
        QTRY_VERIFY(page->changeLog());
        QCOMPARE(page->changeLog()->rows().size(), 1);
        // Row 0 is both first and last, and the last row has no line under it.
        QVERIFY(!page->changeLog()->joiningLineOf(0));
        QVERIFY(page->thumbnails().isEmpty());
        // Without the quote of this line, the details' own amount.
        QCOMPARE(plainText(page->amountLabel()->text()), plainText(PriceConverter::convertPrice(23.25_money)));
    }

    // No request: no status and the empty picture; a request without a log: no log.
    void detailsWithoutRequestOrLog_data()
    {
        // Holds either JSON text or the marker "log", which is not JSON and is sorted out in the
        // test itself.
        QTest::addColumn<QByteArray>("requests");
        QTest::addColumn<bool>("hasRequest");
        QTest::newRow("no list") << QByteArray("null") << false;
        QTest::newRow("an empty list") << QByteArray("[]") << false;
        QTest::newRow("no log") << QByteArray("log") << true;
    }
    void detailsWithoutRequestOrLog()
    {
        QFETCH(QByteArray, requests);
        QFETCH(bool, hasRequest);
        // "log" gives one request without a refund_status key. "null" parses to a null list, which
        // detailsAnswer leaves out, and "[]" is sent as an empty list.
        const Json list = requests == "log" ? Json::array({requestJson(nullptr)}) : Json::parse(requests.toStdString());
        m_backend.onJson("GET", kDetails, detailsAnswer(list));
        auto *page = open<RefundDetailsWidget>(RefundRoutes::details, RefundDetailsArgs{41, lineOf(41)});
        QTRY_VERIFY(page->body());
        QVERIFY(!page->changeLog());
        // Chip, reason and empty picture all turn on whether there is a request; a missing log
        // alone must not make the page look empty.
        QCOMPARE(page->statusChip()->isVisibleTo(page), hasRequest);
        QCOMPARE(page->reasonLabel() != nullptr, hasRequest);
        bool emptyPicture = false;
        // The body may hold other asset pictures, so they are searched for the one path and not
        // counted.
        for (CustomAssetImageWidget *picture : page->body()->findChildren<CustomAssetImageWidget *>())
            emptyPicture = emptyPicture || picture->path() == QLatin1String("assets/images/no_data.png");
        QCOMPARE(emptyPicture, !hasRequest);
    }

    // Line A's details, still held, never stand on line B's page.
    void anotherLinesDetailsStayOut()
    {
        m_backend.on("GET", kDetails, byLine(QStringLiteral("id"), [](qint64 line) {
                         Json request = requestJson(Json::array({entry("Pending", "customer", nullptr)}));
                         request["refund_reason"] = line == 41 ? "of A" : "of B";
                         return detailsAnswer(Json::array({request}));
                     }, {42}));
        QCoro::waitFor(refunds()->getRefundResult(41));
        auto *page = open<RefundDetailsWidget>(RefundRoutes::details, RefundDetailsArgs{42, lineOf(42)});
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QVERIFY(!page->body());
        // The page must count as loading for its own line even though another line's details are
        // at hand.
        QVERIFY(page->statusChip()->isLoading());
        m_backend.releaseHeld();
        QTRY_VERIFY(page->reasonLabel());
        QCOMPARE(page->reasonLabel()->text(), QStringLiteral("of B"));
    }

    // A failed load leaves the page empty, without a spinner that never ends.
    void aFailedLoadShowsNoSpinner()
    {
        // The 500 status makes the load fail, though its body is readable JSON.
        m_backend.onJson("GET", kDetails, Json{{"message", "down"}}, 500);
        auto *page = open<RefundDetailsWidget>(RefundRoutes::details, RefundDetailsArgs{41, lineOf(41)});
        QTRY_VERIFY(!refunds()->isLoading());
        // The chip carries the spinner while loading, so after a failure it has to be hidden and
        // not just left as it was.
        QVERIFY(!page->statusChip()->isVisibleTo(page));
        QVERIFY(!page->body());
    }
};

// Supplies the program's main. The .moc file is included after it because a Q_OBJECT class defined
// in a source file needs its generated code in the same unit.
QORVEL_TEST_MAIN(TestRefundScreens)
#include "tst_refund_screens.moc"
