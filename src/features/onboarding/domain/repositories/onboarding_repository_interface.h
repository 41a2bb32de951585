#pragma once
#include "interface/repo_interface.h"

// The introduction pages. Only getList is used; the other generic operations answer
// "not implemented".
class OnBoardingRepositoryInterface : public RepositoryInterface<Json>
{
public:
    // The pages as a list of {"title", "description"} records in a status-200 answer.
    QCoro::Task<ApiResponse> getList(std::optional<int> offset = std::nullopt) override = 0;
};
