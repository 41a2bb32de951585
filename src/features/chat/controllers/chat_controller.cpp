/*
 * Holds the state behind the chat screens: two chat lists, their searches, the open conversation
 * and the attachments picked for the next message. Loading a list, a search or a page of messages
 * takes a ticket before the wait and drops the answer if a newer request or forget() has outdated
 * it, while a QPointer tells whether the controller still exists. A page of messages is parsed by
 * readPage, merged and grouped by day in takeInto, and moved into the members by adopt. Sending a
 * message reloads the first page if its conversation is still open. Message loads, searches and
 * sends share isLoading, so code that ends one of them may have to work the flag out again from
 * what is still running.
 */
#include "features/chat/controllers/chat_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "data/datasource/remote/exception/api_error_handler.h"
#include "helper/date_converter.h"
#include "helper/fire_and_forget.h"
#include "helper/image_size_checker.h"
#include "helper/message_sink.h"
#include "helper/record_list.h"
#include "helper/work_aside.h"
#include "localization/language_constrants.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

using namespace std::chrono_literals;
using ChatRecords::Chat;
using ChatRecords::ChatModel;
using ChatRecords::Message;
using ChatRecords::MessageBody;
using ChatRecords::MessageModel;

namespace {

// That is 1,800,000 ms. Both users of this limit treat a gap of exactly thirty minutes as a break
// between messages.
constexpr qint64 kThirtyMinutesMs = 30LL * 60 * 1000;

// The time of a message as the conversation shows it: read as UTC, in local time.
QDateTime localTimeOf(const std::optional<QString> &createdAt)
{
    // A missing time gives an invalid QDateTime, so callers test isValid() once for both a missing
    // and an unreadable time.
    return createdAt ? DateConverter::isoStringToLocalDate(*createdAt) : QDateTime();
}

// Goes through the same toLocal conversion as messageTime, so that weekdays of "now" and of a
// message can be compared.
QDateTime localNow() { return DateConverter::toLocal(DateConverter::now()); }

// What a rejected upload says: the backend's "message", else its status line.
QString rejectionText(const MultipartResponse &response)
{
    // A body that is not JSON, or a "message" that is missing, not a string or blank, falls
    // through to the status line. The trimming serves only the test; the text is returned as the
    // backend wrote it.
    if (std::optional<JsonDocument> body = JsonDocument::parse(response.body)) {
        const JsonValue message = body->root()["message"];
        if (message.isString() && !message.toString().trimmed().isEmpty())
            return message.toString();
    }
    // For example, status 413 with the reason "Payload Too Large" reads "413 Payload Too Large";
    // with no reason it is just "413".
    QString status = QString::number(response.statusCode);
    if (!response.reasonPhrase.isEmpty())
        status += QLatin1Char(' ') + response.reasonPhrase;
    return status;
}

// Gives a second send the shape of a failed request, so the caller of sendMessage handles it like
// other failures although nothing was sent.
MultipartResponse refusedSend()
{
    DioFailure failure;
    failure.kind = DioFailureKind::other;
    failure.typeName = QStringLiteral("SendInProgress");
    failure.message = QStringLiteral("A message is being sent already");
    MultipartResponse response;
    response.failure = std::move(failure);
    return response;
}

} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// may be kept. The entries have no leading dot; pickOtherFile passes them to the picker as they
// are.
const QStringList &ChatController::fileExtensions()
{
    static const QStringList extensions{QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("txt"),
                                        QStringLiteral("csv"), QStringLiteral("xls"),  QStringLiteral("xlsx"),
                                        QStringLiteral("rar"), QStringLiteral("tar"),  QStringLiteral("targz"),
                                        QStringLiteral("zip"), QStringLiteral("pdf")};
    return extensions;
}

// The picker may be null, in which case picking yields nothing. The service and the message sink
// are used without a check and must be set.
ChatController::ChatController(std::shared_ptr<ChatServiceInterface> service, std::shared_ptr<MessageSink> messages,
                               std::shared_ptr<ImagePicker> picker, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)),
      m_picker(std::move(picker))
{
}

