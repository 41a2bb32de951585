/*
 * Writes a page under the same two keys that fromJson reads, with the texts as UTF-8.
 */
#include "features/onboarding/domain/models/onboarding_model.h"
#include "helper/json_full.h"

Json OnboardingModel::toJson() const
{
    return Json{{"title", title.toStdString()}, {"description", description.toStdString()}};
}
