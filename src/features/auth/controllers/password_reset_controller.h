#pragma once
#include "features/auth/controllers/auth_flow.h"
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>

class RegistrationController;

// A forgotten password: the code (or the e-mail) that lets the customer choose a new one,
// and the new password.
class PasswordResetController : public AuthFlow
{
    Q_OBJECT
public:
    // `registration` has the phone-verification service send the code when the shop uses it.
    PasswordResetController(AuthController &session, RegistrationController &registration,
                            AuthEnvironment environment = {});

    bool isForgotPasswordLoading() const { return m_isForgotPasswordLoading; }
    bool resendButtonLoading() const { return m_resendButtonLoading; }
    bool isVerificationLoading() const { return m_isVerificationLoading; }
    bool sentToMail() const { return m_sentToMail; }

    void isSentToMail(bool flag);

    QCoro::Task<std::optional<ResponseModel>> forgetPassword(std::optional<CustomerVerification> verification,
                                                             QString identity, QString type);
    QCoro::Task<ResponseModel> _forgetPassword(QString identity, QString type);
    QCoro::Task<ApiResponse> resetPassword(QString identity, QString otp, QString password, QString confirmPassword);

private:
    RegistrationController &m_registration;
    bool m_isForgotPasswordLoading = false;
    bool m_resendButtonLoading = false;
    bool m_isVerificationLoading = false;
    bool m_sentToMail = false;
};
