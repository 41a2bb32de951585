// The seller lists and the more-stores views, offscreen, fed through the fake backend:
// the strip and the all-shops page in their states, the type menu, paging to the end of
// a list, the seller card and the store tile, and the values a tap opens a shop with.
#include "features/shop/screens/shop_screen.h"
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/paginated_list_view.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "fake_backend.h"
#include "features/shop/widgets/more_store_list_view_widget.h"
#include "features/shop/widgets/more_store_widget.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/screens/all_shop_screen.h"
#include "features/shop/screens/more_store_list_view.h"
#include "features/shop/shop_routes.h"
#include "features/shop/widgets/seller_card.h"
#include "features/shop/widgets/seller_shimmer.h"
#include "common/shop/shop_closed_overlay.h"
#include "features/shop/widgets/top_seller_shimmer.h"
#include "features/shop/widgets/top_seller_view.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/date_converter.h"
#include "helper/json_full.h"
#include "helper/number_text.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"
#include "cut_views.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimeZone>
#include <QVBoxLayout>

#include "features/shop/screens/shop_screen.h"


namespace {

// The path behind the "top" type. Handlers are set on it and requests counted by it, so both have
// to use the same text.
const QString kTop = QStringLiteral("/api/v1/seller/list/top");

// Builds a complete seller that tests then change or thin out. The id is written into both picture
// paths, so a check can tell whose picture a card shows: seller 7 has banner-7 and logo-7.
Json sellerJson(int id, const std::string &name)
{
    Json s = {{"id", id},           {"f_name", "Seller"},          {"pos_status", 1},
              {"minimum_order_amount", 0}, {"free_delivery_status", 0}, {"free_delivery_over_amount", 0},
              {"product_count", 12}, {"rating_count", 4},          {"average_rating", 4.25}};
    s["shop"] = {{"id", id},
                 {"seller_id", id},
                 {"name", name},
                 {"image_full_url", {{"key", "logo.png"}, {"path", "http://127.0.0.1:9/logo-" + std::to_string(id) + ".png"}, {"status", 200}}},
                 {"banner_full_url", {{"key", "b.png"}, {"path", "http://127.0.0.1:9/banner-" + std::to_string(id) + ".png"}, {"status", 200}}}};
    return s;
}

// The total is independent of the sellers actually put in, so a test can announce more than it
// delivers. Offset 3, total 120, first 101 and count 20 give shops 101 to 120; a count of 0 gives
// an empty list, not a missing one.
Json sellerPage(int offset, int total, int first, int count)
{
    Json page = {{"total_size", total}, {"limit", 50}, {"offset", offset}, {"sellers", Json::array()}};
    for (int id = first; id < first + count; ++id)
        page["sellers"].push_back(sellerJson(id, "Shop " + std::to_string(id)));
    return page;
}

// Turns test JSON into a model through readRecord, the same reader for sellers, stores, pictures
// and pages. The JSON is written out as text and parsed again because readRecord takes a
// JsonDocument value.
template<typename T>
T read(const Json &json)
{
    std::optional<T> record = readRecord<T>(JsonDocument::parse(QByteArray::fromStdString(json.dump())).value());
    // A record that does not read is a mistake in the test data. The function has to return a T,
    // so it ends the program instead of recording a failure and going on.
    if (!record)
        qFatal("test record does not read");
    return *record;
}

// A store is flat, unlike a seller, whose name and pictures sit in a nested shop. Both closing
// flags start as false and there are no vacation dates, so a test adds just what it needs.
Json storeJson(int id, const std::string &name)
{
    return {{"id", id},
            {"name", name},
            {"vacation_status", false},
            {"temporary_close", false},
            {"image_full_url", {{"key", "s.png"}, {"path", "http://127.0.0.1:9/store-" + std::to_string(id) + ".png"}, {"status", 200}}}};
}

// Ids and names run from 1 to count, and a count of 0 gives an empty list.
std::vector<MostPopularStoreModel> stores(int count)
{
    std::vector<MostPopularStoreModel> list;
    for (int id = 1; id <= count; ++id)
        list.push_back(read<MostPopularStoreModel>(storeJson(id, "Store " + std::to_string(id))));
    return list;
}

// A fixed zone keeps the day limits of the vacation tests the same on machines set to different
// local times.
const QTimeZone kZone(QByteArrayLiteral("Asia/Baghdad"));

// Gives a moment in May 2024, the month around which the vacation dates in these tests are placed.
QDateTime at(int day, int hour, int minute)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute), kZone);
}

} // namespace

namespace {
// What the shop page on top was opened with.
TopSellerProductArgs shopArgsOf(QWidget *page)
{
    // A page of another type, or none, makes the cast null. The caller then gets a seller id of
    // -1, which fails its comparison instead of crashing; 0 would not do, as it is the
    // marketplace's own shop.
    const auto *screen = dynamic_cast<TopSellerProductScreen *>(page);
    TopSellerProductArgs none;
    none.sellerId = -1;
    return screen ? screen->args() : none;
}
} // namespace

