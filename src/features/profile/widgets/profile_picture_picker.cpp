#include "features/profile/widgets/profile_picture_picker.h"

#include "localization/language_constrants.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QTemporaryFile>

namespace ProfilePicturePicker {

namespace {

constexpr int kMaxSide = 500;
constexpr int kQuality = 50;

Chooser &chooser()
{
    static Chooser current;
    return current;
}

std::optional<QString> fileDialog(QWidget *parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, getTranslated("profile"), QDir::homePath(),
                                                      QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"));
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
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (image.width() > kMaxSide || image.height() > kMaxSide)
        image = image.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/qorvel-profile-XXXXXX.jpg"));
    file.setAutoRemove(false);
    if (!file.open())
        return std::nullopt;
    if (!image.convertToFormat(QImage::Format_RGB32).save(&file, "JPEG", kQuality)) {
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
