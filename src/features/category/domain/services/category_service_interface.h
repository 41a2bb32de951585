/*
 * Sets out what the category controller may ask for: the whole tree, one shop's categories and the
 * cached row.
 */
#pragma once
#include "features/category/domain/repositories/category_repository_interface.h"

#include <QCoro/QCoroTask>
#include <optional>

class CategoryServiceInterface
{
public:
    /* Lets an implementation be destroyed through this interface. */
    virtual ~CategoryServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getList() = 0;
    virtual QCoro::Task<ApiResponse> getSellerWiseCategoryList(qint64 sellerId) = 0;
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
