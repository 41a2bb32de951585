#pragma once
#include "data/model/api_response.h"
#include "data/model/error_response.h"

// Reports failed calls to the user.
class ApiChecker
{
public:
    static void checkApi(const ApiResponse &apiResponse, bool firebaseResponse = false);
    // The backend's error list; `errors` always holds at least one entry.
    static ErrorResponse getError(const ApiResponse &apiResponse);
};
