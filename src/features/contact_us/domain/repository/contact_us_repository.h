/*
 * Declares the repository that carries out the contact form's generic add as a single request
 * through a DioClient it shares ownership of.
 */
#pragma once
#include "features/contact_us/domain/repository/contact_us_repository_interface.h"

#include <memory>

class DioClient;

class ContactUsRepository final : public ContactUsRepositoryInterface
{
public:
    explicit ContactUsRepository(std::shared_ptr<DioClient> dioClient);

    // POST /api/v1/contact-us with the body as JSON.
    QCoro::Task<ApiResponse> add(ContactUsBody body) override;

private:
    std::shared_ptr<DioClient> m_dio;
};
