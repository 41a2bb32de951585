/*
 * Holds the state behind the support screens and runs the requests that change it. A request notes
 * a load number or `m_person` before it waits; afterwards it checks that the controller still
 * exists and, before using the answer, that it is still wanted. It then writes the fields and
 * calls notifyListeners(). A successful create or close reloads the ticket list rather than
 * editing it, and an accepted reply reloads its conversation if that is still the one held.
 * `isLoading` is shared by both uploads, so they refuse each other.
 */
#include "features/support/controllers/support_ticket_controller.h"

#include "helper/message_sink.h"
#include "data/datasource/remote/exception/api_error_handler.h"
#include "interface/image_picker.h"
#include "features/support/domain/services/support_ticket_service_interface.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "helper/fire_and_forget.h"
#include "helper/record_list.h"
#include "localization/language_constrants.h"

#include <QPointer>
#include <algorithm>

namespace {

// The result of an upload asked for while another runs. It is a failure made here, without a
// request or a toast, in the type a real upload returns, so callers handle both alike.
MultipartResponse refusedWhileSending()
{
    MultipartResponse response;
    response.failure = DioFailure{DioFailureKind::cancel, std::nullopt, QStringLiteral("SendingAlready"),
                                  QStringLiteral("one upload at a time")};
    return response;
}

} // namespace

SupportTicketController::SupportTicketController(std::shared_ptr<SupportTicketServiceInterface> service,
                                                 std::shared_ptr<MessageSink> messages,
                                                 std::shared_ptr<RouteNavigator> routes,
                                                 std::shared_ptr<ImagePicker> picker, QObject *parent)
    : ChangeNotifier(parent), selectedPriorityLabel(getTranslated("select_priority")), m_service(std::move(service)),
      m_messages(std::move(messages)), m_routes(std::move(routes)), m_picker(std::move(picker))
{
}

SupportTicketController::~SupportTicketController() = default;

std::optional<std::vector<SupportReplyModel>> SupportTicketController::supportReplyList() const
{
    if (!m_replies)
        return std::nullopt;
    // `m_replies` keeps the order of the answer and is turned round in a copy: held as 1, 2, 3 it
    // is read as 3, 2, 1.
    std::vector<SupportReplyModel> reversed(m_replies->rbegin(), m_replies->rend());
    return reversed;
}

std::optional<std::vector<SupportReplyModel>> SupportTicketController::supportReplyListOf(qint64 ticketId) const
{
    // Before a first load and after a sign-out no id is held; an empty optional differs from any
    // number, so this gives nothing then too.
    if (m_replyTicketId != ticketId)
        return std::nullopt;
    return supportReplyList();
}

