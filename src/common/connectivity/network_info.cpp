#include "common/connectivity/network_info.h"

#include "data/datasource/remote/dio/transport_reachability.h"
#include "helper/message_sink.h"
#include "localization/language_constrants.h"

namespace {

std::shared_ptr<NetworkInfo> g_shared;

} // namespace

NetworkInfo::NetworkInfo(std::shared_ptr<ConnectivitySource> source, std::shared_ptr<MessageSink> messages,
                         NoticeGate gate, QObject *parent)
    : QObject(parent), m_source(std::move(source)), m_messages(std::move(messages)), m_gate(std::move(gate))
{
    Q_ASSERT(m_messages);
}

NetworkInfo::~NetworkInfo() = default;

NetworkInfo *NetworkInfo::shared() { return g_shared.get(); }

void NetworkInfo::setShared(std::shared_ptr<NetworkInfo> info) { g_shared = std::move(info); }

void NetworkInfo::setNoticeDurations(std::chrono::milliseconds offline, std::chrono::milliseconds online)
{
    m_offlineDuration = offline;
    m_onlineDuration = online;
}

void NetworkInfo::watch(QWidget *dashboardContext)
{
    m_dashboard = dashboardContext;
    if (m_watching)
        return;
    m_watching = true;
    if (m_source) {
        connect(m_source.get(), &ConnectivitySource::changed, this, &NetworkInfo::onPlatformChange);
        m_source->start();
    }
    TransportReachability *requests = TransportReachability::instance();
    connect(requests, &TransportReachability::observed, this, &NetworkInfo::onRequestOutcome);

    // The state at the start is the watch's first news. The requests know best; the
    // platform may know; with neither, the dashboard was reached, so presume online.
    std::optional<bool> initial = requests->lastObserved();
    if (!initial && m_source)
        initial = m_source->isOnline();
    learn(initial.value_or(true), true);
}

void NetworkInfo::onPlatformChange(bool online)
{
    // Online again while online: the kind of network changed, which is told too.
    learn(online, online);
}

void NetworkInfo::onRequestOutcome(bool reachedServer) { learn(reachedServer, false); }

void NetworkInfo::learn(bool online, bool evenIfUnchanged)
{
    if (m_online == online && !evenIfUnchanged)
        return;
    m_online = online;
    if (m_gate && !m_gate())
        return;
    showNotice(online);
}

void NetworkInfo::showNotice(bool online)
{
    // A new notice always retires the offline one, also while that still waits behind
    // another bar: left in the queue it would show, for 6000 s, once back online.
    if (m_offlineNoticeId != 0)
        m_messages->removeSnackBar(m_offlineNoticeId);
    m_offlineNoticeId = 0;

    SnackBarMessage notice;
    notice.centred = true;
    if (online) {
        notice.text = getTranslated("connected");
        notice.duration = m_onlineDuration;
        notice.background = onlineColor();
        m_messages->showSnackBar(notice);
        return;
    }
    notice.text = getTranslated("no_connection");
    notice.duration = m_offlineDuration;
    notice.background = offlineColor();
    m_offlineNoticeId = m_messages->showSnackBar(notice);
}

#include "moc_network_info.cpp"
