#pragma once

class SettingsStore;

// The text scale of the whole program: the setting "display/text_scale", 1.0 when
// absent, always within 0.9 to 1.3 so that no layout is asked for sizes it was never
// drawn for.
namespace AppTextScale {
inline constexpr double minimum = 0.9;
inline constexpr double maximum = 1.3;
double clamp(double scale);
double fromSettings(const SettingsStore &settings);
} // namespace AppTextScale
