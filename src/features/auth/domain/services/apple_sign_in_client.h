#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>
#include <stdexcept>

// What an Apple sign-in gives: the authorization code and, when shared, the e-mail.
struct AppleIdCredential
{
    QString authorizationCode;
    std::optional<QString> email;
};

// Thrown when the Apple sign-in cannot give a credential.
class AppleSignInUnavailable : public std::runtime_error
{
public:
    AppleSignInUnavailable() : std::runtime_error("Apple sign-in is not available") {}
};

// The Apple sign-in, asked for the e-mail and full-name scopes. A failure is thrown.
class AppleSignInClient
{
public:
    virtual ~AppleSignInClient() = default;
    virtual QCoro::Task<AppleIdCredential> getAppleIdCredential() = 0;
};

// The desktop program has no Apple sign-in: every request fails.
class NoAppleSignInClient final : public AppleSignInClient
{
public:
    QCoro::Task<AppleIdCredential> getAppleIdCredential() override;
};
