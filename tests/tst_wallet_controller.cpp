// The wallet controller against a real HTTP server: its three requests as sent, the
// history's pages (the first replaces, later ones append), the filter table, the latest
// started load winning, failures and unreadable answers, and the top-up request: one at
// a time, its page in the place of exactly the dialog that asked, the shop's limits.
#include "data/datasource/remote/dio/dio_client.h"
#include "data/datasource/remote/dio/http_transport.h"
#include "data/local/settings_store.h"
#include "features/wallet/controllers/wallet_controller.h"
#include "features/wallet/domain/repositories/wallet_repository.h"
#include "features/wallet/domain/services/wallet_service.h"
#include "features/wallet/wallet_routes.h"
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

// QTest columns and QFETCH carry values as QVariant, so a type needs declaring as a metatype
// before a data table can hold it. FakeResponse is used for the answer columns below and Json for
// the limits column.
Q_DECLARE_METATYPE(FakeResponse)
Q_DECLARE_METATYPE(Json)

namespace {

// These paths serve both to register the fake answers and to look up what was sent. They hold no
// query, because the recorder keeps path and query apart.
const QString kList = QStringLiteral("/api/v1/customer/wallet/list");
const QString kOffers = QStringLiteral("/api/v1/customer/wallet/bonus-list");
const QString kAddFund = QStringLiteral("/api/v1/add-to-fund");

// A held answer stays at the backend until releaseHeld(), which lets a test look at the
// controller, or do something else, while a request is under way. Tests wait for heldCount()
// before they release, since a request that has not arrived yet has no answer to let go.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

// Entries made by page() differ only in id and transaction_id, so the ids alone show which page an
// entry came from and in what order pages were joined.
Json entry(qint64 id, double credit = 0, double debit = 10)
{
    return Json{{"id", id},           {"user_id", 3},     {"transaction_id", "T" + std::to_string(id)},
                {"credit", credit},   {"debit", debit},   {"admin_bonus", 0},
                {"balance", 100},     {"transaction_type", "order_place"},
                {"reference", nullptr}, {"created_at", "2026-10-01T10:00:00.000000Z"},
                {"updated_at", nullptr}, {"payment_method", nullptr}};
}

// A page of `count` entries from id `first`.
Json page(int offset, qint64 first, int count, double balance = 125.5, qint64 total = 34)
{
    // An explicit array keeps a page of no entries an empty list; a default Json would stay null
    // if nothing were pushed.
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(entry(first + i));
    // The total does not follow from `count`: by default it says 34 even when the page holds one
    // entry. The short spelling in the two transaction keys is the one the model's fields have
    // too, so it must stay.
    return Json{{"limit", 10},
                {"offset", offset},
                {"total_wallet_balance", balance},
                {"total_wallet_transactio", total},
                {"wallet_transactio_list", list}};
}

// Offers get the ids 1 to `count`, each with the full set of fields. The table for the offers
// shows that an offer with only an amount makes the answer unreadable.
Json offers(int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json{{"id", i + 1},
                            {"title", "Offer"},
                            {"bonus_type", "fixed"},
                            {"bonus_amount", 10},
                            {"min_add_money_amount", 100},
                            {"max_bonus_amount", 10},
                            {"is_active", true}});
    return Json{{"bonus_list", list}};
}

// The ids of the entries held, in order.
QList<qint64> heldIds(const WalletController &wallet)
{
    QList<qint64> ids;
    // The model and its list can each be missing, and both cases give an empty result. A test that
    // must tell "no history" from "a history of no entries" therefore checks transactionModel
    // itself. An entry without an id comes out as -1, so the count stays right.
    if (wallet.transactionModel && wallet.transactionModel->wallet_transactio_list)
        for (const WalletTransactioList &e : *wallet.transactionModel->wallet_transactio_list)
            ids << e.id.value_or(-1);
    return ids;
}

// Puts a controller with its real service and repository on top of the client from the base, with
// a recording navigator in place of the app's own. Tests steer it through the fake backend and
// read the outcome from the controller's fields, the toasts in `messages` and the calls in
// `routes`.
struct WalletUnderTest : ClientUnderTest
{
    std::shared_ptr<RecordingNavigator> routes = std::make_shared<RecordingNavigator>();
    // Declared after `routes`, so the navigator exists before the constructor body hands it to the
    // controller, and the controller goes first on destruction.
    std::unique_ptr<WalletController> wallet;

    WalletUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        // The currency comes through a callback, fixed here. It is what the top-up body must carry
        // as current_currency_code.
        auto repository = std::make_shared<WalletRepository>(dio, [] { return QStringLiteral("IQD"); });
        wallet = std::make_unique<WalletController>(std::make_shared<WalletService>(repository), messages,
                                                    WalletEnvironment{routes});
        // The page stack as it stands with the wallet open. A top-up page must come on top of
        // these two, and a top-up that opens nothing must leave exactly these two.
        routes->pages << QStringLiteral("DashBoardScreen") << QStringLiteral("WalletScreen");
    }

    // The add-fund dialog over the wallet, as the page opens it.
    OverlayHandle openDialog()
    {
        // The returned handle names this one dialog. Tests pass it to addFundToWallet, which may
        // replace only that dialog and no other overlay.
        return routes->showOverlayNamed(WalletRoutes::addFundDialog, AddFundDialogArgs{},
                                        {OverlayOptions::Kind::dialog, false, true});
    }
};

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot of the same name. QObject has to be the first base, as moc requires. The tests
// share no controller: each makes its own, and the backend is started and stopped around each row.
class TestWalletController : public QObject, private ControllerFixture
{
    Q_OBJECT

    std::unique_ptr<WalletUnderTest> make() { return makeUnderTest<WalletUnderTest>(); }

private Q_SLOTS:
    // Runs before every test and every data row. If the backend does not start, the failed check
    // here keeps the test itself from running.
    void init() { QVERIFY(startBackend()); }

    // A failed check returns from the test early, so the backend is stopped here, where it happens
    // after failures too.
    void cleanup() { stopBackend(); }

    // ---- the requests ----

    void theRequestsByteForByte()
    {
        // The answers are well formed only so that each call runs to its end; this test looks at
        // nothing but the requests.
        m_backend->onJson("GET", kList, page(2, 11, 1));
        m_backend->onJson("GET", kOffers, offers(1));
        m_backend->onJson("POST", kAddFund, Json{{"redirect_link", "https://pay.example/checkout"}});
        auto t = make();
        QCoro::waitFor(t->wallet->getTransactionList(2, QStringLiteral("order_refund"), false));
        QCoro::waitFor(t->wallet->getWalletBonusBannerList());
        // "0012" and "10.50" would turn into 12 and 10.5 if the amount ever passed through a
        // number, so they prove that the text goes out untouched. Each call is waited for before
        // the next, because a second top-up started during the first would send nothing.
        QCoro::waitFor(t->wallet->addFundToWallet(QStringLiteral("0012"), QStringLiteral("zain_cash")));
        QCoro::waitFor(t->wallet->addFundToWallet(QStringLiteral("10.50"), QStringLiteral("stripe")));
        const QList<RecordedRequest> all = m_backend->requests();
        // Checked before the list is indexed. It also shows that nothing extra is sent, such as a
        // reload of the history after a top-up.
        QCOMPARE(all.size(), 4);
        QCOMPARE(all[0].method, QByteArray("GET"));
        QCOMPARE(all[0].path, kList);
        // Comparing the raw query fixes the order and the encoding of the parameters along with
        // their values.
        QCOMPARE(all[0].rawQuery, QStringLiteral("limit=10&offset=2&transaction_type=order_refund"));
        QCOMPARE(all[1].method, QByteArray("GET"));
        QCOMPARE(all[1].path, kOffers);
        QCOMPARE(all[1].rawQuery, QString());
        QCOMPARE(all[2].method, QByteArray("POST"));
        QCOMPARE(all[2].path, kAddFund);
        // Texts only, in this order; the amount exactly as typed.
        QCOMPARE(all[2].body, QByteArray(R"({"payment_platform":"app","payment_method":"zain_cash",)"
                                         R"("payment_request_from":"app","amount":"0012","current_currency_code":"IQD"})"));
        QCOMPARE(all[3].body, QByteArray(R"({"payment_platform":"app","payment_method":"stripe",)"
                                         R"("payment_request_from":"app","amount":"10.50","current_currency_code":"IQD"})"));
        // The id could travel as a header, in the query or in the body, so all three places are
        // searched on each of the four requests.
        for (const RecordedRequest &request : all) {
            QVERIFY(!request.hasHeader("guest_id"));
            QVERIFY(!request.rawQuery.contains(QLatin1String("guest_id")));
            QVERIFY(!request.body.contains("guest_id"));
        }
    }

    void aFilterValueIsEncoded()
    {
        // Unencoded, the `&` would end the filter value and start another parameter. The space
        // must become %20, not a plus sign. The request text is built by a static function, so no
        // backend call is needed.
        QCOMPARE(WalletRepository::listRequest(1, QStringLiteral("a&b c")),
                 QStringLiteral("/api/v1/customer/wallet/list?limit=10&offset=1&transaction_type=a%26b%20c"));
    }

    // ---- the history ----

