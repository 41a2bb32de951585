#pragma once
#include "data/datasource/remote/dio/multipart_upload.h"
#include "features/support/domain/models/support_ticket_body.h"
#include "interface/repo_interface.h"

#include <QStringList>

// The support-ticket requests. getList() is the customer's tickets (it takes no
// page); add() is not one of them.
class SupportTicketRepositoryInterface : public RepositoryInterface<SupportTicketBody>
{
public:
    // Ticket ids go as their decimal text.
    virtual QCoro::Task<ApiResponse> getSupportReplyList(QString ticketId) = 0;
    virtual QCoro::Task<ApiResponse> closeSupportTicket(QString ticketId) = 0;
    // Uploads: the texts, then one "image[]" part per picture, in order; the answer
    // whatever its status, or why none came.
    virtual QCoro::Task<MultipartResponse> createNewSupportTicket(SupportTicketBody body, QStringList images) = 0;
    virtual QCoro::Task<MultipartResponse> sendReply(QString ticketId, QString message, QStringList images) = 0;
};
