// The web view module's payment window itself (the web engine runs here; as root the
// test lets it run without its sandbox): a gateway on another port of this machine
// sends the window to the shop's success address by a redirect, which is seen once and
// never loads; the window's own controls; closing it by hand; a mail link; a
// certificate nobody trusts.
#include "common/basewidget/embedded_web_view.h"
#include "common/basewidget/in_app_payment_browser.h"
#include "common/basewidget/payment_browser.h"
#include "features/checkout/checkout_routes.h"
#include "features/checkout/widgets/my_in_app_browser.h"
#include "helper/url_opener.h"
#include "localization/language_constrants.h"

#include "fake_backend.h"
#include "misbehaving_server.h"
#include "payment_window_testing.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Takes null, so the result of paymentWindow() can be passed in unchecked; null also comes back
// when the window has no web view.
QWebEngineView *viewOf(QWidget *window)
{
    return window ? window->findChild<QWebEngineView *>() : nullptr;
}

// Picks the result dialogs out of the recorded navigation; calls of other kinds, and overlays with
// other arguments, are passed over. Comparing the whole list with one title therefore also proves
// that the dialog was shown just once.
QStringList dialogTitles(const RecordingNavigator &routes)
{
    QStringList titles;
    for (const RecordingNavigator::Call &call : routes.calls)
        if (call.kind == RecordingNavigator::Kind::overlay)
            if (const auto *args = call.args.get<OrderPlaceDialogArgs>())
                titles << args->title;
    return titles;
}

// Clicks an element of the page as the shopper's mouse would: the engine lets a page
// that a script clicked neither leave for another program nor add to its history.
bool clickAsShopper(QWebEngineView *view, const QString &id)
{
    // The script's answer comes later, perhaps after the wait below has given up. Shared ownership
    // keeps the place for it alive until then, and the empty optional means that there is no
    // answer yet.
    auto centre = std::make_shared<std::optional<QPoint>>();
    // Asks the page for the middle of the element, measured from the top left of the visible page:
    // a box at left 8, top 10, 40 wide and 20 high gives [28, 20].
    view->page()->runJavaScript(
        QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                       "return [r.left+r.width/2,r.top+r.height/2];})()")
            .arg(id),
        [centre](const QVariant &result) {
            // An unknown id makes the script fail, so the list does not have two entries, the
            // point stays empty and the function returns false after the wait.
            const QVariantList xy = result.toList();
            if (xy.size() == 2)
                *centre = QPointF(xy[0].toDouble(), xy[1].toDouble()).toPoint();
        });
    if (!QTest::qWaitFor([centre] { return centre->has_value(); }, 30000))
        return false;
    // The web view hands its input to an inner widget, its focus proxy; a click sent to the view
    // itself might not reach the page.
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, {}, **centre);
    return true;
}

QByteArray html(const QString &body)
{
    // Every page gets the title "Gateway", which the first test expects as the window's title. The
    // bytes are UTF-8, as the page's charset says.
    return QStringLiteral("<!doctype html><html><head><meta charset='utf-8'><title>Gateway</title></head><body>%1</body></html>")
        .arg(body)
        .toUtf8();
}

} // namespace

// Two fake servers play shop and gateway; on different ports they are different origins for the
// engine. They live for the whole class, so their request counts run on, while navigator, owner
// window and the list of outside links start anew for each test.
class PaymentWindowTest : public QObject
{
    Q_OBJECT

    FakeBackend m_shop;
    FakeBackend m_gateway;
    // Stands in for the real navigator: result dialogs are recorded here as calls, to be read with
    // dialogTitles().
    std::shared_ptr<RecordingNavigator> m_routes;
    QWidget *m_owner = nullptr;
    // Addresses handed to UrlOpener during the current test, recorded instead of being opened in
    // another program.
    QList<QUrl> m_outside;

