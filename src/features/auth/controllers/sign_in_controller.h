#pragma once
#include "features/auth/controllers/auth_flow.h"
#include "features/auth/domain/models/from_page.h"
#include "features/auth/domain/models/sign_up_model.h"

#include <QCoro/QCoroTask>
#include <utility>

class RegistrationController;

// Signing in: with a password, or with a code sent to the phone (by the backend, or by
// the phone-verification service), and the code request several pages share.
class SignInController : public AuthFlow
{
    Q_OBJECT
public:
    using TokenResult = std::pair<std::optional<ResponseModel>, std::optional<QString>>;

    // `registration` checks the typed code and finishes the account a code sign-in leads to.
    SignInController(AuthController &session, RegistrationController &registration, AuthEnvironment environment = {});

    bool isLoading() const { return m_isLoading; }
    bool isVerificationLoading() const { return m_isVerificationLoading; }
    bool resendButtonLoading() const { return m_resendButtonLoading; }
    bool isNumberLogin() const { return m_isNumberLogin; }
    bool isActiveRememberMe() const { return m_isActiveRememberMe; }
    const QString &verificationMessage() const { return m_verificationMessage; }

    void toggleRememberMe();
    void toggleIsNumberLogin(std::optional<bool> value = std::nullopt, bool isUpdate = true);
    void clearVerificationMessage() { m_verificationMessage.clear(); }
    // A sign-in form opens afresh: nothing of an earlier page's request shows, and the
    // identity is a phone number or not as the form starts with. Nobody is told.
    void startForm(bool numberLogin);

    // A result's message is "verification" where the screens only look at whether it
    // succeeded; success always means a token was stored.
    //
    // The steps that may sign in (login, verifyPhoneForOtp, firebaseOtpLogin) belong to
    // the page that started them (`asking`; none: to no page) and to the session they
    // were started in: an answer that comes once that page has been left, or after
    // another sign-in or a sign-out, stores no token, opens nothing and says nothing
    // (AuthFlow::stillAsked): a sign-in's result is then a failure without a message, a
    // code's none.
    QCoro::Task<ResponseModel> login(QString phone, QString password, PageHandle asking = {});
    QCoro::Task<void> sendVerificationCode(std::optional<CustomerVerification> verification, SignUpModel signUpModel,
                                           FromPage fromPage, QString type);
    QCoro::Task<ResponseModel> checkPhone(QString phone, FromPage fromPage);
    QCoro::Task<ResponseModel> checkEmail(QString email, FromPage fromPage);
    QCoro::Task<ResponseModel> checkPhoneForOtp(QString phone, FromPage fromPage,
                                                std::optional<QString> registrationName = std::nullopt,
                                                std::optional<QString> registrationAddress = std::nullopt);
    QCoro::Task<TokenResult> verifyPhoneForOtp(QString phone, PageHandle asking = {});
    QCoro::Task<void> firebaseOtpLogin(QString code, QString phone, QString sessionInfo, bool isForgetPassword = false,
                                       std::optional<QString> registrationName = std::nullopt,
                                       std::optional<QString> registrationAddress = std::nullopt,
                                       PageHandle asking = {});

private:
    // The code request of checkPhone and checkPhoneForOtp: the page waits while it is
    // asked, and a failure is shown and kept in the verification message; what a code
    // that went out leads to, and the result, is `sent`'s.
    QCoro::Task<ResponseModel> requestPhoneCode(QString phone, std::function<ResponseModel(const JsonValue &body)> sent);

    RegistrationController &m_registration;
    bool m_isLoading = false;
    bool m_isVerificationLoading = false;
    bool m_resendButtonLoading = false;
    bool m_isNumberLogin = false;
    bool m_isActiveRememberMe = false;
    QString m_verificationMessage;
};
