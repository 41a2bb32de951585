/*
 * Turns a chosen picture file into a small temporary JPEG. pick() gets a path from the replaceable
 * chooser or else the file dialog, and sends either through prepare(), so a replaced chooser skips
 * only the dialog.
 */
#include "features/profile/widgets/profile_picture_picker.h"

#include "helper/picture_reencoder.h"
#include "localization/language_constrants.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryFile>

namespace ProfilePicturePicker {

namespace {

constexpr int kMaxSide = 500;
constexpr int kQuality = 50;

Chooser &chooser()
{
    // One chooser for the whole process, created on first use and empty until setChooser() fills
    // it.
    static Chooser current;
    return current;
}

std::optional<QString> fileDialog(QWidget *parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, getTranslated("profile"), QDir::homePath(),
                                                      getTranslated("image_files")
                                                          + QStringLiteral(" (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"));
    // A cancelled dialog returns an empty string, which becomes none here.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

void setChooser(Chooser replacement)
{
    chooser() = std::move(replacement);
}

std::optional<QString> prepare(const QString &path)
{
    const QImage image = PictureReencoder::read(path, kMaxSide);
    if (image.isNull())
        return std::nullopt;
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/qorvel-profile-XXXXXX.jpg"));
    // The file object dies on return, but the path must stay usable, so removing the file later
    // falls to the caller.
    file.setAutoRemove(false);
    if (!file.open())
        return std::nullopt;
    if (!PictureReencoder::writeJpeg(image, &file, kQuality)) {
        // With automatic removal off, a half-written file would otherwise stay behind.
        file.remove();
        return std::nullopt;
    }
    return file.fileName();
}

std::optional<QString> pick(QWidget *parent)
{
    const std::optional<QString> chosen = chooser() ? chooser()(parent) : fileDialog(parent);
    if (!chosen)
        return std::nullopt;
    return prepare(*chosen);
}

} // namespace ProfilePicturePicker
