#pragma once
#include "features/location/domain/repositories/location_repository_interface.h"

#include <memory>

class DioClient;

class LocationRepository final : public LocationRepositoryInterface
{
public:
    static inline const QString geocodePath = QStringLiteral("/api/v1/mapapi/geocode-api");

    explicit LocationRepository(std::shared_ptr<DioClient> dioClient) : m_dio(std::move(dioClient)) {}

    // GET with "lat" and "lng" as decimal text (0,0 is sent as 0.0 and 0.0).
    QCoro::Task<ApiResponse> getAddressFromGeocode(CoordinatePair pair) override;

private:
    std::shared_ptr<DioClient> m_dio;
};
