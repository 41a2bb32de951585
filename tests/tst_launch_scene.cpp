/*
 * Tests the launch scene, its poster and the launch video view, first with a scripted player on a
 * hand-moved clock, then with the players that decode a real video. The scripted player writes the
 * calls that drive it into a log shared with the test, and the test answers by raising the
 * player's signals itself, so control runs from test to player to view to finish callback without
 * waiting. The decoder program has to be set before a view picks its default player, which is done
 * once ahead of the tests. Most checks come down to one finish report, whatever happens
 * afterwards.
 */
#include "manual_timer_clock.h"
#include "test_env.h"

#include "features/splash/widgets/brand_launch_poster.h"
#include "features/splash/widgets/brand_launch_video.h"
#include "features/splash/widgets/desktop_launch_scene.h"
#include "features/splash/widgets/media_launch_video_player.h"
#include "features/splash/widgets/process_launch_video_player.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// What the fake player was asked to do; outlives the player so tests can look after
// the widget has let it go.
struct PlayerLog
{
    int loads = 0;
    int plays = 0;
    int pauses = 0;
    int releases = 0;
    // Stays empty until setLooping() is called, so that a test can tell a video set not to loop
    // from one where the view said nothing.
    std::optional<bool> looping;
    QList<std::chrono::milliseconds> seeks;
    bool playing = false;
};

// The view under test owns this player, so a test reaches it through a QPointer and reads its
// history from the log. The report methods emit within the caller's own call, which lets a test
// look at the view on the next line.
class FakeLaunchVideoPlayer final : public LaunchVideoPlayer
{
public:
    explicit FakeLaunchVideoPlayer(std::shared_ptr<PlayerLog> log)
        : m_log(std::move(log))
    {
    }

    void load() override { ++m_log->loads; }
    void setLooping(bool looping) override { m_log->looping = looping; }
    void seek(std::chrono::milliseconds position) override
    {
        // A seek moves the reported position at once. After the view's seek to 900 ms the next
        // progress check therefore reads 900 ms, not zero.
        m_log->seeks.append(position);
        m_position = position;
    }
    bool play() override
    {
        ++m_log->plays;
        m_log->playing = playSucceeds;
        return playSucceeds;
    }
    bool pause() override
    {
        ++m_log->pauses;
        m_log->playing = false;
        return pauseSucceeds;
    }
    std::chrono::milliseconds position() const override { return m_position; }
    QImage currentFrame() const override { return m_frame; }
    void release() override
    {
        // Only noted. The object lives on and can still emit, which is what
        // releasedPlayerDoesNotReachTheDestroyedView() needs.
        ++m_log->releases;
        m_log->playing = false;
    }

    void reportLoaded() { emit loaded(); }
    void reportCompleted() { emit completed(); }
    void reportError() { emit errorOccurred(); }
    // Moves the position without a signal. The view learns of it when checkProgress() next asks,
    // so a test calls this before the tick that should see movement.
    void advanceTo(std::chrono::milliseconds position) { m_position = position; }
    void showFrame(const QImage &frame)
    {
        m_frame = frame;
        emit frameChanged();
    }

    // Both answers are read at the moment of the call, so a test sets them before the report or
    // state change that makes the view play or pause.
    bool playSucceeds = true;
    bool pauseSucceeds = true;

private:
    std::shared_ptr<PlayerLog> m_log;
    std::chrono::milliseconds m_position{0};
    QImage m_frame;
};

QImage solidFrame(QColor colour)
{
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(colour);
    return frame;
}

// The usual limits on a clock that stands still: no timer fires unless the test moves it.
LaunchVideoLimits steppedLimits()
{
    LaunchVideoLimits limits;
    // The tests that use these limits keep no handle to this clock and do not move it, so neither
    // the load limit nor the watchdog can be what ended their video.
    limits.clock = std::make_shared<ManualTimerClock>();
    return limits;
}

const LaunchVideoLimits kLimits;

} // namespace

namespace {

// The decoder program the build puts beside the shop program (one folder up from the tests).
QString decoderProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../qorvel-video-decoder"));
}

} // namespace

