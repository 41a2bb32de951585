#pragma once
#include "features/installment/domain/repositories/installment_repository_interface.h"

#include <memory>

class DioClient;

class InstallmentRepository final : public InstallmentRepositoryInterface
{
public:
    static const QString agreementsPath;
    static const QString previewPath;
    static const QString checkoutPath;

    explicit InstallmentRepository(std::shared_ptr<DioClient> dioClient);

    QCoro::Task<ApiResponse> preview(QString couponCode) override;
    QCoro::Task<ApiResponse> checkout(QString addressId, QString billingAddressId, QString couponCode,
                                      QString orderNote) override;
    QCoro::Task<ApiResponse> agreements() override;
    QCoro::Task<ApiResponse> agreement(qint64 id) override;

    // The preview's path: without a code no query at all.
    static QString previewRequest(const QString &couponCode);
    // The placement's body: the four values as texts, in this order.
    static Json checkoutBody(const QString &addressId, const QString &billingAddressId, const QString &couponCode,
                             const QString &orderNote);

private:
    std::shared_ptr<DioClient> m_dio;
};
