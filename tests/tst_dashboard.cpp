/*
 * Checks the dashboard: which navigation bar shows at which width, when tabs are built, how going
 * back leads to the exit card, and in which order the start-up loads begin. Before a case runs,
 * init builds a new window with a navigator and registers it under the global key; cases that need
 * a dashboard push their own, and cleanup deletes the window. The loads go through StartupLoaders,
 * a program-wide table that is cleared before and after a case, and cases fill it with small
 * coroutines that count or note their start. The static delays of the screen are shortened for the
 * tests and set anew each time.
 */
#include "test_env.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "di_container.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "common/sheet/app_exit_card.h"
#include "common/basewidget/custom_button_widget.h"
#include "features/dashboard/widgets/qorvel_desktop_navigation.h"
#include "features/dashboard/widgets/navigation_item_button.h"
#include "features/dashboard/widgets/qorvel_navigation_bar.h"
#include "common/basewidget/widget_style.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "theme/theme_palette.h"
#include "helper/responsive_helper.h"
#include "helper/task_group.h"
#include "features/dashboard/domain/services/dashboard_startup.h"

#include <QVBoxLayout>
#include <QCoro/QCoroTimer>
#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {
// Stands in for a load that ends at once. A QCoro task begins running when it is called, so the
// counter tells how often a load was started. The counter must outlive the task.
QCoro::Task<void> count(int *counter)
{
    ++*counter;
    co_return;
}

// The name is taken by value, so the coroutine keeps its own copy; `order` is a plain pointer and
// must outlive the task.
QCoro::Task<void> record(QStringList *order, QString name)
{
    *order << name;
    co_return;
}

// Finishes once the test opens `gate`: a timer armed far ahead (an idle timer would
// not hold the load), restarted at zero to let it through.
QCoro::Task<void> finishWhenOpened(QTimer *gate, int *counter)
{
    // Resumes at the timer's next timeout. As long as the counter below stays unchanged, the load
    // is still held here.
    co_await *gate;
    ++*counter;
}
} // namespace

class DashboardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The leading colons pick the program's global init function; without them the name would mean
    // the slot below, which takes no argument.
    void initTestCase()
    {
        QString error;
        QVERIFY(QCoro::waitFor(::init(&error)));
    }

    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the window of the one before.
    void init()
    {
        navigatorKey.reset();
        m_window = new QWidget;
        auto *layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        m_nav = new Navigator(m_window);
        layout->addWidget(m_nav);
        // Code that looks the navigator up through the global key must find this case's one, not
        // the deleted one of the case before.
        navigatorKey.attach().setNavigator(m_nav);
        ResponsiveHelper::setRootWidget(m_window);
        StartupLoaders::clear();
        // Long enough for a case to push a page during the wait, and short enough not to slow the
        // run.
        DashBoardScreen::setExitDelay(10ms);
        // The limit is static and outlives a case: stageTwoStartsWhenStageOneTimesOut lowers it to
        // 30 ms, and this line puts a generous one back.
        DashBoardScreen::setStageOneLimit(8s);
    }

    void cleanup()
    {
        // The navigator is a child of the window and goes with it, so m_nav is not deleted
        // separately.
        delete m_window;
        navigatorKey.reset();
        // Loaders of a case may hold its locals.
        StartupLoaders::clear();
    }

    // The limit lies at 1100 pixels, which already counts as desktop; the two edge rows hold it
    // from both sides.
    void barsSwitchAtDesktopWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("phone") << 400 << false;
        QTest::newRow("tablet edge") << 1099 << false;
        QTest::newRow("desktop edge") << 1100 << true;
        QTest::newRow("wide") << 1400 << true;
    }

    void barsSwitchAtDesktopWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        // True says that the home data is there already, so no start-up load begins;
        // homeDataLoadedStartsNoLoad checks this.
        auto *dashboard = new DashBoardScreen(true);
        m_nav->push(dashboard, QStringLiteral("DashBoardScreen"));
        m_window->resize(width, 800);
        m_window->show();
        // The layout follows the resize through the event loop, so the first check waits; the
        // bars' visibility can then be read directly.
        QTRY_COMPARE(dashboard->isDesktopLayout(), desktop);
        QCOMPARE(dashboard->sideBar()->isVisible(), desktop);
        QCOMPARE(dashboard->bottomBar()->isVisible(), !desktop);

        // The same five destinations are reachable from whichever bar shows.
        NavigationBarBase *bar = desktop ? static_cast<NavigationBarBase *>(dashboard->sideBar())
                                         : static_cast<NavigationBarBase *>(dashboard->bottomBar());
        QCOMPARE(bar->buttons().size(), 5);
        // Counting down from 4 makes each click a real change. A dashboard starts on tab 0, so a
        // first click there would pass even if the button did nothing.
        for (int i = 4; i >= 0; --i) {
            QTest::mouseClick(bar->buttons()[i], Qt::LeftButton);
            QCOMPARE(dashboard->selectedIndex(), i);
            QVERIFY(dashboard->tabScreen(i));
        }
    }

    // One and the same dashboard crosses the 1100-pixel limit while it is shown, from 1280 down to
    // 800, whereas the case above gives a new dashboard its width before showing it.
    void switchesLiveOnResize()
    {
        auto *dashboard = new DashBoardScreen(true);
        m_nav->push(dashboard);
        m_window->resize(1280, 800);
        m_window->show();
        QTRY_VERIFY(dashboard->isDesktopLayout());
        m_window->resize(800, 800);
        QTRY_VERIFY(!dashboard->isDesktopLayout());
        QVERIFY(dashboard->bottomBar()->isVisible());
    }

    void tabsAreBuiltOnFirstVisit()
    {
        auto *dashboard = new DashBoardScreen(true);
        m_nav->push(dashboard);
        // Only the start tab exists after the push, even though the window has not been shown.
        QVERIFY(dashboard->tabScreen(0));
        for (int i = 1; i < 5; ++i)
            QVERIFY(!dashboard->tabScreen(i));
        dashboard->setPage(2);
        QWidget *cart = dashboard->tabScreen(2);
        QVERIFY(cart);
        // Leaving the tab and coming back must give the same widget, so whatever state it holds
        // survives the change of tabs.
        dashboard->setPage(0);
        dashboard->setPage(2);
        QCOMPARE(dashboard->tabScreen(2), cart); // kept alive, not rebuilt
        QVERIFY(!dashboard->tabScreen(3));
    }

    // Escape counts as going back. From tab 3 the first press only selects tab 0; pressed on tab
    // 0, it asks whether to leave.
    void backGoesHomeThenExitCard()
    {
        int quits = 0;
        // Replaces the real quitting with a counter, so the exit button can be pressed without
        // ending the test program.
        AppExitCard::setQuitHandler([&quits] { ++quits; });
        auto *dashboard = new DashBoardScreen(true);
        m_nav->push(dashboard);
        m_window->resize(600, 800);
        m_window->show();
        dashboard->setPage(3);
        QSignalSpy shown(dashboard, &DashBoardScreen::exitCardShown);

        QTest::keyClick(dashboard, Qt::Key_Escape);
        QCOMPARE(dashboard->selectedIndex(), 0);
        QVERIFY(!m_nav->hasOverlay());

        QTest::keyClick(dashboard, Qt::Key_Escape);
        // The card comes after the exit delay, so its signal is awaited instead of being expected
        // right after the key press.
        QTRY_COMPARE(shown.count(), 1);
        auto *card = m_nav->findChild<AppExitCard *>();
        QVERIFY(card);

        // Cancel only closes the card.
        QTest::mouseClick(card->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!m_nav->hasOverlay());
        QCOMPARE(dashboard->selectedIndex(), 0);
        QCOMPARE(quits, 0);

        QTest::keyClick(dashboard, Qt::Key_Escape);
        QTRY_COMPARE(shown.count(), 2);
        card = nullptr;
        // The cancelled card may still be a child of the navigator, waiting for its deletion. A
        // plain findChild could return that one, so the visible card is picked.
        for (auto *c : m_nav->findChildren<AppExitCard *>())
            if (c->isVisible())
                card = c;
        QVERIFY(card);
        QTest::mouseClick(card->exitButton(), Qt::LeftButton);
        QCOMPARE(quits, 1);
        // The handler refers to the local `quits` and is static, so it is taken out before that
        // variable goes.
        AppExitCard::setQuitHandler({});
    }

    void noExitCardWhenAPageIsAbove()
    {
        auto *dashboard = new DashBoardScreen(true);
        m_nav->push(dashboard);
        QSignalSpy shown(dashboard, &DashBoardScreen::exitCardShown);
        // On tab 0 this starts the exit delay, during which the question is pending and no card is
        // shown yet.
        dashboard->handleBack();
        m_nav->push(new QWidget); // a page arrives during the wait
        // Proves that the page arrived inside the delay; otherwise the missing card would say
        // nothing about this rule.
        QVERIFY(dashboard->exitQuestionPending());
        QTRY_VERIFY(!dashboard->exitQuestionPending());
        QCOMPARE(shown.count(), 0);
    }

    // Zero gives an empty text, 99 is the last number written out, and from 100 on the text stays
    // at "99+".
    void badgeTexts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one") << 1 << QStringLiteral("1");
        QTest::newRow("99") << 99 << QStringLiteral("99");
        QTest::newRow("100") << 100 << QStringLiteral("99+");
    }

    void badgeTexts()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(badgeText(count), text);
    }

    // The banners belong to stage one and are held by the gate; the authors belong to stage two.
    // After 30 ms the limit passes, loadInitialData reports false, and the authors' load has
    // started although the banners' load is still open.
    void stageTwoStartsWhenStageOneTimesOut()
    {
        int stageOneDone = 0;
        int stageTwoStarted = 0;
        QTimer gate;
        gate.setSingleShot(true);
        // An hour is far beyond the length of the test, so the gate opens only when it is
        // restarted below.
        gate.start(1h);
        // The lambda only calls the coroutine and hands over its captures as arguments. Were it a
        // coroutine itself, it would read them from the lambda object, which may be gone by the
        // time it resumes.
        StartupLoaders::load(StartupLoad::banners) = [&gate, &stageOneDone] {
            return finishWhenOpened(&gate, &stageOneDone);
        };
        StartupLoaders::load(StartupLoad::authors) = [&stageTwoStarted] { return count(&stageTwoStarted); };
        DashBoardScreen::setStageOneLimit(30ms);
        const bool finished = QCoro::waitFor(DashBoardScreen::loadInitialData());
        QVERIFY(!finished);
        QCOMPARE(stageTwoStarted, 1);
        QCOMPARE(stageOneDone, 0);
        // The held load still points at `gate` and `stageOneDone`, so it has to finish before this
        // function returns.
        gate.start(0ms);
        QTRY_COMPARE(stageOneDone, 1); // the late load still delivers
    }

    // Stage 1's five lists; then the author and publishing-house lists, the home
    // layout's own load, and only for a signed-in customer the wishlist, the two chat
    // lists and the restock requests, in that order.
    void startupLoadsStartInTheirOrder_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QStringList>("started");
        const QStringList guest{"banners", "categories", "latestProducts", "featuredProducts", "flashDeals",
                                "authors", "publishingHouses", "homeLayout"};
        QTest::newRow("guest") << false << guest;
        QTest::newRow("customer") << true
                                  << guest + QStringList{"wishlist", "deliveryManChats", "sellerChats", "restockRequests"};
    }

    void startupLoadsStartInTheirOrder()
    {
        QFETCH(bool, signedIn);
        QFETCH(QStringList, started);
        // The position is the slot's number, so this list must keep the order of the StartupLoad
        // values. It names the customer's loads in the guest row too, since that row must show
        // them not starting.
        const QStringList names{"banners", "categories", "latestProducts", "featuredProducts", "flashDeals",
                                "authors", "publishingHouses", "homeLayout", "wishlist", "deliveryManChats",
                                "sellerChats", "restockRequests"};
        // A slot added to StartupLoad without a name here fails at this line, before
        // names.at(slot) would run past the end of the list.
        QCOMPARE(names.size(), int(StartupLoad::count));
        QStringList order;
        for (int slot = 0; slot < int(StartupLoad::count); ++slot)
            StartupLoaders::load(StartupLoad(slot)) = [&order, name = names.at(slot)] { return record(&order, name); };
        StartupLoaders::signedIn() = [signedIn] { return signedIn; };
        // True means that stage one ended within its limit. The order is awaited separately below,
        // as later loads need not have begun by then.
        QVERIFY(QCoro::waitFor(DashBoardScreen::loadInitialData()));
        QTRY_COMPARE(order, started);
    }

    // An empty slot (no feature fills it) is passed over.
    void anEmptySlotIsPassedOver()
    {
        QStringList order;
        // init has cleared the table, so the other ten of the twelve slots are empty here.
        StartupLoaders::load(StartupLoad::categories) = [&order] { return record(&order, QStringLiteral("categories")); };
        StartupLoaders::load(StartupLoad::homeLayout) = [&order] { return record(&order, QStringLiteral("homeLayout")); };
        QVERIFY(QCoro::waitFor(DashBoardScreen::loadInitialData()));
        QTRY_COMPARE(order, (QStringList{"categories", "homeLayout"}));
    }

    void homeDataLoadedStartsNoLoad()
    {
        int started = 0;
        StartupLoaders::load(StartupLoad::banners) = [&started] { return count(&started); };
        auto *loaded = new DashBoardScreen(true);
        m_nav->push(loaded);
        // Each dashboard would start its load after its first frame, in the order they
        // came: once the second one's has run, the first one's would have too.
        m_nav->push(new DashBoardScreen(false));
        QTRY_COMPARE(started, 1);
        // One more round of the event loop gives a second, unwanted load the chance to start
        // before the count is compared again.
        QCoreApplication::processEvents();
        QCOMPARE(started, 1);
    }

    void sideBarDividerIsThinAndLight()
    {
        auto *dashboard = new DashBoardScreen(true);
        m_nav->push(dashboard);
        m_window->resize(1280, 800);
        m_window->show();
        // The divider is grabbed as a picture below, so the window is on screen and laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        auto *divider = dashboard->sideBar()->findChild<QWidget *>(QStringLiteral("sideBarDivider"));
        QVERIFY(divider);
        QCOMPARE(divider->height(), 1);
        const QImage picture = divider->grab().toImage();
        // With a height of 1, row 0 is the whole line; the middle of it keeps clear of both ends.
        const QColor drawn = picture.pixelColor(picture.width() / 2, 0);
        QCOMPARE(drawn, WidgetStyle::dividerColor(divider));
        // Lightness runs from 0 to 255, so a value above 200 rules out a dark line even if
        // dividerColor itself were to change.
        QVERIFY(drawn.lightness() > 200); // never the dark text colour of the light theme
    }

    void exitCardCancelHasAFace_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void exitCardCancelHasAFace()
    {
        QFETCH(bool, dark);
        AppExitCard card;
        // The local `dark` hides the theme function of that name, so the function is called with
        // leading colons.
        card.setPalette(ThemePalette::build(dark ? ::dark() : light()));
        card.resize(500, 320);
        const QColor face = card.cancelButton()->backgroundColor();
        const QColor cardColor = WidgetStyle::cardColor(&card);
        // Blended onto the card, the face differs from it plainly.
        const auto blend = [&](int a, int b) { return a * face.alphaF() + b * (1 - face.alphaF()); };
        // Adds up the difference over the three channels after mixing by the face's alpha. Black
        // at alpha 0.1 on a white card gives 0 * 0.1 + 255 * 0.9 = 229.5, which is 25.5 per
        // channel and 76.5 in all, enough for the limit of 40. Comparing the raw colours would let
        // a nearly transparent face pass.
        const double distance = std::abs(blend(face.red(), cardColor.red()) - cardColor.red())
            + std::abs(blend(face.green(), cardColor.green()) - cardColor.green())
            + std::abs(blend(face.blue(), cardColor.blue()) - cardColor.blue());
        QVERIFY2(distance > 40, qPrintable(QString::number(distance)));
        QCOMPARE(card.cancelButton()->labelColor(), WidgetStyle::textColor(&card));
    }

    void focusHandedOnDrawsNoFrameButTheKeyboardDoes()
    {
        auto *dashboard = new DashBoardScreen(true);
        m_nav->push(dashboard);
        m_window->resize(1280, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        const auto rows = dashboard->sideBar()->findChildren<NavigationItemButton *>();
        QVERIFY(!rows.isEmpty());
        NavigationItemButton *home = rows.first();

        // A closing page hands the focus on: no frame.
        home->setFocus(Qt::OtherFocusReason);
        // Having the focus is checked first; otherwise the missing frame could simply mean that
        // the focus never arrived.
        QVERIFY(home->hasFocus());
        QVERIFY(!home->showsFocusFrame());
        // Setting the focus on a widget that already has it sends no new event, so it is dropped
        // before each new reason is tried.
        home->clearFocus();
        home->setFocus(Qt::MouseFocusReason);
        QVERIFY(!home->showsFocusFrame());

        // Tabbing there shows where the keyboard is.
        home->clearFocus();
        home->setFocus(Qt::TabFocusReason);
        QVERIFY(home->showsFocusFrame());
        home->clearFocus();
        QVERIFY(!home->showsFocusFrame());
    }

private:
    // Made new in init and deleted in cleanup, together with the navigator it holds.
    QWidget *m_window = nullptr;
    Navigator *m_nav = nullptr;
};

QORVEL_TEST_MAIN(DashboardTest)
#include "tst_dashboard.moc"
