#pragma once
#include "core/session/session.h"
#include "features/auth/domain/services/auth_service_interface.h"

#include <memory>

// The session kept where the account's service keeps it: the login token and the guest
// id in the program's settings.
class ServiceSessionStore final : public SessionStore
{
public:
    explicit ServiceSessionStore(std::shared_ptr<AuthServiceInterface> service) : m_service(std::move(service)) {}

    bool hasUserToken() const override { return m_service->isLoggedIn(); }
    QString userToken() const override { return m_service->getUserToken(); }
    QString guestId() const override { return m_service->getGuestIdToken(); }
    void saveGuestId(const QString &id) override { m_service->saveGuestId(id); }
    bool clearGuestId() override { return m_service->clearGuestId(); }
    bool clearSession() override { return m_service->clearSharedData(); }

private:
    std::shared_ptr<AuthServiceInterface> m_service;
};
