/*
 * Declares the support calls that the controller awaits, so that it depends on this interface and
 * not on the repository; ticket ids are text here, and each answer arrives through a task.
 */
#pragma once
#include "features/support/domain/repositories/support_ticket_repository_interface.h"

class SupportTicketServiceInterface
{
public:
    virtual ~SupportTicketServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getList() = 0;
    virtual QCoro::Task<MultipartResponse> createNewSupportTicket(SupportTicketBody body, QStringList images) = 0;
    virtual QCoro::Task<ApiResponse> getSupportReplyList(QString ticketId) = 0;
    virtual QCoro::Task<MultipartResponse> sendReply(QString ticketId, QString message, QStringList images) = 0;
    virtual QCoro::Task<ApiResponse> closeSupportTicket(QString ticketId) = 0;
};
