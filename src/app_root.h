#pragma once
#include <QCoro/QCoroTask>
#include <QFont>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>

class CrossFadeOverlay;
class LocalizationController;
class Navigator;
class QLabel;
class QPushButton;
class QStackedLayout;
class RootContext;

// What the root shows when the start-up failed or never finished: a plain message
// with a way to try again and a way out.
class StartupErrorView final : public QWidget
{
    Q_OBJECT
public:
    explicit StartupErrorView(QWidget *parent = nullptr);
    // stalled: the start-up is still running but took far too long.
    void showProblem(bool stalled);
    QPushButton *retryButton() const { return m_retry; }
    QPushButton *quitButton() const { return m_quit; }
    QString message() const;

Q_SIGNALS:
    void retryRequested();
    void quitRequested();

private:
    QLabel *m_title;
    QLabel *m_message;
    QPushButton *m_retry;
    QPushButton *m_quit;
};

// The app root, built once the registry is ready: the navigator with the first page,
// the theme and the language of ThemeController and LocalizationController (followed
// whenever they change) and the text scale.
class MyApp final : public QWidget
{
    Q_OBJECT
public:
    MyApp(RootContext &context, double textScale, QWidget *parent = nullptr);

    Navigator *navigator() const { return m_navigator; }
    double textScale() const { return m_textScale; }

    // A theme change fades from the old look to the new one over this long.
    static constexpr std::chrono::milliseconds defaultThemeFade{200};
    void setThemeFadeDuration(std::chrono::milliseconds duration) { m_themeFadeDuration = duration; }
    // The fade of the latest theme change while it runs; null otherwise.
    CrossFadeOverlay *themeFade() const;

    // The first page of every run.
    static QWidget *createFirstScreen();

private:
    void followTheme(RootContext &context);
    void fadeFromCurrentLook();
    void followLanguage(RootContext &context);
    void applyLanguage();
    void applyTextScale();

    Navigator *m_navigator;
    double m_textScale;
    std::optional<QFont> m_scaledFont;
    QPointer<LocalizationController> m_localization;
    std::chrono::milliseconds m_themeFadeDuration = defaultThemeFade;
    QPointer<CrossFadeOverlay> m_themeFade;
};

struct AppBootstrapOptions
{
    // Fills the service registry; the program's own init() unless a test says otherwise.
    using Initializer = QCoro::Task<bool> (*)(QString *error);
    Initializer initializer = nullptr;
    // How long the start-up may take before the root offers to try again.
    std::chrono::milliseconds watchdog{20000};
    // The launch video over the whole window (tests that do not look at it leave it out).
    bool launchVideo = true;
    // Without the launch video, how long open() may keep the window back while the
    // start-up runs towards its first page.
    std::chrono::milliseconds openDeadline{250};
};

// The root window (the app's bootstrap): the launch poster while the registry fills,
// then the app root. A failed start shows StartupErrorView instead of an endless
// poster; so does a start that has not finished when the watchdog fires (a start that
// finishes after that still goes on to the app root).
class AppBootstrap final : public QWidget
{
    Q_OBJECT
public:
    enum class Stage { loading, failed, stalled, ready };
    Q_ENUM(Stage)

    explicit AppBootstrap(QWidget *parent = nullptr);
    // The size the window opens at.
    static QSize initialSize() { return {1280, 800}; }
    explicit AppBootstrap(AppBootstrapOptions options, QWidget *parent = nullptr);

    Stage stage() const { return m_stage; }
    bool isReady() const { return m_stage == Stage::ready; }
    // None until the app root is built.
    MyApp *app() const { return m_app; }
    Navigator *navigator() const;
    QWidget *poster() const { return m_poster; }
    StartupErrorView *errorView() const { return m_errorView; }
    // The launch video while it covers the window; null once it is gone.
    QWidget *launchVideo() const { return m_video; }

    // Shows the window. While the launch video plays, at once. Without it, a start with
    // a stored configuration reaches its first page in a few frames, and showing the
    // splash screen first only flashes it: the window opens on the first page after the
    // splash screen, on a problem, or once openDeadline has passed, whichever is first.
    void open();

public Q_SLOTS:
    // Runs the start-up again (after a failure or a stall).
    void retry();

Q_SIGNALS:
    void stageChanged(AppBootstrap::Stage stage);
    void ready();

private:
    void start();
    QCoro::Task<void> prepareApp();
    void setStage(Stage stage);
    void showApp();
    void showProblem(Stage stage);
    // The video goes once it is over and the start-up has settled, whichever is later.
    void removeVideoWhenDone();
    // After a failed app root: the poster is back in the layers for a retry.
    void keepPoster();
    // The launch poster, built when the window first shows during the start-up.
    void ensurePoster();
    // The window, kept back by open(), shows now.
    void openNow();
    // The app root is up and its first page after the splash screen is on top.
    bool pastSplash() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_video;
    bool m_videoDone = false;

    AppBootstrapOptions m_options;
    QStackedLayout *m_layers;
    QPointer<QWidget> m_poster;
    StartupErrorView *m_errorView;
    MyApp *m_app = nullptr;
    QTimer m_watchdog;
    QTimer m_openDeadline;
    bool m_openPending = false;
    quint64 m_attempt = 0;
    Stage m_stage = Stage::loading;
};