    // The gateway's page loaded in a new payment window over the owner.
    bool openGateway(MyInAppBrowser &browser, const QString &path)
    {
        // The browser belongs to the caller and must outlive this call; the window it opens gets
        // the owner as its parent.
        browser.open(m_gateway.baseUrl() + path, m_owner);
        return QTest::qWaitFor([&browser] { return browser.progress() == 100; }, 30000) && paymentWindow()
               && viewOf(paymentWindow());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip here, in initTestCase(), skips every test of the class, so the tests need no
        // check of their own.
        if (!EmbeddedWebViews::factory())
            QSKIP(qPrintable(QStringLiteral("no web engine here: ") + EmbeddedWebViews::unavailableReason()));
        QVERIFY(m_shop.start());
        QVERIFY(m_gateway.start());
        // Built after both servers have started, since the address contains the port. The
        // new_user=1 part is what later turns the dialog's title into the one for a created
        // account.
        const QString success = m_shop.baseUrl() + QStringLiteral("/payment-success?flag=success&new_user=1");
        // The gateway's page carries the shop's return addresses in its query, as gateways do.
        m_gateway.on("GET", QStringLiteral("/checkout"), [](const RecordedRequest &) {
            return FakeResponse::text(html(QStringLiteral("<form method='post' action='/pay'><button id='pay'>Pay</button></form>"
                                                          "<p><a id='next' href='/second'>next page</a></p>"
                                                          "<p><a id='mail' href='mailto:help@shop.example'>write to us</a></p>"
                                                          "<p><a id='file' href='file:///etc/hostname'>a file</a></p>"
                                                          "<p><a id='popup' href='/second' target='_blank'>pop-up</a></p>")),
                                      200, "text/html; charset=utf-8");
        });
        m_gateway.on("GET", QStringLiteral("/second"), [](const RecordedRequest &) {
            return FakeResponse::text(html(QStringLiteral("<p id='second'>second</p>")), 200, "text/html; charset=utf-8");
        });
        // The payment is answered with a redirect alone, so the shop's address reaches the window
        // without a click or a page of its own. The address is captured by value because the
        // handler outlives this function.
        m_gateway.on("POST", QStringLiteral("/pay"),
                     [success](const RecordedRequest &) { return FakeResponse::redirect(success); });
        // The shop would answer this page if asked. That gives the later count of 0 its meaning:
        // the window held back, and the page was there to load.
        m_shop.on("GET", QStringLiteral("/payment-success"), [](const RecordedRequest &) {
            return FakeResponse::text(html(QStringLiteral("paid")), 200, "text/html; charset=utf-8");
        });
        UrlOpener::setHandler([this](const QUrl &url) {
            m_outside << url;
            return true;
        });
    }

    // The handler points to this test object, so it is taken out before the object goes.
    void cleanupTestCase() { UrlOpener::setHandler({}); }

    void init()
    {
        m_routes = std::make_shared<RecordingNavigator>();
        m_owner = new QWidget;
        m_owner->resize(900, 700);
        m_owner->show();
        m_outside.clear();
    }

    void cleanup()
    {
        // The payment window is a child of the owner, so a window that a test left open, as the
        // certificate test does, goes with it and cannot be found by the next test.
        delete m_owner;
        m_owner = nullptr;
    }

    void aRedirectToTheSuccessAddressIsSeenOnceAndNeverLoads()
    {
        MyInAppBrowser browser(m_routes, QUrl(m_shop.baseUrl()));
        QSignalSpy ended(&browser, &InAppPaymentBrowser::ended);
        // Both %1 are filled with the shop's address. The gateway's own URL thus contains the
        // success address in its query, and this must not be taken for the return itself.
        const QString query = QStringLiteral("/checkout?success_url=%1/payment-success&cancel_url=%1/payment-cancel")
                                  .arg(m_shop.baseUrl());
        QVERIFY(openGateway(browser, query));
        // Attached after the gateway's page has loaded, so it records only the pages started from
        // the payment on.
        QSignalSpy started(browser.browser(), &PaymentBrowser::pageStarted);
        // Still true: the success address in the query has not ended the payment.
        QVERIFY(browser.canRedirect());
        QWidget *window = paymentWindow();
        // Its own window over the owner's, with its tool bar.
        QCOMPARE(window->parentWidget(), m_owner);
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowTitle(), QStringLiteral("Gateway"));
        auto *address = window->findChild<QLineEdit *>(QStringLiteral("paymentWindowAddress"));
        QVERIFY(address && address->isReadOnly());
        QCOMPARE(address->text(), m_gateway.baseUrl() + query);
        for (const char *name : {"paymentWindowBack", "paymentWindowForward", "paymentWindowReload", "paymentWindowClose"})
            QVERIFY2(window->findChild<QToolButton *>(QLatin1String(name)), name);
        QVERIFY(window->findChild<QProgressBar *>(QStringLiteral("paymentWindowProgress")));

