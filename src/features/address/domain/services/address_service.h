/*
 * A thin layer between its callers and the address repository: requests pass through as the
 * repository's own tasks, while getList() reads the response body element by element into
 * AddressModel values and gives nullopt when there is no list to read.
 */
#pragma once
#include "features/address/domain/services/address_service_interface.h"

#include <memory>

// Forwards to the repository; only the list is turned into records.
class AddressService final : public AddressServiceInterface
{
public:
    explicit AddressService(std::shared_ptr<AddressRepoInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<std::optional<std::vector<AddressModel>>> getList() override;
    QCoro::Task<ApiResponse> add(AddressModel address) override { return m_repo->add(std::move(address)); }
    QCoro::Task<ApiResponse> update(Json body) override;
    QCoro::Task<ApiResponse> delete_(qint64 addressId) override { return m_repo->deleteAddress(addressId); }
    QCoro::Task<ApiResponse> getDeliveryRestrictedCountryList() override
    {
        return m_repo->getDeliveryRestrictedCountryList();
    }
    QCoro::Task<ApiResponse> getDeliveryRestrictedZipList() override { return m_repo->getDeliveryRestrictedZipList(); }
    QList<LabelAsModel> getAddressType() const override { return m_repo->getAddressType(); }

private:
    // Called without a null check, so the constructor must be given a repository.
    std::shared_ptr<AddressRepoInterface> m_repo;
};
