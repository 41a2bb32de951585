/*
 * Declares the service that stands between the controller and the repository, and shares ownership
 * of the latter.
 */
#pragma once
#include "features/onboarding/domain/repositories/onboarding_repository_interface.h"
#include "features/onboarding/domain/services/onboarding_service_interface.h"
#include <memory>

// Forwards to the repository.
class OnBoardingService final : public OnBoardingServiceInterface
{
public:
    explicit OnBoardingService(std::shared_ptr<OnBoardingRepositoryInterface> repo);

    QCoro::Task<ApiResponse> getList() override;

private:
    // Must not be null: getList calls through it without a check.
    std::shared_ptr<OnBoardingRepositoryInterface> m_repo;
};
