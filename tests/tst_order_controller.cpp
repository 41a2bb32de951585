// The order controller against a real HTTP server: the requests as sent, the tabs, the
// pages, the order-again page and its row, tracking, cancelling, and what a failure,
// an unreadable answer, an answer overtaken by a newer load and a sign-out leave.
#include "data/local/cache_response.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/domain/repositories/order_repository.h"
#include "features/order/domain/services/order_service.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"

#include "cache_rows.h"
#include "controller_fixture.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

namespace {

const QString kList = QStringLiteral("/api/v1/customer/order/list");
const QString kCancel = QStringLiteral("/api/v1/order/cancel-order");
const QString kTrack = QStringLiteral("/api/v1/order/track");
// The key of the order-again page's stored row. Its offset is left blank, so the key names no page
// number.
const QString kRow = QStringLiteral("/api/v1/customer/order/list?limit=10&offset=");

Json order(qint64 id, const char *status = "pending")
{
    return Json{{"id", id},
                {"customer_id", 7},
                {"order_status", status},
                {"order_amount", 10},
                {"discount_amount", 0},
                {"shipping_cost", 0},
                {"extra_discount", 0},
                {"created_at", "2026-05-10T08:30:00.000000Z"}};
}

// A page of `total` orders of one status whose ids start at `firstId`.
Json page(int offset, int total, qint64 firstId, const char *status)
{
    Json orders = Json::array();
    // Offsets count pages of ten from 1. With 25 orders, page 3 runs from i = 20 to 24 and holds
    // five orders; a page past the end is an empty array, while total_size still says 25.
    for (int i = (offset - 1) * 10; i < total && i < offset * 10; ++i)
        orders.push_back(order(firstId + i, status));
    return Json{{"total_size", total}, {"limit", "10"}, {"offset", std::to_string(offset)}, {"orders", orders}};
}

// The shop's lists: `total` orders in each status tab, ids by tab (ongoing 1000.., delivered
// 2000.., canceled 3000..).
FakeResponse pageFor(const RecordedRequest &request, int total)
{
    const QString status = request.queryValue(QStringLiteral("status"));
    const int offset = request.queryValue(QStringLiteral("offset")).toInt();
    // The ids lie a thousand apart, so the first id of a list tells which tab's answer filled it.
    // Any status other than ongoing and delivered gets the canceled list.
    const qint64 first = status == QLatin1String("ongoing") ? 1000 : status == QLatin1String("delivered") ? 2000 : 3000;
    // Orders in the ongoing tab carry the status pending: the tab's name and the order's status
    // are different words.
    const char *shown = status == QLatin1String("ongoing") ? "pending" : status == QLatin1String("delivered") ? "delivered" : "canceled";
    return FakeResponse::json(page(offset, total, first, shown));
}

// No model, a model without orders and an empty list all give an empty result, so tests that need
// to know whether a model is held check the optional itself. An order without an id shows up as
// -1.
QList<qint64> ids(const std::optional<OrderModel> &model)
{
    QList<qint64> out;
    if (model && model->orders)
        for (const Orders &o : *model->orders)
            out << o.id.value_or(-1);
    return out;
}

// Builds the real controller, service and repository on the client of the base, so the tests cover
// the whole way from a call to the HTTP request. The base is constructed first, so dio and
// messages exist when the body uses them, and the controller is destroyed before them.
struct OrdersUnderTest : ClientUnderTest
{
    std::unique_ptr<OrderController> orders;

    OrdersUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        orders = std::make_unique<OrderController>(std::make_shared<OrderService>(std::make_shared<OrderRepository>(dio)),
                                                   messages);
    }
};

} // namespace

