#pragma once
#include "features/chat/domain/models/message_model.h"
#include "features/chat/domain/services/chat_service_interface.h"
#include "interface/image_picker.h"
#include "helper/change_notifier.h"
#include "helper/desktop_download_helper.h"
#include "helper/held_pictures.h"
#include "helper/request_generation.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// The chat's state for the whole run: the partner type of the inbox's tab, both
// conversation lists and their search results, the open conversation grouped by day,
// the pictures and files held for the next message with their limit flags, and the
// selected bubble.
//
// Loads that another can overtake keep only the latest answer: a list, a search of
// either type, and the open conversation's page (an answer for a conversation no
// longer open, or older than its latest load, changes nothing at all). A sign-in that
// ends forgets everything of the person who leaves (forget()).
class ChatController final : public ChangeNotifier
{
    Q_OBJECT
public:
    static constexpr int maxAttachments = 5;
    static constexpr double maxAttachmentMegabytes = 25.0;
    // Pictures go as JPEG of this quality.
    static constexpr int pictureQuality = 40;
    // What the file pick offers, in this order.
    static const QStringList &fileExtensions();

    using PicturePreparer = HeldPictures::Preparer;

    ChatController(std::shared_ptr<ChatServiceInterface> service, std::shared_ptr<MessageSink> messages,
                   std::shared_ptr<ImagePicker> picker, QObject *parent = nullptr);
    ~ChatController() override;

    // 0 delivery men, any other value sellers: the inbox's tab, and the partner type of
    // a conversation opened without one.
    int userTypeIndex = 0;
    std::optional<ChatRecords::ChatModel> deliveryManChatModel;
    std::optional<ChatRecords::ChatModel> sellerChatModel;
    std::optional<ChatRecords::ChatModel> deliveryManSearchModel;
    std::optional<ChatRecords::ChatModel> sellerSearchModel;
    // A page load, a send or a search runs.
    bool isLoading = false;
    // A send runs: a second one is refused until it ends.
    bool isSending = false;
    // A search has answered: the inbox shows the search results.
    bool isSearchComplete = false;
    // The inbox's search box holds text.
    bool isSuffixIconActive = false;
    // Pictures held for the next message (ready for the upload), in picking order.
    QStringList pickedImages;
    QStringList lastPickedImages;
    // Documents held for the next message; none when none were picked.
    std::optional<QList<PickedFile>> pickedFiles;
    bool isFileCountExceeded = false;
    bool isFileSizeExceeded = false;
    bool isMessageSelected = false;
    QString selectedMessageId;
    std::optional<ChatRecords::MessageModel> messageModel;
    // The open conversation's days, in order of first appearance, and at the same
    // position each day's messages in the order received.
    QStringList messageDates;
    QList<QList<ChatRecords::Message>> messageGroups;
    QList<ChatRecords::Message> allMessages;
    // Changes whenever the open conversation's messages do (held, dropped or taken in):
    // a view redraws them only then.
    quint64 conversationRevision() const { return m_conversationRevision; }

    // The first page of a partner type's conversations. What is shown stays until an
    // answer is read: a failed reload never empties the list.
    QCoro::Task<> getChatList(int index, bool reload = true);
    // A page of a conversation; without a type, the one of userTypeIndex. A reload drops
    // the messages held first (the conversation screen shows its placeholder).
    QCoro::Task<> getMessageList(qint64 id, int offset, bool reload = true, std::optional<int> userType = std::nullopt);
    // Uploads the message with the held attachments. Only a 200 drops them and reloads
    // the conversation (when it is still the open one); any other answer is told and
    // keeps them for another try. One at a time: a second call while one runs is
    // refused (its answer is a failure) and sends nothing.
    QCoro::Task<MultipartResponse> sendMessage(ChatRecords::MessageBody body, std::optional<int> userType = std::nullopt);
    // Marks the partner's messages seen: the seller id on the sellers' tab, else the
    // delivery man's. Without an id nothing is sent.
    QCoro::Task<ApiResponse> seenMessage(std::optional<qint64> deliveryManId, std::optional<qint64> sellerId);
    // Flag 0 searches the sellers, any other the delivery men. Either empties the
    // sellers' results when it starts (the inbox starts both at once); the delivery men's
    // stay until their own search answers. What a search replaces is gone: readers
    // copy what they keep, or read the model again after each change.
    QCoro::Task<> searchChat(QString text, int flag);
    void setUserTypeIndex(int index, bool isUpdate = true);
    void resetIsSearchComplete();
    void showSuffixIcon(const QString &text);
    // Adds pictures (re-encoded into the controller's own folder), or removes the one at
    // `index` (its file goes too).
    void pickMultipleImage(bool isRemove, int index = -1);
    // Picked files replace the held ones; a cancelled pick holds none. Or removes the one
    // at `index`.
    void pickOtherFile(bool isRemove, int index = -1);
    void toggleOnClickMessage(const QString &id);

