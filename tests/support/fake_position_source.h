#pragma once
#include "features/location/domain/services/device_position_source.h"

#include <QCoroSignal>
#include <QObject>

// A device location for tests: it answers the permission as told, and a position
// request with a fix, a failure, or (held) only when release() is called.
class FakePositionSource final : public QObject, public DevicePositionSource
{
    Q_OBJECT
public:
    enum class Answer { fix, failure, held };

    Permission permission = Permission::unableToDetermine;
    Answer answer = Answer::fix;
    CoordinatePair fix = CoordinatePair::make(33.3152, 44.3661);
    int positionRequests = 0;
    int permissionRequests = 0;

    QCoro::Task<Permission> requestPermission() override
    {
        ++permissionRequests;
        co_return permission;
    }

    QCoro::Task<std::optional<CoordinatePair>> currentPosition() override
    {
        ++positionRequests;
        if (answer == Answer::held) {
            const std::optional<CoordinatePair> released = co_await qCoro(this, &FakePositionSource::released);
            co_return released;
        }
        if (answer == Answer::failure)
            co_return std::nullopt;
        co_return fix;
    }

    // Answers every held request.
    void release(std::optional<CoordinatePair> position) { Q_EMIT released(position); }

Q_SIGNALS:
    void released(std::optional<CoordinatePair> position);
};
