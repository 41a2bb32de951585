#pragma once
#include "features/auth/domain/models/user_log_data.h"
#include "data/model/api_response.h"
#include <QCoro/QCoroTask>

class AuthServiceInterface
{
public:
    virtual ~AuthServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getGuestId() = 0;
    virtual QCoro::Task<ApiResponse> logout() = 0;
    virtual QCoro::Task<ApiResponse> setLanguageCode(QString languageCode) = 0;
    virtual QCoro::Task<ApiResponse> updateDeviceToken() = 0;
    virtual QCoro::Task<void> saveUserToken(QString token) = 0;
    virtual QString getUserToken() const = 0;
    virtual bool isLoggedIn() const = 0;
    virtual QString getGuestIdToken() const = 0;
    virtual void saveGuestId(QString id) = 0;
    virtual bool clearSharedData() = 0;
    virtual bool clearGuestId() = 0;
    virtual void saveUserEmailAndPassword(const UserLogData &data) = 0;
    virtual bool clearUserEmailAndPassword() = 0;
};