        // A click by script is enough here, since sending the form needs neither the page history
        // nor another program.
        viewOf(window)->page()->runJavaScript(QStringLiteral("document.getElementById('pay').click();"));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
        // The first argument of the first signal carries the way the payment ended.
        QCOMPARE(ended.first().first().value<InAppPaymentBrowser::Ending>(), InAppPaymentBrowser::Ending::success);
        QCOMPARE(dialogTitles(*m_routes), QStringList{getTranslated("order_placed_Account_Created")});
        QTRY_VERIFY(!paymentWindow());
        QStringList seen;
        for (const QList<QVariant> &start : std::as_const(started))
            seen << start.first().toUrl().toString();
        // Compared with its whole query, and counted: a second start of the same address could end
        // the payment twice.
        QCOMPARE(seen.count(m_shop.baseUrl() + QStringLiteral("/payment-success?flag=success&new_user=1")), 1);
        QCOMPARE(m_gateway.countTo(QStringLiteral("/pay")), 1);
        // The shop's page was never asked for: the window stopped before it.
        QCOMPARE(m_shop.countTo(QStringLiteral("/payment-success")), 0);
    }

    void closingTheWindowFailsThePayment()
    {
        MyInAppBrowser browser(m_routes, QUrl(m_shop.baseUrl()));
        QSignalSpy ended(&browser, &InAppPaymentBrowser::ended);
        QVERIFY(openGateway(browser, QStringLiteral("/checkout")));
        // The window's own button is pressed, as a shopper would, instead of closing the widget
        // from code.
        window()->findChild<QToolButton *>(QStringLiteral("paymentWindowClose"))->click();
        QTRY_COMPARE(ended.size(), 1);
        // A closed window has an ending of its own, yet the shopper sees the same dialog as for a
        // failed payment.
        QCOMPARE(ended.first().first().value<InAppPaymentBrowser::Ending>(), InAppPaymentBrowser::Ending::windowClosed);
        QCOMPARE(dialogTitles(*m_routes), QStringList{getTranslated("payment_failed")});
        QTRY_VERIFY(!paymentWindow());
    }

    // Back goes back in the page's history, and at its start closes the window.
    void backGoesBackThenCloses()
    {
        MyInAppBrowser browser(m_routes, QUrl(m_shop.baseUrl()));
        QSignalSpy ended(&browser, &InAppPaymentBrowser::ended);
        QVERIFY(openGateway(browser, QStringLiteral("/checkout")));
        QWebEngineView *view = viewOf(window());
        // Attached after the first page has loaded, so an entry here belongs to a later load.
        QSignalSpy loaded(view->page(), &QWebEnginePage::loadFinished);
        QVERIFY(clickAsShopper(view, QStringLiteral("next")));
        // The address can change before the load is over, so both are awaited before Back is
        // pressed.
        QTRY_VERIFY_WITH_TIMEOUT(view->url().path() == QLatin1String("/second") && !loaded.isEmpty(), 30000);
        auto *back = window()->findChild<QToolButton *>(QStringLiteral("paymentWindowBack"));
        back->click();
        QTRY_VERIFY_WITH_TIMEOUT(view->url().path() == QLatin1String("/checkout"), 30000);
        // The first Back was used up by the page's history: the window is still there and nothing
        // has ended.
        QVERIFY(paymentWindow());
        QVERIFY(ended.isEmpty());
        // Now the page is at the start of its history, so the same button ends the payment with
        // the failure dialog.
        back->click();
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(dialogTitles(*m_routes), QStringList{getTranslated("payment_failed")});
    }

    // A mail link goes to the mail program; a file is not the page's to open.
    void linksOutOfTheWeb()
    {
        MyInAppBrowser browser(m_routes, QUrl(m_shop.baseUrl()));
        QVERIFY(openGateway(browser, QStringLiteral("/checkout")));
        QWebEngineView *view = viewOf(window());
        QVERIFY(clickAsShopper(view, QStringLiteral("mail")));
        QTRY_COMPARE_WITH_TIMEOUT(m_outside.size(), 1, 30000);
        QCOMPARE(m_outside.first(), QUrl(QStringLiteral("mailto:help@shop.example")));
        // This tells only that the click was delivered. The result shows in what follows: had the
        // page gone to the file, the "next" link would not be found.
        QVERIFY(clickAsShopper(view, QStringLiteral("file")));
        // Still the gateway's page, still waiting.
        QVERIFY(clickAsShopper(view, QStringLiteral("next")));
        QTRY_VERIFY_WITH_TIMEOUT(view->url().path() == QLatin1String("/second"), 30000);
        // Still only the mail link: the file address was not handed to another program either.
        QCOMPARE(m_outside.size(), 1);
        QVERIFY(browser.canRedirect());
    }

    // A window the page asks for loads in the payment window itself.
    void aPopUpLoadsInTheSameWindow()
    {
        MyInAppBrowser browser(m_routes, QUrl(m_shop.baseUrl()));
        QVERIFY(openGateway(browser, QStringLiteral("/checkout")));
        QWidget *window = paymentWindow();
        QWebEngineView *view = viewOf(window);
        QVERIFY(clickAsShopper(view, QStringLiteral("popup")));
        QTRY_VERIFY_WITH_TIMEOUT(view->url().path() == QLatin1String("/second"), 30000);
        // Counts the visible top-level windows other than the owner. The payment window alone
        // gives 1; a separate pop-up window would make it 2.
        int windows = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            windows += widget->isVisible() && widget != m_owner ? 1 : 0;
        QCOMPARE(windows, 1);
        // The same window object as before the click, so it was not replaced by a new one either.
        QCOMPARE(paymentWindow(), window);
        QVERIFY(browser.canRedirect());
    }

    void aCertificateNobodyTrustsIsRefused()
    {
        MisbehavingServer untrusted(MisbehavingServer::Mode::UntrustedTls);
        untrusted.body = html(QStringLiteral("pay here"));
        QVERIFY(untrusted.start());
        MyInAppBrowser browser(m_routes, QUrl(m_shop.baseUrl()));
        // Opened directly, because openGateway() always loads from the gateway's address.
        browser.open(untrusted.baseUrl(QStringLiteral("https")) + QStringLiteral("/checkout"), m_owner);
        // The load ends (in the engine's error page) without a request reaching the server.
        QTRY_VERIFY_WITH_TIMEOUT(browser.progress() == 100, 30000);
        // The engine did connect. Without this check the empty list of requests below could also
        // mean that the server was never reached.
        QVERIFY(untrusted.connections > 0);
        QVERIFY(untrusted.requestHeads.isEmpty());
        // A page that cannot load is not a failed payment: the window stays open and the payment
        // is still pending.
        QVERIFY(browser.canRedirect());
        QVERIFY(paymentWindow());
    }

private:
    // Short form for tests without a local variable called window; in the other tests the local
    // one hides it.
    static QWidget *window() { return paymentWindow(); }
};

QORVEL_TEST_MAIN_AFTER(PaymentWindowTest, prepareEngine)
#include "tst_payment_window.moc"
