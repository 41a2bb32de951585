#pragma once
#include <QString>
#include <optional>

// An outcome a controller hands back to the screen that started the action.
struct ResponseModel
{
    std::optional<QString> message;
    bool isSuccess = false;
};
