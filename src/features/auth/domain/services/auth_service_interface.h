/*
 * Sets the contract through which the rest of the program reaches account requests and the stored
 * session. Requests return a task with an ApiResponse, while the session methods, except
 * saveUserToken, answer directly. ServiceSessionStore builds its session on the second group
 * alone.
 */
#pragma once
#include "features/auth/domain/models/social_login_model.h"
#include "features/auth/domain/models/user_log_data.h"
#include "data/model/api_response.h"
#include <QCoro/QCoroTask>

/* Implemented by AuthService; a substitute has to keep requests and storage separate, since
   callers store the token themselves. */
class AuthServiceInterface
{
public:
    /* Virtual because implementations are owned and destroyed through this type. */
    virtual ~AuthServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getGuestId() = 0;
    virtual QCoro::Task<ApiResponse> logout() = 0;
    virtual QCoro::Task<ApiResponse> setLanguageCode(QString languageCode) = 0;
    virtual QCoro::Task<ApiResponse> updateDeviceToken() = 0;
    /* Strings are taken by value in the requests: a coroutine may still run after the caller's
       arguments are gone, and a reference would then dangle. */
    virtual QCoro::Task<ApiResponse> login(QString phone, QString password) = 0;
    virtual QCoro::Task<ApiResponse> checkPhone(QString phone) = 0;
    virtual QCoro::Task<ApiResponse> checkEmail(QString email) = 0;
    virtual QCoro::Task<ApiResponse> verifyOtp(QString phone, QString token) = 0;
    virtual QCoro::Task<ApiResponse> firebaseAuthVerify(QString sessionInfo, QString phone, QString code,
                                                        bool isForgetPassword) = 0;
    virtual QCoro::Task<ApiResponse> registerWithOtp(QString name, QString address, QString phone,
                                                     QString tempToken) = 0;
    virtual QCoro::Task<ApiResponse> verifyPhone(QString phone, QString token) = 0;
    virtual QCoro::Task<ApiResponse> verifyEmail(QString email, QString token) = 0;
    virtual QCoro::Task<ApiResponse> verifyProfileInfo(QString identity, QString token, QString type) = 0;
    virtual QCoro::Task<ApiResponse> verifyToken(QString identity, QString token) = 0;
    virtual QCoro::Task<ApiResponse> forgetPassword(QString identity, QString type) = 0;
    virtual QCoro::Task<ApiResponse> resetPassword(QString identity, QString otp, QString password,
                                                   QString confirmPassword) = 0;
    virtual QCoro::Task<ApiResponse> firebaseAuthTokenStore(QString phone, QString token) = 0;
    virtual QCoro::Task<ApiResponse> socialLogin(SocialLoginModel model) = 0;
    virtual QCoro::Task<ApiResponse> registerWithSocialMedia(QString name, QString email, QString phone) = 0;
    virtual QCoro::Task<ApiResponse> existingAccountCheck(QString email, int userResponse, QString medium) = 0;
    /* The one storage method that returns a task, so callers should await it before relying on
       isLoggedIn. */
    virtual QCoro::Task<void> saveUserToken(QString token) = 0;
    virtual QString getUserToken() const = 0;
    virtual bool isLoggedIn() const = 0;
    /* Not a test for a stored id: AuthRepository answers "1" when there is none. */
    virtual QString getGuestIdToken() const = 0;
    virtual void saveGuestId(QString id) = 0;
    /* Removes the token and the guest id together, while clearGuestId leaves the token in place. */
    virtual bool clearSharedData() = 0;
    virtual bool clearGuestId() = 0;
    /* A reference suffices here, as no task outlives the call. */
    virtual void saveUserEmailAndPassword(const UserLogData &data) = 0;
    virtual bool clearUserEmailAndPassword() = 0;
};
