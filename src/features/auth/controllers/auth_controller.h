#pragma once
#include "helper/change_notifier.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include <memory>

// Who is using the program: a signed-in customer (a bearer token) or a guest
// (a backend-issued guest id, "1" until one is fetched).
class AuthController : public ChangeNotifier
{
    Q_OBJECT
public:
    explicit AuthController(std::shared_ptr<AuthServiceInterface> service);

    bool isLoading = false;
    int selectedIndex = 0;
    bool isAcceptTerms = false;
    bool isNumberLogin = false;
    bool isActiveRememberMe = false;
    QString loginErrorMessage;
    bool resendButtonLoading = false;
    bool sentToMail = false;
    QString verificationMessage;
    bool isForgotPasswordLoading = false;
    QString countryDialCode = QStringLiteral("+880");
    QString verificationId;
    bool isVerificationLoading = false;
    QString typedCode;
    bool canVerify = false;

    bool isLoggedIn() const { return m_service->isLoggedIn(); }
    QString getUserToken() const { return m_service->getUserToken(); }
    QString getGuestToken() const { return m_service->getGuestIdToken(); }

    QCoro::Task<void> getGuestIdUrl();
    bool clearGuestId() { return m_service->clearGuestId(); }
    bool clearSharedData() { return m_service->clearSharedData(); }
    QCoro::Task<void> logOut();
    QCoro::Task<void> setCurrentLanguage(QString languageCode);
    void setCountryCode(const QString &dialCode, bool notify = true);

    void saveUserEmailAndPassword(const UserLogData &data) { m_service->saveUserEmailAndPassword(data); }
    bool clearUserEmailAndPassword() { return m_service->clearUserEmailAndPassword(); }

    void updateSelectedIndex(int index, bool notify = true);
    void toggleTermsCheck();
    void toggleRememberMe();
    void toggleIsNumberLogin(std::optional<bool> value = std::nullopt, bool isUpdate = true);
    void isSentToMail(bool flag);
    void clearVerificationMessage() { verificationMessage.clear(); }
    void updateVerificationCode(const QString &code);

    AuthServiceInterface &service() { return *m_service; }

    // The text form of a guest-id answer's "guest_id" (a number or a text), or "" when
    // the answer carries none.
    static QString guestIdText(const JsonValue &body);

private:
    std::shared_ptr<AuthServiceInterface> m_service;
};
