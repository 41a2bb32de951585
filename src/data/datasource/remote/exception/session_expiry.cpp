#include "data/datasource/remote/exception/session_expiry.h"

namespace {
std::function<void()> &handler()
{
    static std::function<void()> installed;
    return installed;
}
} // namespace

void SessionExpiry::setHandler(std::function<void()> handler) { ::handler() = std::move(handler); }

bool SessionExpiry::expires(const ApiResponse &response) { return response.errorStatus == 401; }

bool SessionExpiry::check(const ApiResponse &response)
{
    if (!expires(response))
        return false;
    endSession();
    return true;
}

void SessionExpiry::endSession()
{
    if (const auto &end = handler())
        end();
}
