#pragma once
#include "helper/json_reader.h"
#include <QString>

// One introduction page.
struct OnboardingModel
{
    QString title;
    QString description;

    // A page needs an object; missing texts read as empty, texts of another type fail.
    static OnboardingModel fromJson(const JsonValue &json)
    {
        JsonRead::requireObject(json, "onboarding page");
        OnboardingModel page;
        page.title = JsonRead::optString(json, "title").value_or(QString());
        page.description = JsonRead::optString(json, "description").value_or(QString());
        return page;
    }

    Json toJson() const;

    bool operator==(const OnboardingModel &other) const = default;
};
