// The Aster home's order-again place offscreen: its four states (a guest, a customer
// before the page came, an empty page, orders), at most two cards, the pictures of at
// most three lines and how many more, the card's texts, and its button, which buys the
// order again once at a time.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "data/local/settings_store.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/cart/cart_routes.h"
#include "features/home/screens/home_layout_sections.h"
#include "features/home/shimmers/order_again_shimmer.h"
#include "features/home/widgets/aster_theme/order_again_list_view_widget.h"
#include "features/order/controllers/order_controller.h"
#include "features/reorder/controllers/reorder_controller.h"
#include "helper/date_converter.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include "shown_currency.h"
#include "fake_backend.h"
#include "money_testing.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The button's one endpoint. Requests to it are counted, so that a second purchase would show.
const QString kAgain = QStringLiteral("/api/v1/customer/order/again");

// An order of `lines` lines, each with its product's picture.
Json orderJson(qint64 id, int lines)
{
    Json details = Json::array();
    // Line ids are the order's id times ten plus the line's place, counted from 1: order 57 with 4
    // lines gets 571 to 574 and the pictures p1.png to p4.png. With 0 lines the details stay an
    // empty array, not a missing key.
    for (int i = 1; i <= lines; ++i)
        details.push_back(
            {{"id", id * 10 + i},
             {"product",
              {{"thumbnail_full_url",
                {{"key", "p.png"}, {"path", "https://x.test/p" + std::to_string(i) + ".png"}, {"status", 200}}}}},
             {"qty", 1},
             {"price", 10},
             {"tax", 0},
             {"discount", 0}});
    return Json{{"id", id},
                {"customer_id", 7},
                {"order_status", "delivered"},
                {"order_amount", 128.5},
                {"discount_amount", 0},
                {"shipping_cost", 0},
                {"extra_discount", 0},
                {"created_at", "2026-05-10T08:30:00.000000Z"},
                {"details", details}};
}

// Builds a first page's answer and reads it with readRecord, so the controller is given what the
// model's own reader makes of the JSON. A page that does not read ends the program: a broken
// sample must not pass for an empty page.
OrderModel page(const std::vector<Json> &orders)
{
    Json answer{{"total_size", orders.size()}, {"limit", "10"}, {"offset", "1"}, {"orders", Json::array()}};
    for (const Json &order : orders)
        answer["orders"].push_back(order);
    const std::optional<OrderModel> read = readRecord<OrderModel>(JsonValue(answer));
    if (!read)
        qFatal("page does not read");
    return *read;
}

// The backend keeps such an answer back until releaseHeld(), which leaves the request open while a
// test looks at the button.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

} // namespace

