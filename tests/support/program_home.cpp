/*
 * Builds a throwaway home directory for the real program and the environment that leads it there.
 * `prepare` makes the folders and writes the settings file, and `environment` names the same
 * folders in the XDG variables, so the paths in both must agree. Call `prepare` before starting
 * the program.
 */
#include "program_home.h"
#include "utill/app_constants.h"

#include <QDir>
#include <QFile>
#include <QSettings>

void ProgramHome::prepare(const QString &baseUrl, bool intro, const QString &language) const
{
    for (const char *sub : {"config", "data", "cache", "runtime"})
        QDir().mkpath(path(QString::fromLatin1(sub)));
    // The XDG rules want the runtime directory open to its owner alone, and Qt checks this.
    QFile::setPermissions(path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSettings settings(path(QStringLiteral("config/Qorvel/qorvel.ini")), QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(AppConstants::baseUrlKey), baseUrl);
    settings.setValue(QString::fromLatin1(AppConstants::intro), intro);
    // With an empty language the key is left as it is, not cleared.
    if (!language.isEmpty())
        settings.setValue(QString::fromLatin1(AppConstants::languageCode), language);
    // Written out now, since another process reads the file.
    settings.sync();
}

void ProgramHome::forgetAllButSettings(const QString &baseUrl) const
{
    QDir(path(QStringLiteral("data"))).removeRecursively();
    QDir(path(QStringLiteral("cache"))).removeRecursively();
    // Earlier versions kept the response cache in the documents folder.
    QDir(path(QStringLiteral("Documents"))).removeRecursively();
    QFile::remove(path(QStringLiteral("config/Qorvel/qorvel.ini")));
    // Starts the settings anew with this address and the introduction marked as seen; a language
    // set earlier went with the file.
    prepare(baseUrl);
}

QProcessEnvironment ProgramHome::environment(const QString &platform, const QString &display) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // Removed, not just left unset, because the copied system environment may bring a display of
    // its own.
    if (display.isEmpty())
        env.remove(QStringLiteral("DISPLAY"));
    else
        env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}
