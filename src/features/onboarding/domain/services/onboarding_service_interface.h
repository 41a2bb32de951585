/*
 * Lets the controller ask for the pages without knowing where they come from.
 */
#pragma once
#include "data/model/api_response.h"
#include <QCoro/QCoroTask>

class OnBoardingServiceInterface
{
public:
    virtual ~OnBoardingServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getList() = 0;
};
