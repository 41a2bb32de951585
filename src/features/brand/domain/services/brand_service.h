/*
 * Holds a shared brand repository behind the service interface and adds no operations of its own.
 */
#pragma once
#include "features/brand/domain/services/brand_service_interface.h"

#include <memory>

class BrandService final : public BrandServiceInterface
{
public:
    explicit BrandService(std::shared_ptr<BrandRepoInterface> repo) : m_repo(std::move(repo)) {}

private:
    std::shared_ptr<BrandRepoInterface> m_repo;
};
