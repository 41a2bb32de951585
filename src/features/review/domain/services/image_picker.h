#pragma once
#include <QString>
#include <optional>

// Where a picked picture comes from: the desktop's file dialog, or a test's answers.
class ImagePicker
{
public:
    virtual ~ImagePicker() = default;
    // The chosen picture's path, unchanged; none when the shopper cancelled.
    virtual std::optional<QString> pickImage() = 0;
};
