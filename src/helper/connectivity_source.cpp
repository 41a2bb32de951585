#include "helper/connectivity_source.h"

#include <QTimer>

void PlatformConnectivitySource::start()
{
    if (m_started)
        return;
    m_started = true;
    // Loading the backend asks the system's network service, which costs the first
    // frame of the dashboard several milliseconds; until it is loaded the requests
    // themselves tell whether the shop is reachable.
    QTimer::singleShot(m_loadDelay, this, &PlatformConnectivitySource::loadBackend);
}

void PlatformConnectivitySource::loadBackend()
{
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return;
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return;
    m_backend = true;
    m_lastOnline = onlineFor(info->reachability());
    m_lastMedium = info->transportMedium();
    connect(info, &QNetworkInformation::reachabilityChanged, this, &PlatformConnectivitySource::scheduleObservation);
    connect(info, &QNetworkInformation::transportMediumChanged, this,
            &PlatformConnectivitySource::scheduleObservation);
}

std::optional<bool> PlatformConnectivitySource::isOnline() const
{
    if (!m_backend)
        return std::nullopt;
    if (QNetworkInformation *info = QNetworkInformation::instance())
        return onlineFor(info->reachability());
    return std::nullopt;
}

std::optional<bool> PlatformConnectivitySource::onlineFor(QNetworkInformation::Reachability reachability)
{
    switch (reachability) {
    case QNetworkInformation::Reachability::Unknown:
        return std::nullopt;
    case QNetworkInformation::Reachability::Disconnected:
        return false;
    default:
        // A local or site network is a connection too; whether the shop answers
        // through it is for the requests to find out.
        return true;
    }
}

void PlatformConnectivitySource::scheduleObservation()
{
    // One switch of network comes as a change of reachability and a change of medium,
    // one after the other: both are looked at together, once.
    if (m_observationPending)
        return;
    m_observationPending = true;
    QTimer::singleShot(0, this, [this] {
        m_observationPending = false;
        if (QNetworkInformation *info = QNetworkInformation::instance())
            observe(info->reachability(), info->transportMedium());
    });
}

void PlatformConnectivitySource::observe(QNetworkInformation::Reachability reachability,
                                         QNetworkInformation::TransportMedium medium)
{
    const std::optional<bool> online = onlineFor(reachability);
    if (online == m_lastOnline && medium == m_lastMedium)
        return;
    m_lastOnline = online;
    m_lastMedium = medium;
    if (online)
        Q_EMIT changed(*online);
}

#include "moc_connectivity_source.cpp"