QCoro::Task<> SupportTicketController::getSupportTicketList()
{
    // Becomes null if the controller is deleted during the wait. It has to be tested before any
    // member is touched, which is why `!self` stands first in the condition below.
    QPointer<SupportTicketController> self(this);
    const quint64 ticket = m_listLoads.start();
    ApiResponse response = co_await m_service->getList();
    if (!self || m_listLoads.isOutdated(ticket))
        co_return;
    if (response.isOk()) {
        // A list with one ticket that does not read is not adopted: what is shown stays.
        if (std::optional<RecordList<SupportTicketModel>> list = readRecord<RecordList<SupportTicketModel>>(response.body())) {
            supportTicketList = std::move(list->items);
            // Reached only with a list that could be read; a failed or unreadable answer is not
            // reported as adopted.
            m_listLoads.adopted(ticket);
        } else {
            m_messages->showError(getTranslated("answer_unreadable"));
        }
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

QCoro::Task<MultipartResponse> SupportTicketController::createSupportTicket(SupportTicketBody body, PageHandle asking)
{
    if (isLoading)
        co_return refusedWhileSending();
    QPointer<SupportTicketController> self(this);
    const quint64 person = m_person;
    // A copy of the paths as they are sent, since the customer can pick or remove pictures
    // meanwhile. With a and b sent and c picked during the upload, success leaves c for the next
    // message.
    const QStringList sent = pickedImages;
    // Set before the wait, so a second tap meets the refusal above; the notification lets the
    // screen swap its button for the spinner.
    isLoading = true;
    notifyListeners();
    MultipartResponse response = co_await m_service->createNewSupportTicket(std::move(body), sent);
    if (!self)
        co_return response;
    isLoading = false;
    // After a sign-out during the upload the result is still returned to the caller, but shows no
    // toast, closes no page and drops no picture.
    if (person == m_person) {
        // Exactly 200 counts as accepted; any other status, 201 included, is reported as a failure
        // and keeps the pictures.
        if (response.answered() && response.statusCode == 200) {
            dropSent(sent);
            m_messages->showSuccess(getTranslated("support_ticket_created_successfully"));
            // Only the new-ticket page that asked, wherever it stands now: back may
            // already have taken it, and then nothing else is closed.
            if (!asking.isNull())
                m_routes->closePage(asking);
            fireAndForget(getSupportTicketList(), "Reload the support tickets");
        } else {
            // The pictures stay with the typed texts, so the customer can send again.
            reportUploadFailure(response);
        }
    }
    notifyListeners();
    co_return response;
}

QCoro::Task<> SupportTicketController::getSupportTicketReplyList(qint64 ticketId)
{
    QPointer<SupportTicketController> self(this);
    const quint64 ticket = m_replyLoads.start();
    // Emptied, and the new id set, before the wait: supportReplyListOf() then gives nothing for
    // either ticket while loading, instead of the old messages under the new id.
    m_replies.reset();
    m_replyTicketId = ticketId;
    ApiResponse response = co_await m_service->getSupportReplyList(QString::number(ticketId));
    // Latest started wins: an older ticket's late answer never fills a newer screen.
    if (!self || !m_replyLoads.isCurrent(ticket))
        co_return;
    if (response.isOk()) {
        if (std::optional<RecordList<SupportReplyModel>> list = readRecord<RecordList<SupportReplyModel>>(response.body()))
            m_replies = std::move(list->items);
        else
            m_messages->showError(getTranslated("answer_unreadable"));
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    // Also reached after a failure, with `m_replies` still empty, so listeners learn that the load
    // has ended.
    notifyListeners();
}

QCoro::Task<MultipartResponse> SupportTicketController::sendReply(qint64 ticketId, QString message)
{
    if (isLoading)
        co_return refusedWhileSending();
    QPointer<SupportTicketController> self(this);
    const quint64 person = m_person;
    const QStringList sent = pickedImages;
    isLoading = true;
    notifyListeners();
    MultipartResponse response = co_await m_service->sendReply(QString::number(ticketId), std::move(message), sent);
    if (!self)
        co_return response;
    isLoading = false;
    if (person == m_person) {
        if (response.answered() && response.statusCode == 200) {
            // Done whichever conversation is open by now, because the sent pictures sit in the
            // list shared by all of them.
            dropSent(sent);
            // Reloaded only while this ticket's messages are the ones held: another
            // conversation opened since keeps its own.
            if (m_replyTicketId == ticketId)
                fireAndForget(getSupportTicketReplyList(ticketId), "Reload the ticket's messages");
        } else {
            reportUploadFailure(response);
        }
    }
    notifyListeners();
    co_return response;
}

QCoro::Task<> SupportTicketController::closeSupportTicket(qint64 ticketId)
{
    QPointer<SupportTicketController> self(this);
    const quint64 person = m_person;
    ApiResponse response = co_await m_service->closeSupportTicket(QString::number(ticketId));
    // A sign-out during the wait drops the answer whole: neither the toast nor the reload reaches
    // the next customer.
    if (!self || person != m_person)
        co_return;
    if (response.isOk()) {
        fireAndForget(getSupportTicketList(), "Reload the support tickets");
        m_messages->showSuccess(getTranslated("ticket_closed_successfully"));
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

void SupportTicketController::pickMultipleImage(bool isRemove, int index)
{
    if (isRemove) {
        // The default index of -1, or one past the end, removes nothing. takeAt() hands the path
        // over as it leaves the list, so the copy is released once.
        if (index >= 0 && index < pickedImages.size())
            m_heldPictures.release(pickedImages.takeAt(index));
    } else {
        const QStringList chosen = m_picker ? m_picker->pickImages() : QStringList();
        const HeldPictures::Prepared prepared = m_heldPictures.prepare(chosen);
        pickedImages << prepared.ready;
        // One message for the whole pick; the pictures that could be prepared have been added
        // already.
        if (prepared.unreadable)
            m_messages->showError(getTranslated("support_picture_unreadable"));
    }
    notifyListeners();
}

void SupportTicketController::setSelectedPriority(int index)
{
    // With four priorities, 0 to 3 are taken; any other index leaves the earlier choice as it was.
    if (index < 0 || index >= priorityList.size())
        return;
    selectedPriorityIndex = index;
    selectedPriorityLabel = getTranslated(priorityList.at(index));
    // The value is the untranslated key, such as "high", which is what gets sent; the label is for
    // display.
    selectedPriorityValue = priorityList.at(index);
    notifyListeners();
}

void SupportTicketController::setInitialSelectedPriority()
{
    // Does not notify, so the caller has to redraw or notify afterwards, as
    // forgetSignedOutPersonsData() does.
    selectedPriorityLabel = getTranslated("select_priority");
    selectedPriorityIndex = -1;
    selectedPriorityValue.clear();
}

void SupportTicketController::forgetSignedOutPersonsData()
{
    // Outdates the uploads and closings under way; the two lines below do the same for the list
    // and the conversation loads.
    ++m_person;
    m_listLoads.outdateAll();
    // Starts no request: taking a new number is enough to make an earlier load no longer the
    // current one.
    m_replyLoads.start();
    supportTicketList.reset();
    m_replies.reset();
    m_replyTicketId.reset();
    // The copies are released while their paths are still listed; clearing first would lose track
    // of them.
    for (const QString &path : std::as_const(pickedImages))
        m_heldPictures.release(path);
    pickedImages.clear();
    isLoading = false;
    setInitialSelectedPriority();
    notifyListeners();
}

void SupportTicketController::dropSent(const QStringList &sent)
{
    for (const QString &path : sent) {
        // False when the customer has removed the picture during the upload; its copy was released
        // then and is not released twice.
        if (pickedImages.removeOne(path))
            m_heldPictures.release(path);
    }
}

void SupportTicketController::reportUploadFailure(const MultipartResponse &response)
{
    m_messages->showError(ApiErrorHandler::getMessage(response));
}

#include "moc_support_ticket_controller.cpp"
