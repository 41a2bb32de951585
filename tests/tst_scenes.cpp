/*
 * Checks the program's named scenes at two levels. Some tests call Scenes inside this process and
 * look at the navigator of a fresh TestWindow, while others start the built program as a child
 * process and judge its exit code, standard output and screenshot. One fake shop backend, started
 * before the first test, is shared by the tests, whereas the window and navigator are rebuilt
 * around each one. Child runs get their environment from a ProgramHome, which must be prepared
 * with a shop address first.
 */
#include "test_env.h"
#include "fake_backend.h"
#include "helper/json_full.h"
#include "program_home.h"
#include "sample_catalogue.h"
#include "test_window.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "di_container.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "common/sheet/app_exit_card.h"
#include "features/onboarding/screens/onboarding_screen.h"
#include "helper/responsive_helper.h"
#include "scenes.h"
#include "utill/app_constants.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

struct Run
{
    // Stays -1 when the run timed out, so such a run matches neither of the codes the tests
    // expect, 0 and 2.
    int exitCode = -1;
    QString output;
};

// The program with `arguments`, run to its end while this event loop serves the shop.
Run runProgram(const ProgramHome &home, const QStringList &arguments)
{
    QProcess program;
    program.setProcessEnvironment(home.environment());
    // The program is built beside the tests' folder.
    program.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../qorvel"));
    program.setArguments(QStringList{QStringLiteral("--no-launch-video"), QStringLiteral("--size"),
                                     QStringLiteral("800x600")}
                         + arguments);
    program.setStandardErrorFile(QProcess::nullDevice());
    // The spy exists before the start so that even a very quick exit is recorded. Its wait keeps
    // this thread's event loop turning; a blocking waitForFinished here would stop the fake shop
    // from answering the child.
    QSignalSpy finished(&program, &QProcess::finished);
    program.start();
    // Allows one minute. A program that fails to start emits no finished signal either, so that
    // case also ends here, after the full wait.
    if (!finished.wait(60000)) {
        program.kill();
        // kill() only requests the end, so wait for it before the QProcess is destroyed.
        program.waitForFinished();
        return {};
    }
    return Run{program.exitCode(), QString::fromUtf8(program.readAllStandardOutput())};
}

} // namespace

class ScenesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        // The gallery's cards are one shop's products.
        m_backend.onJson("GET", QStringLiteral("/api/v1/seller/0/products"),
                         SampleCatalogue::productPage(QStringLiteral("en"), 1, 60));
        SampleCatalogue::servePictures(m_backend);
        QString error;
        QVERIFY2(QCoro::waitFor(::init(&error)), qPrintable(error));
        // Set on the class, so it holds for every later test in this process. Child programs keep
        // their own delay.
        DashBoardScreen::setExitDelay(10ms);
    }

    void init()
    {
        navigatorKey.reset();
        m_window = std::make_unique<TestWindow>();
        // Borrowed from the window, so it is valid only until cleanup() destroys that window.
        m_nav = m_window->navigator;
        ResponsiveHelper::setRootWidget(&m_window->widget);
        // Gives each test a first page beneath whatever a scene opens, as a started program would
        // have.
        m_nav->push(new QWidget, QStringLiteral("SplashScreen"));
    }

    void cleanup()
    {
        m_window.reset();
        navigatorKey.reset();
    }

    void everySceneIsNamedOnceAndOpensARegisteredRoute()
    {
        QStringList names;
        for (const Scene &scene : Scenes::all()) {
            QVERIFY2(!names.contains(scene.name), qPrintable(scene.name));
            names << scene.name;
            // An empty route is accepted; any other must be in the route table.
            QVERIFY2(scene.route.isEmpty() || routeTable().contains(scene.route), qPrintable(scene.route));
            // Compares addresses, not contents: find() must hand back the very element that all()
            // holds, so a copy would fail.
            QCOMPARE(Scenes::find(scene.name), &scene);
        }
        for (const char *required : {"dashboard", "maintenance", "onboarding", "retry"})
            QVERIFY2(names.contains(QString::fromLatin1(required)), required);
        QVERIFY(!Scenes::find(QStringLiteral("nowhere")));
    }

    void aSceneOpensItsRouteAsTheOnlyPage()
    {
        // waitFor runs the event loop until the scene's coroutine is done, and its result must be
        // true.
        QVERIFY(QCoro::waitFor(Scenes::play(Scenes::find(QStringLiteral("onboarding")), m_nav)));
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("OnBoardingScreen"));
        QVERIFY(qobject_cast<OnBoardingScreen *>(m_nav->topPage()));
        // The splash page pushed by init() must be gone. Had the scene merely been pushed on top,
        // the depth would be 2.
        QCOMPARE(m_nav->depth(), 1);
    }

    void stepsDriveTheRealScreens()
    {
        m_window->widget.show();
        QVERIFY(QCoro::waitFor(Scenes::play(Scenes::find(QStringLiteral("exit")), m_nav)));
        QVERIFY(qobject_cast<DashBoardScreen *>(m_nav->topPage()));
        // The card is an overlay, so the dashboard is still the top page beneath it.
        QVERIFY(qobject_cast<AppExitCard *>(m_nav->topOverlay()));
    }

    void theProgramOpensTheSceneAndPicturesIt_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<bool>("shop");
        QTest::addColumn<QString>("reached");
        QTest::newRow("a route over the first page") << "onboarding" << true << "OnBoardingScreen";
        // No shop to reach: the scene starts at the splash's retry view.
        QTest::newRow("the retry view") << "retry" << false << "SplashScreen";
        // Steps that fetch the shop's products, then scroll to the cards.
        QTest::newRow("the gallery's cards") << "gallery-cards" << true << "WidgetGallery";
    }

    void theProgramOpensTheSceneAndPicturesIt()
    {
        QFETCH(QString, scene);
        QFETCH(bool, shop);
        QFETCH(QString, reached);
        ProgramHome home;
        // A closed port stands for a shop that cannot be reached, which is what brings the retry
        // scene to its view.
        home.prepare(shop ? m_backend.baseUrl() : FakeBackend::closedPortUrl(), false, QStringLiteral("en"));
        const QString picture = home.path(scene + QStringLiteral(".png"));
        const Run run = runProgram(home, {QStringLiteral("--scene"), scene, QStringLiteral("--screenshot"), picture,
                                          QStringLiteral("--screenshot-delay"), QStringLiteral("0")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains(QStringLiteral("scene %1 opened %2").arg(scene, reached)), qPrintable(run.output));
        // The size matches the 800x600 that runProgram() passes. A missing or unreadable picture
        // loads as a null image of size 0x0 and fails here too.
        QCOMPARE(QImage(picture).size(), QSize(800, 600));
    }

    // What the screenshot script reads of a scene's row: the sample shop's state and
    // options, a customer, a first start.
    void sceneNeeds_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("needs");
        // The expected text is four key=value lines in a fixed order, each ended by a newline. A
        // scene without shop options still has the shop_options line, with nothing after the
        // equals sign.
        QTest::newRow("plain") << "dashboard" << "shop=sample\nshop_options=\ncustomer=false\nintro=false\n";
        QTest::newRow("no shop") << "retry" << "shop=none\nshop_options=\ncustomer=false\nintro=false\n";
        QTest::newRow("maintenance") << "maintenance"
                                     << "shop=sample\nshop_options=--maintenance\ncustomer=false\nintro=false\n";
        QTest::newRow("first start") << "onboarding" << "shop=sample\nshop_options=\ncustomer=false\nintro=true\n";
        QTest::newRow("customer") << "wishlist" << "shop=sample\nshop_options=\ncustomer=true\nintro=false\n";
        QTest::newRow("theme and customer")
            << "compare" << "shop=sample\nshop_options=--theme theme_aster\ncustomer=true\nintro=false\n";
        QTest::newRow("made from its name")
            << "product/rivers-of-memory-def1bc/cart" << "shop=sample\nshop_options=\ncustomer=false\nintro=false\n";
    }

    void sceneNeeds()
    {
        QFETCH(QString, scene);
        QFETCH(QString, needs);
        const Scene *found = Scenes::find(scene);
        QVERIFY(found);
        QCOMPARE(Scenes::needs(*found), needs);
    }

    void scenesMadeFromTheirName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("steps"); // -1: no such scene
        // The product alone takes one step, and a known part after the slug adds a second.
        QTest::newRow("a product") << "product/classic-oxford-shirt-453d70" << 1;
        QTest::newRow("its cart sheet") << "product/classic-oxford-shirt-453d70/cart" << 2;
        QTest::newRow("its preview") << "product/the-date-palm-gardener-a7780b/preview" << 2;
        QTest::newRow("no slug") << "product/" << -1;
        QTest::newRow("an unknown part") << "product/classic-oxford-shirt-453d70/wallet" << -1;
        QTest::newRow("too deep") << "product/a/cart/more" << -1;
    }

    void scenesMadeFromTheirName()
    {
        QFETCH(QString, name);
        QFETCH(int, steps);
        const Scene *scene = Scenes::find(name);
        // Both sides are booleans: a row with -1 expects a null pointer, and a row with 1 or 2
        // expects a scene.
        QCOMPARE(scene != nullptr, steps >= 0);
        if (!scene)
            return;
        // The scene carries the full name asked for, including the part after the slug.
        QCOMPARE(scene->name, name);
        QCOMPARE(int(scene->steps.size()), steps);
    }

    // The screenshot script's list of scenes and of their needs comes from the program,
    // which answers without a display.
    void theProgramListsItsScenes()
    {
        ProgramHome home;
        home.prepare(FakeBackend::closedPortUrl());
        const Run listed = runProgram(home, {QStringLiteral("--list-scenes")});
        QCOMPARE(listed.exitCode, 0);
        // Skipping empty parts drops the empty piece after the last newline. The lists must agree
        // in order as well as in content.
        QCOMPARE(listed.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts), Scenes::names());

        const Run needs = runProgram(home, {QStringLiteral("--scene-needs"), QStringLiteral("compare")});
        QCOMPARE(needs.exitCode, 0);
        QCOMPARE(needs.output, Scenes::needs(*Scenes::find(QStringLiteral("compare"))));
        const Run unknown = runProgram(home, {QStringLiteral("--scene-needs"), QStringLiteral("nowhere")});
        // An unknown name gives code 2 and nothing on standard output, so a caller reading the
        // needs gets no partial text.
        QCOMPARE(unknown.exitCode, 2);
        QVERIFY(unknown.output.isEmpty());
    }

    void anUnknownSceneIsRefused()
    {
        ProgramHome home;
        home.prepare(FakeBackend::closedPortUrl());
        const Run run = runProgram(home, {QStringLiteral("--scene"), QStringLiteral("nowhere")});
        QCOMPARE(run.exitCode, 2);
    }

private:
    // Declared before the window, so it is destroyed after it.
    FakeBackend m_backend;
    std::unique_ptr<TestWindow> m_window;
    Navigator *m_nav = nullptr;
};

QORVEL_TEST_MAIN(ScenesTest)
#include "tst_scenes.moc"
