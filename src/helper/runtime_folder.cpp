/*
 * Points XDG_RUNTIME_DIR at a private folder of the user's when it is unset or empty; a step that
 * fails returns with the variable untouched.
 */
#include "helper/runtime_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RuntimeFolder {

void provideIfMissing()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const uid_t uid = ::geteuid();
    const passwd *user = ::getpwuid(uid);
    const QByteArray name = user && user->pw_name ? QByteArray(user->pw_name) : QByteArray::number(uint(uid));
    const QByteArray path = QFile::encodeName(QDir::tempPath()) + "/runtime-" + name;
    // A folder left by an earlier run is accepted here and checked below.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat info = {};
    // lstat() does not follow a symbolic link, so a link at this path fails the directory test.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid)
        return;
    if ((info.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", path);
}

} // namespace RuntimeFolder
