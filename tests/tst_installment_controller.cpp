// The instalment controller against a real HTTP server: the four requests as sent, what
// their answers change, the latest load winning (offers, plans), one placement at a
// time, and the end of a sign-in taking everything away.
#include "data/datasource/remote/dio/dio_client.h"
#include "data/datasource/remote/dio/http_transport.h"
#include "data/local/settings_store.h"
#include "features/installment/controllers/installment_controller.h"
#include "features/installment/domain/repositories/installment_repository.h"
#include "features/installment/domain/services/installment_service.h"
#include "helper/fire_and_forget.h"

#include "controller_fixture.h"
#include "helper/json_full.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>

// Lets a FakeResponse travel inside a QVariant, which the answer columns and QFETCH below need.
// The macro has to stand at global scope, so it cannot move into the unnamed namespace.
Q_DECLARE_METATYPE(FakeResponse)

namespace {

const QString kPreview = QStringLiteral("/api/v1/customer/installments/preview");
const QString kCheckout = QStringLiteral("/api/v1/customer/installments/checkout");
const QString kList = QStringLiteral("/api/v1/customer/installments");

// Marks an answer to be kept back by the backend until releaseHeld(), which lets a test act while
// a request is still open. The copy taken by value matters: callers pass answers captured in const
// lambdas, which could not be changed in place.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

// The monthly amount is the tag by which tests tell one offer from another. With 281 the figures
// add up: 1000 + 125 = 1125, and 3 x 281 + 282 = 1125. With other values the fixed total no longer
// matches, which the tests do not look at.
Json offer(qint64 monthly)
{
    return Json{{"available", true}, {"percentage", "12.5"}, {"months", 4}, {"base_price", 1000},
                {"markup_amount", 125}, {"total_price", 1125}, {"monthly_amount", monthly},
                {"final_installment_amount", monthly + 1}};
}

// The id is what tests compare to learn whose answer is on show; the order id follows from it, so
// plan(7) belongs to order 1007.
Json plan(qint64 id)
{
    return Json{{"id", id}, {"order_id", 1000 + id}, {"status", "active"}, {"total_price", 400},
                {"paid_amount", 100}, {"schedule", Json::array({Json{{"number", 1}, {"amount", 100}}})}};
}

// What the placement callback was told. The count is kept beside the last result so that a
// callback run twice, or not at all, shows up.
struct Placed
{
    int calls = 0;
    bool success = false;
    QString message;
};

// Builds a real controller, service and repository on the client's own dio and messages, so a call
// goes through the whole chain to the HTTP server and its toasts can be read back from messages.
struct InstallmentsUnderTest : ClientUnderTest
{
    std::unique_ptr<InstallmentController> installments;
    // Shared and not a plain member, because callbacks handed to a running placement hold it as
    // well and may outlive the place that made them.
    std::shared_ptr<Placed> placed = std::make_shared<Placed>();

    InstallmentsUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        installments = std::make_unique<InstallmentController>(
            std::make_shared<InstallmentService>(std::make_shared<InstallmentRepository>(dio)), messages);
    }

    // The lambda captures a copy of the shared pointer and not this, so a late call still writes
    // into living memory. Callbacks made here add to the same count, which is how two presses are
    // told from one.
    InstallmentController::PlaceCallback callback()
    {
        std::shared_ptr<Placed> seen = placed;
        return [seen](bool success, const QString &message) {
            ++seen->calls;
            seen->success = success;
            seen->message = message;
        };
    }
    // Returns when the placement has ended, callback included, so results can be checked straight
    // after. The backend's answer must not be held here, or the wait would have nobody to release
    // it.
    void place(const QString &coupon = QString())
    {
        QCoro::waitFor(installments->placeOrder(QStringLiteral("3"), QStringLiteral("4"), callback(), coupon,
                                                QStringLiteral("note")));
    }
    // Starts a placement without waiting for its end. The coroutine runs up to its first
    // suspension before this returns, so isPlacingOrder can be read on the next line.
    void startPlace()
    {
        fireAndForget(installments->placeOrder(QStringLiteral("3"), QStringLiteral("4"), callback()), "Place");
    }
};

} // namespace

