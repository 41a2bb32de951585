#include "features/address/domain/services/address_service.h"
#include "helper/json_full.h"

#include <QDebug>

QCoro::Task<std::optional<std::vector<AddressModel>>> AddressService::getList()
{
    std::vector<AddressModel> addresses;
    ApiResponse response = co_await m_repo->getList();
    const JsonValue body = response.body();
    // A failure, or an answer that is no list (an error page): no list at all, never
    // an empty one.
    if (!response.isOk() || !body.isArray())
        co_return std::nullopt;
    for (const JsonValue &element : body) {
        std::optional<AddressModel> address = readRecord<AddressModel>(element);
        if (address)
            addresses.push_back(std::move(*address));
        else
            qDebug() << "Address list: an element that is no address was left out";
    }
    std::optional<std::vector<AddressModel>> read(std::move(addresses));
    co_return read;
}

QCoro::Task<ApiResponse> AddressService::update(Json body)
{
    return m_repo->update(std::move(body));
}
