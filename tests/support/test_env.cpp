#include "test_env.h"

#include "source_paths.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
std::unique_ptr<QTemporaryDir> g_home;
}

void TestEnv::isolate()
{
    g_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qorvel-test-XXXXXX"));
    const QString home = g_home->path();
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_STATE_HOME", (home + QStringLiteral("/.local/state")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/runtime")).toUtf8());
    QDir().mkpath(home + QStringLiteral("/runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // No session bus: the credential store is out of reach, as on CI. An address that
    // cannot be used (rather than none) keeps D-Bus from starting a bus of its own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QStandardPaths::setTestModeEnabled(false);
}

void TestEnv::removeHome()
{
    // Everything the test wrote under its HOME goes with it.
    g_home.reset();
}

QString TestEnv::home() { return g_home ? g_home->path() : QDir::homePath(); }

QByteArray TestEnv::fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestEnv::wipeUserData()
{
    for (const char *sub : {"/.config", "/.local/share", "/Documents", "/.cache"})
        QDir(home() + QLatin1String(sub)).removeRecursively();
}

QString TestEnv::sourceDir() { return QStringLiteral(QORVEL_SOURCE_DIR); }

QString TestEnv::fixturesDir() { return QStringLiteral(QORVEL_FIXTURES_DIR); }