ChatController::~ChatController() = default;

// Loads the first page of one list. Each slot has its own ticket counter, so loading one list does
// not outdate a load of the other. When the request fails or its answer cannot be read, the list
// already held stays in place.
QCoro::Task<> ChatController::getChatList(int index, bool reload)
{
    QPointer<ChatController> self(this);
    const int slot = slotOf(index);
    const quint64 ticket = m_listLoads[slot].start();
    if (reload)
        notifyListeners();
    ApiResponse response = co_await m_service->getChatList(ChatPartner::typeText(index), 1);
    // The order matters: m_listLoads is a member and may be read only once self shows that the
    // controller is still there.
    if (!self || !m_listLoads[slot].isCurrent(ticket))
        co_return;
    if (response.isOk()) {
        if (std::optional<ChatModel> model = readRecord<ChatModel>(response.body()))
            (slot == 0 ? deliveryManChatModel : sellerChatModel) = std::move(model);
        else
            m_messages->showError(getTranslated("answer_unreadable"));
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

// Empties the open conversation by moving its contents into a local Taken, which lets a large one
// be freed elsewhere. At 200 messages or fewer, the local is simply destroyed on return.
void ChatController::clearConversation()
{
    Taken gone;
    gone.model = std::move(messageModel);
    gone.dates = std::move(messageDates);
    gone.groups = std::move(messageGroups);
    gone.all = std::move(allMessages);
    gone.keys = std::move(m_messageKeys);
    gone.positions = std::move(m_datePositions);
    // Moving from an optional leaves it engaged, so the reset is what makes messageModel empty;
    // the clears likewise give the moved-from containers a definite state.
    messageModel.reset();
    messageDates.clear();
    messageGroups.clear();
    allMessages.clear();
    m_messageKeys.clear();
    m_datePositions.clear();
    // The revision rises here and in adopt, so a changed number means the held messages may have
    // changed.
    ++m_conversationRevision;
    // A long conversation's records take a frame of their own to free.
    if (gone.all.size() > 200)
        WorkAside::release(std::move(gone));
}

// Loads one page of a conversation. Offset 1 replaces the messages held, and any other offset adds
// to them. With reload false and the same conversation open, the old messages stay visible until
// the answer arrives.
QCoro::Task<> ChatController::getMessageList(qint64 id, int offset, bool reload, std::optional<int> userType)
{
    QPointer<ChatController> self(this);
    const Conversation conversation{ChatPartner::typeText(userType.value_or(userTypeIndex)), id};
    // Another conversation's messages never stay under this one's load.
    if (reload || m_openConversation != conversation)
        clearConversation();
    // Set before the wait, so that a call made meanwhile, or a send that finishes, compares
    // against the conversation being loaded. After forget() this is empty and differs from every
    // conversation, which makes the next load start clean.
    m_openConversation = conversation;
    const quint64 ticket = m_messageLoads.start();
    // Kept apart from isLoading, which searches and sends also write; outdateSearches and
    // sendMessage use it to restore isLoading without hiding a load that is still running.
    m_messageLoadPending = true;
    isLoading = true;
    ApiResponse response = co_await m_service->getMessageList(conversation.type, id, offset);
    // A later load (this conversation's or another's) owns the state now.
    if (!self || !m_messageLoads.isCurrent(ticket))
        co_return;
    if (!response.isOk()) {
        m_messageLoadPending = false;
        isLoading = false;
        ApiChecker::checkApi(*m_messages, response);
        notifyListeners();
        co_return;
    }
    // A long conversation (thousands of messages) is read and grouped beside the event
    // loop; the answer is kept alive by the copy the work holds.
    const qsizetype bytes = response.response ? response.response->rawBody.size() : 0;
    std::shared_ptr<Taken> read;
    if (WorkAside::worthIt(bytes)) {
        // Only readPage runs on the other thread, and it touches no member of the controller. The
        // ticket is tested again afterwards because a newer load may have started while the page
        // was being read.
        read = co_await QtConcurrent::run(readPage, response, offset);
        if (!self || !m_messageLoads.isCurrent(ticket))
            co_return;
    } else {
        read = readPage(response, offset);
    }
    // Reached only by the current load. An outdated one returns earlier and leaves the flag to the
    // load that replaced it.
    m_messageLoadPending = false;
    if (!read) {
        m_messages->showError(getTranslated("answer_unreadable"));
    } else if (offset == 1) {
        // The old messages go only now that the new page has been read, so an unreadable answer
        // does not wipe the conversation.
        clearConversation();
        // The model has to be moved separately, because adopt takes over the grouped messages but
        // not the model.
        messageModel = std::move(read->model);
        adopt(std::move(*read));
    } else {
        std::vector<Message> messages = read->model->message.value_or(std::vector<Message>());
        // For later pages messageModel describes just the latest page, with its total and offset,
        // while allMessages and the groups hold everything loaded so far.
        MessageModel model;
        model.totalSize = read->model->totalSize;
        model.offset = read->model->offset;
        model.message = messages;
        messageModel = std::move(model);
        takeIn(messages);
    }
    isLoading = false;
    notifyListeners();
}

namespace {

// A conversation's messages fall on a few days: each day's key is written once.
class DayKeys
{
public:
    // Gives the day heading of a message, for example "5 Mar,2024" for 2024-03-05T10:15:00Z, or an
    // empty string when the time is missing or unreadable.
    QString of(const std::optional<QString> &createdAt)
    {
        if (!createdAt)
            return {};
        // With a zone: that instant's UTC date. Without one: the date as written.
        const QDateTime time = DateConverter::parseIso8601(*createdAt);
        if (!time.isValid())
            return {};
        const QDate day = time.date();
        auto found = m_keys.constFind(day);
        if (found == m_keys.cend()) {
            // A fixed English locale keeps the keys the same whatever the system language. The
            // static is initialised safely even when readPage first gets here on a worker thread.
            static const QLocale english(QLocale::English, QLocale::UnitedStates);
            found = m_keys.insert(day, english.toString(day, QStringLiteral("d MMM,yyyy")));
        }
        return *found;
    }

private:
    QHash<QDate, QString> m_keys;
};

} // namespace

// Builds the same key as the grouping does, so the result can be looked up in messageDates. The
// DayKeys cache lasts for this one call, so takeInto keeps its own for a whole page.
QString ChatController::dateKeyOf(const std::optional<QString> &createdAt) { return DayKeys().of(createdAt); }

// Returns null when the body cannot be read as a page. For offsets other than 1 only the model is
// filled in, since merging needs the messages held by the controller and this may run on another
// thread.
std::shared_ptr<ChatController::Taken> ChatController::readPage(const ApiResponse &response, int offset)
{
    std::optional<MessageModel> page = readRecord<MessageModel>(response.body());
    if (!page)
        return nullptr;
    auto taken = std::make_shared<Taken>();
    // The first page replaces everything held: it is grouped here, whole.
    if (offset == 1)
        takeInto(*taken, page->message.value_or(std::vector<Message>()));
    // Moved last, because the grouping above still reads the messages from the page.
    taken->model = std::move(page);
    return taken;
}

// Adds a later page by lending the held messages to a Taken, extending it and adopting it back.
// There is no wait in between, so no other coroutine on this thread sees the members half empty.
void ChatController::takeIn(const std::vector<Message> &messages)
{
    Taken taken;
    taken.dates = std::move(messageDates);
    taken.all = std::move(allMessages);
    taken.keys = std::move(m_messageKeys);
    taken.positions = std::move(m_datePositions);
    // The groups are not lent along with the rest, as takeInto builds them again from all
    // messages.
    messageGroups.clear();
    takeInto(taken, messages);
    adopt(std::move(taken));
}

// Takes over everything except the model, which the caller sets itself. The five containers must
// come from the same Taken, since keys, positions and groups refer to one another by index.
void ChatController::adopt(Taken &&taken)
{
    messageDates = std::move(taken.dates);
    messageGroups = std::move(taken.groups);
    allMessages = std::move(taken.all);
    m_messageKeys = std::move(taken.keys);
    m_datePositions = std::move(taken.positions);
    ++m_conversationRevision;
}

// Appends the messages not yet held and rebuilds the groups. Afterwards keys[i] is the day of
// all[i], and positions maps each day to its index in dates and groups. Messages with the days A,
// B, A give dates [A, B] and groups [[first, third], [second]].
void ChatController::takeInto(Taken &into, const std::vector<Message> &messages)
{
    DayKeys days;
    // Filled from the messages already held, so repeats are found across pages as well as within
    // one. Messages without an id cannot be compared and are always added.
    QSet<qint64> held;
    for (const Message &message : std::as_const(into.all))
        if (message.id)
            held.insert(*message.id);
    for (const Message &message : messages) {
        // A page that repeats a message already held (the list moved on between pages)
        // does not show it twice.
        if (message.id && held.contains(*message.id))
            continue;
        if (message.id)
            held.insert(*message.id);
        QString key = days.of(message.createdAt);
        // A time that cannot be read keeps its message beside the one before it.
        if (key.isEmpty() && !into.keys.isEmpty())
            key = into.keys.constLast();
        // Days are listed in the order they first appear, not sorted. If the very first message
        // has no readable time, its key is empty and it gets a group of its own under an empty
        // date.
        if (!into.positions.contains(key)) {
            into.positions.insert(key, int(into.dates.size()));
            into.dates.append(key);
        }
        into.all.append(message);
        into.keys.append(key);
    }
    // One empty list per date has to exist before the loop, which reaches the groups by index.
    into.groups = QList<QList<Message>>(into.dates.size());
    for (qsizetype i = 0; i < into.all.size(); ++i)
        into.groups[into.positions.value(into.keys[i])].append(into.all[i]);
}

// Sends one message at a time. Only an answer with status 200 removes what was sent from the
// picked attachments; after a failure they stay picked, so the user can try again.
QCoro::Task<MultipartResponse> ChatController::sendMessage(MessageBody body, std::optional<int> userType)
{
    if (isSending)
        co_return refusedSend();
    QPointer<ChatController> self(this);
    // The person, the conversation and the attachments are fixed before the wait, because the user
    // may pick more, open another conversation or leave while the message is on its way.
    const quint64 person = m_people.current();
    const int partnerType = userType.value_or(userTypeIndex);
    const Conversation conversation{ChatPartner::typeText(partnerType), body.id};
    const QStringList images = pickedImages;
    const QList<PickedFile> files = pickedFiles.value_or(QList<PickedFile>());
    // Set before listeners are told and before the wait, so a second call from either point is
    // refused.
    isSending = true;
    isLoading = true;
    notifyListeners();
    MultipartResponse response = co_await m_service->sendMessage(body, conversation.type, images, files);
    // The person who sent it has left: the next one's state is not touched.
    if (!self || !m_people.isCurrent(person))
        co_return response;
    // Not reached when forget() ran during the wait. It has already reset isSending, and a new
    // send may have set it again since.
    isSending = false;
    if (response.answered() && response.statusCode == 200) {
        // Only a conversation that is still open is reloaded. The call passes reload as false, so
        // its messages stay on screen until the new first page replaces them.
        if (m_openConversation == conversation)
            fireAndForget(getMessageList(body.id, 1, false, userType), "Reload the conversation");
        // What was sent goes; anything picked meanwhile stays for the next message.
        for (const QString &image : images) {
            // removeOne takes out one entry per sent picture, so a path picked again during the
            // send keeps its newer entry.
            pickedImages.removeOne(image);
            lastPickedImages.removeOne(image);
            m_heldPictures.release(image);
        }
        QList<PickedFile> left = pickedFiles.value_or(QList<PickedFile>());
        for (const PickedFile &file : files)
            left.removeOne(file);
        pickedFiles = std::move(left);
        updateAllFlags();
    } else if (response.answered()) {
        m_messages->showError(rejectionText(response));
    } else {
        // Relies on a response that was not answered carrying a failure, as the one from
        // refusedSend does.
        m_messages->showError(ApiErrorHandler::getMessage(*response.failure));
    }
    // The reload started above has already run up to its first wait and set m_messageLoadPending,
    // so the loading state passes from the send to the reload without a gap.
    isLoading = m_messageLoadPending;
    notifyListeners();
    co_return response;
}

// Uses the seller's id when userTypeIndex is not 0 and the delivery man's otherwise. Without that
// id it returns an error at once, sends no request and shows nothing to the user.
QCoro::Task<ApiResponse> ChatController::seenMessage(std::optional<qint64> deliveryManId, std::optional<qint64> sellerId)
{
    QPointer<ChatController> self(this);
    const std::optional<qint64> id = userTypeIndex != 0 ? sellerId : deliveryManId;
    if (!id)
        co_return ApiResponse::withError(QStringLiteral("No conversation partner"));
    const quint64 person = m_people.current();
    ApiResponse response = co_await m_service->seenMessage(*id, ChatPartner::typeText(userTypeIndex));
    if (!self || !m_people.isCurrent(person))
        co_return response;
    if (!response.isOk())
        ApiChecker::checkApi(*m_messages, response);
    notifyListeners();
    co_return response;
}

QCoro::Task<> ChatController::searchChat(QString text, int flag)
{
    QPointer<ChatController> self(this);
    const int slot = flag == 0 ? 1 : 0; // flag 0 is the sellers' search
    // The counters are separate, so a new search outdates only an earlier one of the same type.
    const quint64 ticket = m_searches[slot].start();
    isLoading = true;
    sellerSearchModel.reset();
    isSearchComplete = false;
    notifyListeners();
    ApiResponse response = co_await m_service->searchChat(ChatPartner::typeText(slot), text);
    // A newer search of this type, or a box emptied meanwhile, owns what is shown.
    if (!self || !m_searches[slot].isCurrent(ticket))
        co_return;
    if (response.isOk()) {
        if (std::optional<RecordList<Chat>> found = readRecord<RecordList<Chat>>(response.body()))
            (slot == 0 ? deliveryManSearchModel : sellerSearchModel) = ChatModel::searchResult(std::move(found->items));
        else
            m_messages->showError(getTranslated("answer_unreadable"));
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    isLoading = false;
    // Set after a failed search too, since shownModel uses this flag to switch from the chat lists
    // to the search models.
    isSearchComplete = true;
    notifyListeners();
}

// Starting new tickets makes running searches return without touching any state. They will
// therefore not clear isLoading, so it is worked out here from the message load and the send that
// may still be running.
void ChatController::outdateSearches()
{
    m_searches[0].start();
    m_searches[1].start();
    isLoading = m_messageLoadPending || isSending;
}

// The index is the default partner type for getMessageList and sendMessage, and seenMessage uses
// it to choose between its two ids. Passing false for isUpdate changes it without telling
// listeners.
void ChatController::setUserTypeIndex(int index, bool isUpdate)
{
    userTypeIndex = index;
    if (isUpdate)
        notifyListeners();
}

void ChatController::resetIsSearchComplete()
{
    outdateSearches();
    isSearchComplete = false;
    notifyListeners();
}

void ChatController::showSuffixIcon(const QString &text)
{
    if (!text.isEmpty()) {
        isSuffixIconActive = true;
    } else {
        // An emptied box also ends searches that are still waiting; otherwise a late answer would
        // set isSearchComplete again and bring results back.
        outdateSearches();
        isSuffixIconActive = false;
        isSearchComplete = false;
    }
    notifyListeners();
}

QString ChatController::pictureFolder() const { return m_heldPictures.folder(); }

// Overwrites both flags from the pictures alone. Exactly maxAttachments pictures are still within
// the limit; one more exceeds it.
void ChatController::updateImageFlags()
{
    isFileCountExceeded = pickedImages.size() > maxAttachments;
    isFileSizeExceeded = ImageSize::getMultipleImageSizeFromXFile(pickedImages) > maxAttachmentMegabytes;
}

void ChatController::updateFileFlags()
{
    const QList<PickedFile> files = pickedFiles.value_or(QList<PickedFile>());
    QList<qint64> sizes;
    for (const PickedFile &file : files)
        sizes << file.size;
    isFileCountExceeded = files.size() > maxAttachments;
    isFileSizeExceeded = ImageSize::getMultipleFileSizeFromPlatformFiles(sizes) > maxAttachmentMegabytes;
}

// Both updates write the same two flags, so the result for the pictures is saved before the files
// overwrite it. Pictures and files are each measured against the full limit, and their counts and
// sizes are not added together.
void ChatController::updateAllFlags()
{
    updateImageFlags();
    const bool imagesOver = isFileCountExceeded;
    const bool imagesTooLarge = isFileSizeExceeded;
    updateFileFlags();
    isFileCountExceeded = isFileCountExceeded || imagesOver;
    isFileSizeExceeded = isFileSizeExceeded || imagesTooLarge;
}

void ChatController::pickMultipleImage(bool isRemove, int index)
{
    isFileSizeExceeded = false;
    isFileCountExceeded = false;
    if (isRemove) {
        // An index out of range removes nothing, but the flags are still worked out again and
        // listeners told.
        if (index >= 0 && index < pickedImages.size()) {
            const QString removed = pickedImages.takeAt(index);
            lastPickedImages.removeOne(removed);
            m_heldPictures.release(removed);
        }
    } else {
        const QStringList chosen = m_picker ? m_picker->pickImages() : QStringList();
        const HeldPictures::Prepared prepared = m_heldPictures.prepare(chosen);
        // lastPickedImages holds just the newest choice, while pickedImages collects all choices
        // until they are sent or removed.
        lastPickedImages = prepared.ready;
        pickedImages << lastPickedImages;
        if (prepared.unreadable)
            m_messages->showError(getTranslated("chat_picture_unreadable"));
    }
    updateImageFlags();
    notifyListeners();
}

void ChatController::pickOtherFile(bool isRemove, int index)
{
    isFileSizeExceeded = false;
    isFileCountExceeded = false;
    if (isRemove && pickedFiles) {
        if (index >= 0 && index < pickedFiles->size())
            pickedFiles->removeAt(index);
    } else if (!isRemove) {
        const QStringList chosen = m_picker ? m_picker->pickFiles(fileExtensions()) : QStringList();
        // Unlike pictures, a new choice of files replaces the earlier one, and an empty choice
        // drops it.
        if (chosen.isEmpty()) {
            pickedFiles.reset();
        } else {
            QList<PickedFile> files;
            for (const QString &path : chosen) {
                const QFileInfo info(path);
                files << PickedFile{info.fileName(), info.size(), path};
            }
            pickedFiles = std::move(files);
        }
    }
    updateFileFlags();
    notifyListeners();
}

// At most one message is selected: pressing it again clears the selection, and pressing another
// moves it there.
void ChatController::toggleOnClickMessage(const QString &id)
{
    if (isMessageSelected && selectedMessageId == id) {
        isMessageSelected = false;
        selectedMessageId.clear();
    } else {
        isMessageSelected = true;
        selectedMessageId = id;
    }
    notifyListeners();
}

// No value means the message is not the selected one, while an empty string means its time cannot
// be read. A message without an id passes the test whatever is selected.
std::optional<QString> ChatController::getOnPressChatTime(const Message &message) const
{
    const QString id = message.idText();
    if (id != selectedMessageId && !id.isEmpty())
        return std::nullopt;
    const QDateTime t = localTimeOf(message.createdAt);
    if (!t.isValid())
        return QString();
    const QDateTime now = localNow();
    const bool otherDay = t.date().dayOfWeek() != now.date().dayOfWeek();
    const int daysAgo = DateConverter::countDays(t);
    if (otherDay && daysAgo <= 7)
        return DateConverter::convertStringTimeToDate(t);
    // Reading createdAt without a check is fine here, because a missing one has already ended in
    // an invalid time above.
    if (otherDay || daysAgo > 7)
        return DateConverter::isoStringToLocalDateAndTime(*message.createdAt);
    return DateConverter::convert24HourTimeTo12HourTime(t);
}

namespace {

// The milliseconds name the same instant in any time zone, so numbers taken from a local time here
// can be compared with those from messageTime.
ChatController::MessageTime numbersOf(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    return {true, time.toMSecsSinceEpoch(), time.date().dayOfWeek()};
}

} // namespace

// Reduces a time to two numbers, so that a caller can convert each message once and use the result
// in both isChatTimeEmpty and differsFromPrevious.
ChatController::MessageTime ChatController::messageTime(const std::optional<QString> &createdAt)
{
    if (!createdAt)
        return {};
    // The instant from the UTC reading, the weekday from the local one: one conversion.
    const QDateTime utc = DateConverter::isoStringToUtcDate(*createdAt);
    const QDateTime local = DateConverter::toLocal(utc);
    if (!local.isValid())
        return {};
    return {true, utc.toMSecsSinceEpoch(), local.date().dayOfWeek()};
}

// Tells without building the text whether getChatTime would return an empty one. On the same
// weekday, 10:20 against 10:00 is 1,200,000 ms and gives true, while 10:30 reaches the limit and
// gives false. A valid time with no valid neighbour is always written.
bool ChatController::isChatTimeEmpty(const MessageTime &time, const MessageTime &otherTime)
{
    // Every other way through getChatTime writes a valid time.
    return !time.valid
           || (otherTime.valid && time.msecs - otherTime.msecs < kThirtyMinutesMs
               && time.weekday == otherTime.weekday);
}

QString ChatController::getChatTime(const std::optional<QString> &createdAt,
                                    const std::optional<QString> &otherCreatedAt) const
{
    const QDateTime t = localTimeOf(createdAt);
    if (!t.isValid())
        return {};
    const QDateTime other = localTimeOf(otherCreatedAt);
    if (!other.isValid())
        return DateConverter::isoStringToLocalDateAndTime(*createdAt);
    // A message close to its neighbour gets no time of its own. The test is shared with
    // isChatTimeEmpty, so the two answers cannot drift apart.
    if (isChatTimeEmpty(numbersOf(t), numbersOf(other)))
        return {};
    const QDateTime now = localNow();
    const int weekday = t.date().dayOfWeek();
    const int today = now.date().dayOfWeek();
    const int daysAgo = DateConverter::countDays(t);
    // With today a Wednesday (3), a message from the same day takes the inner return, and one from
    // nine days ago gets date and time. A weekday repeats only after seven days, so within five
    // days an equal weekday means today.
    if (weekday == today || daysAgo > 5) {
        if (weekday == today && daysAgo <= 5)
            return DateConverter::convert24HourTimeTo12HourTimeWithDay(t, true);
        return DateConverter::isoStringToLocalDateAndTimeConversation(*createdAt);
    }
    // Qt numbers weekdays from 1 for Monday to 7 for Sunday, so the day before Monday wraps round
    // to 7.
    const int yesterday = today == 1 ? 7 : today - 1;
    if (weekday == yesterday)
        return DateConverter::convert24HourTimeTo12HourTimeWithDay(t, false);
    return DateConverter::convertStringTimeToDate(t);
}

QString ChatController::getChatTimeWithPrevious(const Message &message, const Message *previous) const
{
    const MessageTime before = previous ? messageTime(previous->createdAt) : MessageTime();
    return differsFromPrevious(message, messageTime(message.createdAt), previous, before) ? QStringLiteral("Not-Same")
                                                                                           : QString();
}

// True when a message starts a new block. It joins the one before only if both times are readable,
// less than thirty minutes apart and on the same weekday, and both come from the same type of
// sender.
bool ChatController::differsFromPrevious(const Message &message, const MessageTime &time, const Message *previous,
                                         const MessageTime &previousTime)
{
    if (!previous || !previous->createdAt)
        return true;
    // The previous message is taken to be the later one: 10:40 before 10:05 gives 2,100,000 ms and
    // a new block. A negative difference never counts as a gap.
    if (!previousTime.valid || !time.valid || previousTime.msecs - time.msecs >= kThirtyMinutesMs)
        return true;
    return !(previousTime.weekday == time.weekday && isSameUserWithPreviousMessage(previous, message));
}

// Both messages must also have a message value, so one without it never joins its neighbour, even
// from the same sender type.
bool ChatController::isSameUserWithNextMessage(const Message &message, const Message *next)
{
    return next && message.senderType() == next->senderType() && message.message && next->message;
}

bool ChatController::isSameUserWithPreviousMessage(const Message *previous, const Message &message)
{
    return previous && previous->senderType() == message.senderType() && previous->message && message.message;
}

QCoro::Task<DownloadResult> ChatController::downloadFile(QString address, QString directory, QString filePath,
                                                         QString fileName)
{
    Q_UNUSED(directory);
    Q_UNUSED(filePath);
    SnackBarMessage notice;
    notice.text = getTranslated("downloading_notice");
    notice.duration = 1s;
    notice.background = QColor(0, 0, 0, 160);
    notice.centred = true;
    m_messages->showSnackBar(notice);
    // Nothing of the controller is used after this wait, so no QPointer check is needed here.
    DownloadResult result = co_await DesktopDownloadHelper::download(std::move(address), std::move(fileName));
    co_return result;
}

const std::optional<ChatModel> &ChatController::shownModel(int tab) const
{
    if (tab != 0)
        return isSearchComplete ? sellerSearchModel : sellerChatModel;
    return isSearchComplete ? deliveryManSearchModel : deliveryManChatModel;
}

// Chooses the model by the same rule as shownModel, so a position taken from the list on screen
// refers to the same chat here. The two must change together. A position outside the list is
// ignored and listeners are not told.
void ChatController::markOpened(int tab, int position)
{
    std::optional<ChatModel> &model = tab != 0 ? (isSearchComplete ? sellerSearchModel : sellerChatModel)
                                               : (isSearchComplete ? deliveryManSearchModel : deliveryManChatModel);
    if (!model || !model->chat || position < 0 || size_t(position) >= model->chat->size())
        return;
    (*model->chat)[size_t(position)].unseenMessageCount = 0;
    notifyListeners();
}

// Returns the controller to its starting state when the person changes. The tickets are renewed
// first, so that answers still on their way find themselves outdated and cannot refill what is
// cleared below.
void ChatController::forget()
{
    // This one outdates the waiting sendMessage and seenMessage calls, which compare the person
    // and not a load ticket.
    m_people.start();
    for (RequestGeneration &loads : m_listLoads)
        loads.start();
    for (RequestGeneration &searches : m_searches)
        searches.start();
    m_messageLoads.start();
    m_messageLoadPending = false;
    m_openConversation.reset();
    userTypeIndex = 0;
    deliveryManChatModel.reset();
    sellerChatModel.reset();
    deliveryManSearchModel.reset();
    sellerSearchModel.reset();
    isLoading = false;
    isSending = false;
    isSearchComplete = false;
    isSuffixIconActive = false;
    // The paths are dropped before the held pictures are cleared at the end, so no listener is
    // told of a path whose file is gone.
    pickedImages.clear();
    lastPickedImages.clear();
    pickedFiles.reset();
    isFileCountExceeded = false;
    isFileSizeExceeded = false;
    isMessageSelected = false;
    selectedMessageId.clear();
    clearConversation();
    // The folder and the pictures in it go.
    m_heldPictures.clear();
    notifyListeners();
}

#include "moc_chat_controller.cpp"
