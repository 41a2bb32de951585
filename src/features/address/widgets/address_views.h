#pragma once

class AddressController;
class LocationController;
class QWidget;

namespace AddressViews {
// The run's controllers; null when the registry has none (a bare widget test).
AddressController *addresses();
LocationController *location();
} // namespace AddressViews
