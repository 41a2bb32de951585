#pragma once
#include "features/auth/domain/services/apple_sign_in_client.h"
#include "features/auth/domain/services/google_sign_in_client.h"
#include "features/auth/domain/services/phone_verification_service.h"

#include <QCoreApplication>
#include <QList>
#include <QTimer>

// The text-message service for tests: records each request and fires the callbacks
// chosen for it, either inside the call (before it returns) or on a later turn of the
// event loop, or keeps them for the test to fire.
class FakePhoneVerification final : public PhoneVerificationService
{
public:
    enum class When { duringCall, later, never };
    struct Request
    {
        QString phone;
        Callbacks callbacks;
    };

    // What the next requests answer: a verification id for code sent, or an error code.
    QString verificationId = QStringLiteral("session-1");
    std::optional<QString> failWith;
    When when = When::later;

    QList<Request> requests;

    void verifyPhoneNumber(const QString &phone, std::chrono::milliseconds, Callbacks callbacks) override
    {
        requests << Request{phone, callbacks};
        if (when == When::never)
            return;
        auto fire = [callbacks, id = verificationId, failure = failWith] {
            if (failure)
                callbacks.failed(*failure);
            else
                callbacks.codeSent(id, 7);
        };
        if (when == When::duringCall)
            fire();
        else
            QTimer::singleShot(0, QCoreApplication::instance(), fire);
    }
};

// A Google sign-in that gives the account and token it was set up with.
class FakeGoogleSignIn final : public GoogleSignInClient
{
public:
    std::optional<GoogleAccount> account;
    std::optional<QString> accessToken;
    bool throwOnSignIn = false;
    int disconnects = 0;
    QStringList scopes;

    QCoro::Task<std::optional<GoogleAccount>> signIn() override
    {
        if (throwOnSignIn)
            throw std::runtime_error("sign-in broke");
        co_return account;
    }
    QCoro::Task<GoogleAuthentication> authentication(GoogleAccount) override { co_return GoogleAuthentication{accessToken}; }
    QCoro::Task<void> disconnect() override
    {
        ++disconnects;
        co_return;
    }
};

// An Apple sign-in that gives its credential, or fails when it has none.
class FakeAppleSignIn final : public AppleSignInClient
{
public:
    std::optional<AppleIdCredential> credential;

    QCoro::Task<AppleIdCredential> getAppleIdCredential() override
    {
        if (!credential)
            throw AppleSignInUnavailable();
        co_return *credential;
    }
};
