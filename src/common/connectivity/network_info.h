#pragma once
#include "helper/connectivity_source.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class MessageSink;

// The connectivity watch: tells the user, in a snack bar, when the connection is lost
// and when it is back.
//
// One watch runs for the whole program, started by the first dashboard. A later
// dashboard does not start another one (each change would then be told once per
// dashboard ever built). The notices go to the message sink the watch was given.
//
// The platform's word is only a hint (it says "online" on a closed network, and often
// says nothing at all), so the requests of the HTTP client count as well: one that
// could not connect means the connection is gone, and the next one that gets any
// answer means it is back. Only changes are told: more failed requests while offline,
// or more answers while online, show nothing new. The platform reporting "online"
// while online means the kind of network changed (wired to wireless), which is told
// each time.
//
// The first thing the watch learns, the state when it starts, is never told: the
// notice gate says so (the registry's gate keeps the splash controller's first-check
// flag for it).
class NetworkInfo final : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultOfflineNoticeDuration{std::chrono::seconds(6000)};
    static constexpr std::chrono::milliseconds defaultOnlineNoticeDuration{std::chrono::seconds(3)};

    // Asked before each notice; false keeps that one quiet. Without a gate every change
    // is told.
    using NoticeGate = std::function<bool()>;

    NetworkInfo(std::shared_ptr<ConnectivitySource> source, std::shared_ptr<MessageSink> messages,
                NoticeGate gate = {}, QObject *parent = nullptr);
    ~NetworkInfo() override;

    // The watch set for the run in place of the registry's (tests set one over a fake
    // source, and null to go back to the registry's); null when none is set. The
    // dashboard starts this one when there is one, else the registry's.
    static NetworkInfo *shared();
    static void setShared(std::shared_ptr<NetworkInfo> info);

    // The first call starts this watch; later ones only remember the newer dashboard.
    void watch(QWidget *dashboardContext);
    bool isWatching() const { return m_watching; }
    QWidget *dashboard() const { return m_dashboard; }
    // What the watch believes now; none before it starts.
    std::optional<bool> isOnline() const { return m_online; }
    ConnectivitySource *source() const { return m_source.get(); }

    // Seams for time: how long the two notices stay.
    void setNoticeDurations(std::chrono::milliseconds offline, std::chrono::milliseconds online);
    std::chrono::milliseconds offlineNoticeDuration() const { return m_offlineDuration; }
    std::chrono::milliseconds onlineNoticeDuration() const { return m_onlineDuration; }

    static QColor offlineColor() { return QColor(0xF4, 0x43, 0x36); }
    static QColor onlineColor() { return QColor(0x4C, 0xAF, 0x50); }

private:
    void onPlatformChange(bool online);
    void onRequestOutcome(bool reachedServer);
    void learn(bool online, bool evenIfUnchanged);
    void showNotice(bool online);

    std::shared_ptr<ConnectivitySource> m_source;
    std::shared_ptr<MessageSink> m_messages;
    NoticeGate m_gate;
    QPointer<QWidget> m_dashboard;
    bool m_watching = false;
    std::optional<bool> m_online;
    // The offline notice while it shows or waits, so that coming back removes it.
    int m_offlineNoticeId = 0;
    std::chrono::milliseconds m_offlineDuration = defaultOfflineNoticeDuration;
    std::chrono::milliseconds m_onlineDuration = defaultOnlineNoticeDuration;
};
