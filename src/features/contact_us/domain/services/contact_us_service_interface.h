/*
 * The one call the contact controller needs to send a message, awaited for its ApiResponse.
 */
#pragma once
#include "data/model/api_response.h"
#include "features/contact_us/domain/models/contact_us_body.h"

#include <QCoro/QCoroTask>

class ContactUsServiceInterface
{
public:
    virtual ~ContactUsServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> add(ContactUsBody body) = 0;
};
