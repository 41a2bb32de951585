#pragma once

class AddressController;
class LocationController;
class QWidget;

namespace AddressViews {
// The run's controllers; null when the registry has none (a bare widget test).
AddressController *addresses();
LocationController *location();
// A list page: the app bar over the body, the body of readable width on a wide window.
void layOutPage(QWidget *page, QWidget *appBar, QWidget *body);
} // namespace AddressViews
