#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A user folder of its own for runs of the real program: settings that point it at a
// shop, and the environment that makes the program use this folder (offscreen, no
// session bus, so the secret store uses its file).
class ProgramHome
{
public:
    QString path(const QString &sub) const { return m_dir.filePath(sub); }

    // A user of the shop at `baseUrl` who has seen the introduction (unless `intro`),
    // with nothing cached; `language` empty keeps the program's default.
    void prepare(const QString &baseUrl, bool intro = false, const QString &language = {}) const;
    // Forgets everything the program stored of its own: caches, guest id, secrets.
    void forgetAllButSettings(const QString &baseUrl) const;
    QProcessEnvironment environment() const;

private:
    QTemporaryDir m_dir;
};
