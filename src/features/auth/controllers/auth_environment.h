#pragma once
#include "features/auth/domain/services/google_sign_in_client.h"
#include "features/auth/domain/services/phone_verification_service.h"
#include "core/profile/profile_model.h"
#include "core/config/customer_verification.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class GoogleSignInController;
class RouteNavigator;

// What the account operations reach besides the session: where pages open, the outside
// services standing in for the phone's and the social accounts' platforms, and what
// other controllers hold (the configuration, the Google account, the language).
struct AuthEnvironment
{
    std::shared_ptr<RouteNavigator> routes;
    std::shared_ptr<PhoneVerificationService> phoneVerification;
    GoogleSignInClient::Factory googleClients;
    std::chrono::milliseconds phoneVerificationTimeout = PhoneVerificationService::defaultTimeout;
    // The configuration's "customer_verification", when a configuration is loaded and has it.
    std::function<std::optional<CustomerVerification>()> customerVerification;
    // The run's Google sign-in state (null when none).
    std::function<GoogleSignInController *()> googleSignIn;
    // The language the user reads, reported to the backend after an outside sign-in.
    std::function<QString()> languageCode;
    // Reads the customer's record again after a verified profile change.
    std::function<void()> refreshProfile;
};

// Where an outside sign-in leads (see SocialLogin::route).
struct SocialRoute
{
    std::optional<QString> token;
    std::optional<QString> tempToken;
    std::optional<ProfileModel> profile;
    std::optional<QString> errorMessage;
    std::optional<QString> loginMedium;
    std::optional<QString> phone;
    // The e-mail the sign-in sent (what an Apple sign-in has instead of a Google account).
    std::optional<QString> email;
};
