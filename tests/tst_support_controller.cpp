/*
 * Drives the support controller against a fake HTTP backend and checks what it sends, what it
 * keeps in memory and on disk, and which messages and page changes follow. Each test builds its
 * own SupportUnderTest around a base URL, so controller state is not shared between tests. A
 * typical test registers answers, runs a controller coroutine to its end with QCoro::waitFor, then
 * reads the recorded requests and the public state. Where timing matters the answer is marked
 * held: the test starts the coroutine, waits until heldCount is 1, acts in between, and only then
 * releases the answer.
 */
#include "controller_fixture.h"
#include "helper/json_full.h"
#include "misbehaving_server.h"
#include "support_test_setup.h"
#include "test_env.h"

#include "localization/language_constrants.h"

#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

using Json = nlohmann::ordered_json;

namespace {

// Requested by getSupportTicketList itself and again after a ticket is closed or created, so its
// request count also shows whether that reload took place.
const QString kList = QStringLiteral("/api/v1/customer/support-ticket/get");
const QString kCreate = QStringLiteral("/api/v1/customer/support-ticket/create");

// One ticket as the list answer carries it. Only id and status vary; reply and updated_at are
// null, so a list that loads also shows that nulls are accepted.
Json ticket(qint64 id, const char *status = "open")
{
    return Json{{"id", id},          {"customer_id", 3},  {"subject", "Broken"}, {"type", "Complaint"},
                {"priority", "high"}, {"description", "d"}, {"reply", nullptr},  {"status", status},
                {"created_at", "2024-03-03T11:05:00.000000Z"}, {"updated_at", nullptr}};
}

// A null pointer for either text becomes a JSON null, so reply("a", nullptr) is a customer's
// message without a staff answer. The pointer is tested first because building a JSON string from
// a null char pointer is undefined.
Json reply(const char *customer, const char *admin, Json adminId = nullptr)
{
    return Json{{"id", 1},
                {"admin_id", adminId},
                {"customer_message", customer ? Json(customer) : Json(nullptr)},
                {"admin_message", admin ? Json(admin) : Json(nullptr)},
                {"created_at", "2024-03-03T11:05:00.000000Z"},
                {"attachment_full_url", Json::array()}};
}

// Keeps the order and the duplicates of the request: two pictures give "image[]" twice, so one
// comparison checks names, count and order together.
QByteArrayList partNames(const QList<MultipartPart> &parts)
{
    QByteArrayList names;
    for (const MultipartPart &part : parts)
        names << part.name();
    return names;
}

// An absent list and an empty one both give an empty vector, so a test that cares about absence
// has to check the optional itself. A reply without customer text keeps its place as an empty
// string.
std::vector<QString> customerTexts(const std::optional<std::vector<SupportReplyModel>> &list)
{
    std::vector<QString> texts;
    if (list)
        for (const SupportReplyModel &entry : *list)
            texts.push_back(entry.customer_message.value_or(QString()));
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after it. QObject has to
// stay the first base because moc requires it; m_backend, m_dir and settingsPath come from the
// fixture.
class TestSupportController : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test and every data row; if the check fails, Qt Test does not run that
    // test. Exact counts further down, such as countTo(kList) being 1, rely on no request being
    // carried over from an earlier test.
    void init() { QVERIFY(startBackend()); }
    void cleanup() { stopBackend(); }

    void loadsTheListAndKeepsItOnAFailure()
    {
        SupportUnderTest t(m_backend->baseUrl(), settingsPath());
        // Registering the same method and path again replaces this answer, which is how the three
        // loads get a good list, a 500 and an unreadable list in turn.
        m_backend->onJson("GET", kList, Json::array({ticket(1), ticket(2, "close")}));
        QCoro::waitFor(t.controller->getSupportTicketList());
        QVERIFY(t.controller->supportTicketList);
        QCOMPARE(t.controller->supportTicketList->size(), size_t(2));
        const RecordedRequest sent = m_backend->requestsTo(kList).first();
        QCOMPARE(sent.method, QByteArray("GET"));
        QCOMPARE(sent.rawQuery, QString());
        QVERIFY(!sent.hasHeader("guest_id"));

        // A failed reload and an answer that does not read both keep the list shown.
        m_backend->onJson("GET", kList, Json{{"message", "Server error"}}, 500);
        QCoro::waitFor(t.controller->getSupportTicketList());
        QCOMPARE(t.controller->supportTicketList->size(), size_t(2));
        // The second entry has its id as text, which the reader refuses. Ticket 3 alone would
        // read, but adopting just that one would drop the size from 2 to 1.
        m_backend->onJson("GET", kList, Json::array({ticket(3), Json{{"id", "4"}}}));
        QCoro::waitFor(t.controller->getSupportTicketList());
        QCOMPARE(t.controller->supportTicketList->size(), size_t(2));
        // One error text for the 500 and one for the unreadable list; the first, successful load
        // adds none.
        QCOMPARE(t.messages->errorTexts().size(), 2);
    }

    // The backend lists messages oldest first, and the controller hands them out reversed: a, b, c
    // becomes c, b, a. Holding the answer opens a window in which the list can be checked as
    // absent.
    void repliesReadNewestFirstAndAbsentWhileLoading()
    {
        SupportUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->on("GET", QStringLiteral("/api/v1/customer/support-ticket/conv/7"), [](const RecordedRequest &) {
            FakeResponse held = FakeResponse::json(Json::array({reply("a", nullptr), reply("b", nullptr), reply("c", nullptr)}));
            held.held = true;
            return held;
        });
        // Connected before the load starts, so a signal sent at its beginning would be counted
        // too. The size of 1 at the end therefore covers the whole load.
        QSignalSpy changed(t.controller.get(), &ChangeNotifier::changed);
        auto task = t.controller->getSupportTicketReplyList(7);
        // Runs the event loop until the request has reached the backend; without that the absence
        // check could pass before anything was asked for.
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QVERIFY(!t.controller->supportReplyList());
        m_backend->releaseHeld();
        // The release has to come before this wait, because the coroutine cannot finish while its
        // answer is held. A QCoro task can only be moved, not copied.
        QCoro::waitFor(std::move(task));
        QCOMPARE(changed.size(), 1);
        const std::vector<QString> expected{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")};
        QCOMPARE(customerTexts(t.controller->supportReplyList()), expected);
        // Read a second time on purpose: if the getter reversed the stored list in place, this
        // call would give a, b, c again.
        QCOMPARE(customerTexts(t.controller->supportReplyList()), expected);
        QCOMPARE(customerTexts(t.controller->supportReplyListOf(7)), expected);
        // Asking by id gives a list only for the ticket whose messages are loaded, here 7.
        QVERIFY(!t.controller->supportReplyListOf(8));
    }

    void closesWithoutTouchingTheSendingFlag()
    {
        SupportUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->onJson("GET", QStringLiteral("/api/v1/customer/support-ticket/close/12"), Json{{"message", "ok"}});
        m_backend->onJson("GET", kList, Json::array({ticket(12, "close")}));
        // Set by hand to stand for an upload in progress. Closing a ticket shares the controller
        // with uploads, and clearing this flag at its end would make a running upload look
        // finished.
        t.controller->isLoading = true;
        QCoro::waitFor(t.controller->closeSupportTicket(12));
        QVERIFY(t.controller->isLoading);
        QCOMPARE(t.messages->toastTexts(), QStringList{getTranslated("ticket_closed_successfully")});
        // Polled because the list may arrive after the close task has ended. The list starts
        // absent here, so any value proves that closing triggered a reload.
        QTRY_VERIFY(t.controller->supportTicketList.has_value());
        QCOMPARE(t.controller->supportTicketList->at(0).status, std::optional<QString>(QStringLiteral("close")));
    }

    // Index -1 means nothing is chosen. The label is translated for display while the value is the
    // plain word that goes into the ticket's priority, so the two must not be swapped.
    void priorityChoice()
    {
        SupportUnderTest t(m_backend->baseUrl(), settingsPath());
        QCOMPARE(t.controller->selectedPriorityIndex, -1);
        QCOMPARE(t.controller->selectedPriorityLabel, getTranslated("select_priority"));
        QSignalSpy changed(t.controller.get(), &ChangeNotifier::changed);
        t.controller->setSelectedPriority(1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(t.controller->selectedPriorityLabel, getTranslated("high"));
        QCOMPARE(t.controller->selectedPriorityValue, QStringLiteral("high"));
        // The reset is silent: the signal count stays at 1, so a caller that needs a redraw cannot
        // rely on this call for it.
        t.controller->setInitialSelectedPriority();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(t.controller->selectedPriorityIndex, -1);
        QCOMPARE(t.controller->selectedPriorityValue, QString());
    }

    // The texts, then one part per picture in order; the picked copies go once sent.
    void createSendsItsPartsInOrder()
    {
        SupportUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->onJson("POST", kCreate, Json{{"message", "created"}});
        m_backend->onJson("GET", kList, Json::array({ticket(1)}));
        t.picker->manyAnswers = {{writePicture(*m_dir, QStringLiteral("front.png")),
                                  writePicture(*m_dir, QStringLiteral("label.jpeg"))}};
        t.controller->pickMultipleImage(false);
        QCOMPARE(t.controller->pickedImages.size(), 2);
        // Kept aside because the controller empties its own list after a successful send, and the
        // paths are still needed to check that the files are gone.
        const QStringList copies = t.controller->pickedImages;
        // The controller works on copies outside the source folder and gives them a jpg ending:
        // front.png becomes front.jpg, and label.jpeg is later sent as label.jpg.
        QCOMPARE(QFileInfo(copies[0]).fileName(), QStringLiteral("front.jpg"));
        QVERIFY(QFileInfo(copies[0]).absolutePath() != QFileInfo(m_dir->path()).absoluteFilePath());
        t.controller->setSelectedPriority(1);
        t.routes->pages = {QStringLiteral("SupportTicketScreen"), QStringLiteral("AddTicketScreen")};
        // Names the page that asked for the ticket, index 1 being the top of the stack. The
        // controller closes this page on success instead of whatever happens to be on top.
        const PageHandle asking = t.routes->pageHandle(1);

        SupportTicketBody body;
        body.type = QStringLiteral("Complaint");
        // The blanks are deliberate: the subject must be sent untrimmed. The Arabic description
        // below checks that text parts are encoded as UTF-8.
        body.subject = QStringLiteral(" Cracked ");
        body.description = QStringLiteral("ساق مكسورة");
        body.priority = t.controller->selectedPriorityValue;
        const MultipartResponse response = QCoro::waitFor(t.controller->createSupportTicket(body, asking));
        QCOMPARE(response.statusCode, 200);

        const RecordedRequest sent = m_backend->requestsTo(kCreate).first();
        const QList<MultipartPart> parts = sent.multipartParts();
        QCOMPARE(partNames(parts), (QByteArrayList{"type", "subject", "description", "priority", "image[]", "image[]"}));
        QCOMPARE(parts[1].body, QByteArray(" Cracked "));
        QCOMPARE(QString::fromUtf8(parts[2].body), QStringLiteral("ساق مكسورة"));
        QCOMPARE(parts[3].body, QByteArray("high"));
        QCOMPARE(parts[4].fileName(), QByteArray("front.jpg"));
        QCOMPARE(parts[5].fileName(), QByteArray("label.jpg"));
        QCOMPARE(parts[4].header("content-type"), QByteArray("image/jpg"));
        // FF D8 is the marker that opens a JPEG, so the bytes agree with the new file name and not
        // just with the content type.
        QVERIFY(parts[4].body.startsWith("\xFF\xD8"));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer tok-5"));
        QVERIFY(!sent.hasHeader("lang"));
        QVERIFY(!sent.hasHeader("accept"));

        // Success clears the list and deletes both copies. failedUploadKeepsThePictures checks the
        // opposite outcome.
        QVERIFY(t.controller->pickedImages.isEmpty());
        QVERIFY(!QFileInfo::exists(copies[0]) && !QFileInfo::exists(copies[1]));
        QVERIFY(!t.controller->isLoading);
        QCOMPARE(t.messages->toastTexts(), QStringList{getTranslated("support_ticket_created_successfully")});
        const RecordingNavigator::Call *closed = t.routes->last(RecordingNavigator::Kind::closePage);
        // The applied flag tells that the page was still on the stack when the close was asked
        // for, so it was really removed and only the ticket list page is left.
        QVERIFY(closed && closed->page == asking && closed->applied);
        QCOMPARE(t.routes->pages, QStringList{QStringLiteral("SupportTicketScreen")});
        // The reload is polled, since it may reach the backend after the create task has returned.
        QTRY_COMPARE(m_backend->countTo(kList), 1);
    }

    // Back while the ticket is on its way took the new-ticket page: the list stays.
    void backDuringCreationClosesNothingElse()
    {
        SupportUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->on("POST", kCreate, [](const RecordedRequest &) {
            FakeResponse held = FakeResponse::json(Json{{"message", "created"}});
            held.held = true;
            return held;
        });
        m_backend->onJson("GET", kList, Json::array());
        // Three pages are needed: after Back takes the top one, a close that simply popped the
        // stack would take SupportTicketScreen and leave only the dashboard.
        t.routes->pages = {QStringLiteral("DashBoardScreen"), QStringLiteral("SupportTicketScreen"),
                           QStringLiteral("AddTicketScreen")};
        const PageHandle asking = t.routes->pageHandle(2);
        SupportTicketBody body;
        body.subject = QStringLiteral("s");
        auto task = t.controller->createSupportTicket(body, asking);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        // Plays the customer pressing Back while the request is held, so the handle now refers to
        // a page that is gone.
        QVERIFY(t.routes->pop());
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(task));
        const RecordingNavigator::Call *closed = t.routes->last(RecordingNavigator::Kind::closePage);
        // The controller still asks for the close, but it has no effect because the handle no
        // longer matches a page on the stack.
        QVERIFY(closed && !closed->applied);
        QCOMPARE(t.routes->pages, (QStringList{"DashBoardScreen", "SupportTicketScreen"}));
    }

    void replyOfPicturesOnlyAndNoToken()
    {
        // The default inactivity limit is spelled out only to reach the last argument, the token
        // source, which here gives an empty token.
        SupportUnderTest t(m_backend->baseUrl(), settingsPath(), SupportTicketRepository::defaultUploadInactivityLimit,
                           [] { return QString(); });
        const QString path = QStringLiteral("/api/v1/customer/support-ticket/reply/31");
        m_backend->onJson("POST", path, Json{{"message", "sent"}}, 403);
        t.picker->manyAnswers = {{writePicture(*m_dir, QStringLiteral("a.png"))}};
        t.controller->pickMultipleImage(false);
        // An empty text still produces a message part with an empty body, placed before the
        // picture, so the form keeps its shape for a reply of pictures only.
        QCoro::waitFor(t.controller->sendReply(31, QString()));
        const RecordedRequest sent = m_backend->requestsTo(path).first();
        QCOMPARE(partNames(sent.multipartParts()), (QByteArrayList{"message", "image[]"}));
        QCOMPARE(sent.multipartParts().first().body, QByteArray());
        // "Bearer " alone; the server reads header values without their trailing blank.
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer"));
    }

    // A refused or failed upload says why and keeps the pictures for another try.
    void failedUploadKeepsThePictures_data()
    {
        QTest::addColumn<bool>("reply");
        QTest::addColumn<QString>("failure");
        // Crosses both kinds of upload with three failures, giving six rows such as "reply
        // stalled". Create and reply must behave alike in all of them.
        for (bool reply : {false, true}) {
            const char *what = reply ? "reply" : "create";
            QTest::addRow("%s 500", what) << reply << QStringLiteral("500");
            QTest::addRow("%s refused", what) << reply << QStringLiteral("refused");
            QTest::addRow("%s stalled", what) << reply << QStringLiteral("stall");
        }
    }
    void failedUploadKeepsThePictures()
    {
        QFETCH(bool, reply);
        QFETCH(QString, failure);
        MisbehavingServer stalling(MisbehavingServer::Mode::Stall);
        QVERIFY(stalling.start());
        // "refused" finds no listener at all, "stall" connects to a server that leaves the request
        // unanswered, and "500" uses the normal backend with the error answers registered below.
        const QString url = failure == QLatin1String("refused") ? FakeBackend::closedPortUrl()
                            : failure == QLatin1String("stall") ? stalling.baseUrl()
                                                                : m_backend->baseUrl();
        // The third argument is how long an upload may stay inactive. It is cut to 200 ms so that
        // the stall rows end quickly instead of waiting for the default limit.
        SupportUnderTest t(url, settingsPath(), std::chrono::milliseconds(200));
        m_backend->onJson("POST", kCreate, Json{{"message", "Ticket could not be saved"}}, 500);
        m_backend->onJson("POST", QStringLiteral("/api/v1/customer/support-ticket/reply/4"),
                          Json{{"message", "Ticket could not be saved"}}, 500);
        t.picker->manyAnswers = {{writePicture(*m_dir, QStringLiteral("a.png"))}};
        t.controller->pickMultipleImage(false);
        const QStringList picked = t.controller->pickedImages;
        SupportTicketBody body;
        body.subject = QStringLiteral("s");
        const MultipartResponse response = reply ? QCoro::waitFor(t.controller->sendReply(4, QStringLiteral("hi")))
                                                 : QCoro::waitFor(t.controller->createSupportTicket(body, {}));
        // Phrased as one negation to cover both outcomes: no answer at all for refused and stall,
        // and an answer with a status other than 200 for the error rows.
        QVERIFY(!(response.answered() && response.statusCode == 200));
        QCOMPARE(t.controller->pickedImages, picked);
        // The path alone is not enough for another try; the copied file behind it must still be on
        // disk.
        QVERIFY(QFileInfo::exists(picked.first()));
        QVERIFY(!t.controller->isLoading);
        QCOMPARE(t.messages->errorTexts().size(), 1);
        // Only the 500 rows have a server message to pass on. The other rows check just that one
        // error is shown, not its wording.
        if (failure == QLatin1String("500"))
            QCOMPARE(t.messages->errorTexts().first(), QStringLiteral("Ticket could not be saved"));
        QVERIFY(t.routes->calls.isEmpty());
    }

    // Creating and replying share one guard: while a create is held, neither a second create nor a
    // reply may start.
    void secondUploadIsRefusedWhileOneIsOnItsWay()
    {
        SupportUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->on("POST", kCreate, [](const RecordedRequest &) {
            FakeResponse held = FakeResponse::json(Json{{"message", "created"}});
            held.held = true;
            return held;
        });
        auto first = t.controller->createSupportTicket({}, {});
        QTRY_COMPARE(m_backend->heldCount(), 1);
        // The refusal comes back at once as an unanswered response. Had this create been sent, its
        // answer would be held just like the first one.
        const MultipartResponse second = QCoro::waitFor(t.controller->createSupportTicket({}, {}));
        QVERIFY(!second.answered());
        const MultipartResponse reply = QCoro::waitFor(t.controller->sendReply(3, QStringLiteral("x")));
        QVERIFY(!reply.answered());
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(first));
        // The counts show that the refused calls never reached the backend: one create in total
        // and no reply.
        QCOMPARE(m_backend->countTo(kCreate), 1);
        QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/customer/support-ticket/reply/3")), 0);
    }

    // Ticket A's late answer, or the reload after a reply to A, never fills B's screen.
    void anotherTicketsMessagesStayOut()
    {
        SupportUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->on("GET", QStringLiteral("/api/v1/customer/support-ticket/conv/1"), [](const RecordedRequest &) {
            FakeResponse held = FakeResponse::json(Json::array({reply("of A", nullptr)}));
            held.held = true;
            return held;
        });
        m_backend->onJson("GET", QStringLiteral("/api/v1/customer/support-ticket/conv/2"),
                          Json::array({reply("of B", nullptr)}));
        m_backend->onJson("POST", QStringLiteral("/api/v1/customer/support-ticket/reply/1"), Json{{"message", "ok"}});
        // Ticket 1 is asked for first but answered last: its answer is held, ticket 2 loads
        // completely, and only then is the old answer released. Last to arrive must not mean last
        // to win.
        auto ofA = t.controller->getSupportTicketReplyList(1);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QCoro::waitFor(t.controller->getSupportTicketReplyList(2));
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(ofA));
        const std::vector<QString> ofB{QStringLiteral("of B")};
        QCOMPARE(customerTexts(t.controller->supportReplyListOf(2)), ofB);
        QVERIFY(!t.controller->supportReplyListOf(1));

        const MultipartResponse sent = QCoro::waitFor(t.controller->sendReply(1, QStringLiteral("late")));
        QCOMPARE(sent.statusCode, 200);
        // The reply to ticket 1 succeeds, yet the count stays at 1 from the first load, because no
        // reload is made for a ticket that is not the one shown.
        QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/customer/support-ticket/conv/1")), 1);
        QCOMPARE(customerTexts(t.controller->supportReplyListOf(2)), ofB);
    }

