// The notification page and the seen mark against the fake backend.
#include "controller_fixture.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/domain/repositories/notification_repository.h"
#include "features/notification/domain/services/notification_service.h"
#include "helper/json_full.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

namespace {

const QString kList = QStringLiteral("/api/v1/notifications");
const QString kSeen = QStringLiteral("/api/v1/notifications/seen");

// The count is taken as Json so that a test can send it as a number or as text: item(1, "3") puts
// the string "3" in the answer. Without seenBy the "notification_seen_by" key is left out
// altogether rather than sent as null.
Json item(int id, Json count = 1, std::optional<Json> seenBy = std::nullopt)
{
    Json n = {{"id", id}, {"sent_by", "admin"}, {"sent_to", "customer"}, {"title", "Title " + std::to_string(id)},
              {"description", "Body"}, {"notification_count", count}, {"image", "null"},
              {"image_full_url", {{"key", "null"}, {"path", nullptr}, {"status", 404}}}, {"status", 1},
              {"created_at", "2026-12-01T10:00:00.000000Z"}, {"updated_at", "2026-12-01T10:00:00.000000Z"}};
    if (seenBy)
        n["notification_seen_by"] = *seenBy;
    return n;
}

// The user id is text while the other two ids are numbers, so a test using this mark also checks
// that such a mix still reads as a seen mark. The notification id is fixed at 2, which is why the
// tests attach it to item 2.
Json seenMark() { return {{"id", 4}, {"user_id", "12"}, {"notification_id", 2}, {"created_at", "2026-12-02"}}; }

// The total follows the array's size, but fresh is independent of the items: loadsPageOne sends
// two items with fresh 3 and expects a count of 3, so the controller's number must come from this
// field and not from counting unseen rows.
Json page(Json items, int fresh = 1)
{
    return {{"total_size", items.size()}, {"limit", 10}, {"offset", 1}, {"new_notification", fresh},
            {"notification", items}};
}

// Gives an empty list both when no page is held and when the page has no list, so a test that must
// tell these apart has to look at the model itself. An item without an id appears as -1 and keeps
// its place in the order.
QList<qint64> idsOf(const NotificationController &c)
{
    QList<qint64> ids;
    if (c.notificationItemModel && c.notificationItemModel->notification)
        for (const NotificationItem &n : *c.notificationItemModel->notification)
            ids << n.id.value_or(-1);
    return ids;
}

struct NotificationsUnderTest : ClientUnderTest
{
    std::unique_ptr<NotificationController> controller;

    NotificationsUnderTest(const QString &baseUrl, const QString &settingsPath)
        : ClientUnderTest(baseUrl, settingsPath)
    {
        // Built in the constructor's body, once the base has set up the client and the messages it
        // is given. As a member of the derived struct it is also destroyed before them.
        controller = std::make_unique<NotificationController>(
            std::make_shared<NotificationService>(std::make_shared<NotificationRepository>(dio)), messages);
    }
};

} // namespace

class TestNotifications : public QObject, private ControllerFixture
{
    Q_OBJECT

    std::unique_ptr<NotificationsUnderTest> m_underTest;

private Q_SLOTS:
    // Runs before each test and each data row, so no page, toast or request count carries over
    // from one to the next.
    void init()
    {
        QVERIFY(startBackend());
        m_underTest = makeUnderTest<NotificationsUnderTest>();
    }

    void cleanup()
    {
        // The controller and its client go first, while the backend they talk to still exists.
        m_underTest.reset();
        stopBackend();
    }

