/*
 * Drives the application's start-up window through whole starts: a good one, a failed one, one
 * that throws, a stalled one and a late one, then checks text scaling and the fade between themes.
 * Initializers at the top replace the real start-up step and are steered through two globals, a
 * signal to wait for and a count of failures to give. Each test builds a window, lets the event
 * loop run until the wanted stage is reached, and then looks at widgets, pixels or the registry.
 * The window must be destroyed before the cleanup step, which empties the shared navigator key and
 * registry.
 */
#include "app_context.h"
#include "app_root.h"
#include "common/basewidget/cross_fade_overlay.h"
#include "common/basewidget/navigator.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/splash/screens/splash_screen.h"
#include "localization/language_constrants.h"
#include "theme/app_text_scale.h"
#include "theme/controllers/theme_controller.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "test_env.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// Start-ups a test can steer: fail, throw, or wait for the gate before the real init.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // A waiting start resumes on this signal. An emission that comes before the wait has begun is
    // not remembered.
    void opened();
};

Gate *g_gate = nullptr;
// Starts still to be refused. It is reset before each test, so a leftover failure cannot reach the
// next one.
int g_failuresLeft = 0;

// Uses up one failure per call, then hands over to the real init. With a count of 1 the first
// start yields false and leaves 0, so a retry goes through.
QCoro::Task<bool> failingThenRealInit(QString *error)
{
    if (g_failuresLeft > 0) {
        --g_failuresLeft;
        if (error)
            *error = QStringLiteral("settings file cannot be read");
        co_return false;
    }
    const bool ok = co_await init(error);
    co_return ok;
}

// The co_return after the throw is unreachable but makes this a coroutine. The exception is
// therefore carried in the task and comes out where it is awaited, not from the call itself.
QCoro::Task<bool> throwingInit(QString *)
{
    throw std::runtime_error("a producer threw");
    co_return true;
}

// Suspends until the gate opens, so a test decides when the start may go on. The gate must exist
// before this is called.
QCoro::Task<bool> gatedInit(QString *error)
{
    co_await qCoro(g_gate, &Gate::opened);
    const bool ok = co_await init(error);
    co_return ok;
}

// The long default watchdog of 20 seconds keeps it out of tests about something else; the stall
// tests pass 10 milliseconds instead.
AppBootstrapOptions steered(AppBootstrapOptions::Initializer initializer, int watchdogMs = 20000)
{
    AppBootstrapOptions options;
    options.initializer = initializer;
    options.watchdog = std::chrono::milliseconds(watchdogMs);
    return options;
}

} // namespace

