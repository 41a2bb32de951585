#pragma once

class ProfileController;

namespace ProfileViews {
// The run's profile controller; null when the registry has none (a bare widget test).
ProfileController *profile();
} // namespace ProfileViews
