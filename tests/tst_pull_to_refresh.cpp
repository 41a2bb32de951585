// The shared refresh of a page: the button, F5 and the wheel pushed past the top start
// the page's refresh, one at a time. On its own over a scroll area, then on the pages
// that use it (the home, the wishlist, the restock requests, the flash deal, a product's
// page): ten clicks, F5s or pulls while the first refresh waits for its answer make one
// reload.
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/pull_to_refresh.h"
#include "data/local/settings_store.h"
#include "features/deal/screens/flash_deal_screen_view.h"
#include "features/home/screens/home_screens.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/restock/screens/restock_list_screen.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "features/wishlist/screens/wish_list_screen.h"
#include "helper/fire_and_forget.h"
#include "helper/json_full.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <QCoro/QCoroSignal>

namespace {

// What a test's refresh waits for.
class Gate final : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Lets the refreshes suspended at this gate go on. An emission is not remembered: a refresh
    // that arrives later waits for the next one.
    void open();
};

// The body runs at once up to its first co_await, so `runs` has grown by the time the trigger
// returns and tests can compare it without waiting. The gate comes as a QPointer, copied into the
// coroutine; with no gate the refresh ends straight away.
QCoro::Task<> waitAtTheGate(QPointer<Gate> gate, int *runs)
{
    ++*runs;
    if (gate)
        co_await qCoro(gate.data(), &Gate::open);
}

// One notch of the wheel turned up over `area`.
void wheelUp(QAbstractScrollArea *area)
{
    // A scroll area gets its wheel events through its viewport, so the event goes there and not to
    // the area itself.
    QWidget *viewport = area->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // Qt counts a common wheel notch as 120 in the angle delta, positive when turned up. The pixel
    // delta stays empty, so the angle is all there is to go by.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent() delivers before it returns, so a caller can check the result on its next line.
    QCoreApplication::sendEvent(viewport, &wheel);
}

// A pull: the wheel pushed on past the top, as far as a refresh needs.
void pull(QAbstractScrollArea *area)
{
    // Rounds up to whole notches: a threshold of 300 would send three (at 0, 120 and 240), 360 in
    // all.
    for (int push = 0; push < PullToRefresh::overscrollToRefresh; push += 120)
        wheelUp(area);
}

// One restock request of the customer, as the list answers it.
nlohmann::ordered_json restockRequest()
{
    // The product's id is repeated as product_id in the request around it; keep the two equal when
    // changing either.
    const nlohmann::ordered_json product{{"id", 1001},          {"name", "Product 1"}, {"slug", "p-1"},
                                         {"unit_price", 50.0}, {"discount", 0},       {"discount_type", "percent"}};
    return {{"id", 1},
            {"product_id", 1001},
            {"variant", ""},
            {"created_at", "2026-01-01"},
            {"updated_at", "2026-01-01"},
            {"fcm_topic", "restock_1"},
            {"restock_product_customers_count", 2},
            {"product", product}};
}

enum class Trigger { click, key, wheel };

// A page with a long scroll area and a PullToRefresh whose refresh waits at a gate.
struct TestPage
{
    // The page owns the scroll area and the button once its layout has taken them in, so the
    // destructor needs no delete for them. The gate and the counter live beside the page, where
    // the refresh can reach them through `this`.
    QWidget page;
    QScrollArea *area = new QScrollArea;
    Gate gate;
    int runs = 0;
    PullToRefresh *pull = nullptr;

    TestPage()
    {
        auto *layout = new QVBoxLayout(&page);
        auto *content = new QWidget;
        // Far taller than the 600 pixels of the page, so that there is a range to scroll in;
        // wheelPushedPastTheTop() moves the bar to 200.
        content->setMinimumHeight(3000);
        area->setWidget(content);
        area->setWidgetResizable(true);
        pull = new PullToRefresh(&page, [this] { return waitAtTheGate(&gate, &runs); });
        pull->attach(area);
        layout->addWidget(pull->button());
        pull->button()->show();
        layout->addWidget(area);
        page.resize(400, 600);
        page.show();
    }
};

} // namespace

// Lets QTest carry the enum in a data column and QFETCH read it back. The macro has to stand at
// global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Trigger)

