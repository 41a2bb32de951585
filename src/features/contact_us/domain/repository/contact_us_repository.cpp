/*
 * Posts the contact message as JSON through the HTTP client and hands the result on as an
 * ApiResponse, leaving success or failure to the caller.
 */
#include "features/contact_us/domain/repository/contact_us_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "helper/json_full.h"

ContactUsRepository::ContactUsRepository(std::shared_ptr<DioClient> dioClient) : m_dio(std::move(dioClient)) {}

QCoro::Task<ApiResponse> ContactUsRepository::add(ContactUsBody body)
{
    // A local of the coroutine, so it lives on while the answer is awaited.
    const Json data = body.toJson();
    DioResult result = co_await m_dio->post(ContactUsEndpoints::contactUs, data);
    co_return ApiResponse::fromResult(std::move(result));
}
