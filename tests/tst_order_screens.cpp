// The order list and the tracking timeline offscreen, against a fake backend: the guest
// prompt, the tabs, paging, the cards (amount, colours, the way to the order's page),
// failures, the tab opened again, another order's timeline and the end of a sign-in.
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/screens/order_screen.h"
#include "features/order/screens/tracking_result_screen.h"
#include "features/order/widgets/line_dashed_widget.h"
#include "common/order/order_retry_view.h"
#include "common/shimmer/order_shimmer_widget.h"
#include "common/order/order_status_style.h"
#include "features/order/widgets/order_type_button.h"
#include "features/order/widgets/order_widget.h"
#include "features/order/widgets/status_stepper_widget.h"
#include "features/order_details/screens/order_details_screen.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"
#include "helper/text_direction.h"
#include "theme/controllers/theme_controller.h"
#include "utill/app_constants.h"
#include "utill/color_resources.h"

#include "cache_rows.h"
#include "fake_backend.h"
#include "money_testing.h"
#include "screen_test_program.h"
#include "test_env.h"
#include "windows_shown.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kList = QStringLiteral("/api/v1/customer/order/list");
const QString kTrack = QStringLiteral("/api/v1/order/track");
// Given to CacheRows::count in the sign-out case, to see that a loaded page was stored and that
// signing out removed it.
const QString kRow = QStringLiteral("/api/v1/customer/order/list?limit=10&offset=");

// The smallest order the cases need. They override or erase single fields on the result, and the
// timeline case expects its date text to come from the created_at given here.
Json order(qint64 id, const char *status = "pending")
{
    return Json{{"id", id},
                {"customer_id", 7},
                {"order_status", status},
                {"order_amount", 10},
                {"discount_amount", 0},
                {"shipping_cost", 0},
                {"extra_discount", 0},
                {"order_details_count", 2},
                {"seller_is", "admin"},
                {"created_at", "2026-05-10T08:30:00"}};
}

// `total` orders of every tab, ids by tab (ongoing 1000.., delivered 2000.., canceled 3000..).
FakeResponse pageFor(const RecordedRequest &request, int total)
{
    const QString status = request.queryValue(QStringLiteral("status"));
    const int offset = request.queryValue(QStringLiteral("offset")).toInt();
    // Each tab has its own range of ids, so the id of a card tells which tab's answer it came
    // from: 2000 can only be the first delivered order.
    const qint64 first = status == QLatin1String("ongoing") ? 1000 : status == QLatin1String("delivered") ? 2000 : 3000;
    Json orders = Json::array();
    // Offsets are pages of ten starting at 1. With 25 orders, page 3 runs from 20 up to 24 and
    // holds five orders, with ids 1020 to 1024 on the running tab; a page past the end is empty.
    for (int i = (offset - 1) * 10; i < total && i < offset * 10; ++i)
        orders.push_back(order(first + i));
    // The total is a number while limit and offset are strings.
    return FakeResponse::json(
        Json{{"total_size", total}, {"limit", "10"}, {"offset", std::to_string(offset)}, {"orders", orders}});
}

// Gives entries such as "ongoing:2" in the order the requests came in, so one comparison finds a
// missing page, a repeated one and a wrong order.
QStringList offsetsAsked(const FakeBackend &backend)
{
    QStringList out;
    for (const RecordedRequest &request : backend.requestsTo(kList))
        out << request.queryValue(QStringLiteral("status")) + QLatin1Char(':') + request.queryValue(QStringLiteral("offset"));
    return out;
}

// Counts the events of one type that the objects it filters receive.
class EventCounter final : public QObject
{
public:
    // The count stays with the caller and must outlive the counter. One counter can watch many
    // objects, and it then adds all their events into the same number.
    EventCounter(QEvent::Type type, int *count) : m_type(type), m_count(count) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        // Returning false lets the event go on to its object, so watching the cards does not
        // change how they behave.
        return false;
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

} // namespace