// The backend and the program start once; the navigator and the sign-in are made anew around each
// test. Tests that show the view or the place set reorderModel themselves, so none of them leans
// on what the one before left there.
class TestOrderAgain : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Held by hand: init() takes a new one and cleanup() deletes it.
    Navigator *m_nav = nullptr;

    OrderController *orders() const { return runController<OrderController>(); }
    // Being signed in is only the presence of the token in the settings. A place already on screen
    // is redrawn by the caller after a change.
    void signIn(bool in)
    {
        const QString key = QString::fromLatin1(AppConstants::userLoginToken);
        if (in)
            sl.get<SettingsStore>()->setString(key, QStringLiteral("tok-1"));
        else
            sl.get<SettingsStore>()->remove(key);
    }
    // The view in a window 400 wide.
    OrderAgainView *shown(std::unique_ptr<QWidget> &window)
    {
        // The caller's pointer owns the window, and the layout makes the view the window's child,
        // so the returned view lives only as long as that pointer holds the window.
        window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(window.get());
        auto *view = new OrderAgainView;
        column->addWidget(view);
        // The stretch takes the spare height of the 900, so the view isn't pulled tall to fill the
        // window.
        column->addStretch(1);
        window->resize(400, 900);
        window->show();
        return view;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(420, 900);
        // A named route to stand on: the refusal test tells by this name that nothing was pushed
        // over the home.
        m_nav->push(new QWidget, QStringLiteral("HomeBelow"));
        m_nav->show();
        signIn(true);
    }

    // QTest runs this after a failed test too, so neither the token nor the navigator reaches the
    // next one.
    void cleanup()
    {
        signIn(false);
        delete m_nav;
        navigatorKey.reset();
    }

    void theFirstTwoOrdersOnly_data()
    {
        QTest::addColumn<int>("orderCount");
        QTest::addColumn<int>("cards");
        // Five is cut to two, two is the limit itself, and one and none show that the panel
        // doesn't fill up missing cards.
        QTest::newRow("five") << 5 << 2;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("none") << 0 << 0;
    }

    void theFirstTwoOrdersOnly()
    {
        QFETCH(int, orderCount);
        QFETCH(int, cards);
        std::vector<Json> list;
        // The ids run 100, 101, 102 and on, so the check below also proves which orders are shown:
        // of five, 100 and 101 in that order.
        for (int i = 0; i < orderCount; ++i)
            list.push_back(orderJson(100 + i, 2));
        // Set before the view is built, so the view has to read the held page on its own, without
        // a notification.
        orders()->reorderModel = page(list);
        std::unique_ptr<QWidget> window;
        OrderAgainView *view = shown(window);
        QCOMPARE(view->cards().size(), cards);
        for (int i = 0; i < cards; ++i)
            QCOMPARE(view->cards()[i]->order().id, qint64(100 + i));
    }

    void picturesAndMore_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("more");
        QTest::newRow("no lines") << 0 << 0 << QString();
        QTest::newRow("three lines") << 3 << 3 << QString();
        QTest::newRow("four lines") << 4 << 3 << QStringLiteral("\u2066+1\u2069\n ") + getTranslated("more");
        QTest::newRow("seven lines") << 7 << 3 << QStringLiteral("\u2066+4\u2069\n ") + getTranslated("more");
    }

    void picturesAndMore()
    {
        QFETCH(int, lines);
        QFETCH(int, pictures);
        QFETCH(QString, more);
        OrderAgainCard card(*page({orderJson(57, lines)}).orders->begin());
        QCOMPARE(card.thumbnails().size(), pictures);
        // The strip is missing altogether for an order without lines, so callers have to test it
        // for null, as is done below.
        QCOMPARE(card.strip() != nullptr, lines > 0);
        // A missing label counts as an empty text here, so up to three lines either is accepted.
        QCOMPARE(card.moreLabel() ? card.moreLabel()->text() : QString(), more);
        for (QWidget *thumbnail : card.thumbnails())
            QCOMPARE(thumbnail->size(), QSize(OrderAgainCard::kThumbnail, OrderAgainCard::kThumbnail));
        if (card.strip())
            QCOMPARE(card.strip()->height(), OrderAgainCard::kStripHeight);
    }

    void theCardsTexts()
    {
        OrderAgainCard card(*page({orderJson(100123, 2)}).orders->begin());
        // The expected date goes through the same converter as the rest of the program; what is
        // fixed here is the wording and the isolates around it.
        QCOMPARE(card.dateLabel()->text(),
                 getTranslated("on") + QStringLiteral(" \u2066")
                     + DateConverter::dateTimeStringToDateTime(QStringLiteral("2026-05-10T08:30:00.000000Z"))
                     + QStringLiteral("\u2069"));
        QCOMPARE(card.idLabel()->text(), getTranslated("order_id") + QStringLiteral(" : \u2066#100123\u2069"));
        // The total is checked by its start and by the converted amount in it, which leaves open
        // what stands around the amount.
        QVERIFY(card.totalLabel()->text().startsWith(getTranslated("final_total") + QStringLiteral(" : ")));
        QVERIFY(card.totalLabel()->text().contains(PriceConverter::convertPrice(*Money::fromText(QStringLiteral("128.5")))));
        QCOMPARE(card.orderAgainButton()->size(), QSize(100, 36));
        QCOMPARE(card.orderAgainButton()->buttonLabel(), getTranslated("order_again"));
    }

    // The panel keeps its cards while the orders stay the same: another currency is
    // written into their totals where they stand.
    void amountsFollowTheCurrency()
    {
        QVERIFY(shopCurrenciesIn());
        Json dearer = orderJson(101, 1);
        // Two different amounts, so a card that took its neighbour's total would be noticed.
        dearer["order_amount"] = 3999.99;
        orders()->reorderModel = page({orderJson(100, 2), dearer});
        std::unique_ptr<QWidget> window;
        OrderAgainView *view = shown(window);
        const QList<OrderAgainCard *> cards = view->cards();
        QCOMPARE(cards.size(), 2);
        // Both arguments are functions, since the texts shown and the amounts expected have to be
        // taken afresh under each currency.
        const CurrencyRoundTrip trip = CurrencyRoundTrip::of([view] { return shownLabelTexts(view); }, [] {
            return QStringList{PriceConverter::convertPrice(128.5_money), PriceConverter::convertPrice(3999.99_money)};
        });
        const QString failure = trip.failure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        orders()->notifyListeners();
        // This compares pointers: a card built anew with the same texts would fail.
        QCOMPARE(view->cards(), cards);
    }

    void thePlacesFourStates()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        HomeSectionHolder *place = HomeSections::orderAgain();
        column->addWidget(place);
        column->addStretch(1);
        window.resize(400, 1200);
        window.show();
        auto *view = place->content()->findChild<OrderAgainView *>();
        QVERIFY(view);
        auto *banner = place->content()->findChild<HomeSingleBanner *>();
        QVERIFY(banner);
        // Asks the banner's parent, not the banner, so the result is about the place and doesn't
        // depend on whether the banner itself is shown.
        const auto bannerPlace = [banner] { return banner->parentWidget()->isVisibleTo(banner->window()); };

        // A customer before the page came: the placeholder.
        orders()->reorderModel.reset();
        // Resetting the model tells nobody, so the place is redrawn by hand; the next two steps go
        // through the controller's notification instead.
        place->redraw();
        QCOMPARE(place->look(), HomeSectionHolder::Look::placeholder);
        QVERIFY(qobject_cast<OrderAgainShimmerShimmer *>(place->placeholder()));

        // An empty page: the sidebar banner's place.
        orders()->reorderModel = page({});
        orders()->notifyListeners();
        QCOMPARE(place->look(), HomeSectionHolder::Look::content);
        QVERIFY(!view->isVisibleTo(&window));
        QVERIFY(bannerPlace());

        // Orders: the panel.
        orders()->reorderModel = page({orderJson(1, 7), orderJson(2, 3), orderJson(3, 1)});
        orders()->notifyListeners();
        QCOMPARE(place->look(), HomeSectionHolder::Look::content);
        QVERIFY(view->isVisibleTo(&window));
        QVERIFY(!bannerPlace());
        QCOMPARE(view->cards().size(), 2);

        // A guest: the banner's place, whatever is held.
        signIn(false);
        place->redraw();
        QCOMPARE(place->look(), HomeSectionHolder::Look::content);
        QVERIFY(!view->isVisibleTo(&window));
        QVERIFY(bannerPlace());
    }

    void theButtonBuysTheOrderAgainOnceAtATime()
    {
        orders()->reorderModel = page({orderJson(100123, 2)});
        std::unique_ptr<QWidget> window;
        OrderAgainView *view = shown(window);
        QCOMPARE(view->cards().size(), 1);
        m_backend.on("POST", kAgain, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"message", "The order's products are in your cart."}}));
        });
        CustomButton *button = view->cards().first()->orderAgainButton();
        QTest::mouseClick(button, Qt::LeftButton);
        // The click only starts the request; QTRY_COMPARE keeps the event loop running until it
        // reaches the backend.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QVERIFY(button->isLoading());
        QTest::mouseClick(button, Qt::LeftButton);
        // Calls the card directly, past the button, so the second purchase has to be stopped by
        // more than the button's own state.
        view->cards().first()->orderAgain();
        QCOMPARE(m_backend.countTo(kAgain), 1);
        // The order's id goes out as text, not as a number.
        QCOMPARE(m_backend.requestsTo(kAgain).first().body, QByteArray(R"({"order_id":"100123"})"));
        m_backend.releaseHeld();
        QTRY_COMPARE(m_nav->topRouteName(), CartRoutes::cart);
        QTRY_VERIFY(!button->isLoading());
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QCOMPARE(m_nav->toastHost()->currentMessage(), QStringLiteral("The order's products are in your cart."));
        QVERIFY(!m_nav->toastHost()->currentIsError());
        // Counted once more at the end: a second request that was merely late would have been
        // missed by the count above.
        QCOMPARE(m_backend.countTo(kAgain), 1);
    }

    void aRefusalIsSaidAndTheHomeStays()
    {
        orders()->reorderModel = page({orderJson(100123, 2)});
        std::unique_ptr<QWidget> window;
        OrderAgainView *view = shown(window);
        // Answered at once, not held, as only the end state matters: an error toast, the same
        // route on top and a button that no longer loads.
        m_backend.onJson("POST", kAgain, Json{{"message", "Forbidden"}}, 403);
        view->cards().first()->orderAgain();
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QVERIFY(m_nav->toastHost()->currentIsError());
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("HomeBelow"));
        QTRY_VERIFY(!view->cards().first()->orderAgainButton()->isLoading());
    }
};

QORVEL_TEST_MAIN(TestOrderAgain)
#include "tst_order_again.moc"
