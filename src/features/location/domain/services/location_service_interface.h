/*
 * Lets the controller ask for geocoding without knowing how it is answered.
 */
#pragma once
#include "features/location/domain/repositories/location_repository_interface.h"

class LocationServiceInterface
{
public:
    virtual ~LocationServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getAddressFromGeocode(CoordinatePair pair) = 0;
};
