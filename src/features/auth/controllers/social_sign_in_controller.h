#pragma once
#include "features/auth/controllers/auth_flow.h"
#include "features/auth/domain/models/social_login_model.h"

#include <QCoro/QCoroTask>
#include <utility>

class GoogleSignInController;
class SignInController;

// Outside accounts: signing in with Google (or another medium), registering such an
// account, and joining it to an existing one.
class SocialSignInController : public AuthFlow
{
    Q_OBJECT
public:
    using TokenResult = std::pair<std::optional<ResponseModel>, std::optional<QString>>;

    // `signIn` asks for the code of an account whose phone is not verified yet.
    SocialSignInController(AuthController &session, SignInController &signIn, AuthEnvironment environment = {});

    bool isLoading() const { return m_isLoading; }
    bool isVerificationLoading() const { return m_isVerificationLoading; }
    // The error of the last social registration or existing-account answer.
    const QString &loginErrorMessage() const { return m_loginErrorMessage; }

    SignInController &signIn() const { return m_signIn; }
    GoogleSignInController *googleSignIn() const;

    QCoro::Task<void> socialLogin(SocialLoginModel model);
    QCoro::Task<std::pair<ResponseModel, std::optional<QString>>> registerWithSocialMedia(QString name, QString email,
                                                                                         QString phone);
    QCoro::Task<TokenResult> existingAccountCheck(QString email, QString medium, int userResponse);
    void removeGoogleLogIn();

private:
    SignInController &m_signIn;
    bool m_isLoading = false;
    bool m_isVerificationLoading = false;
    QString m_loginErrorMessage;
};
