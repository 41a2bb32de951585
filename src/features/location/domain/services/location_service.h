/*
 * Stands between the controller and the repository as a plain pass-through, returning the
 * repository's task as it is, without a coroutine of its own.
 */
#pragma once
#include "features/location/domain/services/location_service_interface.h"

#include <memory>

// Forwards to the repository.
class LocationService final : public LocationServiceInterface
{
public:
    explicit LocationService(std::shared_ptr<LocationRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getAddressFromGeocode(CoordinatePair pair) override
    {
        return m_repo->getAddressFromGeocode(pair);
    }

private:
    std::shared_ptr<LocationRepositoryInterface> m_repo;
};
