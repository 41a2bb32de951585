#pragma once
#include "common/basewidget/route_navigator.h"
#include "data/datasource/remote/dio/multipart_upload.h"
#include "features/support/domain/models/support_reply_model.h"
#include "features/support/domain/models/support_ticket_body.h"
#include "features/support/domain/models/support_ticket_model.h"
#include "helper/change_notifier.h"
#include "helper/held_pictures.h"
#include "helper/request_generation.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class ImagePicker;
class MessageSink;
class SupportTicketServiceInterface;

// The support tickets of the signed-in customer: their list, the messages of the
// conversation opened last, the priority chosen for a new ticket, the pictures picked
// for the next ticket or reply (one list, shared by both screens) and the sending flag.
class SupportTicketController : public ChangeNotifier
{
    Q_OBJECT
public:
    static constexpr int pictureQuality = 40;
    // Tests hand their own.
    using PreparePicture = HeldPictures::Preparer;

    SupportTicketController(std::shared_ptr<SupportTicketServiceInterface> service,
                            std::shared_ptr<MessageSink> messages, std::shared_ptr<RouteNavigator> routes,
                            std::shared_ptr<ImagePicker> picker, QObject *parent = nullptr);
    ~SupportTicketController() override;

    // The customer's tickets in the backend's order; absent until a load succeeded.
    std::optional<std::vector<SupportTicketModel>> supportTicketList;
    bool isLoading = false;
    const QStringList priorityList{QStringLiteral("urgent"), QStringLiteral("high"), QStringLiteral("medium"),
                                   QStringLiteral("low")};
    int selectedPriorityIndex = -1;
    QString selectedPriorityLabel;
    QString selectedPriorityValue;
    // Copies made ready to send, in the order picked.
    QStringList pickedImages;

    // The messages of the conversation loaded last, newest first (a new list on each
    // read); absent while it loads and after a failed load.
    std::optional<std::vector<SupportReplyModel>> supportReplyList() const;
    // The same, only when they are `ticketId`'s: a screen never shows another ticket's.
    std::optional<std::vector<SupportReplyModel>> supportReplyListOf(qint64 ticketId) const;
    // The ticket whose messages were asked for last.
    std::optional<qint64> replyTicketId() const { return m_replyTicketId; }

    QCoro::Task<> getSupportTicketList();
    // `asking` is the new-ticket page: the one that a created ticket closes, if still open.
    QCoro::Task<MultipartResponse> createSupportTicket(SupportTicketBody body, PageHandle asking = {});
    QCoro::Task<> getSupportTicketReplyList(qint64 ticketId);
    QCoro::Task<MultipartResponse> sendReply(qint64 ticketId, QString message);
    QCoro::Task<> closeSupportTicket(qint64 ticketId);

    void pickMultipleImage(bool isRemove, int index = -1);
    void setSelectedPriority(int index);
    void setInitialSelectedPriority();

    // A sign-in has ended: the tickets, the messages and the pictures (their copies
    // deleted) go, and loads under way bring nothing back.
    void forgetSignedOutPersonsData();

    void setPreparePicture(PreparePicture prepare) { m_heldPictures.setPreparer(std::move(prepare)); }

private:
    // Toasts why an upload failed: the backend's text for its status, or why no answer came.
    void reportUploadFailure(const MultipartResponse &response);
    // Takes out the sent pictures once the upload has been accepted.
    void dropSent(const QStringList &sent);

    std::shared_ptr<SupportTicketServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<RouteNavigator> m_routes;
    std::shared_ptr<ImagePicker> m_picker;
    HeldPictures m_heldPictures{pictureQuality};

    std::optional<std::vector<SupportReplyModel>> m_replies;
    std::optional<qint64> m_replyTicketId;
    AnswerSequence m_listLoads;
    RequestGeneration m_replyLoads;
    // Moves on at each sign-out: what was started for the previous customer changes
    // nothing of the next one's.
    quint64 m_person = 0;
};