    // The exact requests; a count as text reads like the number; a seen mark is kept.
    void loadsPageOne()
    {
        m_backend->onJson("GET", kList, page(Json::array({item(1, "3"), item(2, 1, seenMark())}), 3));
        QSignalSpy changed(m_underTest->controller.get(), &ChangeNotifier::changed);
        QCoro::waitFor(m_underTest->controller->getNotificationList());
        const QList<RecordedRequest> asked = m_backend->requestsTo(kList);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().rawQuery, QStringLiteral("limit=10&guest_id=1&offset=1"));
        QCOMPARE(idsOf(*m_underTest->controller), (QList<qint64>{1, 2}));
        QCOMPARE(m_underTest->controller->newNotificationCount(), 3);
        QVERIFY(!(*m_underTest->controller->notificationItemModel->notification)[0].isSeen());
        QVERIFY((*m_underTest->controller->notificationItemModel->notification)[1].isSeen());
        QCOMPARE(changed.size(), 1);
    }

    // A missing list is not an unreadable page: the model is set, and only its optional list stays
    // empty.
    void answerWithoutAList()
    {
        m_backend->onJson("GET", kList, Json{{"total_size", 0}, {"offset", 1}, {"new_notification", 0}});
        QCoro::waitFor(m_underTest->controller->getNotificationList());
        QVERIFY(m_underTest->controller->notificationItemModel);
        QVERIFY(!m_underTest->controller->notificationItemModel->notification);
    }

    // A page that does not read keeps the previous one and tells no listener.
    void unreadablePageKeepsTheShownOne_data()
    {
        // Each body carries a single item with id 5, so a page wrongly accepted would show as 5
        // where the test expects the earlier 1.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("count missing") << QByteArray(R"({"notification": [{"id": 5, "title": "x"}]})");
        QTest::newRow("count not numeric")
            << QByteArray(R"({"notification": [{"id": 5, "notification_count": "abc"}]})");
        QTest::newRow("seen mark without user")
            << QByteArray(R"({"notification": [{"id": 5, "notification_count": 1,
                              "notification_seen_by": {"id": 1, "notification_id": 5}}]})");
        QTest::newRow("title not text") << QByteArray(R"({"notification": [{"id": 5, "notification_count": 1, "title": 3}]})");
    }

    void unreadablePageKeepsTheShownOne()
    {
        QFETCH(QByteArray, body);
        m_backend->onJson("GET", kList, page(Json::array({item(1)})));
        QCoro::waitFor(m_underTest->controller->getNotificationList());
        m_backend->on("GET", kList, [body](const RecordedRequest &) { return FakeResponse::text(body, 200, "application/json"); });
        // Attached after the good first load, so it counts signals of the unreadable one alone.
        QSignalSpy changed(m_underTest->controller.get(), &ChangeNotifier::changed);
        QCoro::waitFor(m_underTest->controller->getNotificationList());
        QCOMPARE(idsOf(*m_underTest->controller), (QList<qint64>{1}));
        QCOMPARE(changed.size(), 0);
        QVERIFY(m_underTest->messages->toasts.isEmpty());
    }

    void failedListToastsAndKeeps()
    {
        m_backend->onJson("GET", kList, page(Json::array({item(1)})));
        QCoro::waitFor(m_underTest->controller->getNotificationList());
        m_backend->onJson("GET", kList, Json{{"errors", Json::array({{{"code", "x"}, {"message", "Server down"}}})}}, 500);
        QSignalSpy changed(m_underTest->controller.get(), &ChangeNotifier::changed);
        QCoro::waitFor(m_underTest->controller->getNotificationList());
        QCOMPARE(idsOf(*m_underTest->controller), (QList<qint64>{1}));
        QCOMPARE(m_underTest->messages->toasts.size(), 1);
        // Unlike an unreadable page, a refused request does signal listeners once, although the
        // items stay the same.
        QCOMPARE(changed.size(), 1);
    }

    // A slow older answer never replaces a newer one already shown.
    void olderAnswerArrivingLateIsDropped()
    {
        int served = 0;
        m_backend->on("GET", kList, [&served](const RecordedRequest &) {
            ++served;
            // The item's id tells which request was answered: 1 for the delayed first, 2 for those
            // after it.
            FakeResponse response = FakeResponse::json(page(Json::array({item(served == 1 ? 1 : 2)})));
            if (served == 1)
                response.delayMs = 400;
            return response;
        });
        QCoro::Task<void> first = m_underTest->controller->getNotificationList();
        // The second load may start only once the backend has counted the first; otherwise the
        // delay could fall on the wrong request.
        QTRY_COMPARE(served, 1);
        QCoro::waitFor(m_underTest->controller->getNotificationList());
        QCOMPARE(idsOf(*m_underTest->controller), (QList<qint64>{2}));
        // Waits out the delayed answer, so the comparison after it runs when item 1 has had its
        // chance to replace item 2.
        QCoro::waitFor(std::move(first));
        QCOMPARE(idsOf(*m_underTest->controller), (QList<qint64>{2}));
    }

    void seenReloadsOnSuccess()
    {
        m_backend->onJson("GET", kList, page(Json::array({item(2, 1, seenMark())}), 0));
        m_backend->onJson("GET", kSeen, Json{{"message", "ok"}});
        QCoro::waitFor(m_underTest->controller->seenNotification(2));
        const QList<RecordedRequest> seen = m_backend->requestsTo(kSeen);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().rawQuery, QStringLiteral("id=2&guest_id=1"));
        QTRY_COMPARE(m_backend->countTo(kList), 1);
        // A controller holding no page also reports 0 new notifications, so the count below means
        // something only once the reloaded page is in.
        QTRY_VERIFY(m_underTest->controller->notificationItemModel.has_value());
        QCOMPARE(m_underTest->controller->newNotificationCount(), 0);
    }

    void seenFailureIsSilent()
    {
        m_backend->onJson("GET", kSeen, Json{{"message", "not found"}}, 404);
        QSignalSpy changed(m_underTest->controller.get(), &ChangeNotifier::changed);
        QCoro::waitFor(m_underTest->controller->seenNotification(9));
        // Listeners are signalled once even on failure; silent here means no toast and no reload
        // of the list.
        QCOMPARE(changed.size(), 1);
        QVERIFY(m_underTest->messages->toasts.isEmpty());
        QCOMPARE(m_backend->countTo(kList), 0);
    }
};

QORVEL_TEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
