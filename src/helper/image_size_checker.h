#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Sizes of picked attachments, for the chat's limits and labels.
class ImageSize final
{
public:
    // The sum of the sizes in bytes, in megabytes (bytes / 1048576, not rounded).
    static double getMultipleFileSizeFromPlatformFiles(const QList<qint64> &fileSizes);
    // The same for files on disk, read one after the other; a file that cannot be
    // read counts 0.
    static double getMultipleImageSizeFromXFile(const QStringList &filePaths);
    // "1.0 MB" above one megabyte, otherwise kilobytes ("1024.0 KB").
    static QString getFileSizeFromPlatformFileToString(qint64 sizeInBytes);
};
