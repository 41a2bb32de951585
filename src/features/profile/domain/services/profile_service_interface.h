/*
 * Sets out the profile operations the controller awaits, independent of how they are carried out.
 */
#pragma once
#include "data/datasource/remote/dio/multipart_upload.h"
#include "data/model/api_response.h"
#include "core/profile/profile_model.h"

#include <QCoro/QCoroTask>
#include <optional>

class ProfileServiceInterface
{
public:
    virtual ~ProfileServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getProfileInfo() = 0;
    /* Arguments are taken by value, as a suspended coroutine could outlive objects it merely
       referred to. */
    virtual QCoro::Task<MultipartResponse> updateProfile(ProfileModel profile, QString password,
                                                         std::optional<QString> imagePath, QString token) = 0;
    virtual QCoro::Task<ApiResponse> delete_(int customerId) = 0;
};
