#pragma once
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// Sends a one-time code to a phone by text message. The program never checks a code
// with it: the backend does, given the verification id. Each callback may come at
// any later time, before or after verifyPhoneNumber returned, or never.
class PhoneVerificationService
{
public:
    struct Callbacks
    {
        // The code is on its way: the id the backend checks it with, and a resend token.
        std::function<void(const QString &verificationId, std::optional<int> resendToken)> codeSent;
        // Nothing was sent; `code` names why ("invalid-phone-number", "too-many-requests"...).
        std::function<void(const QString &code)> failed;
        // The device confirmed the number by itself.
        std::function<void()> completed;
        // Automatic retrieval gave up; the typed code still counts.
        std::function<void(const QString &verificationId)> timedOut;
    };

    static constexpr std::chrono::seconds defaultTimeout{60};

    virtual ~PhoneVerificationService() = default;
    // `phone` is in international form ("+9647801234567").
    virtual void verifyPhoneNumber(const QString &phone, std::chrono::milliseconds timeout, Callbacks callbacks) = 0;
};

// No text-message service is available on this desktop program: every request fails
// with "operation-not-allowed", reported on the next turn of the event loop, as a real
// service reports its answers.
class UnavailablePhoneVerificationService final : public PhoneVerificationService
{
public:
    void verifyPhoneNumber(const QString &phone, std::chrono::milliseconds timeout, Callbacks callbacks) override;
};
