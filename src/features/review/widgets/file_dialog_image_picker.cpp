#include "features/review/widgets/file_dialog_image_picker.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

std::optional<QString> FileDialogImagePicker::pickImage()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    const QString path = QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QString(), folder,
        QStringLiteral("Images (*.jpg *.jpeg *.png *.bmp *.webp *.gif *.tif *.tiff *.apng)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
