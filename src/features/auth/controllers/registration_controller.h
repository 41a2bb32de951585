#pragma once
#include "features/auth/controllers/auth_flow.h"
#include "features/auth/domain/models/from_page.h"

#include <QCoro/QCoroTask>

// Registration and verification: finishing an account for a verified phone, checking the
// code typed on the verification page, and having the phone-verification service send a
// code. It also keeps the sign-up form's state (its tab, the terms box, the dial code),
// which the address and contact forms share.
class RegistrationController : public AuthFlow
{
    Q_OBJECT
public:
    RegistrationController(AuthController &session, AuthEnvironment environment = {});

    bool isVerificationLoading() const { return m_isVerificationLoading; }
    bool resendButtonLoading() const { return m_resendButtonLoading; }
    // The error of the last OTP registration; the password sign-in form shows it.
    const QString &loginErrorMessage() const { return m_loginErrorMessage; }
    const QString &verificationMessage() const { return m_verificationMessage; }
    const QString &verificationId() const { return m_verificationId; }
    const QString &typedCode() const { return m_typedCode; }
    bool canVerify() const { return m_canVerify; }
    int selectedIndex() const { return m_selectedIndex; }
    bool isAcceptTerms() const { return m_isAcceptTerms; }
    const QString &countryDialCode() const { return m_countryDialCode; }

    void updateSelectedIndex(int index, bool notify = true);
    void toggleTermsCheck();
    void setCountryCode(const QString &dialCode, bool notify = true);
    void updateVerificationCode(const QString &code);
    void clearVerificationMessage() { m_verificationMessage.clear(); }
    // A password sign-in starts with no registration error showing.
    void clearLoginErrorMessage() { m_loginErrorMessage.clear(); }

    // The steps that store a token (an account finished, a phone or an e-mail address
    // verified) belong to the page that started them (`asking`; none: to no page) and
    // to the session they were started in: answered once that page has been left, or
    // after another sign-in or a sign-out, they store nothing and say nothing, and give
    // a failure without a message (AuthFlow::stillAsked).
    QCoro::Task<ResponseModel> registerWithOtp(QString name, QString address, QString phone, QString tempToken,
                                               PageHandle asking = {});
    QCoro::Task<ResponseModel> verifyPhone(QString phone, PageHandle asking = {});
    QCoro::Task<ResponseModel> verifyEmail(QString email, PageHandle asking = {});
    // A profile's e-mail or phone verified: the record read again and the answer's
    // message shown, unless the session that asked has ended meanwhile (then a failure
    // without a message).
    QCoro::Task<ResponseModel> verifyProfileInfo(QString identity, QString type);
    QCoro::Task<ResponseModel> verifyToken(QString identity);
    QCoro::Task<void> firebaseVerifyPhoneNumber(QString phone, FromPage fromPage,
                                                std::optional<QString> registrationName = std::nullopt,
                                                std::optional<QString> registrationAddress = std::nullopt);
    QCoro::Task<void> callFirebaseStoretiken(QString phone, QString verificationId);
    // The text shown for an error code of the phone-verification service.
    static QString _phoneAuthErrorMessage(const QString &code);

private:
    QCoro::Task<void> onCodeSent(QString phone, QString verificationId, FromPage fromPage,
                                 std::optional<QString> registrationName, std::optional<QString> registrationAddress);
    // The service has answered (a code went out, or none will): the page stops waiting.
    void endVerificationWait();

    bool m_isVerificationLoading = false;
    bool m_resendButtonLoading = false;
    QString m_loginErrorMessage;
    QString m_verificationMessage;
    QString m_verificationId;
    QString m_typedCode;
    bool m_canVerify = false;
    int m_selectedIndex = 0;
    bool m_isAcceptTerms = false;
    QString m_countryDialCode = QStringLiteral("+880");
};
