#pragma once

class AddressController;
class ChangeNotifier;
class QWidget;

namespace AddressViews {
// The run's controllers; null when the registry has none (a bare widget test).
AddressController *addresses();
// The run's location (LocationFeature::run()).
ChangeNotifier *location();
} // namespace AddressViews
