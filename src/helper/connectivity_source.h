#pragma once
#include <QNetworkInformation>
#include <QObject>
#include <chrono>
#include <optional>

// Tells when the machine's network connection changes. A report says whether there
// is a connection at all; it does not prove that the shop can be reached.
class ConnectivitySource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts listening to the platform. Reports nothing by itself: the state at this
    // moment is read with isOnline().
    virtual void start() = 0;
    // The connection as the platform sees it now; none when it cannot tell.
    virtual std::optional<bool> isOnline() const = 0;

Q_SIGNALS:
    // On every change: the connection came or went, or the kind of network changed
    // (wired to wireless), which is reported as online again.
    void changed(bool online);
};

// The platform's view through QNetworkInformation, whose default backend is loaded a
// moment after start(), not before: loading it asks the system's network service. Where
// no backend loads the source stays silent and knows nothing.
class PlatformConnectivitySource final : public ConnectivitySource
{
    Q_OBJECT
public:
    using ConnectivitySource::ConnectivitySource;

    void start() override;
    std::optional<bool> isOnline() const override;
    bool hasBackend() const { return m_backend; }
    // How long after start() the backend is loaded (1 s unless set).
    void setLoadDelay(std::chrono::milliseconds delay) { m_loadDelay = delay; }

    // One observation of the platform: reports a change of the connection or of its
    // kind, and nothing when both are as last seen or the state is unknown.
    void observe(QNetworkInformation::Reachability reachability, QNetworkInformation::TransportMedium medium);

    static std::optional<bool> onlineFor(QNetworkInformation::Reachability reachability);

private:
    void loadBackend();
    void scheduleObservation();

    std::chrono::milliseconds m_loadDelay{1000};
    bool m_started = false;
    bool m_backend = false;
    bool m_observationPending = false;
    std::optional<bool> m_lastOnline;
    QNetworkInformation::TransportMedium m_lastMedium = QNetworkInformation::TransportMedium::Unknown;
};
