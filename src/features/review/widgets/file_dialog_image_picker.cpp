/*
 * Asks the user for pictures or files through Qt's static file-open dialogs, which sit over the
 * active window and block the caller until they are answered. A cancelled dialog comes back as
 * nullopt for a single picture and as an empty list for several. The filters only limit what the
 * dialog lists: the paths are returned as picked, and no file is opened here.
 */
#include "features/review/widgets/file_dialog_image_picker.h"

#include "localization/language_constrants.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

namespace {

// Qt gives an empty path when the system names no such folder; the home folder then takes its
// place.
QString folderOr(QStandardPaths::StandardLocation location)
{
    QString folder = QStandardPaths::writableLocation(location);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return folder;
}

} // namespace

QString FileDialogImagePicker::pictureFilter()
{
    return getTranslated("image_files") + QStringLiteral(" (*.jpg *.jpeg *.png *.bmp *.webp *.gif *.tif *.tiff *.apng)");
}

QString FileDialogImagePicker::documentFilter(const QStringList &extensions)
{
    // "pdf" and "docx" give " (*.pdf *.docx)" after the translated name, so extensions are passed
    // without their dot.
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    return getTranslated("document_files") + QStringLiteral(" (%1)").arg(patterns.join(QLatin1Char(' ')));
}

std::optional<QString> FileDialogImagePicker::pickImage()
{
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                                      folderOr(QStandardPaths::PicturesLocation), pictureFilter());
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QStringList FileDialogImagePicker::pickImages()
{
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), QString(),
                                         folderOr(QStandardPaths::PicturesLocation), pictureFilter());
}

QStringList FileDialogImagePicker::pickFiles(const QStringList &extensions)
{
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), QString(),
                                         folderOr(QStandardPaths::DocumentsLocation), documentFilter(extensions));
}
