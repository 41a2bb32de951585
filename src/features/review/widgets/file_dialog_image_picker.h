#pragma once
#include "features/review/domain/services/image_picker.h"

// The system's file-open dialog over the pictures folder, limited to picture files.
class FileDialogImagePicker final : public ImagePicker
{
public:
    std::optional<QString> pickImage() override;
};
