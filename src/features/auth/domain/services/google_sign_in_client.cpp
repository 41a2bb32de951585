/*
 * Answers each Google sign-in request at once with an empty result and no error.
 */
#include "features/auth/domain/services/google_sign_in_client.h"

QCoro::Task<std::optional<GoogleAccount>> NoGoogleSignInClient::signIn()
{
    co_return std::nullopt;
}

QCoro::Task<GoogleAuthentication> NoGoogleSignInClient::authentication(GoogleAccount account)
{
    Q_UNUSED(account);
    co_return GoogleAuthentication{};
}

// The co_return is what makes this a coroutine; without it no task would be produced.
QCoro::Task<void> NoGoogleSignInClient::disconnect()
{
    co_return;
}

// Ignores the requested scopes and makes a new client on each call.
GoogleSignInClient::Factory NoGoogleSignInClient::factory()
{
    return [](const QStringList &) { return std::make_shared<NoGoogleSignInClient>(); };
}
