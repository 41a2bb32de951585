// The chat's requests and controller against the fake backend: every request as sent,
// the upload's parts, the day groups and time texts on an injected clock and zone, the
// pickers, and the faults mended (a rejected or unanswered send keeps its attachments,
// a stalled one gives up, a late answer of another conversation or an older search
// changes nothing, a sign-out forgets everything of the person who leaves).
#include "features/chat/controllers/chat_controller.h"
#include "helper/date_converter.h"
#include "helper/json_full.h"
#include "helper/message_sink.h"
#include "localization/language_constrants.h"

#include "chat_test_setup.h"
#include "controller_fixture.h"
#include "misbehaving_server.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace ChatRecords;

namespace {

// The chat paths end in a slash so that tests can append the type, "seller" or "delivery-man", and
// for messages the other party's id as well.
const QString kList = QStringLiteral("/api/v1/customer/chat/list/");
const QString kMessages = QStringLiteral("/api/v1/customer/chat/get-messages/");
const QString kSearch = QStringLiteral("/api/v1/customer/chat/search/");
const QString kSeen = QStringLiteral("/api/v1/customer/chat/seen-message/");
const QString kSend = QStringLiteral("/api/v1/customer/chat/send-message/");

// The same number serves as chat id and seller id, so a test can tell whose answer a model holds
// by reading sellerId of its first chat.
Json chatJson(qint64 sellerId, const std::string &name)
{
    return Json{{"id", sellerId},
                {"seller_id", sellerId},
                {"message", "Hello from " + name},
                {"created_at", "2026-03-02T10:00:00.000000Z"},
                {"seller_info", Json{{"shops", Json::array({Json{{"name", name}}})}}},
                {"unseen_message_count", 1}};
}

// total_size follows the number of chats given, so an empty vector makes a valid, empty list.
// Limit and offset are sent as text.
Json listJson(const std::vector<Json> &chats)
{
    Json list = Json::array();
    for (const Json &chat : chats)
        list.push_back(chat);
    return Json{{"total_size", list.size()}, {"limit", "10"}, {"offset", "1"}, {"chat", list}};
}

// The time and the text are Json values and not strings, so a caller can also pass null or another
// type. The two sender flags are opposites of each other.
Json messageJson(qint64 id, const Json &createdAt, const Json &text = "hi", bool byCustomer = true)
{
    return Json{{"id", id},
                {"message", text},
                {"sent_by_customer", byCustomer},
                {"sent_by_seller", !byCustomer},
                {"created_at", createdAt}};
}

// The offset is sent back as text, and dayGroups() later expects the model to hold the number of
// the last page in that form.
Json pageJson(const Json &messages, int offset = 1)
{
    return Json{{"total_size", messages.size()}, {"limit", "3000"}, {"offset", std::to_string(offset)},
                {"message", messages}};
}

// "1,2|3": the ids of each group, groups in order.
QString groupsText(const ChatController &chats)
{
    QStringList groups;
    for (const QList<Message> &group : chats.messageGroups) {
        QStringList ids;
        for (const Message &message : group)
            ids << message.idText();
        groups << ids.join(QLatin1Char(','));
    }
    return groups.join(QLatin1Char('|'));
}

// QImage::save() picks the format from the last suffix, so "b.webp.png" is written as PNG. The
// colour is partly transparent, which JPEG cannot store, so the re-encoding also has to cope with
// an alpha channel.
QString writePicture(const QString &folder, const QString &name, QSize size = QSize(40, 30))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(20, 120, 200, 180));
    const QString path = QDir(folder).filePath(name);
    image.save(path);
    return path;
}

// The content is written first and the file is then stretched to the wanted size, which gives
// files of many megabytes without building them in memory. A size below the content's length
// changes nothing: size 0 with "%PDF-1.4 terms" leaves all 14 bytes.
QString writeFile(const QString &folder, const QString &name, qint64 size, const QByteArray &content = {})
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    if (size > content.size())
        file.resize(size);
    return path;
}

// A stand-in for the re-encoder: a file of the picture's size in the controller's folder.
ChatController::PicturePreparer sameSizeCopy()
{
    // The copy has the right length but no picture data, which is enough for tests of size and
    // count limits. It keeps the source's file name, so two sources with the same name would share
    // one copy. A copy that cannot be opened gives nullopt.
    return [](const QString &source, const QString &folder) -> std::optional<QString> {
        const QString path = QDir(folder).filePath(QFileInfo(source).fileName());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return std::nullopt;
        file.resize(QFileInfo(source).size());
        return path;
    };
}

} // namespace

// Each test starts a backend of its own, registers the answers it needs and builds a fresh
// controller with chats(). A call is either awaited with QCoro::waitFor or, for tests about late
// answers, kept as a running task while the backend holds its response. releaseHeld() then lets
// the old answer arrive after newer state is in place, and the test checks that the newer state
// stands.
class TestChatController : public QObject, private ControllerFixture
{
    Q_OBJECT

    std::unique_ptr<ChatsUnderTest> chats(std::chrono::milliseconds limit = ChatRepository::defaultUploadInactivityLimit)
    {
        // The limit is how long an upload may go without progress before it is given up. Tests
        // that do not care about it use the repository's default.
        return makeUnderTest<ChatsUnderTest>(limit);
    }
    void serveMessages(const QString &path, const Json &page, bool held = false)
    {
        // The page and the flag are captured by value because the handler runs after this function
        // has returned. A held response has reached the backend as a request but is not answered
        // until releaseHeld().
        m_backend->on("GET", path, [page, held](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(page);
            response.held = held;
            return response;
        });
    }

private Q_SLOTS:
    void init() { QVERIFY(startBackend()); }

    void cleanup()
    {
        // Held answers are let go before the backend stops, since a test that failed halfway may
        // have left some waiting.
        m_backend->releaseHeld();
        stopBackend();
        // The clock and the zone are set through static functions and outlast a test. Without this
        // reset, a later test would go on living on 11 March 2024 at +3.
        DateConverter::setClock({});
        DateConverter::setLocalZone(std::nullopt);
    }

