/*
 * Stands between the controller and the repository, so that the controller depends on an interface
 * alone.
 */
#pragma once
#include "features/contact_us/domain/repository/contact_us_repository_interface.h"
#include "features/contact_us/domain/services/contact_us_service_interface.h"

#include <memory>

// Forwards to the repository unchanged.
class ContactUsService final : public ContactUsServiceInterface
{
public:
    explicit ContactUsService(std::shared_ptr<ContactUsRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    // Not a coroutine itself: the repository's task goes straight to the caller, who awaits it.
    QCoro::Task<ApiResponse> add(ContactUsBody body) override { return m_repo->add(std::move(body)); }

private:
    std::shared_ptr<ContactUsRepositoryInterface> m_repo;
};
