/*
 * Fails every Apple sign-in request with AppleSignInUnavailable.
 */
#include "features/auth/domain/services/apple_sign_in_client.h"

QCoro::Task<AppleIdCredential> NoAppleSignInClient::getAppleIdCredential()
{
    throw AppleSignInUnavailable();
    // Never reached, but it makes the function a coroutine: the exception is kept in the task and
    // rethrown at co_await, not thrown by the call.
    co_return AppleIdCredential{};
}
