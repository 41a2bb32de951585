// The chat's records: every listed key type-checked (dropped ones too), null as absent,
// the ids read through their text, the shop flags' rule, absent and empty lists, and
// what the records write.
#include "features/chat/domain/models/message_body.h"
#include "features/chat/domain/models/message_model.h"

#include "helper/json_full.h"
#include "test_env.h"

using namespace ChatRecords;

namespace {

// Text that does not parse becomes a default document, so the caller gets a root either way and
// readRecord has to refuse it. A row expecting false would therefore also pass on broken JSON;
// keep the rows' fragments well formed, or they no longer test the type they name.
JsonDocument documentOf(const QByteArray &text)
{
    std::optional<JsonDocument> document = JsonDocument::parse(text);
    return document ? *document : JsonDocument();
}

// The value is spliced in as raw JSON, so text must bring its own quotes: key seller_id with value
// "4" in quotes gives "seller_id":"4", without them "seller_id":4. The shop sits inside a
// conversation's seller_info, so a refusal has to travel up through three levels to fail the page.
QByteArray shopWith(const QByteArray &key, const QByteArray &value)
{
    return "{\"chat\":[{\"seller_id\":4,\"seller_info\":{\"shops\":[{\"name\":\"Home\",\"" + key + "\":" + value
           + "}]}}]}";
}

// The page's own fields have the types that pages() accepts, total_size a number and limit and
// offset text, so the key under test is the one thing that can fail the read.
QByteArray chatWith(const QByteArray &key, const QByteArray &value)
{
    return "{\"total_size\":1,\"limit\":\"10\",\"offset\":\"1\",\"chat\":[{\"" + key + "\":" + value + "}]}";
}

// The id is fixed at 1 here, so a row passing id as its key would write that key twice.
QByteArray messageWith(const QByteArray &key, const QByteArray &value)
{
    return "{\"total_size\":1,\"limit\":\"3000\",\"offset\":\"1\",\"message\":[{\"id\":1,\"" + key + "\":" + value
           + "}]}";
}

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row; renaming one without the other breaks the pairing.
class TestChatRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pages_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        // Rows that must fail carry 0 here, which pages() does not look at because it returns
        // before the list is compared.
        QTest::addColumn<int>("conversations"); // -1: no list