    // The next customer sees none of the last one's tickets, messages or pictures.
    void signOutForgetsTheCustomer()
    {
        SupportUnderTest t(m_backend->baseUrl(), settingsPath());
        m_backend->onJson("GET", kList, Json::array({ticket(1)}));
        m_backend->onJson("GET", QStringLiteral("/api/v1/customer/support-ticket/conv/1"),
                          Json::array({reply("mine", nullptr)}));
        QCoro::waitFor(t.controller->getSupportTicketList());
        QCoro::waitFor(t.controller->getSupportTicketReplyList(1));
        t.picker->manyAnswers = {{writePicture(*m_dir, QStringLiteral("a.png"))}};
        t.controller->pickMultipleImage(false);
        const QString copy = t.controller->pickedImages.first();
        // Replaces the first answer with a held one, so that the sign-out happens while a reload
        // is under way.
        m_backend->on("GET", kList, [](const RecordedRequest &) {
            FakeResponse held = FakeResponse::json(Json::array({ticket(1), ticket(2)}));
            held.held = true;
            return held;
        });
        auto late = t.controller->getSupportTicketList();
        QTRY_COMPARE(m_backend->heldCount(), 1);

        t.controller->forgetSignedOutPersonsData();
        QVERIFY(!t.controller->supportTicketList);
        QVERIFY(!t.controller->supportReplyList());
        QVERIFY(t.controller->pickedImages.isEmpty());
        // Forgetting includes the disk: the copied picture is deleted along with its entry in the
        // list.
        QVERIFY(!QFileInfo::exists(copy));
        m_backend->releaseHeld();
        QCoro::waitFor(std::move(late));
        // The released answer carries tickets 1 and 2 of the customer who left. It belongs to a
        // request from before the sign-out and has to be dropped, or the absent list would be
        // filled again.
        QVERIFY(!t.controller->supportTicketList);

        // The next customer's ticket goes without the last one's pictures.
        m_backend->onJson("POST", kCreate, Json{{"message", "created"}});
        QCoro::waitFor(t.controller->createSupportTicket({}, {}));
        // An unset body still sends its four text parts; what matters is that no "image[]" follows
        // them.
        QCOMPARE(partNames(m_backend->requestsTo(kCreate).first().multipartParts()),
                 (QByteArrayList{"type", "subject", "description", "priority"}));
    }

    void removingAPictureDeletesItsCopyOnly()
    {
        SupportUnderTest t(m_backend->baseUrl(), settingsPath());
        const QString own = writePicture(*m_dir, QStringLiteral("own.png"));
        // One readable picture and one path with no file behind it: the bad one is skipped with a
        // single error, and the good one is still kept.
        t.picker->manyAnswers = {{own, m_dir->filePath(QStringLiteral("missing.png"))}};
        t.controller->pickMultipleImage(false);
        QCOMPARE(t.controller->pickedImages.size(), 1);
        QCOMPARE(t.messages->errorTexts(), QStringList{getTranslated("support_picture_unreadable")});
        const QString copy = t.controller->pickedImages.first();
        // With true, the same method removes the picture at the given index. Only the controller's
        // copy may be deleted, since the source file belongs to the customer.
        t.controller->pickMultipleImage(true, 0);
        QVERIFY(t.controller->pickedImages.isEmpty());
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(QFileInfo::exists(own));
    }
};

QORVEL_TEST_MAIN(TestSupportController)
#include "tst_support_controller.moc"
