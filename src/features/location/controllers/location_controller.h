#pragma once
#include "features/location/domain/services/device_position_source.h"
#include "features/location/domain/services/location_service_interface.h"
#include "helper/change_notifier.h"

#include <memory>
#include <optional>

// The coordinates and the delivery-address line of the address form, for the whole
// run. Each opening of the form starts a session of its own: what an earlier opening
// started and answers late changes nothing, and a line the user has typed into is never
// replaced by a position or a geocode that arrives afterwards.
class LocationController final : public ChangeNotifier
{
    Q_OBJECT
public:
    using Permission = DevicePositionSource::Permission;

    LocationController(std::shared_ptr<LocationServiceInterface> service,
                       std::shared_ptr<DevicePositionSource> positions, QObject *parent = nullptr);

    // The coordinates the form saves.
    CoordinatePair position;
    // True while a position is fetched or geocoded.
    bool loading = false;
    // The name of the last geocoded place.
    QString placemark;

    // The delivery-address line.
    const QString &addressText() const { return m_addressText; }
    // The user typed into the line: from now on this session leaves it alone.
    void setAddressTextByUser(const QString &text);

    // Opening the form for a new address: an empty line at 0,0.
    void startNewAddress();

    QCoro::Task<Permission> requestPermission();
    // The formatted address of a pair: empty text when the backend answered without
    // one; none when the request failed.
    QCoro::Task<std::optional<QString>> getAddressFromGeocode(CoordinatePair pair);
    static QString placeMarkToAddress(const QString &name);

    // The device's position, then its address in the line (one more geocode when the
    // first fails). A failed or late fix changes nothing.
    QCoro::Task<void> getCurrentLocation();
    // An edited address: its coordinates, and its own address text in the line at once
    // (without one, the geocoded address).
    QCoro::Task<void> updateMapPosition(CoordinatePair target, std::optional<QString> address);

Q_SIGNALS:
    // Only the program's own changes of the line, never the user's.
    void addressTextReplaced(const QString &text);

private:
    void beginWork();
    void endWork();
    void replaceAddressText(const QString &text);

    std::shared_ptr<LocationServiceInterface> m_service;
    std::shared_ptr<DevicePositionSource> m_positions;
    QString m_addressText;
    quint64 m_session = 0;
    quint64 m_userEdits = 0;
    int m_running = 0;
};
