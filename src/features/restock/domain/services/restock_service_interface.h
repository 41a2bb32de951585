/*
 * The contract through which the restock list is read and requests are deleted, whatever
 * implementation is registered for it.
 */
#pragma once
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>
#include <optional>

class RestockServiceInterface
{
public:
    virtual ~RestockServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getRestockProductList(QString offset, bool getAll) = 0;
    virtual QCoro::Task<ApiResponse> deleteRestockProduct(QString type, std::optional<QString> id) = 0;
};