// QObject has to stay the first base, as moc requires. The fixture is inherited privately and
// supplies the backend and makeUnderTest. A slot ending in _data fills the table for the slot of
// the same name without that ending.
class TestInstallmentController : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so handlers and
    // recorded requests do not carry over from one row to the next. If it fails, the test body is
    // not run.
    void init() { QVERIFY(startBackend()); }

    // Runs after the test body has returned, also when a check failed. By then the local object
    // under test is gone, so the client ends before its server.
    void cleanup() { stopBackend(); }

    // ---- the requests ----

    void previewQuery_data()
    {
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<QString>("rawQuery");
        QTest::addColumn<QString>("value");
        QTest::newRow("no code: no query at all") << QString() << QString() << QString();
        // Unescaped, the ampersand would end the value at "A" and start a second parameter. It has
        // to leave as %26 and the space as %20, and come back whole after decoding.
        QTest::newRow("a code that would split the query") << QStringLiteral("A&B 5")
                                                           << QStringLiteral("coupon_code=A%26B%205")
                                                           << QStringLiteral("A&B 5");
        // A bare hash would begin the fragment, which HTTP clients do not send, and a bare plus is
        // read as a space by form decoding. Both must therefore be percent-encoded.
        QTest::newRow("plus and hash") << QStringLiteral("A+B#") << QStringLiteral("coupon_code=A%2BB%23")
                                       << QStringLiteral("A+B#");
    }

    // Checks the query twice: as raw text on the wire, and as the value the server gets after
    // decoding. The raw check catches an encoding that a lenient decoder would forgive.
    void previewQuery()
    {
        QFETCH(QString, coupon);
        QFETCH(QString, rawQuery);
        QFETCH(QString, value);
        m_backend->onJson("GET", kPreview, offer(281));
        auto t = make();
        QCoro::waitFor(t->installments->loadPreview(coupon));
        const QList<RecordedRequest> sent = m_backend->requestsTo(kPreview);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("GET"));
        QCOMPARE(sent.first().rawQuery, rawQuery);
        QCOMPARE(sent.first().queryValue(QStringLiteral("coupon_code")), value);
        QVERIFY(!sent.first().hasHeader("guest_id"));
        // Asks the path builder directly as well: the question mark belongs to the coupon, so a
        // load without one must not leave a dangling "?".
        QCOMPARE(InstallmentRepository::previewRequest(coupon).contains(QLatin1Char('?')), !coupon.isEmpty());
        QCOMPARE(t->installments->installmentPreview->monthly_amount, qint64(281));
    }

    // The three calls are waited for one after another, so the recorded requests have a fixed
    // order: the placement at 0, the list at 1, the single plan at 2.
    void theOtherRequestsAsSent()
    {
        m_backend->onJson("POST", kCheckout, Json{{"message", "ok"}}, 201);
        m_backend->onJson("GET", kList, Json{{"data", Json::array()}});
        m_backend->on("GET", kList + QStringLiteral("/*"), [](const RecordedRequest &) { return FakeResponse::json(plan(42)); });
        auto t = make();
        // The quotes inside the coupon test that the body is written as JSON with escaping and not
        // pasted together from texts.
        t->place(QStringLiteral("SAVE \"10\""));
        QCoro::waitFor(t->installments->loadAgreements());
        QCoro::waitFor(t->installments->loadAgreement(42));
        const QList<RecordedRequest> all = m_backend->requests();
        // Also shows that a placement sends nothing further by itself: reloading the plans after
        // it would make this four.
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[0].method, QByteArray("POST"));
        QCOMPARE(all[0].path, kCheckout);
        // Compared byte for byte, so the order of the keys, the absence of spaces and the ids
        // going out as texts ("3", not 3) are part of what is fixed here.
        QCOMPARE(all[0].body,
                 QByteArray("{\"address_id\":\"3\",\"billing_address_id\":\"4\",\"coupon_code\":\"SAVE \\\"10\\\"\","
                            "\"order_note\":\"note\"}"));
        QCOMPARE(all[1].path, kList);
        // loadAgreements() takes no page from its caller here; the first page of twenty is what it
        // asks for by itself.
        QCOMPARE(all[1].rawQuery, QStringLiteral("limit=20&page=1"));
        QCOMPARE(all[2].path, QStringLiteral("/api/v1/customer/installments/42"));
        QCOMPARE(all[2].rawQuery, QString());
        for (const RecordedRequest &request : all)
            QVERIFY(!request.rawQuery.contains(QLatin1String("guest_id")) && !request.body.contains("guest_id"));
    }

    // ---- the offer ----

    void anOfferTellsFirstAndAFailureLeavesNone_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("an error") << FakeResponse::json(Json{{"message", "no"}}, 500);
        // The list holds a well-formed offer, yet it must not be unwrapped: an offer counts when
        // it is the body itself.
        QTest::newRow("a list") << FakeResponse::json(Json::array({offer(5)}));
        QTest::newRow("a text") << FakeResponse::json(Json("offer"));
        QTest::newRow("an HTML page") << FakeResponse::text("<html>busy</html>", 200, "text/html");
        QTest::newRow("malformed JSON") << FakeResponse::text("{\"available\":", 200, "application/json");
        // The body is a good offer, so what refuses it is the status alone.
        QTest::newRow("another success status") << FakeResponse::json(offer(5), 202);
    }

    // A good offer is loaded first. Without it, the empty preview at the end could just be the
    // starting state and would not show that the failure took the offer away.
    void anOfferTellsFirstAndAFailureLeavesNone()
    {
        QFETCH(FakeResponse, answer);
        m_backend->onJson("GET", kPreview, offer(281));
        auto t = make();
        QCoro::waitFor(t->installments->loadPreview());
        QVERIFY(t->installments->installmentPreview);
        m_backend->on("GET", kPreview, [answer](const RecordedRequest &) { return held(answer); });
        // Attached after the first load, so the two notices counted below both belong to the
        // second: one at its start, one at its end.
        QSignalSpy changed(t->installments.get(), &ChangeNotifier::changed);
        fireAndForget(t->installments->loadPreview(), "Preview");
        // The listeners hear at once that a new offer is on its way.
        QCOMPARE(changed.count(), 1);
        // The answer has to be waiting at the backend before it can be released, and it arrives
        // there through the event loop, hence the retrying check.
        QTRY_COMPARE(m_backend->heldCount(), 1);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QCOMPARE(changed.count(), 2);
        QVERIFY(!t->installments->installmentPreview);
        // Silent: instalments are simply not offered.
        QVERIFY(t->messages->toasts.isEmpty());
    }

    // Two loads overlap and the older one answers last. If the controller took answers in order of
    // arrival, the sheet would fall back from 250 to 281.
    void theLatestOfferWins()
    {
        // The checkout's offer without a coupon is slow; the payment sheet's with one is not.
        m_backend->on("GET", kPreview, [](const RecordedRequest &r) {
            // The query tells the two loads apart: without a coupon the answer is held, with one
            // it goes out at once.
            return r.rawQuery.isEmpty() ? held(FakeResponse::json(offer(281))) : FakeResponse::json(offer(250));
        });
        auto t = make();
        fireAndForget(t->installments->loadPreview(), "Preview without a coupon");
        // Makes sure the first request has reached the server before the second is started, so
        // that their order is certain.
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QCoro::waitFor(t->installments->loadPreview(QStringLiteral("SAVE10")));
        QCOMPARE(t->installments->installmentPreview->monthly_amount, qint64(250));
        // Starts counting after the second load has ended. What it sees can only come from the
        // late answer, and that must not even cause a redraw.
        QSignalSpy changed(t->installments.get(), &ChangeNotifier::changed);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QCOMPARE(t->installments->installmentPreview->monthly_amount, qint64(250));
        QCOMPARE(changed.count(), 0);
    }

    void aGuestsCheckoutDropsTheOfferAndAnyOnItsWay()
    {
        m_backend->on("GET", kPreview, [](const RecordedRequest &) { return held(FakeResponse::json(offer(281))); });
        auto t = make();
        fireAndForget(t->installments->loadPreview(), "Preview");
        QTRY_COMPARE(m_backend->heldCount(), 1);
        // The answer is still held at this point. Emptying the field would not be enough: the
        // running load must also lose its right to fill it, or 281 would appear after the release.
        t->installments->clearPreview();
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QVERIFY(!t->installments->installmentPreview);
    }

    // ---- placing ----

    void placing_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("success");
        // The message called back; "toast" for the text the failure's toast shows.
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("toasts");
        // Both 200 and 201 count as placed. The callback gets a fixed text and not the server's
        // own "ok" or "created".
        QTest::newRow("200") << FakeResponse::json(Json{{"message", "ok"}}) << true
                             << QStringLiteral("installment_order_placed") << 0;
        QTest::newRow("201") << FakeResponse::json(Json{{"message", "created"}}, 201) << true
                             << QStringLiteral("installment_order_placed") << 0;
        // The text is dug out of the first entry of errors and must reach the toast and the
        // callback unchanged.
        QTest::newRow("refused with a text")
            << FakeResponse::json(Json{{"errors", Json::array({Json{{"code", "x"}, {"message", "Too much"}}})}}, 403)
            << false << QStringLiteral("Too much") << 1;
        QTest::newRow("refused without a text of its own") << FakeResponse::text("", 403, "text/plain") << false
                                                           << QStringLiteral("toast") << 1;
        QTest::newRow("an HTML error page") << FakeResponse::text("<html>oops</html>", 500, "text/html") << false
                                            << QStringLiteral("toast") << 1;
        // Another success status carries no failure text: told nothing, called back with "".
        QTest::newRow("202") << FakeResponse::json(Json{{"message", "queued"}}, 202) << false << QString() << 0;
    }

    // Follows one placement to each kind of end. Whatever the answer, the callback runs exactly
    // once and the listeners are told twice.
    void placing()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(int, toasts);
        m_backend->on("POST", kCheckout, [answer](const RecordedRequest &) { return answer; });
        auto t = make();
        QSignalSpy changed(t->installments.get(), &ChangeNotifier::changed);
        bool busyWhenCalledBack = false;
        auto seen = t->placed;
        InstallmentController *controller = t->installments.get();
        // Uses its own callback in place of t->callback(), because isPlacingOrder must be read at
        // the moment of the call. Capturing busyWhenCalledBack by reference holds up since waitFor
        // ends before this function does.
        QCoro::waitFor(t->installments->placeOrder(
            QStringLiteral("3"), QStringLiteral("3"),
            [seen, controller, &busyWhenCalledBack](bool ok, const QString &text) {
                ++seen->calls;
                seen->success = ok;
                seen->message = text;
                busyWhenCalledBack = controller->isPlacingOrder;
            }));
        QCOMPARE(t->placed->calls, 1);
        QCOMPARE(t->placed->success, success);
        const QStringList errors = t->messages->errorTexts();
        // Must come before errors.first() below: a failed comparison leaves the test here, so the
        // first text is not read from an empty list.
        QCOMPARE(errors.size(), toasts);
        if (message == QLatin1String("toast")) {
            // Said twice: by the toast and through the callback, with the same text.
            QVERIFY(!errors.first().isEmpty());
            QCOMPARE(t->placed->message, errors.first());
        } else {
            QCOMPARE(t->placed->message, message);
        }
        // Busy while the callback runs, cleared after; told both times.
        QVERIFY(busyWhenCalledBack);
        QVERIFY(!t->installments->isPlacingOrder);
        QCOMPARE(changed.count(), 2);
    }

    // The first answer is held to keep the placement open while the second press comes.
    void aSecondPlacementWhileOneRunsSendsNothing()
    {
        m_backend->on("POST", kCheckout,
                      [](const RecordedRequest &) { return held(FakeResponse::json(Json{{"message", "ok"}}, 201)); });
        auto t = make();
        t->startPlace();
        QVERIFY(t->installments->isPlacingOrder);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        // The second press before the button shows it is busy.
        t->startPlace();
        // Asked of the client's own record, so there is no need to wait for a request that might
        // still be on its way to the server.
        QCOMPARE(t->sent->countTo(kCheckout), 1);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        // Both presses handed over callbacks with the same counter, so a count of 1 shows that the
        // refused press is dropped without a call. The check retries, as the callback may run a
        // little after the request has left the in-flight count.
        QTRY_COMPARE(t->placed->calls, 1);
        QVERIFY(t->placed->success);
        QCOMPARE(m_backend->countTo(kCheckout), 1);
        // Once the first has ended, a new one goes out.
        m_backend->onJson("POST", kCheckout, Json{{"message", "ok"}}, 201);
        // The handler was replaced by one that answers at once, because place() waits for the end.
        // That it gets through shows the busy flag was cleared.
        t->place();
        QCOMPARE(m_backend->countTo(kCheckout), 2);
        QCOMPARE(t->placed->calls, 2);
    }

    // ---- the plans ----

    void plansRead_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<int>("errors");
        // Five elements, of which two are objects: the number, the text and the null are skipped
        // and 7 stays before 3. The total_size of 3 does not match and does not matter to the
        // result.
        QTest::newRow("objects in order, others skipped")
            << FakeResponse::json(Json{{"total_size", 3}, {"data", Json::array({plan(7), 5, "x", nullptr, plan(3)})}})
            << QList<qint64>{7, 3} << 0;
        // From here to the list body the answer is a success of the wrong shape. It counts as
        // having no plans: the list is emptied and no toast is shown.
        QTest::newRow("data holding a number") << FakeResponse::json(Json{{"data", 5}}) << QList<qint64>{} << 0;
        QTest::newRow("data an object") << FakeResponse::json(Json{{"data", plan(1)}}) << QList<qint64>{} << 0;
        QTest::newRow("no data") << FakeResponse::json(Json{{"plans", Json::array({plan(1)})}}) << QList<qint64>{} << 0;
        QTest::newRow("a list for a body") << FakeResponse::json(Json::array({plan(1)})) << QList<qint64>{} << 0;
        // A failed load is treated differently from an odd success: plans 1 and 2 from the load
        // before stay on show, and one toast tells of the failure.
        QTest::newRow("a failure keeps the plans") << FakeResponse::json(Json{{"message", "down"}}, 500)
                                                   << QList<qint64>{1, 2} << 1;
        QTest::newRow("an HTML page keeps the plans") << FakeResponse::text("<html>502</html>", 502, "text/html")
                                                      << QList<qint64>{1, 2} << 1;
    }

    // Loads two plans first, so a row can tell an emptied list from a kept one: ids 1 and 2 at the
    // end can only be left over from that first load.
    void plansRead()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QList<qint64>, ids);
        QFETCH(int, errors);
        m_backend->onJson("GET", kList, Json{{"data", Json::array({plan(1), plan(2)})}});
        auto t = make();
        QCoro::waitFor(t->installments->loadAgreements());
        QCOMPARE(t->installments->agreementList.size(), size_t(2));
        m_backend->on("GET", kList, [answer](const RecordedRequest &) { return answer; });
        bool loadingAtFirst = false;
        // The loading flag is down again once waitFor returns, so it has to be caught during the
        // notices.
        connect(t->installments.get(), &ChangeNotifier::changed, this, [&loadingAtFirst, &t] {
            if (t->installments->isAgreementListLoading)
                loadingAtFirst = true;
        });
        QCoro::waitFor(t->installments->loadAgreements());
        QList<qint64> seen;
        for (const InstallmentAgreement &p : t->installments->agreementList)
            seen << p.id;
        QCOMPARE(seen, ids);
        QVERIFY(loadingAtFirst);
        QVERIFY(!t->installments->isAgreementListLoading);
        QCOMPARE(t->messages->errorTexts().size(), errors);
    }

    void onePlan_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        // Whether a plan is there at the end; it has nothing to do with an answer being held back.
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("errors");
        QTest::newRow("the plan") << FakeResponse::json(plan(5)) << true << 0;
        // As with the list, a success of the wrong shape leaves no plan and shows no toast, while
        // the 404 below shows one.
        QTest::newRow("a list for a body") << FakeResponse::json(Json::array({plan(5)})) << false << 0;
        QTest::newRow("a text for a body") << FakeResponse::json(Json("plan")) << false << 0;
        QTest::newRow("not found") << FakeResponse::json(Json{{"message", "Not found"}}, 404) << false << 1;
    }

    void onePlan()
    {
        QFETCH(FakeResponse, answer);
        // Hides the function held() inside this test, so an answer cannot be kept back here by
        // that name.
        QFETCH(bool, held);
        QFETCH(int, errors);
        // Plan 4 is answered properly in each row, so there is a plan on show before the row's own
        // answer comes for plan 5.
        m_backend->on("GET", kList + QStringLiteral("/*"), [answer](const RecordedRequest &r) {
            return r.path.endsWith(QLatin1String("/4")) ? FakeResponse::json(plan(4)) : answer;
        });
        auto t = make();
        QCoro::waitFor(t->installments->loadAgreement(4));
        QCOMPARE(t->installments->currentAgreement->id, qint64(4));
        QSignalSpy changed(t->installments.get(), &ChangeNotifier::changed);
        fireAndForget(t->installments->loadAgreement(5), "Plan 5");
        // The plan before goes at once: the spinner, never the plan before.
        QVERIFY(!t->installments->currentAgreement);
        QVERIFY(t->installments->isAgreementLoading);
        QCOMPARE(changed.count(), 1);
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QCOMPARE(bool(t->installments->currentAgreement), held);
        if (held)
            QCOMPARE(t->installments->currentAgreement->id, qint64(5));
        QVERIFY(!t->installments->isAgreementLoading);
        QCOMPARE(t->messages->errorTexts().size(), errors);
    }

    void aLatePlanChangesNothing_data()
    {
        QTest::addColumn<bool>("secondFails");
        QTest::newRow("the second plan comes") << false;
        QTest::newRow("the second plan fails") << true;
    }

    // Plan 1 is asked for first and answers last. The failing row matters by itself: after a 404
    // the page is empty, and a late answer must not take that for a free place.
    void aLatePlanChangesNothing()
    {
        QFETCH(bool, secondFails);
        m_backend->on("GET", kList + QStringLiteral("/*"), [secondFails](const RecordedRequest &r) {
            if (r.path.endsWith(QLatin1String("/1")))
                return held(FakeResponse::json(plan(1)));
            return secondFails ? FakeResponse::json(Json{{"message", "gone"}}, 404) : FakeResponse::json(plan(2));
        });
        auto t = make();
        fireAndForget(t->installments->loadAgreement(1), "Plan A");
        QTRY_COMPARE(m_backend->heldCount(), 1);
        // Ends before plan 1 is released, with a plan or with the 404, so the state checked below
        // has been settled by the second load.
        QCoro::waitFor(t->installments->loadAgreement(2));
        QSignalSpy changed(t->installments.get(), &ChangeNotifier::changed);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        // Plan A's answer came last: it is not shown on B's page, whatever B's load brought.
        QCOMPARE(changed.count(), 0);
        if (secondFails)
            QVERIFY(!t->installments->currentAgreement);
        else
            QCOMPARE(t->installments->currentAgreement->id, qint64(2));
        QVERIFY(!t->installments->isAgreementLoading);
    }

    // ---- the end of a sign-in ----

    void signingOutEmptiesEverything()
    {
        m_backend->onJson("GET", kPreview, offer(281));
        m_backend->onJson("GET", kList, Json{{"data", Json::array({plan(1), plan(2)})}});
        m_backend->on("GET", kList + QStringLiteral("/*"), [](const RecordedRequest &) { return FakeResponse::json(plan(1)); });
        auto t = make();
        QCoro::waitFor(t->installments->loadPreview());
        QCoro::waitFor(t->installments->loadAgreements());
        QCoro::waitFor(t->installments->loadAgreement(1));
        // Loads of the person who leaves are on their way when they sign out.
        m_backend->on("GET", kList, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"data", Json::array({plan(9)})}}));
        });
        m_backend->on("GET", kPreview, [](const RecordedRequest &) { return held(FakeResponse::json(offer(99))); });
        fireAndForget(t->installments->loadAgreements(), "Plans");
        fireAndForget(t->installments->loadPreview(), "Offer");
        // Both answers must be waiting before the sign-out, otherwise one load might not have been
        // overtaken by it.
        QTRY_COMPARE(m_backend->heldCount(), 2);
        QSignalSpy changed(t->installments.get(), &ChangeNotifier::changed);
        t->installments->forgetSignedOutPersonsData();
        // One notice covers the whole clearing, so listeners do not see it half done.
        QCOMPARE(changed.count(), 1);
        QVERIFY(t->installments->agreementList.empty());
        QVERIFY(!t->installments->currentAgreement);
        QVERIFY(!t->installments->installmentPreview);
        // The held list load had raised this flag. It must be lowered here, since that load's
        // answer is dropped later without a notice and the spinner would otherwise stay.
        QVERIFY(!t->installments->isAgreementListLoading);
        // The answers now carry plan 9 and the offer of 99. Neither may turn up, and the count of
        // notices must stay at 1.
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QVERIFY(t->installments->agreementList.empty());
        QVERIFY(!t->installments->installmentPreview);
        QCOMPARE(changed.count(), 1);
    }

private:
    // Each test owns its controller through this pointer, so controller and client are destroyed
    // when the test returns.
    std::unique_ptr<InstallmentsUnderTest> make() { return makeUnderTest<InstallmentsUnderTest>(); }
};

// The .moc include that follows is needed because a Q_OBJECT class declared in a source file has
// its meta-object code generated there; without it the program does not link.
QORVEL_TEST_MAIN(TestInstallmentController)
#include "tst_installment_controller.moc"
