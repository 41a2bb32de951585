#pragma once
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/auth/domain/repositories/auth_repository_interface.h"
#include <memory>

// Forwards to the repository.
class AuthService : public AuthServiceInterface
{
public:
    explicit AuthService(std::shared_ptr<AuthRepoInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getGuestId() override { return m_repo->getGuestId(); }
    QCoro::Task<ApiResponse> logout() override { return m_repo->logout(); }
    QCoro::Task<ApiResponse> setLanguageCode(QString code) override { return m_repo->setLanguageCode(std::move(code)); }
    QCoro::Task<ApiResponse> updateDeviceToken() override { return m_repo->updateDeviceToken(); }
    QCoro::Task<void> saveUserToken(QString token) override { return m_repo->saveUserToken(std::move(token)); }
    QString getUserToken() const override { return m_repo->getUserToken(); }
    bool isLoggedIn() const override { return m_repo->isLoggedIn(); }
    QString getGuestIdToken() const override { return m_repo->getGuestIdToken(); }
    void saveGuestId(QString id) override { m_repo->saveGuestId(std::move(id)); }
    bool clearSharedData() override { return m_repo->clearSharedData(); }
    bool clearGuestId() override { return m_repo->clearGuestId(); }
    void saveUserEmailAndPassword(const UserLogData &data) override { m_repo->saveUserEmailAndPassword(data); }
    bool clearUserEmailAndPassword() override { return m_repo->clearUserEmailAndPassword(); }

private:
    std::shared_ptr<AuthRepoInterface> m_repo;
};
