#pragma once
#include "features/auth/domain/repositories/auth_repository_interface.h"

class DioClient;
class SettingsStore;

class AuthRepository : public AuthRepoInterface
{
public:
    AuthRepository(std::shared_ptr<DioClient> dioClient, std::shared_ptr<SettingsStore> settings);

    QCoro::Task<ApiResponse> getGuestId() override;
    QCoro::Task<ApiResponse> logout() override;
    QCoro::Task<ApiResponse> setLanguageCode(QString languageCode) override;
    QCoro::Task<ApiResponse> updateDeviceToken() override;

    QCoro::Task<void> saveUserToken(QString token) override;
    QString getUserToken() const override;
    bool isLoggedIn() const override;
    QString getGuestIdToken() const override;
    void saveGuestId(QString id) override;
    bool clearSharedData() override;
    bool clearGuestId() override;
    void saveUserEmailAndPassword(const UserLogData &data) override;
    bool clearUserEmailAndPassword() override;

private:
    std::shared_ptr<DioClient> m_dio;
    std::shared_ptr<SettingsStore> m_settings;
};
