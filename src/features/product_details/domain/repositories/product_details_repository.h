/*
 * Sends the product page's requests through a shared DioClient and gives each answer back as an
 * ApiResponse, with slugs and ids percent-encoded into the path.
 */
#pragma once
#include "features/product_details/domain/repositories/product_details_repository_interface.h"

#include <memory>

class DioClient;

class ProductDetailsRepository final : public ProductDetailsRepositoryInterface
{
public:
    explicit ProductDetailsRepository(std::shared_ptr<DioClient> dioClient);

    QCoro::Task<ApiResponse> get(QString slug) override;
    QCoro::Task<ApiResponse> getCount(QString productId) override;
    QCoro::Task<ApiResponse> getSharableLink(QString slug) override;

private:
    std::shared_ptr<DioClient> m_dio;
};
