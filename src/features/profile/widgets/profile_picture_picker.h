#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Where the profile's new picture comes from: the file dialog, or what a test set.
// The chosen picture is made to fit 500 × 500 and kept as a JPEG of quality 50 in a
// temporary file, which is what gets uploaded.
namespace ProfilePicturePicker {

// Asks for one picture file; none when the user cancels.
using Chooser = std::function<std::optional<QString>(QWidget *parent)>;

// Replaces the file dialog (tests pre-answer it); an empty chooser brings it back.
void setChooser(Chooser chooser);

// The picture ready for upload, or none (cancelled, or not a picture).
std::optional<QString> pick(QWidget *parent);

// The upload form of a picture file: fitted to 500 × 500, JPEG quality 50, in a new
// temporary file. None when the file is not a picture.
std::optional<QString> prepare(const QString &path);

} // namespace ProfilePicturePicker
