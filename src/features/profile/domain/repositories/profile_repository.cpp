/*
 * Carries out the profile operations as requests to the backend. Reading and deleting go through
 * the shared DioClient and are turned into an ApiResponse, while the update is assembled here as a
 * multipart request that takes only the base address from that client and its token from the
 * caller.
 */
#include "features/profile/domain/repositories/profile_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

ProfileRepository::ProfileRepository(std::shared_ptr<DioClient> dioClient) : m_dio(std::move(dioClient)) {}

QCoro::Task<ApiResponse> ProfileRepository::getProfileInfo()
{
    DioResult result = co_await m_dio->get(infoUri);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<MultipartResponse> ProfileRepository::updateProfile(ProfileModel profile, QString password,
                                                                std::optional<QString> imagePath, QString token)
{
    MultipartRequest request;
    request.baseUrl = m_dio->baseUrl();
    request.path = updateUri;
    request.token = std::move(token);
    if (imagePath) {
        // The backend tells the picture's type from its bytes and name.
        request.files.append(MultipartFile{QStringLiteral("image"), *imagePath, QByteArray()});
    }
    request.fields.append({QStringLiteral("_method"), QStringLiteral("put")});
    // A missing name, phone or e-mail is sent as empty text, not left out.
    request.fields.append({QStringLiteral("f_name"), profile.f_name.value_or(QString())});
    request.fields.append({QStringLiteral("l_name"), profile.l_name.value_or(QString())});
    request.fields.append({QStringLiteral("phone"), profile.phone.value_or(QString())});
    // An empty password is left out altogether, so no blank one reaches the backend.
    if (!password.isEmpty())
        request.fields.append({QStringLiteral("password"), password});
    request.fields.append({QStringLiteral("email"), profile.email.value_or(QString())});
    MultipartResponse response = co_await postMultipart(std::move(request));
    co_return response;
}

QCoro::Task<ApiResponse> ProfileRepository::delete_(int customerId)
{
    // The id becomes the last path segment: 42 asks for /api/v1/customer/account-delete/42.
    DioResult result = co_await m_dio->getOnce(deleteUri + QLatin1Char('/') + QString::number(customerId));
    co_return ApiResponse::fromResult(std::move(result));
}
