/*
 * Stands between the controller and the repository and adds nothing to either direction: arguments
 * are moved on, and the repository's task is returned as it is, so awaiting it awaits the
 * repository itself.
 */
#pragma once
#include "features/support/domain/services/support_ticket_service_interface.h"

#include <memory>

// Forwards every call to the repository unchanged.
class SupportTicketService final : public SupportTicketServiceInterface
{
public:
    // The repository is called without a null check, so one has to be given.
    explicit SupportTicketService(std::shared_ptr<SupportTicketRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    // Passes no offset, so the repository's default of none applies.
    QCoro::Task<ApiResponse> getList() override { return m_repo->getList(); }
    QCoro::Task<MultipartResponse> createNewSupportTicket(SupportTicketBody body, QStringList images) override
    {
        return m_repo->createNewSupportTicket(std::move(body), std::move(images));
    }
    QCoro::Task<ApiResponse> getSupportReplyList(QString ticketId) override
    {
        return m_repo->getSupportReplyList(std::move(ticketId));
    }
    QCoro::Task<MultipartResponse> sendReply(QString ticketId, QString message, QStringList images) override
    {
        return m_repo->sendReply(std::move(ticketId), std::move(message), std::move(images));
    }
    QCoro::Task<ApiResponse> closeSupportTicket(QString ticketId) override
    {
        return m_repo->closeSupportTicket(std::move(ticketId));
    }

private:
    std::shared_ptr<SupportTicketRepositoryInterface> m_repo;
};
