/*
 * Declares the HTTP-backed shipping repository, which shares its client and holds a callable for
 * the guest id.
 */
#pragma once
#include "core/session/guest_id_source.h"
#include "features/shipping/domain/repositories/shipping_repository_interface.h"

#include <memory>

class DioClient;

class ShippingRepository final : public ShippingRepositoryInterface
{
public:
    ShippingRepository(std::shared_ptr<DioClient> dioClient, GuestIdSource guestId);

    QCoro::Task<ApiResponse> getChosenShippingMethod() override;
    // The type is taken by value, so the coroutine keeps its own copy while it waits for the
    // answer.
    QCoro::Task<ApiResponse> getShippingMethod(qint64 sellerId, QString type) override;
    QCoro::Task<ApiResponse> addShippingMethod(qint64 id, QString cartGroupId) override;

    static const QString chosenPath;
    static const QString chooseForOrderPath;
    // "/api/v1/shipping-method/by-seller/<id>/<type>", the type one encoded segment.
    static QString bySellerPath(qint64 sellerId, const QString &type);

private:
    // May differ between calls, since it asks the source each time.
    QString guestId() const;

    std::shared_ptr<DioClient> m_dio;
    GuestIdSource m_guestId;
};
