#include "features/location/domain/services/device_position_source.h"

#include "data/local/settings_store.h"

#include <QCoroSignal>
#include <QFileInfo>
#include <QGeoPositionInfoSource>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

namespace {

// One fix asked of one source: done() comes once, with a position or without one.
class PositionFix final : public QObject
{
    Q_OBJECT
public:
    PositionFix(QGeoPositionInfoSource *source, std::chrono::milliseconds limit) : m_source(source)
    {
        if (m_source) {
            m_source->setParent(this);
            connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo &info) {
                // A sentence without a date gives no valid time stamp; the coordinate is what counts.
                if (info.coordinate().isValid())
                    finish(CoordinatePair::make(info.coordinate().latitude(), info.coordinate().longitude()));
                else
                    finish(std::nullopt);
            });
            connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this] { finish(std::nullopt); });
        }
        m_limit.setSingleShot(true);
        m_limit.setInterval(limit);
        connect(&m_limit, &QTimer::timeout, this, [this] { finish(std::nullopt); });
        // Started from the event loop, so that the caller is already waiting for done().
        QMetaObject::invokeMethod(this, &PositionFix::start, Qt::QueuedConnection);
    }

    std::optional<CoordinatePair> result;
    bool finished = false;

Q_SIGNALS:
    void done();

private:
    void start()
    {
        if (!m_source) {
            finish(std::nullopt);
            return;
        }
        m_limit.start();
        m_source->requestUpdate(int(m_limit.interval()));
    }

    void finish(std::optional<CoordinatePair> position)
    {
        if (finished)
            return;
        finished = true;
        m_limit.stop();
        // A single update ends by itself (and goes with its source, a child of this);
        // stopping one asks the source to stop what it never started, which it reports.
        result = position;
        Q_EMIT done();
    }

    QGeoPositionInfoSource *m_source;
    QTimer m_limit;
};

QGeoPositionInfoSource *createSource(const QString &nmeaFile)
{
    if (nmeaFile.isEmpty())
        return QGeoPositionInfoSource::createDefaultSource(nullptr);
    if (!QFileInfo(nmeaFile).isFile())
        return nullptr;
    QVariantMap parameters;
    parameters.insert(QStringLiteral("nmea.source"), QFileInfo(nmeaFile).absoluteFilePath());
    return QGeoPositionInfoSource::createSource(QStringLiteral("nmea"), parameters, nullptr);
}

} // namespace

QtDevicePositionSource::QtDevicePositionSource(QString nmeaFile, std::chrono::milliseconds limit)
    : m_nmeaFile(std::move(nmeaFile)), m_limit(limit)
{
}

std::shared_ptr<QtDevicePositionSource> QtDevicePositionSource::fromSettings(const SettingsStore &settings)
{
    return std::make_shared<QtDevicePositionSource>(settings.getString(nmeaFileSetting).value_or(QString()));
}

QCoro::Task<DevicePositionSource::Permission> QtDevicePositionSource::requestPermission()
{
    co_return Permission::unableToDetermine;
}

QCoro::Task<std::optional<CoordinatePair>> QtDevicePositionSource::currentPosition()
{
    auto *fix = new PositionFix(createSource(m_nmeaFile), m_limit);
    QPointer<PositionFix> watched(fix);
    co_await qCoro(fix, &PositionFix::done);
    if (!watched)
        co_return std::nullopt;
    const std::optional<CoordinatePair> position = fix->result;
    fix->deleteLater();
    co_return position;
}

#include "device_position_source.moc"
