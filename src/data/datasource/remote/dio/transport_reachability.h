#pragma once
#include "data/datasource/remote/dio/http_response.h"
#include <QObject>
#include <optional>

// What the finished requests of the HTTP client say about the network: a request that
// failed with a connection error ("No internet connection") reached no server, and any
// HTTP answer, whatever its status, proves the server could be reached. Time-outs,
// cancellations and broken exchanges say neither.
//
// One notifier for the whole run, on the UI thread; the transport reports to it.
class TransportReachability final : public QObject
{
    Q_OBJECT
public:
    static TransportReachability *instance();

    void report(const DioResult &result);
    // What the last request that told anything said; none before such a request.
    std::optional<bool> lastObserved() const { return m_lastObserved; }

    // True: reached a server; false: could not connect; none: tells nothing.
    static std::optional<bool> evidenceOf(const DioResult &result);

Q_SIGNALS:
    // After every request that tells something, repeated outcomes included.
    void observed(bool reachedServer);

private:
    TransportReachability() = default;

    std::optional<bool> m_lastObserved;
};
