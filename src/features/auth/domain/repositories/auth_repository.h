/*
 * Account requests and the stored session meet in one class. Methods giving an ApiResponse are the
 * requests; the others work on the token, the guest id and the remember-me record. Signing in
 * takes two steps, awaiting the request and then calling saveUserToken, and signing out likewise
 * pairs logout with clearSharedData.
 */
#pragma once
#include "features/auth/domain/repositories/auth_repository_interface.h"

// A shared_ptr member needs only the declared name, so the full headers are included in the source
// file alone.
class DioClient;
class SettingsStore;

// Caches no session data itself: two repositories sharing the same client and settings see the
// same session.
class AuthRepository : public AuthRepoInterface
{
public:
    AuthRepository(std::shared_ptr<DioClient> dioClient, std::shared_ptr<SettingsStore> settings);

    QCoro::Task<ApiResponse> getGuestId() override;
    QCoro::Task<ApiResponse> logout() override;
    QCoro::Task<ApiResponse> setLanguageCode(QString languageCode) override;
    QCoro::Task<ApiResponse> updateDeviceToken() override;
    QCoro::Task<ApiResponse> login(QString phone, QString password) override;
    QCoro::Task<ApiResponse> checkPhone(QString phone) override;
    QCoro::Task<ApiResponse> checkEmail(QString email) override;
    QCoro::Task<ApiResponse> verifyOtp(QString phone, QString token) override;
    QCoro::Task<ApiResponse> firebaseAuthVerify(QString sessionInfo, QString phone, QString code,
                                                        bool isForgetPassword) override;
    QCoro::Task<ApiResponse> registerWithOtp(QString name, QString address, QString phone,
                                                     QString tempToken) override;
    QCoro::Task<ApiResponse> verifyPhone(QString phone, QString token) override;
    QCoro::Task<ApiResponse> verifyEmail(QString email, QString token) override;
    QCoro::Task<ApiResponse> verifyProfileInfo(QString identity, QString token, QString type) override;
    QCoro::Task<ApiResponse> verifyToken(QString identity, QString token) override;
    QCoro::Task<ApiResponse> forgetPassword(QString identity, QString type) override;
    QCoro::Task<ApiResponse> resetPassword(QString identity, QString otp, QString password,
                                                   QString confirmPassword) override;
    QCoro::Task<ApiResponse> firebaseAuthTokenStore(QString phone, QString token) override;
    QCoro::Task<ApiResponse> socialLogin(SocialLoginModel model) override;
    QCoro::Task<ApiResponse> registerWithSocialMedia(QString name, QString email, QString phone) override;
    QCoro::Task<ApiResponse> existingAccountCheck(QString email, int userResponse, QString medium) override;

    // Awaits nothing inside, and a QCoro::Task starts at once, so the token is already stored when
    // the call returns.
    QCoro::Task<void> saveUserToken(QString token) override;
    QString getUserToken() const override;
    bool isLoggedIn() const override;
    QString getGuestIdToken() const override;
    void saveGuestId(QString id) override;
    // Touches the client as well as the settings, unlike clearGuestId and
    // clearUserEmailAndPassword.
    bool clearSharedData() override;
    bool clearGuestId() override;
    void saveUserEmailAndPassword(const UserLogData &data) override;
    bool clearUserEmailAndPassword() override;

private:
    // Sends the body unchanged; for requests that do not sign the customer in.
    QCoro::Task<ApiResponse> post(QString path, Json body);
    // A request whose answer may sign the customer in: the body with "guest_id" after
    // its own keys (see the definition).
    QCoro::Task<ApiResponse> signInPost(QString path, Json body);

    // Holds the live token for requests; updated by saveUserToken and clearSharedData.
    std::shared_ptr<DioClient> m_dio;
    // Holds the token, the guest id and the remember-me record under separate keys.
    std::shared_ptr<SettingsStore> m_settings;
};