class AppRootTest : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;

    // Puts a value in the file the application will read, so it must be called before the start-up
    // under test. The folder is created first because it may not exist yet, and sync writes the
    // value out at once.
    void writeSetting(const char *key, const QVariant &value)
    {
        const QString path = SettingsStore::defaultPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QString::fromLatin1(key), value);
        settings.sync();
    }

    // The app root of a started window whose theme changes fade over `fade`; null when
    // the start-up did not finish.
    static MyApp *shownApp(AppBootstrap &root, std::chrono::milliseconds fade)
    {
        root.resize(400, 500);
        root.show();
        // QVERIFY cannot be used here, as it returns without a value; a null result lets the
        // caller do the check.
        if (!QTest::qWaitFor([&root] { return root.isReady(); }))
            return nullptr;
        root.app()->setThemeFadeDuration(fade);
        return root.app();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        g_gate = new Gate;
    }

    // Qt Test runs this before each test function and each data row. The backend address is
    // written after the wipe, so the wipe cannot take it away.
    void init()
    {
        TestEnv::wipeUserData();
        writeSetting(AppConstants::baseUrlKey, m_backend.baseUrl());
        g_failuresLeft = 0;
    }

    void cleanup()
    {
        navigatorKey.reset();
        sl.reset();
        // Carries out pending deleteLater calls now, so widgets of one test do not live on into
        // the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void startsToThePosterThenToAFirstPageAndCloses()
    {
        auto *root = new AppBootstrap;
        root->show();
        // The start-up runs from the event loop: until then the poster shows.
        QCOMPARE(root->windowTitle(), QStringLiteral("Qorvel"));
        QCOMPARE(root->stage(), AppBootstrap::Stage::loading);
        QVERIFY(root->poster()->isVisible());
        QVERIFY(!root->errorView()->isVisible());
        QVERIFY(!root->navigator());
        // The guarded pointer turns null if the poster is destroyed, so the later checks prove
        // that the same widget was moved and not rebuilt.
        const QPointer<QWidget> poster = root->poster();

        QTRY_VERIFY(root->isReady());
        Navigator *navigator = root->navigator();
        QVERIFY(navigator);
        QVERIFY(navigator->isVisible());
        QCOMPARE(navigator->topRouteName(), QStringLiteral("SplashScreen"));
        // The splash screen shows the very poster the start-up showed; the start-up
        // keeps none, and its error view stays out of sight.
        QVERIFY(poster);
        QCOMPARE(poster->parentWidget(), navigator->topPage());
        QVERIFY(poster->isVisible());
        QVERIFY(!root->poster());
        QVERIFY(!root->errorView()->isVisible());
        QCOMPARE(navigatorKey.navigator(), navigator);
        QCOMPARE(root->layoutDirection(), Qt::LeftToRight);
        // Arabic is the default language: the pages run right to left.
        QCOMPARE(root->app()->layoutDirection(), Qt::RightToLeft);

        root->close();
        delete root;
        // Checked before cleanup resets the key, so it shows that destroying the window is enough
        // to clear it.
        QVERIFY(!navigatorKey.navigator());
    }

    void aFailedStartShowsTheErrorAndCanTryAgain()
    {
        g_failuresLeft = 1;
        AppBootstrap root(steered(&failingThenRealInit));
        root.show();
        QTRY_COMPARE(root.stage(), AppBootstrap::Stage::failed);
        StartupErrorView *view = root.errorView();
        QVERIFY(view->isVisible());
        QCOMPARE(view->message(), getTranslated("startup_failed_message"));
        // The comparison above would also hold if the lookup merely gave back the key for a
        // missing text; this rules that out.
        QVERIFY(view->message() != QStringLiteral("startup_failed_message"));
        QVERIFY(view->quitButton()->isVisible());
        QVERIFY(view->retryButton()->isVisible());

        QTest::mouseClick(view->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(root.isReady());
        QCOMPARE(root.navigator()->topRouteName(), QStringLiteral("SplashScreen"));
    }

    void aStartThatThrowsShowsTheError()
    {
        AppBootstrap root(steered(&throwingInit));
        root.show();
        QTRY_COMPARE(root.stage(), AppBootstrap::Stage::failed);
        QVERIFY(root.errorView()->isVisible());
    }

    void aStalledStartIsNotAnEndlessPoster()
    {
        AppBootstrap root(steered(&gatedInit, 10));
        root.show();
        // The gate is still closed, so the start cannot finish and the 10 millisecond watchdog is
        // what changes the stage.
        QTRY_COMPARE(root.stage(), AppBootstrap::Stage::stalled);
        QCOMPARE(root.errorView()->message(), getTranslated("startup_stalled_message"));
        QVERIFY(root.errorView()->retryButton()->isVisible());
        QVERIFY(root.errorView()->quitButton()->isVisible());

        // A start that finishes late still opens the program.
        Q_EMIT g_gate->opened();
        QTRY_VERIFY(root.isReady());
        QCOMPARE(root.navigator()->topRouteName(), QStringLiteral("SplashScreen"));
    }

    void retryAfterAStallStartsAfresh()
    {
        AppBootstrap root(steered(&gatedInit, 10));
        root.show();
        QTRY_COMPARE(root.stage(), AppBootstrap::Stage::stalled);
        QTest::mouseClick(root.errorView()->retryButton(), Qt::LeftButton);
        // Read straight after the click, before the event loop runs again, so the new start's own
        // 10 millisecond watchdog has not yet fired.
        QCOMPARE(root.stage(), AppBootstrap::Stage::loading);
        // Both the abandoned start and the new one are waiting; one opening runs both,
        // and only the newer one may fill the registry.
        Q_EMIT g_gate->opened();
        QTRY_VERIFY(root.isReady());
        QVERIFY(sl.isRegistered<SettingsStore>());
    }

    // Without the launch video the window waits for something to show: the first page
    // after the splash screen, a problem, or the deadline; with it, it shows at once.
    void openShowsTheWindowWhenThereIsSomethingToShow()
    {
        {
            AppBootstrap withVideo;
            withVideo.open();
            QVERIFY(withVideo.isVisible());
        }
        AppBootstrapOptions options = steered(&failingThenRealInit);
        options.launchVideo = false;
        // An hour is far beyond the test's length, so when the window opens below, the deadline
        // cannot be the cause.
        options.openDeadline = std::chrono::hours(1);
        {
            AppBootstrap root(options);
            root.open();
            QVERIFY(!root.isVisible());
            QTRY_VERIFY(root.isReady());
            // Being ready is not enough to open the window: the splash screen is the top page and
            // still does not count as something to show.
            QVERIFY(!root.isVisible());
            // Nothing was shown, so no still was built.
            QVERIFY(!root.poster());
            auto *splash = qobject_cast<SplashScreen *>(root.navigator()->topPage());
            QVERIFY(splash);
            QVERIFY(!splash->viewBuilt());
            // Another page over the splash screen opens the window.
            root.navigator()->pushReplacement(new QWidget, QStringLiteral("FirstPage"));
            QVERIFY(root.isVisible());
        }
        // Several starts share this test function, so the steps between tests are run by hand. The
        // failure count has to be set after init, which puts it back to 0.
        cleanup();
        init();
        g_failuresLeft = 1;
        {
            AppBootstrap failing(options);
            failing.open();
            QTRY_COMPARE(failing.stage(), AppBootstrap::Stage::failed);
            QVERIFY(failing.isVisible());
            QVERIFY(failing.errorView()->isVisible());
        }
        cleanup();
        init();
        // A start still filling its registry at the deadline shows the poster, which the
        // splash screen then takes over.
        AppBootstrapOptions gated = steered(&gatedInit);
        // The 30 millisecond deadline passes long before the default watchdog, so the window opens
        // while the stage is still loading.
        gated.launchVideo = false;
        gated.openDeadline = std::chrono::milliseconds(30);
        AppBootstrap slow(gated);
        slow.open();
        QVERIFY(!slow.isVisible());
        QTRY_VERIFY(slow.isVisible());
        QCOMPARE(slow.stage(), AppBootstrap::Stage::loading);
        const QPointer<QWidget> poster = slow.poster();
        QVERIFY(poster);
        QVERIFY(poster->isVisible());
        Q_EMIT g_gate->opened();
        QTRY_VERIFY(slow.isReady());
        auto *splash = qobject_cast<SplashScreen *>(slow.navigator()->topPage());
        QVERIFY(splash);
        QVERIFY(splash->viewBuilt());
        QCOMPARE(poster->parentWidget(), splash);
        QVERIFY(splash->brandName()->isVisible());
    }

    // Scales are held between 0.9 and 1.3: 2.0 becomes 1.3, 0.5 becomes 0.9 and 1.1 stays. Missing
    // or unreadable values give 1.0. The text "nan" has its own row because Qt parses it as a
    // number, and NaN compares false with both limits.
    void textScaleIsClamped_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("scale");
        QTest::newRow("absent") << QVariant() << 1.0;
        QTest::newRow("2.0") << QVariant(2.0) << 1.3;
        QTest::newRow("0.5") << QVariant(0.5) << 0.9;
        QTest::newRow("1.1") << QVariant(1.1) << 1.1;
        QTest::newRow("edge 1.3") << QVariant(1.3) << 1.3;
        QTest::newRow("not a number") << QVariant(QStringLiteral("large")) << 1.0;
        QTest::newRow("nan") << QVariant(QStringLiteral("nan")) << 1.0;
    }

    void textScaleIsClamped()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, scale);
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("s.ini")));
        // An invalid variant stands for a setting that was never written, so the store is left
        // empty for that row.
        if (stored.isValid())
            settings.setString(QString::fromLatin1(AppConstants::textScale), stored.toString());
        QCOMPARE(AppTextScale::fromSettings(settings), scale);
    }

    void theTextScaleSurvivesAThemeChange()
    {
        writeSetting(AppConstants::textScale, 1.2);
        AppBootstrap root;
        root.show();
        QTRY_VERIFY(root.isReady());
        QCOMPARE(root.app()->textScale(), 1.2);
        // Qt reports a point size of -1 for a font set in pixels, so the pixel size is used then.
        auto sizeOf = [](const QFont &font) { return font.pointSizeF() > 0 ? font.pointSizeF() : qreal(font.pixelSize()); };
        const qreal scaled = sizeOf(QApplication::font());

        // What a restyle does to the application font, without telling anyone.
        ThemeController *theme = navigatorKey.currentContext()->read<ThemeController>();
        ThemeController::applyToApplication(theme->theme());
        const qreal base = sizeOf(QApplication::font());
        // The tolerance allows for rounding to whole sizes: a base of 13 gives 15.6, and a font of
        // 16 is 0.4 away.
        QVERIFY(std::abs(scaled - base * 1.2) <= 0.51);

        // Toggling twice shows that the scale is neither lost nor applied on top of itself, which
        // would give 1.44 times the base.
        theme->toggleTheme();
        QCOMPARE(sizeOf(QApplication::font()), scaled);
        theme->toggleTheme();
        QCOMPARE(sizeOf(QApplication::font()), scaled);
    }

    // A theme change fades from the old look to the new one: the old look whole at the
    // start, half of each halfway, the new look alone at the end.
    void aThemeChangeFadesFromTheOldLook()
    {
        AppBootstrap root;
        QCOMPARE(MyApp::defaultThemeFade, std::chrono::milliseconds(200));
        MyApp *app = shownApp(root, std::chrono::milliseconds(240));
        QVERIFY(app);
        ThemeController *theme = navigatorKey.currentContext()->read<ThemeController>();
        // A page as screens build them: its background is the theme's.
        auto *page = new QWidget;
        page->setProperty("page", true);
        page->setAttribute(Qt::WA_StyledBackground, true);
        app->navigator()->push(page, QStringLiteral("ThemedPage"));
        // Taken before the toggle, as the old look cannot be grabbed afterwards without the
        // overlay.
        const QImage before = app->grab().toImage();

        theme->toggleTheme();
        QPointer<CrossFadeOverlay> fade = app->themeFade();
        QVERIFY(fade);
        // Paused so that real time does not move the fade; from here the test sets each moment
        // itself.
        fade->animation()->pause();
        QCOMPARE(fade->animation()->duration(), 240);
        QVERIFY(fade->isVisible());
        QCOMPARE(fade->geometry(), app->rect());
        QVERIFY(fade->testAttribute(Qt::WA_TransparentForMouseEvents));
        // With the overlay hidden, the grab holds the new look alone, to compare the blended
        // pixels with.
        fade->hide();
        const QImage after = app->grab().toImage();
        fade->show();

        // A point that the two themes draw differently.
        QPoint point(-1, -1);
        // Looks at every fourth pixel in both directions. The inner break leaves one row, and the
        // outer condition then ends the search because x is no longer negative.
        for (int y = 0; y < before.height() && point.x() < 0; y += 4) {
            for (int x = 0; x < before.width(); x += 4) {
                if (before.pixel(x, y) != after.pixel(x, y)) {
                    point = QPoint(x, y);
                    break;
                }
            }
        }
        QVERIFY2(point.x() >= 0, "the two themes look alike");

        fade->animation()->setCurrentTime(0);
        QCOMPARE(app->grab().toImage().pixel(point), before.pixel(point));
        // 120 of 240 milliseconds is half the fade, hence an opacity of 0.5.
        fade->animation()->setCurrentTime(120);
        QCOMPARE(fade->opacity(), 0.5);
        const QColor half = app->grab().toImage().pixelColor(point);
        const QColor from = before.pixelColor(point);
        const QColor to = after.pixelColor(point);
        // Both the integer division and the blending may round. For 255 and 0 the expected value
        // is 127, and 125 to 129 passes.
        QVERIFY(std::abs(half.red() - (from.red() + to.red()) / 2) <= 2);
        QVERIFY(std::abs(half.green() - (from.green() + to.green()) / 2) <= 2);
        QVERIFY(std::abs(half.blue() - (from.blue() + to.blue()) / 2) <= 2);

        QSignalSpy finished(fade.data(), &CrossFadeOverlay::finished);
        // Reaching the end emits finished and hides the overlay within this call; its deletion
        // follows from the event loop, so that is waited for below.
        fade->animation()->setCurrentTime(240);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!fade->isVisible());
        QCOMPARE(app->grab().toImage().pixel(point), after.pixel(point));
        QTRY_VERIFY(!fade);
        QVERIFY(!app->themeFade());
        theme->toggleTheme();
        QVERIFY(app->themeFade());
        app->themeFade()->finish();
    }

    // Left alone, the fade ends by itself; a change during a fade replaces it.
    void aThemeFadeEndsByItself()
    {
        AppBootstrap root;
        MyApp *app = shownApp(root, std::chrono::milliseconds(30));
        QVERIFY(app);
        ThemeController *theme = navigatorKey.currentContext()->read<ThemeController>();
        theme->toggleTheme();
        QPointer<CrossFadeOverlay> first = app->themeFade();
        QVERIFY(first);
        theme->toggleTheme();
        QPointer<CrossFadeOverlay> second = app->themeFade();
        QVERIFY(second && second != first);
        // The replaced fade may still await deletion, but it must already be out of sight.
        QVERIFY(!first || !first->isVisible());
        // The spy is attached before the event loop runs again, so the end of this 30 millisecond
        // fade cannot be missed.
        QSignalSpy finished(second.data(), &CrossFadeOverlay::finished);
        QVERIFY(finished.wait());
        QTRY_VERIFY(!second);
        QTRY_VERIFY(!first);
        // No overlay, replaced or finished, may stay behind as a child of the app.
        QCOMPARE(app->findChildren<CrossFadeOverlay *>().size(), 0);
    }
};

// Classes with Q_OBJECT are defined in this source file, so their moc code is included after them.
QORVEL_TEST_MAIN(AppRootTest)
#include "tst_app_root.moc"
