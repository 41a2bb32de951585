// The program's modules (phone numbers, the PDF viewer, the web engine): found beside the
// program or one folder up, loaded once, and when one cannot be loaded what needs it
// fails closed instead of crashing.
#include "common/basewidget/embedded_web_view.h"
#include "common/basewidget/pdf_page_view.h"
#include "features/product_details/widgets/pdf_preview.h"
#include "helper/number_checker_helper.h"
#include "helper/program_module.h"
#include "test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Filled by recordDebug() while it is installed. A test that reads the list clears it first, so
// that lines of an earlier case do not count.
QStringList g_debugLines;
QtMessageHandler g_previousHandler = nullptr;

// Keeps the text of debug messages and passes each message on to the handler that was there
// before, so the test's log loses nothing.
void recordDebug(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg)
        g_debugLines << text;
    g_previousHandler(type, context, text);
}

QString missingModule(const QString &fileName)
{
    // Nothing here creates the "nowhere" folder, so loading fails. The file name stays real
    // because the message about the failure is looked up by it.
    return QDir(TestEnv::home()).filePath(QStringLiteral("nowhere/") + fileName);
}

} // namespace

class ProgramModulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Pointed nowhere before anything in this process asked for them.
        NumberCheckerHelper::setModulePath(missingModule(QStringLiteral("qorvel-phone-numbers.so")));
        PdfPageViews::setPluginPath(missingModule(QStringLiteral("qorvel-pdf-view.so")));
        EmbeddedWebViews::setPluginPath(missingModule(QStringLiteral("qorvel-web-view.so")));
    }

    void foundOneFolderUpFromTests()
    {
        // Asks for the default place, which the paths set in initTestCase() do not change. A test
        // program in /build/tests must find the module in /build.
        const QString path = ProgramModule::defaultPath(QStringLiteral("qorvel-phone-numbers.so"));
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absoluteFilePath());
        QVERIFY(QFileInfo::exists(path));
    }

    void aMissingModuleCanBeFoundLater()
    {
        ProgramModule module(QStringLiteral("qorvel-pdf-view.so"));
        module.setPath(missingModule(QStringLiteral("qorvel-pdf-view.so")));
        QVERIFY(!module.instance());
        QVERIFY(!module.errorString().isEmpty());
        // An empty path takes the override away, and the search goes back to the default place.
        // The failure before it must not be remembered, or the module could never be loaded after
        // a first miss.
        module.setPath(QString());
        QVERIFY(module.as<PdfPageViewFactory>());
        QVERIFY(module.errorString().isEmpty());
        // Once loaded it stays where it is.
        module.setPath(missingModule(QStringLiteral("qorvel-pdf-view.so")));
        QVERIFY(module.as<PdfPageViewFactory>());
    }

    void phoneChecksFailClosedWithoutTheirModule()
    {
        g_debugLines.clear();
        // The recorder is taken out again before the first QVERIFY: a failing check returns from
        // the method at once and would leave it installed for the cases after this one.
        g_previousHandler = qInstallMessageHandler(recordDebug);
        const bool valid = NumberCheckerHelper::isValidPhoneNumber(QStringLiteral("+964 770 123 4567"));
        const QString e164 = NumberCheckerHelper::toE164(QStringLiteral("0770 123 4567"), QStringLiteral("IQ"));
        const bool againValid = NumberCheckerHelper::isValidPhoneNumber(QStringLiteral("+447911123456"));
        qInstallMessageHandler(g_previousHandler);
        QVERIFY(!valid);
        QVERIFY(e164.isEmpty());
        QVERIFY(!againValid);
        // Said once, with the module's name.
        const QStringList about = g_debugLines.filter(QStringLiteral("qorvel-phone-numbers.so"));
        // Three calls met the missing module, yet one line names it: the failure is not reported
        // again for each number checked.
        QCOMPARE(about.size(), 1);
    }

    void pdfPreviewWithoutItsModuleShowsNothingAndSettles()
    {
        QVERIFY(!PdfPageViews::factory());
        QVERIFY(!PdfPageViews::unavailableReason().isEmpty());
        // Nothing listens there: the preview fetches nothing it cannot show.
        PdfPreview preview(QStringLiteral("http://127.0.0.1:9/sample-chapter.pdf"));
        QSignalSpy settled(&preview, &PdfPreview::settled);
        preview.resize(400, 600);
        preview.show();
        QVERIFY(preview.isSettled());
        // isSettled() is true already, but the signal must still come through the event loop:
        // wait() counts an emission made while it waits, not one made during construction or
        // show().
        QVERIFY(settled.wait());
        QCOMPARE(preview.pageCount(), 0);
        QVERIFY(preview.pageArea());
        QVERIFY(preview.pageArea()->isVisible());
        const QImage shown = preview.pageArea()->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(Qt::white));
    }

    void webViewWithoutItsModule()
    {
        // Where the engine cannot start at all, a null factory would say nothing about the missing
        // module.
        if (!EmbeddedWebViews::sandboxAllowsStart())
            QSKIP("the web engine cannot start here anyway");
        QVERIFY(!EmbeddedWebViews::factory());
        QVERIFY(!EmbeddedWebViews::unavailableReason().isEmpty());
    }
};

QORVEL_TEST_MAIN(ProgramModulesTest)
#include "tst_program_modules.moc"
