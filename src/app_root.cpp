#include "app_root.h"

#include "app_context.h"
#include "common/basewidget/cross_fade_overlay.h"
#include "common/basewidget/navigator.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/splash/widgets/brand_launch_poster.h"
#include "features/splash/widgets/brand_launch_video.h"
#include "features/splash/screens/splash_screen.h"
#include "features/splash/splash_routes.h"
#include "helper/responsive_helper.h"
#include "helper/startup_milestones.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/controllers/localization_controller.h"
#include "localization/language_constrants.h"
#include "theme/app_text_scale.h"
#include "theme/controllers/theme_controller.h"
#include "utill/app_constants.h"
#include "helper/fire_and_forget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QDebug>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// ---------------------------------------------------------------------------------
// The launch poster

// The branded still shown while the registry fills.
QWidget *createLaunchPoster(QWidget *parent)
{
    return new BrandLaunchPoster(parent);
}

// The start-up error may show before the language controller exists (its start is
// what failed): then the stored language's table is loaded here.
bool ensureTranslations()
{
    if (!AppLocalization::current()) {
        QSettings stored(SettingsStore::defaultPath(), QSettings::IniFormat);
        const QString language = stored.value(QString::fromLatin1(AppConstants::languageCode)).toString();
        auto table = AppLocalizationsDelegate::load(AppLocale{language, {}});
        if (!table)
            table = AppLocalizationsDelegate::load(AppLocale{QStringLiteral("ar"), QStringLiteral("IQ")});
        AppLocalization::setCurrent(table);
    }
    const auto table = AppLocalization::current();
    return !table || table->locale().languageCode != QLatin1String("ar");
}

} // namespace

// ---------------------------------------------------------------------------------
// StartupErrorView

