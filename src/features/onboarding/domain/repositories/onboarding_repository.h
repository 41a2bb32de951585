#pragma once
#include "features/onboarding/domain/repositories/onboarding_repository_interface.h"

// The pages are the program's own texts, so nothing is requested: they are built from
// the current translations and handed back in the same shape as a backend answer.
class OnBoardingRepository final : public OnBoardingRepositoryInterface
{
public:
    // Shown after the first page's title.
    static constexpr auto brandName = "Qorvel";

    QCoro::Task<ApiResponse> getList(std::optional<int> offset = std::nullopt) override;
};
