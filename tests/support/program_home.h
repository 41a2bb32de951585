#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A user's own folders for runs of the real program, as the program finds them:
// settings that point it at a shop, data, caches, documents.
class ProgramHome
{
public:
    QString path(const QString &sub) const { return m_dir.path() + QLatin1Char('/') + sub; }

    // A user of the shop at `baseUrl` who has seen the introduction (unless `intro`),
    // with nothing cached; `language` empty keeps the program's default.
    void prepare(const QString &baseUrl, bool intro = false, const QString &language = {}) const;
    // Forgets everything the program stored of its own: caches, guest id, secrets.
    void forgetAllButSettings(const QString &baseUrl) const;
    // The environment that points the program at this home. "offscreen" unless
    // platform names another one (with display set for "xcb"). No session bus, so the
    // secret store uses its file, as on a bare machine.
    QProcessEnvironment environment(const QString &platform = QStringLiteral("offscreen"),
                                    const QString &display = QString()) const;

private:
    QTemporaryDir m_dir;
};
