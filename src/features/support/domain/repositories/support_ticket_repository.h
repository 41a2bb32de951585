/*
 * Declares the repository that talks to the backend for support tickets, together with the request
 * paths it uses. Plain requests and uploads are kept apart: the first go through the client, the
 * second carry a token and an inactivity limit of their own, both given at construction.
 */
#pragma once
#include "features/support/domain/repositories/support_ticket_repository_interface.h"

#include <chrono>
#include <functional>
#include <memory>

class DioClient;

namespace SupportTicketRequests {
inline const QString list = QStringLiteral("/api/v1/customer/support-ticket/get");
inline const QString create = QStringLiteral("/api/v1/customer/support-ticket/create");
// This path and the two below end in a slash because the ticket id is appended directly.
inline const QString conversation = QStringLiteral("/api/v1/customer/support-ticket/conv/");
inline const QString reply = QStringLiteral("/api/v1/customer/support-ticket/reply/");
inline const QString close = QStringLiteral("/api/v1/customer/support-ticket/close/");
} // namespace SupportTicketRequests

class SupportTicketRepository final : public SupportTicketRepositoryInterface
{
public:
    // The login token an upload carries, read when it is sent.
    using TokenSource = std::function<QString()>;
    // 60000 ms is one minute; the constructor takes another limit where that does not fit.
    static constexpr std::chrono::milliseconds defaultUploadInactivityLimit{60000};

    SupportTicketRepository(std::shared_ptr<DioClient> dioClient, TokenSource token,
                            std::chrono::milliseconds uploadInactivityLimit = defaultUploadInactivityLimit);

    QCoro::Task<ApiResponse> getList(std::optional<int> offset = std::nullopt) override;
    QCoro::Task<ApiResponse> getSupportReplyList(QString ticketId) override;
    QCoro::Task<ApiResponse> closeSupportTicket(QString ticketId) override;
    QCoro::Task<MultipartResponse> createNewSupportTicket(SupportTicketBody body, QStringList images) override;
    QCoro::Task<MultipartResponse> sendReply(QString ticketId, QString message, QStringList images) override;

private:
    // The part both uploads have in common; the caller appends its text fields to the result
    // before sending it.
    MultipartRequest upload(const QString &path, const QStringList &images) const;

    std::shared_ptr<DioClient> m_dio;
    // May be empty; uploads then go out with an empty token.
    TokenSource m_token;
    std::chrono::milliseconds m_uploadInactivityLimit;
};
