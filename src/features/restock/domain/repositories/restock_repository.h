/*
 * Declares the restock repository that talks to the shop through a shared DioClient.
 */
#pragma once
#include "features/restock/domain/repositories/restock_repository_interface.h"

#include <memory>

class DioClient;

class RestockRepository final : public RestockRepositoryInterface
{
public:
    static const QString listPath;
    static const QString deletePath;

    explicit RestockRepository(std::shared_ptr<DioClient> dioClient);

    QCoro::Task<ApiResponse> getRestockProductList(QString offset, bool getAll) override;
    QCoro::Task<ApiResponse> deleteRestockProduct(QString type, std::optional<QString> id) override;

    /* Static and without side effects on a repository, so the list request can be built with no
       client at hand. */
    static QString listRequest(const QString &offset, bool getAll);

private:
    std::shared_ptr<DioClient> m_dio;
};
