#pragma once
#include "data/model/api_response.h"
#include <functional>

// The one session-expiry policy: every failed request that the backend answered with
// 401 ends the session (the stored login token and guest id go, without waiting). It
// changes no page and leaves the client's headers alone; views learn of it the next
// time they ask whether someone is signed in.
//
// The failure path runs it once per failed request (ApiResponse::fromResult), and the
// failure report runs it for the text that stands for a 401.
namespace SessionExpiry {
// What ending the session does; installed with the root context, none before.
void setHandler(std::function<void()> handler);
// True when this failure ends the session.
bool expires(const ApiResponse &response);
// Ends the session when the failure says so; true when it did.
bool check(const ApiResponse &response);
// Ends the session now (when a handler is installed).
void endSession();
} // namespace SessionExpiry
