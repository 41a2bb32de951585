/*
 * Sends the address book's requests through the HTTP client and hands each result back as an
 * ApiResponse, leaving messages and reloads to the controller. It holds no addresses, just the
 * client and the source of the guest id.
 */
#include "features/address/domain/repositories/address_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "helper/json_full.h"

AddressRepository::AddressRepository(std::shared_ptr<DioClient> dioClient, GuestIdSource guestId)
    : m_dio(std::move(dioClient)), m_guestId(std::move(guestId))
{
}

QString AddressRepository::guestId() const
{
    // Asked again for each request that needs it, so a guest id that changes during the run is
    // picked up; without a source, "1" is sent.
    return m_guestId ? m_guestId() : QStringLiteral("1");
}

// The shared interface's number is ignored: the same list is requested whatever is passed.
QCoro::Task<ApiResponse> AddressRepository::getList(std::optional<int>)
{
    QueryParams query;
    query.append({QStringLiteral("guest_id"), guestId()});
    DioResult result = co_await m_dio->get(AddressRequests::list, query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> AddressRepository::add(AddressModel address)
{
    DioResult result = co_await m_dio->post(AddressRequests::add, address.toJson());
    co_return ApiResponse::fromResult(std::move(result));
}

// The body must already carry the record's "id"; the controller sets it before calling toJson().
QCoro::Task<ApiResponse> AddressRepository::update(Json body)
{
    DioResult result = co_await m_dio->post(AddressRequests::update, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> AddressRepository::deleteAddress(qint64 addressId)
{
    // Encoded, so that a guest id with "+" or "&" stays one value.
    QueryParams query;
    query.append({QStringLiteral("address_id"), QString::number(addressId)});
    query.append({QStringLiteral("guest_id"), guestId()});
    Json body = Json::object();
    // The request itself is a POST; this field is what marks it as a deletion.
    body["_method"] = "delete";
    // The ids travel in the URL, as for address 12: address_id=12 followed by guest_id, while the
    // body holds just the field above.
    DioResult result = co_await m_dio->post(appendQuery(AddressRequests::remove, query), std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> AddressRepository::getDeliveryRestrictedCountryList()
{
    DioResult result = co_await m_dio->get(AddressRequests::restrictedCountries);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> AddressRepository::getDeliveryRestrictedZipList()
{
    // The controller walks the answer's body as a list and skips elements it cannot read as a zip
    // record.
    DioResult result = co_await m_dio->get(AddressRequests::restrictedZips);
    co_return ApiResponse::fromResult(std::move(result));
}