    // Time texts, on DateConverter's clock and local zone.
    std::optional<QString> getOnPressChatTime(const ChatRecords::Message &message) const;
    QString getChatTime(const std::optional<QString> &createdAt, const std::optional<QString> &otherCreatedAt) const;
    QString getChatTimeWithPrevious(const ChatRecords::Message &message, const ChatRecords::Message *previous) const;
    static bool isSameUserWithNextMessage(const ChatRecords::Message &message, const ChatRecords::Message *next);
    static bool isSameUserWithPreviousMessage(const ChatRecords::Message *previous,
                                              const ChatRecords::Message &message);
    // A message's time as the conversation compares it (read as UTC, in local time), in
    // numbers: a conversation reads each message's time once, where comparing local times
    // reads the zone's rules at every step.
    struct MessageTime
    {
        bool valid = false;
        qint64 msecs = 0; // since the epoch
        int weekday = 0;  // of the local date, 1 (Monday) to 7
    };
    static MessageTime messageTime(const std::optional<QString> &createdAt);
    // The same decisions as the texts' from times already read: getChatTime(createdAt,
    // otherCreatedAt) is empty;
    static bool isChatTimeEmpty(const MessageTime &time, const MessageTime &otherTime);
    // getChatTimeWithPrevious(message, previous) is not empty.
    static bool differsFromPrevious(const ChatRecords::Message &message, const MessageTime &time,
                                    const ChatRecords::Message *previous, const MessageTime &previousTime);

    // Shows the short "Downloading...." notice, then saves the file into the Downloads
    // folder (DesktopDownloadHelper::download); the directory and path are not used.
    QCoro::Task<DownloadResult> downloadFile(QString address, QString directory, QString filePath, QString fileName);

    // The day a message belongs to: "d MMM,yyyy" (English months) of its time in UTC (a
    // time without a zone as written); empty when it cannot be read.
    static QString dateKeyOf(const std::optional<QString> &createdAt);

    // The list the inbox shows on a tab: the search results once a search answered,
    // else the conversations. Valid until the next change (a search or a load replaces
    // it).
    const std::optional<ChatRecords::ChatModel> &shownModel(int tab) const;
    // The conversation at `position` of the list shown on `tab` was opened: its unseen
    // count becomes 0.
    void markOpened(int tab, int position);

    // Everything of the person who leaves: lists, results, the conversation, the held
    // attachments (the re-encoded pictures deleted) and every load under way.
    void forget();

    // Where picked pictures are re-encoded; empty until the first pick.
    QString pictureFolder() const;
    void setPicturePreparer(PicturePreparer preparer) { m_heldPictures.setPreparer(std::move(preparer)); }
    // Where pictures and files are picked from (scenes hand pictures of their own).
    void setPicker(std::shared_ptr<ImagePicker> picker) { m_picker = std::move(picker); }

private:
    struct Conversation
    {
        QString type;
        qint64 id = 0;
        bool operator==(const Conversation &) const = default;
    };

    // A page as read, and the conversation it leaves grouped by day.
    struct Taken
    {
        std::optional<ChatRecords::MessageModel> model;
        QStringList dates;
        QList<QList<ChatRecords::Message>> groups;
        QList<ChatRecords::Message> all;
        QStringList keys;
        QHash<QString, int> positions;
    };

    static int slotOf(int index) { return index == 0 ? 0 : 1; }
    void takeIn(const std::vector<ChatRecords::Message> &messages);
    // Adds `messages` to what `into` holds (any thread: it reads nothing else).
    static void takeInto(Taken &into, const std::vector<ChatRecords::Message> &messages);
    // A page's answer read (any thread); the first page grouped whole. Null when it
    // does not read.
    static std::shared_ptr<Taken> readPage(const ApiResponse &response, int offset);
    // The conversation becomes `taken` (the page's model aside).
    void adopt(Taken &&taken);
    void clearConversation();
    void updateImageFlags();
    void updateFileFlags();
    // After a send: either kind over its limits.
    void updateAllFlags();
    // Searches under way are outdated; the loading flag stays up only for what still runs.
    void outdateSearches();

    std::shared_ptr<ChatServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<ImagePicker> m_picker;
    HeldPictures m_heldPictures{pictureQuality};

    // The person whose chat this is: a sign-in that ends starts a new one.
    RequestGeneration m_people;
    RequestGeneration m_listLoads[2];
    RequestGeneration m_searches[2];
    RequestGeneration m_messageLoads;
    bool m_messageLoadPending = false;
    std::optional<Conversation> m_openConversation;
    // The day of each message of allMessages, and each day's position in messageDates.
    QStringList m_messageKeys;
    QHash<QString, int> m_datePositions;
    quint64 m_conversationRevision = 0;
};
