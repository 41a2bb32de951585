/*
 * Checks the wishlist from JSON reading up to the heart button, with each test scripting the
 * backend's answers. The usual path is to register an answer, call the controller, wait for its
 * coroutine, then compare the wished ids, the loaded list, the messages and the recorded requests.
 * The controller changes its ids at the tap and settles them when the answer comes, so many tests
 * delay an answer and look at the state in between. Most tests use a controller rebuilt for each
 * run; heartTaps starts the application's own container instead, and the reader rows need no
 * controller at all.
 */
#include "app_context.h"
#include "controller_fixture.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "features/wishlist/domain/models/wishlist_model.h"
#include "features/wishlist/domain/repositories/wishlist_repository.h"
#include "features/wishlist/domain/services/wishlist_service.h"
#include "features/wishlist/widgets/favourite_button_widget.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "helper/json_full.h"
#include "helper/record_list.h"
#include "recording_navigation.h"
#include "test_env.h"
#include "test_window.h"
#include "utill/app_constants.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kAdd = QStringLiteral("/api/v1/customer/wish-list/add");
const QString kRemove = QStringLiteral("/api/v1/customer/wish-list/remove");
// This path is a prefix of the two above, so the backend has to match whole paths. Counting by
// prefix would make the repeated-load test see 3 requests (two lists and one add) instead of 2.
const QString kList = QStringLiteral("/api/v1/customer/wish-list");

// Mixes real numbers and numbers written as text on purpose: the reader wants unit_price and
// discount as numbers but takes fields such as tax as text, as the reader rows below show.
Json productRow(int id)
{
    return Json{{"id", id}, {"name", "Product " + std::to_string(id)}, {"unit_price", 10.5}, {"discount", 0},
                {"discount_type", "flat"}, {"purchase_price", "7.25"}, {"tax", "0"}, {"shipping_cost", "0"},
                {"minimum_order_qty", "1"}, {"request_status", "1"}};
}

// The entry's own id differs from its product id, so entry(3) has id 103 and product_id 3. Code
// that took the wrong one would fail the id comparisons.
Json entry(int productId)
{
    return Json{{"id", 100 + productId}, {"customer_id", 5}, {"product_id", productId},
                {"created_at", "2026-01-02"}, {"product_full_info", productRow(productId)}};
}

// Keeps the order of the ids, which the tests compare, and yields an empty array rather than null
// when given none.
Json listOf(std::initializer_list<int> ids)
{
    Json list = Json::array();
    for (int id : ids)
        list.push_back(entry(id));
    return list;
}

// The feature as the registry wires it, talking to `baseUrl`.
struct WishlistUnderTest : ClientUnderTest
{
    std::unique_ptr<WishListController> controller;

    // The base is built first, so dio and messages exist when the chain from repository to
    // controller takes them. On destruction the controller goes before the base's members.
    WishlistUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        controller = std::make_unique<WishListController>(
            std::make_shared<WishListService>(std::make_shared<WishListRepository>(dio)), messages);
    }
};

// Holds an answer back for ms milliseconds, which gives a test time to act while the request is
// still in flight.
FakeResponse delayed(const Json &body, int ms, int status = 200)
{
    FakeResponse response = FakeResponse::json(body, status);
    response.delayMs = ms;
    return response;
}

} // namespace

// QtTest runs init() before and cleanup() after every test function and every data row, so no
// wished ids, messages or recorded requests pass from one to the next.
class TestWishlist : public QObject, private ControllerFixture
{
    Q_OBJECT

private:
    std::unique_ptr<WishlistUnderTest> m_wish;

    // Valid only between init() and cleanup(), since it points into m_wish.
    WishListController *wish() { return m_wish->controller.get(); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(startBackend());
        m_wish = makeUnderTest<WishlistUnderTest>();
    }

    void cleanup()
    {
        // The client goes first so that it does not outlive the backend it talks to. Resetting is
        // harmless if init() stopped before m_wish was set.
        m_wish.reset();
        stopBackend();
    }

