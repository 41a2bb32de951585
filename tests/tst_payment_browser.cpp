// A gateway payment in the in-app browser, with a fake window the test drives: every
// way a payment can end gives exactly one outcome (the dashboard alone, the result
// dialog over it), nothing after it counts, back closes the window at once, and a
// payment without a window (no web link, no web engine here) ends as failed. Then the
// waiting page itself on a navigator.
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/embedded_web_view.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "features/checkout/checkout_routes.h"
#include "features/checkout/screens/digital_payment_screen.h"
#include "features/checkout/widgets/my_in_app_browser.h"
#include "features/checkout/widgets/order_place_dialog_widget.h"
#include "localization/language_constrants.h"

#include "fake_backend.h"
#include "fake_payment_browser.h"
#include "recording_navigation.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QDir>
#include <QToolButton>

#include <unistd.h>

namespace {

using Ending = InAppPaymentBrowser::Ending;

// The shop's own address, handed to each browser made directly in these tests. A page ends the
// payment when it is one of the return pages on this host.
const QUrl kBase(QStringLiteral("https://shop.example"));
// The return addresses stand in the query, so a search for "payment-success" through the whole
// address would already match the gateway's first page.
const QString kLink = QStringLiteral("https://pay.gateway.example/checkout?session=7"
                                     "&success_url=https://shop.example/payment-success"
                                     "&cancel_url=https://shop.example/payment-cancel");

// What the payment ended in: the dashboard as the only page, then the result dialog.
struct Shown
{
    QString title;
    QString description;
};

// Counts a result dialog only if the call right before it opened the dashboard with everything
// else removed. A list of one entry therefore proves both the order of the two steps and that they
// happened once.
QList<Shown> outcomesOf(const RecordingNavigator &routes)
{
    QList<Shown> shown;
    for (int i = 0; i < routes.calls.size(); ++i) {
        const RecordingNavigator::Call &call = routes.calls[i];
        if (call.kind != RecordingNavigator::Kind::overlay || call.route != CheckoutRoutes::orderPlaceDialog)
            continue;
        // The dialog stands over a new dashboard, opened alone just before it.
        if (i == 0 || routes.calls[i - 1].kind != RecordingNavigator::Kind::removeUntil
            || routes.calls[i - 1].route != StartRoutes::dashboard)
            continue;
        // If the dialog was opened with arguments of another type, it still counts but with empty
        // texts, so the comparison of its title fails.
        const auto *args = call.args.get<OrderPlaceDialogArgs>();
        shown << Shown{args ? args->title : QString(), args ? args->description : QString()};
    }
    return shown;
}

// Four return pages, two ways for the window to go by itself, and the user's back on the waiting
// page.
enum class Event { successPage, newUserPage, failPage, cancelPage, windowClosed, rendererDied, back };

} // namespace

// Needed to use Event as a column of test data. It has to stand at global scope, after the unnamed
// namespace that holds the type.
Q_DECLARE_METATYPE(Event)

class PaymentBrowserTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<RecordingNavigator> m_routes;
    // The widget handed to open() as the window's owner, new for each test.
    QWidget *m_owner = nullptr;

    // Turns a row of test data into what would really occur: the window events are played on the
    // fake window, while back goes to the browser, which then has to close the window itself.
    void happen(Event event, MyInAppBrowser &browser, FakePaymentBrowser *window)
    {
        switch (event) {
        case Event::successPage:
            window->startPage(QUrl(QStringLiteral("https://shop.example/payment-success?flag=success")));
            break;
        case Event::newUserPage:
            // Same page and flag as a plain success; new_user=1 alone changes the title to the one
            // for a new account.
            window->startPage(QUrl(QStringLiteral("https://shop.example/payment-success?flag=success&new_user=1")));
            break;
        case Event::failPage:
            window->startPage(QUrl(QStringLiteral("https://shop.example/payment-fail?flag=fail")));
            break;
        case Event::cancelPage:
            window->startPage(QUrl(QStringLiteral("https://shop.example/payment-cancel?flag=cancel")));
            break;
        case Event::windowClosed:
            window->closeByHand();
            break;
        case Event::rendererDied:
            window->rendererDied();
            break;
        case Event::back:
            browser.exitApp();
            break;
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to run before the program starts, as the program is started against it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_routes = std::make_shared<RecordingNavigator>();
        m_owner = new QWidget;
        // The delay is static, shared by all browsers. At 0 an outcome that waits for it still
        // needs a turn of the event loop, but costs the tests no time.
        InAppPaymentBrowser::setExitDelay(std::chrono::milliseconds(0));
    }

    void cleanup()
    {
        // The test's local browsers and windows are already destroyed when this runs, so the owner
        // goes after them.
        delete m_owner;
        m_owner = nullptr;
        InAppPaymentBrowser::setExitDelay(std::chrono::milliseconds(100));
    }

    void theWindowOpensTheGatewaysPage()
    {
        // Made before open(), so that the window the browser asks for is a fake one and can be
        // found in made.
        FakePaymentBrowsers windows;
        MyInAppBrowser browser(m_routes, kBase);
        QVERIFY(browser.canRedirect());
        browser.open(kLink, m_owner);
        QCOMPARE(windows.made.size(), 1);
        QCOMPARE(windows.last()->opened, QList<QUrl>{QUrl(kLink)});
        QVERIFY(windows.last()->isOpen());
        // The gateway's own pages, its first one (with the return addresses in its
        // query) above all, end nothing.
        windows.last()->startPage(QUrl(kLink));
        windows.last()->startPage(QUrl(QStringLiteral("https://pay.gateway.example/3ds?back=https://shop.example/payment-fail")));
        // As text this begins with the shop's address, but the host is a different one. Comparing
        // the start of the address instead of the host would end the payment here.
        windows.last()->startPage(QUrl(QStringLiteral("https://shop.example.evil.example/payment-success")));
        windows.last()->reportProgress(40);
        QCOMPARE(browser.progress(), 40);
        QVERIFY(browser.canRedirect());
        QCOMPARE(windows.last()->closeCalls, 0);
        browser.raiseWindow();
        QCOMPARE(windows.last()->raiseCalls, 1);
        // Neither foreign pages, progress nor raising the window may navigate anywhere.
        QVERIFY(m_routes->calls.isEmpty());
    }

    // The titles and descriptions are translation keys, looked up when compared. programCloses
    // tells whether the browser has to close the window, or whether it went by itself and must not
    // be closed again.
    void eachWayToEndShowsItsOutcomeOnce_data()
    {
        QTest::addColumn<Event>("event");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("programCloses");
        QTest::newRow("success page") << Event::successPage << "order_placed" << "your_order_placed" << true;
        QTest::newRow("success making an account")
            << Event::newUserPage << "order_placed_Account_Created" << "your_order_placed" << true;
        QTest::newRow("fail page") << Event::failPage << "payment_failed" << "your_payment_failed" << true;
        QTest::newRow("cancel page") << Event::cancelPage << "payment_cancelled" << "your_payment_cancelled" << true;
        QTest::newRow("window closed first") << Event::windowClosed << "payment_failed" << "your_payment_failed"
                                             << false;
        QTest::newRow("renderer died") << Event::rendererDied << "payment_failed" << "your_payment_failed" << false;
        // Back counts as cancelled, while a window closed by hand counts as failed.
        QTest::newRow("back on the waiting page")
            << Event::back << "payment_cancelled" << "your_payment_cancelled" << true;
    }

    void eachWayToEndShowsItsOutcomeOnce()
    {
        QFETCH(Event, event);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(bool, programCloses);
        FakePaymentBrowsers windows;
        MyInAppBrowser browser(m_routes, kBase);
        // Listens before open(), so an outcome that came too early would be counted as well.
        QSignalSpy ended(&browser, &InAppPaymentBrowser::ended);
        browser.open(kLink, m_owner);
        FakePaymentBrowser *window = windows.last();
        QVERIFY(window);

        happen(event, browser, window);
        // Falls as soon as the payment has ended, even when ended() itself is still to come; this
        // is what keeps later events from counting.
        QVERIFY(!browser.canRedirect());
        // The window is gone at once (the program closes it unless it went by itself).
        QVERIFY(!window->isOpen());
        QCOMPARE(window->closeCalls, programCloses ? 1 : 0);
        // Lets the event loop run, since the outcome of a back comes after the exit delay.
        QTRY_COMPARE(ended.size(), 1);
        QList<Shown> shown = outcomesOf(*m_routes);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, getTranslated(title));
        QCOMPARE(shown.first().description, getTranslated(description));

        // Nothing after the outcome counts: another return page, the window's closing,
        // back, raising.
        const int calls = int(m_routes->calls.size());
        // The closed window object lives on until its browser goes, so late events can still reach
        // the browser and have to be ignored there.
        window->startPage(QUrl(QStringLiteral("https://shop.example/payment-success")));
        window->startPage(QUrl(QStringLiteral("https://shop.example/payment-fail")));
        window->closeByHand();
        browser.exitApp();
        browser.raiseWindow();
        // Gives anything wrongly queued by the calls above the chance to show up before the counts
        // are compared.
        QCoreApplication::processEvents();
        QCOMPARE(m_routes->calls.size(), calls);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(window->raiseCalls, 0);
        QCOMPARE(window->closeCalls, programCloses ? 1 : 0);
    }

    // Back closes the window at once; the outcome comes after the exit delay.
    void backClosesTheWindowBeforeTheWait()
    {
        // Replaces the 0 from init(), so there is time to look between the closing and the
        // outcome; cleanup() sets 100 for the next test anyway.
        InAppPaymentBrowser::setExitDelay(std::chrono::milliseconds(100));
        FakePaymentBrowsers windows;
        MyInAppBrowser browser(m_routes, kBase);
        QSignalSpy ended(&browser, &InAppPaymentBrowser::ended);
        browser.open(kLink, m_owner);
        browser.exitApp();
        // No event loop has run since exitApp(), so the window was closed inside that call.
        QCOMPARE(windows.last()->closeCalls, 1);
        QVERIFY(m_routes->calls.isEmpty());
        // A return page that starts while the outcome waits changes nothing.
        windows.last()->startPage(QUrl(QStringLiteral("https://shop.example/payment-success")));
        QVERIFY(m_routes->calls.isEmpty());
        QVERIFY(ended.wait(5000));
        QCOMPARE(outcomesOf(*m_routes).size(), 1);
        // The first ending wins: the success page started during the wait, yet the payment stays
        // cancelled.
        QCOMPARE(outcomesOf(*m_routes).first().title, getTranslated("payment_cancelled"));
    }

    void aLinkThatIsNoWebAddressOpensNothing_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("other program") << QStringLiteral("upi://pay?pa=shop@bank");
        // The scheme is right but the host is empty, so checking the scheme alone would let this
        // one through.
        QTest::newRow("no host") << QStringLiteral("https:///payment");
    }

    void aLinkThatIsNoWebAddressOpensNothing()
    {
        QFETCH(QString, link);
        FakePaymentBrowsers windows;
        MyInAppBrowser browser(m_routes, kBase);
        QSignalSpy ended(&browser, &InAppPaymentBrowser::ended);
        // Set before open(), which logs the warning. The pattern is anchored at both ends, so
        // another reason in the log fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Gateway payment without its window: "
                                                                              "the gateway's address is no web link$")));
        browser.open(link, m_owner);
        QVERIFY(windows.made.isEmpty());
        QVERIFY(!browser.canRedirect());
        // Not from inside the opening: on the next turn of the event loop.
        QVERIFY(m_routes->calls.isEmpty());
        QTRY_COMPARE(ended.size(), 1);
        // The signal's argument tells this ending apart from a payment the gateway refused,
        // although the dialog shows the same texts for both.
        QCOMPARE(ended.first().first().value<Ending>(), Ending::unavailable);
        QCOMPARE(outcomesOf(*m_routes).size(), 1);
        QCOMPARE(outcomesOf(*m_routes).first().title, getTranslated("payment_failed"));
        QCOMPARE(outcomesOf(*m_routes).first().description, getTranslated("your_payment_failed"));
    }

    void noWindowToBeHadEndsAsFailed()
    {
        // With false no window can be made. The link is a good one here, so the missing window
        // alone causes the ending.
        FakePaymentBrowsers none(false);
        MyInAppBrowser browser(m_routes, kBase);
        QSignalSpy ended(&browser, &InAppPaymentBrowser::ended);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Gateway payment without its window: ")));
        browser.open(kLink, m_owner);
        QVERIFY(!browser.browser());
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(outcomesOf(*m_routes).size(), 1);
        QCOMPARE(outcomesOf(*m_routes).first().title, getTranslated("payment_failed"));
    }

    // The program's own browsers: without the web view module, or as root with the web
    // engine's sandbox on, there is no window, and the log says why.
    void withoutTheWebViewModule()
    {
        // No fakes in this test, so the program's own way to a browser runs and looks for the
        // module at a path where there is none.
        EmbeddedWebViews::setPluginPath(QDir(TestEnv::home()).filePath(QStringLiteral("nowhere/qorvel-web-view.so")));
        MyInAppBrowser browser(m_routes, kBase);
        QSignalSpy ended(&browser, &InAppPaymentBrowser::ended);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Gateway payment without its window: .+")));
        browser.open(kLink, m_owner);
        // Changed before the checks, because a failing check leaves the test at once and the path
        // would stay for the tests that follow.
        EmbeddedWebViews::setPluginPath(QString());
        QVERIFY(!browser.browser());
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(outcomesOf(*m_routes).first().title, getTranslated("payment_failed"));
    }

    void asRootWithTheSandboxOn()
    {
        // The case depends on the user the test runs as, so for others it is skipped rather than
        // passed.
        if (::geteuid() != 0)
            QSKIP("only as root");
        // Either variable can turn the sandbox off, the second through a flag for Chromium, so
        // both are read and then removed before open() looks at them.
        const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        MyInAppBrowser browser(m_routes, kBase);
        QSignalSpy ended(&browser, &InAppPaymentBrowser::ended);
        // A plain string has to match the whole message, so this also pins the reason given.
        QTest::ignoreMessage(QtWarningMsg, "Gateway payment without its window: running as root with the web engine's "
                                           "sandbox on");
        browser.open(kLink, m_owner);
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
        if (!flags.isEmpty())
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        QVERIFY(!browser.browser());
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(outcomesOf(*m_routes).first().title, getTranslated("payment_failed"));
    }

    // The waiting page gone before any outcome (a sign-out, maintenance, the end of the
    // run): the window goes with it, and nothing is shown.
    void thePageGoneMidPaymentClosesTheWindowQuietly()
    {
        FakePaymentBrowsers windows;
        // On the heap, so the test can destroy it in the middle of a payment.
        auto *browser = new MyInAppBrowser(m_routes, kBase);
        QSignalSpy ended(browser, &InAppPaymentBrowser::ended);
        browser->open(kLink, m_owner);
        QPointer<FakePaymentBrowser> window = windows.last();
        QVERIFY(window && window->isOpen());
        browser->exitApp(); // its outcome was still to come
        // The outcome is still queued at this point. Destroying the browser has to drop it, and
        // the window has to go along, as the guarded pointer shows.
        delete browser;
        QVERIFY(!window);
        // An outcome that outlived its browser would arrive in this turn of the event loop.
        QCoreApplication::processEvents();
        QVERIFY(ended.isEmpty());
        QVERIFY(m_routes->calls.isEmpty());
    }

    // The page on a navigator: the window opens once the page shows, the button brings
    // it forward, and an outcome leaves the dashboard alone under the dialog.
    void theWaitingPageOnANavigator()
    {
        FakePaymentBrowsers windows;
        // A real navigator instead of the recorder, so the pages and the dialog are truly built
        // and can be inspected.
        Navigator *nav = ScreenTestProgram::freshNavigator(m_backend);
        nav->resize(800, 600);
        nav->show();
        // A page underneath makes two; a depth of 1 after the outcome then shows that this one was
        // removed too, not just the waiting page.
        nav->push(new QWidget, QStringLiteral("Below"));
        nav->pushNamed(CheckoutRoutes::digitalPayment, DigitalPaymentArgs{kLink});
        auto *page = qobject_cast<DigitalPaymentScreen *>(nav->topPage());
        QVERIFY(page);
        QCOMPARE(page->redirectLink(), kLink);
        // The window isn't opened by the push itself but once the page shows, hence the wait.
        QTRY_COMPARE(windows.made.size(), 1);
        QCOMPARE(windows.last()->opened, QList<QUrl>{QUrl(kLink)});
        QVERIFY(page->appBar()->title().isEmpty());
        QVERIFY(page->appBar()->backButton()->isVisibleTo(page));
        page->showWindowButton()->click();
        QCOMPARE(windows.last()->raiseCalls, 1);

        QPointer<DigitalPaymentScreen> waiting = page;
        // The page makes its own browser from the program's settings, so the return page has to
        // lie under the backend's address and not under kBase.
        const QString success = m_backend.baseUrl() + QStringLiteral("/payment-success?flag=success&new_user=1");
        windows.last()->startPage(QUrl(success));
        // Checked without running the event loop: a return page replaces the pages at once, unlike
        // back, which waits for the exit delay.
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(nav->topRouteName(), StartRoutes::dashboard);
        auto *dialog = qobject_cast<OrderPlaceDialogWidget *>(nav->topOverlay());
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), getTranslated("order_placed_Account_Created"));
        QCOMPARE(dialog->description(), getTranslated("your_order_placed"));
        // The removed page is deleted later, in the event loop, and its window goes with it.
        QTRY_VERIFY(!waiting);
        QVERIFY(windows.made.first().isNull());
        delete nav;
        // The key is global, so it is cleared once its navigator is deleted and doesn't carry over
        // to the next test.
        navigatorKey.reset();
    }

    void backOnTheWaitingPage_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("app bar") << false;
        QTest::newRow("Esc") << true;
    }

    void backOnTheWaitingPage()
    {
        QFETCH(bool, byKey);
        FakePaymentBrowsers windows;
        Navigator *nav = ScreenTestProgram::freshNavigator(m_backend);
        nav->resize(800, 600);
        nav->show();
        nav->push(new QWidget, QStringLiteral("Below"));
        nav->pushNamed(CheckoutRoutes::digitalPayment, DigitalPaymentArgs{kLink});
        auto *page = qobject_cast<DigitalPaymentScreen *>(nav->topPage());
        QVERIFY(page);
        QTRY_VERIFY(windows.last());
        // Taken from the page, which makes its browser itself. It is set up before the back, so
        // the ending can't be missed.
        QSignalSpy ended(page->browser(), &InAppPaymentBrowser::ended);
        if (byKey)
            QTest::keyClick(page, Qt::Key_Escape);
        else
            page->appBar()->backButton()->click();
        // The window closes at once; the page stays until the outcome replaces it.
        QCOMPARE(windows.last()->closeCalls, 1);
        QCOMPARE(nav->topPage(), page);
        // With the window closed there is nothing left to bring forward, so the button goes.
        QVERIFY(!page->showWindowButton()->isVisible());
        // A second back is swallowed too.
        nav->handleBack();
        QCOMPARE(nav->topPage(), page);
        QVERIFY(ended.wait(5000));
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(nav->topRouteName(), StartRoutes::dashboard);
        auto *dialog = qobject_cast<OrderPlaceDialogWidget *>(nav->topOverlay());
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), getTranslated("payment_cancelled"));
        QCOMPARE(dialog->description(), getTranslated("your_payment_cancelled"));
        delete nav;
        navigatorKey.reset();
    }

    // Left by other means (a sign-out opening another start), the page takes its window
    // along and shows nothing.
    void theWaitingPageRemoved()
    {
        FakePaymentBrowsers windows;
        Navigator *nav = ScreenTestProgram::freshNavigator(m_backend);
        nav->resize(800, 600);
        nav->show();
        nav->pushNamed(CheckoutRoutes::digitalPayment, DigitalPaymentArgs{kLink});
        QTRY_VERIFY(windows.last());
        QPointer<QWidget> page = nav->topPage();
        // Removes the waiting page from outside, without a back or a return page, so the payment
        // has no ending of its own.
        nav->pushAndRemoveUntil(new QWidget, QStringLiteral("Elsewhere"));
        QTRY_VERIFY(!page);
        QVERIFY(windows.made.first().isNull());
        // A late outcome would come here and put the dashboard and a dialog over the new page; the
        // checks below rule out both.
        QCoreApplication::processEvents();
        QCOMPARE(nav->topRouteName(), QStringLiteral("Elsewhere"));
        QVERIFY(!nav->hasOverlay());
        delete nav;
        navigatorKey.reset();
    }

private:
    // Started once in initTestCase() and shared by the tests; the navigators are built on it, and
    // its address is the one return pages need there.
    FakeBackend m_backend;
};

QORVEL_TEST_MAIN(PaymentBrowserTest)
#include "tst_payment_browser.moc"
