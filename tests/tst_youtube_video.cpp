// The product page's video section: the web view made on first show, loading only the
// embedding address built from the link's id, other sites sent to the browser, and the
// button that stands in where the web engine cannot run.
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/embedded_web_view.h"
#include "features/product_details/widgets/youtube_video_widget.h"
#include "helper/url_opener.h"
#include "fake_backend.h"
#include "test_env.h"

#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// Carries a start time besides the id, so the tests can tell that only the id reaches the embed
// and watch addresses.
const QString kLink = QStringLiteral("https://www.youtube.com/watch?v=Qv7CaLlg4Ph&t=5");
const QUrl kEmbed(QStringLiteral("https://www.youtube.com/embed/Qv7CaLlg4Ph"));

int shareContexts(int, char **)
{
    // The web engine shares the application's graphics contexts: said before it exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return -1;
}

} // namespace

// Runs the section against a local server, with two hooks standing between it and the outside: one
// decides where each web request goes, the other receives addresses meant for the browser. Both
// note what they were given, and the tests compare those lists with the expected addresses. The
// tests that need the engine, or need root, skip themselves elsewhere.
class TestYoutubeVideo : public QObject
{
    Q_OBJECT

    FakeBackend m_server;
    // Never cleared, so the check on its first entry relies on no earlier test having loaded a
    // page.
    QList<QUrl> m_requests;
    QList<QUrl> m_opened;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_server.on("GET", QStringLiteral("/embed"), [](const RecordedRequest &) {
            return FakeResponse::text("<html><body><a id='x' href='https://elsewhere.example/'>x</a></body></html>",
                                      200, "text/html");
        });
        // Nothing leaves the machine: the embed is answered here, everything else is blocked.
        const QString local = m_server.baseUrl() + QStringLiteral("/embed");
        // Three outcomes: the embed address is swapped for the local page, an address already
        // under the local page passes unchanged, and the rest gets an empty QUrl, which blocks it.
        YoutubeVideoWidget::setRequestRoute([this, local](const QUrl &url) {
            m_requests << url;
            if (url == kEmbed)
                return QUrl(local);
            if (url.toString().startsWith(local))
                return url;
            return QUrl();
        });
        // Returning true reports the address as opened, so no real browser is started.
        UrlOpener::setHandler([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
    }

    // Both hooks are static and hold a pointer to this object, so they are taken out before it
    // goes away.
    void cleanupTestCase()
    {
        YoutubeVideoWidget::setRequestRoute({});
        UrlOpener::setHandler({});
    }

    void addresses()
    {
        QCOMPARE(YoutubeVideoWidget::embedAddress(kLink), kEmbed);
        QCOMPARE(YoutubeVideoWidget::watchAddress(kLink),
                 QUrl(QStringLiteral("https://www.youtube.com/watch?v=Qv7CaLlg4Ph")));
        QVERIFY(YoutubeVideoWidget::embedAddress(QStringLiteral("https://example.com/x")).isEmpty());
        // The id is the same as in kLink but the host is not YouTube's: the section takes no
        // height and makes neither a view nor a button, even when shown.
        YoutubeVideoWidget none(QStringLiteral("https://example.com/watch?v=Qv7CaLlg4Ph"));
        none.show();
        QCOMPARE(none.heightForWidth(640), 0);
        QVERIFY(!none.webView());
        QVERIFY(!none.fallbackButton());
    }

    void viewMadeOnFirstShowAndSentElsewhereOutside()
    {
        if (!EmbeddedWebViews::sandboxAllowsStart())
            QSKIP("the web engine cannot start here");
        QWidget column;
        column.resize(640, 480);
        auto *section = new YoutubeVideoWidget(kLink, &column);
        section->resize(640, section->heightForWidth(640));
        // The height keeps 16:9: 640 * 9 / 16 = 360.
        QCOMPARE(section->heightForWidth(640), 360);
        QVERIFY(!section->webView());
        column.show();
        QVERIFY(section->webView());
        auto *view = qobject_cast<QWebEngineView *>(section->webView());
        QVERIFY(view);
        // Set up before the event loop runs again, so the end of the first load is not missed. The
        // long timeouts below leave room for the web engine to start.
        QSignalSpy loaded(view->page(), &QWebEnginePage::loadFinished);
        QTRY_VERIFY_WITH_TIMEOUT(!m_requests.isEmpty(), 20000);
        QCOMPARE(m_requests.first(), kEmbed);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        QVERIFY(loaded.first().first().toBool());
        // A link to another site goes to the browser; the view stays where it is.
        view->page()->runJavaScript(QStringLiteral("location.href = 'https://elsewhere.example/page';"));
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 1, 20000);
        QCOMPARE(m_opened.first(), QUrl(QStringLiteral("https://elsewhere.example/page")));
        QVERIFY(section->webView());
        // Shown again: no second view.
        column.hide();
        // Taken while the section is hidden, so the comparison shows that hiding keeps the view
        // and showing reuses it.
        QWidget *first = section->webView();
        column.show();
        QCOMPARE(section->webView(), first);
    }

    void rootWithTheSandboxOnGetsTheButton()
    {
        // Chromium refuses to run as root with its sandbox on, and only root can bring that case
        // about.
        if (::geteuid() != 0)
            QSKIP("only as root");
        const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        QVERIFY(!EmbeddedWebViews::sandboxAllowsStart());
        // The earlier test may have left an address here, and the last check expects exactly one.
        m_opened.clear();
        YoutubeVideoWidget section(kLink);
        section.resize(640, 360);
        section.show();
        // Put back only after show(), when the section has made its choice, and ahead of the
        // checks below, since a failing QVERIFY leaves the function at once.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
        if (!flags.isEmpty())
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        QVERIFY(!section.webView());
        QVERIFY(section.fallbackButton());
        QVERIFY(section.fallbackButton()->isVisible());
        QTest::mouseClick(section.fallbackButton(), Qt::LeftButton);
        QCOMPARE(m_opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.youtube.com/watch?v=Qv7CaLlg4Ph"))}));
    }
};

// The attribute set by shareContexts() must be in place before the application object is created,
// so it is passed to the macro instead of being set in initTestCase().
QORVEL_TEST_MAIN_AFTER(TestYoutubeVideo, shareContexts)
#include "tst_youtube_video.moc"