    void laterPagesAppendAndTakeOverTheNumbers()
    {
        // Everything in a page follows from its offset: page 2 has the ids 200 to 209, the balance
        // 102 and the total 32. Each later check can so tell which page a value came from.
        m_backend->on("GET", kList, [](const RecordedRequest &r) {
            const int offset = r.queryValue(QStringLiteral("offset")).toInt();
            return FakeResponse::json(page(offset, offset * 100, 10, 100.0 + offset, 30 + offset));
        });
        auto t = make();
        QCoro::waitFor(t->wallet->getTransactionList(1, QStringLiteral("all")));
        QCOMPARE(heldIds(*t->wallet).size(), 10);
        // The false asks to keep the pages held. With true, even a later page would drop them
        // first, as the reload row of the next test shows.
        QCoro::waitFor(t->wallet->getTransactionList(2, QStringLiteral("all"), false));
        // Created after two loads are done, so it counts the third alone: joining a page tells
        // listeners once.
        QSignalSpy changed(t->wallet.get(), &ChangeNotifier::changed);
        QCoro::waitFor(t->wallet->getTransactionList(3, QStringLiteral("all"), false));
        QCOMPARE(changed.count(), 1);
        const QList<qint64> ids = heldIds(*t->wallet);
        QCOMPARE(ids.size(), 30);
        // The first ids of the three pages stand at the places 0, 10 and 20, so the pages are
        // joined in the order asked, with nothing lost or doubled between them.
        QCOMPARE(ids.first(), qint64(100));
        QCOMPARE(ids[10], qint64(200));
        QCOMPARE(ids[20], qint64(300));
        QCOMPARE(t->wallet->transactionModel->offset, std::optional<qint64>(3));
        // The balance and the total are those of the page that came last, 100 + 3 and 30 + 3. They
        // are not added up over the pages.
        QCOMPARE(t->wallet->transactionModel->total_wallet_balance, 103_money);
        QCOMPARE(t->wallet->transactionModel->total_wallet_transactio, std::optional<qint64>(33));
        // A first page replaces it all.
        QCoro::waitFor(t->wallet->getTransactionList(1, QStringLiteral("all")));
        QCOMPARE(heldIds(*t->wallet).size(), 10);
        QCOMPARE(t->wallet->transactionModel->total_wallet_balance, 101_money);
    }

