#pragma once
#include "helper/startup_milestones.h"
#include <QSize>
#include <QString>
#include <optional>

class AppBootstrap;
class QApplication;

// What the command line may ask of a run, besides Qt's own options:
//
//   --size WxH            the window's size (default 1280x800)
//   --no-launch-video     start without the launch video
//   --startup-trace       print "startup <milestone> <ms>" lines and quit once the
//                         first dashboard is painted
//   --startup-trace-until M[,M...]  the same, quitting once every milestone M has been
//                         reached instead (home_content_shown: the home painted with
//                         banners and products; home_data_loaded: the home layout's
//                         own load done)
//   --scene NAME          once the first page after the splash has settled (or, for
//                         the retry scene, the splash's retry view shows), open the
//                         scene NAME (the features' scene tables, --list-scenes)
//   --scene-sign-in PHONE a scene that needs a customer signs in as PHONE first, with
//                         the password in the environment's QORVEL_SCENE_PASSWORD (a
//                         password on the command line would show in every process list)
//   --screenshot FILE     save a picture of the window once the first page after the
//                         splash, the splash's retry view, or the scene has settled,
//                         then quit
//   --screenshot-delay MS how long that page is given to settle (default 2500)
//   --memory-report MS    once the first dashboard is painted and the launch video is
//                         gone, idle MS more, print "memory rss_kb <n> threads <n>
//                         <thread names>" and quit
//   --list-scenes         print every scene's name, one a line, and quit
//   --scene-needs NAME    print what the scene's pictures need (Scenes::needs) and quit
//   --verbose             print the program's diagnostic lines, which a release run
//                         keeps quiet (ProgramLogging)
struct ProgramOptions
{
    QSize windowSize{1280, 800};
    bool launchVideo = true;
    bool startupTrace = false;
    // The milestones (comma-separated) the trace quits at once all are reached.
    QString startupTraceUntil = QString::fromLatin1(StartupMilestones::dashboardShown);
    QString sceneName;
    QString sceneSignInPhone;
    QString sceneSignInPassword;
    QString screenshotPath;
    int screenshotDelayMs = 2500;
    int memoryReportMs = -1;

    // Reads the arguments of `app`; prints the help and exits on --help or a bad value.
    static ProgramOptions parse(const QApplication &app);
    // Answers --list-scenes and --scene-needs from the command line alone, before any
    // window or display is needed: the exit status, or none when neither was asked.
    static std::optional<int> answerSceneQuestions(int argc, char *argv[]);
    // Hooks the trace, the scene and the screenshot to the root window.
    void attach(AppBootstrap &root) const;
};
