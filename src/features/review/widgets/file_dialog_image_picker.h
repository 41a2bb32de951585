#pragma once
#include "interface/image_picker.h"

// The system's file-open dialog: over the pictures folder, limited to picture files,
// for pictures; over the documents folder, limited to the extensions asked for, for
// files.
class FileDialogImagePicker final : public ImagePicker
{
public:
    std::optional<QString> pickImage() override;
    QStringList pickImages() override;
    QStringList pickFiles(const QStringList &extensions) override;

    // The dialogs' lists of file types: a name in the program's language, then the
    // patterns ("Images (*.jpg ...)").
    static QString pictureFilter();
    static QString documentFilter(const QStringList &extensions);
};
