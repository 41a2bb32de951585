// The restock requests: the page record, the requests, the controller's silent
// failures and the list screen offscreen (paging, deleting, clearing, leaving).
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_loader_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/link_button_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/paging_footer.h"
#include "common/basewidget/toast_host.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "common/shimmer/address_shimmer_widget.h"
#include "core/money/price_converter.h"
#include "features/restock/controllers/restock_controller.h"
#include "features/restock/domain/models/restock_product_model.h"
#include "features/restock/domain/repositories/restock_repository.h"
#include "features/restock/screens/restock_list_screen.h"
#include "features/restock/widgets/delete_restock_custom_bottom_sheet_widget.h"
#include "features/restock/widgets/restock_list_item_widget.h"
#include "helper/json_full.h"
#include "utill/app_constants.h"

#include "shown_currency.h"
#include "fake_backend.h"
#include "money_testing.h"
#include "recording_navigation.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Handlers are set and requests counted by these two paths.
const QString kList = QStringLiteral("/api/v1/customer/restock-requests/list");
const QString kDelete = QStringLiteral("/api/v1/customer/restock-requests/delete");

// One request as the shop sends it. The id decides the variations: odd ids have 10 percent off,
// and multiples of 3 have the variant "Red-M". So 3 has both, 4 has neither, and 6 has just the
// variant.
Json request(int id)
{
    Json product = {{"id", 1000 + id}, {"name", "Product " + std::to_string(id)}, {"slug", "p-" + std::to_string(id)},
                    {"unit_price", 50.0}, {"discount", id % 2 ? 10 : 0}, {"discount_type", "percent"}};
    return Json{{"id", id},
                {"product_id", 1000 + id},
                {"variant", id % 3 ? "" : "Red-M"},
                {"created_at", "2026-01-01"},
                {"updated_at", "2026-01-01"},
                {"fcm_topic", "restock_" + std::to_string(id)},
                {"restock_product_customers_count", 2},
                {"product", product}};
}

// The shop's list of `total` requests (ids 1..total), paged or whole, that forgets
// deleted ones.
struct ShopRequests
{
    QList<int> ids;

    explicit ShopRequests(int total)
    {
        for (int id = 1; id <= total; ++id)
            ids << id;
    }

    // A request with a limit gets a page of ten; one without gets the whole list. offset is a page
    // number that starts at 1, not a count of rows.
    FakeResponse page(const RecordedRequest &request) const
    {
        const bool paged = !request.queryValue(QStringLiteral("limit")).isEmpty();
        const int offset = request.queryValue(QStringLiteral("offset")).toInt();
        const int limit = paged ? 10 : int(ids.size());
        Json data = Json::array();
        // With 23 requests, page 3 starts at index 20 and stops at 23, before its full end of 30,
        // so it holds three rows. The parameter hides the function of the same name, hence
        // ::request in the body.
        for (int i = (paged ? (offset - 1) * limit : 0); i < ids.size() && i < (paged ? offset * limit : ids.size()); ++i)
            data.push_back(::request(ids[i]));
        // limit and offset are sent as texts, because the page record refuses them as numbers (see
        // records_data); total_size is a number.
        return FakeResponse::json(Json{{"total_size", ids.size()},
                                       {"limit", std::to_string(limit)},
                                       {"offset", std::to_string(offset)},
                                       {"data", data}});
    }
};

} // namespace

