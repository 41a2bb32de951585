#include "features/address/domain/services/address_service.h"

#include <QDebug>

QCoro::Task<std::vector<AddressModel>> AddressService::getList()
{
    std::vector<AddressModel> addresses;
    ApiResponse response = co_await m_repo->getList();
    if (!response.isOk())
        co_return addresses;
    const JsonValue body = response.body();
    for (const JsonValue &element : body) {
        std::optional<AddressModel> address = readRecord<AddressModel>(element);
        if (address)
            addresses.push_back(std::move(*address));
        else
            qDebug() << "Address list: an element that is no address was left out";
    }
    co_return addresses;
}
