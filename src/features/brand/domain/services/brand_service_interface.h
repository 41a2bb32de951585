#pragma once
#include "features/brand/domain/repositories/brand_repository_interface.h"

// Registered for the feature's shape; the brand controller talks to the repository.
class BrandServiceInterface
{
public:
    virtual ~BrandServiceInterface() = default;
};