class TestRestock : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Made by init() and deleted by cleanup(), so pages and rows taken from it are valid within
    // one test only.
    Navigator *m_nav = nullptr;
    // The list behind the current handlers, kept for tests that set a handler of their own over
    // the same data.
    std::shared_ptr<ShopRequests> m_shop;

    RestockController *restock() const { return runController<RestockController>(); }
    // Sets up a shop with the given number of requests that answers the list and delete calls.
    void serve(int total)
    {
        m_shop = std::make_shared<ShopRequests>(total);
        // The handlers hold a shared pointer of their own, so they keep working on this shop even
        // if m_shop is given another one later.
        auto shop = m_shop;
        m_backend.on("GET", kList, [shop](const RecordedRequest &r) { return shop->page(r); });
        m_backend.on("POST", kDelete, [shop](const RecordedRequest &r) {
            const Json body = r.json();
            // When all are deleted, the id in the body is null, so it is read as a text in the
            // other branch alone. There "2" becomes the number 2, and an id the list does not have
            // removes nothing.
            if (body["type"] == "all")
                shop->ids.clear();
            else
                shop->ids.removeAll(QString::fromStdString(body["id"].get<std::string>()).toInt());
            return FakeResponse::json(Json{{"message", "deleted"}});
        });
    }
    // Opens the page by its route, as the program does. The result is null if another kind of page
    // ended up on top.
    RestockListScreen *openScreen()
    {
        m_nav->pushNamed(QStringLiteral("RestockListScreen"));
        m_nav->show();
        return qobject_cast<RestockListScreen *>(m_nav->topPage());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        // The program is started once for all tests; init() then gives each of them a fresh
        // navigator.
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        // The size decides how many rows fit, and with that whether the list has to be scrolled
        // before it asks for more.
        m_nav->resize(400, 600);
        // The page shows a guest the sign-in view instead of the list, so a token is stored first.
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
        // Drops a page of requests held from an earlier test; otherwise the screen would start
        // with those rows instead of its placeholder.
        restock()->forget();
    }

    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
    }

    void records_data()
    {
        // reads tells whether the record is accepted at all, and offset what offsetNumber() then
        // gives.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<std::optional<int>>("offset");
        QTest::newRow("texts") << QByteArray(R"({"total_size":2,"limit":"10","offset":"1","data":[]})") << true
                               << std::optional<int>(1);
        // A number where a text is expected refuses the whole page. A text that is no number, as
        // in "offset no number" below, is accepted and just gives no page number.
        QTest::newRow("offset a number") << QByteArray(R"({"total_size":2,"limit":"10","offset":1})") << false
                                         << std::optional<int>();
        QTest::newRow("limit a number") << QByteArray(R"({"total_size":2,"limit":10,"offset":"1"})") << false
                                        << std::optional<int>();
        QTest::newRow("offset no number") << QByteArray(R"({"total_size":2,"limit":"10","offset":"first"})") << true
                                          << std::optional<int>();
        QTest::newRow("data null") << QByteArray(R"({"total_size":0,"data":null})") << true << std::optional<int>();
        // One bad request inside data makes the whole page unreadable, while a null product or
        // variant is allowed, as the next row shows.
        QTest::newRow("request id as text") << QByteArray(R"({"data":[{"id":"1"}]})") << false << std::optional<int>();
        QTest::newRow("null product") << QByteArray(R"({"data":[{"id":1,"variant":null,"product":null}]})") << true
                                      << std::optional<int>();
    }

    void records()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        QFETCH(std::optional<int>, offset);
        const JsonDocument document = JsonDocument::parse(json).value();
        const std::optional<RestockProductModel> page = readRecord<RestockProductModel>(document.root());
        QCOMPARE(page.has_value(), reads);
        // A refused record leaves page empty, so there is nothing to ask for an offset.
        if (reads)
            QCOMPARE(page->offsetNumber(), offset);
        // Written back, a request has its own fields in this order but not its product. Id 3 is
        // used because it has a variant.
        Data d = *readRecord<Data>(JsonValue(request(3)));
        QCOMPARE(d.toJson().dump(),
                 std::string(R"({"id":3,"product_id":1003,"variant":"Red-M","created_at":"2026-01-01","updated_at":"2026-01-01","fcm_topic":"restock_3","restock_product_customers_count":2})"));
    }

    void requestsAsSent()
    {
        // The shop has ids 1 to 3, so deleting "12" below takes nothing from it, but the request
        // as sent can still be checked.
        serve(3);
        QCoro::waitFor(restock()->getRestockProductList(1));
        // The second argument asks for the whole list, which leaves limit out of the query.
        QCoro::waitFor(restock()->getRestockProductList(1, true));
        QCoro::waitFor(restock()->deleteRestockProduct(QStringLiteral("12"), QString(), 0));
        // A missing id is sent as null, not left out of the body.
        QCoro::waitFor(restock()->deleteRestockProduct(std::nullopt, QStringLiteral("all"), std::nullopt));
        const QList<RecordedRequest> lists = m_backend.requestsTo(kList);
        // Taken after both deletions: two list requests mean that no deletion had made the
        // controller fetch the list again. The empty page checked at the end therefore comes from
        // the controller itself.
        QCOMPARE(lists.size(), 2);
        QCOMPARE(lists[0].method, QByteArray("GET"));
        QCOMPARE(lists[0].rawQuery, QStringLiteral("limit=10&offset=1"));
        QCOMPARE(lists[1].rawQuery, QStringLiteral("offset=1"));
        const QList<RecordedRequest> deletes = m_backend.requestsTo(kDelete);
        QCOMPARE(deletes[0].method, QByteArray("POST"));
        QCOMPARE(deletes[0].body, QByteArray(R"({"type":"","id":"12"})"));
        QCOMPARE(deletes[1].body, QByteArray(R"({"type":"all","id":null})"));
        QCOMPARE(restock()->restockProductModel->total_size, qint64(0));
        QVERIFY(restock()->restockProductModel->data->empty());
    }

    void failuresAreSilent()
    {
        serve(3);
        // A first load that succeeds, so that there is something the failures could destroy.
        QCoro::waitFor(restock()->getRestockProductList(1));
        m_backend.onJson("GET", kList, Json{{"message", "down"}}, 500);
        m_backend.onJson("POST", kDelete, Json{{"message", "no"}}, 403);
        // Attached after the good load, so it counts the signals of the two failed calls alone.
        // Neither may notify, and the three requests must still be held.
        QSignalSpy changes(restock(), &ChangeNotifier::changed);
        QCoro::waitFor(restock()->getRestockProductList(1));
        QCoro::waitFor(restock()->deleteRestockProduct(QStringLiteral("1"), QString(), 0));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(restock()->restockProductModel->data->size(), size_t(3));
    }

    void pagesOfTenAndDeletions()
    {
        // 23 requests make pages of 10, 10 and 3.
        serve(23);
        RestockListScreen *screen = openScreen();
        QVERIFY(screen);
        // Checked before the event loop has run, so no answer can have arrived yet.
        QCOMPARE(screen->state(), RestockListScreen::State::loading);
        // Page 1 (a busy machine may lay it out late enough for the list to ask for
        // page 2 by itself while the window still looks unfilled).
        QTRY_VERIFY(screen->rows().size() >= 10);
        // Compares the count at the end of the label and leaves the words before it out.
        QCOMPARE(screen->countLabel()->text().right(4), QStringLiteral("(23)"));
        QCOMPARE(screen->pager()->pageCount(), 3);
        // Scrolling to the end asks for page 2, then page 3, then nothing more.
        for (int expected : {20, 23}) {
            QTRY_VERIFY(!screen->pager()->isLoading());
            // The list may already have fetched this page by itself, in which case there is
            // nothing to scroll for.
            if (screen->rows().size() >= expected)
                continue;
            QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
            // The scroll bar has no range until the rows are laid out, and setting its value
            // before that would do nothing.
            QTRY_VERIFY(bar->maximum() > 0 || screen->rows().size() == expected);
            bar->setValue(bar->maximum());
            QTRY_COMPARE(screen->rows().size(), expected);
        }
        // The end of the last page asks for nothing (its checks run as events).
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        // A scroll bar signals a change only when its value differs, so it is moved off the end
        // before it is set there again.
        bar->setValue(bar->maximum() - 1);
        bar->setValue(bar->maximum());
        // Run twice, so that a check queued during the first round gets its turn as well.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(sent->countTo(kList), 0);
        // One request for each of the three pages over the whole test.
        QCOMPARE(m_backend.countTo(kList), 3);
        QCOMPARE(m_backend.requestsTo(kList).last().rawQuery, QStringLiteral("limit=10&offset=3"));

        // Deleting the second row: the count drops by one, the rows behind move up.
        RestockListItemWidget *second = screen->rows()[1];
        QCOMPARE(second->request().id, std::optional<qint64>(2));
        second->deleteButton()->click();
        auto *loader = qobject_cast<CustomLoaderWidget *>(m_nav->topOverlay());
        QVERIFY(loader);
        // Back cannot close the loading dialog.
        m_nav->handleBack();
        // The same dialog is still on top, so the deletion cannot be left half way.
        QCOMPARE(m_nav->topOverlay(), loader);
        QTRY_VERIFY(!m_nav->hasOverlay());
        QCOMPARE(m_nav->topPage(), screen);
        QCOMPARE(screen->rows().size(), 22);
        // Id 2 is gone and 3 has moved into its place.
        QCOMPARE(screen->rows()[1]->request().id, std::optional<qint64>(3));
        QCOMPARE(screen->countLabel()->text().right(4), QStringLiteral("(22)"));

        // A refused deletion closes its dialog and keeps the row, and the screen stays.
        m_backend.onJson("POST", kDelete, Json{{"message", "no"}}, 500);
        // The server now refuses. The dialog must close on a failure too, or the page would stay
        // blocked behind it.
        screen->rows()[0]->deleteButton()->click();
        QTRY_VERIFY(!m_nav->hasOverlay());
        QCOMPARE(m_nav->topPage(), screen);
        QCOMPARE(screen->rows().size(), 22);
    }

    // Page 2 fails once (the controller says nothing): a retry row stands under the
    // rows, the next scroll to the end or the row asks page 2 again, once however often
    // the end is reached while it loads; then page 3. Every request shows once, in order.
    void failedPageIsAskedAgain_data()
    {
        QTest::addColumn<bool>("byRetryRow");
        QTest::newRow("next scroll") << false;
        QTest::newRow("retry row") << true;
    }

    void failedPageIsAskedAgain()
    {
        QFETCH(bool, byRetryRow);
        serve(23);
        auto shop = m_shop;
        // Counts the failures still to come. It is shared, so the handler can lower it and later
        // calls see the new value.
        auto failures = std::make_shared<int>(1);
        m_backend.on("GET", kList, [shop, failures](const RecordedRequest &r) {
            // Only the first request for page 2 fails; the next one for it passes on to the shop's
            // normal answer.
            if (r.queryValue(QStringLiteral("offset")) == QLatin1String("2") && *failures > 0) {
                --*failures;
                return FakeResponse::json(Json{{"message", "gateway"}}, 502);
            }
            FakeResponse response = shop->page(r);
            // The delay keeps page 2 loading while the test reaches the end of the list again.
            response.delayMs = 50;
            return response;
        });
        // Ten rows more than fill this window: the list waits for the user to scroll.
        m_nav->resize(400, 300);
        RestockListScreen *screen = openScreen();
        PaginatedListView *pager = screen->pager();
        // Tells whether the list has already asked for page 2 by itself, so that the test does not
        // have to scroll for it.
        QSignalSpy asked(pager, &PaginatedListView::pageRequested);
        QTRY_VERIFY(screen->rows().size() >= 10);
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        // Waits until the list is idle and has a scroll range, then steps off the end and back
        // onto it so that the change is signalled.
        const auto toEnd = [&] {
            QTRY_VERIFY(!pager->isLoading());
            QTRY_VERIFY(bar->maximum() > 0);
            bar->setValue(bar->maximum() - 1);
            bar->setValue(bar->maximum());
        };
        // Page 2 is asked by the end of the rows, or by the list itself when it looked
        // whether the rows fill the page before they were laid out.
        QTRY_VERIFY(bar->maximum() > 0);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (asked.isEmpty())
            toEnd();
        QTRY_VERIFY(pager->isRetryShown());
        QCOMPARE(screen->rows().size(), 10);
        // The list remembers which page failed, and the retry asks for that one, not for the one
        // after.
        QCOMPARE(pager->failedPage(), std::optional<int>(2));

        // Counts requests as the client sends them, from here on, so the count does not depend on
        // how soon the server sees them.
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        if (byRetryRow) {
            pager->footer()->retryButton()->click();
        } else {
            bar->setValue(bar->maximum() - 1);
            bar->setValue(bar->maximum());
        }
        // Both ways to retry start loading at once, and the retry row goes away before the answer
        // comes.
        QVERIFY(pager->isLoading());
        QVERIFY(!pager->isRetryShown());
        // The end again, twice, while page 2 loads: still one request.
        bar->setValue(bar->maximum() - 1);
        bar->setValue(bar->maximum());
        bar->setValue(bar->maximum() - 1);
        bar->setValue(bar->maximum());
        QCOMPARE(sent->countTo(kList), 1);
        QTRY_COMPARE(screen->rows().size(), 20);
        toEnd();
        QTRY_COMPARE(screen->rows().size(), 23);
        QList<qint64> shown;
        for (RestockListItemWidget *row : screen->rows())
            shown << row->request().id.value_or(-1);
        QList<qint64> expected;
        for (int id = 1; id <= 23; ++id)
            expected << id;
        QCOMPARE(shown, expected);
        QStringList offsets;
        for (const RecordedRequest &r : m_backend.requestsTo(kList))
            offsets << r.queryValue(QStringLiteral("offset"));
        // Page 2 appears twice, the failed request and its retry. A page asked twice while loading
        // would make the list longer.
        QCOMPARE(offsets, (QStringList{"1", "2", "2", "3"}));
        QVERIFY(!pager->isRetryShown());
    }

    void clearAllThenLeave()
    {
        serve(5);
        // Puts a page below the list screen, so that going back has somewhere to go.
        m_nav->push(new QWidget);
        RestockListScreen *screen = openScreen();
        QTRY_COMPARE(screen->rows().size(), 5);
        screen->clearAllButton()->click();
        auto *sheet = qobject_cast<DeleteRestockCustomBottomSheetWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        sheet->confirmButton()->click();
        // The sheet closes on the click itself; the rows go later, once the deletion has been
        // answered.
        QVERIFY(!m_nav->hasOverlay());
        QTRY_COMPARE(screen->state(), RestockListScreen::State::empty);
        QCOMPARE(screen->emptyView()->messageKey(), QStringLiteral("product_not_found"));
        QCOMPARE(restock()->restockProductModel->total_size, qint64(0));
        // Leaving drops the empty page: the next visit starts with the placeholder.
        QVERIFY(m_nav->handleBack());
        // The controller outlives the screen, so an empty page left in it would make the next
        // visit open as empty instead of loading.
        QVERIFY(!restock()->restockProductModel);
        m_backend.on("GET", kList, [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json{{"total_size", 0}, {"offset", "1"}, {"data", Json::array()}});
            // Keeps the second visit on its placeholder long enough to be seen.
            response.delayMs = 300;
            return response;
        });
        RestockListScreen *again = openScreen();
        QCOMPARE(again->state(), RestockListScreen::State::loading);
        // The app bar's back does the same.
        QTRY_COMPARE(again->state(), RestockListScreen::State::empty);
        again->appBar()->goBack();
        QVERIFY(!restock()->restockProductModel);
    }

    void offlineShowsWhatIsHeld()
    {
        serve(4);
        // Fills the controller with all four requests before the screen exists.
        QCoro::waitFor(restock()->getRestockProductList(1, true));
        m_backend.onJson("GET", kList, Json{{"message", "gateway"}}, 502);
        RestockListScreen *screen = openScreen();
        QSignalSpy loaded(screen, &ListPageFrame::loaded);
        // The rows are there at once, from what the controller holds, before the page's own load
        // has been answered.
        QCOMPARE(screen->rows().size(), 4);
        // The page's own load ends with the failed answer handled.
        QVERIFY(loaded.wait());
        // One request filled the controller and one came from the page. The failed one takes no
        // rows away and shows no message.
        QCOMPARE(m_backend.countTo(kList), 2);
        QCOMPARE(screen->rows().size(), 4);
        QVERIFY(!m_nav->toastHost()->isShowing());
        QCOMPARE(m_nav->toastHost()->pendingCount(), 0);
    }

    // The backend ends the sign-in when the page refreshes: the requests of the person
    // who left go, and the page asks the guest to sign in instead of waiting on its
    // placeholder.
    void aSignInEndedUnderThePageAsksToSignIn()
    {
        serve(3);
        RestockListScreen *screen = openScreen();
        QTRY_COMPARE(screen->rows().size(), 3);
        m_backend.onJson("GET", kList,
                         Json{{"errors", Json::array({{{"code", "auth-001"}, {"message", "Unauthenticated."}}})}}, 401);
        // Attached after the first load is done, so the signal waited for below belongs to the
        // refresh.
        QSignalSpy loaded(screen, &ListPageFrame::loaded);
        screen->refreshButton()->click();
        QVERIFY(loaded.wait());
        // The 401 answer ends the sign-in, so the page must go to its guest view. Staying in the
        // loading state would leave the placeholder up for good, since nothing more is being
        // fetched.
        QCOMPARE(screen->state(), RestockListScreen::State::guest);
        // isVisibleTo asks whether the widget would show with the screen, which leaves out whether
        // the windows above it are shown.
        QVERIFY(screen->notLoggedIn()->isVisibleTo(screen));
        QVERIFY(!screen->shimmer()->isVisibleTo(screen));
        QVERIFY(screen->rows().isEmpty());
        QVERIFY(screen->refreshButton()->isHidden());
        QCOMPARE(m_nav->toastHost()->currentMessage(), QStringLiteral("Unauthenticated."));
        // The message is shown once; a second one waiting would mean that two places reported the
        // same failure.
        QCOMPARE(m_nav->toastHost()->pendingCount(), 0);
    }

    void rowsWithAndWithoutProduct()
    {
        Json bare = request(9);
        // Three rows that differ in what they lack: no product, a rating without a number, and a
        // rating sent as the text "4.25".
        bare["product"] = nullptr;
        Json nullRating = request(4);
        nullRating["product"]["rating"] = Json::array({{{"average", nullptr}}});
        Json rated = request(6);
        rated["product"]["rating"] = Json::array({{{"average", "4.25"}}});
        rated["product"]["reviews_count"] = 8;
        m_backend.onJson("GET", kList,
                         Json{{"total_size", 3}, {"limit", "10"}, {"offset", "x"}, {"data", {bare, nullRating, rated}}});
        RestockListScreen *screen = openScreen();
        QTRY_COMPARE(screen->rows().size(), 3);
        RestockListItemWidget *noProduct = screen->rows()[0];
        // Without a product there is no name and no price to show, but the row can still be
        // deleted.
        QVERIFY(!noProduct->nameLabel());
        QVERIFY(!noProduct->priceRow());
        // The rows are shown once the page swaps its placeholders for them.
        QTRY_VERIFY(noProduct->deleteButton()->isVisible());
        RestockListItemWidget *noNumber = screen->rows()[1];
        QVERIFY(!noNumber->ratingRow());
        // Id 4 has an empty variant and no discount, so neither the variant label nor a struck
        // price is made.
        QVERIFY(!noNumber->variantLabel());
        QVERIFY(noNumber->priceRow()->findChild<QLabel *>(QStringLiteral("oldPrice")) == nullptr);
        RestockListItemWidget *withRating = screen->rows()[2];
        QVERIFY(withRating->ratingRow());
        // The text "4.25" is read as a number and shown with one decimal, rounded up to 4.3.
        QCOMPARE(withRating->ratingRow()->findChild<QLabel *>(QStringLiteral("ratingValue"))->text(), QStringLiteral("4.3"));
        QVERIFY(withRating->variantLabel());
        // An "offset" that is no number gives the pager none.
        QCOMPARE(screen->pager()->totalItems(), std::optional<int>(3));
        // A tap on the bare row opens nothing.
        QTest::mouseClick(noProduct, Qt::LeftButton);
        QCOMPARE(m_nav->topPage(), screen);
    }

    // The list keeps its rows until the requests change: another currency is written into
    // them where they stand (the price, the struck price, an amount off on the picture).
    void amountsFollowTheCurrency()
    {
        // Gives the shop the currencies that the test switches between; without them the amounts
        // could not change.
        QVERIFY(shopCurrenciesIn());
        Json amountOff = request(1);
        // Id 1 comes with 10 percent off, which reads the same in any currency. A flat 7.5 is an
        // amount, so the badge on the picture has to be converted too.
        amountOff["product"]["discount"] = 7.5;
        amountOff["product"]["discount_type"] = "flat";
        m_backend.onJson("GET", kList,
                         Json{{"total_size", 2}, {"limit", "10"}, {"offset", "1"}, {"data", {amountOff, request(2)}}});
        RestockListScreen *screen = openScreen();
        QTRY_COMPARE(screen->rows().size(), 2);
        // The widgets are kept from before the switch and read again after it, so the new amounts
        // must appear in these same rows.
        const QList<RestockListItemWidget *> rows = screen->rows();
        // The first function reads the texts the rows show, the second works out the expected
        // ones: 50 less 7.5, the full 50, and the 7.5 off. Both are functions so that they can be
        // called anew under another currency.
        const CurrencyRoundTrip trip = CurrencyRoundTrip::of(
            [rows] { return shownLabelTexts(rows); },
            [] {
                return QStringList{PriceConverter::convertPrice(50_money, 7.5_money, QStringLiteral("flat")),
                                   PriceConverter::convertPrice(50_money),
                                   PriceConverter::percentageCalculation(7.5_money, QStringLiteral("flat"))};
            });
        const QString failure = trip.failure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

QORVEL_TEST_MAIN(TestRestock)
#include "tst_restock.moc"
