/*
 * Declares the repository that talks to the shop's backend for loyalty points. The paths and
 * request builders are public and static, so a request's shape can be had without a client or an
 * instance.
 */
#pragma once
#include "features/loyalty_point/domain/repositories/loyalty_point_repository_interface.h"
#include "helper/json_reader.h"

#include <memory>

class DioClient;

class LoyaltyPointRepository final : public LoyaltyPointRepositoryInterface
{
public:
    static const QString listPath;
    static const QString convertPath;

    explicit LoyaltyPointRepository(std::shared_ptr<DioClient> dioClient);

    QCoro::Task<ApiResponse> getList(int offset) override;
    QCoro::Task<ApiResponse> convertPointToCurrency(qint64 point) override;

    static QString listRequest(int offset);
    // {"point": n}, n a JSON integer.
    static Json convertBody(qint64 point);

private:
    // Shared, so the client lives at least as long as this repository.
    std::shared_ptr<DioClient> m_dio;
};
