#pragma once
#include "features/address/domain/repositories/address_repo_interface.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <vector>

class AddressServiceInterface
{
public:
    virtual ~AddressServiceInterface() = default;
    // The saved addresses; none when the request failed. An element that does not
    // read is left out.
    virtual QCoro::Task<std::optional<std::vector<AddressModel>>> getList() = 0;
    virtual QCoro::Task<ApiResponse> add(AddressModel address) = 0;
    virtual QCoro::Task<ApiResponse> update(Json body) = 0;
    virtual QCoro::Task<ApiResponse> delete_(qint64 addressId) = 0;
    virtual QCoro::Task<ApiResponse> getDeliveryRestrictedCountryList() = 0;
    virtual QCoro::Task<ApiResponse> getDeliveryRestrictedZipList() = 0;
    virtual QList<LabelAsModel> getAddressType() const = 0;
};
