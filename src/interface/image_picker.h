#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Where picked pictures and files come from: the desktop's file dialog, or a test's
// answers. Paths are handed back unchanged; the caller makes them ready for an upload.
class ImagePicker
{
public:
    virtual ~ImagePicker() = default;
    // The chosen picture's path; none when the shopper cancelled.
    virtual std::optional<QString> pickImage() = 0;
    // Several pictures at once, in the order chosen; empty when the shopper cancelled.
    virtual QStringList pickImages() = 0;
    // Several files whose names end in one of `extensions` (given without the dot), in
    // the order chosen; empty when the shopper cancelled.
    virtual QStringList pickFiles(const QStringList &extensions) = 0;
};
