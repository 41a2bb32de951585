/*
 * Walks a folder tree and hands the path and UTF-8 text of each C++ source to a callback; a file
 * that cannot be opened is skipped.
 */
#include "source_files.h"

#include <QDirIterator>
#include <QFile>

void forEachSourceFile(const QString &root, const std::function<void(const QString &path, const QString &text)> &visit)
{
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            visit(path, QString::fromUtf8(file.readAll()));
    }
}
