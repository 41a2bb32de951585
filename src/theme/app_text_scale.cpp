/*
 * Reads the stored text scale and brings it into range: 2.0 becomes 1.3, 0.5 becomes 0.9.
 */
#include "theme/app_text_scale.h"

#include "data/local/settings_keys.h"
#include "data/local/settings_store.h"

#include <algorithm>
#include <cmath>

double AppTextScale::clamp(double scale)
{
    // std::clamp() would let a NaN through.
    if (!std::isfinite(scale))
        return 1.0;
    return std::clamp(scale, minimum, maximum);
}

double AppTextScale::fromSettings(const SettingsStore &settings)
{
    return clamp(settings.getDouble(QString::fromLatin1(AppConstants::textScale)).value_or(1.0));
}
