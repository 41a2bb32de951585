/*
 * The contract the controller is built on; the caller awaits the returned task for its answer.
 */
#pragma once
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>

class NotificationServiceInterface
{
public:
    virtual ~NotificationServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getList(int offset) = 0;
    virtual QCoro::Task<ApiResponse> seenNotification(qint64 id) = 0;
};