class TestPullToRefresh : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Owned by the test: made anew by init() and deleted by cleanup() for each data row.
    Navigator *m_nav = nullptr;

    // F5 needs an active window, so the cases call this before they send keys. A failing QVERIFY
    // returns from this helper alone: the failure is recorded, but the calling case goes on.
    static void activate(QWidget *window)
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // Ten of `trigger` on a page whose refresh is under way.
    static void tenTimes(Trigger trigger, QWidget *page, QToolButton *button, QAbstractScrollArea *area)
    {
        // A click on a disabled button does nothing, so the click rows rest on the button being
        // disabled. Each wheel turn is a whole pull, enough to start a refresh by itself if none
        // were running.
        for (int i = 0; i < 10; ++i) {
            switch (trigger) {
            case Trigger::click:
                button->click();
                break;
            case Trigger::key:
                QTest::keyClick(page, Qt::Key_F5);
                break;
            case Trigger::wheel:
                pull(area);
                break;
            }
        }
    }

    // One complete act of the user: for the wheel that is a full pull past the threshold, not a
    // single notch.
    static void once(Trigger trigger, QWidget *page, QToolButton *button, QAbstractScrollArea *area)
    {
        switch (trigger) {
        case Trigger::click:
            button->click();
            break;
        case Trigger::key:
            QTest::keyClick(page, Qt::Key_F5);
            break;
        case Trigger::wheel:
            pull(area);
            break;
        }
    }

    static void triggers()
    {
        // Shared by the _data slots, so each of their cases runs three times, with init() and
        // cleanup() around every row.
        QTest::addColumn<Trigger>("trigger");
        QTest::newRow("click") << Trigger::click;
        QTest::newRow("F5") << Trigger::key;
        QTest::newRow("wheel") << Trigger::wheel;
    }

    void signIn()
    {
        // Writes the token straight into the settings, without a login request. Call it before
        // pushing the page; init() removes the token again for the next row.
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
    }

    // `path` answers at once until `holding` is set, then its answers wait for the test.
    void answerThenHold(const QString &path, const nlohmann::ordered_json &body, std::shared_ptr<bool> holding)
    {
        // The handler stays with the backend after the case has ended, so it copies the body and
        // shares the flag. The flag is read as each request arrives: changing it affects later
        // answers, while those already held wait for releaseHeld().
        m_backend.on("GET", path, [body, holding](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(body);
            response.held = *holding;
            return response;
        });
    }

    // The common part of the pages' cases: with the answers to `path` held, the first
    // trigger starts one reload and ten more start nothing; once it ends, a refresh runs
    // again.
    void oneReloadAtATime(Trigger trigger, QWidget *page, QToolButton *button, QAbstractScrollArea *area,
                          PullToRefresh *refresh, const QString &path, std::shared_ptr<bool> holding)
    {
        // Opening the page may have asked for `path` already, so counts are taken from here. With
        // 1 before, the count must be 2 during and after the first reload, and 3 after the last.
        const int before = m_backend.countTo(path);
        *holding = true;
        QSignalSpy finished(refresh, &PullToRefresh::finished);
        once(trigger, page, button, area);
        // Checked without waiting: the refresh has to be marked as running before the trigger
        // returns, or a quick second trigger could slip in.
        QVERIFY(refresh->isRefreshing());
        QVERIFY(refresh->indicator()->isVisible());
        QVERIFY(!button->isEnabled());
        // The request reaches the backend through the event loop. Waiting until its answer is held
        // makes sure the ten triggers fall in the middle of the reload.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        tenTimes(trigger, page, button, area);
        // Gives work queued by the ten triggers a turn before the requests are counted.
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(path), before + 1);
        QCOMPARE(m_backend.heldCount(), 1);
        *holding = false;
        // The flag is cleared first, so that requests made from now on are answered at once. The
        // return value shows that one answer was waiting and no more.
        QCOMPARE(m_backend.releaseHeld(), 1);
        QTRY_COMPARE(finished.size(), 1);

        QVERIFY(!refresh->isRefreshing());
        QVERIFY(!refresh->indicator()->isVisible());
        QVERIFY(button->isEnabled());
        // Still one more than before: the ten triggers were dropped, not saved up to run after the
        // first refresh.
        QCOMPARE(m_backend.countTo(path), before + 1);
        // Over: the next one reloads again (the key reaches an active window only).
        activate(page->window());
        once(trigger, page, button, area);
        // The spy keeps counting from the first refresh, so the second one brings it to 2.
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(m_backend.countTo(path), before + 2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to be running before the program is started against it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(1280, 800);
        // A token left by a signed-in case would otherwise carry over, as the settings are not
        // renewed with the navigator.
        sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken));
        runController<WishListController>()->forget();
    }

    void cleanup()
    {
        // A case that failed halfway may leave an answer held. Left there, it would add to
        // heldCount() in the next row, where exactly 1 is expected.
        m_backend.releaseHeld();
        delete m_nav;
        m_nav = nullptr;
        navigatorKey.reset();
    }

    // --- On its own ---

    void oneRefreshAtATime_data() { triggers(); }

    void oneRefreshAtATime()
    {
        QFETCH(Trigger, trigger);
        TestPage test;
        activate(&test.page);
        QSignalSpy started(test.pull, &PullToRefresh::started);
        QSignalSpy finished(test.pull, &PullToRefresh::finished);
        once(trigger, &test.page, test.pull->button(), test.area);
        QCOMPARE(test.runs, 1);
        QVERIFY(test.pull->isRefreshing());
        QVERIFY(test.pull->indicator()->isVisible());
        QVERIFY(!test.pull->button()->isEnabled());
        tenTimes(trigger, &test.page, test.pull->button(), test.area);
        // The awaited form too starts nothing while one runs.
        QCoro::waitFor(test.pull->refresh());
        QCOMPARE(test.runs, 1);
        QCOMPARE(started.size(), 1);
        Q_EMIT test.gate.open();
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!test.pull->isRefreshing());
        QVERIFY(!test.pull->indicator()->isVisible());
        QVERIFY(test.pull->button()->isEnabled());
        once(trigger, &test.page, test.pull->button(), test.area);
        QCOMPARE(test.runs, 2);
    }

    // The wheel refreshes only pushed on past the top: not with one notch, not turned
    // down, not while the page is scrolled down; and a turn down in between starts the
    // count again.
    void wheelPushedPastTheTop()
    {
        TestPage test;
        wheelUp(test.area);
        QCOMPARE(test.runs, 0);
        QWidget *viewport = test.area->viewport();
        QWheelEvent down(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &down);
        // The turn down may have scrolled the page. Back at the top, the next notch is again a
        // push past the edge; after 120 up and 120 down it counts as 120, not as 240.
        test.area->verticalScrollBar()->setValue(0);
        wheelUp(test.area);
        QCOMPARE(test.runs, 0);
        test.area->verticalScrollBar()->setValue(200);
        // From 200 the notches first scroll the page up, and what may be left past the top is too
        // little to start a refresh.
        pull(test.area);
        QCOMPARE(test.runs, 0);
        test.area->verticalScrollBar()->setValue(0);
        pull(test.area);
        QCOMPARE(test.runs, 1);
        Q_EMIT test.gate.open();
    }

    // Off, nothing starts it: a page that offers no refresh.
    void offStartsNothing_data() { triggers(); }

    void offStartsNothing()
    {
        QFETCH(Trigger, trigger);
        TestPage test;
        activate(&test.page);
        test.pull->setEnabled(false);
        once(trigger, &test.page, test.pull->button(), test.area);
        // With refreshing off the awaited form returns at once. Had it started a run, this would
        // wait forever, since nothing in this case opens the gate.
        QCoro::waitFor(test.pull->refresh());
        QCOMPARE(test.runs, 0);
        QVERIFY(!test.pull->indicator()->isVisible());
    }

    // A page closed while its refresh runs: the refresh ends without touching it.
    void pageClosedWhileItRefreshes()
    {
        // The gate and the counter are locals outside the page, so they are still there when the
        // page is deleted and the waiting refresh goes on.
        Gate gate;
        int runs = 0;
        auto *page = new QWidget;
        auto *pull = new PullToRefresh(page, [&gate, &runs] { return waitAtTheGate(&gate, &runs); });
        pull->start();
        QCOMPARE(runs, 1);
        delete page;
        // Wakes the suspended refresh after its page and PullToRefresh are gone; getting past this
        // line without a crash is the main check.
        Q_EMIT gate.open();
        QCOMPARE(runs, 1);
    }

    // --- The pages on it ---

    void homeReloadsOnce_data() { triggers(); }

    void homeReloadsOnce()
    {
        QFETCH(Trigger, trigger);
        // The categories come with every reload of the home; held, the refresh waits.
        auto holding = std::make_shared<bool>(false);
        // Set up before the page is pushed, so that its first load already gets this answer. An
        // empty list will do, as only the requests are counted.
        answerThenHold(QStringLiteral("/api/v1/categories"), nlohmann::ordered_json::array(), holding);
        auto *home = new HomePage;
        m_nav->push(home, QStringLiteral("HomePage"));
        activate(m_nav->window());
        QTRY_VERIFY(home->refreshButton()->isVisible());
        oneReloadAtATime(trigger, home, home->refreshButton(), home->scrollArea(), home->pullToRefresh(),
                         QStringLiteral("/api/v1/categories"), holding);
    }

    void wishlistReloadsOnce_data() { triggers(); }

    void wishlistReloadsOnce()
    {
        QFETCH(Trigger, trigger);
        signIn();
        const QString path = QStringLiteral("/api/v1/customer/wish-list");
        auto holding = std::make_shared<bool>(false);
        const nlohmann::ordered_json product{{"id", 1},           {"name", "Product 1"}, {"slug", "p-1"},
                                             {"unit_price", 100.0}, {"discount", 0},       {"discount_type", "percent"}};
        answerThenHold(path,
                       nlohmann::ordered_json::array({{{"id", 501}, {"product_id", 1}, {"product_full_info", product}}}),
                       holding);
        m_nav->pushNamed(QStringLiteral("WishListScreen"));
        auto *screen = qobject_cast<WishListScreen *>(m_nav->topPage());
        QVERIFY(screen);
        activate(m_nav->window());
        // The stack's current widget is taken as the scroll area below, so the list must be
        // showing first; the cast gives null for a widget of another kind.
        QTRY_COMPARE(screen->state(), WishListScreen::State::list);
        auto *area = qobject_cast<QAbstractScrollArea *>(screen->findChild<QStackedWidget *>()->currentWidget());
        QVERIFY(area);
        oneReloadAtATime(trigger, screen, screen->refreshButton(), area, screen->pullToRefresh(), path, holding);
    }

    void restockListReloadsOnce_data() { triggers(); }

    void restockListReloadsOnce()
    {
        QFETCH(Trigger, trigger);
        signIn();
        const QString path = QStringLiteral("/api/v1/customer/restock-requests/list");
        auto holding = std::make_shared<bool>(false);
        // One request in total with a limit of 10: the whole list fits in one answer, so a reload
        // is a single request to this path.
        answerThenHold(path,
                       nlohmann::ordered_json{{"total_size", 1},
                                              {"limit", "10"},
                                              {"offset", "1"},
                                              {"data", nlohmann::ordered_json::array({restockRequest()})}},
                       holding);
        m_nav->pushNamed(QStringLiteral("RestockListScreen"));
        auto *screen = qobject_cast<RestockListScreen *>(m_nav->topPage());
        QVERIFY(screen);
        activate(m_nav->window());
        QTRY_COMPARE(screen->state(), RestockListScreen::State::list);
        oneReloadAtATime(trigger, screen, screen->refreshButton(), screen->scrollArea(), screen->pullToRefresh(), path,
                         holding);
    }

    void flashDealReloadsOnce_data() { triggers(); }

    void flashDealReloadsOnce()
    {
        QFETCH(Trigger, trigger);
        const QString path = QStringLiteral("/api/v1/flash-deals");
        auto holding = std::make_shared<bool>(false);
        answerThenHold(path, nlohmann::ordered_json::array(), holding);
        auto *screen = new FlashDealScreenView;
        m_nav->push(screen, QStringLiteral("FlashDealScreenView"));
        activate(m_nav->window());
        // Found by its object name, which has to stay the same in the screen.
        auto *area = screen->findChild<QScrollArea *>(QStringLiteral("flashDealScroll"));
        QVERIFY(area);
        auto *pull = screen->findChild<PullToRefresh *>();
        QVERIFY(pull);
        oneReloadAtATime(trigger, screen, screen->refreshButton(), area, pull, path, holding);
    }

    // The product page's refresh lasts until the product's own answer is in.
    void productPageReloadsOnce_data() { triggers(); }

    void productPageReloadsOnce()
    {
        QFETCH(Trigger, trigger);
        const QString path = QStringLiteral("/api/v1/products/details/linen-shirt");
        auto holding = std::make_shared<bool>(false);
        answerThenHold(path,
                       nlohmann::ordered_json{{"id", 301},
                                              {"added_by", "seller"},
                                              {"user_id", 4},
                                              {"name", "Linen shirt"},
                                              {"product_type", "physical"},
                                              {"variant_product", 0},
                                              {"attributes", nlohmann::ordered_json::array()},
                                              {"unit_price", 50},
                                              {"purchase_price", 40},
                                              {"tax", 5},
                                              {"tax_model", "exclude"},
                                              {"discount", 0},
                                              {"discount_type", "flat"},
                                              {"current_stock", 9},
                                              {"minimum_order_qty", 1},
                                              {"request_status", 1},
                                              {"shipping_cost", 0},
                                              {"reviews_count", 0},
                                              {"reviews", nlohmann::ordered_json::array()}},
                       holding);
        // The slug has to match the end of `path`, and 301 the id in the answer, for the page to
        // load this record.
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{301, QStringLiteral("linen-shirt")});
        auto *screen = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QVERIFY(screen);
        activate(m_nav->window());
        // The first load must be over before the count is taken, or its own request could be
        // mistaken for the reload.
        QTRY_VERIFY(screen->showsRecord());
        auto *pull = screen->findChild<PullToRefresh *>();
        QVERIFY(pull);
        auto *area = screen->findChild<QScrollArea *>();
        QVERIFY(area);
        oneReloadAtATime(trigger, screen, pull->button(), area, pull, path, holding);
    }
};

QORVEL_TEST_MAIN(TestPullToRefresh)
#include "tst_pull_to_refresh.moc"