// The cases share one backend, while each gets a fresh navigator. Those that load orders set the
// answer before the screen asks, and replace it in mid-case to change what the next request gets.
class TestOrderScreens : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    Navigator *m_nav = nullptr;

    OrderController *orders() const { return runController<OrderController>(); }
    // Writes the token straight into the settings, with no login request and no call to a
    // controller. A screen that is already open is therefore not told, which the guest case makes
    // use of.
    void signIn()
    {
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
    }
    void serve(int total)
    {
        // The total is captured by value, because the handler is called long after this function
        // has returned.
        m_backend.on("GET", kList, [total](const RecordedRequest &r) { return pageFor(r, total); });
    }
    // Returns null when the page on top is not an order list. The window is shown as well, since
    // visibility and layout are checked on what is returned.
    OrderScreen *openScreen(OrderArgs args = {true})
    {
        m_nav->pushNamed(QStringLiteral("OrderScreen"), args);
        m_nav->show();
        return qobject_cast<OrderScreen *>(m_nav->topPage());
    }
    TrackingResultScreen *openTracking(const QString &id)
    {
        m_nav->pushNamed(QStringLiteral("TrackingResultScreen"), TrackingArgs{id});
        m_nav->show();
        return qobject_cast<TrackingResultScreen *>(m_nav->topPage());
    }
    // The list scrolled to its end until it asks for nothing more.
    void scrollToTheEnd(OrderScreen *screen)
    {
        // Six rounds are more than the three pages of the longest list need, so the spare ones
        // would bring out a request past the last page.
        for (int round = 0; round < 6; ++round) {
            QTRY_VERIFY(!screen->pager()->isLoading());
            QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
            // A scroll bar reports only a changed value. Stepping one short of the end first makes
            // the next line a real change even when the bar was already at its end.
            bar->setValue(bar->maximum() - 1);
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(!screen->pager()->isLoading());
    }
    void setDark(bool dark)
    {
        ThemeController *theme = runController<ThemeController>();
        // The theme is applied once before it is toggled, and toggled only when it differs, so
        // calling this twice with the same look changes nothing the second time.
        if (!theme->isApplied())
            theme->apply();
        if (theme->darkTheme() != dark)
            theme->toggleTheme();
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without animations the widgets reach their final look at once, so sizes and states can
        // be compared without waiting for a transition.
        WidgetStyle::setAnimationsEnabledForTesting(false);
        // The backend has to be running first, because the program is started against it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(420, 700);
        // Each case starts as a guest, and those that need a customer call signIn themselves.
        sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken));
    }

    void cleanup()
    {
        // No answer kept back outlives its case.
        m_backend.releaseHeld();
        // The light look is restored here and not at the end of a case, because a failed
        // comparison returns from the case early while cleanup still runs.
        setDark(false);
        delete m_nav;
        // The key is global and outlives the navigator deleted above, so it is cleared before the
        // next case makes its own.
        navigatorKey.reset();
    }

    void aGuestIsAskedToSignInAndNothingIsAsked()
    {
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        // The backend is ready to answer, so a count of 0 at the end means the screen did not ask,
        // not that it had nobody to ask.
        serve(3);
        OrderScreen *screen = openScreen();
        QVERIFY(screen);
        QCOMPARE(screen->state(), OrderScreen::State::guest);
        QVERIFY(screen->notLoggedIn()->isVisibleTo(screen));
        QCOMPARE(screen->notLoggedIn()->messageLabel()->text(), getTranslated("to_view_the_order_history"));
        QVERIFY(!screen->refreshButton()->isVisibleTo(screen));
        // A sign-in while the page stays open does not turn it into a customer's.
        signIn();
        QCOMPARE(screen->state(), OrderScreen::State::guest);
        QCOMPARE(sent->countTo(kList), 0);
    }

    void openingAsksForTheRunningFirstPage()
    {
        signIn();
        serve(3);
        OrderScreen *screen = openScreen();
        QTRY_COMPARE(screen->state(), OrderScreen::State::list);
        // Exactly one request: a second one sent while the screen opens would make the list longer
        // and fail here.
        QCOMPARE(offsetsAsked(m_backend), QStringList{QStringLiteral("ongoing:1")});
        QCOMPARE(screen->cards().size(), 3);
        QCOMPARE(screen->typeButtons().size(), 3);
        QCOMPARE(screen->appBar()->title(), getTranslated("order"));
        // The number is passed through isolate on both sides; compared with a bare "1000", the
        // title would not match.
        QCOMPARE(screen->cards().first()->titleLabel()->text(), getTranslated("order") + QStringLiteral("# ") + TextDirection::isolate(QStringLiteral("1000")));
        QCOMPARE(screen->cards().first()->statusChip()->text(), getTranslated("pending"));
    }

    void pagesAreAskedToTheLastAndNoFurther_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("asked");
        // Twenty-five orders fill two pages and half of a third, so three requests are due.
        QTest::newRow("25 orders") << 25
                                   << QStringList{QStringLiteral("ongoing:1"), QStringLiteral("ongoing:2"),
                                                  QStringLiteral("ongoing:3")};
        // The edge case: ten orders fill the first page exactly, and the total must keep the list
        // from asking for an empty second one.
        QTest::newRow("10 orders") << 10 << QStringList{QStringLiteral("ongoing:1")};
    }

    void pagesAreAskedToTheLastAndNoFurther()
    {
        QFETCH(int, total);
        QFETCH(QStringList, asked);
        signIn();
        serve(total);
        OrderScreen *screen = openScreen();
        QTRY_COMPARE(screen->state(), OrderScreen::State::list);
        scrollToTheEnd(screen);
        QCOMPARE(offsetsAsked(m_backend), asked);
        // Every order has one card after all the scrolling, so no page was lost or joined twice.
        QCOMPARE(screen->cards().size(), total);
    }

    // A page joining the list leaves the cards held where and as high as they were: the
    // column is laid out once the content has grown for the new cards, not squeezed to
    // the height it had and stretched back.
    void aPageJoinsWithoutSqueezingTheList()
    {
        signIn();
        serve(25);
        OrderScreen *screen = openScreen();
        QTRY_COMPARE(screen->cards().size(), 10);
        QTRY_VERIFY(!screen->pager()->isLoading());
        m_nav->resize(500, 700);
        // The resize is handled before the positions are noted and the counter installed.
        // Otherwise its own resize events would be counted as if the new page had caused them.
        QCoreApplication::processEvents();
        QList<QRect> held;
        for (OrderWidget *card : screen->cards())
            held << card->geometry();
        int resized = 0;
        EventCounter counter(QEvent::Resize, &resized);
        for (OrderWidget *card : screen->cards())
            card->installEventFilter(&counter);
        // The second page is asked for through the controller, without scrolling, so nothing but
        // its joining can move the cards.
        QCoro::waitFor(orders()->getOrderList(2, QStringLiteral("ongoing")));
        QCOMPARE(screen->cards().size(), 20);
        // The counter catches what the positions below cannot: a card squeezed and stretched back
        // ends at the same size but has received resize events.
        QCOMPARE(resized, 0);
        for (qsizetype i = 0; i < held.size(); ++i)
            QCOMPARE(screen->cards()[i]->geometry(), held[i]);
        // The new ones as high as the others, below them.
        QCOMPARE(screen->cards()[10]->height(), held[0].height());
        QVERIFY(screen->cards()[10]->y() > held[9].y());
    }

    // The cards of the next page are made ahead while the list waits; a page that
    // joins shows its first cards with it and the others over the next turns, and asking
    // for it (the spinner under the list) or its coming moves none of the cards held.
    void aPageJoinsWithCardsMadeAhead()
    {
        signIn();
        // Only the first page is answered at once. The later ones are held, which gives the case
        // time to look at the list while it waits.
        m_backend.on("GET", kList, [](const RecordedRequest &r) {
            FakeResponse answer = pageFor(r, 25);
            answer.held = r.queryValue(QStringLiteral("offset")) != QLatin1String("1");
            return answer;
        });
        OrderScreen *screen = openScreen();
        QTRY_COMPARE(screen->cards().size(), 10);
        m_nav->resize(500, 700);
        QCoreApplication::processEvents();
        // A page's worth of empty cards, made one per turn.
        QTRY_COMPARE(screen->scrollArea()->widget()->findChildren<OrderWidget *>().size(),
                     10 + PaginatedListView::kPageSize);
        // The pointers clear themselves when a card is deleted, so a new card that happens to get
        // an old address would not pass for one made ahead.
        QList<QPointer<OrderWidget>> made;
        for (OrderWidget *card : screen->scrollArea()->widget()->findChildren<OrderWidget *>())
            made << card;
        QList<QRect> held;
        for (OrderWidget *card : screen->cards())
            held << card->geometry();
        int resized = 0;
        EventCounter counter(QEvent::Resize, &resized);
        for (OrderWidget *card : screen->cards())
            card->installEventFilter(&counter);

        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        // Once an answer is held the request has surely reached the backend, and the list is in
        // the waiting state that the next lines check.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QVERIFY(screen->pager()->isSpinnerShown());
        QCoreApplication::processEvents();
        // The spinner has appeared under the list by now, and it must not have resized any card.
        QCOMPARE(resized, 0);

        m_backend.releaseHeld();
        QTRY_COMPARE(screen->cards().size(), 20);
        const QList<OrderWidget *> cards = screen->cards();
        for (qsizetype i = 10; i < 20; ++i) {
            // The joined cards must be among those noted before the request, so they were filled
            // and not created when the page came.
            QVERIFY(made.contains(cards[i]));
            // Filled in order, the spare cards carry the ids 1010 to 1019.
            QCOMPARE(cards[i]->order().id, std::optional<qint64>(1000 + i));
        }
        // The first new card is checked without waiting, while the last is waited for, because the
        // rest of the page is shown over later turns of the event loop.
        QVERIFY(cards[10]->isVisibleTo(screen));
        QTRY_VERIFY(cards[19]->isVisibleTo(screen));
        for (qsizetype i = 10; i < 20; ++i) {
            QCOMPARE(cards[i]->height(), held[0].height());
            QVERIFY(cards[i]->y() > cards[i - 1]->y());
        }
        for (qsizetype i = 0; i < held.size(); ++i)
            QCOMPARE(cards[i]->geometry(), held[i]);
        // The count has run since before the request, so this covers both the wait and the joining
        // of the page.
        QCOMPARE(resized, 0);
    }

    void anEmptyTabSaysSo()
    {
        signIn();
        // Here the list is present but empty; the second half of the case leaves the key out
        // altogether.
        m_backend.onJson("GET", kList, Json{{"total_size", 0}, {"limit", "10"}, {"offset", "1"}, {"orders", Json::array()}});
        OrderScreen *screen = openScreen();
        QTRY_COMPARE(screen->state(), OrderScreen::State::empty);
        QCOMPARE(screen->emptyView()->messageKey(), QStringLiteral("no_order_found"));
        QCOMPARE(screen->emptyView()->iconPath(), QStringLiteral("assets/images/no_order.png"));
        QVERIFY(screen->emptyView()->isVisibleTo(screen));
        // No list at all reads the same.
        m_backend.onJson("GET", kList, Json{{"total_size", 0}});
        // Awaiting the refresh means the new answer has been handled before the state is read.
        // Polling could pass at once on the empty state left from the first answer.
        QCoro::waitFor(screen->refresh());
        QCOMPARE(screen->state(), OrderScreen::State::empty);
    }

    void theHighlightMovesBeforeTheAnswer()
    {
        signIn();
        serve(3);
        OrderScreen *screen = openScreen();
        QTRY_COMPARE(screen->state(), OrderScreen::State::list);
        // Replaced only after the first list has loaded, so that the next answer is held and the
        // moment between the click and its arrival can be examined.
        m_backend.on("GET", kList, [](const RecordedRequest &r) {
            FakeResponse answer = pageFor(r, 3);
            answer.held = true;
            return answer;
        });
        const QList<OrderTypeButton *> buttons = screen->typeButtons();
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        // Checked right after the click, with no wait: the highlight must not depend on the
        // answer, which is still held.
        QVERIFY(buttons[1]->isSelected());
        QVERIFY(!buttons[0]->isSelected());
        QCOMPARE(buttons[1]->fillColor(), ColorResources::getPrimary());
        QCOMPARE(buttons[1]->labelColor(), WidgetStyle::theme(buttons[1]).highlightColor);
        QCOMPARE(buttons[0]->labelColor(), ColorResources::getReviewRattingColor());
        // Seven percent of 255 is 17.85, which rounds to an alpha of 18.
        QCOMPARE(buttons[0]->fillColor().alpha(), qRound(0.07 * 255));
        QCOMPARE(buttons[1]->height(), OrderTypeButton::kHeight);
        // The old tab's cards give way to the placeholder at once, so they are not seen under the
        // new tab's highlight.
        QCOMPARE(screen->state(), OrderScreen::State::loading);
        QVERIFY(screen->shimmer()->isVisibleTo(screen));
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        QTRY_COMPARE(screen->state(), OrderScreen::State::list);
        // 2000 is the first id of the delivered range, so the cards come from the new tab's
        // answer.
        QCOMPARE(screen->cards().first()->order().id, qint64(2000));
    }

    void aTillOrderShowsItsOwnSum()
    {
        signIn();
        Json pos = order(7, "delivered");
        pos["order_type"] = "POS";
        // Set far from the expected 19, so a card that printed the recorded amount of a till order
        // would fail.
        pos["order_amount"] = 99;
        pos["shipping_cost"] = 5;
        pos["discount_amount"] = 3;
        pos["extra_discount"] = 10;
        pos["extra_discount_type"] = "percent";
        pos["details"] = Json::array({Json{{"qty", 2}, {"price", 10}, {"tax", 1}, {"discount", 2}}});
        // The ordinary order beside it shows its recorded 42.5 unchanged, which keeps the till's
        // own sum from spreading to all orders.
        Json plain = order(8);
        plain["order_amount"] = 42.5;
        plain.erase("created_at");
        m_backend.onJson("GET", kList, Json{{"total_size", 2}, {"offset", "1"}, {"orders", Json::array({pos, plain})}});
        OrderScreen *screen = openScreen();
        QTRY_COMPARE(screen->cards().size(), 2);
        QCOMPARE(screen->cards()[0]->amountLabel()->text(), PriceConverter::convertPrice(19_money));
        QCOMPARE(screen->cards()[1]->amountLabel()->text(), PriceConverter::convertPrice(42.5_money));
        QVERIFY(!screen->cards()[0]->dateLabel()->text().isEmpty());
        // No date, no date line.
        QVERIFY(!screen->cards()[1]->dateLabel()->isVisibleTo(screen->cards()[1]));
        // The count of lines stands at the picture's outer top corner, mirrored in Arabic.
        OrderWidget *card = screen->cards()[0];
        QCOMPARE(card->countBadge()->pos(), QPoint(0, 0));
        card->setLayoutDirection(Qt::RightToLeft);
        // After the switch to right-to-left the badge has to lie to the right of the picture's
        // left edge, where before it stood at the card's origin.
        QVERIFY(card->countBadge()->x() > card->picture()->x());
    }

    // A card is built whole before the list places it: none of its parts opens as a
    // window of its own meanwhile (the date line is hidden, never shown, when there is
    // no date).
    void aCardOpensNoWindowOfItsOwn()
    {
        Json undated = order(8);
        undated.erase("created_at");
        // Both kinds of card are built, because the date line takes a different path when there is
        // no date to show.
        for (const Json &json : {order(7), undated}) {
            const std::optional<Orders> record = readRecord<Orders>(JsonValue(json));
            QVERIFY(record);
            // Created before the card, so that a window opened during the card's construction is
            // noticed.
            WindowsShown windows;
            OrderWidget card(*record, nullptr);
            QCOMPARE(windows.count(), 0);
            // The card is never shown here, so isVisible would be false for both orders. isHidden
            // tells a line that was hidden from one that merely waits for its parent.
            QCOMPARE(card.dateLabel()->isHidden(), !json.contains("created_at"));
        }
    }

    void statusColours_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QRgb>("text");
        QTest::addColumn<QRgb>("chip"); // before its tenth; 0: the theme's primary
        // Zero can serve as the mark for the primary colour because the real colours in the table
        // are opaque and so never 0.
        const QRgb primary = 0;
        for (const bool dark : {false, true}) {
            const QRgb green = dark ? 0xFF167D3C : 0xFF23CB60;
            const QRgb purple = dark ? 0xFF8B49CB : 0xFF6822AD;
            const QRgb red = dark ? 0xFF7A1C1C : 0xFFFF5555;
            const QRgb yellow = dark ? 0xFF916129 : 0xFFFE961C;
            const char *look = dark ? "dark " : "light ";
            // The look is part of the row's name, as each status appears once for each look and
            // the names have to stay distinct.
            auto row = [&](const char *status, QRgb text, QRgb chip) {
                QTest::newRow((QByteArray(look) + status).constData()) << dark << QString::fromLatin1(status) << text << chip;
            };
            row("delivered", green, green);
            row("confirmed", green, green);
            row("pending", primary, primary);
            row("processing", purple, purple);
            row("canceled", red, red);
            // The one status whose two colours differ: red text on a yellow chip.
            row("failed", red, yellow);
            row("returned", yellow, yellow);
            row("out_for_delivery", yellow, yellow);
        }
    }

    void statusColours()
    {
        QFETCH(bool, dark);
        QFETCH(QString, status);
        QFETCH(QRgb, text);
        QFETCH(QRgb, chip);
        setDark(dark);
        const Orders record = *readRecord<Orders>(JsonValue(order(1, status.toLatin1().constData())));
        OrderWidget card(record, nullptr);
        const QColor primary = WidgetStyle::primary(&card);
        // The primary colour is resolved here and not in the data function, because it depends on
        // the look that setDark has just applied.
        const QColor expectedText = text ? QColor::fromRgba(text) : primary;
        QColor expectedChip = chip ? QColor::fromRgba(chip) : primary;
        // The table holds the full colour, and the chip is drawn with a tenth of its opacity.
        expectedChip.setAlphaF(0.1f);
        const OrderStatusStyle::Colors colors = OrderStatusStyle::of(status, &card);
        QCOMPARE(colors.text, expectedText);
        QCOMPARE(colors.chip, expectedChip);
        // The colours are checked twice, as the style rules return them and as the card's own
        // label uses them, so a card that ignored the rules would be found.
        QCOMPARE(card.statusChip()->palette().color(QPalette::WindowText), expectedText);
    }

    void aCardOpensItsOrdersPage()
    {
        signIn();
        serve(3);
        OrderScreen *screen = openScreen();
        QTRY_COMPARE(screen->cards().size(), 3);
        // The second card is used because its id, 1001, differs from the first one's; a page that
        // took the wrong order would show.
        OrderWidget *card = screen->cards()[1];
        QTest::mouseClick(card, Qt::LeftButton);
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("OrderDetailsScreen"));
        auto *page = qobject_cast<OrderDetailsScreen *>(m_nav->topPage());
        QVERIFY(page);
        // The page gets the id alone. Neither origin flag is set and no phone is given, as the
        // order was opened from the customer's own list.
        QCOMPARE(page->args().orderId, qint64(1001));
        QCOMPARE(page->args().fromNotification, false);
        QCOMPARE(page->args().fromTrack, false);
        QVERIFY(!page->args().phone);
    }

    void aPageHasAWayBackTheTabHasNone()
    {
        signIn();
        serve(3);
        // Opened as a page, with or without its flag: the back button shows.
        for (const bool flag : {true, false}) {
            OrderScreen *screen = openScreen(OrderArgs{flag});
            QTRY_VERIFY(screen->appBar()->backButton()->isVisibleTo(screen));
            // Being a tab depends on how the screen was created, not on the flag, so both rounds
            // expect a page.
            QVERIFY(!screen->isTab());
        }
        // Built as a tab inside a host page: none.
        auto *host = new QWidget;
        auto *layout = new QVBoxLayout(host);
        // createIn builds the route's screen inside a given parent instead of pushing it, and this
        // is what makes it a tab.
        QWidget *tab = routeTable().createIn(QStringLiteral("OrderScreen"), host);
        layout->addWidget(tab);
        m_nav->push(host, QStringLiteral("HostScreen"));
        QTRY_VERIFY(tab->isVisible());
        auto *screen = qobject_cast<OrderScreen *>(tab);
        QVERIFY(screen && screen->isTab());
        QVERIFY(!screen->appBar()->backButton()->isVisibleTo(screen));
    }

    // The kept tab opens again when it is selected anew, not when a page above it closes.
    void theTabOpensAgainWhenSelectedAnew()
    {
        signIn();
        serve(3);
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        auto *host = new QWidget;
        auto *stack = new QStackedWidget(host);
        (new QVBoxLayout(host))->addWidget(stack);
        auto *ordersSlot = new QWidget;
        auto *otherSlot = new QWidget;
        stack->addWidget(ordersSlot);
        stack->addWidget(otherSlot);
        // The screen sits in a slot of the stack, as on a dashboard, so switching the stack hides
        // and shows it without destroying it.
        auto *screen = qobject_cast<OrderScreen *>(routeTable().createIn(QStringLiteral("OrderScreen"), ordersSlot));
        (new QVBoxLayout(ordersSlot))->addWidget(screen);
        m_nav->push(host, QStringLiteral("DashBoardScreen"));
        m_nav->show();
        QTRY_COMPARE(screen->state(), OrderScreen::State::list);
        screen->typeButtons()[1]->click();
        // While the tab is loading there may be no card, and value(0) then gives null. The
        // expression falls back to 0 in that case, so the check is tried again instead of reading
        // a missing card.
        QTRY_COMPARE(screen->cards().value(0) ? *screen->cards().value(0)->order().id : 0, qint64(2000));
        // One request for the opening and one for the delivered tab; the counts below build on
        // these two.
        QCOMPARE(sent->countTo(kList), 2);

        // Another page over the dashboard, then back: the delivered tab stays.
        m_nav->pushNamed(QStringLiteral("CouponList"));
        QTRY_VERIFY(!screen->isVisible());
        m_nav->pop();
        QTRY_VERIFY(screen->isVisible());
        QCOMPARE(orders()->orderTypeIndex, 1);
        // The screen was hidden and shown again, yet nothing new was asked, so becoming visible is
        // not by itself a reason to reload.
        QCOMPARE(sent->countTo(kList), 2);

        // Another tab, then this one again: it opens on the running tab.
        stack->setCurrentWidget(otherSlot);
        stack->setCurrentWidget(ordersSlot);
        // Checked without waiting: the choice goes back to the running tab, and the third request
        // is sent, during the switch itself.
        QCOMPARE(orders()->orderTypeIndex, 0);
        QCOMPARE(sent->countTo(kList), 3);
        QTRY_COMPARE(screen->state(), OrderScreen::State::list);
        QCOMPARE(screen->cards().value(0)->order().id, qint64(1000));
    }

    void anUnreadableFirstPageOffersARetry()
    {
        signIn();
        // Two things set this apart from the empty page accepted earlier: a total of 3 with no
        // orders in the list, and an offset sent as a number instead of a string.
        m_backend.onJson("GET", kList, Json{{"total_size", 3}, {"offset", 1}, {"orders", Json::array()}});
        OrderScreen *screen = openScreen();
        QTRY_COMPARE(screen->state(), OrderScreen::State::unreadable);
        QVERIFY(screen->retryView()->isVisibleTo(screen));
        // The answer is replaced before the click, so the retry is the first request to get a
        // readable page.
        serve(3);
        QTest::mouseClick(screen->retryView()->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(screen->state(), OrderScreen::State::list);
        QCOMPARE(screen->cards().size(), 3);
    }

    void aFailedFirstPageKeepsThePlaceholder()
    {
        signIn();
        m_backend.onJson("GET", kList, Json{{"message", "The shop is down."}}, 500);
        OrderScreen *screen = openScreen();
        QTRY_COMPARE(m_backend.countTo(kList), 1);
        QTRY_COMPARE(runController<OrderController>()->orderModel.has_value(), false);
        // A failed request is treated differently from an unreadable answer: the placeholder stays
        // and no retry view takes its place.
        QCOMPARE(screen->state(), OrderScreen::State::loading);
        QVERIFY(screen->shimmer()->isVisibleTo(screen));
        // The refresh asks again.
        serve(3);
        // With nothing to press on the placeholder, the refresh is the way out, and the same
        // screen must recover through it.
        QCoro::waitFor(screen->refresh());
        QCOMPARE(screen->state(), OrderScreen::State::list);
    }

    void theTimeline_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<bool>>("active");
        QTest::newRow("pending") << "pending" << QList<bool>{true, false, false, false, false};
        QTest::newRow("out for delivery") << "out_for_delivery" << QList<bool>{true, true, true, true, false};
        QTest::newRow("delivered") << "delivered" << QList<bool>{true, true, true, true, true};
        // A canceled order keeps only the first step, just like a pending one; the timeline has no
        // step of its own for it.
        QTest::newRow("canceled") << "canceled" << QList<bool>{true, false, false, false, false};
    }

    void theTimeline()
    {
        QFETCH(QString, status);
        QFETCH(QList<bool>, active);
        signIn();
        m_backend.onJson("GET", kTrack, order(5, status.toLatin1().constData()));
        TrackingResultScreen *screen = openTracking(QStringLiteral("5"));
        QTRY_COMPARE(screen->state(), TrackingResultScreen::State::timeline);
        // The whole query is compared, so a parameter added beside the order's id would fail the
        // case.
        QCOMPARE(m_backend.requestsTo(kTrack).value(0).rawQuery, QStringLiteral("order_id=5"));
        QCOMPARE(screen->orderNumber()->text(), QStringLiteral("#5"));
        QCOMPARE(screen->header()->text(), getTranslated("your_order"));
        QCOMPARE(screen->appBar()->title(), getTranslated("TRACK_ORDER"));
        QVERIFY(screen->appBar()->backButton()->isVisibleTo(screen));
        const QList<StatusStepperWidget *> steps = screen->steps();
        QCOMPARE(steps.size(), 5);
        const char *titles[] = {"order_placed", "order_confirmed", "preparing_for_shipment", "order_is_on_the_way",
                                "order_delivered"};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(steps[i]->isActive(), active[i]);
            QCOMPARE(steps[i]->height(), StatusStepperWidget::kHeight);
            QCOMPARE(steps[i]->titleLabel()->text(), getTranslated(titles[i]));
            // Steps not yet reached have no check mark at all, so the accessor returns null for
            // them.
            QCOMPARE(steps[i]->checkMark() != nullptr, active[i]);
            // Only the first step carries the date.
            QCOMPARE(steps[i]->dateLabel() != nullptr, i == 0);
            // Every step but the last leads on with a dashed line in its icon's colour.
            QCOMPARE(steps[i]->dashedLine() != nullptr, i < 4);
            if (steps[i]->dashedLine())
                QCOMPARE(steps[i]->dashedLine()->color(), steps[i]->iconColor());
        }
        // Comes from the created_at of 2026-05-10T08:30:00 that order() puts in.
        QCOMPARE(steps[0]->dateLabel()->text(), QStringLiteral("08:30 AM, 10 May 2026"));
    }

    void theDashedLine()
    {
        LineDashedWidget line(Qt::red);
        const QList<QLineF> dashes = line.dashes();
        // Five dashes of length 5 start every 10 units, so the first covers 0 to 5 and the last 40
        // to 45. Equal x values at both ends make each one vertical.
        QCOMPARE(dashes.size(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(dashes[i].y1(), 10.0 * i);
            QCOMPARE(dashes[i].length(), 5.0);
            QCOMPARE(dashes[i].x1(), dashes[i].x2());
        }
    }

    void timelineColoursInBothLooks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void timelineColoursInBothLooks()
    {
        QFETCH(bool, dark);
        setDark(dark);
        // The second field marks the last step: this one is not the last and gets a dashed line,
        // while the one below is and gets none.
        StatusStepperWidget on({QStringLiteral("On"), false, QStringLiteral("assets/images/shipment.png"), true, std::nullopt});
        StatusStepperWidget off({QStringLiteral("Off"), true, QStringLiteral("assets/images/shipment.png"), false, std::nullopt});
        QColor hint = WidgetStyle::hintColor(&off);
        // The dark look fades the icon of an open step to three quarters, while the step's title
        // keeps the plain hint colour, as checked at the end.
        if (dark)
            hint.setAlphaF(0.75f);
        QCOMPARE(on.iconColor(), dark ? QColor(Qt::white) : WidgetStyle::primary(&on));
        QCOMPARE(off.iconColor(), hint);
        QCOMPARE(on.dashedLine()->color(), on.iconColor());
        QVERIFY(!off.dashedLine());
        // In the dark look the icon turns white but the title stays in the primary colour, so the
        // two are compared separately.
        QCOMPARE(on.titleLabel()->palette().color(QPalette::WindowText), ColorResources::getPrimary());
        QCOMPARE(off.titleLabel()->palette().color(QPalette::WindowText), WidgetStyle::hintColor(&off));
    }

    // A screen opened for a second order never shows the first order's steps.
    void anotherOrdersTimelineIsNotShown()
    {
        signIn();
        m_backend.onJson("GET", kTrack, order(5, "delivered"));
        // Order 5 is loaded first, so the controller already holds a delivered order when the
        // screen for order 6 opens.
        QCoro::waitFor(orders()->initTrackingInfo(QStringLiteral("5")));
        m_backend.on("GET", kTrack, [](const RecordedRequest &r) {
            FakeResponse answer = FakeResponse::json(Json{{"message", "Order not found."}}, 404);
            // Only the request for order 6 is held, which keeps the new screen in its loading
            // state until the case lets the answer go.
            answer.held = r.queryValue(QStringLiteral("order_id")) == QLatin1String("6");
            return answer;
        });
        TrackingResultScreen *screen = openTracking(QStringLiteral("6"));
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QCOMPARE(screen->state(), TrackingResultScreen::State::loading);
        QVERIFY(screen->steps().isEmpty());
        // The spy is set up before the answer is released, so the signal cannot slip by unseen.
        QSignalSpy loaded(screen, &TrackingResultScreen::loaded);
        m_backend.releaseHeld();
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(screen->state(), TrackingResultScreen::State::failed);
        QVERIFY(screen->retryView()->isVisibleTo(screen));
        QVERIFY(screen->steps().isEmpty());
        // A failed load leaves the previous order in the controller. The mere presence of a
        // tracking model therefore does not mean it belongs to the open screen.
        QCOMPARE(orders()->trackingModel->id, qint64(5));

        m_backend.onJson("GET", kTrack, order(6, "pending"));
        QTest::mouseClick(screen->retryView()->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(screen->state(), TrackingResultScreen::State::timeline);
        QCOMPARE(screen->steps().size(), 5);
        // Order 6 is pending, so its second step is open, while the delivered order 5 would have
        // had it active.
        QVERIFY(!screen->steps()[1]->isActive());
    }

    // The next person at the computer sees none of the last customer's orders.
    void aSignOutTakesTheOrdersAway()
    {
        signIn();
        serve(3);
        OrderScreen *screen = openScreen();
        QTRY_COMPARE(screen->state(), OrderScreen::State::list);
        QCoro::waitFor(orders()->getOrderList(1, QStringLiteral("delivered"), OrderController::reorderKind));
        // The row is seen to exist before the sign-out, so the 0 expected afterwards shows a
        // removal and not a store that was never filled.
        QCOMPARE(CacheRows::count(kRow), 1);
        m_backend.onJson("GET", kTrack, order(5));
        QCoro::waitFor(orders()->initTrackingInfo(QStringLiteral("5")));

        runController<AuthController>()->clearSharedData();
        // The stored row is waited for, as it may go a little later than the models, which are
        // checked without waiting.
        QTRY_COMPARE(CacheRows::count(kRow), 0);
        QVERIFY(!orders()->orderModel);
        QVERIFY(!orders()->reorderModel);
        QVERIFY(!orders()->trackingModel);
        // The open page follows a sign-out by itself, whereas a sign-in leaves an open guest page
        // as it is.
        QTRY_COMPARE(screen->state(), OrderScreen::State::guest);
        QVERIFY(screen->notLoggedIn()->isVisibleTo(screen));

        // Another customer: nothing of the last one shows while their page is on its way.
        signIn();
        m_backend.on("GET", kList, [](const RecordedRequest &r) {
            FakeResponse answer = pageFor(r, 1);
            answer.held = true;
            return answer;
        });
        // The task is kept and not awaited yet. Its answer is held, so waiting here would block
        // before the case could look at the state in between.
        QCoro::Task<void> load = orders()->getOrderList(1, QStringLiteral("delivered"), OrderController::reorderKind);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QVERIFY(!orders()->reorderModel);
        // The release has to come before the wait below, which would otherwise have nothing to
        // finish on.
        m_backend.releaseHeld();
        QCoro::waitFor(std::move(load));
        // One order, as the new answer holds, and not the three that were served to the customer
        // before.
        QCOMPARE(orders()->reorderModel->orders->size(), size_t(1));
    }
};

QORVEL_TEST_MAIN(TestOrderScreens)
#include "tst_order_screens.moc"
