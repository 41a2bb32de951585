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

    // The sign-in, the registration and the existing account's answer belong to the page
    // that started them (`asking`; none: to no page) and to the session they were
    // started in: answered once that page has been left, or after another sign-in or a
    // sign-out, they store no token, open nothing and say nothing (AuthFlow::stillAsked);
    // the registration then gives a failure without a message, the existing account's
    // check no result.
    QCoro::Task<void> socialLogin(SocialLoginModel model, PageHandle asking = {});
    QCoro::Task<std::pair<ResponseModel, std::optional<QString>>> registerWithSocialMedia(QString name, QString email,
                                                                                         QString phone,
                                                                                         PageHandle asking = {});
    QCoro::Task<TokenResult> existingAccountCheck(QString email, QString medium, int userResponse,
                                                  PageHandle asking = {});
    void removeGoogleLogIn();

private:
    SignInController &m_signIn;
    bool m_isLoading = false;
    bool m_isVerificationLoading = false;
    QString m_loginErrorMessage;
};
