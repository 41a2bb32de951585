#pragma once
#include "common/models/address_model.h"
#include "interface/repo_interface.h"

// The address book's requests. The list and the deletion carry the guest id in the
// query, the added or updated record inside itself; the restricted lists carry none.
class AddressRepoInterface : public RepositoryInterface<AddressModel>
{
public:
    // getList(): the saved addresses. add(address): a new one. update(json): the
    // record with its "id". deleteAddress(id): one of them.
    virtual QCoro::Task<ApiResponse> deleteAddress(qint64 addressId) = 0;
    virtual QCoro::Task<ApiResponse> getDeliveryRestrictedCountryList() = 0;
    virtual QCoro::Task<ApiResponse> getDeliveryRestrictedZipList() = 0;
    QList<LabelAsModel> getAddressType() const { return LabelAsModel::fixedList(); }
};
