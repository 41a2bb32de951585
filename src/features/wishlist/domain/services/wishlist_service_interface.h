/*
 * The wishlist requests as the controller knows them, each giving its ApiResponse when the task
 * completes.
 */
#pragma once
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>

class WishlistServiceInterface
{
public:
    virtual ~WishlistServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> add(int productId) = 0;
    virtual QCoro::Task<ApiResponse> delete_(int productId) = 0;
    virtual QCoro::Task<ApiResponse> getList() = 0;
};
