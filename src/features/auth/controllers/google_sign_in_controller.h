#pragma once
#include "features/auth/domain/services/google_sign_in_client.h"
#include "helper/change_notifier.h"

#include <memory>
#include <optional>

// The Google account the user signed in with during this run, and its token.
class GoogleSignInController : public ChangeNotifier
{
    Q_OBJECT
public:
    explicit GoogleSignInController(GoogleSignInClient::Factory clients = NoGoogleSignInClient::factory());

    std::optional<GoogleAccount> googleAccount;
    std::optional<GoogleAuthentication> auth;

    // Signs in interactively; the account, or none when the user cancelled.
    QCoro::Task<std::optional<GoogleAccount>> login();

private:
    std::shared_ptr<GoogleSignInClient> m_client;
};
