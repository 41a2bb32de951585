#pragma once
#include "data/model/api_response.h"
#include <functional>

// The one session-expiry policy: every failed request that the backend answered with
// 401 ends the session (the stored login token and guest id go, without waiting). It
// changes no page; the views that show who is signed in hear it from the Session.
//
// The failure path runs it once per failed request (ApiResponse::fromResult), and the
// failure report runs it for the text that stands for a 401.
//
// The customer is told once, with the backend's text: requests sent together with the
// ended session's token come back 401 one after another, and only the one that found
// a session to end says so. Every such answer is marked as told
// (ApiResponse::toldBySessionEnd), so that callers add no message of their own.
namespace SessionExpiry {
// What ending the session does; true when there was a session to end (someone signed
// in, or a guest id held). Installed with the root context, none before.
void setHandler(std::function<bool()> handler);
// Where the one message of an ended session goes; none before the root context.
void setNotice(std::function<void(const QString &text)> notice);
// True when this failure ends the session.
bool expires(const ApiResponse &response);
// Ends the session when the failure says so, and tells the customer when this answer
// ended one; true when the failure ended the session.
bool check(const ApiResponse &response);
// True when an expired answer has been told of here (a notice is installed): its
// caller shows nothing more.
bool tells();
// Ends the session now (when a handler is installed); true when there was one to end.
bool endSession();
} // namespace SessionExpiry
