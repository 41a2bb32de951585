#pragma once
#include <QImage>
#include <QString>
#include <optional>

class QIODevice;

// Pictures made ready for an upload: read as the camera meant them (turned by their
// orientation tag), made to fit a box when one is given, and written anew as JPEG. An
// upload then carries what its part says (image/jpg), whatever format was picked, and a
// quality below the camera's keeps it small.
namespace PictureReencoder {

// The picture at `path`, fitted within maxSide × maxSide when maxSide > 0 (never made
// larger); null when the file is not a picture.
QImage read(const QString &path, int maxSide = 0);

// `image` written to `device` as a JPEG of `quality` (0 to 100).
bool writeJpeg(const QImage &image, QIODevice *device, int quality);

// The picture at `source` as a JPEG of `quality` in a new file of `folder`, named after
// the source ("photo.png" gives "photo.jpg"; "photo-2.jpg" and on when that is taken).
// None when the source is not a picture or the file cannot be written (nothing is left
// behind then).
std::optional<QString> toJpegIn(const QString &source, const QString &folder, int quality, int maxSide = 0);

} // namespace PictureReencoder
