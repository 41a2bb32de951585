#pragma once
#include "data/model/api_response.h"
#include "data/model/error_response.h"

class MessageSink;

// Reports failed calls to the user, through the caller's message sink.
class ApiChecker
{
public:
    static void checkApi(MessageSink &messages, const ApiResponse &apiResponse, bool firebaseResponse = false);
    // The backend's error list; `errors` always holds at least one entry.
    static ErrorResponse getError(const ApiResponse &apiResponse);
};
