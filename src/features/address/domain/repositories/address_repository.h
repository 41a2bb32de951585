/*
 * Declares the address repository, which works over a shared DioClient and a guest id source, with
 * the paths of the customer address endpoints kept beside it. The requests are coroutines that
 * give an ApiResponse, so a caller has to look at that response to learn whether a request
 * succeeded.
 */
#pragma once
#include "features/address/domain/repositories/address_repo_interface.h"
#include "core/session/guest_id_source.h"

#include <memory>

// The forward declaration is enough, since a shared_ptr member may name an incomplete type.
class DioClient;

namespace AddressRequests {
inline const QString list = QStringLiteral("/api/v1/customer/address/list");
inline const QString add = QStringLiteral("/api/v1/customer/address/add");
inline const QString update = QStringLiteral("/api/v1/customer/address/update");
inline const QString remove = QStringLiteral("/api/v1/customer/address");
inline const QString restrictedCountries = QStringLiteral("/api/v1/customer/get-restricted-country-list");
inline const QString restrictedZips = QStringLiteral("/api/v1/customer/get-restricted-zip-list");
} // namespace AddressRequests

class AddressRepository final : public AddressRepoInterface
{
public:
    AddressRepository(std::shared_ptr<DioClient> dioClient, GuestIdSource guestId);

    QCoro::Task<ApiResponse> getList(std::optional<int> = std::nullopt) override;
    QCoro::Task<ApiResponse> add(AddressModel address) override;
    QCoro::Task<ApiResponse> update(Json body) override;
    QCoro::Task<ApiResponse> deleteAddress(qint64 addressId) override;
    QCoro::Task<ApiResponse> getDeliveryRestrictedCountryList() override;
    QCoro::Task<ApiResponse> getDeliveryRestrictedZipList() override;

private:
    QString guestId() const;

    // Shared ownership: the client lives at least as long as this repository.
    std::shared_ptr<DioClient> m_dio;
    GuestIdSource m_guestId;
};
