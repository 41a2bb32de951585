/*
 * Puts the account service interface in front of a repository without adding rules of its own.
 * Each call goes to the repository method of the same name, and its task or value is returned as
 * it came. Callers can thus depend on AuthServiceInterface, while whoever builds the service
 * chooses the AuthRepoInterface behind it. A check or a change of state that should hold for every
 * user of the repository belongs there, not here.
 */
#pragma once
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/auth/domain/repositories/auth_repository_interface.h"
#include <memory>

// Forwards to the repository.
class AuthService : public AuthServiceInterface
{
public:
    // The repository is used without a null check in every method, so it must be set.
    explicit AuthService(std::shared_ptr<AuthRepoInterface> repo) : m_repo(std::move(repo)) {}

    // Not a coroutine: the repository's own task is handed back, so no second frame is made and a
    // failure reaches the awaiting caller unaltered.
    QCoro::Task<ApiResponse> getGuestId() override { return m_repo->getGuestId(); }
    QCoro::Task<ApiResponse> logout() override { return m_repo->logout(); }
    QCoro::Task<ApiResponse> setLanguageCode(QString code) override { return m_repo->setLanguageCode(std::move(code)); }
    QCoro::Task<ApiResponse> updateDeviceToken() override { return m_repo->updateDeviceToken(); }
    // Strings arrive by value and are moved on, so the repository's coroutine ends up owning them
    // without another copy.
    QCoro::Task<ApiResponse> login(QString phone, QString password) override { return m_repo->login(std::move(phone), std::move(password)); }
    QCoro::Task<ApiResponse> checkPhone(QString phone) override { return m_repo->checkPhone(std::move(phone)); }
    QCoro::Task<ApiResponse> checkEmail(QString email) override { return m_repo->checkEmail(std::move(email)); }
    QCoro::Task<ApiResponse> verifyOtp(QString phone, QString token) override { return m_repo->verifyOtp(std::move(phone), std::move(token)); }
    QCoro::Task<ApiResponse> firebaseAuthVerify(QString sessionInfo, QString phone, QString code, bool isForgetPassword) override
    {
        return m_repo->firebaseAuthVerify(std::move(sessionInfo), std::move(phone), std::move(code), isForgetPassword);
    }
    // Keeps the order name, address, phone, temporary token; with four QString parameters a swap
    // would still compile.
    QCoro::Task<ApiResponse> registerWithOtp(QString name, QString address, QString phone, QString tempToken) override
    {
        return m_repo->registerWithOtp(std::move(name), std::move(address), std::move(phone), std::move(tempToken));
    }
    QCoro::Task<ApiResponse> verifyPhone(QString phone, QString token) override { return m_repo->verifyPhone(std::move(phone), std::move(token)); }
    QCoro::Task<ApiResponse> verifyEmail(QString email, QString token) override { return m_repo->verifyEmail(std::move(email), std::move(token)); }
    QCoro::Task<ApiResponse> verifyProfileInfo(QString identity, QString token, QString type) override
    {
        return m_repo->verifyProfileInfo(std::move(identity), std::move(token), std::move(type));
    }
    QCoro::Task<ApiResponse> verifyToken(QString identity, QString token) override { return m_repo->verifyToken(std::move(identity), std::move(token)); }
    QCoro::Task<ApiResponse> forgetPassword(QString identity, QString type) override { return m_repo->forgetPassword(std::move(identity), std::move(type)); }
    // Does not compare the two passwords; they go on separately to the request.
    QCoro::Task<ApiResponse> resetPassword(QString identity, QString otp, QString password, QString confirmPassword) override
    {
        return m_repo->resetPassword(std::move(identity), std::move(otp), std::move(password), std::move(confirmPassword));
    }
    QCoro::Task<ApiResponse> firebaseAuthTokenStore(QString phone, QString token) override
    {
        return m_repo->firebaseAuthTokenStore(std::move(phone), std::move(token));
    }
    // The model is moved whole; its conversion to JSON happens in the repository.
    QCoro::Task<ApiResponse> socialLogin(SocialLoginModel model) override { return m_repo->socialLogin(std::move(model)); }
    QCoro::Task<ApiResponse> registerWithSocialMedia(QString name, QString email, QString phone) override
    {
        return m_repo->registerWithSocialMedia(std::move(name), std::move(email), std::move(phone));
    }
    QCoro::Task<ApiResponse> existingAccountCheck(QString email, int userResponse, QString medium) override
    {
        return m_repo->existingAccountCheck(std::move(email), userResponse, std::move(medium));
    }
    // Needed after a successful sign-in, as the request methods do not store the token. An empty
    // one is ignored by AuthRepository.
    QCoro::Task<void> saveUserToken(QString token) override { return m_repo->saveUserToken(std::move(token)); }
    QString getUserToken() const override { return m_repo->getUserToken(); }
    bool isLoggedIn() const override { return m_repo->isLoggedIn(); }
    // With AuthRepository behind it, this gives "1" when no id is stored, so a result here does
    // not prove that the guest has an id.
    QString getGuestIdToken() const override { return m_repo->getGuestIdToken(); }
    void saveGuestId(QString id) override { m_repo->saveGuestId(std::move(id)); }
    // Local only: the backend hears of a sign-out through logout, a separate call.
    bool clearSharedData() override { return m_repo->clearSharedData(); }
    bool clearGuestId() override { return m_repo->clearGuestId(); }
    // The reference is enough because the call finishes before it returns; nothing keeps it for
    // later.
    void saveUserEmailAndPassword(const UserLogData &data) override { m_repo->saveUserEmailAndPassword(data); }
    bool clearUserEmailAndPassword() override { return m_repo->clearUserEmailAndPassword(); }

private:
    // Shared ownership keeps the repository alive as long as the service. A returned task holds no
    // share of it, so an owner has to remain while a request is running.
    std::shared_ptr<AuthRepoInterface> m_repo;
};