    // Each row gives a document, whether it reads as a list, and the product id expected in its
    // first entry. A row with reads set needs at least one entry, because readers() takes the
    // front one.
    void readers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<std::optional<qint64>>("productId");
        QTest::newRow("whole") << QByteArray(R"([{"id":1,"product_id":7,"product_full_info":{"id":7,"unit_price":5,"discount":1.5,"reviews_count":"3"}}])")
                               << true << std::optional<qint64>(7);
        QTest::newRow("no product row") << QByteArray(R"([{"product_id":7,"product_full_info":null}])") << true
                                        << std::optional<qint64>(7);
        // A missing product_id still reads and leaves the optional empty, whereas one of the wrong
        // type, as in the text id row, fails the whole list.
        QTest::newRow("no product id") << QByteArray(R"([{"id":1}])") << true << std::optional<qint64>();
        QTest::newRow("price as text") << QByteArray(R"([{"product_id":7,"product_full_info":{"unit_price":"5","discount":0}}])")
                                       << false << std::optional<qint64>();
        QTest::newRow("discount missing") << QByteArray(R"([{"product_id":7,"product_full_info":{"unit_price":5}}])")
                                          << false << std::optional<qint64>();
        // Text that is no number is tolerated in tax, a field that normally comes as text. The
        // stock row shows the opposite: current_stock must be a number, and even "4" is refused.
        QTest::newRow("number text not numeric") << QByteArray(R"([{"product_id":7,"product_full_info":{"unit_price":5,"discount":0,"tax":"n/a"}}])")
                                                 << true << std::optional<qint64>(7);
        QTest::newRow("id as text") << QByteArray(R"([{"product_id":"7"}])") << false << std::optional<qint64>();
        QTest::newRow("stock as text") << QByteArray(R"([{"product_id":7,"product_full_info":{"unit_price":5,"discount":0,"current_stock":"4"}}])")
                                       << false << std::optional<qint64>();
        QTest::newRow("object, not a list") << QByteArray(R"({"product_id":7})") << false << std::optional<qint64>();
    }

    void readers()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        QFETCH(std::optional<qint64>, productId);
        // The parse result is unwrapped at once, so rows must be well-formed JSON; what is under
        // test is the step from document to records.
        const JsonDocument document = JsonDocument::parse(json).value();
        const auto list = readRecord<RecordList<WishlistModel>>(document);
        // A failed QCOMPARE returns from the function, so the list is not touched below unless it
        // was really read.
        QCOMPARE(list.has_value(), reads);
        if (reads)
            QCOMPARE(list->items.front().product_id, productId);
    }

    void requestsAsSent()
    {
        m_backend->onJson("POST", kAdd, Json{{"message", "added"}});
        m_backend->onJson("DELETE", kRemove, Json{{"message", "removed"}});
        m_backend->onJson("GET", kList, listOf({3}));
        // Each call is waited for before the next begins, which fixes the order of the recorded
        // requests checked below.
        QCoro::waitFor(wish()->addWishList(42));
        QCoro::waitFor(wish()->removeWishList(42));
        QCoro::waitFor(wish()->getWishList());
        const QList<RecordedRequest> sent = m_backend->requests();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent[0].method, QByteArray("POST"));
        QCOMPARE(sent[0].path, kAdd);
        // The product id travels in the query string for both the POST and the DELETE, and their
        // bodies stay empty.
        QCOMPARE(sent[0].rawQuery, QStringLiteral("product_id=42"));
        QVERIFY(sent[0].body.isEmpty());
        QCOMPARE(sent[1].method, QByteArray("DELETE"));
        QCOMPARE(sent[1].path, kRemove);
        QCOMPARE(sent[1].rawQuery, QStringLiteral("product_id=42"));
        QVERIFY(sent[1].body.isEmpty());
        QCOMPARE(sent[2].method, QByteArray("GET"));
        QCOMPARE(sent[2].path, kList);
        QVERIFY(sent[2].rawQuery.isEmpty());
        // The ids now come from the loaded list: 42 was added and removed, and the answer holds
        // only 3.
        QCOMPARE(wish()->wishListProductIds, QList<int>{3});
        // The toasts carry the application's own text keys, not the backend's "added" and
        // "removed", and the list load adds none.
        QCOMPARE(m_wish->messages->toastTexts(),
                 QStringList({QStringLiteral("successfully_added_to_wishlist"),
                              QStringLiteral("successfully_removed_from_wishlist")}));
    }

    // The heart fills at the tap and empties again when the shop refuses, with its text.
    void refusalUndoesTheChange()
    {
        m_backend->on("POST", kAdd, [](const RecordedRequest &) {
            return delayed(Json{{"message", "Not allowed for this product"}}, 100, 403);
        });
        QSignalSpy changes(wish(), &ChangeNotifier::changed);
        // A QCoro task starts running when called and returns at its first suspension, so the id
        // is already in place on the next line although the answer is 100 ms away.
        QCoro::Task<void> tap = wish()->addWishList(9);
        QCOMPARE(wish()->wishListProductIds, QList<int>{9});
        QCOMPARE(changes.size(), 1);
        // A second tap while the first is on its way sends nothing.
        QCoro::waitFor(wish()->removeWishList(9));
        QCoro::waitFor(std::move(tap));
        QVERIFY(wish()->wishListProductIds.isEmpty());
        QVERIFY(wish()->pendingWishListChanges.empty());
        // Two steps are counted, the fill and the undo; the ignored second tap adds nothing.
        QCOMPARE(wish()->wishListRevision, 2);
        QCOMPARE(m_backend->requests().size(), 1);
        QCOMPARE(m_wish->messages->errorTexts(), QStringList{QStringLiteral("Not allowed for this product")});
    }

    // A removal takes the entry out of the loaded list only once the shop confirms.
    void confirmedRemovalLeavesTheList()
    {
        m_backend->onJson("GET", kList, listOf({1, 2}));
        QCoro::waitFor(wish()->getWishList());
        m_backend->on("DELETE", kRemove, [](const RecordedRequest &) { return delayed(Json{{"message", "ok"}}, 100); });
        QCoro::Task<void> tap = wish()->removeWishList(1);
        // The two views differ while the DELETE is in flight: the ids drop 1 at once, but the
        // loaded list keeps both entries until the answer arrives.
        QCOMPARE(wish()->wishListProductIds, QList<int>{2});
        QCOMPARE(wish()->wishList->size(), size_t(2));
        QCoro::waitFor(std::move(tap));
        QCOMPARE(wish()->wishList->size(), size_t(1));
        QCOMPARE(wish()->wishList->front().product_id, std::optional<qint64>(2));
    }

    // A list on its way while a change starts or ends is dropped; one asked for after the
    // change's answer is adopted, with changes still in flight laid over it.
    void overlappingListAnswersAreDropped()
    {
        m_backend->onJson("GET", kList, listOf({1}));
        QCoro::waitFor(wish()->getWishList());
        m_backend->on("GET", kList, [](const RecordedRequest &) { return delayed(listOf({1}), 150); });
        m_backend->onJson("POST", kAdd, Json{{"message", "ok"}});
        // This load answers after 150 ms, while the add below starts and finishes in the meantime.
        // Its answer {1} predates the add, and adopting it would wipe out 5.
        QCoro::Task<void> load = wish()->getWishList();
        QCoro::waitFor(wish()->addWishList(5));
        QCoro::waitFor(std::move(load));
        QCOMPARE(wish()->wishListProductIds, QList<int>({1, 5}));

        // Started after the answer: adopted (the shop's list no longer has 5).
        QCoro::waitFor(wish()->getWishList());
        QCOMPARE(wish()->wishListProductIds, QList<int>{1});

        // An answer that lacks a product still being added keeps its heart filled.
        m_backend->on("POST", kAdd, [](const RecordedRequest &) { return delayed(Json{{"message", "ok"}}, 300); });
        m_backend->onJson("GET", kList, listOf({1, 2}));
        QCoro::Task<void> adding = wish()->addWishList(8);
        QCoro::waitFor(wish()->getWishList());
        // The shop answers {1, 2} while the add of 8 is still waiting out its 300 ms, so the
        // result is the shop's ids followed by the pending one.
        QCOMPARE(wish()->wishListProductIds, QList<int>({1, 2, 8}));
        QCoro::waitFor(std::move(adding));
        // The confirmation neither drops 8 nor enters it twice.
        QCOMPARE(wish()->wishListProductIds, QList<int>({1, 2, 8}));
    }

    // Two list loads with no change between them, the first answer coming last: the
    // later load's list stays and the late one brings no redraw.
    void slowOlderListChangesNothing()
    {
        // Shared between the test and the handler, which holds its own copy of the pointer, so the
        // count stays valid as long as the handler does.
        auto asked = std::make_shared<int>(0);
        m_backend->on("GET", kList, [asked](const RecordedRequest &) {
            // The first request raises the count to 1 and gets {1} after 300 ms; the second raises
            // it to 2 and gets {2, 3} without delay, so the answers arrive in reverse order.
            const bool first = ++*asked == 1;
            return delayed(first ? listOf({1}) : listOf({2, 3}), first ? 300 : 0);
        });
        auto *older = new QCoro::Task<void>(wish()->getWishList());
        // Waits until the older request has reached the backend. Without this the newer load could
        // arrive first and receive the slow answer.
        QTRY_COMPARE(*asked, 1);
        QCoro::waitFor(wish()->getWishList());
        QCOMPARE(wish()->wishListProductIds, QList<int>({2, 3}));
        // Created after the newer list is in place, so it counts only what the late answer causes.
        QSignalSpy changed(wish(), &ChangeNotifier::changed);
        QCoro::waitFor(std::move(*older));
        delete older;
        QCOMPARE(changed.size(), 0);
        QCOMPARE(wish()->wishListProductIds, QList<int>({2, 3}));
        QCOMPARE(wish()->wishList->size(), size_t(2));
    }

    // The run's first load dropped by a change is made again once no change is in flight:
    // otherwise every other wished product would show an empty heart for the whole run.
    void droppedFirstLoadIsRepeated()
    {
        m_backend->on("GET", kList, [](const RecordedRequest &) { return delayed(listOf({1, 2}), 150); });
        m_backend->onJson("POST", kAdd, Json{{"message", "ok"}});
        QCoro::Task<void> load = wish()->getWishList();
        QCoro::waitFor(wish()->addWishList(2));
        QCoro::waitFor(std::move(load));
        // The awaited load ends without adopting its answer, because the add ran during its 150
        // ms. The list is still unset, not merely empty.
        QVERIFY(!wish()->wishList);
        // The controller repeats the load by itself and the test holds no task for it, hence the
        // polling instead of a waitFor.
        QTRY_VERIFY(wish()->wishList.has_value());
        QCOMPARE(wish()->wishListProductIds, QList<int>({1, 2}));
        QCOMPARE(m_backend->countTo(kList), 2);
    }

    // Three ways to fail: an error status with a readable message, valid JSON whose product_id has
    // the wrong type, and a body that is not JSON.
    void failedLoadKeepsTheState_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray(R"({"message":"down"})");
        QTest::newRow("unreadable") << 200 << QByteArray(R"([{"product_id":"x"}])");
        QTest::newRow("html") << 200 << QByteArray("<html>oops</html>");
    }

    void failedLoadKeepsTheState()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // A good load comes first, so there is a state to lose: the ids must still be {4} after
        // the failed one.
        m_backend->onJson("GET", kList, listOf({4}));
        QCoro::waitFor(wish()->getWishList());
        m_backend->on("GET", kList, [status, body](const RecordedRequest &) {
            // The HTML body is labelled application/json too, so it has to be refused for its
            // content. Each row must end in exactly one error message.
            return FakeResponse::text(body, status, "application/json");
        });
        QCoro::waitFor(wish()->getWishList());
        QCOMPARE(wish()->wishListProductIds, QList<int>{4});
        QCOMPARE(m_wish->messages->errorTexts().size(), 1);
    }

    // What one person wished does not show to the next one at the same computer.
    void forgetEmptiesAndDropsLateAnswers()
    {
        m_backend->onJson("GET", kList, listOf({1}));
        QCoro::waitFor(wish()->getWishList());
        m_backend->on("POST", kAdd, [](const RecordedRequest &) { return delayed(Json{{"message", "ok"}}, 100); });
        QCoro::Task<void> tap = wish()->addWishList(3);
        // Called while the add of 3 is still in flight. It empties the ids and the list at once,
        // and the later success must neither bring 3 back nor show a toast.
        wish()->forget();
        QVERIFY(wish()->wishListProductIds.isEmpty());
        QVERIFY(!wish()->wishList);
        QCoro::waitFor(std::move(tap));
        QVERIFY(wish()->wishListProductIds.isEmpty());
        QVERIFY(m_wish->messages->toastTexts().isEmpty());
    }

    // Without an id the call ends before anything is sent or changed, which the untouched revision
    // shows.
    void nothingForAnEmptyId()
    {
        QCoro::waitFor(wish()->addWishList(std::nullopt));
        QVERIFY(m_backend->requests().isEmpty());
        QCOMPARE(wish()->wishListRevision, 0);
    }

    // The heart on a page: a guest gets the sign-in sheet and nothing is sent; a customer's
    // tap fills it at once.
    void heartTaps()
    {
        // The base URL has to be stored before ::init runs, so that the application's own client
        // talks to this test's backend.
        SettingsStore seed(SettingsStore::defaultPath());
        seed.setString(QString::fromLatin1(AppConstants::baseUrlKey), m_backend->baseUrl());
        seed.sync();
        QString error;
        // The leading :: is needed because the class has its own init() slot, which would hide the
        // application's function.
        QVERIFY2(QCoro::waitFor(::init(&error)), qPrintable(error));
        {
            // The inner scope destroys the window and its widgets before the navigator key and the
            // container are reset below.
            TestWindow window;
            auto *page = new QWidget;
            auto *heart = new FavouriteButtonWidget(12, true, page);
            window.navigator->push(page, QStringLiteral("page"));
            window.widget.show();
            QCOMPARE(heart->sizeHint(), QSize(28, 28));
            QVERIFY(!heart->isFilled());

            QTest::mouseClick(heart, Qt::LeftButton);
            QVERIFY(qobject_cast<NotLoggedInBottomSheetWidget *>(window.navigator->topOverlay()));
            QVERIFY(m_backend->requests().isEmpty());
            window.navigator->closeOverlay(window.navigator->topOverlay());

            // Signing in takes two steps here: the stored token turns the guest into a customer,
            // and the header update puts the token on requests, as the Authorization check
            // confirms.
            sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok"));
            sl.get<DioClient>()->updateHeader(QStringLiteral("tok"), std::nullopt);
            m_backend->on("POST", kAdd, [](const RecordedRequest &) { return delayed(Json{{"message", "ok"}}, 100); });
            QTest::mouseClick(heart, Qt::LeftButton);
            // Checked straight after the click, before the delayed answer can arrive, so the fill
            // cannot come from the shop's confirmation.
            QVERIFY(heart->isFilled());
            QTRY_COMPARE(m_backend->countTo(kAdd), 1);
            QCOMPARE(m_backend->requestsTo(kAdd).front().header("Authorization"), QByteArray("Bearer tok"));
            // The heart works with the application's controller found through the navigator's
            // context, not with the one in m_wish, so its pending changes are the ones to wait
            // for.
            auto *wishes = navigatorKey.currentContext()->read<WishListController>();
            QTRY_VERIFY(wishes->pendingWishListChanges.empty());
            QVERIFY(heart->isFilled());
        }
        // Both are global and would otherwise carry this test's session into whatever runs next in
        // the process.
        navigatorKey.reset();
        sl.reset();
    }
};

// The Q_OBJECT class is declared in a .cpp file, so moc's output has to be included after it for
// the slots to be found.
QORVEL_TEST_MAIN(TestWishlist)
#include "tst_wishlist.moc"
