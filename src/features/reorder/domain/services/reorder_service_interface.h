/*
 * Lets the controller ask for a reorder without knowing the repository behind it.
 */
#pragma once
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>

class ReOrderServiceInterface
{
public:
    virtual ~ReOrderServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> reorder(QString orderId) = 0;
};
