// The coupon controller against a real HTTP server: the code as sent, what an apply's
// answer changes and says, applies that overtake each other, the pair an order sends
// and the two lists.
#include "data/datasource/remote/dio/dio_client.h"
#include "data/datasource/remote/dio/http_transport.h"
#include "data/local/settings_store.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/domain/repositories/coupon_repository.h"
#include "features/coupon/domain/services/coupon_service.h"
#include "helper/fire_and_forget.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"

#include "controller_fixture.h"
#include "money_testing.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>

// Drives a coupon controller through its service, repository and HTTP client against a local fake
// backend. A test tells m_backend how to answer, builds a fresh controller with make(), and then
// compares the discount, the code, the pair to send, the toasts and the count of change signals.
// apply() waits for the answer; startApply() returns at once, so a test can hold the answer, act
// in between and release it. Such tests wait for heldCount() before acting and for inFlight() to
// reach zero before checking, otherwise they would look too early.
Q_DECLARE_METATYPE(FakeResponse)

namespace {

const QString kApply = QStringLiteral("/api/v1/coupon/apply");
const QString kList = QStringLiteral("/api/v1/coupon/list");
const QString kApplicable = QStringLiteral("/api/v1/coupon/applicable-list");

// Builds one coupon as the lists carry it. Only the code, which doubles as the title, and the
// discount vary, so a test can tell entries apart by either.
Json coupon(const char *code, double discount = 10)
{
    return Json{{"id", 3},
                {"added_by", "admin"},
                {"coupon_type", "discount_on_purchase"},
                {"coupon_bearer", "inhouse"},
                {"title", code},
                {"code", code},
                {"seller_id", 0},
                {"limit", "100"},
                {"expire_date", "2030-01-01"},
                {"plain_expire_date", "2030-01-01"},
                {"discount", discount},
                {"min_purchase", 50},
                {"discount_type", "percentage"},
                {"order_count", 0}};
}

// Takes the response by value and returns the marked copy. The backend then keeps the request
// waiting until releaseHeld(), which lets a test fix the order in which answers arrive.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

// The success toast of an applied discount.
QString gotText(const Money &discount)
{
    // Put together from the same translations and price formatting the app uses, so the expected
    // toast follows the current language and number of decimals instead of a fixed string.
    return getTranslated("you_got") + QLatin1Char(' ') + PriceConverter::convertPrice(discount) + QLatin1Char(' ')
           + getTranslated("discount");
}

struct CouponsUnderTest : ClientUnderTest
{
    // Destroyed before the base class's client and message recorder, because members of a derived
    // class go first.
    std::unique_ptr<CouponController> coupons;

    CouponsUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        // Built in the constructor body, once the base has set up dio and messages. The real
        // service and repository are used, so a test covers the whole path from controller to
        // request.
        coupons = std::make_unique<CouponController>(
            std::make_shared<CouponService>(std::make_shared<CouponRepository>(dio)), messages);
    }

    // Runs the event loop until the apply has finished, so the answer's effects are in place on
    // return. Don't use it with a held answer: nothing would release it and the wait would not
    // end.
    void apply(const QString &code) { QCoro::waitFor(coupons->applyCoupon(code)); }
    // Returns while the request is still under way. The caller must wait for the backend to hold
    // it before doing anything that is meant to come second.
    void startApply(const QString &code) { fireAndForget(coupons->applyCoupon(code), "Apply a coupon"); }
};

} // namespace

