/*
 * Keeps two installed callbacks, one that ends the session and one that tells the customer, and
 * runs them for a response with status 401. Without the first, nothing is ended or told.
 */
#include "data/datasource/remote/exception/session_expiry.h"

namespace {
std::function<bool()> &handler()
{
    // Built on first use, so a setter finds it constructed however early it runs.
    static std::function<bool()> installed;
    return installed;
}

std::function<void(const QString &)> &notice()
{
    static std::function<void(const QString &)> installed;
    return installed;
}
} // namespace

// The "::" is needed because the parameter hides the function of the same name.
void SessionExpiry::setHandler(std::function<bool()> handler) { ::handler() = std::move(handler); }

void SessionExpiry::setNotice(std::function<void(const QString &)> notice) { ::notice() = std::move(notice); }

bool SessionExpiry::expires(const ApiResponse &response) { return response.errorStatus == 401; }

bool SessionExpiry::check(const ApiResponse &response)
{
    if (!expires(response))
        return false;
    // The rest of a burst finds nothing left to end and stays silent.
    if (endSession() && ::notice())
        ::notice()(response.error.value_or(QString()));
    // True even when an earlier answer had already ended the session.
    return true;
}

bool SessionExpiry::tells() { return bool(::notice()); }

bool SessionExpiry::endSession()
{
    if (const auto &end = handler())
        return end();
    return false;
}
