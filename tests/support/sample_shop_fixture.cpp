/*
 * Runs the sample shop's server and the program against it in one process, for end-to-end suites.
 * start() goes through listen(), pointProgram() and startProgram() in that order, because the
 * settings need the server's address and the registry is to start with those settings in place.
 * openWindow() then builds a root window on the running registry, and openDashboard() needs that
 * window. The window and the global root context are given up together in closeWindow(), while the
 * server and its state folder last as long as the fixture.
 */
#include "sample_shop_fixture.h"

#include "app_context.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/responsive_helper.h"
#include "theme/controllers/theme_controller.h"
#include "utill/dimensions.h"
#include "utill/app_constants.h"

#include "test_env.h"

#include <QCoro/QCoroTask>

// The members are built in the order they are declared: the temporary folder first, since
// withStateFile() takes a path in it, then the backend, which the shop is given.
SampleShopFixture::SampleShopFixture(std::initializer_list<Module> modules, SampleShop::Options options)
    : m_backend(dataDir())
    , m_shop(m_backend, dataDir(), withStateFile(std::move(options), m_state))
{
    for (Module module : modules)
        module(m_backend, m_shop);
}

// Destroying the window alone would leave the global root context attached for whatever runs next.
SampleShopFixture::~SampleShopFixture()
{
    if (m_window)
        closeWindow();
}

QString SampleShopFixture::dataDir()
{
    return TestEnv::sourceDir() + QStringLiteral("/tools/sample_backend/data");
}

SampleShopFixture::Settings SampleShopFixture::english()
{
    return {{QString::fromLatin1(AppConstants::languageCode), QStringLiteral("en")},
            {QString::fromLatin1(AppConstants::countryCode), QStringLiteral("US")}};
}

SampleShop::Options SampleShopFixture::withStateFile(SampleShop::Options options, const QTemporaryDir &dir)
{
    // Accounts and tokens issued stay within this run unless the suite keeps them itself.
    if (options.stateFile.isEmpty())
        options.stateFile = dir.filePath(QStringLiteral("shop-state.json"));
    return options;
}

void SampleShopFixture::serveActiveTheme(const QString *theme)
{
    // `theme` is kept as a pointer and read at each request, so the string must outlive the
    // handler; changing it takes effect with the next configuration request.
    m_backend.on("GET", QStringLiteral("/api/v1/config"), [this, theme](const RecordedRequest &) {
        auto config = m_shop.json(QStringLiteral("api/v1/config.json"));
        config["active_theme"] = theme->toStdString();
        return FakeResponse::json(config);
    });
}

bool SampleShopFixture::start(const Settings &settings)
{
    if (!listen())
        return false;
    pointProgram(settings);
    return startProgram();
}

bool SampleShopFixture::listen()
{
    // A server already running is kept, so a suite can call this before each case.
    if (m_backend.isRunning() || m_backend.start())
        return true;
    m_error = QStringLiteral("the sample shop cannot listen on 127.0.0.1");
    return false;
}

void SampleShopFixture::pointProgram(const Settings &settings) const
{
    SettingsStore store(SettingsStore::defaultPath());
    store.setString(QString::fromLatin1(AppConstants::baseUrlKey), m_backend.baseUrl());
    // Written after the address, so an entry in `settings` with the same key replaces it.
    for (const auto &[key, value] : settings)
        store.setString(key, value);
    store.sync();
}

bool SampleShopFixture::startProgram()
{
    // Drops the message of an earlier failed attempt, so error() speaks of this one.
    m_error.clear();
    return QCoro::waitFor(::init(&m_error));
}

bool SampleShopFixture::openWindow(QSize size)
{
    closeWindow();
    m_window = std::make_unique<TestWindow>(size);
    ResponsiveHelper::setRootWidget(&m_window->widget);
    // As a run that starts at this width: the font column chosen from it (a tablet's is
    // larger), and the program's look (its fonts and style sheet) drawn with that column.
    Dimensions::resetForTesting();
    if (ThemeController *theme = runController<ThemeController>())
        theme->apply();
    m_window->widget.show();
    SplashController *splash = runController<SplashController>();
    // waitFor() runs an event loop until the configuration request is done, so events are handled
    // inside this call.
    return splash && QCoro::waitFor(splash->initConfig());
}

bool SampleShopFixture::openDashboard(DashBoardArgs args)
{
    if (!navigator())
        return false;
    navigator()->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, args);
    // The push is judged by its outcome: it counts only when the dashboard ended up on top.
    return navigator()->topRouteName() == DashboardRoutes::dashboard;
}

void SampleShopFixture::closeWindow()
{
    // The window goes while the root context is still attached; with no window open, only the
    // context is reset.
    m_window.reset();
    navigatorKey.reset();
}
