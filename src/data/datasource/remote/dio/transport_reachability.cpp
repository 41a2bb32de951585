/*
 * Judges what a finished request says about the network, keeps the last telling answer and signals
 * it. A result that tells nothing changes neither.
 */
#include "data/datasource/remote/dio/transport_reachability.h"

TransportReachability *TransportReachability::instance()
{
    // Lives for the whole run, like the network manager whose replies it hears about.
    static TransportReachability *notifier = new TransportReachability();
    return notifier;
}

std::optional<bool> TransportReachability::evidenceOf(const DioResult &result)
{
    if (result.response)
        return true;
    if (!result.failure)
        return std::nullopt;
    // Must come before the test on the kind: a failure carrying a response reached a server.
    if (result.failure->response)
        return true;
    if (result.failure->kind == DioFailureKind::connectionError)
        return false;
    return std::nullopt;
}

void TransportReachability::report(const DioResult &result)
{
    const std::optional<bool> evidence = evidenceOf(result);
    if (!evidence)
        return;
    // Stored before the signal, so a slot calling lastObserved() reads the new value.
    m_lastObserved = evidence;
    Q_EMIT observed(*evidence);
}

#include "moc_transport_reachability.cpp"