class TestOrderController : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Reset before as well as after: a row left by a run that broke off would otherwise show
        // up as a cached page.
        resetDatabaseForTests();
        QVERIFY(startBackend());
    }

    void cleanup()
    {
        stopBackend();
        resetDatabaseForTests();
    }

    void requestsAsSent()
    {
        auto t = make();
        m_backend->on("GET", kList, [](const RecordedRequest &r) { return pageFor(r, 3); });
        m_backend->onJson("GET", kCancel, Json{{"message", "canceled"}});
        m_backend->onJson("GET", kTrack, order(100045));
        QCoro::waitFor(t->orders->getOrderList(1, QStringLiteral("ongoing")));
        // Another page and another kind than the call above, so that the two queries can be
        // compared: only the offset may differ.
        QCoro::waitFor(t->orders->getOrderList(2, QStringLiteral("ongoing"), OrderController::reorderKind));
        QCoro::waitFor(t->orders->cancelOrder(100045));
        QCoro::waitFor(t->orders->initTrackingInfo(QStringLiteral("100045")));
        const QList<RecordedRequest> lists = m_backend->requestsTo(kList);
        QCOMPARE(lists.size(), 2);
        QCOMPARE(lists[0].method, QByteArray("GET"));
        // The kind is the program's own: "type" stays the text null.
        QCOMPARE(lists[0].rawQuery, QStringLiteral("limit=10&offset=1&status=ongoing&type=null"));
        QCOMPARE(lists[1].rawQuery, QStringLiteral("limit=10&offset=2&status=ongoing&type=null"));
        QCOMPARE(m_backend->requestsTo(kCancel).value(0).rawQuery, QStringLiteral("order_id=100045"));
        QCOMPARE(m_backend->requestsTo(kCancel).value(0).method, QByteArray("GET"));
        QCOMPARE(m_backend->requestsTo(kTrack).value(0).rawQuery, QStringLiteral("order_id=100045"));
        // Runs over all three paths: these calls send what they have to say in the query, without
        // a body and without a guest's id.
        for (const RecordedRequest &request : m_backend->requests()) {
            QVERIFY(!request.rawQuery.contains(QStringLiteral("guest_id")));
            QVERIFY(request.body.isEmpty());
        }
        QCOMPARE(t->orders->trackingModel->id, qint64(100045));
        QCOMPARE(t->messages->toasts.size(), 0);
    }

    void tabTwoAsksForCanceledAndMovesTheHighlightFirst()
    {
        auto t = make();
        // The answer is held so that the state between the tap and the answer can be looked at.
        m_backend->on("GET", kList, [](const RecordedRequest &r) {
            FakeResponse answer = pageFor(r, 3);
            answer.held = true;
            return answer;
        });
        QSignalSpy changed(t->orders.get(), &ChangeNotifier::changed);
        // setIndex returns without waiting for the answer. No event loop runs before the next four
        // checks, so they see what the call itself did: the highlight moved, listeners told once
        // and no list held.
        t->orders->setIndex(2);
        QCOMPARE(t->orders->orderTypeIndex, 2);
        QCOMPARE(t->orders->selectedType, QStringLiteral("canceled"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!t->orders->orderModel);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QCOMPARE(m_backend->requestsTo(kList).value(0).queryValue(QStringLiteral("status")), QStringLiteral("canceled"));
        QCOMPARE(m_backend->requestsTo(kList).value(0).queryValue(QStringLiteral("offset")), QStringLiteral("1"));
        m_backend->releaseHeld();
        QTRY_COMPARE(ids(t->orders->orderModel), (QList<qint64>{3000, 3001, 3002}));
        // The second notification comes with the answer; the first was the highlight's.
        QCOMPARE(changed.count(), 2);
    }

    void laterPagesAppend()
    {
        auto t = make();
        m_backend->on("GET", kList, [](const RecordedRequest &r) { return pageFor(r, 25); });
        QCoro::waitFor(t->orders->getOrderList(1, QStringLiteral("ongoing")));
        QCOMPARE(ids(t->orders->orderModel).size(), 10);
        QCoro::waitFor(t->orders->getOrderList(2, QStringLiteral("ongoing")));
        // Page 1 brought 1000 to 1009 and page 2 brings 1010 to 1019, so 20 of the 25 are held, in
        // order and without a repeat.
        const QList<qint64> held = ids(t->orders->orderModel);
        QCOMPARE(held.size(), 20);
        QCOMPARE(held.first(), qint64(1000));
        QCOMPARE(held.last(), qint64(1019));
        // The held model takes over the offset of the last page added, as text, while the total
        // stays the shop's.
        QCOMPARE(t->orders->orderModel->offset, QStringLiteral("2"));
        QCOMPARE(t->orders->orderModel->total_size, qint64(25));
        // The held orders were not asked again.
        QCOMPARE(m_backend->countTo(kList), 2);
    }

    void theOrderAgainPageShowsItsRowFirstAndKeepsOneRow()
    {
        auto t = make();
        m_backend->on("GET", kList, [](const RecordedRequest &r) { return pageFor(r, 3); });
        // A plain load first, so the list screen's model has something in it that the order-again
        // load could disturb.
        QCoro::waitFor(t->orders->getOrderList(1, QStringLiteral("ongoing")));
        // The ids 9000 and 9001 never come from the server here, so seeing them means that the
        // stored row was shown.
        CacheRows::put(kRow, page(1, 2, 9000, "delivered"));
        QList<qint64> shownBefore;
        OrderController *orders = t->orders.get();
        // This handler replaces the one above and notes what the controller shows at the moment
        // the request arrives. That is how the test proves that the row comes before the answer
        // and not after it.
        m_backend->on("GET", kList, [&](const RecordedRequest &r) {
            shownBefore = ids(orders->reorderModel);
            return pageFor(r, 4);
        });
        QCoro::waitFor(t->orders->getOrderList(1, QStringLiteral("delivered"), OrderController::reorderKind));
        QCOMPARE(shownBefore, (QList<qint64>{9000, 9001}));
        // The server's four orders take the place of the row's two; nothing of 9000 or 9001 is
        // kept.
        QCOMPARE(ids(t->orders->reorderModel), (QList<qint64>{2000, 2001, 2002, 2003}));
        // The list of the running tab is the list screen's, untouched.
        QCOMPARE(ids(t->orders->orderModel), (QList<qint64>{1000, 1001, 1002}));
        QCOMPARE(CacheRows::count(kRow), 1);
        const std::optional<JsonDocument> stored = CacheRows::body(kRow);
        QVERIFY(stored);
        // The row was rewritten with the answer: it held two orders when it was put in and holds
        // four now.
        QCOMPARE(stored->root()["orders"].size(), 4);
        // Again: the row is replaced, not added to.
        QCoro::waitFor(t->orders->getOrderList(1, QStringLiteral("delivered"), OrderController::reorderKind));
        QCOMPARE(CacheRows::count(kRow), 1);
    }

    // Without the order-again kind the load keeps to orderModel: neither the stored row nor
    // reorderModel is touched.
    void aPlainLoadWritesNoRow()
    {
        auto t = make();
        m_backend->on("GET", kList, [](const RecordedRequest &r) { return pageFor(r, 3); });
        QCoro::waitFor(t->orders->getOrderList(1, QStringLiteral("ongoing")));
        QCOMPARE(CacheRows::count(kRow), 0);
        QVERIFY(!t->orders->reorderModel);
    }

    void aFailedFirstPageToastsAndKeepsThePlaceholder_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        // A refusal that carries a message is shown in the shop's own words. The cut-short body
        // comes with status 200, yet it counts as a failed request and gets the client's general
        // text.
        QTest::newRow("500") << 500 << QByteArray(R"({"message":"The shop is down."})") << "The shop is down.";
        // JSON cut short is no answer at all (the client fails the request).
        QTest::newRow("cut short") << 200 << QByteArray(R"({"total_size":3,"orders":[)")
                                   << "An unexpected error occurred";
    }

    void aFailedFirstPageToastsAndKeepsThePlaceholder()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        auto t = make();
        m_backend->on("GET", kList, [status, body](const RecordedRequest &) {
            return FakeResponse::text(body, status, "application/json");
        });
        // The load runs on after setIndex returns, so the toast is waited for; the checks after it
        // then see the finished state.
        t->orders->setIndex(1, false);
        QTRY_COMPARE(t->messages->errorTexts(), QStringList{said});
        QVERIFY(!t->orders->orderModel);
        // A failed request is kept apart from an answer that came but doesn't read: only the
        // second sets listUnreadable.
        QVERIFY(!t->orders->listUnreadable);
    }

    void aFailedReloadKeepsTheList()
    {
        auto t = make();
        m_backend->on("GET", kList, [](const RecordedRequest &r) { return pageFor(r, 3); });
        QCoro::waitFor(t->orders->getOrderList(1, QStringLiteral("ongoing")));
        QList<qint64> shownMeanwhile;
        OrderController *orders = t->orders.get();
        m_backend->on("GET", kList, [&](const RecordedRequest &) {
            // Taken while the reload is on its way: the old orders stay on show during the wait,
            // not just after the failure.
            shownMeanwhile = ids(orders->orderModel);
            return FakeResponse::json(Json{{"message", "The shop is down."}}, 500);
        });
        QCoro::waitFor(t->orders->getOrderList(1, QStringLiteral("ongoing")));
        QCOMPARE(shownMeanwhile, (QList<qint64>{1000, 1001, 1002}));
        QCOMPARE(ids(t->orders->orderModel), (QList<qint64>{1000, 1001, 1002}));
        QCOMPARE(t->messages->errorTexts().size(), 1);
    }

    void aTrackingNotFoundStaysQuiet()
    {
        auto t = make();
        m_backend->onJson("GET", kTrack, order(5));
        QCoro::waitFor(t->orders->initTrackingInfo(QStringLiteral("5")));
        // The same path now answers 404, so the first call's order is the one that could be lost.
        m_backend->onJson("GET", kTrack, Json{{"message", "Order not found."}}, 404);
        QSignalSpy changed(t->orders.get(), &ChangeNotifier::changed);
        QCoro::waitFor(t->orders->initTrackingInfo(QStringLiteral("6")));
        // Order 6 was asked for, but order 5 is still held: a 404 doesn't clear the tracking
        // model. Code that shows it can't take it to be the order last asked for.
        QCOMPARE(t->orders->trackingModel->id, qint64(5));
        QCOMPARE(t->messages->toasts.size(), 0);
        // Listeners are told all the same, so a screen waiting for the tracking learns that the
        // call is over.
        QCOMPARE(changed.count(), 1);
    }

    void anUnreadablePageToastsAndEndsTheWait_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Three ways to miss the model: an offset sent as a number where the other pages send
        // text, an order without the amount the reader requires, and a body that isn't JSON at
        // all.
        QTest::newRow("offset a number") << QByteArray(R"({"total_size":3,"limit":"10","offset":1,"orders":[]})");
        QTest::newRow("an order without its amount") << QByteArray(R"({"total_size":3,"orders":[{"id":1}]})");
        QTest::newRow("an HTML page") << QByteArray("<html><body>Bad gateway</body></html>");
    }

    void anUnreadablePageToastsAndEndsTheWait()
    {
        QFETCH(QByteArray, body);
        auto t = make();
        m_backend->on("GET", kList, [body](const RecordedRequest &) {
            // The content type follows the body, so the HTML row arrives labelled as a web page,
            // still with status 200.
            return FakeResponse::text(body, 200, body.startsWith('<') ? "text/html" : "application/json");
        });
        QSignalSpy changed(t->orders.get(), &ChangeNotifier::changed);
        QCoro::waitFor(t->orders->getOrderList(1, QStringLiteral("ongoing")));
        QCOMPARE(t->messages->errorTexts(), QStringList{getTranslated("answer_unreadable")});
        QVERIFY(!t->orders->orderModel);
        // With no list and no failed request, this flag is what tells a screen that the wait is
        // over.
        QVERIFY(t->orders->listUnreadable);
        QCOMPARE(changed.count(), 1);

        // A later page that does not read leaves the list as it was.
        m_backend->on("GET", kList, [](const RecordedRequest &r) { return pageFor(r, 25); });
        // A page that reads clears the flag, which sets the start for the second half: ten orders
        // held and no flag.
        QCoro::waitFor(t->orders->getOrderList(1, QStringLiteral("ongoing")));
        QVERIFY(!t->orders->listUnreadable);
        m_backend->on("GET", kList, [body](const RecordedRequest &) { return FakeResponse::text(body, 200); });
        QCoro::waitFor(t->orders->getOrderList(2, QStringLiteral("ongoing")));
        QCOMPARE(ids(t->orders->orderModel).size(), 10);
        // Two toasts in all, one for the first page and one for page 2. The flag stays down the
        // second time, as there is still a list to show.
        QCOMPARE(t->messages->errorTexts().size(), 2);
        QVERIFY(!t->orders->listUnreadable);
    }

    void anUnreadableOrderAgainPageIsNotStored()
    {
        auto t = make();
        // The id is text where the model wants a number, so the JSON is valid but the page doesn't
        // read. The row must not take it, or the next start would show a stored page that can't be
        // read either.
        m_backend->onJson("GET", kList, Json{{"orders", Json::array({Json{{"id", "x"}}})}});
        QCoro::waitFor(t->orders->getOrderList(1, QStringLiteral("delivered"), OrderController::reorderKind));
        QVERIFY(!t->orders->reorderModel);
        QCOMPARE(CacheRows::count(kRow), 0);
        QCOMPARE(t->messages->errorTexts(), QStringList{getTranslated("answer_unreadable")});
    }

    // The home's order-again load never becomes the list screen's page.
    void theOrderAgainLoadLeavesTheListAlone()
    {
        auto t = make();
        m_backend->on("GET", kList, [](const RecordedRequest &r) { return pageFor(r, 3); });
        t->orders->setIndex(0, false);
        QTRY_COMPARE(ids(t->orders->orderModel), (QList<qint64>{1000, 1001, 1002}));
        QSignalSpy changed(t->orders.get(), &ChangeNotifier::changed);
        // Loads the delivered status while the ongoing tab is chosen, so a mix-up of the two
        // models or a changed selectedType would show below.
        QCoro::waitFor(t->orders->getOrderList(1, QStringLiteral("delivered"), OrderController::reorderKind));
        QCOMPARE(ids(t->orders->orderModel), (QList<qint64>{1000, 1001, 1002}));
        QCOMPARE(t->orders->selectedType, QStringLiteral("ongoing"));
        QCOMPARE(ids(t->orders->reorderModel), (QList<qint64>{2000, 2001, 2002}));
    }

    // A slow answer for the running tab, after the delivered tab was tapped, changes
    // nothing; nor does a later page of a list that a newer first page replaced.
    void anOvertakenAnswerChangesNothing()
    {
        auto t = make();
        m_backend->on("GET", kList, [](const RecordedRequest &r) {
            FakeResponse answer = pageFor(r, 25);
            // Only the ongoing answers are held, so the delivered page, asked for later, arrives
            // first.
            answer.held = r.queryValue(QStringLiteral("status")) == QLatin1String("ongoing");
            return answer;
        });
        t->orders->setIndex(0, false);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        t->orders->setIndex(1);
        QTRY_COMPARE(ids(t->orders->orderModel).value(0), qint64(2000));
        QCOMPARE(m_backend->releaseHeld(), 1);
        // Waits until the late answer has come back to the client. Without this the next checks
        // could pass merely because it hadn't arrived yet.
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QCOMPARE(ids(t->orders->orderModel).value(0), qint64(2000));
        // Ten, not twenty: the late page was neither put in place of the delivered one nor added
        // to it.
        QCOMPARE(ids(t->orders->orderModel).size(), 10);

        // Page 2 of the delivered list is on its way when the canceled tab is tapped.
        m_backend->on("GET", kList, [](const RecordedRequest &r) {
            FakeResponse answer = pageFor(r, 25);
            // Now only second pages are held, whatever their status, so the canceled tab's first
            // page can overtake the delivered tab's second.
            answer.held = r.queryValue(QStringLiteral("offset")) == QLatin1String("2");
            return answer;
        });
        // The coroutine starts with the call and the task is kept, so the test can change the tab
        // in the middle and wait for the end further down.
        QCoro::Task<void> secondPage = t->orders->getOrderList(2, QStringLiteral("delivered"));
        QTRY_COMPARE(m_backend->heldCount(), 1);
        t->orders->setIndex(2);
        QTRY_COMPARE(ids(t->orders->orderModel).value(0), qint64(3000));
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(secondPage));
        // Had page 2 been added, there would be 20 orders with delivered ids from 2010 on, and the
        // offset would say 2.
        QCOMPARE(ids(t->orders->orderModel).size(), 10);
        QCOMPARE(ids(t->orders->orderModel).value(0), qint64(3000));
        QCOMPARE(t->orders->orderModel->offset, QStringLiteral("1"));
    }

    // A later page with no first page held is not a list of its own.
    void aLaterPageWithoutAFirstPageChangesNothing()
    {
        auto t = make();
        m_backend->on("GET", kList, [](const RecordedRequest &r) { return pageFor(r, 25); });
        // The server does answer, with the ids 1010 to 1019. They are dropped, as there is no
        // first page to add them to and a list that starts at the eleventh order would mislead.
        QCoro::waitFor(t->orders->getOrderList(2, QStringLiteral("ongoing")));
        QVERIFY(!t->orders->orderModel);
    }

    void forgettingDropsTheOrdersTheRowAndLateAnswers()
    {
        auto t = make();
        m_backend->on("GET", kList, [](const RecordedRequest &r) { return pageFor(r, 3); });
        m_backend->onJson("GET", kTrack, order(5));
        // The next calls fill everything that forget() has to empty: reorderModel with its stored
        // row, trackingModel and orderModel, and they move the tab away from 0.
        QCoro::waitFor(t->orders->getOrderList(1, QStringLiteral("delivered"), OrderController::reorderKind));
        QCoro::waitFor(t->orders->initTrackingInfo(QStringLiteral("5")));
        t->orders->setIndex(1, false);
        QTRY_VERIFY(t->orders->orderModel);
        QCOMPARE(CacheRows::count(kRow), 1);
        // A reload is on its way when the person signs out.
        m_backend->on("GET", kList, [](const RecordedRequest &r) {
            FakeResponse answer = pageFor(r, 3);
            answer.held = true;
            return answer;
        });
        t->orders->setIndex(1, false);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        // The reload's answer is still held at this point, and forget() finishes without waiting
        // for it.
        QCoro::waitFor(t->orders->forget());
        QVERIFY(!t->orders->orderModel);
        QVERIFY(!t->orders->reorderModel);
        QVERIFY(!t->orders->trackingModel);
        // The tab returns to the first one too, from 1 to 0, so the next person doesn't begin
        // where the last one stopped.
        QCOMPARE(t->orders->orderTypeIndex, 0);
        QCOMPARE(t->orders->selectedType, QStringLiteral("ongoing"));
        QCOMPARE(CacheRows::count(kRow), 0);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        // Checked again after the late answer has come in: it belongs to the person who left and
        // must not fill the list.
        QVERIFY(!t->orders->orderModel);
    }

    void oneCancellationAtATime()
    {
        auto t = make();
        m_backend->on("GET", kCancel, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json{{"message", "canceled"}});
            answer.held = true;
            return answer;
        });
        QSignalSpy changed(t->orders.get(), &ChangeNotifier::changed);
        // The call runs up to its first wait before it returns, so isCancelling is already set on
        // the next line, before the server has answered.
        QCoro::Task<ApiResponse> first = t->orders->cancelOrder(5);
        QVERIFY(t->orders->isCancelling);
        QCOMPARE(changed.count(), 1);
        // Comes back while the first is still held, so a second call is turned away at once and
        // not queued behind the first.
        const ApiResponse second = QCoro::waitFor(t->orders->cancelOrder(5));
        QVERIFY(!second.isOk());
        QTRY_COMPARE(m_backend->heldCount(), 1);
        // Counted on the client's side, so a second request would be seen even if it hadn't
        // reached the backend.
        QCOMPARE(t->sent->countTo(kCancel), 1);
        m_backend->releaseHeld();
        const ApiResponse answered = QCoro::waitFor(std::move(first));
        QVERIFY(answered.isOk());
        QVERIFY(!t->orders->isCancelling);
        // One notification for the start and one for the end; the call that was turned away adds
        // none.
        QCOMPARE(changed.count(), 2);
        // The controller says nothing of a success, and nothing of the second call: the caller
        // gets both in the ApiResponse.
        QCOMPARE(t->messages->toasts.size(), 0);

        m_backend->onJson("GET", kCancel, Json{{"message", "This order can no longer be canceled."}}, 403);
        // That this call reaches the server also shows that the first one gave the lock back. A
        // refusal is both returned, with its status 403, and toasted in the server's words.
        const ApiResponse refused = QCoro::waitFor(t->orders->cancelOrder(6));
        QCOMPARE(refused.errorStatus, 403);
        QCOMPARE(t->messages->errorTexts(), QStringList{QStringLiteral("This order can no longer be canceled.")});
    }

private:
    // A client of its own for each test, owned by the caller. It is called after init() has
    // started the backend that the client talks to.
    std::unique_ptr<OrdersUnderTest> make() { return makeUnderTest<OrdersUnderTest>(); }
};

QORVEL_TEST_MAIN(TestOrderController)
#include "tst_order_controller.moc"
