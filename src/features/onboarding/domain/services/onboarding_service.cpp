/*
 * Hands on the repository's task as it is; without co_await this stays a plain function.
 */
#include "features/onboarding/domain/services/onboarding_service.h"

OnBoardingService::OnBoardingService(std::shared_ptr<OnBoardingRepositoryInterface> repo) : m_repo(std::move(repo)) {}

QCoro::Task<ApiResponse> OnBoardingService::getList()
{
    return m_repo->getList();
}