class LaunchSceneTest : public QObject
{
    Q_OBJECT

private:
    // video has to stay the last member: members are destroyed in reverse order, so the view goes
    // while the log, the clock and the counter its callback writes to still exist.
    struct Harness
    {
        std::shared_ptr<PlayerLog> log = std::make_shared<PlayerLog>();
        QPointer<FakeLaunchVideoPlayer> player;
        int finishedCalls = 0;
        std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
        std::unique_ptr<BrandLaunchVideo> video;
    };

    // The video's limits are counted on the harness's clock.
    static std::unique_ptr<Harness> makeVideo(LaunchVideoLimits limits = {})
    {
        // On the heap, because the finish callback keeps the harness's address; moving the
        // unique_ptr to the caller leaves that address as it was.
        auto harness = std::make_unique<Harness>();
        limits.clock = harness->clock;
        auto player = std::make_unique<FakeLaunchVideoPlayer>(harness->log);
        harness->player = player.get();
        Harness *raw = harness.get();
        // The view asks its player to load while it is being built (normalRun() finds one load
        // right after this), so the load limit already runs when the harness is returned.
        harness->video = std::make_unique<BrandLaunchVideo>([raw] { ++raw->finishedCalls; },
                                                            std::move(player), limits);
        harness->video->resize(800, 600);
        return harness;
    }