        QTest::newRow("empty list") << QByteArray(R"({"total_size":0,"limit":"10","offset":"1","chat":[]})") << true << 0;
        QTest::newRow("no list") << QByteArray(R"({"total_size":0,"limit":"10","offset":"1"})") << true << -1;
        QTest::newRow("null list") << QByteArray(R"({"chat":null})") << true << -1;
        // The page's limit is text while total_size is a number. Either one with the other's type
        // refuses the whole page instead of leaving that field absent.
        QTest::newRow("limit as a number") << QByteArray(R"({"total_size":0,"limit":10,"offset":"1","chat":[]})")
                                           << false << 0;
        QTest::newRow("offset as a number") << QByteArray(R"({"offset":1,"chat":[]})") << false << 0;
        QTest::newRow("total as text") << QByteArray(R"({"total_size":"3","chat":[]})") << false << 0;
        QTest::newRow("list as an object") << QByteArray(R"({"chat":{}})") << false << 0;
        // A bad element is not skipped: it makes the page fail as a whole.
        QTest::newRow("an element that is no object") << QByteArray(R"({"chat":[3]})") << false << 0;
        QTest::newRow("not an object") << QByteArray(R"([])") << false << 0;
        QTest::newRow("an HTML page") << QByteArray("<html>oops</html>") << false << 0;
    }
    void pages()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        QFETCH(int, conversations);
        const JsonDocument document = documentOf(json);
        const std::optional<ChatModel> model = readRecord<ChatModel>(document.root());
        // A failed QCOMPARE returns from the slot, so the lines after the early return dereference
        // the model only when it holds a value.
        QCOMPARE(bool(model), reads);
        if (!reads)
            return;
        // A missing list and an empty one stay apart: no key or null gives no value, while []
        // gives a value of size 0.
        QCOMPARE(model->chat.has_value(), conversations >= 0);
        if (conversations >= 0)
            QCOMPARE(int(model->chat->size()), conversations);
        // Every row that reads has either no list or an empty one, and isEmpty() must be true for
        // both.
        QVERIFY(model->isEmpty());
    }

    // Every key of a conversation, kept or dropped, has its type; null is absent.
    void conversationKeys_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("reads");

        QTest::newRow("id") << QByteArray("id") << QByteArray("3") << true;
        QTest::newRow("id as text") << QByteArray("id") << QByteArray("\"3\"") << false;
        // A decimal is refused for an integer key even when its value is whole, so 3.0 does not
        // read as 3.
        QTest::newRow("user id as a decimal") << QByteArray("user_id") << QByteArray("3.0") << false;
        QTest::newRow("seller id as text") << QByteArray("seller_id") << QByteArray("\"3\"") << false;
        QTest::newRow("admin id null") << QByteArray("admin_id") << QByteArray("null") << true;
        QTest::newRow("admin id as text") << QByteArray("admin_id") << QByteArray("\"0\"") << false;
        QTest::newRow("message as a number") << QByteArray("message") << QByteArray("5") << false;
        // A conversation's flags must be JSON booleans. The shop's flags further down are looser
        // and take the number 1.
        QTest::newRow("sent by customer as 1") << QByteArray("sent_by_customer") << QByteArray("1") << false;
        QTest::newRow("seen by customer") << QByteArray("seen_by_customer") << QByteArray("true") << true;
        QTest::newRow("seen by customer as text") << QByteArray("seen_by_customer") << QByteArray("\"1\"") << false;
        QTest::newRow("updated at as a number") << QByteArray("updated_at") << QByteArray("7") << false;
        QTest::newRow("seller info as a list") << QByteArray("seller_info") << QByteArray("[]") << false;
        QTest::newRow("delivery man as text") << QByteArray("delivery_man") << QByteArray("\"x\"") << false;
        // The type error lies one record deeper, yet it refuses the page too: nested records are
        // checked with their parent.
        QTest::newRow("delivery man's phone as a number") << QByteArray("delivery_man")
                                                           << QByteArray(R"({"phone":7701})") << false;
        QTest::newRow("delivery man's picture record") << QByteArray("delivery_man")
                                                       << QByteArray(R"({"image_full_url":"x"})") << false;
        QTest::newRow("unseen count as text") << QByteArray("unseen_message_count") << QByteArray("\"2\"") << false;
    }
    void conversationKeys()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(bool, reads);
        // The temporary document lives until the end of the full expression, so reading is over
        // before it is destroyed. Storing the root in a variable first would lose that guarantee.
        QCOMPARE(bool(readRecord<ChatModel>(documentOf(chatWith(key, value)).root())), reads);
    }

    void deliveryManIdThroughItsText_data()
    {
        // This id may come as an integer or as text holding one. The text 7.0 is no integer, so
        // the decimal is refused just as letters are.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<qint64>("id"); // -1: absent

        QTest::newRow("integer") << QByteArray("7") << true << qint64(7);
        QTest::newRow("text") << QByteArray("\"7\"") << true << qint64(7);
        QTest::newRow("null") << QByteArray("null") << true << qint64(-1);
        QTest::newRow("decimal") << QByteArray("7.0") << false << qint64(0);
        QTest::newRow("letters") << QByteArray("\"x\"") << false << qint64(0);
        QTest::newRow("boolean") << QByteArray("true") << false << qint64(0);
    }
    void deliveryManIdThroughItsText()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, reads);
        QFETCH(qint64, id);
        const std::optional<ChatModel> model = readRecord<ChatModel>(documentOf(chatWith("delivery_man_id", value)).root());
        QCOMPARE(bool(model), reads);
        // The fallback of -1 turns an absent id into the number that the null row expects; the 0
        // of the failing rows is not compared.
        if (reads)
            QCOMPARE(model->chat->front().deliveryManId.value_or(-1), id);
    }

    // A shop's flags: a boolean as it is; otherwise only the number 1 is true.
    void shopFlags_data()
    {
        // Three outcomes are kept apart: absent for null, false for a value that does not count as
        // true, and true. An unsuitable value gives false and does not refuse the page, so the
        // text "1" reads as false.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("flag"); // -1 absent, 0 false, 1 true

        QTest::newRow("1") << QByteArray("1") << 1;
        QTest::newRow("0") << QByteArray("0") << 0;
        QTest::newRow("text 1") << QByteArray("\"1\"") << 0;
        QTest::newRow("true") << QByteArray("true") << 1;
        QTest::newRow("false") << QByteArray("false") << 0;
        QTest::newRow("2") << QByteArray("2") << 0;
        QTest::newRow("1.0") << QByteArray("1.0") << 0;
        QTest::newRow("null") << QByteArray("null") << -1;
    }
    void shopFlags()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, flag);
        // Both flags go through all the rows, so a change to the rule for one key alone shows up
        // here.
        for (const QByteArray &key : {QByteArray("vacation_status"), QByteArray("temporary_close")}) {
            const std::optional<ChatModel> model = readRecord<ChatModel>(documentOf(shopWith(key, value)).root());
            // No row of this table may refuse the record, whatever the type of the flag's value.
            QVERIFY(model);
            const Shops &shop = model->chat->front().sellerInfo->shops->front();
            const std::optional<bool> read = key == "vacation_status" ? shop.vacationStatus : shop.temporaryClose;
            // Presence is checked before the value: with flag -1 the optional must be empty, and
            // dereferencing it would be undefined.
            QCOMPARE(read.has_value(), flag >= 0);
            if (flag >= 0)
                QCOMPARE(*read, flag == 1);
        }
    }

    void shopKeys_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("reads");

        // A shop's seller_id is read through its text and may be quoted, whereas the shop's own
        // id, a few rows down, must be a plain integer.
        QTest::newRow("seller id as text") << QByteArray("seller_id") << QByteArray("\"4\"") << true;
        QTest::newRow("seller id as a decimal") << QByteArray("seller_id") << QByteArray("4.0") << false;
        QTest::newRow("seller id as letters") << QByteArray("seller_id") << QByteArray("\"x\"") << false;
        QTest::newRow("id as text") << QByteArray("id") << QByteArray("\"4\"") << false;
        QTest::newRow("address as a number") << QByteArray("address") << QByteArray("4") << false;
        QTest::newRow("vacation note as a number") << QByteArray("vacation_note") << QByteArray("4") << false;
        QTest::newRow("banner as a list") << QByteArray("banner") << QByteArray("[]") << false;
        QTest::newRow("end date as a number") << QByteArray("vacation_end_date") << QByteArray("20250606") << false;
        QTest::newRow("logo as text") << QByteArray("image_full_url") << QByteArray("\"a.png\"") << false;
        // A list is accepted here because the flag's rule turns an unsuitable value into false;
        // banner, just above, refuses the same list.
        QTest::newRow("vacation flag as a list") << QByteArray("vacation_status") << QByteArray("[]") << true;
    }
    void shopKeys()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(bool, reads);
        QCOMPARE(bool(readRecord<ChatModel>(documentOf(shopWith(key, value)).root())), reads);
    }

    void messages_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("reads");

        QTest::newRow("text") << QByteArray("message") << QByteArray("\"hi\"") << true;
        QTest::newRow("flag as 1") << QByteArray("sent_by_seller") << QByteArray("1") << false;
        // The key is checked although the record does not keep it, so wrong data in an unused
        // field still refuses the page.
        QTest::newRow("dropped flag as text") << QByteArray("seen_by_delivery_man") << QByteArray("\"no\"") << false;
        QTest::newRow("attachment as an object") << QByteArray("attachment") << QByteArray("{}") << false;
        // An attachment's size is text such as "12.0 KB", not a count of bytes, so a number is
        // refused.
        QTest::newRow("attachment size as a number") << QByteArray("attachment")
                                                     << QByteArray(R"([{"size":12}])") << false;
        QTest::newRow("created at as a number") << QByteArray("created_at") << QByteArray("1") << false;
    }
    void messages()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(bool, reads);
        QCOMPARE(bool(readRecord<MessageModel>(documentOf(messageWith(key, value)).root())), reads);
    }

    void attachmentLists()
    {
        // Without the key the attachment list is absent; with [] it is present and empty. Code
        // that reads the list must handle both.
        const std::optional<MessageModel> without =
            readRecord<MessageModel>(documentOf(R"({"message":[{"id":1}]})").root());
        QVERIFY(without);
        QVERIFY(!without->message->front().attachment);
        const std::optional<MessageModel> empty =
            readRecord<MessageModel>(documentOf(R"({"message":[{"id":1,"attachment":[]}]})").root());
        // The order of the conditions matters: the list is looked into only after the record and
        // the list are known to exist.
        QVERIFY(empty && empty->message->front().attachment && empty->message->front().attachment->empty());
    }

    void senderTypes_data()
    {
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<QString>("type");

        QTest::newRow("seller") << QByteArray(R"("sent_by_customer":false,"sent_by_seller":true)")
                                << QStringLiteral("SenderType.seller");
        // With two flags true the customer wins, so the flags are tested in a fixed order and the
        // customer comes before the seller.
        QTest::newRow("customer first") << QByteArray(R"("sent_by_customer":true,"sent_by_seller":true)")
                                        << QStringLiteral("SenderType.customer");
        QTest::newRow("admin") << QByteArray(R"("sent_by_admin":true)") << QStringLiteral("SenderType.admin");
        QTest::newRow("delivery man") << QByteArray(R"("sent_by_delivery_man":true)")
                                      << QStringLiteral("SenderType.deliveryMan");
        QTest::newRow("all false") << QByteArray(R"("sent_by_customer":false,"sent_by_seller":false,)"
                                                 R"("sent_by_admin":false,"sent_by_delivery_man":false)")
                                   << QStringLiteral("SenderType.unknown");
        // This row carries no flag at all; its null key is there because the text is spliced in
        // after a comma and must not be empty.
        QTest::newRow("none") << QByteArray(R"("created_at":null)") << QStringLiteral("SenderType.unknown");
    }
    void senderTypes()
    {
        QFETCH(QByteArray, flags);
        QFETCH(QString, type);
        const std::optional<MessageModel> model =
            readRecord<MessageModel>(documentOf("{\"message\":[{\"id\":1," + flags + "}]}").root());
        QVERIFY(model);
        QCOMPARE(senderTypeText(model->message->front().senderType()), type);
        // A missing message has a sender type too: a null pointer gives unknown and is not
        // dereferenced.
        QCOMPARE(senderTypeText(senderTypeOf(nullptr)), QStringLiteral("SenderType.unknown"));
    }

    void writtenForms()
    {
        // Key and size are left unset on purpose: the expected text shows them written as null,
        // not left out. The whole dump is compared, so the order of the keys counts as well.
        Attachment attachment;
        attachment.type = QStringLiteral("file");
        attachment.path = QStringLiteral("files/a.pdf");
        const QString attachmentForm = QString::fromLatin1(R"({"type":"file","key":null,"path":"files/a.pdf","size":null})");
        const QString withoutText = QString::fromLatin1(R"({"id":9,"message":null})");
        const QString withText = QString::fromLatin1(R"({"id":0,"message":"hi"})");
        QCOMPARE(QString::fromStdString(attachment.toJson().dump()), attachmentForm);
        QCOMPARE(QString::fromStdString(MessageBody{9, std::nullopt}.toJson().dump()), withoutText);
        // Id 0 is a real id and is written as 0; it does not mean a missing one.
        QCOMPARE(QString::fromStdString(MessageBody{0, QStringLiteral("hi")}.toJson().dump()), withText);
    }

    void searchResultShape()
    {
        // Two conversations go in and the total is still 1, so totalSize of a search result must
        // not be used as the length of its list.
        const ChatModel model = ChatModel::searchResult({Chat{}, Chat{}});
        QCOMPARE(model.totalSize.value_or(0), 1);
        QCOMPARE(model.offset.value_or(QString()), QStringLiteral("1"));
        QCOMPARE(int(model.chat->size()), 2);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below, after the class is complete.
QORVEL_TEST_MAIN(TestChatRecords)
#include "tst_chat_records.moc"
