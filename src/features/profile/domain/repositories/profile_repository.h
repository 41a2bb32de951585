/*
 * Declares the repository that reads, updates and deletes the customer's record over the shared
 * network client.
 */
#pragma once
#include "features/profile/domain/repositories/profile_repository_interface.h"

#include <memory>

class DioClient;

class ProfileRepository final : public ProfileRepositoryInterface
{
public:
    static inline const QString infoUri = QStringLiteral("/api/v1/customer/info");
    static inline const QString updateUri = QStringLiteral("/api/v1/customer/update-profile");
    /* Used as a prefix: delete_() appends a slash and the customer's id. */
    static inline const QString deleteUri = QStringLiteral("/api/v1/customer/account-delete");

    explicit ProfileRepository(std::shared_ptr<DioClient> dioClient);

    QCoro::Task<ApiResponse> getProfileInfo() override;
    QCoro::Task<MultipartResponse> updateProfile(ProfileModel profile, QString password,
                                                 std::optional<QString> imagePath, QString token) override;
    QCoro::Task<ApiResponse> delete_(int customerId) override;

private:
    /* Needed for the update too, whose multipart request takes its base address from here. */
    std::shared_ptr<DioClient> m_dio;
};
