#pragma once
#include "features/reorder/domain/repositories/reorder_repository_interface.h"

#include <memory>

class DioClient;

class ReOrderRepository final : public ReOrderRepositoryInterface
{
public:
    static const QString againPath;

    explicit ReOrderRepository(std::shared_ptr<DioClient> dioClient);

    // POST {"order_id": "<id>"}: the id goes as the text it was given.
    QCoro::Task<ApiResponse> reorder(QString orderId) override;

private:
    std::shared_ptr<DioClient> m_dio;
};
