/*
 * Passes the profile operations from the service interface straight to the repository, with no
 * check or error handling of its own.
 */
#pragma once
#include "features/profile/domain/repositories/profile_repository_interface.h"
#include "features/profile/domain/services/profile_service_interface.h"

#include <memory>

// Forwards to the repository.
class ProfileService final : public ProfileServiceInterface
{
public:
    explicit ProfileService(std::shared_ptr<ProfileRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    // Hands back the repository's own task without awaiting it, so no second coroutine is set up
    // here.
    QCoro::Task<ApiResponse> getProfileInfo() override { return m_repo->getProfileInfo(); }
    QCoro::Task<MultipartResponse> updateProfile(ProfileModel profile, QString password,
                                                 std::optional<QString> imagePath, QString token) override
    {
        // The by-value arguments are moved on to spare a second copy.
        return m_repo->updateProfile(std::move(profile), std::move(password), std::move(imagePath), std::move(token));
    }
    QCoro::Task<ApiResponse> delete_(int customerId) override { return m_repo->delete_(customerId); }

private:
    std::shared_ptr<ProfileRepositoryInterface> m_repo;
};
