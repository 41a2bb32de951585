#pragma once
#include "data/datasource/remote/dio/multipart_upload.h"
#include "core/profile/profile_model.h"
#include "interface/repo_interface.h"

#include <optional>

// The signed-in customer's record: read, change (with a new picture) and delete.
class ProfileRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> getProfileInfo() = 0;
    // The upload's answer whatever its status; the caller reads status and body.
    virtual QCoro::Task<MultipartResponse> updateProfile(ProfileModel profile, QString password,
                                                         std::optional<QString> imagePath, QString token) = 0;
    virtual QCoro::Task<ApiResponse> delete_(int customerId) override = 0;
};