StartupErrorView::StartupErrorView(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_message(new QLabel(this))
    , m_retry(new QPushButton(this))
    , m_quit(new QPushButton(this))
{
    setObjectName(QStringLiteral("startupErrorView"));
    m_title->setObjectName(QStringLiteral("startupErrorTitle"));
    m_message->setObjectName(QStringLiteral("startupErrorMessage"));
    m_retry->setObjectName(QStringLiteral("startupRetry"));
    m_quit->setObjectName(QStringLiteral("startupQuit"));
    m_title->setAlignment(Qt::AlignCenter);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    if (titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    else if (titleFont.pixelSize() > 0)
        titleFont.setPixelSize(titleFont.pixelSize() * 7 / 5);
    m_title->setFont(titleFont);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_retry);
    buttons->addWidget(m_quit);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(m_retry, &QPushButton::clicked, this, &StartupErrorView::retryRequested);
    connect(m_quit, &QPushButton::clicked, this, &StartupErrorView::quitRequested);
}

void StartupErrorView::showProblem(bool stalled)
{
    const bool leftToRight = ensureTranslations();
    setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    m_title->setText(getTranslated("startup_failed_title"));
    m_message->setText(getTranslated(stalled ? "startup_stalled_message" : "startup_failed_message"));
    m_retry->setText(getTranslated("startup_retry"));
    m_quit->setText(getTranslated("startup_quit"));
}

QString StartupErrorView::message() const { return m_message->text(); }

// ---------------------------------------------------------------------------------
// MyApp

MyApp::MyApp(RootContext &context, double textScale, QWidget *parent)
    : QWidget(parent), m_navigator(new Navigator(this)), m_textScale(AppTextScale::clamp(textScale))
{
    setObjectName(QStringLiteral("myApp"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    context.setNavigator(m_navigator);
    window()->setWindowTitle(QString::fromLatin1(AppConstants::appName));

    followTheme(context);
    followLanguage(context);
    applyTextScale();

    // No notification is handed over at start on the desktop, so the first page
    // has nothing to route to.
    m_navigator->push(createFirstScreen(), SplashRoutes::splash);
}

QWidget *MyApp::createFirstScreen()
{
    return new SplashScreen();
}

void MyApp::followTheme(RootContext &context)
{
    if (!sl.isRegistered<ThemeController>())
        return;
    ThemeController *theme = context.read<ThemeController>();
    theme->apply();
    connect(theme, &ThemeController::themeAboutToChange, this, &MyApp::fadeFromCurrentLook);
    // A theme change resets the application font; the text scale goes back on top.
    connect(theme, &ChangeNotifier::changed, this, [this] {
        applyTextScale();
        update();
    });
}

CrossFadeOverlay *MyApp::themeFade() const
{
    return m_themeFade;
}

void MyApp::fadeFromCurrentLook()
{
    // A change during a fade starts from what shows then, the running fade included.
    QPointer<CrossFadeOverlay> previous = m_themeFade;
    m_themeFade = isVisible() ? CrossFadeOverlay::over(this, m_themeFadeDuration) : nullptr;
    if (previous)
        previous->finish();
}

void MyApp::followLanguage(RootContext &context)
{
    if (!sl.isRegistered<LocalizationController>())
        return;
    // Building the controller installs the stored language for the whole application.
    m_localization = context.read<LocalizationController>();
    connect(m_localization.data(), &ChangeNotifier::changed, this, &MyApp::applyLanguage);
    applyLanguage();
}

void MyApp::applyLanguage()
{
    if (!m_localization)
        return;
    // The root window stays left to right; the pages take the language's direction.
    setLayoutDirection(m_localization->isLtr() ? Qt::LeftToRight : Qt::RightToLeft);
    setLocale(m_localization->locale().toQLocale());
    applyTextScale();
}

void MyApp::applyTextScale()
{
    QFont font = QApplication::font();
    if (m_scaledFont && font == *m_scaledFont)
        return;
    // Whoever set this font (the theme, usually) set it unscaled.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * m_textScale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * m_textScale))));
    QApplication::setFont(font);
    m_scaledFont = font;
}

// ---------------------------------------------------------------------------------
// AppBootstrap

AppBootstrap::AppBootstrap(QWidget *parent) : AppBootstrap(AppBootstrapOptions{}, parent) {}

AppBootstrap::AppBootstrap(AppBootstrapOptions options, QWidget *parent)
    : QWidget(parent), m_options(options), m_layers(new QStackedLayout(this)), m_errorView(new StartupErrorView(this))
{
    if (!m_options.initializer)
        m_options.initializer = &init;
    setObjectName(QStringLiteral("appBootstrap"));
    setWindowTitle(QString::fromLatin1(AppConstants::appName));
    // The root stays left to right whatever the language; the app root sets its own.
    setLayoutDirection(Qt::LeftToRight);
    m_layers->setContentsMargins(0, 0, 0, 0);
    // Joins the layers when a problem first shows: until then nothing can make it the
    // current layer by chance (as when the poster leaves for the splash screen).
    m_errorView->hide();
    resize(initialSize());
    // Views size themselves by this window, also while they are being built.
    ResponsiveHelper::setRootWidget(this);

    m_openDeadline.setSingleShot(true);
    connect(&m_openDeadline, &QTimer::timeout, this, &AppBootstrap::openNow);
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        if (m_stage == Stage::loading)
            showProblem(Stage::stalled);
    });
    connect(m_errorView, &StartupErrorView::retryRequested, this, &AppBootstrap::retry);
    connect(m_errorView, &StartupErrorView::quitRequested, this, [this] {
        close();
        QCoreApplication::quit();
    });
    if (m_options.launchVideo) {
        // The video covers the poster from the first frame.
        ensurePoster();
        m_video = new BrandLaunchVideo([self = QPointer<AppBootstrap>(this)] {
            if (!self)
                return;
            self->m_videoDone = true;
            self->removeVideoWhenDone();
        }, this);
        m_video->setGeometry(rect());
        m_video->raise();
    } else {
        m_videoDone = true;
    }
    // The poster shows first; the start-up begins from the event loop.
    QTimer::singleShot(0, this, &AppBootstrap::start);
}

Navigator *AppBootstrap::navigator() const { return m_app ? m_app->navigator() : nullptr; }

void AppBootstrap::ensurePoster()
{
    // Once the app root is up its first page shows (the splash screen builds its own
    // still).
    if (m_poster || m_app)
        return;
    m_poster = createLaunchPoster(this);
    m_layers->addWidget(m_poster);
    if (m_stage == Stage::loading)
        m_layers->setCurrentWidget(m_poster);
}

void AppBootstrap::showEvent(QShowEvent *event)
{
    // The poster is built for a window that shows while the start-up still runs.
    ensurePoster();
    QWidget::showEvent(event);
}

bool AppBootstrap::pastSplash() const
{
    return m_app && m_app->navigator()->topRouteName() != SplashRoutes::splash;
}

void AppBootstrap::open()
{
    if (m_video || m_stage == Stage::failed || m_stage == Stage::stalled || pastSplash()) {
        show();
        return;
    }
    m_openPending = true;
    m_openDeadline.start(m_options.openDeadline);
}

void AppBootstrap::openNow()
{
    if (!m_openPending)
        return;
    m_openPending = false;
    m_openDeadline.stop();
    show();
}

void AppBootstrap::start()
{
    fireAndForget(prepareApp(), "Start-up");
}

void AppBootstrap::retry()
{
    if (m_stage == Stage::ready || m_stage == Stage::loading)
        return;
    // Controllers made for a failed start belong to the registry that went with it.
    navigatorKey.reset();
    start();
}

void AppBootstrap::setStage(Stage stage)
{
    if (m_stage == stage)
        return;
    m_stage = stage;
    Q_EMIT stageChanged(stage);
}

QCoro::Task<void> AppBootstrap::prepareApp()
{
    QPointer<AppBootstrap> self(this);
    const quint64 attempt = ++m_attempt;
    setStage(Stage::loading);
    if (m_poster)
        m_layers->setCurrentWidget(m_poster);
    m_watchdog.start(m_options.watchdog);

    QString error;
    bool ok = false;
    try {
        const bool initialised = co_await m_options.initializer(&error);
        ok = initialised;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!self || attempt != m_attempt)
        co_return;
    m_watchdog.stop();
    if (ok)
        StartupMilestones::instance().reach(StartupMilestones::registryReady);
    if (!ok) {
        qDebug().noquote() << "Start-up failed:" << error;
        showProblem(Stage::failed);
        co_return;
    }
    showApp();
}

void AppBootstrap::showProblem(Stage stage)
{
    m_errorView->showProblem(stage == Stage::stalled);
    if (m_layers->indexOf(m_errorView) < 0)
        m_layers->addWidget(m_errorView);
    m_layers->setCurrentWidget(m_errorView);
    setStage(stage);
    removeVideoWhenDone();
    openNow();
}

void AppBootstrap::showApp()
{
    // The splash screen takes the poster over rather than building the same one again.
    BrandLaunchPoster::offer(qobject_cast<BrandLaunchPoster *>(m_poster.data()));
    try {
        RootContext &context = navigatorKey.attach();
        const double textScale = sl.isRegistered<SettingsStore>() ? AppTextScale::fromSettings(*sl.get<SettingsStore>())
                                                                  : 1.0;
        m_app = new MyApp(context, textScale, this);
    } catch (const std::exception &e) {
        qDebug().noquote() << "Start-up failed while building the app root:" << e.what();
        keepPoster();
        showProblem(Stage::failed);
        return;
    }
    m_layers->addWidget(m_app);
    m_layers->setCurrentWidget(m_app);
    connect(m_app->navigator(), &Navigator::topChanged, this, [this] {
        if (pastSplash())
            openNow();
    });
    // Not taken over (a first page other than the splash screen): done with.
    BrandLaunchPoster::offer(nullptr);
    if (m_poster && m_poster->parentWidget() == this) {
        m_layers->removeWidget(m_poster);
        m_poster->deleteLater();
    }
    m_poster = nullptr;
    setStage(Stage::ready);
    if (m_video)
        m_video->raise();
    removeVideoWhenDone();
    Q_EMIT ready();
}

void AppBootstrap::keepPoster()
{
    BrandLaunchPoster::offer(nullptr);
    // A splash screen that took the poster went with the failed app root: a retry shows
    // a new one.
    ensurePoster();
}

void AppBootstrap::removeVideoWhenDone()
{
    // A failed or stalled start must not hide behind the video either.
    if (!m_video || !m_videoDone || m_stage == Stage::loading)
        return;
    m_video->hide();
    m_video->deleteLater();
    m_video = nullptr;
}

void AppBootstrap::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_video)
        m_video->setGeometry(rect());
}

#include "moc_app_root.cpp"
