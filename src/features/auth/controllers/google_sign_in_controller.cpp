/*
 * Signs the user in through a client made once by the factory, then keeps the account and its
 * authentication for listeners, clearing both on a cancelled sign-in.
 */
#include "features/auth/controllers/google_sign_in_controller.h"

#include <QPointer>

GoogleSignInController::GoogleSignInController(GoogleSignInClient::Factory clients)
    : m_client(clients({QStringLiteral("email"), QStringLiteral("profile")}))
{
}

QCoro::Task<std::optional<GoogleAccount>> GoogleSignInController::login()
{
    QPointer<GoogleSignInController> self(this);
    // A local share keeps the client alive if the controller is destroyed during either co_await.
    std::shared_ptr<GoogleSignInClient> client = m_client;
    std::optional<GoogleAccount> account = co_await client->signIn();
    if (!self)
        co_return account;
    googleAccount = account;
    if (account) {
        GoogleAuthentication authentication = co_await client->authentication(*account);
        if (!self)
            co_return account;
        auth = authentication;
    } else {
        auth.reset();
    }
    notifyListeners();
    co_return account;
}

#include "moc_google_sign_in_controller.cpp"
