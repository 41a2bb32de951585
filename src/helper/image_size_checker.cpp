/*
 * Adds up attachment sizes as megabytes and formats one size as a label; file paths are first
 * turned into byte counts, so both totals share one sum.
 */
#include "helper/image_size_checker.h"

#include <QFileInfo>

namespace {
constexpr double kMegabyte = 1048576.0;
}

double ImageSize::getMultipleFileSizeFromPlatformFiles(const QList<qint64> &fileSizes)
{
    double total = 0;
    // A negative size counts 0, so it cannot lower the total: -5 and 2097152 give 2.0.
    for (qint64 size : fileSizes)
        total += double(qMax<qint64>(size, 0));
    return total / kMegabyte;
}

double ImageSize::getMultipleImageSizeFromXFile(const QStringList &filePaths)
{
    QList<qint64> sizes;
    for (const QString &path : filePaths) {
        const QFileInfo info(path);
        sizes.append(info.isFile() ? info.size() : 0);
    }
    return getMultipleFileSizeFromPlatformFiles(sizes);
}

QString ImageSize::getFileSizeFromPlatformFileToString(qint64 sizeInBytes)
{
    const double bytes = double(qMax<qint64>(sizeInBytes, 0));
    // Strictly above: 1048576 bytes stay in kilobytes, 1572864 give "1.5 MB".
    if (bytes / kMegabyte > 1)
        return QString::number(bytes / kMegabyte, 'f', 1) + QStringLiteral(" MB");
    return QString::number(bytes / 1024.0, 'f', 1) + QStringLiteral(" KB");
}