// Tests feed the views in two ways: by writing the controller's fields and calling
// notifyListeners(), or by answering its requests through the fake backend. The backend is started
// once for the run, while the navigator and the controller's fields are set anew before each test
// row. Views find the controller by themselves, so the fields must be right before a view is
// built.
class TestSellerLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to run first, since the program is started against it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
        // Real texts: the tiles break the closing text at its blanks.
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
        DateConverter::setLocalZone(kZone);
    }

    void cleanupTestCase() { DateConverter::setLocalZone(std::nullopt); }

    void init()
    {
        // The navigator comes first because the controller is read from the current context of its
        // key.
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_shop = navigatorKey.currentContext()->read<ShopController>();
        // Puts back the fields that tests write. The menu test, for one, leaves another seller
        // type behind, and a model that stayed would let a view start as loaded where the
        // placeholder is expected.
        m_shop->sellerModel.reset();
        m_shop->sellerType = QStringLiteral("top");
        m_shop->sellerTypeTitle = QStringLiteral("top_seller");
        m_shop->moreStoreList.clear();
    }

    void cleanup()
    {
        // Takes away a clock that a test may have set, so later tests do not run on a day in May
        // 2024.
        DateConverter::setClock({});
        delete m_nav;
        navigatorKey.reset();
    }

    // Absent: the placeholder of the place; empty: nothing at all; loaded: a card each.
    void viewStates_data()
    {
        QTest::addColumn<bool>("isHomePage");
        QTest::newRow("strip") << true;
        QTest::newRow("all shops") << false;
    }

    void viewStates()
    {
        QFETCH(bool, isHomePage);
        QScrollArea area;
        // The view gets the area as its scroll area when it is built; setWidget() then makes the
        // area its owner, so it is not deleted here.
        auto *view = new TopSellerView(isHomePage, &area);
        area.setWidget(view);
        area.setWidgetResizable(true);
        area.resize(800, 600);
        area.show();
        // init() has reset the model, and a model that is absent means loading.
        QCOMPARE(view->state(), TopSellerView::State::loading);
        QVERIFY(view->shimmer()->isVisible());
        if (isHomePage) {
            QVERIFY(qobject_cast<TopSellerShimmer *>(view->shimmer()));
            QCOMPARE(view->shimmer()->tiles().size(), 4);
            QCOMPARE(view->shimmer()->columns(), 4);
        } else {
            QVERIFY(qobject_cast<SellerShimmer *>(view->shimmer()));
            QCOMPARE(view->shimmer()->tiles().size(), 12);
            QCOMPARE(view->shimmer()->columns(), 1);
        }

        // A model with zero sellers is something else than no model: the answer has come and holds
        // nothing, so the placeholder must go and no card may appear.
        m_shop->sellerModel = read<SellerModel>(sellerPage(1, 0, 1, 0));
        // Writing the field tells nobody; the view looks at the model again on this call.
        m_shop->notifyListeners();
        QCOMPARE(view->state(), TopSellerView::State::empty);
        QVERIFY(!view->shimmer()->isVisible());
        QVERIFY(view->cards().isEmpty());

        m_shop->sellerModel = read<SellerModel>(sellerPage(1, 3, 1, 3));
        m_shop->notifyListeners();
        QCOMPARE(view->state(), TopSellerView::State::loaded);
        QCOMPARE(view->cards().size(), 3);
        QVERIFY(!view->shimmer()->isVisible());
        for (SellerCard *card : view->cards()) {
            QVERIFY(card->isVisible());
            QCOMPARE(card->isHomePage(), isHomePage);
            // Each card is told the length of the whole list along with its own index.
            QCOMPARE(card->length(), 3);
        }
        QCOMPARE(view->cards().at(2)->index(), 2);
        if (isHomePage) {
            // The two places exclude each other: the home has a sideways strip and no paging, the
            // full page has a pager and no strip.
            QVERIFY(view->strip());
            QVERIFY(!view->pager());
            QCOMPARE(view->cards().first()->width(), TopSellerView::kStripCardWidth);
            // Its banner (under the rounded body's top) as low as the strip needs.
            QTRY_VERIFY(view->cards().first()->banner()->height() <= SellerCard::kStripBannerHeight + 10);
            QVERIFY2(CutViews::below(view).isEmpty(), qPrintable(CutViews::below(view).join('\n')));
        } else {
            QVERIFY(view->pager());
            QVERIFY(!view->strip());
            // The accessor's height includes the 10 pixels hidden under the body's rounded top, so
            // they are added to the constant.
            QTRY_COMPARE(view->cards().first()->banner()->height(), SellerCard::kListBannerHeight + 10);
        }
    }

    // The strip's box is the home's; its cards fill it whole: a box lower than a card
    // would be takes it out of the banner, and one too low even for that grows.
    void aStripsCardsStayWhole_data()
    {
        QTest::addColumn<int>("stripHeight");
        QTest::newRow("room to spare") << 260;
        QTest::newRow("a phone's 165") << 165;
        QTest::newRow("a tablet's 170") << 170;
        QTest::newRow("too low for any banner") << 100;
    }

    void aStripsCardsStayWhole()
    {
        QFETCH(int, stripHeight);
        QWidget holder;
        auto *column = new QVBoxLayout(&holder);
        column->setContentsMargins(0, 0, 0, 0);
        auto *view = new TopSellerView(true, nullptr);
        view->setStripHeight(stripHeight);
        column->addWidget(view);
        // The stretch takes the spare height of the 800 high holder, so the view keeps the height
        // it asks for.
        column->addStretch();
        holder.resize(600, 800);
        holder.show();
        m_shop->sellerModel = read<SellerModel>(sellerPage(1, 4, 1, 4));
        m_shop->notifyListeners();
        QCOMPARE(view->state(), TopSellerView::State::loaded);
        SellerCard *card = view->cards().first();
        const int least = card->minimumSizeHint().height();
        // Makes sure there is something to shrink: if the least height were equal to the preferred
        // one, the lower strips would prove nothing.
        QVERIFY(least < card->sizeHint().height());
        // The strip's height wins until it falls below the card's minimum. At 260 the card is 260
        // high; at 100 it keeps its minimum if that is larger.
        QTRY_COMPARE(card->height(), std::max(stripHeight, least));
        // The banner lies 10 under the body's rounded top.
        const int banner = card->banner()->height() - 10;
        // The banner may shrink but neither vanish nor grow past its normal height, and the
        // measured value is printed when the check fails.
        QVERIFY2(banner <= SellerCard::kStripBannerHeight && banner >= 30, qPrintable(QString::number(banner)));
        if (stripHeight >= card->sizeHint().height())
            QCOMPARE(banner, SellerCard::kStripBannerHeight);
        // The scroll bar (four cards are wider than the view) lies under the cards.
        QVERIFY(view->strip()->horizontalScrollBar()->isVisible());
        // The viewport excludes the scroll bar, so equal heights show that the bar takes nothing
        // away from the cards.
        QCOMPARE(view->strip()->viewport()->height(), card->height());
        QVERIFY2(CutViews::below(&holder).isEmpty(), qPrintable(CutViews::below(&holder).join('\n')));
    }

    // Each menu entry shows its type's title, drops the list (the placeholder shows) and
    // asks for page 1 of its type, the type on show included.
    void typeMenuEntries_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("titleKey");
        // Plain string literals fit the QString columns because Qt Test stores a const char * as a
        // QString.
        QTest::newRow("new") << 0 << "new" << "new_seller";
        QTest::newRow("all") << 1 << "all" << "all_seller";
        QTest::newRow("top, shown already") << 2 << "top" << "top_seller";
    }

    void typeMenuEntries()
    {
        QFETCH(int, entry);
        QFETCH(QString, type);
        QFETCH(QString, titleKey);
        // One handler answers for three types. The first id depends on the path, 100 for new, 200
        // for all and 1 for top, so the first card shows which list has arrived.
        m_backend.on("GET", QStringLiteral("/api/v1/seller/list/*"), [](const RecordedRequest &request) {
            const int first = request.path.endsWith(QLatin1String("/new")) ? 100 : request.path.endsWith(QLatin1String("/all")) ? 200 : 1;
            return FakeResponse::json(sellerPage(1, 4, first, 4));
        });
        // The list is loaded before the screen is built, so the screen starts with cards; clearing
        // the record afterwards leaves only what the menu causes.
        QCoro::waitFor(m_shop->getTopSellerList(1, QStringLiteral("top")));
        m_backend.clearRequests();
        AllTopSellerScreen screen(AllTopSellerArgs{QStringLiteral("top_fashion_house")});
        screen.resize(400, 700);
        screen.show();
        // The title from the arguments is kept but not shown: the bar follows the controller's
        // seller type.
        QCOMPARE(screen.title(), QStringLiteral("top_fashion_house"));
        QCOMPARE(screen.appBar()->title(), getTranslated("top_seller"));
        QCOMPARE(screen.view()->cards().size(), 4);

        screen.openTypeMenu();
        QVERIFY(screen.typeMenu());
        const QList<QAction *> actions = screen.typeMenu()->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions.at(0)->text(), getTranslated("new_seller"));
        QCOMPARE(actions.at(1)->text(), getTranslated("all_seller"));
        QCOMPARE(actions.at(2)->text(), getTranslated("top_seller"));
        // What the page showed at each notification: first the placeholder.
        QList<TopSellerView::State> shown;
        // Slots run in the order they were connected, so a view that connected while being built
        // has already updated itself when its state is noted here. Using the screen as context
        // ends the connection with it.
        connect(m_shop, &ChangeNotifier::changed, &screen, [&] { shown << screen.view()->state(); });
        actions.at(entry)->trigger();
        QCOMPARE(m_shop->sellerType, type);
        QCOMPARE(screen.appBar()->title(), getTranslated(titleKey));
        QVERIFY(!shown.isEmpty());
        // The old cards have to be gone at the very first notification, even when the chosen type
        // is the one already on show.
        QCOMPARE(shown.first(), TopSellerView::State::loading);
        QVERIFY(qobject_cast<SellerShimmer *>(screen.view()->shimmer()));
        // The list held from before may show first: page 1 of a type is kept, then asked anew.
        const QString path = QStringLiteral("/api/v1/seller/list/") + type;
        QTRY_COMPARE(m_backend.requestsTo(path).size(), 1);
        QTRY_COMPARE(screen.view()->state(), TopSellerView::State::loaded);
        const QList<RecordedRequest> asked = m_backend.requestsTo(path);
        // Counts again once the list is loaded, so a second request sent in the meantime would
        // show.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().queryValue(QStringLiteral("offset")), QStringLiteral("1"));
        QCOMPARE(asked.first().queryValue(QStringLiteral("limit")), QStringLiteral("50"));
        const int first = type == QLatin1String("new") ? 100 : type == QLatin1String("all") ? 200 : 1;
        QCOMPARE(screen.view()->cards().first()->seller().id, std::optional<qint64>(first));
    }

    // 120 sellers come in pages of 50: pages 2 and 3, then nothing more, although the
    // pager alone would count twelve pages of ten.
    void sellerListStopsAtItsEnd()
    {
        m_backend.on("GET", kTop, [](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            // Page 3 starts at (3 - 1) * 50 + 1 = 101 and holds 121 - 101 = 20 sellers. Page 4
            // would start at 151, where the lower bound turns -30 into 0.
            const int first = (offset - 1) * 50 + 1;
            const int count = qBound(0, 121 - first, 50);
            return FakeResponse::json(sellerPage(offset, 120, first, count));
        });
        // Page 1 is fetched ahead of the screen and its request forgotten, so the two requests
        // expected below are pages 2 and 3.
        QCoro::waitFor(m_shop->getTopSellerList(1, QStringLiteral("top")));
        QCOMPARE(m_shop->sellerModel->sellers->size(), size_t(50));
        m_backend.clearRequests();
        // Requests are counted at the client's transport as well as at the backend, and both
        // counts must come to two.
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());

        AllTopSellerScreen screen(AllTopSellerArgs{});
        screen.resize(400, 700);
        screen.show();
        PaginatedListView *pager = screen.view()->pager();
        QSignalSpy asked(pager, &PaginatedListView::pageRequested);
        QScrollBar *bar = screen.scrollArea()->verticalScrollBar();
        const auto toEnd = [&] {
            QTRY_VERIFY(bar->maximum() > 0);
            // A slider reports a change only when its value changes. Going to one below the end
            // first makes sure of a change even if the bar was at its end already.
            bar->setValue(bar->maximum() - 1);
            bar->setValue(bar->maximum());
        };
        toEnd();
        QTRY_COMPARE(m_shop->sellerModel->sellers->size(), size_t(100));
        QTRY_COMPARE(screen.view()->cards().size(), 100);
        // Waits until the pager is idle and the new cards are there; otherwise the next scroll
        // would meet a page still loading or the old height.
        QTRY_VERIFY(!pager->isLoading());
        toEnd();
        QTRY_COMPARE(m_shop->sellerModel->sellers->size(), size_t(120));
        QTRY_COMPARE(screen.view()->cards().size(), 120);
        QTRY_VERIFY(!pager->isLoading());
        // All 120 announced sellers are held now, so paging has to switch itself off.
        QVERIFY(!screen.view()->mayAskForMore());
        QVERIFY(!pager->enabledPagination());
        // One more scroll to the end must start nothing: the spy stays at two signals, carrying
        // pages 2 and 3.
        toEnd();
        QVERIFY(!pager->isLoading());
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).at(0).toInt(), 2);
        QCOMPARE(asked.at(1).at(0).toInt(), 3);
        QCOMPARE(sent->countTo(kTop), 2);
        const QList<RecordedRequest> pages = m_backend.requestsTo(kTop);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.at(0).queryValue(QStringLiteral("offset")), QStringLiteral("2"));
        QCOMPARE(pages.at(1).queryValue(QStringLiteral("offset")), QStringLiteral("3"));
    }

    // A page of sellers that fails is no end of the list: the retry row asks it again,
    // and the list goes on to its end, every seller once, in order.
    void aFailedPageIsNoEndOfTheList()
    {
        // The counter is shared by pointer because the backend, and with it the handler, lives
        // longer than this function's locals.
        auto failures = std::make_shared<int>(1);
        m_backend.on("GET", kTop, [failures](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            // Refuses page 2 once. The counter is then 0, so the same page asked a second time
            // gets its sellers.
            if (offset == 2 && *failures > 0) {
                --*failures;
                return FakeResponse::json(Json{{"message", "down"}}, 500);
            }
            const int first = (offset - 1) * 50 + 1;
            return FakeResponse::json(sellerPage(offset, 120, first, qBound(0, 121 - first, 50)));
        });
        QCoro::waitFor(m_shop->getTopSellerList(1, QStringLiteral("top")));
        m_backend.clearRequests();
        AllTopSellerScreen screen(AllTopSellerArgs{});
        screen.resize(400, 700);
        screen.show();
        PaginatedListView *pager = screen.view()->pager();
        QScrollBar *bar = screen.scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() - 1);
        bar->setValue(bar->maximum());
        QTRY_VERIFY(pager->isRetryShown());
        // The failure must leave the 50 sellers in place and paging enabled, or the retry would
        // have nothing to go on from.
        QCOMPARE(m_shop->sellerModel->sellers->size(), size_t(50));
        QVERIFY(screen.view()->mayAskForMore());
        QVERIFY(pager->enabledPagination());
        pager->retry();
        QTRY_COMPARE(m_shop->sellerModel->sellers->size(), size_t(100));
        QTRY_VERIFY(!pager->isLoading());
        // Waits until the added cards make the page longer. Before that the bar may still stand at
        // its end, and setting it there again would cause no scroll.
        QTRY_VERIFY(bar->maximum() > bar->value());
        bar->setValue(bar->maximum());
        QTRY_COMPARE(m_shop->sellerModel->sellers->size(), size_t(120));
        // Ids running from 1 to 120 without a gap rule out a page that was added twice, skipped or
        // put in the wrong place.
        for (int i = 0; i < 120; ++i)
            QCOMPARE(m_shop->sellerModel->sellers->at(size_t(i)).id, std::optional<qint64>(i + 1));
        QStringList offsets;
        for (const RecordedRequest &request : m_backend.requestsTo(kTop))
            offsets << request.queryValue(QStringLiteral("offset"));
        // Page 2 appears twice, refused and then answered, and page 3 once. Page 1 is absent
        // because its request was cleared above.
        QCOMPARE(offsets, (QStringList{"2", "2", "3"}));
    }

    // A backend that counts more sellers than it has: a page that brings none ends the
    // asking.
    void anEmptyPageEndsTheList()
    {
        m_backend.on("GET", kTop, [](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            // Page 1 brings three sellers and later pages none, while the total keeps saying 500.
            // Going by the total alone, the list would never be complete.
            return FakeResponse::json(sellerPage(offset, 500, 1, offset == 1 ? 3 : 0));
        });
        QCoro::waitFor(m_shop->getTopSellerList(1, QStringLiteral("top")));
        m_backend.clearRequests();
        AllTopSellerScreen screen(AllTopSellerArgs{});
        // The height of 2000 keeps three cards from filling the page, so no scrolling is needed to
        // reach the end.
        screen.resize(400, 2000);
        screen.show();
        // Three cards do not fill the page: the pager asks for page 2 by itself.
        QTRY_COMPARE(m_backend.countTo(kTop), 1);
        QTRY_VERIFY(!screen.view()->pager()->isLoading());
        QVERIFY(!screen.view()->mayAskForMore());
        QVERIFY(!screen.view()->pager()->enabledPagination());
        // Asks for the count again after loading has ended, to show that the empty page did not
        // set off another request.
        QCOMPARE(m_backend.countTo(kTop), 1);
    }

    // Seller 0 is the marketplace's own shop: its banner and logo are the configuration's.
    void inHouseCardShowsTheConfigurationPictures()
    {
        SplashController *splash = navigatorKey.currentContext()->read<SplashController>();
        const std::optional<ConfigModel> saved = splash->configModel;
        // Starts from the current configuration, so the other settings stay as they are and just
        // the two pictures change.
        ConfigModel config = saved.value_or(ConfigModel());
        config.company_cover_image = read<ImageFullUrl>({{"key", "c"}, {"path", "http://127.0.0.1:9/cover.png"}, {"status", 200}});
        config.company_fav_icon = read<ImageFullUrl>({{"key", "f"}, {"path", "http://127.0.0.1:9/fav.png"}, {"status", 200}});
        splash->configModel = config;
        // Both cards are built while the changed configuration is in place. Seller 7 is the
        // counter-check: it must keep its own pictures.
        SellerCard inHouse(read<Seller>(sellerJson(0, "Qorvel")), true, 0, 1);
        SellerCard other(read<Seller>(sellerJson(7, "Seven")), true, 0, 1);
        // Put back before the checks, because a failing QCOMPARE returns at once and would leave
        // the changed configuration to later tests.
        splash->configModel = saved;
        QCOMPARE(inHouse.banner()->image(), QStringLiteral("http://127.0.0.1:9/cover.png"));
        QCOMPARE(inHouse.logo()->image(), QStringLiteral("http://127.0.0.1:9/fav.png"));
        QCOMPARE(other.banner()->image(), QStringLiteral("http://127.0.0.1:9/banner-7.png"));
        QCOMPARE(other.logo()->image(), QStringLiteral("http://127.0.0.1:9/logo-7.png"));
    }

    // The vacation is decided on the program's clock each time the card is drawn.
    void vacationOverlayFollowsTheClock()
    {
        Json json = sellerJson(3, "Three");
        json["shop"]["vacation_status"] = true;
        json["shop"]["vacation_start_date"] = "2024-05-01";
        json["shop"]["vacation_end_date"] = "2024-05-10";
        const Seller seller = read<Seller>(json);
        // The end date counts as a whole day: at 23:59 on May 10 the vacation is still on, and one
        // minute later, at midnight on May 11, it is over.
        DateConverter::setClock([] { return at(10, 23, 59); });
        SellerCard card(seller, false, 0, 1);
        QVERIFY(card.vacationIsOn());
        QCOMPARE(card.overlay()->mark(), ShopAvailability::Mark::closedForNow);
        QCOMPARE(card.overlay()->text(), getTranslated("close_for_now"));
        DateConverter::setClock([] { return at(11, 0, 0); });
        // The same seller is set again so that the card looks at the new time; its data has not
        // changed, just the clock.
        card.setSeller(seller);
        QVERIFY(!card.vacationIsOn());
        QCOMPARE(card.overlay()->mark(), ShopAvailability::Mark::none);
        QVERIFY(card.overlay()->isHidden());
    }

    // Closing wins over the vacation; the card keeps the text as it is translated.
    void temporaryCloseTextIsUnchanged()
    {
        Json json = sellerJson(3, "Three");
        json["shop"]["temporary_close"] = true;
        json["shop"]["vacation_status"] = true;
        json["shop"]["vacation_start_date"] = "2024-05-01";
        json["shop"]["vacation_end_date"] = "2024-05-10";
        // May 5 lies within the vacation, so both reasons apply at once and the mark shows which
        // of them goes first.
        DateConverter::setClock([] { return at(5, 12, 0); });
        SellerCard card(read<Seller>(json), false, 0, 1);
        QCOMPARE(card.overlay()->mark(), ShopAvailability::Mark::temporarilyClosed);
        QCOMPARE(card.overlay()->text(), getTranslated("temporary_closed"));
        // The card leaves the blanks alone, while the store tile turns them into line breaks; see
        // tileClosingTextIsLineBroken.
        QVERIFY(!card.overlay()->text().contains(QLatin1Char('\n')));
        QVERIFY(!card.overlay()->isHidden());
    }

    void ratingsAndCounts()
    {
        Json json = sellerJson(3, "Three");
        // The keys are removed and not set to null or zero, so the defaults for missing values are
        // tested: 0.0 and (0).
        json.erase("average_rating");
        json.erase("rating_count");
        json["product_count"] = 1200;
        SellerCard card(read<Seller>(json), false, 0, 1);
        // The text is trimmed because the spacing around the figure is not what is being checked.
        QCOMPARE(card.ratingLabel()->text().trimmed(), QStringLiteral("0.0"));
        QCOMPARE(card.ratingCountLabel()->text().trimmed(), QStringLiteral("(0)"));
        QCOMPARE(card.productCountLabel()->text(), QStringLiteral("1.2K"));
        QCOMPARE(card.productsLabel()->text(), getTranslated("products"));
        QCOMPARE(card.nameLabel()->text(), QStringLiteral("Three"));

        // The rating comes as text here and as a number in sellerJson, and both must read. One
        // decimal is shown, so 4.26 becomes 4.3.
        json["average_rating"] = "4.26";
        json["rating_count"] = 16;
        card.setSeller(read<Seller>(json));
        QCOMPARE(card.ratingLabel()->text().trimmed(), QStringLiteral("4.3"));
        QCOMPARE(card.ratingCountLabel()->text().trimmed(), QStringLiteral("(16)"));
    }

    void compactCounts_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("1200 en") << qint64(1200) << "en" << "1.2K";
        // A whole number of thousands gets no decimal, 35K and not 35.0K; 999 in the next row
        // stays below the first step and is written out.
        QTest::newRow("35000 en") << qint64(35000) << "en" << "35K";
        QTest::newRow("999 en") << qint64(999) << "en" << "999";
        QTest::newRow("0 en") << qint64(0) << "en" << "0";
        QTest::newRow("1200 ar, Latin digits") << qint64(1200) << "ar" << QStringLiteral("1.2\u00A0ألف"); // ICU keeps the figure and its word together
    }

    void compactCounts()
    {
        QFETCH(qint64, count);
        QFETCH(QString, language);
        QFETCH(QString, text);
        // The language is passed in, so the Arabic row works while the program's own texts are
        // English.
        QCOMPARE(NumberText::compactShort(count, language), text);
    }

    // A seller without a shop record: placeholders, no name, no mark; it still opens.
    void sellerWithoutShop()
    {
        Json json = sellerJson(9, "Nine");
        // Removes the whole nested record, so name, pictures and closing data are missing
        // together.
        json.erase("shop");
        SellerCard card(read<Seller>(json), true, 0, 1);
        QVERIFY(card.banner()->image().isEmpty());
        QVERIFY(card.logo()->image().isEmpty());
        QVERIFY(card.nameLabel()->text().isEmpty());
        QCOMPARE(card.overlay()->mark(), ShopAvailability::Mark::none);
        card.open();
        QCOMPARE(m_nav->topRouteName(), ShopRoutes::topSellerProduct);
        QCOMPARE(shopArgsOf(m_nav->topPage()).sellerId, 9);
        // The name is passed on as absent, not as an empty string, so the shop page can tell the
        // two apart.
        QVERIFY(!shopArgsOf(m_nav->topPage()).name);
    }

    // A tap passes the raw values: the dates and status as they came (the vacation is
    // over, yet the status goes as true), the closing flag, name and picture paths.
    void tapPassesTheShopValues()
    {
        Json json = sellerJson(4, "Four");
        json["shop"]["vacation_status"] = true;
        json["shop"]["vacation_start_date"] = "2024-04-01";
        json["shop"]["vacation_end_date"] = "2024-04-10";
        json["shop"]["temporary_close"] = false;
        // May 20 is well after the vacation of April 1 to 10. The card shows no mark, yet the true
        // status and both dates must reach the shop page as they came.
        DateConverter::setClock([] { return at(20, 12, 0); });
        SellerCard card(read<Seller>(json), false, 0, 1);
        card.resize(300, card.sizeHint().height());
        card.show();
        QVERIFY(!card.vacationIsOn());
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(150, 20));
        QCOMPARE(m_nav->topRouteName(), ShopRoutes::topSellerProduct);
        // The page belongs to the navigator; the test only reads the arguments it was opened with.
        QWidget *page = m_nav->topPage();
        QCOMPARE(shopArgsOf(page).sellerId, 4);
        QCOMPARE(shopArgsOf(page).temporaryClose, false);
        QCOMPARE(shopArgsOf(page).vacationStatus, true);
        QCOMPARE(shopArgsOf(page).vacationStartDate.value_or(QString()), QStringLiteral("2024-04-01"));
        QCOMPARE(shopArgsOf(page).vacationEndDate.value_or(QString()), QStringLiteral("2024-04-10"));
        QCOMPARE(shopArgsOf(page).name.value_or(QString()), QStringLiteral("Four"));
        QCOMPARE(shopArgsOf(page).banner.value_or(QString()), QStringLiteral("http://127.0.0.1:9/banner-4.png"));
        QCOMPARE(shopArgsOf(page).image.value_or(QString()), QStringLiteral("http://127.0.0.1:9/logo-4.png"));
        QCOMPARE(shopArgsOf(page).fromMore, false);
    }

    // The tile breaks the closing text at its blanks, closing before vacation.
    void tileClosingTextIsLineBroken()
    {
        Json json = storeJson(3, "Three");
        json["temporary_close"] = true;
        json["vacation_status"] = true;
        json["vacation_start_date"] = "2024-05-01";
        json["vacation_end_date"] = "2024-05-10";
        DateConverter::setClock([] { return at(5, 12, 0); });
        MoreStoreWidget tile(read<MostPopularStoreModel>(json));
        // The vacation is on as well, which proves that the closing mark wins and is not just the
        // one reason left.
        QVERIFY(tile.vacationIsOn());
        QCOMPARE(tile.overlay()->mark(), ShopAvailability::Mark::temporarilyClosed);
        // The expected text is made from the translation by the same replacement, so the test does
        // not depend on the exact wording.
        QString expected = getTranslated("temporary_closed");
        expected.replace(QLatin1Char(' '), QLatin1Char('\n'));
        QCOMPARE(tile.overlay()->text(), expected);
        // Makes sure the wording has a blank at all; without one the comparison above would pass
        // with nothing broken.
        QVERIFY(tile.overlay()->text().contains(QLatin1Char('\n')));
    }

    // No logo: the placeholder in the box, and no logo passed on; no name: the box alone.
    void tileWithoutLogoOrName()
    {
        Json json = storeJson(5, "");
        json.erase("image_full_url");
        MoreStoreWidget tile(read<MostPopularStoreModel>(json));
        // The box is the page width divided by 6.6, so 660 gives exactly 100.
        tile.setPageWidth(660);
        tile.show();
        QVERIFY(tile.logo()->image().isEmpty());
        // The placeholder state is reached after the tile is shown, so it is waited for.
        QTRY_COMPARE(tile.logo()->state(), CustomImageWidget::State::failed);
        QVERIFY(tile.nameLabel()->isHidden());
        QCOMPARE(tile.boxSide(), 100);
        // The hint equals the box alone: a hidden name must not keep a line's height reserved.
        QCOMPARE(tile.sizeHint().height(), 100);
        tile.open();
        QCOMPARE(m_nav->topRouteName(), ShopRoutes::topSellerProduct);
        QCOMPARE(shopArgsOf(m_nav->topPage()).sellerId, 5);
        QVERIFY(!shopArgsOf(m_nav->topPage()).image);
        QCOMPARE(shopArgsOf(m_nav->topPage()).name.value_or(QString()), QString());
    }

    void tileName()
    {
        MoreStoreWidget tile(read<MostPopularStoreModel>(storeJson(6, "A store with a very long name indeed")));
        QVERIFY(!tile.nameLabel()->isHidden());
        // At its own preferred size the tile still gives the name a fixed width, so a long name is
        // shortened and does not widen the tile.
        tile.resize(tile.sizeHint());
        QCOMPARE(tile.nameLabel()->width(), MoreStoreWidget::kNameWidth);
        QVERIFY(tile.nameLabel()->shownText() != tile.nameLabel()->text());
    }

    // Every store in the home's row, each slot a fifth of the page: 200 at 1000.
    void homeRowSlots()
    {
        // The stores are set before the row is built, so no notification is needed for the first
        // nine tiles.
        m_shop->moreStoreList = stores(9);
        MoreStoreView row(true);
        row.resize(1000, 300);
        row.show();
        // Nine slots of 200 need 1800 pixels, more than the row's 1000, and the tiles beyond the
        // edge are built all the same.
        QCOMPARE(row.tiles().size(), 9);
        QCOMPARE(row.slotWidth(), 200);
        QCOMPARE(row.tiles().first()->width(), 200);
        QCOMPARE(row.tiles().first()->boxSide(), 152); // 1000 / 6.6 = 151.5
        // A shorter list has to remove the tiles left over, not just refill the first two.
        m_shop->moreStoreList = stores(2);
        m_shop->notifyListeners();
        QCOMPARE(row.tiles().size(), 2);
    }

    // The page of all stores: four to a row, "other_store" without a title.
    void allStoresGrid()
    {
        m_shop->moreStoreList = stores(9);
        MoreStoreViewListView page(MoreStoreListArgs{});
        page.resize(400, 800);
        page.show();
        QCOMPARE(page.appBar()->title(), getTranslated("other_store"));
        QCOMPARE(page.tiles().size(), 9);
        // Nine stores at four to a row give 4 + 4 + 1; the last row stays short.
        QCOMPARE(page.rowLengths(), (QList<int>{4, 4, 1}));
        QCOMPARE(page.grid()->rowCount(), 3);
        QWidget *cell = page.tiles().first()->parentWidget();
        QTRY_VERIFY(cell->width() > 0);
        // A cell's width is 0.8 of its height, for example 80 by 100. One pixel of difference is
        // allowed because widget sizes are whole numbers.
        QVERIFY(qAbs(cell->width() - 0.8 * cell->height()) <= 1.0);

        // This second page is never shown, yet it listens to the same controller and must drop its
        // tiles when the list is cleared.
        MoreStoreViewListView titled(MoreStoreListArgs{QStringLiteral("More")});
        QCOMPARE(titled.appBar()->title(), QStringLiteral("More"));
        m_shop->moreStoreList.clear();
        m_shop->notifyListeners();
        QVERIFY(titled.tiles().isEmpty());
    }

private:
    FakeBackend m_backend;
    // Made in init() and deleted in cleanup(), so each test row has its own.
    Navigator *m_nav = nullptr;
    // Borrowed from the program's context and not deleted here; read again before each test row.
    ShopController *m_shop = nullptr;
};

QORVEL_TEST_MAIN(TestSellerLists)
#include "tst_seller_lists.moc"
