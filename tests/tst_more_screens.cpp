#include "features/more/screens/html_view_screen.h"
#include "features/more/widgets/html_text_browser.h"
#include "helper/url_opener.h"
#include "test_env.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Clicks the first character of the link that shows `text`.
void clickLink(HtmlTextBrowser *browser, const QString &text)
{
    const QTextCursor found = browser->document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    QTextCursor at(browser->document());
    at.setPosition(found.selectionStart() + 1);
    browser->ensureCursorVisible();
    const QRect rect = browser->cursorRect(at);
    const QPoint point(rect.left() + 1, rect.center().y());
    QTest::mousePress(browser->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(browser->viewport(), Qt::LeftButton, {}, point);
}

} // namespace

class TestMoreScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { UrlOpener::setHandler({}); }

    void htmlLinksLeaveOnlyThroughTheOpener_data();
    void htmlLinksLeaveOnlyThroughTheOpener();
    void absentContentIsAnEmptyPage();
    void localPicturesAreNotRead();
};

void TestMoreScreens::htmlLinksLeaveOnlyThroughTheOpener_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << QStringLiteral("https://example.com/terms") << true;
    QTest::newRow("mailto") << QStringLiteral("mailto:help@example.com") << true;
    QTest::newRow("tel") << QStringLiteral("tel:+966500000000") << true;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("relative") << QStringLiteral("other-page.html") << false;
}

void TestMoreScreens::htmlLinksLeaveOnlyThroughTheOpener()
{
    QFETCH(QString, href);
    QFETCH(bool, opened);
    QList<QUrl> seen;
    UrlOpener::setHandler([&seen](const QUrl &url) {
        seen << url;
        return true;
    });
    HtmlViewScreen screen(HtmlViewArgs{QStringLiteral("Policy"),
                                       QStringLiteral("<p>Read <a href=\"%1\">THELINK</a> now.</p>").arg(href)});
    screen.resize(600, 500);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const QString before = screen.browser()->toHtml();

    clickLink(screen.browser(), QStringLiteral("THELINK"));

    QCOMPARE(seen.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(seen.first(), QUrl(href));
    // The page stays as it was.
    QCOMPARE(screen.browser()->toHtml(), before);
    QVERIFY(screen.isVisible());
}

void TestMoreScreens::absentContentIsAnEmptyPage()
{
    HtmlViewScreen screen(HtmlViewArgs{QStringLiteral("About"), std::nullopt});
    QVERIFY(screen.browser()->toPlainText().isEmpty());
}

void TestMoreScreens::localPicturesAreNotRead()
{
    HtmlTextBrowser browser;
    QVERIFY(!browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname"))).isValid());
    QVERIFY(!browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("/etc/hostname"))).isValid());
    QVERIFY(!browser.loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("https://example.com/a.css"))).isValid());
}

QORVEL_TEST_MAIN(TestMoreScreens)
#include "tst_more_screens.moc"
