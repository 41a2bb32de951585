#pragma once
#include "common/models/coordinate_pair.h"
#include "features/location/domain/services/device_position_source.h"
#include "helper/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QObject;

// What the address form reads of the run's location and asks of it, done by the
// location feature (the feature has no pages of its own). Without a location in the
// run: an empty line at 0,0, nothing loading, nothing asked.
namespace LocationFeature {
using Permission = DevicePositionSource::Permission;

// The run's location; it tells every change of the line, the position and the loading.
ChangeNotifier *run();
// `onText` hears, while `receiver` lives, the program's own replacements of the line.
void onAddressTextReplaced(QObject *receiver, std::function<void(const QString &)> onText);

// The delivery-address line, the coordinates the form saves, and whether a position is
// being fetched or geocoded.
QString addressText();
CoordinatePair position();
bool isLoading();

// The user typed into the line: from now on this session leaves it alone.
void setAddressTextByUser(const QString &text);
// Opening the form for a new address: an empty line at 0,0.
void startNewAddress();
QCoro::Task<Permission> requestPermission();
// The device's position, then its address in the line.
QCoro::Task<void> getCurrentLocation();
// An edited address: its coordinates, and its own address text in the line at once.
QCoro::Task<void> updateMapPosition(CoordinatePair target, std::optional<QString> address);
} // namespace LocationFeature