    static void setApplicationState(Qt::ApplicationState state)
    {
        // Raises the application's signal by hand, so no window system is needed.
        // QGuiApplication::applicationState() itself keeps its value: only what listens to the
        // signal sees the change.
        emit qGuiApp->applicationStateChanged(state);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(decoderProgram()).isExecutable(), qPrintable(decoderProgram()));
        // What the program's main does: the default player decodes through it.
        DecoderSession::setDecoderProgram(decoderProgram());
    }

    // Qt Test runs this after each test function, failed ones too, so a test that ends in the
    // background does not leave that as the last state reported.
    void cleanup() { setApplicationState(Qt::ApplicationActive); }

    void pictureSquare_data()
    {
        // The side is the smaller of 0.58 of the width and 0.68 of the height, and the square is
        // centred across. For the wide row 400 - 272 leaves 128 px free; 0.46 of that is 58.88,
        // rounded to a top of 59, and the left edge is (1000 - 272) / 2 = 364.
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QRect>("expected");
        // Wide: 0.68 of the height (272) beats 0.58 of the width (580).
        QTest::newRow("wide") << QSize(1000, 400) << QRect(364, 59, 272, 272);
        // Tall: 0.58 of the width (232) beats 0.68 of the height (680); the free 768 px
        // are split 46 % above and 54 % below.
        QTest::newRow("tall") << QSize(400, 1000) << QRect(84, 353, 232, 232);
        QTest::newRow("phone") << QSize(390, 844) << QRect(82, 284, 226, 226);
        QTest::newRow("empty") << QSize(0, 0) << QRect();
    }

    void pictureSquare()
    {
        QFETCH(QSize, area);
        QFETCH(QRect, expected);
        QCOMPARE(DesktopLaunchScene::pictureRect(area), expected);
    }

    void sceneIsPaintedWithGradientAndFadedPicture()
    {
        DesktopLaunchScene scene;
        scene.resize(1000, 400);
        scene.setPicture(solidFrame(Qt::red));
        const QImage shot = scene.grab().toImage();

        // Column 5 lies far to the left of the picture, which starts at 364, so this is the bare
        // gradient. The top row has to match exactly; the bottom one may be off by two levels in
        // red and blue.
        QCOMPARE(shot.pixelColor(5, 0).rgb(), QColor::fromRgba(0xFFB6A451).rgb());
        const QColor bottom = shot.pixelColor(5, 399);
        QVERIFY2(qAbs(bottom.red() - 0x10) <= 2 && qAbs(bottom.blue() - 0x40) <= 2,
                 qPrintable(bottom.name()));

        const QRect square = DesktopLaunchScene::pictureRect(scene.size());
        const QColor centre = shot.pixelColor(square.center());
        QCOMPARE(centre.rgb(), QColor(Qt::red).rgb());
        // The corners lie beyond the mask's radius: only the background shows there.
        const QColor corner = shot.pixelColor(square.topLeft() + QPoint(1, 1));
        QVERIFY2(corner.red() < 0xD0 && corner.green() > 0x50, qPrintable(corner.name()));
        // Half-way to an edge the picture is partly faded into the background.
        const QColor edge = shot.pixelColor(square.center().x(), square.top() + 2);
        // The sample is (499, 61), two pixels below the square's top in its middle column. That is
        // 133 px from the centre, against about 190 px for the corner sample, so a round mask can
        // let some red through here and none there. Not being pure red shows that the fade has
        // begun.
        QVERIFY2(edge.red() > corner.red() && edge != QColor(Qt::red), qPrintable(edge.name()));
    }

    void brandNameIsGoldLeftToRightBelowTheMiddle()
    {
        QWidget window;
        // Child widgets inherit the parent's direction, so the label stays left to right only if
        // it sets its own.
        window.setLayoutDirection(Qt::RightToLeft);
        auto *scene = new DesktopLaunchScene(&window);
        window.resize(800, 600);
        scene->resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto *brand = scene->findChild<QLabel *>(QStringLiteral("splash-brand-name"));
        QVERIFY(brand);
        QCOMPARE(brand, scene->brandName());
        QCOMPARE(brand->text(), QStringLiteral("Qorvel"));
        QCOMPARE(brand->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(brand->font().family(), QStringLiteral("Cairo"));
        QCOMPARE(brand->font().pointSize(), 28);
        QCOMPARE(brand->font().weight(), QFont::DemiBold);
        QCOMPARE(brand->palette().color(QPalette::WindowText).rgba(), 0xFFC9AE53u);
        QVERIFY(brand->graphicsEffect());

        const QRect geometry = brand->geometry();
        QCOMPARE(geometry, DesktopLaunchScene::brandNameRect(scene->size(), brand->sizeHint()));
        QVERIFY(qAbs(geometry.center().x() - 400) <= 1);
        // 0.89 of the height the label leaves free goes above it. With a label 60 px high that
        // would be 540 * 0.89 = 480.6, so a top of 481.
        const int expectedTop = qRound((600 - geometry.height()) * 0.89);
        QCOMPARE(geometry.top(), expectedTop);

        scene->resize(400, 1000);
        QCOMPARE(brand->geometry(), DesktopLaunchScene::brandNameRect(QSize(400, 1000), brand->sizeHint()));
    }

    void posterShowsThePosterAsset()
    {
        const QImage poster = BrandLaunchPoster::posterImage();
        QVERIFY(!poster.isNull());
        BrandLaunchPoster view;
        view.resize(600, 800);
        // Equal cache keys mean the same image data, not just equal pixels: the scene shows the
        // image posterImage() hands out and holds no second decoded copy.
        QCOMPARE(view.scene()->picture().cacheKey(), poster.cacheKey());
        QVERIFY(view.scene()->findChild<QLabel *>(QStringLiteral("splash-brand-name")));
    }

    // The worker's picture: the poster does not wait for it, it takes it once it is ready.
    void preparedPosterJoinsWhenReady()
    {
        BrandLaunchPoster::prepare(QSize(600, 800), 1.0);
        BrandLaunchPoster view;
        view.resize(600, 800);
        view.show();
        QTRY_COMPARE(view.scene()->picture().cacheKey(), BrandLaunchPoster::posterImage().cacheKey());
        QVERIFY(!view.scene()->picture().isNull());
        // Neither resized nor shown, and no event is processed in between: once prepared, the
        // poster is there from construction.
        BrandLaunchPoster later;
        QCOMPARE(later.scene()->picture().cacheKey(), BrandLaunchPoster::posterImage().cacheKey());
    }

    void normalRun()
    {
        auto h = makeVideo();
        QCOMPARE(h->log->loads, 1);
        QVERIFY(h->video->isShowingPoster());
        QVERIFY(!h->video->isWatchdogActive());

        h->player->reportLoaded();
        QCOMPARE(h->log->looping, std::optional<bool>(false));
        QCOMPARE(h->log->seeks, QList<std::chrono::milliseconds>{900ms});
        QCOMPARE(h->log->plays, 1);
        QVERIFY(h->video->isWatchdogActive());

        h->player->showFrame(solidFrame(Qt::blue));
        QVERIFY(!h->video->isShowingPoster());
        QCOMPARE(h->video->scene()->picture().pixelColor(0, 0), QColor(Qt::blue));

        h->player->advanceTo(2900ms);
        h->video->checkProgress();
        h->player->showFrame(solidFrame(Qt::green));
        h->player->reportCompleted();
        QCOMPARE(h->finishedCalls, 1);
        QVERIFY(h->video->isFinished());
        QVERIFY(!h->video->isWatchdogActive());
        // A normal end keeps the last frame and does not pause.
        QVERIFY(!h->video->isShowingPoster());
        QCOMPARE(h->video->scene()->picture().pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(h->log->pauses, 0);

        // Later reports change nothing.
        h->player->reportCompleted();
        h->player->reportError();
        // Six checks are more than the four unchanged ones that end a running video, so a watchdog
        // still counting would show here.
        for (int tick = 0; tick < 6; ++tick)
            h->video->checkProgress();
        setApplicationState(Qt::ApplicationInactive);
        setApplicationState(Qt::ApplicationActive);
        QCOMPARE(h->finishedCalls, 1);
        QVERIFY(!h->video->isShowingPoster());
        QCOMPARE(h->log->plays, 1);
    }

    void missingVideoLeavesThePoster()
    {
        auto h = makeVideo();
        h->player->reportError();
        QCOMPARE(h->finishedCalls, 1);
        QVERIFY(h->video->isShowingPoster());
        QCOMPARE(h->video->scene()->picture().cacheKey(), BrandLaunchPoster::posterImage().cacheKey());
        // A late load of a video already written off is not played.
        h->player->reportLoaded();
        QCOMPARE(h->log->plays, 0);
        QVERIFY(h->log->seeks.isEmpty());
        QCOMPARE(h->finishedCalls, 1);
    }

    void realPlayerReportsAMissingAssetAsAnError()
    {
        MediaLaunchVideoPlayer player(QStringLiteral(":/assets/videos/no_such_video.mp4"));
        QSignalSpy errors(&player, &LaunchVideoPlayer::errorOccurred);
        QSignalSpy loaded(&player, &LaunchVideoPlayer::loaded);
        player.load();
        QCOMPARE(errors.count(), 0); // never from inside the call
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(loaded.count(), 0);
    }

    void missingVideoWithTheRealPlayer()
    {
        int finishedCalls = 0;
        BrandLaunchVideo video([&finishedCalls] { ++finishedCalls; },
                               std::make_unique<MediaLaunchVideoPlayer>(QStringLiteral(":/nothing/here.mp4")),
                               steppedLimits());
        // With the clock standing still the finish can only come from the player's error.
        QTRY_COMPARE(finishedCalls, 1);
        QVERIFY(video.isShowingPoster());
        QCoreApplication::processEvents();
        QCOMPARE(finishedCalls, 1);
    }

    void loadOverTheLimitFails()
    {
        auto h = makeVideo();
        h->clock->advance(kLimits.loadLimit - 1ms);
        QCOMPARE(h->finishedCalls, 0);
        QVERIFY(h->video->isLoadLimitActive());
        h->clock->advance(1ms);
        QCOMPARE(h->finishedCalls, 1);
        QVERIFY(!h->video->isLoadLimitActive());
        QVERIFY(h->video->isShowingPoster());
        QCOMPARE(h->log->pauses, 1);
        h->player->reportLoaded();
        QCOMPARE(h->log->plays, 0);
        QCOMPARE(h->finishedCalls, 1);
    }

    void loadInTimeStopsTheLimit()
    {
        LaunchVideoLimits limits;
        // The position stays put after the load in this test. With the default period the clock's
        // later jump could bring on a stall failure; at one hour a tick, that cannot be mistaken
        // for the load limit.
        limits.watchdogPeriod = 1h;
        auto h = makeVideo(limits);
        h->clock->advance(kLimits.loadLimit - 1ms);
        h->player->reportLoaded();
        // The limit can no longer fire.
        QVERIFY(!h->video->isLoadLimitActive());
        h->clock->advance(kLimits.loadLimit * 2);
        QCOMPARE(h->finishedCalls, 0);
        QVERIFY(!h->video->isFinished());
    }

    // The limit's own timer may end in the view's destruction.
    void limitReachedMayDestroyTheView()
    {
        auto h = makeVideo();
        Harness *raw = h.get();
        // Replaces the view makeVideo() built, whose timers must go with it: the count of active
        // timers at the end covers both. The new player writes to the same log, and the harness's
        // player pointer turns null with the first player.
        h->video = std::make_unique<BrandLaunchVideo>([raw] {
            // Counted first. After the reset the view is gone, possibly with this callback in it,
            // so nothing captured may be used any more.
            ++raw->finishedCalls;
            raw->video.reset();
        }, std::make_unique<FakeLaunchVideoPlayer>(h->log), LaunchVideoLimits{.clock = h->clock});
        h->clock->advance(kLimits.loadLimit);
        QCOMPARE(h->finishedCalls, 1);
        QVERIFY(!h->video);
        QCOMPARE(h->clock->activeTimers(), 0);
        h->clock->advance(1h);
        QCOMPARE(h->finishedCalls, 1);
    }

    void frozenVideoFailsOnTheFourthUnchangedTick()
    {
        auto h = makeVideo();
        h->player->reportLoaded();
        h->player->showFrame(solidFrame(Qt::blue));
        h->player->advanceTo(2900ms);
        h->video->checkProgress(); // moved since the start
        QCOMPARE(h->video->stallCount(), 0);
        // Unchanged checks count up 1, 2, 3 and the video plays on; the fourth, after the loop,
        // ends it.
        for (int tick = 1; tick <= 3; ++tick) {
            h->video->checkProgress();
            QCOMPARE(h->video->stallCount(), tick);
            QCOMPARE(h->finishedCalls, 0);
        }
        QVERIFY(!h->video->isShowingPoster());
        h->video->checkProgress();
        QCOMPARE(h->finishedCalls, 1);
        QVERIFY(h->video->isShowingPoster());
        QCOMPARE(h->log->pauses, 1);
        QVERIFY(!h->video->isWatchdogActive());
        h->video->checkProgress();
        QCOMPARE(h->finishedCalls, 1);
    }

    void progressResetsTheStallCount()
    {
        auto h = makeVideo();
        h->player->reportLoaded();
        // The seek left the position at 900 ms, so 1000 ms is movement: the first check gives 0,
        // the next two give 1 and 2.
        h->player->advanceTo(1000ms);
        h->video->checkProgress();
        h->video->checkProgress();
        h->video->checkProgress();
        QCOMPARE(h->video->stallCount(), 2);
        h->player->advanceTo(1500ms);
        h->video->checkProgress();
        QCOMPARE(h->video->stallCount(), 0);
        // Three more unchanged checks reach 3. Had the count not gone back to 0, the second of
        // them would have been the fourth.
        for (int tick = 0; tick < 3; ++tick)
            h->video->checkProgress();
        QCOMPARE(h->finishedCalls, 0);
    }

    void watchdogTimerDetectsAStall()
    {
        auto h = makeVideo();
        h->player->reportLoaded();
        // The first tick sees the start position; three more see it unchanged.
        h->clock->advance(kLimits.watchdogPeriod * 4);
        QCOMPARE(h->video->stallCount(), 3);
        QCOMPARE(h->finishedCalls, 0);
        // Five ticks in all are needed. The clock stops 1 ms before the fifth, then takes that
        // last millisecond, which pins the failure to the tick itself.
        h->clock->advance(kLimits.watchdogPeriod - 1ms);
        QCOMPARE(h->finishedCalls, 0);
        h->clock->advance(1ms);
        QCOMPARE(h->finishedCalls, 1);
        QVERIFY(h->video->isShowingPoster());
        QVERIFY(!h->video->isWatchdogActive());
    }

    void backgroundPausesAndDoesNotCount()
    {
        auto h = makeVideo();
        h->player->reportLoaded();
        h->player->advanceTo(1500ms);
        h->video->checkProgress();
        h->video->checkProgress();
        QCOMPARE(h->video->stallCount(), 1);

        setApplicationState(Qt::ApplicationInactive);
        QVERIFY(!h->video->isInForeground());
        QCOMPARE(h->log->pauses, 1);
        QVERIFY(!h->log->playing);
        QCOMPARE(h->video->stallCount(), 0);
        // In the background a frozen position is expected, so even ten checks neither count nor
        // end the video.
        for (int tick = 0; tick < 10; ++tick)
            h->video->checkProgress();
        QCOMPARE(h->video->stallCount(), 0);
        QCOMPARE(h->finishedCalls, 0);

        setApplicationState(Qt::ApplicationActive);
        QVERIFY(h->video->isInForeground());
        QCOMPARE(h->log->plays, 2);
        QVERIFY(h->log->playing);
        // The position did not move while away: the return is not a stall yet.
        h->video->checkProgress();
        // The count starts again from 0, but the position seen before the pause is kept: it is
        // still 1500 ms, so this first check is an unchanged one.
        QCOMPARE(h->video->stallCount(), 1);
        QCOMPARE(h->finishedCalls, 0);
        QVERIFY(!h->video->isFinished());
    }

    void loadedInTheBackgroundWaitsForTheReturn()
    {
        auto h = makeVideo();
        setApplicationState(Qt::ApplicationHidden);
        QCOMPARE(h->log->pauses, 0); // nothing loaded to pause yet
        h->player->reportLoaded();
        QCOMPARE(h->log->seeks.size(), 1);
        QCOMPARE(h->log->plays, 0);
        QVERIFY(h->video->isWatchdogActive());
        setApplicationState(Qt::ApplicationActive);
        QCOMPARE(h->log->plays, 1);
    }

    void failedResumeEndsTheVideo()
    {
        auto h = makeVideo();
        h->player->reportLoaded();
        setApplicationState(Qt::ApplicationSuspended);
        h->player->playSucceeds = false;
        setApplicationState(Qt::ApplicationActive);
        QCOMPARE(h->finishedCalls, 1);
        QVERIFY(h->video->isShowingPoster());
    }

    void failedPauseEndsTheVideo()
    {
        auto h = makeVideo();
        h->player->reportLoaded();
        h->player->pauseSucceeds = false;
        setApplicationState(Qt::ApplicationInactive);
        QCOMPARE(h->finishedCalls, 1);
        QVERIFY(h->video->isShowingPoster());
    }

    void failedFirstPlayEndsTheVideo()
    {
        auto h = makeVideo();
        // Has to come before reportLoaded(), as the view calls play() from within that signal.
        h->player->playSucceeds = false;
        h->player->reportLoaded();
        QCOMPARE(h->finishedCalls, 1);
        QVERIFY(h->video->isShowingPoster());
        QVERIFY(!h->video->isWatchdogActive());
    }

    void destroyedVideoNeverReports()
    {
        auto h = makeVideo();
        QPointer<FakeLaunchVideoPlayer> player = h->player;
        h->video.reset();
        QCOMPARE(h->log->releases, 1);
        // The player goes once control is back in the event loop.
        QTRY_VERIFY(player.isNull());
        // The load limit's timer went with the view: nothing is left that could report.
        QCOMPARE(h->clock->activeTimers(), 0);
        h->clock->advance(kLimits.loadLimit * 2);
        QCOMPARE(h->finishedCalls, 0);
    }

    void releasedPlayerDoesNotReachTheDestroyedView()
    {
        auto h = makeVideo();
        h->player->reportLoaded();
        QPointer<FakeLaunchVideoPlayer> player = h->player;
        h->video.reset();
        QVERIFY(player); // still alive until the event loop turns
        player->reportError();
        player->reportCompleted();
        QCOMPARE(h->finishedCalls, 0);
        QCOMPARE(h->log->releases, 1);
    }

    void finishCallbackMayDestroyTheView()
    {
        auto log = std::make_shared<PlayerLog>();
        auto player = std::make_unique<FakeLaunchVideoPlayer>(log);
        QPointer<FakeLaunchVideoPlayer> fake = player.get();
        BrandLaunchVideo *video = nullptr;
        int calls = 0;
        // Captures the variable by reference, since the view's address is known only after the
        // constructor has returned. The callback deletes the view in the midst of the player's own
        // signal; the player must outlive that signal, so it may be deleted only from the event
        // loop.
        video = new BrandLaunchVideo([&video, &calls] {
            ++calls;
            delete video;
            video = nullptr;
        }, std::move(player), steppedLimits());
        fake->reportLoaded();
        fake->reportError();
        QCOMPARE(calls, 1);
        QVERIFY(!video);
        QCOMPARE(log->releases, 1);
        QTRY_VERIFY(fake.isNull());
    }

    void decoderProcessPlaysTheVideoAndEndsOnRelease()
    {
        ProcessLaunchVideoPlayer player(decoderProgram());
        QSignalSpy loaded(&player, &LaunchVideoPlayer::loaded);
        QSignalSpy frames(&player, &LaunchVideoPlayer::frameChanged);
        QSignalSpy completed(&player, &LaunchVideoPlayer::completed);
        QSignalSpy errors(&player, &LaunchVideoPlayer::errorOccurred);
        player.load();
        QCOMPARE(loaded.count(), 0); // never from inside the call
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 15000);
        player.setLooping(false);
        // Starts near the end: busyProgramStillSeesTheVideoToItsEnd() puts the end 2.6 s after 900
        // ms, so about one second is left to play.
        player.seek(2500ms);
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(completed.count() == 1 || errors.count() > 0, 15000);
        QCOMPARE(errors.count(), 0);
        QVERIFY(frames.count() > 0);
        QCOMPARE(player.currentFrame().size(), QSize(720, 720));
        QVERIFY(player.position() > 0ms);

        // The process id has to be read before release(), after which the player holds no decoder.
        const qint64 decoder = player.decoderProcessId();
        QVERIFY(decoder > 0);
        player.release();
        QVERIFY(!player.holdsDecoder());
        // Linux keeps the entry of an ended process until its parent has collected it, so its
        // disappearance shows that the decoder has both ended and been waited for.
        QTRY_VERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(decoder)));
        // The last picture stays; nothing more is reported.
        QCOMPARE(player.currentFrame().size(), QSize(720, 720));
        QVERIFY(!player.play());
        QCoreApplication::processEvents();
        QCOMPARE(errors.count(), 0);
    }

    // The decoder's terminal is the program's: it plays the video without a word, neither
    // the media backend's list of codecs nor its attempts at hardware decoders (it asks
    // for software decoding), nor FFmpeg's own lines.
    void decoderProcessSaysNothing()
    {
        QTemporaryFile written;
        QVERIFY(written.open());
        // Text still buffered would otherwise be written to the file and count as the decoder's.
        std::fflush(stderr);
        const int savedError = ::dup(STDERR_FILENO);
        QVERIFY(savedError >= 0);
        ::dup2(written.handle(), STDERR_FILENO);
        // Runs on an early return from a failed check too, so that later tests find the real
        // standard error. It flushes first, while the file still receives the text.
        const auto restore = qScopeGuard([savedError] {
            std::fflush(stderr);
            ::dup2(savedError, STDERR_FILENO);
            ::close(savedError);
        });
        {
            // The player lives in its own block, so it is gone before the file is read. Standard
            // error of this process goes to the file as well, so nothing in the block may print
            // there.
            ProcessLaunchVideoPlayer player(decoderProgram());
            QSignalSpy loaded(&player, &LaunchVideoPlayer::loaded);
            QSignalSpy completed(&player, &LaunchVideoPlayer::completed);
            QSignalSpy errors(&player, &LaunchVideoPlayer::errorOccurred);
            player.load();
            QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 15000);
            player.setLooping(false);
            player.seek(2500ms);
            QVERIFY(player.play());
            QTRY_VERIFY_WITH_TIMEOUT(completed.count() == 1 || errors.count() > 0, 15000);
            QCOMPARE(errors.count(), 0);
            const qint64 decoder = player.decoderProcessId();
            player.release();
            QTRY_VERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(decoder)));
        }
        // The duplicated descriptor shares its offset with the file, so after any writing the
        // position is at the end and has to be taken back to read from the start.
        written.seek(0);
        const QByteArray said = written.readAll();
        QVERIFY2(said.isEmpty(), said.constData());
    }

    // A program too busy to take every picture gets the latest ones: the video keeps
    // its pace and still reaches its end (it used to wait for the program, picture by
    // picture, and fell seconds behind under load).
    void busyProgramStillSeesTheVideoToItsEnd()
    {
        ProcessLaunchVideoPlayer player(decoderProgram());
        QSignalSpy loaded(&player, &LaunchVideoPlayer::loaded);
        QSignalSpy completed(&player, &LaunchVideoPlayer::completed);
        QSignalSpy errors(&player, &LaunchVideoPlayer::errorOccurred);
        int frames = 0;
        connect(&player, &LaunchVideoPlayer::frameChanged, this, [&frames] {
            ++frames;
            // Blocks the event loop, so pictures pile up. 2.6 s at 30 a second are 78 pictures,
            // which at 250 ms each would take 19.5 s one by one. In 2.6 s only about 10 can be
            // taken; the bound of 40 lies between the two.
            QThread::msleep(250);
        });
        player.load();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 15000);
        player.setLooping(false);
        player.seek(900ms);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(completed.count() == 1 || errors.count() > 0, 30000);
        QCOMPARE(errors.count(), 0);
        // 2.6 s of video at 30 pictures a second, taken at four a second at most.
        QVERIFY2(frames < 40, qPrintable(QString::number(frames)));
        QVERIFY(player.position() >= 2500ms);
        qInfo() << "played in" << clock.elapsed() << "ms with" << frames << "pictures taken";
    }

    void decoderProcessThatFailsIsAnError_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("resource");
        const QString video = QString::fromLatin1(kLaunchVideoResource);
        QTest::newRow("missing asset") << decoderProgram() << QStringLiteral(":/nothing/here.mp4");
        QTest::newRow("no such program") << QStringLiteral("/nonexistent/qorvel") << video;
        // Starts and exits with no output, so the player has to take the end of the process as the
        // failure.
        QTest::newRow("ends at once") << QStringLiteral("/bin/true") << video;
        QTest::newRow("says something else") << QStringLiteral("/bin/echo") << video;
        QTest::newRow("no program") << QString() << video;
    }

    void decoderProcessThatFailsIsAnError()
    {
        QFETCH(QString, program);
        QFETCH(QString, resource);
        ProcessLaunchVideoPlayer player(program, resource);
        QSignalSpy loaded(&player, &LaunchVideoPlayer::loaded);
        QSignalSpy errors(&player, &LaunchVideoPlayer::errorOccurred);
        player.load();
        QCOMPARE(errors.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 15000);
        QCOMPARE(loaded.count(), 0);
        QVERIFY(!player.play());
        QCoreApplication::processEvents();
        // One failure may show itself more than once, as unreadable output and then as the end of
        // the process; it has to be reported once.
        QCOMPARE(errors.count(), 1);
    }

    void launchVideoThroughAFailingDecoderLeavesThePoster()
    {
        int finishedCalls = 0;
        BrandLaunchVideo video([&finishedCalls] { ++finishedCalls; },
                               std::make_unique<ProcessLaunchVideoPlayer>(QStringLiteral("/bin/true")),
                               steppedLimits());
        QTRY_COMPARE(finishedCalls, 1);
        QVERIFY(video.isShowingPoster());
    }

    void realVideoSmoke()
    {
        int finishedCalls = 0;
        // Default player and default limits on the real clock, so initTestCase() must have set the
        // decoder program.
        BrandLaunchVideo video([&finishedCalls] { ++finishedCalls; });
        video.resize(720, 720);
        video.show();
        // Either it plays to its end or it fails; in both cases the overlay lets go once.
        QTRY_VERIFY_WITH_TIMEOUT(finishedCalls >= 1, 30000);
        QCOMPARE(finishedCalls, 1);
        QCoreApplication::processEvents();
        QCOMPARE(finishedCalls, 1);
        QVERIFY(!video.scene()->picture().isNull());
        qInfo() << "launch video ended" << (video.isShowingPoster() ? "on the poster" : "on its last frame");
    }
};

QORVEL_TEST_MAIN(LaunchSceneTest)
#include "tst_launch_scene.moc"