    // Every request as the backend receives it.
    void requests_data()
    {
        // The operation number selects the case in the switch of requests(), so a new row needs a
        // matching case there.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("body");

        QTest::newRow("delivery men's list") << 0 << QByteArray("GET") << kList + "delivery-man" << "limit=10&offset=1"
                                             << QString();
        QTest::newRow("sellers' list") << 1 << QByteArray("GET") << kList + "seller" << "limit=10&offset=1" << QString();
        QTest::newRow("a delivery man's messages, page 2")
            << 2 << QByteArray("GET") << kMessages + "delivery-man/12" << "limit=3000&offset=2" << QString();
        // No type is passed for this row, so the path must follow the user type set beforehand:
        // index 1 gives "seller".
        QTest::newRow("messages of the current type")
            << 3 << QByteArray("GET") << kMessages + "seller/0" << "limit=3000&offset=1" << QString();
        // Both seen rows make the same call, seenMessage(5, 9). On the sellers' tab the second
        // argument goes out as the id, on the delivery men's tab the first one does.
        QTest::newRow("seen on the sellers' tab") << 4 << QByteArray("POST") << kSeen + "seller" << QString()
                                                  << R"({"id":9})";
        QTest::newRow("seen on the delivery men's tab") << 5 << QByteArray("POST") << kSeen + "delivery-man"
                                                        << QString() << R"({"id":5})";
        // The search flag counts the opposite way from the user type: flag 0 searches sellers,
        // while getChatList(0) loads the delivery men. Mixing the two numberings swaps the tabs.
        QTest::newRow("search flag 0: sellers") << 6 << QByteArray("GET") << kSearch + "seller" << "search=ali"
                                                << QString();
        QTest::newRow("search flag 1: delivery men") << 7 << QByteArray("GET") << kSearch + "delivery-man"
                                                     << "search=ali" << QString();
    }
    void requests()
    {
        QFETCH(int, operation);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QString, body);
        // An empty object answers whatever path the controller asks for, so a wrong path shows up
        // in the comparison below and not as an unanswered route.
        m_backend->on("*", QStringLiteral("/api/v1/customer/chat/*"),
                      [](const RecordedRequest &) { return FakeResponse::json(Json::object()); });
        auto t = chats();
        ChatController &c = *t->controller;
        switch (operation) {
        case 0: QCoro::waitFor(c.getChatList(0)); break;
        case 1: QCoro::waitFor(c.getChatList(1)); break;
        case 2: QCoro::waitFor(c.getMessageList(12, 2, true, 0)); break;
        case 3:
            c.setUserTypeIndex(1);
            QCoro::waitFor(c.getMessageList(0, 1));
            break;
        case 4:
            c.setUserTypeIndex(1);
            QCoro::waitFor(c.seenMessage(5, 9));
            break;
        case 5: QCoro::waitFor(c.seenMessage(5, 9)); break;
        case 6: QCoro::waitFor(c.searchChat(QStringLiteral("ali"), 0)); break;
        case 7: QCoro::waitFor(c.searchChat(QStringLiteral("ali"), 1)); break;
        }
        const QList<RecordedRequest> sent = m_backend->requests();
        // Exactly one request is expected, so a duplicate or a follow-up request fails the row
        // too.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, method);
        QCOMPARE(sent.first().path, path);
        QCOMPARE(sent.first().rawQuery, query);
        // An empty body column means that the body is not checked, as in the GET rows.
        if (!body.isEmpty())
            QCOMPARE(QString::fromStdString(sent.first().json().dump()), body);
        QVERIFY(sent.first().hasHeader("lang"));
    }

    void searchTextTravelsIntact()
    {
        m_backend->onJson("GET", kSearch + "seller", Json::array());
        auto t = chats();
        // Each special character would damage a query that is not encoded: "+" is commonly read as
        // a space, "&" starts another parameter and "#" ends the query. The raw check for %2B
        // proves that the plus was escaped and not merely decoded kindly by the fake backend.
        const QString text = QStringLiteral("a+b&c #");
        QCoro::waitFor(t->controller->searchChat(text, 0));
        const RecordedRequest sent = m_backend->requests().first();
        QCOMPARE(sent.queryValue(QStringLiteral("search")), text);
        QVERIFY(sent.rawQuery.contains(QLatin1String("%2B")));
        QVERIFY(t->controller->isSearchComplete);
        // A search that finds nothing leaves a model that is present but empty. A missing model
        // means that no results are held, and other tests rely on that difference.
        QVERIFY(t->controller->sellerSearchModel && t->controller->sellerSearchModel->isEmpty());
    }

    void seenWithoutAnIdSendsNothing()
    {
        auto t = chats();
        // The recorder sits on the transport itself, so it sees a request as it leaves. On the
        // sellers' tab the missing second argument is the id that would have been sent, and the
        // call must end with an error response, without a request and without a toast.
        auto sent = SentRequests::attachTo(t->dio->transport());
        t->controller->setUserTypeIndex(1);
        const ApiResponse response = QCoro::waitFor(t->controller->seenMessage(5, std::nullopt));
        QVERIFY(!response.isOk());
        QCOMPARE(sent->paths().size(), 0);
        QVERIFY(t->messages->toasts.isEmpty());
    }

    void uploadParts()
    {
        m_backend->onJson("POST", kSend + "seller", Json{{"message", "sent"}});
        serveMessages(kMessages + "seller/9", pageJson(Json::array()));
        auto t = chats();
        const QString pictures = m_dir->filePath(QStringLiteral("upload"));
        QDir().mkpath(pictures);
        // Each inner list is the answer to one opening of the picker, so both pictures here come
        // from a single pick. Once the answers run out, the picker behaves as if the customer had
        // cancelled.
        t->picker->manyAnswers = {{writePicture(pictures, QStringLiteral("a.png")),
                                   writePicture(pictures, QStringLiteral("b.webp.png"))}};
        const QByteArray content("%PDF-1.4 terms");
        t->picker->fileAnswers = {{writeFile(pictures, QStringLiteral("terms.pdf"), 0, content)}};
        t->controller->pickMultipleImage(false);
        t->controller->pickOtherFile(false);
        QCOMPARE(t->controller->pickedImages.size(), 2);
        // The type is passed explicitly as 1, so the upload goes to the seller path although the
        // current user type was not changed.
        const MultipartResponse response =
            QCoro::waitFor(t->controller->sendMessage(MessageBody{9, QStringLiteral("hello")}, 1));
        QCOMPARE(response.statusCode, 200);

        const QList<RecordedRequest> uploads = m_backend->requestsTo(kSend + "seller");
        QCOMPARE(uploads.size(), 1);
        const RecordedRequest &sent = uploads.first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-5"));
        // An upload carries the sign-in token but neither of these two headers, unlike the plain
        // requests checked in requests(), where "lang" must be present.
        QVERIFY(!sent.hasHeader("lang"));
        QVERIFY(!sent.hasHeader("Accept"));
        const QList<MultipartPart> parts = sent.multipartParts();
        QStringList names;
        for (const MultipartPart &part : parts)
            names << QString::fromUtf8(part.name());
        // The order is part of the contract: the two text fields first, then the pictures, then
        // the files. The index checks below depend on it.
        QCOMPARE(names, (QStringList{"id", "message", "image[]", "image[]", "file[]"}));
        QCOMPARE(parts[0].body, QByteArray("9"));
        QCOMPARE(parts[1].body, QByteArray("hello"));
        QVERIFY(!parts[0].hasFileName());
        // Just the last suffix is replaced by the conversion, so "b.webp.png" becomes "b.webp.jpg"
        // and not "b.jpg".
        QCOMPARE(parts[2].fileName(), QByteArray("a.jpg"));
        QCOMPARE(parts[3].fileName(), QByteArray("b.webp.jpg"));
        // The declared type says little about the bytes, so the content is checked as well: a JPEG
        // stream begins with FF D8.
        for (int i : {2, 3}) {
            QCOMPARE(parts[i].header("Content-Type"), QByteArray("image/jpg"));
            QVERIFY(parts[i].body.startsWith("\xFF\xD8")); // sent as JPEG
        }
        QCOMPARE(parts[4].fileName(), QByteArray("terms.pdf"));
        QCOMPARE(parts[4].header("Content-Type"), QByteArray("application/octet-stream"));
        // Other files travel unchanged, with a generic content type and their own name. Only
        // pictures are converted.
        QCOMPARE(parts[4].body, content);
    }

    void aPictureAloneSendsAnEmptyMessage()
    {
        m_backend->onJson("POST", kSend + "delivery-man", Json{{"message", "sent"}});
        auto t = chats();
        t->picker->manyAnswers = {{writePicture(m_dir->path(), QStringLiteral("only.png"))}};
        t->controller->pickMultipleImage(false);
        // No text and no type are given. The "message" part must still be sent, with an empty
        // body, and the path falls back to the current type, which is delivery men on a new
        // controller.
        QCoro::waitFor(t->controller->sendMessage(MessageBody{3, std::nullopt}));
        const QList<MultipartPart> parts = m_backend->requestsTo(kSend + "delivery-man").first().multipartParts();
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[1].name(), QByteArray("message"));
        QCOMPARE(parts[1].body, QByteArray());
        QCOMPARE(parts[2].name(), QByteArray("image[]"));
        QCOMPARE(parts[2].header("Content-Type"), QByteArray("image/jpg"));
    }

    // A 200 drops what was sent (the re-encoded pictures deleted) and reloads the open
    // conversation while it still shows the old messages.
    void aSentMessageReloadsItsConversation()
    {
        m_backend->onJson("POST", kSend + "seller", Json{{"message", "sent"}});
        serveMessages(kMessages + "seller/9", pageJson(Json::array({messageJson(1, "2026-03-02T10:00:00Z")})));
        auto t = chats();
        ChatController &c = *t->controller;
        c.setUserTypeIndex(1);
        // Opening the conversation accounts for the first request to this path, so the count of 2
        // further down stands for this one plus the reload.
        QCoro::waitFor(c.getMessageList(9, 1));
        t->picker->manyAnswers = {{writePicture(m_dir->path(), QStringLiteral("sent.png"))}};
        t->picker->fileAnswers = {{writeFile(m_dir->path(), QStringLiteral("list.txt"), 10)}};
        c.pickMultipleImage(false);
        c.pickOtherFile(false);
        const QString copy = c.pickedImages.first();
        // The copy must exist before the send, otherwise its absence afterwards would prove
        // nothing.
        QVERIFY(QFileInfo::exists(copy));
        QCoro::waitFor(c.sendMessage(MessageBody{9, QStringLiteral("hi")}));
        QVERIFY(c.pickedImages.isEmpty());
        QVERIFY(c.lastPickedImages.isEmpty());
        // After a successful send the optional still holds a list, now empty. After a cancelled
        // pick or forget() it holds no list at all.
        QVERIFY(c.pickedFiles && c.pickedFiles->isEmpty());
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("list.txt")))); // the customer's own file stays
        // The reload may still be under way when sendMessage() finishes, so the count and the
        // loading flag are polled.
        QTRY_COMPARE(m_backend->countTo(kMessages + "seller/9"), 2);
        QTRY_VERIFY(!c.isLoading);
        // The reload returns the same message again. The size stays at 1 because the repeated
        // message is not added a second time.
        QCOMPARE(int(c.allMessages.size()), 1);
        QVERIFY(t->messages->toasts.isEmpty());
    }

    // A refused upload is told and keeps its attachments for another try.
    void aRefusedSendKeepsItsAttachments_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("told");

        // A JSON body with a "message" is quoted to the customer. The other two rows have no such
        // text, being errors without a top-level message or a web page, so the status code and its
        // reason phrase are shown instead.
        QTest::newRow("500 with a message") << 500 << QByteArray(R"({"message":"Server is busy"})")
                                            << QByteArray("application/json") << "Server is busy";
        QTest::newRow("403 with errors only") << 403 << QByteArray(R"({"errors":[{"code":"id","message":"x"}]})")
                                              << QByteArray("application/json") << "403 Forbidden";
        QTest::newRow("500 as a web page") << 500 << QByteArray("<html>down</html>") << QByteArray("text/html")
                                           << "500 Internal Server Error";
    }
    void aRefusedSendKeepsItsAttachments()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(QString, told);
        m_backend->on("POST", kSend + "seller",
                      [=](const RecordedRequest &) { return FakeResponse::text(body, status, type); });
        serveMessages(kMessages + "seller/9", pageJson(Json::array()));
        auto t = chats();
        ChatController &c = *t->controller;
        c.setUserTypeIndex(1);
        // The conversation is opened first so that a reload would be noticed: the count of 1 at
        // the end is this load alone, and a refused send must not add another.
        QCoro::waitFor(c.getMessageList(9, 1));
        t->picker->manyAnswers = {{writePicture(m_dir->path(), QStringLiteral("kept.png"))}};
        c.pickMultipleImage(false);
        const QStringList held = c.pickedImages;
        const MultipartResponse response = QCoro::waitFor(c.sendMessage(MessageBody{9, QStringLiteral("hi")}));
        QCOMPARE(response.statusCode, status);
        QCOMPARE(t->messages->errorTexts(), QStringList{told});
        QCOMPARE(c.pickedImages, held);
        // Keeping the path in the list is not enough for a retry, so the re-encoded file behind it
        // must still be on disk.
        QVERIFY(QFileInfo::exists(held.first()));
        QVERIFY(!c.isLoading);
        QVERIFY(!c.isSending);
        QCOMPARE(m_backend->countTo(kMessages + "seller/9"), 1);
    }

    // No answer at all, refused or stalled past the limit: the transport's text, the
    // composer free again, the attachments kept.
    void anUnansweredSendKeepsItsAttachments_data()
    {
        // The two rows fail in different ways. "refused" connects to a closed port and fails at
        // once, while "stalled" reaches a server that does not reply and ends through the
        // inactivity limit.
        QTest::addColumn<bool>("stall");
        QTest::newRow("refused") << false;
        QTest::newRow("stalled") << true;
    }
    void anUnansweredSendKeepsItsAttachments()
    {
        QFETCH(bool, stall);
        MisbehavingServer server(MisbehavingServer::Mode::Stall);
        QVERIFY(server.start());
        const QString url = stall ? server.baseUrl() : FakeBackend::closedPortUrl();
        // The controller is built directly because it must talk to another address than the
        // fixture's backend. The limit of 200 ms lets the stalled row end quickly instead of
        // waiting for the default limit.
        ChatsUnderTest t(url, settingsPath(), std::chrono::milliseconds(200));
        t.picker->fileAnswers = {{writeFile(m_dir->path(), QStringLiteral("quote.pdf"), 100)}};
        t.controller->pickOtherFile(false);
        const MultipartResponse response = QCoro::waitFor(t.controller->sendMessage(MessageBody{4, QStringLiteral("x")}));
        // answered() separates this case from a refusal by the server: there is no HTTP status to
        // report, so the one error shown has to come from the transport.
        QVERIFY(!response.answered());
        QCOMPARE(t.messages->errorTexts().size(), 1);
        QVERIFY(!t.messages->errorTexts().first().isEmpty());
        QVERIFY(!t.controller->isLoading);
        QVERIFY(!t.controller->isSending);
        QCOMPARE(t.controller->pickedFiles->size(), 1);
        // A single connection shows that a stalled upload is not repeated behind the customer's
        // back, which could send the message twice.
        if (stall)
            QCOMPARE(server.connections, 1);
    }

    // One send at a time: a second one while the first runs sends nothing.
    void oneSendAtATime()
    {
        m_backend->on("POST", kSend + "seller", [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json{{"message", "sent"}});
            response.held = true;
            return response;
        });
        auto t = chats();
        ChatController &c = *t->controller;
        // The first send is started but not awaited, and its task is kept to be finished later.
        // Waiting for the held request below makes sure it is truly on its way before the second
        // send is tried.
        auto first = c.sendMessage(MessageBody{9, QStringLiteral("one")}, 1);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QVERIFY(c.isSending && c.isLoading);
        // The second call returns immediately with an unanswered response. It must not clear
        // isSending, since that flag belongs to the first send, nor tell the customer anything.
        const MultipartResponse second = QCoro::waitFor(c.sendMessage(MessageBody{9, QStringLiteral("two")}, 1));
        QVERIFY(!second.answered());
        QVERIFY(c.isSending);
        m_backend->releaseHeld();
        QCOMPARE(QCoro::waitFor(std::move(first)).statusCode, 200);
        QCOMPARE(m_backend->countTo(kSend + "seller"), 1);
        QVERIFY(!c.isSending);
        QVERIFY(t->messages->toasts.isEmpty());
    }

    // A's answer, late, after B was opened: nothing changes, not even the loading flag.
    void aLateAnswerOfAnotherConversation()
    {
        serveMessages(kMessages + "seller/1", pageJson(Json::array({messageJson(10, "2026-03-01T10:00:00Z")})), true);
        serveMessages(kMessages + "seller/2", pageJson(Json::array({messageJson(20, "2026-03-02T10:00:00Z")})));
        auto t = chats();
        ChatController &c = *t->controller;
        c.setUserTypeIndex(1);
        // A's request has to reach the backend before B is opened, hence the wait for heldCount().
        // Otherwise the two requests could arrive in the other order and the test would not cover
        // a late answer.
        auto a = c.getMessageList(1, 1);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QCoro::waitFor(c.getMessageList(2, 1));
        QCOMPARE(c.allMessages.first().idText(), QStringLiteral("20"));
        QVERIFY(!c.isLoading);
        // The spy is created after B has loaded, so any signal it counts can come just from A's
        // late answer.
        QSignalSpy changed(&c, &ChangeNotifier::changed);
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(a));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(int(c.allMessages.size()), 1);
        QCOMPARE(c.allMessages.first().idText(), QStringLiteral("20"));
        // Had A's message been merged in, its own day, "1 Mar,2026", would appear among the
        // headings.
        QCOMPARE(c.messageDates, QStringList{QStringLiteral("2 Mar,2026")});
        QVERIFY(!c.isLoading);
    }

    // A send in A that answers once B is open does not reload A into B's screen.
    void aSendAnsweredAfterAnotherConversationOpened()
    {
        m_backend->on("POST", kSend + "seller", [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json{{"message", "sent"}});
            response.held = true;
            return response;
        });
        serveMessages(kMessages + "seller/1", pageJson(Json::array({messageJson(10, "2026-03-01T10:00:00Z")})));
        serveMessages(kMessages + "seller/2", pageJson(Json::array({messageJson(20, "2026-03-02T10:00:00Z")})));
        auto t = chats();
        ChatController &c = *t->controller;
        c.setUserTypeIndex(1);
        QCoro::waitFor(c.getMessageList(1, 1));
        // This send takes its type from the current user type, set to sellers above, and stays
        // unanswered while the second conversation is opened.
        auto send = c.sendMessage(MessageBody{1, QStringLiteral("to A")});
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QCoro::waitFor(c.getMessageList(2, 1));
        m_backend->releaseHeld();
        QCOMPARE(QCoro::waitFor(std::move(send)).statusCode, 200);
        // The one request for A is the load that opened it. A reload triggered by the late success
        // would make it 2 and could put message 10 on B's screen.
        QCOMPARE(m_backend->countTo(kMessages + "seller/1"), 1);
        QCOMPARE(c.allMessages.first().idText(), QStringLiteral("20"));
        QVERIFY(!c.isLoading);
    }

    // An older search pair answering after a newer one, or after the box was emptied,
    // changes nothing.
    void anOlderSearchChangesNothing()
    {
        // Only the "old" text is held, so the newer searches overtake the older ones. The seller
        // id tells the answers apart: 1 comes from the old search, 2 from the new one.
        m_backend->on("GET", kSearch + "*", [](const RecordedRequest &request) {
            const bool old = request.queryValue(QStringLiteral("search")) == QLatin1String("old");
            FakeResponse response =
                FakeResponse::json(Json::array({chatJson(old ? 1 : 2, old ? "Old shop" : "New shop")}));
            response.held = old;
            return response;
        });
        auto t = chats();
        ChatController &c = *t->controller;
        auto oldSellers = c.searchChat(QStringLiteral("old"), 0);
        auto oldMen = c.searchChat(QStringLiteral("old"), 1);
        // Both old requests must be waiting at the backend before the new pair starts, one for
        // sellers and one for delivery men.
        QTRY_COMPARE(m_backend->heldCount(), 2);
        // Submitted as the inbox does, both at once: a delivery men's search started after
        // the sellers' answered would empty the sellers' results.
        auto newSellers = c.searchChat(QStringLiteral("new"), 0);
        auto newMen = c.searchChat(QStringLiteral("new"), 1);
        QCoro::waitFor(std::move(newSellers));
        QCoro::waitFor(std::move(newMen));
        QVERIFY(c.sellerSearchModel && c.sellerSearchModel->chat && c.deliveryManSearchModel);
        QCOMPARE(c.sellerSearchModel->chat->front().sellerId.value_or(0), 2);
        QSignalSpy changed(&c, &ChangeNotifier::changed);
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(oldSellers));
        QCoro::waitFor(std::move(oldMen));
        // Zero signals means that the old answers were dropped entirely, not applied and then
        // corrected.
        QCOMPARE(changed.size(), 0);
        QVERIFY(c.sellerSearchModel && c.sellerSearchModel->chat);
        QVERIFY(c.deliveryManSearchModel && c.deliveryManSearchModel->chat);
        QCOMPARE(c.sellerSearchModel->chat->front().sellerId.value_or(0), 2);
        QCOMPARE(c.deliveryManSearchModel->chat->front().sellerId.value_or(0), 2);
        QVERIFY(c.isSearchComplete);
        QVERIFY(!c.isLoading);
    }

    // A search of one type after both were searched: the other tab's results as they
    // stand afterwards. Any search empties the sellers' results when it starts; the
    // delivery men's stay until their own search answers.
    void aSearchOfOneTypeAndTheOtherTab_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("fails");
        // The expected numbers are seller ids: 1 comes from the search for "first", 2 from the one
        // for "second".
        QTest::addColumn<qint64>("sellersFound"); // 0: no results held
        QTest::addColumn<qint64>("menFound");
        QTest::newRow("sellers again") << 0 << false << qint64(2) << qint64(1);
        // Starting the delivery men's search empties the sellers' results and nothing refills
        // them, so they end at 0. The delivery men's own answer replaces 1 with 2.
        QTest::newRow("delivery men again") << 1 << false << qint64(0) << qint64(2);
        QTest::newRow("sellers again, refused") << 0 << true << qint64(0) << qint64(1);
        // The refused search has already emptied the sellers' results when it started, so they are
        // 0. The delivery men's keep 1, because they would be replaced just by a successful
        // answer.
        QTest::newRow("delivery men again, refused") << 1 << true << qint64(0) << qint64(1);
    }
    void aSearchOfOneTypeAndTheOtherTab()
    {
        QFETCH(int, flag);
        QFETCH(bool, fails);
        QFETCH(qint64, sellersFound);
        QFETCH(qint64, menFound);
        m_backend->on("GET", kSearch + "*", [fails](const RecordedRequest &request) {
            const bool first = request.queryValue(QStringLiteral("search")) == QLatin1String("first");
            if (!first && fails)
                return FakeResponse::json(Json{{"message", "Down"}}, 500);
            return FakeResponse::json(Json::array({chatJson(first ? 1 : 2, first ? "First" : "Second")}));
        });
        auto t = chats();
        ChatController &c = *t->controller;
        // Both searches are started before either is awaited. Run one after the other, the second
        // would empty the sellers' results just found by the first.
        auto sellers = c.searchChat(QStringLiteral("first"), 0);
        auto men = c.searchChat(QStringLiteral("first"), 1);
        QCoro::waitFor(std::move(sellers));
        QCoro::waitFor(std::move(men));
        QVERIFY(c.sellerSearchModel && c.deliveryManSearchModel);

        QCoro::waitFor(c.searchChat(QStringLiteral("second"), flag));
        // This reduces a model to one number: 0 when there is no model, no chat list or an empty
        // one, and -1 for a chat without a seller id, which matches no expected value.
        const auto found = [](const std::optional<ChatModel> &model) -> qint64 {
            return model && model->chat && !model->chat->empty() ? model->chat->front().sellerId.value_or(-1) : 0;
        };
        QCOMPARE(found(c.sellerSearchModel), sellersFound);
        QCOMPARE(found(c.deliveryManSearchModel), menFound);
        QVERIFY(c.isSearchComplete);
        QVERIFY(!c.isLoading);
        // shownModel() takes the user type, where 1 is sellers, and not the search flag. No chat
        // list was loaded in this test, so a model shown here has to come from the search.
        QCOMPARE(c.shownModel(1).has_value(), sellersFound != 0);
        QCOMPARE(c.shownModel(0).has_value(), menFound != 0);
    }

    void aSearchAnsweringAfterTheBoxEmptied()
    {
        m_backend->on("GET", kSearch + "*", [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json::array({chatJson(1, "Found")}));
            response.held = true;
            return response;
        });
        auto t = chats();
        ChatController &c = *t->controller;
        c.showSuffixIcon(QStringLiteral("ali"));
        auto sellers = c.searchChat(QStringLiteral("ali"), 0);
        auto men = c.searchChat(QStringLiteral("ali"), 1);
        QTRY_COMPARE(m_backend->heldCount(), 2);
        // Emptying the box ends the search at once: the loading flag drops while both requests are
        // still held. Their answers, released below, must not bring the results back.
        c.showSuffixIcon(QString());
        QVERIFY(!c.isLoading);
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(sellers));
        QCoro::waitFor(std::move(men));
        QVERIFY(!c.isSearchComplete);
        QVERIFY(!c.isSuffixIconActive);
        QVERIFY(!c.sellerSearchModel);
        QVERIFY(!c.deliveryManSearchModel);
        QVERIFY(!c.isLoading);
    }

    // A failed list load keeps what is shown and says why; the other type is untouched.
    void aFailedListLoadKeepsTheList()
    {
        int answers = 0;
        // The first request gets a list with one chat, later ones a 500, so the same path covers a
        // good load followed by a failed one.
        m_backend->on("GET", kList + "seller", [&answers](const RecordedRequest &) {
            return ++answers == 1 ? FakeResponse::json(listJson({chatJson(4, "Home")}))
                                  : FakeResponse::json(Json{{"message", "Down"}}, 500);
        });
        m_backend->onJson("GET", kList + "delivery-man", listJson({}));
        auto t = chats();
        ChatController &c = *t->controller;
        QCoro::waitFor(c.getChatList(0));
        QCoro::waitFor(c.getChatList(1));
        QCOMPARE(int(c.sellerChatModel->chat->size()), 1);
        QCoro::waitFor(c.getChatList(1, true));
        QVERIFY(c.sellerChatModel);
        QCOMPARE(int(c.sellerChatModel->chat->size()), 1);
        QCOMPARE(t->messages->errorTexts().size(), 1);
        // The delivery men's model was loaded with no chats, so it is present and empty. The
        // sellers' failure must not turn it into a missing one.
        QVERIFY(c.deliveryManChatModel && c.deliveryManChatModel->isEmpty());
    }

    // With nothing loaded before, a failure leaves the model unset and not empty, which keeps
    // "could not load" apart from "no chats".
    void aFirstFailedLoadLeavesNoList()
    {
        m_backend->onJson("GET", kList + "seller", Json{{"message", "Down"}}, 500);
        auto t = chats();
        QCoro::waitFor(t->controller->getChatList(1));
        QVERIFY(!t->controller->sellerChatModel);
        QVERIFY(!t->controller->deliveryManChatModel);
        QCOMPARE(t->messages->errorTexts().size(), 1);
    }

    void anUnreadableListIsToldAndNotTaken()
    {
        // The status is 200, but the body is not shaped like listJson(): total_size and offset are
        // absent and limit is a number. The answer is expected to be refused as a whole, with its
        // own message, even though its chat array is readable.
        m_backend->onJson("GET", kList + "delivery-man", Json{{"limit", 10}, {"chat", Json::array()}});
        auto t = chats();
        QCoro::waitFor(t->controller->getChatList(0));
        QVERIFY(!t->controller->deliveryManChatModel);
        QCOMPARE(t->messages->errorTexts(), QStringList{getTranslated("answer_unreadable")});
    }

    // The end of a sign-in forgets everything of the person who leaves; their answers
    // still on the way change nothing for the next one.
    void aSignOutForgetsTheChat()
    {
        // The delivery men's list: the first asked (the one who leaves) comes late.
        auto asked = std::make_shared<int>(0);
        m_backend->on("GET", kList + "*", [asked](const RecordedRequest &request) {
            const bool deliveryMen = request.path.endsWith(QLatin1String("delivery-man"));
            // The counter moves only for delivery men's requests, because && skips the increment
            // for sellers. So the first delivery men's list is held and names chat 1, and the next
            // one answers at once with chat 2.
            const bool first = deliveryMen && ++*asked == 1;
            FakeResponse response = FakeResponse::json(listJson({chatJson(first || !deliveryMen ? 1 : 2, "Shop")}));
            response.held = first;
            return response;
        });
        m_backend->onJson("GET", kSearch + "*", Json::array({chatJson(1, "Shop")}));
        auto t = chats();
        ChatController &c = *t->controller;
        QCoro::waitFor(c.getChatList(1));
        QCoro::waitFor(c.searchChat(QStringLiteral("A"), 0));
        c.setUserTypeIndex(1);
        // A picture, a file and a selected message are added to the loaded list and the search, so
        // that forget() has something to clear in each place checked below.
        t->picker->manyAnswers = {{writePicture(m_dir->path(), QStringLiteral("a.png"))}};
        t->picker->fileAnswers = {{writeFile(m_dir->path(), QStringLiteral("a.pdf"), 10)}};
        c.pickMultipleImage(false);
        c.pickOtherFile(false);
        c.toggleOnClickMessage(QStringLiteral("4"));
        const QString folder = c.pictureFolder();
        QVERIFY(QFileInfo::exists(folder));
        // This load belongs to the person who leaves. It is left waiting so that its answer
        // arrives after forget().
        auto late = c.getChatList(0);
        QTRY_COMPARE(m_backend->heldCount(), 1);

        c.forget();
        QCOMPARE(c.userTypeIndex, 0);
        QVERIFY(!c.sellerChatModel && !c.deliveryManChatModel && !c.sellerSearchModel && !c.deliveryManSearchModel);
        QVERIFY(!c.isSearchComplete && !c.isMessageSelected && c.selectedMessageId.isEmpty());
        // Here pickedFiles must hold no list at all, unlike after a successful send, where an
        // empty list remains.
        QVERIFY(c.pickedImages.isEmpty() && !c.pickedFiles);
        // The folder of re-encoded pictures goes with the person, while the file picked from the
        // customer's own disk must survive.
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("a.pdf"))));

        m_backend->releaseHeld();
        QCoro::waitFor(std::move(late));
        // The late answer with chat 1 is ignored, yet the next load is accepted normally and
        // brings chat 2. forget() cuts off the requests already under way, not the later ones.
        QVERIFY(!c.deliveryManChatModel);
        QCoro::waitFor(c.getChatList(0));
        QCOMPARE(c.deliveryManChatModel->chat->front().sellerId.value_or(0), 2);
    }

    // Day keys "d MMM,yyyy" of the UTC date, at +3 where 23:50 UTC is the next day.
    void dayGroups_data()
    {
        // Each entry is the JSON array of one page, and groupsText() writes the outcome as ids:
        // "1,2|3" is one group of two messages and one of one.
        QTest::addColumn<QList<QByteArray>>("pages");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("groups");

        // Message 1 is at 23:50 UTC on 5 March, which is 02:50 on 6 March at +3. Grouping by local
        // date would part it from message 2.
        const QByteArray three = R"([{"id":1,"created_at":"2024-03-05T23:50:00.000000Z"},)"
                                 R"({"id":2,"created_at":"2024-03-05T08:00:00.000000Z"},)"
                                 R"({"id":3,"created_at":"2024-03-04T09:00:00.000000Z"}])";
        QTest::newRow("three messages, two days") << QList<QByteArray>{three}
                                                  << QStringList{"5 Mar,2024", "4 Mar,2024"} << "1,2|3";
        // 01:30 at +03:00 is 22:30 UTC on 5 March, and 03:30 is 00:30 UTC on 6 March. Two messages
        // with the same written date therefore fall into two groups.
        QTest::newRow("an offset taken to UTC first")
            << QList<QByteArray>{R"([{"id":1,"created_at":"2024-03-06T01:30:00+03:00"},)"
                                 R"({"id":2,"created_at":"2024-03-06T03:30:00+03:00"}])"}
            << QStringList{"5 Mar,2024", "6 Mar,2024"} << "1|2";
        // Message 4 is older than message 3's neighbours in the list but belongs to 5 March, so it
        // joins that existing group instead of opening a second one for the same day.
        QTest::newRow("page 2 of a known day")
            << QList<QByteArray>{three, R"([{"id":4,"created_at":"2024-03-05T07:00:00.000000Z"}])"}
            << QStringList{"5 Mar,2024", "4 Mar,2024"} << "1,2,4|3";
        QTest::newRow("an empty page 2") << QList<QByteArray>{three, "[]"} << QStringList{"5 Mar,2024", "4 Mar,2024"}
                                         << "1,2|3";
        // Message 3 comes again on page 2 and is dropped, and 5 opens a new day. Pages can overlap
        // like this when new messages shift them between two requests.
        QTest::newRow("a page 2 repeating a message")
            << QList<QByteArray>{three, R"([{"id":3,"created_at":"2024-03-04T09:00:00.000000Z"},)"
                                        R"({"id":5,"created_at":"2024-03-03T09:00:00.000000Z"}])"}
            << QStringList{"5 Mar,2024", "4 Mar,2024", "3 Mar,2024"} << "1,2|3|5";
        // Message 2 has a time that cannot be parsed and message 3 has none. Both stay in the
        // group of the message before them, so no message is lost.
        QTest::newRow("an unreadable time joins the one before")
            << QList<QByteArray>{R"([{"id":1,"created_at":"2024-03-05T23:50:00.000000Z"},)"
                                 R"({"id":2,"created_at":"yesterday"},{"id":3},)"
                                 R"({"id":4,"created_at":"2024-03-04T09:00:00.000000Z"}])"}
            << QStringList{"5 Mar,2024", "4 Mar,2024"} << "1,2,3|4";
        // With no earlier message to join, the first one opens a group under an empty day key, and
        // the next readable time starts its own group.
        QTest::newRow("a first message without a time")
            << QList<QByteArray>{R"([{"id":1,"created_at":"x"},{"id":2,"created_at":"2024-03-04T09:00:00Z"}])"}
            << QStringList{"", "4 Mar,2024"} << "1|2";
    }
    void dayGroups()
    {
        QFETCH(QList<QByteArray>, pages);
        QFETCH(QStringList, dates);
        QFETCH(QString, groups);
        DateConverter::setLocalZone(QTimeZone(3 * 3600));
        m_backend->on("GET", kMessages + "*", [pages](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            // Offsets count from 1 and the list from 0. A page beyond the ones given is answered
            // with an empty array.
            const Json messages = Json::parse(pages.value(offset - 1, "[]").toStdString());
            return FakeResponse::json(pageJson(messages, offset));
        });
        auto t = chats();
        ChatController &c = *t->controller;
        for (int offset = 1; offset <= pages.size(); ++offset)
            QCoro::waitFor(c.getMessageList(7, offset, offset == 1, 1));
        QCOMPARE(c.messageDates, dates);
        QCOMPARE(groupsText(c), groups);
        int held = 0;
        for (const QList<Message> &group : c.messageGroups)
            held += int(group.size());
        // The groups together must hold as many messages as the flat list, so none is lost or
        // stored twice. In the row with the repeated message, five are served and both sides count
        // four.
        QCOMPARE(held, int(c.allMessages.size()));
        QCOMPARE(c.messageModel->offset.value_or(QString()), QString::number(pages.size()));
    }

    // Separators between messages, on a Monday at noon (+3).
    void chatTimes_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("other"); // "-": none
        QTest::addColumn<QString>("text");

        // Without another message to compare with, the full date and time are given: 08:00 UTC is
        // 11:00 AM at +3.
        QTest::newRow("no other message") << "2024-03-11T08:00:00.000Z" << "-" << "11-Mar-2024 11:00 AM";
        // An empty text means no separator. Ten minutes on the same day is too close to need one.
        QTest::newRow("10 minutes after, same day") << "2024-03-11T08:10:00Z" << "2024-03-11T08:00:00Z" << "";
        // The time difference counts with its sign: a message three hours before the other gets no
        // separator, although the distance is larger than in the next row.
        QTest::newRow("before the other, same day") << "2024-03-11T05:00:00Z" << "2024-03-11T08:00:00Z" << "";
        QTest::newRow("today, 2 hours after") << "2024-03-11T07:00:00Z" << "2024-03-11T05:00:00Z"
                                              << "Today at 10:00 AM";
        // The day before is recognised across the start of the week: Sunday 11:00 UTC is 2 PM at
        // +3, one day before the Monday of the test clock.
        QTest::newRow("Sunday, the day before a Monday, 3 hours after")
            << "2024-03-10T11:00:00Z" << "2024-03-10T08:00:00Z" << "Yesterday at 02:00 PM";
        QTest::newRow("3 days ago") << "2024-03-08T09:00:00Z" << "2024-03-07T09:00:00Z" << "Fri at 12:00 PM";
        QTest::newRow("8 days ago") << "2024-03-03T09:00:00Z" << "2024-03-02T09:00:00Z" << "03 Mar 2024 at 12:00 PM";
        // 4 March is exactly seven days back and also a Monday. The weekday name alone would read
        // like today, so the date is written out, while three days back still gets "Fri".
        QTest::newRow("a week ago, today's weekday") << "2024-03-04T09:00:00Z" << "2024-03-01T09:00:00Z"
                                                     << "04 Mar 2024 at 12:00 PM";
        QTest::newRow("an unreadable time") << "soon" << "2024-03-01T09:00:00Z" << "";
    }
    void chatTimes()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, other);
        QFETCH(QString, text);
        DateConverter::setLocalZone(QTimeZone(3 * 3600));
        // The clock is given in UTC and the zone adds three hours: 09:00 becomes noon on Monday 11
        // March 2024.
        DateConverter::setClock([] { return QDateTime(QDate(2024, 3, 11), QTime(9, 0), Qt::UTC); });
        auto t = chats();
        // The data column is a plain QString, so "-" stands for the missing other message and is
        // turned into nullopt here.
        const std::optional<QString> otherTime = other == QLatin1String("-") ? std::nullopt : std::optional(other);
        QCOMPARE(t->controller->getChatTime(createdAt, otherTime), text);
        // The conversation decides from times read once: the same answer.
        QCOMPARE(ChatController::isChatTimeEmpty(ChatController::messageTime(createdAt),
                                                 ChatController::messageTime(otherTime)),
                 text.isEmpty());
    }

    void pressedTimes_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("text"); // "-": none

        // For a pressed message of today the bare time is shown, without the "Today at" that the
        // separators use.
        QTest::newRow("today") << qint64(7) << "2024-03-11T05:00:00Z" << "08:00 AM";
        QTest::newRow("two days ago") << qint64(7) << "2024-03-09T09:00:00Z" << "Sat at 12:00 PM";
        QTest::newRow("two weeks ago, today's weekday") << qint64(7) << "2024-02-26T09:00:00Z" << "26-Feb-2024 12:00 PM";
        // An unreadable time on the pressed bubble gives a text that is present but empty. A
        // bubble that was not pressed, in the next row, gives no text at all.
        QTest::newRow("an unreadable time") << qint64(7) << "later" << "";
        QTest::newRow("another bubble") << qint64(8) << "2024-03-11T05:00:00Z" << "-";
    }
    void pressedTimes()
    {
        QFETCH(qint64, id);
        QFETCH(QString, createdAt);
        QFETCH(QString, text);
        DateConverter::setLocalZone(QTimeZone(3 * 3600));
        DateConverter::setClock([] { return QDateTime(QDate(2024, 3, 11), QTime(9, 0), Qt::UTC); });
        auto t = chats();
        t->controller->toggleOnClickMessage(QStringLiteral("7"));
        Message message;
        message.id = id;
        message.createdAt = createdAt;
        const std::optional<QString> shown = t->controller->getOnPressChatTime(message);
        // Presence is checked before the text, so an empty string and a missing value cannot pass
        // for each other.
        QCOMPARE(shown.has_value(), text != QLatin1String("-"));
        if (shown)
            QCOMPARE(*shown, text);
    }

    void neighbours()
    {
        DateConverter::setLocalZone(QTimeZone(3 * 3600));
        auto t = chats();
        const ChatController &c = *t->controller;
        // This builds a message with opposite sender flags. The text can be left out with nullopt
        // to make a message that carries only an attachment.
        auto message = [](const char *createdAt, bool byCustomer, std::optional<QString> text = QStringLiteral("hi")) {
            Message m;
            m.createdAt = QString::fromLatin1(createdAt);
            m.sentByCustomer = byCustomer;
            m.sentBySeller = !byCustomer;
            m.message = std::move(text);
            return m;
        };
        const Message now = message("2024-03-11T08:00:00Z", true);
        const Message tenLater = message("2024-03-11T08:10:00Z", true);
        const Message fortyLater = message("2024-03-11T08:40:00Z", true);
        const Message seller = message("2024-03-11T08:05:00Z", false);
        const Message picture = message("2024-03-11T08:05:00Z", true, std::nullopt);
        Message timeless = message("2024-03-11T08:05:00Z", true);
        // The time is cleared after building, because the helper takes a C string and so sets some
        // time on each message.
        timeless.createdAt.reset();
        QCOMPARE(c.getChatTimeWithPrevious(now, nullptr), QStringLiteral("Not-Same"));
        // The empty text means that the two messages belong together: the same sender, both with
        // text, ten minutes apart. The message passed as previous is the later one in time, in
        // line with lists that run from newest to oldest.
        QCOMPARE(c.getChatTimeWithPrevious(now, &tenLater), QString());
        // Forty minutes part two messages of one sender, so the limit lies between 10 and 40
        // minutes. The cases after it are only five minutes away and differ for other reasons: the
        // sender, the missing time or the missing text.
        QCOMPARE(c.getChatTimeWithPrevious(now, &fortyLater), QStringLiteral("Not-Same"));
        QCOMPARE(c.getChatTimeWithPrevious(now, &seller), QStringLiteral("Not-Same"));
        QCOMPARE(c.getChatTimeWithPrevious(now, &timeless), QStringLiteral("Not-Same"));
        QCOMPARE(c.getChatTimeWithPrevious(now, &picture), QStringLiteral("Not-Same"));
        // The conversation decides from times read once: the same answers.
        const std::initializer_list<const Message *> previousOnes = {nullptr,  &tenLater, &fortyLater,
                                                                     &seller, &timeless, &picture};
        // The static version takes times already parsed and answers with a bool. It must agree
        // with the text version in each case above, including no previous message, for which a
        // default MessageTime is passed.
        for (const Message *previous : previousOnes) {
            const ChatController::MessageTime before =
                previous ? ChatController::messageTime(previous->createdAt) : ChatController::MessageTime();
            QCOMPARE(ChatController::differsFromPrevious(now, ChatController::messageTime(now.createdAt), previous, before),
                     !c.getChatTimeWithPrevious(now, previous).isEmpty());
        }
        QVERIFY(ChatController::isSameUserWithNextMessage(now, &tenLater));
        QVERIFY(!ChatController::isSameUserWithNextMessage(now, &seller));
        // A message without text breaks the run of one sender here too, so it is treated like a
        // change of sender.
        QVERIFY(!ChatController::isSameUserWithNextMessage(now, &picture));
        QVERIFY(!ChatController::isSameUserWithNextMessage(now, nullptr));
        QVERIFY(ChatController::isSameUserWithPreviousMessage(&tenLater, now));
        QVERIFY(!ChatController::isSameUserWithPreviousMessage(nullptr, now));
    }

    void selection()
    {
        auto t = chats();
        ChatController &c = *t->controller;
        QSignalSpy changed(&c, &ChangeNotifier::changed);
        c.toggleOnClickMessage(QStringLiteral("4"));
        QVERIFY(c.isMessageSelected);
        // Pressing another message moves the selection without clearing it first, and pressing the
        // selected one again clears it. Each of the three presses announces one change.
        c.toggleOnClickMessage(QStringLiteral("5"));
        QCOMPARE(c.selectedMessageId, QStringLiteral("5"));
        c.toggleOnClickMessage(QStringLiteral("5"));
        QVERIFY(!c.isMessageSelected);
        QVERIFY(c.selectedMessageId.isEmpty());
        QCOMPARE(changed.size(), 3);
    }

    // The limits: more than 5, more than 25 MB, of pictures or of files.
    void picks()
    {
        auto t = chats();
        ChatController &c = *t->controller;
        // The files below are not real pictures, so the real re-encoder could not read them. The
        // replacement keeps their sizes, which is what the limits are measured on.
        c.setPicturePreparer(sameSizeCopy());
        const QString folder = m_dir->filePath(QStringLiteral("picks"));
        QDir().mkpath(folder);
        constexpr qint64 tenMegabytes = 10 * 1048576;
        t->picker->manyAnswers = {{writeFile(folder, QStringLiteral("1.png"), tenMegabytes),
                                   writeFile(folder, QStringLiteral("2.png"), tenMegabytes),
                                   writeFile(folder, QStringLiteral("3.png"), tenMegabytes)}};
        // Three pictures of 10 MB make 30 MB, above the size limit, while three is within the
        // count limit of 5. The two flags are thus tested apart.
        c.pickMultipleImage(false);
        QVERIFY(c.isFileSizeExceeded);
        QVERIFY(!c.isFileCountExceeded);
        // Removing index 0 three times empties the list, since the remaining pictures move up
        // after each removal. The size flag must be worked out again on the way.
        for (int i = 0; i < 3; ++i)
            c.pickMultipleImage(true, 0);
        QVERIFY(c.pickedImages.isEmpty());
        QVERIFY(!c.isFileSizeExceeded);

        QStringList small;
        for (int i = 0; i < 6; ++i)
            small << writeFile(folder, QStringLiteral("s%1.png").arg(i), 1000);
        // Two picks of three pictures each: pictures add up over picks to 6, one above the limit,
        // while lastPickedImages keeps just the latest three.
        t->picker->manyAnswers = {small.mid(0, 3), small.mid(3)};
        c.pickMultipleImage(false);
        QVERIFY(!c.isFileCountExceeded);
        c.pickMultipleImage(false);
        QCOMPARE(c.pickedImages.size(), 6);
        QCOMPARE(c.lastPickedImages.size(), 3);
        QVERIFY(c.isFileCountExceeded);
        const QString removed = c.pickedImages.at(2);
        c.pickMultipleImage(true, 2);
        // Five pictures are still allowed, since the flag is for more than five. Removing a
        // picture also deletes its copy from the controller's folder.
        QVERIFY(!c.isFileCountExceeded);
        QVERIFY(!QFileInfo::exists(removed));
        c.pickMultipleImage(false); // cancelled: nothing added
        QCOMPARE(c.pickedImages.size(), 5);

        QStringList seven;
        for (int i = 0; i < 7; ++i)
            seven << writeFile(folder, QStringLiteral("f%1.pdf").arg(i), 100);
        // Seven files for the first pick and one for the second. The third pick finds no answer
        // left and counts as cancelled.
        t->picker->fileAnswers = {seven, {seven.first()}};
        c.pickOtherFile(false);
        QCOMPARE(t->picker->askedExtensions.first(), ChatController::fileExtensions());
        QCOMPARE(ChatController::fileExtensions(),
                 (QStringList{"doc", "docx", "txt", "csv", "xls", "xlsx", "rar", "tar", "targz", "zip", "pdf"}));
        QCOMPARE(c.pickedFiles->size(), 7);
        QCOMPARE(c.pickedFiles->first().name, QStringLiteral("f0.pdf"));
        QCOMPARE(c.pickedFiles->first().size, qint64(100));
        QVERIFY(c.isFileCountExceeded);
        c.pickOtherFile(true, 0);
        QCOMPARE(c.pickedFiles->size(), 6);
        // Six files are still one too many, so a removal does not simply clear the flag.
        QVERIFY(c.isFileCountExceeded);
        c.pickOtherFile(false); // a new pick replaces
        QCOMPARE(c.pickedFiles->size(), 1);
        QVERIFY(!c.isFileCountExceeded);
        // Files and pictures differ on a cancelled pick: the pictures held are kept, while the
        // file list is dropped altogether.
        c.pickOtherFile(false); // cancelled: none held
        QVERIFY(!c.pickedFiles);

        // One file of 26 MB passes the size limit alone, and the count flag is not involved.
        t->picker->fileAnswers = {{writeFile(folder, QStringLiteral("big.zip"), 26 * 1048576)}};
        c.pickOtherFile(false);
        QVERIFY(c.isFileSizeExceeded);
    }

    // Pictures are re-encoded as JPEG of quality 40 into the controller's own folder.
    void picturesAreReencoded()
    {
        auto t = chats();
        ChatController &c = *t->controller;
        const QString original = writePicture(m_dir->path(), QStringLiteral("photo.png"), QSize(300, 200));
        // The name says PNG but the content does not, so the refusal has to come from trying to
        // read the picture. The good picture of the same pick must still be taken.
        const QString notAPicture = writeFile(m_dir->path(), QStringLiteral("fake.png"), 10, "not a picture");
        t->picker->manyAnswers = {{original, notAPicture}};
        c.pickMultipleImage(false);
        QCOMPARE(c.pickedImages.size(), 1);
        QCOMPARE(t->messages->errorTexts(), QStringList{getTranslated("chat_picture_unreadable")});
        const QString copy = c.pickedImages.first();
        // Both sides are made absolute before comparing, so a different spelling of the same
        // folder does not matter.
        QCOMPARE(QFileInfo(copy).absolutePath(), QFileInfo(c.pictureFolder()).absoluteFilePath());
        QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("photo.jpg"));
        QCOMPARE(QImageReader(copy).format(), QByteArray("jpeg"));
        QCOMPARE(QImageReader(copy).size(), QSize(300, 200));
        QVERIFY(QFileInfo::exists(original));
        t->picker->manyAnswers = {{original}};
        c.pickMultipleImage(false);
        // Picking the same picture again must not overwrite the first copy, which may still be
        // waiting to be sent. The second one gets "-2" in its name.
        QCOMPARE(QFileInfo(c.pickedImages.last()).fileName(), QStringLiteral("photo-2.jpg"));
        // Only the copy is deleted on removal. The original in the customer's folder stays.
        c.pickMultipleImage(true, 0);
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(QFileInfo::exists(original));
    }

    void downloads()
    {
        m_backend->on("GET", QStringLiteral("/storage/app/uploads/chat/*"),
                      [](const RecordedRequest &) { return FakeResponse::text("%PDF-1.4\n", 200, "application/pdf"); });
        QList<QString> handled;
        // The handler replaces what would otherwise be done with the finished file, so the test
        // records the path and opens nothing on the desktop.
        DesktopDownloadHelper::setFileHandler(
            [&handled](DesktopDownloadHelper::FileAction, const QString &path) { handled << path; });
        auto t = chats();
        const DownloadResult result = QCoro::waitFor(t->controller->downloadFile(
            m_backend->baseUrl() + QStringLiteral("/storage/app/uploads/chat/q.pdf"), QString(), QString(),
            QStringLiteral("quote.pdf")));
        // The handler refers to a local list, so it is taken out before the checks: a failing
        // check returns from the test at once and would leave it in place.
        DesktopDownloadHelper::setFileHandler({});
        QCOMPARE(t->messages->barTexts(), QStringList{getTranslated("downloading_notice")});
        QCOMPARE(t->messages->bars.first().duration, std::chrono::milliseconds(1000));
        QVERIFY(result.ok());
        // The name given by the caller wins over the one in the address, so the file is quote.pdf
        // and not q.pdf. The result must be ok before its path is read.
        QCOMPARE(QFileInfo(*result.path).fileName(), QStringLiteral("quote.pdf"));
        QCOMPARE(handled, QList<QString>{*result.path});
        // The download writes a real file, so the test removes it again instead of leaving one
        // behind on each run.
        QFile::remove(*result.path);
    }
};

QORVEL_TEST_MAIN(TestChatController)
#include "tst_chat_controller.moc"
