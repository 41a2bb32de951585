/*
 * Checks how support records are read from JSON and written back, with neither network nor
 * controller involved. Text is parsed into a JsonDocument, whose root goes to readRecord; the
 * result is an optional that is empty when a value has a type the record does not accept. Absent
 * keys and nulls are no failure and simply leave the field without a value. The slots ending in
 * _data supply the rows for the slot of the same name, and the remaining tests check key order,
 * whole-list failure and the fixed category list.
 */
#include "features/support/domain/models/support_reply_model.h"
#include "features/support/domain/models/support_ticket_body.h"
#include "features/support/domain/models/support_ticket_model.h"
#include "features/support/domain/models/ticket_model.h"
#include "helper/json_full.h"
#include "helper/record_list.h"
#include "test_env.h"

#include <QTest>

class TestSupportRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows separate "nothing there" from "wrong type": an empty object and explicit nulls read
    // fine, while one field of another type refuses the whole ticket.
    void ticketReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("status"); // "-": absent

        QTest::newRow("whole") << QByteArray(R"({"id":7,"customer_id":3,"subject":"Late","type":"Complaint","priority":"High","description":"d","reply":null,"status":"open","created_at":"2024-03-03T11:05:00.000000Z","updated_at":null})")
                               << true << QStringLiteral("open");
        QTest::newRow("empty object") << QByteArray("{}") << true << QStringLiteral("-");
        QTest::newRow("nulls") << QByteArray(R"({"id":null,"status":null,"subject":null})") << true << QStringLiteral("-");
        // No conversion is attempted: "7" is not taken for the number 7.
        QTest::newRow("id as text") << QByteArray(R"({"id":"7"})") << false << QString();
        QTest::newRow("subject a number") << QByteArray(R"({"id":7,"subject":12})") << false << QString();
        QTest::newRow("status a list") << QByteArray(R"({"status":["open"]})") << false << QString();
        QTest::newRow("not an object") << QByteArray(R"("ticket")") << false << QString();
    }
    void ticketReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        QFETCH(QString, status);
        const std::optional<JsonDocument> doc = JsonDocument::parse(json);
        // Every row is valid JSON, even the bare string of "not an object", so a failure here
        // means a broken row and not a refused record.
        QVERIFY(doc);
        const std::optional<SupportTicketModel> ticket = readRecord<SupportTicketModel>(doc->root());
        QCOMPARE(ticket.has_value(), reads);
        // Refused rows hold no ticket to look into, so their status column is left empty and never
        // compared.
        if (reads)
            QCOMPARE(ticket->status.value_or(QStringLiteral("-")), status);
    }

    // One ticket of another type fails the whole list: nothing before it is adopted.
    void listFailsAsAWhole()
    {
        // The first entry would read by itself; the text id in the second one makes the result
        // empty instead of a list of one.
        const std::optional<JsonDocument> doc = JsonDocument::parse(QByteArray(R"([{"id":1},{"id":"2"}])"));
        QVERIFY(doc);
        QVERIFY(!readRecord<RecordList<SupportTicketModel>>(doc->root()));
    }

    void ticketWritesItsKeysInOrder()
    {
        // The input starts with status and leaves out several keys on purpose. The output must
        // still start with id, follow the record's own order, and write each absent field as null.
        // The Arabic subject stays as plain UTF-8, not as escapes.
        const std::optional<JsonDocument> doc = JsonDocument::parse(
            QByteArray(R"({"status":"pending","id":9,"subject":"عنوان","type":"Info Inquiry","created_at":"2024-01-01T00:00:00.000000Z"})"));
        QVERIFY(doc);
        const std::optional<SupportTicketModel> ticket = readRecord<SupportTicketModel>(doc->root());
        QVERIFY(ticket);
        QCOMPARE(QByteArray::fromStdString(ticket->toJson().dump()),
                 QByteArray(R"({"id":9,"customer_id":null,"subject":"عنوان","type":"Info Inquiry","priority":null,)"
                            R"("description":null,"reply":null,"status":"pending","created_at":"2024-01-01T00:00:00.000000Z",)"
                            R"("updated_at":null})"));
    }

    void bodyWritesItsKeysInOrder()
    {
        // Set in a different order from the expected output, so the order has to come from toJson.
        // The description is never set and is written as null, and the blanks around the subject
        // survive.
        SupportTicketBody body;
        body.priority = QStringLiteral("high");
        body.type = QStringLiteral("Complaint");
        body.subject = QStringLiteral(" s ");
        QCOMPARE(QByteArray::fromStdString(body.toJson().dump()),
                 QByteArray(R"({"type":"Complaint","subject":" s ","description":null,"priority":"high"})"));
    }

    // In these rows a reply counts as the staff's when it has an admin text and no customer text;
    // the admin id alone does not decide it. When both texts are present, the customer's is the
    // one shown.
    void replyReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        // Kept as text, so the number 1 and the text "1" both give "1". An absent or null id gives
        // the word "null", not an empty string.
        QTest::addColumn<QString>("adminId");
        QTest::addColumn<int>("pictures"); // -1: no list
        QTest::addColumn<bool>("fromStaff");
        QTest::addColumn<QString>("shown"); // "-": none

        QTest::newRow("admin 1 number") << QByteArray(R"({"admin_id":1,"admin_message":"Hello"})") << true
                                        << QStringLiteral("1") << -1 << true << QStringLiteral("Hello");
        QTest::newRow("admin 1 text") << QByteArray(R"({"admin_id":"1","admin_message":"Hello"})") << true
                                      << QStringLiteral("1") << -1 << true << QStringLiteral("Hello");
        QTest::newRow("no admin id") << QByteArray(R"({"customer_message":"Hi"})") << true << QStringLiteral("null")
                                     << -1 << false << QStringLiteral("Hi");
        QTest::newRow("null admin id") << QByteArray(R"({"admin_id":null,"customer_message":"Hi"})") << true
                                       << QStringLiteral("null") << -1 << false << QStringLiteral("Hi");
        QTest::newRow("admin 1 with customer text")
            << QByteArray(R"({"admin_id":1,"customer_message":"Mine","admin_message":"Theirs"})") << true
            << QStringLiteral("1") << -1 << false << QStringLiteral("Mine");
        // Another admin's answer is the staff's, not a customer's bubble without words.
        QTest::newRow("admin 2 answer") << QByteArray(R"({"admin_id":2,"admin_message":"On its way"})") << true
                                        << QStringLiteral("2") << -1 << true << QStringLiteral("On its way");
        // An id without any message is not from staff and shows nothing, which proves that the id
        // by itself is not enough.
        QTest::newRow("admin 2 nothing") << QByteArray(R"({"admin_id":2})") << true << QStringLiteral("2") << -1
                                         << false << QStringLiteral("-");
        // An empty list counts as 0 and a null as -1, so the reader has to keep "no pictures"
        // apart from "no list".
        QTest::newRow("pictures empty") << QByteArray(R"({"attachment_full_url":[]})") << true
                                        << QStringLiteral("null") << 0 << false << QStringLiteral("-");
        QTest::newRow("pictures null") << QByteArray(R"({"attachment_full_url":null})") << true
                                       << QStringLiteral("null") << -1 << false << QStringLiteral("-");
        // The picture with status 404 stays in the list, so the count is 2. What happens to its
        // address is checked in unavailablePictureHasNoPath.
        QTest::newRow("two pictures, one gone")
            << QByteArray(R"({"attachment":["a.png","b.png"],"attachment_full_url":[{"key":"a.png","path":"https:\/\/x\/a.png","status":200},{"key":"b.png","path":"https:\/\/x\/b.png","status":404}]})")
            << true << QStringLiteral("null") << 2 << false << QStringLiteral("-");
        QTest::newRow("attachment text") << QByteArray(R"({"attachment":"a.png","customer_message":"x"})") << true
                                         << QStringLiteral("null") << -1 << false << QStringLiteral("x");
        QTest::newRow("attachment null") << QByteArray(R"({"attachment":null,"customer_message":"x"})") << true
                                         << QStringLiteral("null") << -1 << false << QStringLiteral("x");
        QTest::newRow("ignored keys") << QByteArray(R"({"id":null,"updated_at":null,"customer_message":"x"})") << true
                                      << QStringLiteral("null") << -1 << false << QStringLiteral("x");
        // The attachment key may be a list, a text or null, but not a number. The later columns of
        // this and the other refused rows are only fillers, since replyReads returns before
        // comparing them.
        QTest::newRow("attachment a number") << QByteArray(R"({"attachment":5})") << false << QString() << 0 << false
                                             << QString();
        QTest::newRow("admin id a list") << QByteArray(R"({"admin_id":[1]})") << false << QString() << 0 << false
                                         << QString();
        QTest::newRow("message a number") << QByteArray(R"({"customer_message":5})") << false << QString() << 0
                                          << false << QString();
        // Stricter than admin_id: there the text "1" is accepted, while the reply's own id must be
        // a number.
        QTest::newRow("id as text") << QByteArray(R"({"id":"5"})") << false << QString() << 0 << false << QString();
    }
    void replyReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        QFETCH(QString, adminId);
        QFETCH(int, pictures);
        QFETCH(bool, fromStaff);
        QFETCH(QString, shown);
        const std::optional<JsonDocument> doc = JsonDocument::parse(json);
        QVERIFY(doc);
        const std::optional<SupportReplyModel> reply = readRecord<SupportReplyModel>(doc->root());
        QCOMPARE(reply.has_value(), reads);
        // Nothing below may run for a refused record, because each line looks inside the optional.
        if (!reads)
            return;
        QCOMPARE(reply->admin_id, adminId);
        // Maps an absent list to -1 to match the column, because size 0 already stands for a list
        // that is present but empty.
        QCOMPARE(reply->attachment_full_url ? int(reply->attachment_full_url->size()) : -1, pictures);
        QCOMPARE(reply->isFromStaff(), fromStaff);
        QCOMPARE(reply->shownText().value_or(QStringLiteral("-")), shown);
    }

    // A picture the backend marks unavailable keeps no address: its cell shows the placeholder.
    void unavailablePictureHasNoPath()
    {
        // The JSON does give an address here, so an empty result can only come from the status of
        // 404.
        const std::optional<JsonDocument> doc = JsonDocument::parse(QByteArray(
            R"({"attachment_full_url":[{"key":"b.png","path":"https:\/\/x\/b.png","status":404}]})"));
        QVERIFY(doc);
        const std::optional<SupportReplyModel> reply = readRecord<SupportReplyModel>(doc->root());
        QVERIFY(reply && reply->attachment_full_url);
        QCOMPARE(reply->attachment_full_url->at(0).pathOrEmpty(), QString());
    }

    void categoriesInOrder()
    {
        const QList<TicketModel> all = TicketModel::all();
        // The count is checked first because the index 3 used at the end needs four entries.
        QCOMPARE(all.size(), 4);
        QStringList titles;
        QStringList types;
        for (const TicketModel &category : all) {
            titles << category.title;
            types << category.type;
        }
        // Titles and types are parallel: the same position describes the same category, so
        // reordering one means reordering the other. The types are the wording that tickets carry,
        // such as "Info Inquiry", while the titles are separate lower-case keys.
        QCOMPARE(titles, (QStringList{"website_problem", "partner_request", "complaint", "info_inquiry"}));
        QCOMPARE(types, (QStringList{"Website problem", "Partner request", "Complaint", "Info Inquiry"}));
        // The icon's file name says info_query although the title is info_inquiry, so it cannot be
        // built from the title.
        QCOMPARE(all.at(3).icon, QStringLiteral("assets/images/info_query.png"));
    }
};

QORVEL_TEST_MAIN(TestSupportRecords)
#include "tst_support_records.moc"