class TestCouponController : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so rows share no recorded
    // requests or routes. If the start fails, the test body is skipped.
    void init() { QVERIFY(startBackend()); }

    void cleanup() { stopBackend(); }

    void theCodeArrivesAsTyped_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rawQuery");
        // Unescaped, the ampersand would begin a new parameter and the hash would end the query,
        // so the backend would see only "A". Escaped, they become %26 and %23, and the blank %20.
        QTest::newRow("signs that would change the request") << QStringLiteral("A&B #1")
                                                             << QStringLiteral("code=A%26B%20%231");
        // The code is not trimmed: both blanks reach the backend as %20.
        QTest::newRow("blanks around it stay") << QStringLiteral(" SAVE10 ") << QStringLiteral("code=%20SAVE10%20");
        // A bare plus is commonly decoded as a blank in a query, so it has to travel as %2B.
        QTest::newRow("plus and equals") << QStringLiteral("A+B=C?") << QStringLiteral("code=A%2BB%3DC%3F");
        // Three letters of two UTF-8 bytes each give six escapes.
        QTest::newRow("Arabic") << QStringLiteral("خصم") << QStringLiteral("code=%D8%AE%D8%B5%D9%85");
    }

    void theCodeArrivesAsTyped()
    {
        QFETCH(QString, code);
        QFETCH(QString, rawQuery);
        m_backend->onJson("GET", kApply, Json{{"coupon_discount", 5}});
        auto t = make();
        t->apply(code);
        const QList<RecordedRequest> sent = m_backend->requestsTo(kApply);
        QCOMPARE(sent.size(), 1);
        // Compares the whole query, so an extra parameter would fail here as well as a wrong
        // escape.
        QCOMPARE(sent.first().rawQuery, rawQuery);
        QCOMPARE(sent.first().queryValue(QStringLiteral("code")), code);
        // The controller keeps the code exactly as typed too, blanks included.
        QCOMPARE(t->coupons->couponCode, code);
    }

    // Rows fall into two groups: those accepted, where the new code is taken even if the discount
    // comes out as zero, and those refused, where the old code stays and the discount is zero.
    void anApplysAnswer_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("discount"); // the discount afterwards, exactly
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("a number") << FakeResponse::json(Json{{"coupon_discount", 12.5}}) << true << QStringLiteral("12.5")
                                  << QStringList();
        // The backend may write the amount as text; it is read like a number.
        QTest::newRow("a numeric text") << FakeResponse::json(Json{{"coupon_discount", "7.25"}}) << true
                                        << QStringLiteral("7.25") << QStringList();
        // The body is written out by hand so the digits reach the client untouched. 19.99 has no
        // exact binary form, so reading it through a double could miss the exact amount compared
        // below.
        QTest::newRow("an exact decimal") << FakeResponse::text("{\"coupon_discount\":19.99}", 200, "application/json")
                                          << true << QStringLiteral("19.99") << QStringList();
        // The success status decides acceptance, not the discount: a missing, null or unreadable
        // amount counts as zero and the code is still taken.
        QTest::newRow("no discount said") << FakeResponse::json(Json{{"message", "ok"}}) << true << QStringLiteral("0")
                                          << QStringList();
        QTest::newRow("a null discount") << FakeResponse::json(Json{{"coupon_discount", nullptr}}) << true
                                         << QStringLiteral("0") << QStringList();
        QTest::newRow("a discount that is no number") << FakeResponse::json(Json{{"coupon_discount", "much"}}) << true
                                                      << QStringLiteral("0") << QStringList();
        // Status 202 is a success for HTTP but a refusal for a coupon. Its plain text body is the
        // reason shown to the shopper.
        QTest::newRow("refused with a text") << FakeResponse::text("Coupon expired", 202) << false << QStringLiteral("0")
                                             << QStringList{QStringLiteral("Coupon expired")};
        // The JSON string is decoded first, so the toast shows the words without quotation marks.
        QTest::newRow("refused with a JSON text") << FakeResponse::json(Json("Invalid coupon"), 202) << false
                                                  << QStringLiteral("0") << QStringList{QStringLiteral("Invalid coupon")};
        // Without a text body there is nothing of the backend's to show.
        QTest::newRow("another success status, no text") << FakeResponse::json(Json{{"message", "no"}}, 202) << false
                                                         << QStringLiteral("0") << QStringList();
        QTest::newRow("another success status, an HTML page")
            << FakeResponse::text("<html><body>Accepted</body></html>", 202, "text/html") << false
            << QStringLiteral("0") << QStringList();
        // A body of blanks counts as no text, so no empty toast appears.
        QTest::newRow("another success status, an empty text") << FakeResponse::text("  ", 202) << false
                                                               << QStringLiteral("0") << QStringList();
        QTest::newRow("not found") << FakeResponse::json(Json{{"message", "Coupon not found"}}, 404) << false
                                   << QStringLiteral("0") << QStringList{QStringLiteral("Coupon not found")};
        // The underscore is a marker for the check below, not an expected message: it asks for one
        // error toast of any wording that holds no HTML.
        QTest::newRow("an HTML error page") << FakeResponse::text("<html>Bad gateway</html>", 502, "text/html") << false
                                            << QStringLiteral("0") << QStringList{QStringLiteral("_")};
    }

    void anApplysAnswer()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, discount);
        QFETCH(QStringList, errors);
        // Answers "OLD" with a discount of 3 in all rows, and the row's own answer goes to the
        // second code. Each row thus starts from an applied coupon, which shows whether a refusal
        // really takes the discount away. The answer is captured by value, so the handler owns its
        // copy.
        m_backend->on("GET", kApply, [answer](const RecordedRequest &r) {
            return r.queryValue(QStringLiteral("code")) == QLatin1String("OLD")
                       ? FakeResponse::json(Json{{"coupon_discount", 3}})
                       : answer;
        });
        auto t = make();
        t->apply(QStringLiteral("OLD"));
        // Drops the success toast of "OLD", which would otherwise be counted with the new apply's
        // messages.
        t->messages->clear();
        // Created after the first apply, so it counts only the signals of the second.
        QSignalSpy changed(t->coupons.get(), &ChangeNotifier::changed);
        t->apply(QStringLiteral("NEW"));
        // One signal comes when the old discount is taken off before the request, the other when
        // the answer is in. A refusal signals twice as well.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(t->coupons->discount, Money::fromText(discount));
        // A refused code never replaces the accepted one, though the discount that belonged to it
        // is gone: after "OLD" with 3, a refusal leaves "OLD" with 0.
        QCOMPARE(t->coupons->couponCode, accepted ? QStringLiteral("NEW") : QStringLiteral("OLD"));
        if (accepted) {
            QCOMPARE(t->messages->toasts.size(), 1);
            QVERIFY(!t->messages->toasts.first().isError);
            QCOMPARE(t->messages->toasts.first().text, gotText(*Money::fromText(discount)));
        } else if (errors == QStringList{QStringLiteral("_")}) {
            // The status's own text stands for an error page.
            QCOMPARE(t->messages->errorTexts().size(), 1);
            QVERIFY(!t->messages->errorTexts().first().contains(QLatin1String("html")));
        } else {
            QCOMPARE(t->messages->errorTexts(), errors);
            // The total must match too, so a success toast beside the expected errors would fail.
            // For a refusal without text this means no toast at all.
            QCOMPARE(t->messages->toasts.size(), errors.size());
        }
        // A coupon without a discount is sent as none.
        if (!accepted || discount == QLatin1String("0"))
            QCOMPARE(t->coupons->pairToSend(), (CouponPair{QString(), QStringLiteral("0")}));
    }

    void noCouponShowsWhileTheAnswerIsAwaited()
    {
        auto t = make();
        std::optional<Money> seen;
        // Stays at -1 unless the handler runs with the spy in place, so a request that never
        // arrived can't pass for one with no signals.
        int notified = -1;
        // The handler is registered before the spy exists, so it reaches the spy through this
        // pointer, set just before the apply.
        QSignalSpy *spy = nullptr;
        CouponController *coupons = t->coupons.get();
        // Runs while the apply is waiting, which makes it the place to read what the shopper sees
        // between request and answer.
        m_backend->on("GET", kApply, [&](const RecordedRequest &) {
            seen = coupons->discount;
            notified = spy ? int(spy->count()) : -1;
            return FakeResponse::json(Json{{"coupon_discount", 8}});
        });
        // Set directly to stand in for an earlier coupon without sending a request.
        t->coupons->discount = 20_money;
        t->coupons->couponCode = QStringLiteral("FIRST");
        QSignalSpy changed(coupons, &ChangeNotifier::changed);
        spy = &changed;
        t->apply(QStringLiteral("SECOND"));
        // The discount goes from 20 to 0 while waiting and then to 8. It is a zero, not an absent
        // value.
        QCOMPARE(seen, std::optional<Money>(0_money));
        QCOMPARE(notified, 1);
        QCOMPARE(t->coupons->discount, std::optional<Money>(8_money));
    }

    void theLatestApplyWins()
    {
        // Were A's late answer taken, it would set the discount to 0 and the code to "A", so a
        // leak would show in both checks below.
        m_backend->on("GET", kApply, [](const RecordedRequest &r) {
            // A slow answer without a discount for A, a quick one for B.
            return r.queryValue(QStringLiteral("code")) == QLatin1String("A")
                       ? held(FakeResponse::json(Json{{"message", "ok"}}))
                       : FakeResponse::json(Json{{"coupon_discount", 15}});
        });
        auto t = make();
        t->startApply(QStringLiteral("A"));
        // Makes sure A's request has reached the backend before B is sent; without this the order
        // of the two would be left to chance.
        QTRY_COMPARE(m_backend->heldCount(), 1);
        t->apply(QStringLiteral("B"));
        QCOMPARE(t->coupons->pairToSend(), (CouponPair{QStringLiteral("B"), QStringLiteral("15.0")}));
        // Starts counting only after B has finished, so a signal seen from here on could come only
        // from A.
        QSignalSpy changed(t->coupons.get(), &ChangeNotifier::changed);
        QCOMPARE(m_backend->releaseHeld(), 1);
        // Waits until the client has received A's answer; checking earlier would pass simply
        // because nothing had arrived yet.
        QTRY_COMPARE(t->sent->inFlight(), 0);
        // A's answer came after B's: it changes and says nothing.
        QCOMPARE(t->coupons->couponCode, QStringLiteral("B"));
        QCOMPARE(t->coupons->discount, std::optional<Money>(15_money));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(t->messages->toastTexts(), QStringList{gotText(15_money)});
    }

    void aRemovalOrAClearingOvertakesAnApply_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::newRow("removed") << true;
        QTest::newRow("cleared") << false;
    }

    void aRemovalOrAClearingOvertakesAnApply()
    {
        QFETCH(bool, remove);
        m_backend->on("GET", kApply, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"coupon_discount", 9}}));
        });
        auto t = make();
        // A code set beforehand tells the two cases apart: removing empties it, clearing leaves
        // it.
        t->coupons->couponCode = QStringLiteral("KEPT");
        t->startApply(QStringLiteral("LATE"));
        QTRY_COMPARE(m_backend->heldCount(), 1);
        if (remove)
            t->coupons->removeCoupon();
        else
            t->coupons->clearDiscount();
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        // Neither the 9 of the late answer nor the zero set when the apply began remains: the
        // discount has no value at all.
        QVERIFY(!t->coupons->discount);
        QCOMPARE(t->coupons->couponCode, remove ? QString() : QStringLiteral("KEPT"));
        QVERIFY(t->messages->toasts.isEmpty());
    }

    // The code "GOOD" outlives the refusal of "BAD", so a code alone doesn't mean a coupon is
    // active. hasDiscount() and pairToSend() go by the amount, and an order placed now carries no
    // coupon.
    void aRejectedSecondCodeLeavesNoCoupon()
    {
        m_backend->on("GET", kApply, [](const RecordedRequest &r) {
            return r.queryValue(QStringLiteral("code")) == QLatin1String("GOOD")
                       ? FakeResponse::json(Json{{"coupon_discount", 4}})
                       : FakeResponse::text("Invalid coupon", 202);
        });
        auto t = make();
        t->apply(QStringLiteral("GOOD"));
        QVERIFY(t->coupons->hasDiscount());
        t->apply(QStringLiteral("BAD"));
        QCOMPARE(t->coupons->discount, std::optional<Money>(0_money));
        QVERIFY(!t->coupons->hasDiscount());
        QCOMPARE(t->coupons->couponCode, QStringLiteral("GOOD"));
        QCOMPARE(t->coupons->pairToSend(), (CouponPair{QString(), QStringLiteral("0")}));
    }

    void removingAndClearing()
    {
        auto t = make();
        t->coupons->discount = 6_money;
        t->coupons->couponCode = QStringLiteral("SIX");
        QSignalSpy changed(t->coupons.get(), &ChangeNotifier::changed);
        // The checkout opening again: the discount goes without a redraw, the code stays.
        t->coupons->clearDiscount();
        QCOMPARE(changed.count(), 0);
        QVERIFY(!t->coupons->discount);
        QCOMPARE(t->coupons->couponCode, QStringLiteral("SIX"));
        QCOMPARE(t->coupons->pairToSend(), (CouponPair{QString(), QStringLiteral("0")}));
        // Put back so that the removal has a discount to take away, as the clearing did.
        t->coupons->discount = 6_money;
        t->coupons->removeCoupon();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!t->coupons->discount);
        QVERIFY(t->coupons->couponCode.isEmpty());
    }

    // The code and sent columns are expected results. The input code is the same in all rows, so
    // an empty code here means the pair has dropped it.
    void thePairAnOrderSends_data()
    {
        QTest::addColumn<QString>("discount"); // "" for none
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sent");
        QTest::newRow("none") << QString() << QString() << QStringLiteral("0");
        QTest::newRow("zero") << QStringLiteral("0") << QString() << QStringLiteral("0");
        // A negative discount is treated as none, so it can't raise an order's total.
        QTest::newRow("below zero") << QStringLiteral("-5") << QString() << QStringLiteral("0");
        // A whole amount is sent with one decimal, "10.0", while no coupon is sent as a bare "0".
        QTest::newRow("whole") << QStringLiteral("10") << QStringLiteral("SAVE") << QStringLiteral("10.0");
        QTest::newRow("a half") << QStringLiteral("12.5") << QStringLiteral("SAVE") << QStringLiteral("12.5");
        // Rounded once, when sent, half away from zero at the shop's places (one while
        // no configuration is loaded).
        QTest::newRow("rounded when sent") << QStringLiteral("3.25") << QStringLiteral("SAVE")
                                           << PriceConverter::roundToDecimals(3.25_money, PriceConverter::decimals())
                                                  .exactText();
    }

    void thePairAnOrderSends()
    {
        QFETCH(QString, discount);
        QFETCH(QString, code);
        QFETCH(QString, sent);
        // Keeps an absent discount apart from a zero one; both must end in the same empty pair.
        const std::optional<Money> amount = discount.isEmpty() ? std::nullopt : Money::fromText(discount);
        const CouponPair pair = CouponPair::of(amount, QStringLiteral("SAVE"));
        QCOMPARE(pair.code, code);
        // Covers rounding to no decimals: an expected "3" is compared as "3.0", while "0" stays as
        // it is.
        QCOMPARE(pair.discount, sent.contains(QLatin1Char('.')) || sent == QLatin1String("0") ? sent : sent + QStringLiteral(".0"));
    }

    void theCouponList()
    {
        int asked = 0;
        // Answers by turn: a good page, a server error, a page whose coupon has a number for its
        // code, and a page without a coupons field. The calls below depend on this order.
        m_backend->on("GET", kList, [&asked](const RecordedRequest &) {
            ++asked;
            if (asked == 1)
                return FakeResponse::json(Json{{"total_size", 2}, {"limit", 100}, {"offset", 1},
                                               {"coupons", Json::array({coupon("ONE"), coupon("TWO")})}});
            if (asked == 2)
                return FakeResponse::json(Json{{"message", "Server Error"}}, 500);
            if (asked == 3)
                return FakeResponse::json(Json{{"total_size", 1}, {"coupons", Json::array({Json{{"code", 5}}})}});
            return FakeResponse::json(Json{{"total_size", 0}, {"limit", 100}, {"offset", 1}});
        });
        auto t = make();
        QCoro::waitFor(t->coupons->getCouponList());
        // The list is asked for as a single page of 100, starting at offset 1.
        QCOMPARE(m_backend->requestsTo(kList).first().rawQuery, QStringLiteral("limit=100&offset=1"));
        QCOMPARE(t->coupons->couponList->size(), size_t(2));
        QCOMPARE(t->coupons->couponList->at(1).code, std::optional<QString>(QStringLiteral("TWO")));
        QCOMPARE(t->coupons->couponItemModel->coupons->size(), size_t(2));
        // A failure, or a page that does not read, keeps the list and says nothing.
        QSignalSpy changed(t->coupons.get(), &ChangeNotifier::changed);
        QCoro::waitFor(t->coupons->getCouponList());
        QCoro::waitFor(t->coupons->getCouponList());
        // Both failed loads still signal once each, though the list stays as it was.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(t->coupons->couponList->size(), size_t(2));
        QVERIFY(t->messages->toasts.isEmpty());
        // A page without coupons is an empty list.
        QCoro::waitFor(t->coupons->getCouponList());
        QVERIFY(t->coupons->couponList && t->coupons->couponList->empty());
        // The two differ here: the list is present and empty, whereas the model mirrors the page
        // and has no coupons value.
        QVERIFY(t->coupons->couponItemModel && !t->coupons->couponItemModel->coupons);
    }

    void theCheckoutsOffer()
    {
        int asked = 0;
        const std::vector<Coupons> *during = nullptr;
        CouponController *controller = nullptr;
        m_backend->on("GET", kApplicable, [&](const RecordedRequest &) {
            ++asked;
            during = controller && controller->availableCouponList ? &*controller->availableCouponList : nullptr;
            if (asked == 1)
                return FakeResponse::json(Json::array({coupon("A"), coupon("B", 25)}));
            // One unreadable entry rejects the whole answer, so the readable "A" beside it is not
            // offered either.
            if (asked == 2)
                return FakeResponse::json(Json::array({coupon("A"), Json("broken")}));
            return FakeResponse::json(Json{{"message", "Unauthenticated."}}, 403);
        });
        auto t = make();
        controller = t->coupons.get();
        QCoro::waitFor(t->coupons->getAvailableCouponList());
        QCOMPARE(t->coupons->availableCouponList->size(), size_t(2));
        // The second coupon's 25 differs from the default 10, so this also shows that the order of
        // the answer is kept.
        QCOMPARE(t->coupons->availableCouponList->at(1).discount, std::optional<Money>(25_money));
        // Emptied first; an answer that does not read as a whole, or a failure, leaves it
        // empty and says nothing.
        for (int i = 0; i < 2; ++i) {
            QCoro::waitFor(t->coupons->getAvailableCouponList());
            QVERIFY(during && during->empty());
            QVERIFY(t->coupons->availableCouponList && t->coupons->availableCouponList->empty());
        }
        QVERIFY(t->messages->toasts.isEmpty());
    }

    void noCouponCallNamesAGuest()
    {
        m_backend->onJson("GET", kApply, Json{{"coupon_discount", 1}});
        m_backend->onJson("GET", kList, Json{{"coupons", Json::array()}});
        m_backend->onJson("GET", kApplicable, Json::array());
        auto t = make();
        t->apply(QStringLiteral("X"));
        QCoro::waitFor(t->coupons->getCouponList());
        QCoro::waitFor(t->coupons->getAvailableCouponList());
        QCoro::waitFor(t->coupons->getSellerWiseCouponList(4));
        // Four calls must give four requests; otherwise the loop below could pass by checking too
        // few.
        QCOMPARE(m_backend->requests().size(), 4);
        for (const RecordedRequest &request : m_backend->requests())
            QVERIFY2(!request.rawQuery.contains(QLatin1String("guest_id")), qPrintable(request.rawQuery));
    }

    void aSignOutForgetsTheCoupons()
    {
        m_backend->on("GET", kApply, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"coupon_discount", 9}}));
        });
        auto t = make();
        // Each field gets a value first, so an untouched one would be noticed after the sign-out.
        t->coupons->discount = 5_money;
        t->coupons->couponCode = QStringLiteral("MINE");
        t->coupons->couponList = std::vector<Coupons>(1);
        t->coupons->availableCouponList = std::vector<Coupons>(2);
        t->coupons->couponItemModel = CouponItemModel{};
        // An apply is left waiting across the sign-out, because its answer must not bring a coupon
        // back for whoever uses the app next.
        t->startApply(QStringLiteral("LATE"));
        QTRY_COMPARE(m_backend->heldCount(), 1);
        t->coupons->forgetSignedOutPersonsData();
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        // The values are absent, not merely zero or empty, so the lists read as never loaded.
        QVERIFY(!t->coupons->discount);
        QVERIFY(t->coupons->couponCode.isEmpty());
        QVERIFY(!t->coupons->couponList && !t->coupons->availableCouponList && !t->coupons->couponItemModel);
        QVERIFY(t->messages->toasts.isEmpty());
    }

private:
    // Gives each test its own controller, so no coupon or toast carries over. Routes may be
    // registered before or after this call, as long as they precede the request.
    std::unique_ptr<CouponsUnderTest> make() { return makeUnderTest<CouponsUnderTest>(); }
};

// The test class is declared in a source file, so the moc output has to be included after it for
// its signals and slots to link.
QORVEL_TEST_MAIN(TestCouponController)
#include "tst_coupon_controller.moc"
