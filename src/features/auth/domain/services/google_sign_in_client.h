#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// An account confirmed by the Google sign-in.
struct GoogleAccount
{
    QString id;
    QString email;
    std::optional<QString> displayName;
};

// What the account's sign-in gives to present to the backend.
struct GoogleAuthentication
{
    std::optional<QString> accessToken;
};

// The Google sign-in: interactive sign-in, the account's token, and disconnecting.
class GoogleSignInClient
{
public:
    // Builds a client asking for these scopes ("email", "profile").
    using Factory = std::function<std::shared_ptr<GoogleSignInClient>(const QStringList &scopes)>;

    virtual ~GoogleSignInClient() = default;
    // The account the user picked; none when they cancelled.
    virtual QCoro::Task<std::optional<GoogleAccount>> signIn() = 0;
    virtual QCoro::Task<GoogleAuthentication> authentication(GoogleAccount account) = 0;
    virtual QCoro::Task<void> disconnect() = 0;
};

// The desktop program has no Google sign-in: every sign-in ends as if the user
// cancelled, which the callers treat silently.
class NoGoogleSignInClient final : public GoogleSignInClient
{
public:
    QCoro::Task<std::optional<GoogleAccount>> signIn() override;
    QCoro::Task<GoogleAuthentication> authentication(GoogleAccount account) override;
    QCoro::Task<void> disconnect() override;

    static Factory factory();
};
