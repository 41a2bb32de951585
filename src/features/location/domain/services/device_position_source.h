#pragma once
#include "common/models/coordinate_pair.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <memory>
#include <optional>

class SettingsStore;

// The device's location facility, behind one seam so that tests and desktops without a
// location service can stand in for it.
class DevicePositionSource
{
public:
    enum class Permission { denied, deniedForever, whileInUse, always, unableToDetermine };

    virtual ~DevicePositionSource() = default;
    virtual QCoro::Task<Permission> requestPermission() = 0;
    // The device's position; none when there is no source, it fails or gives no fix in time.
    virtual QCoro::Task<std::optional<CoordinatePair>> currentPosition() = 0;
};

// The platform's positioning: the default source of QtPositioning (geoclue2 on a
// desktop), or the NMEA plugin replaying the file that the setting
// "location/nmea_file" names. Qt 6.4 has no permission API, so every permission
// request answers "unable to determine".
class QtDevicePositionSource final : public DevicePositionSource
{
public:
    static inline const QString nmeaFileSetting = QStringLiteral("location/nmea_file");
    static constexpr std::chrono::milliseconds defaultLimit{15000};

    // nmeaFile: empty for the platform's default source.
    explicit QtDevicePositionSource(QString nmeaFile = {}, std::chrono::milliseconds limit = defaultLimit);
    static std::shared_ptr<QtDevicePositionSource> fromSettings(const SettingsStore &settings);

    QCoro::Task<Permission> requestPermission() override;
    QCoro::Task<std::optional<CoordinatePair>> currentPosition() override;

private:
    QString m_nmeaFile;
    std::chrono::milliseconds m_limit;
};
