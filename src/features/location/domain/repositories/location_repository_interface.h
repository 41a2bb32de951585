#pragma once
#include "common/models/coordinate_pair.h"
#include "interface/repo_interface.h"

// The backend's geocoding. Of the generic operations only add exists, and it answers
// "not implemented".
class LocationRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> getAddressFromGeocode(CoordinatePair pair) = 0;
};
