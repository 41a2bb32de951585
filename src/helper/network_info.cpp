#include "helper/network_info.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "data/datasource/remote/dio/transport_reachability.h"
#include "di_container.h"
#include "features/splash/controllers/splash_controller.h"
#include "localization/language_constrants.h"

#include <algorithm>
#include <limits>

namespace {

std::shared_ptr<NetworkInfo> g_shared;

// Snack bars take their duration as int milliseconds: the offline notice's 6000 s
// (6,000,000 ms) fits, and anything longer stays at the longest an int can say.
int timerMilliseconds(std::chrono::milliseconds duration)
{
    constexpr auto longest = std::chrono::milliseconds(std::numeric_limits<int>::max());
    return int(std::clamp(duration, std::chrono::milliseconds(0), longest).count());
}
static_assert(NetworkInfo::defaultOfflineNoticeDuration.count() <= std::numeric_limits<int>::max());

} // namespace

NetworkInfo::NetworkInfo(std::shared_ptr<ConnectivitySource> source, QObject *parent)
    : QObject(parent), m_source(std::move(source))
{
}

NetworkInfo::~NetworkInfo() = default;

void NetworkInfo::checkConnectivity(QWidget *dashboardContext)
{
    if (NetworkInfo *info = shared())
        info->watch(dashboardContext);
}

NetworkInfo *NetworkInfo::shared()
{
    if (g_shared)
        return g_shared.get();
    if (sl.isRegistered<NetworkInfo>())
        return sl.get<NetworkInfo>().get();
    return nullptr;
}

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

    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<SplashController>())
        return;
    auto *splash = context->read<SplashController>();
    if (splash->firstTimeConnectionCheck) {
        splash->setFirstTimeConnectionCheck();
        return;
    }
    showNotice(online);
}

Navigator *NetworkInfo::noticeNavigator() const
{
    for (QWidget *widget = m_dashboard; widget; widget = widget->parentWidget())
        if (auto *navigator = qobject_cast<Navigator *>(widget))
            return navigator;
    return navigatorKey.navigator();
}

void NetworkInfo::showNotice(bool online)
{
    // A new notice always retires the offline one, also while that still waits behind
    // another bar: left in the queue it would show, for 6000 s, once back online.
    if (m_offlineHost)
        m_offlineHost->remove(m_offlineNoticeId);
    m_offlineHost = nullptr;
    m_offlineNoticeId = 0;

    Navigator *navigator = noticeNavigator();
    if (!navigator)
        return;
    SnackBarHost *host = navigator->snackBarHost();
    if (online) {
        host->enqueue(getTranslated("connected"), {}, {}, timerMilliseconds(m_onlineDuration),
                      SnackBarStyle{onlineColor(), true});
        return;
    }
    m_offlineHost = host;
    m_offlineNoticeId = host->enqueue(getTranslated("no_connection"), {}, {}, timerMilliseconds(m_offlineDuration),
                                      SnackBarStyle{offlineColor(), true});
}