    void aFirstPageDropsTheHistoryAtOnceUnannounced_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("reload");
        QTest::newRow("page 1") << 1 << false;
        // Page 3 with reload set shows that the flag alone is enough to drop the history, whatever
        // the offset.
        QTest::newRow("a reload") << 3 << true;
    }

    void aFirstPageDropsTheHistoryAtOnceUnannounced()
    {
        QFETCH(int, offset);
        QFETCH(bool, reload);
        m_backend->onJson("GET", kList, page(1, 1, 10));
        auto t = make();
        QCoro::waitFor(t->wallet->getTransactionList(1, QStringLiteral("all")));
        QVERIFY(t->wallet->transactionModel);
        // Registering the path again replaces the earlier answer. The new one holds the ids 50 to
        // 52 and says page 1 whichever offset is asked.
        m_backend->on("GET", kList, [](const RecordedRequest &) { return held(FakeResponse::json(page(1, 50, 3))); });
        QSignalSpy changed(t->wallet.get(), &ChangeNotifier::changed);
        // The coroutine runs up to its first suspension before this call returns, so the two
        // checks below see what the controller did at once, before the event loop has turned.
        fireAndForget(t->wallet->getTransactionList(offset, QStringLiteral("all"), reload), "History");
        QVERIFY(!t->wallet->transactionModel);
        // The empty history is not signalled on its own; the single signal comes when the load
        // ends.
        QCOMPARE(changed.count(), 0);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QCOMPARE(changed.count(), 1);
        // A later page asked with reload has nothing to join: it is dropped.
        QCOMPARE(heldIds(*t->wallet), offset == 1 ? (QList<qint64>{50, 51, 52}) : QList<qint64>{});
    }

    // Each row gives the label picked, its row number, and the filter value that must be held and
    // sent afterwards.
    void theFilterTable_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        QTest::newRow("All Transaction") << "All Transaction" << 0 << "all";
        QTest::newRow("Order Transactions") << "Order Transactions" << 1 << "order_place";
        QTest::newRow("Converted from Loyalty Point") << "Converted from Loyalty Point" << 2 << "loyalty_point";
        QTest::newRow("Added via Payment Method") << "Added via Payment Method" << 3 << "add_fund";
        QTest::newRow("Add Fund by Admin") << "Add Fund by Admin" << 4 << "add_fund_by_admin";
        QTest::newRow("Order refund") << "Order refund" << 5 << "order_refund";
        // Not in the table: the row is kept, the value stays, page 1 is still asked.
        QTest::newRow("an unknown label") << "Refunds" << 4 << "loyalty_point";
        // Labels are compared with regard to case, so this one counts as unknown too.
        QTest::newRow("a label of another case") << "order refund" << 5 << "loyalty_point";
    }

    void theFilterTable()
    {
        QFETCH(QString, label);
        QFETCH(int, row);
        QFETCH(QString, value);
        m_backend->onJson("GET", kList, page(1, 1, 2));
        auto t = make();
        // Preset so that a row with an unknown label can show what stays and what moves: with
        // "Refunds" and row 4 the index goes from 2 to 4, while the value remains loyalty_point.
        t->wallet->selectedFilterValue = QStringLiteral("loyalty_point");
        t->wallet->selectedFilterIndex = 2;
        QSignalSpy changed(t->wallet.get(), &ChangeNotifier::changed);
        t->wallet->setSelectedFilterType(label, row);
        // This signal comes from the choice itself. The answer cannot have been handled yet,
        // because the event loop has not run since the call.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(t->wallet->selectedFilterIndex, row);
        QCOMPARE(t->wallet->selectedFilterValue, value);
        QVERIFY(!t->wallet->transactionModel);
        // The load is started inside the setter and not awaited here, so the test polls the
        // client's count. That works only because the request is already counted when the setter
        // returns; otherwise the wait would end at once.
        QTRY_COMPARE(t->sent->inFlight(), 0);
        const QList<RecordedRequest> asked = m_backend->requestsTo(kList);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().queryValue(QStringLiteral("offset")), QStringLiteral("1"));
        QCOMPARE(asked.first().queryValue(QStringLiteral("transaction_type")), value);
        QCOMPARE(heldIds(*t->wallet), (QList<qint64>{1, 2}));
    }

    void aFilterChosenWhileThePageIsMadeTellsOnlyWithItsAnswer()
    {
        m_backend->on("GET", kList, [](const RecordedRequest &) { return held(FakeResponse::json(page(1, 1, 1))); });
        auto t = make();
        QSignalSpy changed(t->wallet.get(), &ChangeNotifier::changed);
        // The last argument holds back the signal that a choice otherwise gives at once, as in the
        // test above. The value still changes immediately and the load still starts, so listeners
        // hear of both together when the answer is in.
        t->wallet->setSelectedFilterType(QStringLiteral("All Transaction"), 0, false);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(t->wallet->selectedFilterValue, QStringLiteral("all"));
        QTRY_COMPARE(m_backend->heldCount(), 1);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QCOMPARE(changed.count(), 1);
    }

    void aReloadKeepsTheFilterChosen()
    {
        m_backend->onJson("GET", kList, page(1, 1, 2));
        auto t = make();
        t->wallet->setSelectedFilterType(QStringLiteral("Added via Payment Method"), 3);
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QCoro::waitFor(t->wallet->reloadTransactions());
        const QList<RecordedRequest> asked = m_backend->requestsTo(kList);
        // One request for the choice of the filter and one for the reload, which takes up the
        // chosen value and begins at page 1 again.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.last().queryValue(QStringLiteral("transaction_type")), QStringLiteral("add_fund"));
        QCOMPARE(asked.last().queryValue(QStringLiteral("offset")), QStringLiteral("1"));
        QCOMPARE(t->wallet->selectedFilterIndex, 3);
    }

    // An older load's answer, coming after a newer first page started, changes and says
    // nothing, whatever it is.
    void theLatestStartedLoadWins_data()
    {
        // The offset and the answer of the load that is overtaken. Ids from 900 would show at once
        // if any of its entries got in.
        QTest::addColumn<int>("olderOffset");
        QTest::addColumn<FakeResponse>("olderAnswer");
        QTest::newRow("an older first page") << 1 << FakeResponse::json(page(1, 900, 10));
        QTest::newRow("an older failing first page") << 1 << FakeResponse::json(Json{{"message", "down"}}, 500);
        QTest::newRow("an older unreadable first page") << 1 << FakeResponse::text("<html>busy</html>", 200, "text/html");
        // A later page is joined to what is held, so if it were let through here it would put
        // entries of the old filter behind those of the new one.
        QTest::newRow("a later page of the older list") << 2 << FakeResponse::json(page(2, 900, 10));
        QTest::newRow("a failing later page of the older list") << 2 << FakeResponse::json(Json{{"message", "down"}}, 500);
    }

    void theLatestStartedLoadWins()
    {
        QFETCH(int, olderOffset);
        QFETCH(FakeResponse, olderAnswer);
        m_backend->onJson("GET", kList, page(1, 1, 10));
        auto t = make();
        QCoro::waitFor(t->wallet->getTransactionList(1, QStringLiteral("all")));
        // The filter in the query tells the two loads apart: the newer one is answered at once,
        // the older one stays held. The answer is captured by value because the handler runs after
        // this statement is done.
        m_backend->on("GET", kList, [olderAnswer](const RecordedRequest &r) {
            if (r.queryValue(QStringLiteral("transaction_type")) == QLatin1String("order_refund"))
                return FakeResponse::json(page(1, 500, 2));
            return held(olderAnswer);
        });
        fireAndForget(t->wallet->getTransactionList(olderOffset, QStringLiteral("all"), false), "Older");
        // The older request must have reached the backend before the newer load starts, or there
        // would be nothing to overtake.
        QTRY_COMPARE(m_backend->heldCount(), 1);
        t->wallet->setSelectedFilterType(QStringLiteral("Order refund"), 5);
        // The newer entries show while the older answer is still held, so the newer load does not
        // wait for the older one.
        QTRY_COMPARE(heldIds(*t->wallet), (QList<qint64>{500, 501}));
        // Created only after the newer load has told its listeners, so any signal counted would
        // come from the older answer.
        QSignalSpy changed(t->wallet.get(), &ChangeNotifier::changed);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QCOMPARE(heldIds(*t->wallet), (QList<qint64>{500, 501}));
        QCOMPARE(changed.count(), 0);
        // The overtaken load keeps quiet about failures as well, which the rows with status 500
        // and the HTML page would otherwise break.
        QVERIFY(t->messages->toasts.isEmpty());
    }

    void aFailedOrUnreadablePageSaysSoAndKeepsNothing_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("toast"); // "" for the failure's own text
        QTest::newRow("an error") << FakeResponse::json(Json{{"errors", Json::array({Json{{"code", "x"}, {"message", "Down"}}})}}, 500)
                                  << QString();
        // The status is 200, so this passes the client as a success and is refused only when the
        // page is read. That is why the toast is the controller's own key and not a failure's
        // text.
        QTest::newRow("an HTML page") << FakeResponse::text("<html>busy</html>", 200, "text/html")
                                      << QStringLiteral("answer_unreadable");
        // The client itself refuses a body that is no JSON, with its own text.
        QTest::newRow("malformed JSON") << FakeResponse::text("{\"offset\":", 200, "application/json") << QString();
        // A number sent as text is not converted: the whole answer counts as unreadable.
        QTest::newRow("a balance as text") << FakeResponse::json(Json{{"total_wallet_balance", "5"}})
                                           << QStringLiteral("answer_unreadable");
        // Valid JSON, but an array where an object is expected.
        QTest::newRow("a list for a body") << FakeResponse::json(Json::array()) << QStringLiteral("answer_unreadable");
    }

    void aFailedOrUnreadablePageSaysSoAndKeepsNothing()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, toast);
        m_backend->on("GET", kList, [answer](const RecordedRequest &) { return answer; });
        auto t = make();
        QSignalSpy changed(t->wallet.get(), &ChangeNotifier::changed);
        QCoro::waitFor(t->wallet->getTransactionList(1, QStringLiteral("all")));
        QVERIFY(!t->wallet->transactionModel);
        // A failed load signals once too, so listeners learn that it has ended.
        QCOMPARE(changed.count(), 1);
        const QStringList errors = t->messages->errorTexts();
        QCOMPARE(errors.size(), 1);
        // Where the failure brings its own text the wording is the client's or the backend's, so
        // it only has to be there. A named key must match in translation.
        if (!toast.isEmpty())
            QCOMPARE(errors.first(), getTranslated(toast));
        else
            QVERIFY(!errors.first().isEmpty());
    }

    void aFailedLaterPageKeepsThePagesHeld()
    {
        m_backend->onJson("GET", kList, page(1, 1, 10));
        auto t = make();
        QCoro::waitFor(t->wallet->getTransactionList(1, QStringLiteral("all")));
        m_backend->onJson("GET", kList, Json{{"message", "down"}}, 500);
        QCoro::waitFor(t->wallet->getTransactionList(2, QStringLiteral("all"), false));
        QCOMPARE(heldIds(*t->wallet).size(), 10);
        // The offset remains that of the last page really joined, so the failed page 2 does not
        // count as read.
        QCOMPARE(t->wallet->transactionModel->offset, std::optional<qint64>(1));
        QCOMPARE(t->messages->errorTexts().size(), 1);
    }

    void aLaterPageWithoutAListAddsNothing()
    {
        m_backend->onJson("GET", kList, page(1, 1, 10));
        auto t = make();
        QCoro::waitFor(t->wallet->getTransactionList(1, QStringLiteral("all")));
        // No wallet_transactio_list at all. The missing list counts as nothing to append, not as
        // an error, while the numbers are still taken over: offset 2 and balance 7.
        m_backend->onJson("GET", kList, Json{{"offset", 2}, {"total_wallet_balance", 7}, {"total_wallet_transactio", 12}});
        QCoro::waitFor(t->wallet->getTransactionList(2, QStringLiteral("all"), false));
        QCOMPARE(heldIds(*t->wallet).size(), 10);
        QCOMPARE(t->wallet->transactionModel->offset, std::optional<qint64>(2));
        QCOMPARE(t->wallet->transactionModel->total_wallet_balance, 7_money);
    }

    // ---- the offers ----

    void offersLoadAndAFailureKeepsThem_data()
    {
        // The `offers` column is the number held after the second load and `toasts` the number of
        // errors shown. Every row starts from two offers.
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<int>("offers");
        QTest::addColumn<int>("toasts");
        QTest::newRow("new offers") << FakeResponse::json(offers(3)) << 3 << 0;
        // An empty list is a valid answer and replaces the old offers, so 0 is expected here where
        // a failure would leave 2.
        QTest::newRow("none now") << FakeResponse::json(Json{{"bonus_list", Json::array()}}) << 0 << 0;
        QTest::newRow("an error keeps them") << FakeResponse::json(Json{{"message", "down"}}, 500) << 2 << 1;
        // A single offer without its other fields makes the whole answer unreadable, and none of
        // it is taken.
        QTest::newRow("an unreadable answer keeps them")
            << FakeResponse::json(Json{{"bonus_list", Json::array({Json{{"bonus_amount", 1}}})}}) << 2 << 1;
    }

    void offersLoadAndAFailureKeepsThem()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(int, offers);
        QFETCH(int, toasts);
        // The QFETCH variable `offers` hides the helper of the same name, so the helper has to be
        // called with `::`.
        m_backend->onJson("GET", kOffers, ::offers(2));
        auto t = make();
        QCoro::waitFor(t->wallet->getWalletBonusBannerList());
        QCOMPARE(t->wallet->walletBonusModel->bonus_list->size(), size_t(2));
        m_backend->on("GET", kOffers, [answer](const RecordedRequest &) { return answer; });
        QSignalSpy changed(t->wallet.get(), &ChangeNotifier::changed);
        QCoro::waitFor(t->wallet->getWalletBonusBannerList());
        // Success and failure both signal exactly once.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(int(t->wallet->walletBonusModel->bonus_list->size()), offers);
        QCOMPARE(t->messages->errorTexts().size(), toasts);
    }

    void aFailureBeforeAnyOffersLeavesNone()
    {
        m_backend->onJson("GET", kOffers, Json{{"message", "down"}}, 500);
        auto t = make();
        QCoro::waitFor(t->wallet->getWalletBonusBannerList());
        // Without an earlier success the model stays null and does not become an empty list, so
        // readers have to check it before use.
        QVERIFY(!t->wallet->walletBonusModel);
    }

    void theBonusIndexTells()
    {
        auto t = make();
        QSignalSpy changed(t->wallet.get(), &ChangeNotifier::changed);
        // No offers are loaded here, so the index is taken as given, without a check against a
        // list.
        t->wallet->setCurrentBonusIndex(2);
        QCOMPARE(t->wallet->currentBonusIndex, 2);
        QCOMPARE(changed.count(), 1);
    }

    // ---- the top-up ----

    void aPageTakesTheDialogsPlace()
    {
        m_backend->onJson("POST", kAddFund, Json{{"redirect_link", "https://pay.example/checkout?session=1"}});
        auto t = make();
        // The handle goes along with the request, so that the answer can be tied to the dialog
        // that asked for it.
        const OverlayHandle dialog = t->openDialog();
        QSignalSpy changed(t->wallet.get(), &ChangeNotifier::changed);
        QCoro::waitFor(t->wallet->addFundToWallet(QStringLiteral("50"), QStringLiteral("stripe"), dialog));
        const RecordingNavigator::Call *replaced = t->routes->last(RecordingNavigator::Kind::replaceOverlay);
        // last() gives null when no such call was made, so this comes before anything is read from
        // it.
        QVERIFY(replaced);
        // `applied` tells whether the navigator really carried out the replacement. A call for a
        // dialog already closed is recorded as well, but with this false.
        QVERIFY(replaced->applied);
        QCOMPARE(replaced->handle, dialog);
        QCOMPARE(replaced->route, WalletRoutes::addFundToWallet);
        // The link reaches the page as it came, query included.
        QCOMPARE(replaced->args.get<AddFundToWalletArgs>()->redirectLink,
                 QStringLiteral("https://pay.example/checkout?session=1"));
        QCOMPARE(t->routes->pages.last(), WalletRoutes::addFundToWallet);
        QVERIFY(t->routes->openOverlays.isEmpty());
        QVERIFY(!t->wallet->isAddingFund);
        // Busy, then not: told both times, and once more for the answer.
        QVERIFY(changed.count() >= 2);
        QVERIFY(t->messages->toasts.isEmpty());
    }

    void aDialogClosedMeanwhileOpensNothing()
    {
        m_backend->on("POST", kAddFund, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"redirect_link", "https://pay.example/checkout"}}));
        });
        auto t = make();
        const OverlayHandle dialog = t->openDialog();
        // Waiting for this call here would never end, since its answer is held until further down.
        // It is started and left to run.
        fireAndForget(t->wallet->addFundToWallet(QStringLiteral("50"), QStringLiteral("stripe"), dialog), "Top-up");
        QTRY_COMPARE(m_backend->heldCount(), 1);
        // The customer closes the dialog while the request runs.
        t->routes->closeOverlay(dialog);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        // The flag is polled as well, so the test does not rely on it clearing in the same turn as
        // the client's request count.
        QTRY_VERIFY(!t->wallet->isAddingFund);
        // The controller still asks for the replacement. It is the navigator that turns it down,
        // because the handle no longer names an open overlay.
        const RecordingNavigator::Call *replaced = t->routes->last(RecordingNavigator::Kind::replaceOverlay);
        QVERIFY(replaced);
        QVERIFY(!replaced->applied);
        QCOMPARE(t->routes->pages, (QStringList{QStringLiteral("DashBoardScreen"), QStringLiteral("WalletScreen")}));
        QVERIFY(!t->routes->openedRoutes().contains(WalletRoutes::addFundToWallet));
    }

    void theShopsLimits_data()
    {
        QTest::addColumn<Json>("limits");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        // Limits may come as integers or as reals; as texts they are refused, which otherAnswers
        // covers.
        QTest::newRow("integers") << Json{{"minimum_amount", 10}, {"maximum_amount", 5000}} << "10" << "5000";
        QTest::newRow("reals") << Json{{"minimum_amount", 5.5}, {"maximum_amount", 1000.25}} << "5.5" << "1000.25";
    }

    void theShopsLimits()
    {
        QFETCH(Json, limits);
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        // Status 202 is how the shop answers with its limits in place of a link.
        m_backend->onJson("POST", kAddFund, limits, 202);
        auto t = make();
        const OverlayHandle dialog = t->openDialog();
        QCoro::waitFor(t->wallet->addFundToWallet(QStringLiteral("1"), QStringLiteral("stripe"), dialog));
        // The sentence is compared exactly, including the space after "Minimum=" and none after
        // "Maximum=". The amounts run through the same converter as in the app, so the check holds
        // whatever the price format is.
        const QString expected = QStringLiteral("Minimum= ") + PriceConverter::convertPrice(*Money::fromText(minimum))
                                 + QStringLiteral(" and Maximum=") + PriceConverter::convertPrice(*Money::fromText(maximum));
        QCOMPARE(t->messages->errorTexts(), QStringList{expected});
        // The dialog stays, nothing opens.
        QVERIFY(t->routes->openOverlays.contains(dialog));
        // No replacement is even asked for, unlike with a dialog closed meanwhile, where one is
        // asked for and turned down.
        QVERIFY(!t->routes->last(RecordingNavigator::Kind::replaceOverlay));
    }

    void otherAnswers_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("toast"); // "" for the failure's own text, "-" for none
        // The message inside `errors` is shown as it is.
        QTest::newRow("an error") << FakeResponse::json(Json{{"errors", Json::array({Json{{"code", "x"}, {"message", "No way"}}})}}, 400)
                                  << QStringLiteral("No way");
        // A failure status with no readable message still has to give some text.
        QTest::newRow("an HTML error page") << FakeResponse::text("<html>500</html>", 500, "text/html") << QString();
        QTest::newRow("202 without limits") << FakeResponse::json(Json{{"message", "limits"}}, 202)
                                            << QStringLiteral("answer_unreadable");
        QTest::newRow("202 with limits as texts")
            << FakeResponse::json(Json{{"minimum_amount", "5"}, {"maximum_amount", "1000"}}, 202)
            << QStringLiteral("answer_unreadable");
        // A 200 has to carry redirect_link; any other body, though valid JSON, is unreadable.
        QTest::newRow("200 without a link") << FakeResponse::json(Json{{"message", "ok"}})
                                            << QStringLiteral("answer_unreadable");
        QTest::newRow("200 as an HTML page") << FakeResponse::text("<html>ok</html>", 200, "text/html")
                                             << QStringLiteral("answer_unreadable");
        // Another success status: nothing to tell.
        QTest::newRow("201") << FakeResponse::json(Json{{"redirect_link", "https://pay.example"}}, 201) << "-";
    }

    void otherAnswers()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, toast);
        m_backend->on("POST", kAddFund, [answer](const RecordedRequest &) { return answer; });
        auto t = make();
        const OverlayHandle dialog = t->openDialog();
        QCoro::waitFor(t->wallet->addFundToWallet(QStringLiteral("50"), QStringLiteral("stripe"), dialog));
        // Common to all rows: whatever the answer, no page opens and the dialog stays where it is.
        QVERIFY(!t->routes->last(RecordingNavigator::Kind::replaceOverlay));
        QVERIFY(t->routes->openOverlays.contains(dialog));
        const QStringList errors = t->messages->errorTexts();
        if (toast == QLatin1String("-")) {
            QVERIFY(errors.isEmpty());
            return;
        }
        QCOMPARE(errors.size(), 1);
        if (toast.isEmpty())
            QVERIFY(!errors.first().isEmpty());
        else
            QCOMPARE(errors.first(), getTranslated(toast)); // a text that is no key stands as it is
        QVERIFY(!t->wallet->isAddingFund);
    }

    void aSecondTopUpWhileOneRunsSendsNothing()
    {
        m_backend->on("POST", kAddFund, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"redirect_link", "https://pay.example/checkout"}}));
        });
        auto t = make();
        const OverlayHandle dialog = t->openDialog();
        fireAndForget(t->wallet->addFundToWallet(QStringLiteral("50"), QStringLiteral("stripe"), dialog), "Top-up");
        // The flag is set before the request is awaited, so it is up as soon as the first call is
        // under way. It is what turns the second call away.
        QVERIFY(t->wallet->isAddingFund);
        fireAndForget(t->wallet->addFundToWallet(QStringLiteral("50"), QStringLiteral("stripe"), dialog), "Again");
        // Counted on the client's side, right after both calls and before the request has reached
        // the backend. The backend's own count is checked at the end.
        QCOMPARE(t->sent->countTo(kAddFund), 1);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QTRY_VERIFY(!t->wallet->isAddingFund);
        QCOMPARE(m_backend->countTo(kAddFund), 1);
        // Only replacements that were carried out count, so the one answer must open one page and
        // no more.
        int pages = 0;
        for (const RecordingNavigator::Call &call : t->routes->calls)
            if (call.kind == RecordingNavigator::Kind::replaceOverlay && call.applied)
                ++pages;
        QCOMPARE(pages, 1);
    }

    // ---- the end of a sign-in ----

    void aSignOutForgetsTheHistoryAndWhatIsOnItsWay()
    {
        m_backend->onJson("GET", kList, page(1, 1, 3));
        m_backend->onJson("GET", kOffers, offers(1));
        auto t = make();
        // Chosen so that the index is 5 and the value order_refund, which lets the checks after
        // the sign-out see them reset.
        t->wallet->setSelectedFilterType(QStringLiteral("Order refund"), 5);
        QTRY_VERIFY(t->wallet->transactionModel);
        QCoro::waitFor(t->wallet->getWalletBonusBannerList());
        // From here on both answers are held, which leaves a history load and a top-up on their
        // way when the sign-out comes.
        m_backend->on("GET", kList, [](const RecordedRequest &) { return held(FakeResponse::json(page(1, 1, 3))); });
        m_backend->on("POST", kAddFund, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"redirect_link", "https://pay.example/checkout"}}));
        });
        const OverlayHandle dialog = t->openDialog();
        fireAndForget(t->wallet->getTransactionList(1, QStringLiteral("order_refund")), "History");
        fireAndForget(t->wallet->addFundToWallet(QStringLiteral("50"), QStringLiteral("stripe"), dialog), "Top-up");
        // Both requests have to be at the backend before the sign-out, or the test would not cover
        // answers that come after it.
        QTRY_COMPARE(m_backend->heldCount(), 2);
        t->wallet->forgetSignedOutPersonsData();
        QVERIFY(!t->wallet->transactionModel);
        QCOMPARE(t->wallet->selectedFilterIndex, 0);
        // The value after a sign-out is "all_transaction", not the "all" that picking the first
        // row of the filter table sets. Index 0 goes with both.
        QCOMPARE(t->wallet->selectedFilterValue, QStringLiteral("all_transaction"));
        // The shop's offers are no one's own.
        QVERIFY(t->wallet->walletBonusModel);
        // Both answers arrive after the sign-out and must have no effect: the history may not come
        // back, and the link may not open a page. The dialog is still open at this point, so it is
        // the controller that drops the link, before the navigator is asked.
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QVERIFY(!t->wallet->transactionModel);
        QVERIFY(!t->routes->last(RecordingNavigator::Kind::replaceOverlay));
    }
};

// The test class with its Q_OBJECT sits in a .cpp file, so the moc output has to be included after
// the class is defined, as the line below does. Without it the slots' meta-object code would be
// missing at link time.
QORVEL_TEST_MAIN(TestWalletController)
#include "tst_wallet_controller.moc"
