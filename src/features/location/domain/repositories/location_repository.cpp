/*
 * Geocodes a pair with a single GET to the backend and hands the result to the service above as an
 * ApiResponse.
 */
#include "features/location/domain/repositories/location_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

QCoro::Task<ApiResponse> LocationRepository::getAddressFromGeocode(CoordinatePair pair)
{
    QueryParams query;
    query.append({QStringLiteral("lat"), pair.latitudeText()});
    query.append({QStringLiteral("lng"), pair.longitudeText()});
    DioResult result = co_await m_dio->get(geocodePath, query);
    co_return ApiResponse::fromResult(std::move(result));
}
