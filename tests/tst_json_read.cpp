/*
 * Checks a JSON reader against nlohmann's parser, used here as the reference, and against the
 * records and client that sit on top of it. Table tests feed one text to both parsers and compare
 * acceptance, converted values and text forms. Others drive the JsonRead helpers and record
 * readers with odd values, to fix which inputs fail, which count as absent and which convert.
 * Small helpers at the top build the documents, and fails() turns a thrown JsonReadError into a
 * bool that can be compared. The tests share no parsed state, and a local fake backend serves the
 * one test that goes through the HTTP client.
 */
#include "data/datasource/remote/dio/dio_client.h"
#include "data/datasource/remote/exception/api_error_handler.h"
#include "data/local/settings_store.h"
#include "data/model/image_full_url.h"
#include "fake_backend.h"
#include "core/config/config_model.h"
#include "common/models/variation.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"
#include "helper/shared_words.h"
#include "nested_json.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <random>

namespace {

// For texts a test takes for granted. A text that does not parse ends the whole run through
// qFatal, so a test that expects a refusal has to call JsonDocument::parse itself.
JsonDocument parsed(const QByteArray &text)
{
    std::optional<JsonDocument> document = JsonDocument::parse(text);
    // Without this stop, the dereference below would read an empty optional. The message quotes at
    // most 200 bytes, so a large fixture does not flood the log.
    if (!document)
        qFatal("not JSON: %s", text.left(200).constData());
    return *document;
}

// The old reader's verdict and value (it stays our writer, so it is at hand). It took a
// NUL byte for the end of the text and ignored what followed ("[1]\0x" read as [1]);
// no valid text holds a NUL byte outside an escape, so such texts count as refused.
std::optional<Json> oldReader(const QByteArray &text)
{
    if (text.contains('\0'))
        return std::nullopt;
    // The null callback and the false switch exceptions off: a malformed text comes back as a
    // discarded value, which the next check turns into nullopt.
    Json json = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

// The smallest readable configuration plus members written as text (numbers stay as
// written, which a Json would not keep).
QByteArray configWith(const QByteArray &members)
{
    // The members come without outer braces or a leading comma. For example, "wallet_status":1
    // becomes {"unit":[],"wallet_status":1}. Empty members need their own branch, as the comma
    // after the list would otherwise make the text invalid.
    return members.isEmpty() ? QByteArray(R"({"unit":[]})") : QByteArray(R"({"unit":[],)") + members + "}";
}

// Gives nullopt both for a text that does not parse and for one that parses but is not a readable
// configuration. A test that must tell these apart has to check the parse separately.
std::optional<ConfigModel> configOf(const QByteArray &text)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(text);
    return document ? readRecord<ConfigModel>(*document) : std::nullopt;
}

QByteArray fixtureText(const QString &relativePath)
{
    const QByteArray text = FakeBackend::fixture(relativePath);
    // A missing file shows up as an empty text, so a fixture that is really empty stops the run in
    // the same way.
    if (text.isEmpty())
        qFatal("missing fixture %s", qPrintable(relativePath));
    return text;
}

// {"v": value}, or {} for an empty text: the member a helper reads.
JsonDocument withValue(const QByteArray &value)
{
    // An empty argument means that the key is absent, which differs from the text null, where the
    // key is there with a null value. The data tables below use an empty value column for this.
    return parsed(value.isEmpty() ? QByteArray("{}") : "{\"v\":" + value + "}");
}

// A record for the list helpers: one text, required.
struct Tag
{
    QString code;

    static Tag fromJson(const JsonValue &json)
    {
        // The kind is tested before any key is read, so a list element such as 1 fails as a wrong
        // type and not as a missing code.
        JsonRead::requireObject(json, "tag");
        const std::optional<QString> code = JsonRead::optString(json, "code");
        // optString gives nullopt for a missing or null key, and this check makes the key
        // required. The dereference below relies on fail() not returning.
        if (!code)
            JsonRead::fail("code", "text");
        return Tag{*code};
    }
};

// Whether `read` throws JsonReadError.
template<typename Read>
bool fails(Read read)
{
    try {
        read();
        return false;
    } catch (const JsonReadError &) {
        return true;
    }
}

const QByteArray kJsonType = "application/json";

} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row and fetches the columns by name, so a
// renamed column has to change in both.
class TestJsonRead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valueKinds();
    void integersAreToldFromDecimals_data();
    void integersAreToldFromDecimals();
    void textFormsAreTheOldReaders_data();
    void textFormsAreTheOldReaders();
    void membersKeepTheirOrder();
    void lookupsInAnyOrderFindEveryKey();
    void missingValuesChainSafely();
    void listsWalkAndCount();
    void textsKeepEveryCharacter();
    void documentsAreCompactAndShared();
    void writtenJsonConverts();

    void validTextsAreRead_data();
    void validTextsAreRead();
    void invalidTextsAreRefused_data();
    void invalidTextsAreRefused();
    void truncatedTextsAreRefused();
    void mutatedTextsAgreeWithTheOldReader();

    void deepNestingIsRefused_data();
    void deepNestingIsRefused();
    void deepAnswerIsAFailureThroughTheClient();

    void integersBeyondTheKeyAreWrongTypes_data();
    void integersBeyondTheKeyAreWrongTypes();
    void helpersRefuseWrappedIntegers();
    void inputsTheOldReaderReadReadAlike_data();
    void inputsTheOldReaderReadReadAlike();
    void byteOrderMarkIsSkipped();
    void sampleRecordsReadAlike();

    void textFormOfAValue_data();
    void textFormOfAValue();
    void numbersFromTheTextForm_data();
    void numbersFromTheTextForm();
    void listOfObjectsOrItsText_data();
    void listOfObjectsOrItsText();
    void listOrItsText_data();
    void listOrItsText();
    void checkedKeysAreOnlyTested_data();
    void checkedKeysAreOnlyTested();
    void keysOfEveryLengthAreToldApart();
    void digitTextsReadAsTheirNumbers_data();
    void digitTextsReadAsTheirNumbers();
    void checkedRecordsFailWhereReadOnesDo_data();
    void checkedRecordsFailWhereReadOnesDo();
    void wordsReadAsTheirTexts_data();
    void wordsReadAsTheirTexts();

private:
    // Only deepAnswerIsAFailureThroughTheClient starts this server. fixtureText calls
    // FakeBackend::fixture on the class and needs no running backend.
    FakeBackend m_backend;
};

// One member of each kind, checked for its type and for what the typed reads give, both on the
// right kind and on a wrong one.
void TestJsonRead::valueKinds()
{
    const JsonDocument doc = parsed(R"({"n":null,"t":true,"f":false,"i":-7,"d":2.5,"s":"x","l":[1],"o":{"k":1}})");
    const JsonValue root = doc.root();
    QCOMPARE(root.type(), JsonValue::Type::Object);
    QCOMPARE(root["n"].type(), JsonValue::Type::Null);
    QCOMPARE(root["t"].type(), JsonValue::Type::Bool);
    QVERIFY(root["t"].toBool());
    QVERIFY(!root["f"].toBool());
    QCOMPARE(root["i"].type(), JsonValue::Type::Integer);
    QCOMPARE(root["i"].toInt64(), std::optional<qint64>(-7));
    QCOMPARE(root["d"].type(), JsonValue::Type::Double);
    QCOMPARE(root["d"].toDouble(), 2.5);
    // A decimal is not cut down to an integer: 2.5 gives no value here, not 2.
    QCOMPARE(root["d"].toInt64(), std::nullopt);
    QCOMPARE(root["s"].type(), JsonValue::Type::String);
    QCOMPARE(root["s"].toString(), QStringLiteral("x"));
    QCOMPARE(root["l"].type(), JsonValue::Type::Array);
    QCOMPARE(root["o"].type(), JsonValue::Type::Object);
    QCOMPARE(root["absent"].type(), JsonValue::Type::Missing);
    // As a condition, a value tells whether it is present. A null member is present and an absent
    // key is not, whereas JsonRead::find treats both as absent.
    QVERIFY(!root["absent"]);
    QVERIFY(root["n"]);
    // Reads of another kind give their neutral value, never a conversion.
    QCOMPARE(root["s"].toDouble(-1), -1.0);
    QCOMPARE(root["i"].toString(), QString());
    QCOMPARE(root["s"].toInt64(), std::nullopt);

    // The two kinds of nothing differ: a default-made document has a null root, while a
    // default-made value is Missing.
    const JsonDocument empty;
    QVERIFY(empty.root().isNull());
    QCOMPARE(JsonValue().type(), JsonValue::Type::Missing);
}

// The kind and the range are separate columns because they part ways. A whole number up to 2^64-1
// is an Integer, but toInt64 has a value only up to 2^63-1.
void TestJsonRead::integersAreToldFromDecimals_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<std::optional<qint64>>("value");
    QTest::addColumn<double>("asDouble");
    const std::optional<qint64> none;
    QTest::newRow("2") << QByteArray("2") << true << std::optional<qint64>(2) << 2.0;
    QTest::newRow("2.0") << QByteArray("2.0") << false << none << 2.0;
    QTest::newRow("1E2") << QByteArray("1E2") << false << none << 100.0;
    QTest::newRow("-0") << QByteArray("-0") << true << std::optional<qint64>(0) << 0.0;
    // The double nearest to 2^63-1 is 2^63, the same one as for the row one past qint64. The
    // asDouble column cannot tell these two rows apart, so the value column has to.
    QTest::newRow("largest qint64") << QByteArray("9223372036854775807") << true
                                    << std::optional<qint64>(std::numeric_limits<qint64>::max()) << 9223372036854775807.0;
    QTest::newRow("smallest qint64") << QByteArray("-9223372036854775808") << true
                                     << std::optional<qint64>(std::numeric_limits<qint64>::min()) << -9223372036854775808.0;
    // From 2^63 to 2^64-1 a number keeps the Integer kind yet has no qint64 value, so isInteger()
    // alone does not promise that toInt64() holds something.
    QTest::newRow("one past qint64") << QByteArray("9223372036854775808") << true << none << 9223372036854775808.0;
    QTest::newRow("largest quint64") << QByteArray("18446744073709551615") << true << none << 18446744073709551615.0;
    // Outside the range from -2^63 to 2^64-1 a whole number is kept as a Double, although it is
    // written without a point or an exponent.
    QTest::newRow("one past quint64") << QByteArray("18446744073709551616") << false << none << 18446744073709551616.0;
    QTest::newRow("one below qint64") << QByteArray("-9223372036854775809") << false << none << -9223372036854775809.0;
    QTest::newRow("25 digits") << QByteArray("1234567890123456789012345") << false << none << 1234567890123456789012345.0;
}

void TestJsonRead::integersAreToldFromDecimals()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, integer);
    QFETCH(std::optional<qint64>, value);
    QFETCH(double, asDouble);
    // The number sits in a list here, so that it is read as an element and ends at a bracket. The
    // old reader below gets it bare, as a whole text.
    const JsonDocument doc = parsed("[" + text + "]");
    const JsonValue v = doc.root().at(0);
    QCOMPARE(v.isInteger(), integer);
    QCOMPARE(v.isDouble(), !integer);
    QVERIFY(v.isNumber());
    QCOMPARE(v.toInt64(), value);
    QCOMPARE(v.toDouble(), asDouble);
    // As the old reader told them.
    const Json old = oldReader(text).value();
    // is_number_integer is also true for nlohmann's unsigned numbers, so it agrees with
    // isInteger() for 2^63 to 2^64-1.
    QCOMPARE(v.isInteger(), old.is_number_integer());
}

// The text form is what a text field shows when the answer holds another kind. Numbers take the
// old writer's spelling, texts come without quotes, and lists and objects become compact JSON.
void TestJsonRead::textFormsAreTheOldReaders_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("form");
    QTest::newRow("integer") << QByteArray("7701234") << QStringLiteral("7701234");
    QTest::newRow("negative") << QByteArray("-15") << QStringLiteral("-15");
    QTest::newRow("trailing zero") << QByteArray("2.50") << QStringLiteral("2.5");
    QTest::newRow("2.0") << QByteArray("2.0") << QStringLiteral("2.0");
    QTest::newRow("exponent") << QByteArray("1E2") << QStringLiteral("100.0");
    QTest::newRow("tenth") << QByteArray("0.1") << QStringLiteral("0.1");
    QTest::newRow("small") << QByteArray("1e-7") << QStringLiteral("1e-07");
    QTest::newRow("large") << QByteArray("1.5e300") << QStringLiteral("1.5e+300");
    // Too small a number is read as zero, while too large a one such as 1e400 makes the whole text
    // invalid (see invalidTextsAreRefused).
    QTest::newRow("underflow") << QByteArray("1e-400") << QStringLiteral("0.0");
    // Without a point, -0 is an integer and loses its sign. The decimal -0.0 in the next row keeps
    // it.
    QTest::newRow("minus zero") << QByteArray("-0") << QStringLiteral("0");
    QTest::newRow("minus zero decimal") << QByteArray("-0.0") << QStringLiteral("-0.0");
    QTest::newRow("largest quint64") << QByteArray("18446744073709551615") << QStringLiteral("18446744073709551615");
    // From 10^15 on, a number whose digits a double loses keeps its text as written.
    QTest::newRow("lost digits: 25 digits") << QByteArray("1234567890123456789012345")
                                            << QStringLiteral("1234567890123456789012345");
    // Doubles near 4 * 10^17 lie 64 apart, and 400000000000004000 / 64 is 6250000000000062.5. No
    // double holds this number even without its cents, so the written text is kept.
    QTest::newRow("lost digits: cents at 10^17") << QByteArray("400000000000004000.25")
                                                 << QStringLiteral("400000000000004000.25");
    QTest::newRow("lost digits: 10^17 and no cents") << QByteArray("400000000000004000.0")
                                                     << QStringLiteral("400000000000004000.0");
    // 4 * 10^17 is a multiple of 64 and fits a double exactly. No digit is lost, so the usual form
    // 4e+17 is used although the number is past 10^15.
    QTest::newRow("10^17 whole in its old form") << QByteArray("4e17") << QStringLiteral("4e+17");
    QTest::newRow("true") << QByteArray("true") << QStringLiteral("true");
    QTest::newRow("null") << QByteArray("null") << QStringLiteral("null");
    QTest::newRow("text") << QByteArray(R"("a\tb")") << QStringLiteral("a\tb");
    QTest::newRow("list") << QByteArray(R"([1, 2.0, "x", null])") << QStringLiteral(R"([1,2.0,"x",null])");
    QTest::newRow("object") << QByteArray(R"({"b": 1, "a": [{}], "c": "\u00e9\n"})")
                            << QStringLiteral(R"({"b":1,"a":[{}],"c":"é\n"})");
    // Writing out merges a repeated key: the last value wins, at the first one's place. A lookup
    // with operator[] gives the first value instead, as membersKeepTheirOrder shows.
    QTest::newRow("repeated key") << QByteArray(R"({"a": 1, "b": 2, "a": 3})") << QStringLiteral(R"({"a":3,"b":2})");
}

void TestJsonRead::textFormsAreTheOldReaders()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, form);
    const JsonDocument doc = parsed(text);
    QCOMPARE(doc.root().textForm(), form);
    const Json old = oldReader(text).value();
    // dump() would put quotes and escapes around a text, so a text is compared by its plain
    // content and only the other kinds by their dump.
    const QString oldForm = old.is_string() ? QString::fromStdString(old.get<std::string>())
                                            : QString::fromStdString(old.dump());
    // Except a number of 10^15 or more whose digits the double loses: as written.
    if (!QTest::currentDataTag() || !QByteArray(QTest::currentDataTag()).startsWith("lost digits"))
        QCOMPARE(doc.root().textForm(), oldForm);
    // This holds for the "lost digits" rows too. The extra digits appear in the text form, while
    // the converted Json carries the same double as the old reader's.
    QCOMPARE(doc.root().toJson(), old);
}

void TestJsonRead::membersKeepTheirOrder()
{
    const JsonDocument doc = parsed(R"({"z":1,"a":2,"m":{"y":true,"b":false},"a":4})");
    QStringList keys;
    QList<qint64> values;
    for (const JsonMember &member : doc.root().members()) {
        keys << member.keyText();
        // The member m is an object and has no integer value, so it is listed as -1.
        values << member.value.toInt64().value_or(-1);
    }
    QCOMPARE(keys, (QStringList{"z", "a", "m", "a"}));
    QCOMPARE(values, (QList<qint64>{1, 2, -1, 4}));
    // The size counts members as written, so both "a" members count: four members with three
    // different keys.
    QCOMPARE(doc.root().size(), 4);
    // A repeated key is found at its first place (the old reader took the last; no
    // backend answer repeats a key, and both are valid readings of such a text).
    QCOMPARE(doc.root()["a"].toInt64(), std::optional<qint64>(2));
    QStringList inner;
    for (const JsonMember &member : doc.root()["m"].members())
        inner << member.keyText();
    QCOMPARE(inner, (QStringList{"y", "b"}));
    // The writer keeps the order too.
    QCOMPARE(QString::fromStdString(doc.root()["m"].toJson().dump()), QStringLiteral(R"({"y":true,"b":false})"));
}

// Guards the search that continues from the last hit. Such a search has to wrap around at the end,
// or a key that stands before the last one found would be reported missing.
void TestJsonRead::lookupsInAnyOrderFindEveryKey()
{
    QByteArray text = "{";
    for (int i = 0; i < 50; ++i)
        text += QStringLiteral("\"k%1\":%1,").arg(i).toUtf8();
    text += R"("last":"x"})";
    const JsonDocument doc = parsed(text);
    // All lookups below go through this one value, because the place it remembers between lookups
    // is what is being tested.
    const JsonValue object = doc.root();
    // In order, backwards, and jumping about: each lookup on the same value starts
    // where the last one ended and must still find every key.
    for (int i = 0; i < 50; ++i)
        QCOMPARE(object[QStringLiteral("k%1").arg(i).toStdString()].toInt64(), std::optional<qint64>(i));
    for (int i = 49; i >= 0; --i)
        QCOMPARE(object[QStringLiteral("k%1").arg(i).toStdString()].toInt64(), std::optional<qint64>(i));
    for (int i = 0; i < 50; ++i) {
        // 17 and 50 share no factor, so k takes each number from 0 to 49 exactly once, in the
        // order 0, 17, 34, 1, 18 and so on.
        const int k = (i * 17) % 50;
        QCOMPARE(object[QStringLiteral("k%1").arg(k).toStdString()].toInt64(), std::optional<qint64>(k));
        // A key that is not there forces a search through all members. It must end, and it must
        // not spoil the place from which the next lookup starts.
        QVERIFY(!object["k50"]);
    }
    QCOMPARE(object["last"].toString(), QStringLiteral("x"));
    QCOMPARE(object["k0"].toInt64(), std::optional<qint64>(0));
    // A key that is a prefix of another, or empty, is its own key.
    const JsonDocument prefixes = parsed(R"({"ab":1,"a":2,"":3})");
    // The member "ab" comes first, so a comparison that looked only at the length of the wanted
    // key would stop there and give 1.
    QCOMPARE(prefixes.root()["a"].toInt64(), std::optional<qint64>(2));
    QCOMPARE(prefixes.root()[""].toInt64(), std::optional<qint64>(3));
    QCOMPARE(prefixes.root()["ab"].toInt64(), std::optional<qint64>(1));
}

// Each wrong step gives a Missing value on which further steps are allowed, so a reader can follow
// a long path and test only the end.
void TestJsonRead::missingValuesChainSafely()
{
    const JsonDocument doc = parsed(R"({"a":{"b":[1,{"c":"d"}]},"n":null})");
    const JsonValue root = doc.root();
    QCOMPARE(root["a"]["b"].at(1)["c"].toString(), QStringLiteral("d"));
    QVERIFY(!root["x"]["y"]["z"]);
    // The list has two elements, so 7 is past its end. A negative index, a key looked up in a null
    // and a key looked up in a list give Missing as well.
    QVERIFY(!root["a"]["b"].at(7));
    QVERIFY(!root["a"]["b"].at(-1));
    QVERIFY(!root["n"]["k"]);
    QVERIFY(!root["a"]["b"]["c"]);
    QCOMPARE(root["x"].size(), 0);
    // Counts across both loops: a Missing value has no elements, and members() of a list has none
    // either, so neither body may run.
    int visited = 0;
    for (const JsonValue &v : root["x"]) {
        Q_UNUSED(v);
        ++visited;
    }
    for (const JsonMember &m : root["a"]["b"].members()) {
        Q_UNUSED(m);
        ++visited;
    }
    QCOMPARE(visited, 0);
    // The helpers take null as absent.
    QVERIFY(!JsonRead::find(root, "n"));
    QCOMPARE(JsonRead::optString(root, "n"), std::nullopt);
}

// The nested lists and objects check that size(), at() and the loop step over a whole element,
// whatever it contains.
void TestJsonRead::listsWalkAndCount()
{
    const JsonDocument doc = parsed(R"([[], {}, [1, [2, 3]], {"a": [4]}, 5, 6.5, "7", null, true])");
    const JsonValue list = doc.root();
    QCOMPARE(list.size(), 9);
    QVERIFY(list.at(0).empty());
    QVERIFY(list.at(1).empty());
    QCOMPARE(list.at(2).size(), 2);
    QCOMPARE(list.at(2).at(1).at(1).toInt64(), std::optional<qint64>(3));
    QCOMPARE(list.at(3)["a"].at(0).toInt64(), std::optional<qint64>(4));
    QCOMPARE(list.at(4).toInt64(), std::optional<qint64>(5));
    QCOMPARE(list.at(5).toDouble(), 6.5);
    QCOMPARE(list.at(6).toString(), QStringLiteral("7"));
    QVERIFY(list.at(7).isNull());
    QVERIFY(list.at(8).toBool());
    // The order of the kinds shows that the walk stays on the top level. If it went into [1, [2,
    // 3]], extra Integer entries would appear after the third one.
    QList<JsonValue::Type> kinds;
    for (const JsonValue &v : list)
        kinds << v.type();
    using T = JsonValue::Type;
    QCOMPARE(kinds, (QList<T>{T::Array, T::Object, T::Array, T::Object, T::Integer, T::Double, T::String, T::Null, T::Bool}));
}

void TestJsonRead::textsKeepEveryCharacter()
{
    // In a raw string the escapes reach the JSON parser untouched, so they are decoded by the
    // reader under test and not by C++.
    const JsonDocument doc = parsed(R"(["a\u0000b", "\"\\\/\b\f\n\r\t", "\u00e9\ud83d\ude00", "سلام", ""])");
    const JsonValue list = doc.root();
    // The length 3 is given because a C string would end at the NUL byte. The next check counts
    // the same three bytes in the view.
    QCOMPARE(list.at(0).toString(), QString::fromUtf8("a\0b", 3));
    QCOMPARE(list.at(0).stringView().size(), size_t(3));
    QCOMPARE(list.at(1).toString(), QStringLiteral("\"\\/\b\f\n\r\t"));
    QCOMPARE(list.at(2).toString(), QString::fromUtf8("\xc3\xa9\xf0\x9f\x98\x80"));
    QCOMPARE(list.at(3).toString(), QString::fromUtf8("سلام"));
    // QCOMPARE holds an empty and a null QString for equal, so the kind is checked first to show
    // that an empty text is still a text.
    QVERIFY(list.at(4).isString());
    QCOMPARE(list.at(4).toString(), QString());
    // Written back, they are the same texts.
    QCOMPARE(list.at(0).toJson(), Json(std::string("a\0b", 3)));
}

// Checks what callers count on when they keep documents: the memory held stays in proportion to
// the text, copies can be read, and a later parse leaves earlier documents alone.
void TestJsonRead::documentsAreCompactAndShared()
{
    const QByteArray page = fixtureText(QStringLiteral("bench/product_page.json"));
    const JsonDocument doc = parsed(page);
    // The parser's buffers are sized for the worst case (about ten bytes per byte of
    // text); a kept document holds only its tape and texts.
    QVERIFY2(doc.byteSize() < 3 * page.size(), qPrintable(QStringLiteral("%1 bytes for %2").arg(doc.byteSize()).arg(page.size())));
    const JsonDocument copy = doc;
    QCOMPARE(copy.root()["products"].size(), 20);
    // A document outlives the parse of the next text on the same thread.
    const JsonDocument other = parsed(R"({"products":[]})");
    // The last of the twenty products is read again after the other parse. If documents shared the
    // parser's buffers, the short second text would have overwritten the first.
    QCOMPARE(doc.root()["products"].at(19)["id"].toInt64(), std::optional<qint64>(20));
    QCOMPARE(other.root()["products"].size(), 0);
    QCOMPARE(doc.root().toJson(), oldReader(page).value());
}

// Covers the way from a Json built in code to a readable value, which lets such a Json be passed
// where a JsonValue or JsonDocument is expected.
void TestJsonRead::writtenJsonConverts()
{
    const JsonValue value = Json{{"b", 2}, {"a", Json::array({1.5, "x"})}};
    // The value owns its copy: the Json it came from is gone.
    QCOMPARE(value["b"].toInt64(), std::optional<qint64>(2));
    QCOMPARE(value["a"].at(0).toDouble(), 1.5);
    // The order b before a shows that neither the Json nor the conversion sorts the members.
    QCOMPARE(value.textForm(), QStringLiteral(R"({"b":2,"a":[1.5,"x"]})"));
    QVERIFY(value == (Json{{"b", 2}, {"a", Json::array({1.5, "x"})}}));
    // Bytes that are not UTF-8 are replaced, as the writer does.
    const JsonDocument text = JsonDocument::fromJson(Json(std::string("ok\xff")));
    QCOMPARE(text.root().toString(), QString::fromUtf8("ok\xef\xbf\xbd"));
    // ofText takes its argument as the content of a text and does not parse it: the bare word
    // plain is not valid JSON, yet it becomes a text value.
    QCOMPARE(JsonDocument::ofText("plain").root().toString(), QStringLiteral("plain"));
    QCOMPARE(JsonDocument::ofText("").root().toString(), QString());
    QVERIFY(JsonDocument::fromJson(Json()).root().isNull());
}

// Each row must be accepted by both readers with equal values. New rows are written as C strings
// and therefore cannot hold a NUL byte.
void TestJsonRead::validTextsAreRead_data()
{
    QTest::addColumn<QByteArray>("text");
    const char *const texts[] = {
        "null", "true", "false", "0", "-0", "1", "-1", "0.5", "-0.5e-3", "1E+2", "1e-2", "123.456e78",
        "\"\"", "\"x\"", "[]", "{}", " [ ] ", "\t{\n}\r\n", "[0,1,2]", R"({"a":1,"b":[true,false,null]})",
        R"("\u0041\u00e9\u4e2d\ud834\udd1e")", R"("\"\\\/\b\f\n\r\t")", "\"\x7f\"", "\"\xef\xbf\xbf\"",
        R"({"":""})", R"([[[[[[[[[[]]]]]]]]]])", R"({"a":{"a":{"a":{"a":{}}}}})",
        "12345678901234567890123456789", "-12345678901234567890123456789", "[1.0, 2.00, 3e0, 4E-0]",
        R"({"a":1,"a":2})", "\xef\xbb\xbf{\"bom\":1}", "[\"\xf0\x9f\x98\x80\", \"\xd8\xb3\"]",
        // Texts followed by lists and objects without any, or with one deep inside.
        R"([{"a":"x"},[1,2,[3]],[]])", R"(["a",[[],[1]],{}])", R"({"a":"x","b":[[1],[2.5,{"c":"last"}],[3]]})",
        R"([[1,2],"s",[[4],[]],[[5]]])", R"({"k":{}})", R"([[],[[]],"z"])", R"([[["deep"]],[[1]],{"k":[]}])",
        R"({"a":[{"b":{"c":[1,{"d":"end"}]}}],"e":{"f":[]}})", R"([1,[2,["t"]],3])", R"([[],{}])",
    };
    // Percent-encoding keeps control characters and non-ASCII bytes out of the row names, which
    // are cut to 60 characters.
    for (const char *text : texts)
        QTest::newRow(QByteArray(text).toPercentEncoding().left(60).constData()) << QByteArray(text);
}

void TestJsonRead::validTextsAreRead()
{
    QFETCH(QByteArray, text);
    const std::optional<Json> old = oldReader(text);
    const std::optional<JsonDocument> doc = JsonDocument::parse(text);
    // Checked before the new reader, so a row that is not valid JSON shows up as a mistake in the
    // table. Both checks leave the slot on failure, which protects the dereferences below.
    QVERIFY(old);
    QVERIFY(doc);
    QCOMPARE(doc->root().toJson(), *old);
}

void TestJsonRead::invalidTextsAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    // Rows with a NUL byte need an explicit length. The byte rows cover forms that UTF-8 forbids:
    // c0 af is an overlong slash, ed a0 80 encodes a surrogate, and f4 90 80 80 lies past the last
    // code point. A byte order mark counts only as the very first bytes, so the rows with one
    // after a space or after the value are refused.
    const QList<QByteArray> texts{
        QByteArray(), " ", "\xef\xbb\xbf", "nul", "tru", "True", "NULL", "NaN", "Infinity", "-Infinity", "undefined",
        "01", "-01", "+1", ".5", "1.", "1.e5", "-", "1e", "1e+", "0x10", "1_000", "- 1", "1 2", "[1 2]",
        "[1,]", "[,1]", "[,]", "{,}", "{\"a\":1,}", "{\"a\"}", "{\"a\" 1}", "{a:1}", "{'a':1}", "['a']", "{1:1}",
        "[", "]", "{", "}", "[[]", "[]]", "{}}", "{\"a\":[}", "\"abc", "\"\\\"", "\"\\x\"", "\"\\u12\"",
        "\"\\uD800\"", "\"\\uDC00\\uD800\"", "\"\\uD800x\"", "\"\t\"", "\"\n\"", QByteArray("\"\0\"", 3),
        QByteArray("[1]\0", 4), "\"\xff\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\xff",
        "{} {}", "[1] x", "1 1", "\"a\" \"b\"", "{}\xef\xbb\xbf", " \xef\xbb\xbf{}", "/* c */ {}", "{} // c", "[1e400]",
        "[-1e400]", "[1" + QByteArray(400, '0') + "]",
        // Beyond a double: valid grammar, but neither reader has a number for it.
        "[1e400000000000000000000]",
    };
    for (const QByteArray &text : texts)
        QTest::newRow(text.toPercentEncoding().left(60).constData()) << text;
}

// The old reader, the new parser and the response reader all have to refuse each text. trimmed()
// removes only ASCII whitespace, so a lone byte order mark is not blank and goes through the
// response check as well.
void TestJsonRead::invalidTextsAreRefused()
{
    QFETCH(QByteArray, text);
    QVERIFY(!oldReader(text));
    // A refusal has to explain itself: the parser fills this text through the pointer, and it must
    // not stay empty.
    QString why;
    QVERIFY(!JsonDocument::parse(text, &why));
    QVERIFY(!why.isEmpty());
    // A blank body is an empty answer, not a malformed one.
    if (!text.trimmed().isEmpty())
        QVERIFY(!readResponse(200, {{"Content-Type", kJsonType}}, text));
}

// Cuts each sample at every length. This works because both samples are a list or an object, which
// stays open until its last byte; a number such as 12 could be cut to 1 and still be valid.
void TestJsonRead::truncatedTextsAreRefused()
{
    for (const QString &name : {QStringLiteral("api/v1/config.json"), QStringLiteral("bench/product_page.json")}) {
        // Without the trim, a cut inside trailing whitespace would leave a complete text, and the
        // loop would wrongly expect a refusal.
        const QByteArray text = fixtureText(name).trimmed();
        QVERIFY(JsonDocument::parse(text));
        for (qsizetype length = 0; length < text.size(); ++length)
            QVERIFY2(!JsonDocument::parse(text.left(length)), qPrintable(QStringLiteral("%1 cut at %2").arg(name).arg(length)));
    }
}

void TestJsonRead::mutatedTextsAgreeWithTheOldReader()
{
    // Small texts broken in many ways: both readers accept the same ones and, where they
    // do, read the same values.
    const QList<QByteArray> seeds{
        R"({"id":12,"price":49.99,"name":"سماعة","tags":["a","b"],"on":true,"off":null,"n":-0.5e3})",
        R"([{"a":[1,2,{"b":"\u00e9\n"}]},12345678901234567890123,18446744073709551615,-9223372036854775808])",
        R"({"errors":[{"code":"phone","message":"Taken"}],"x":{"y":{"z":[[],[{}]]}}})",
    };
    // Mostly characters that mean something in JSON, so that many edits hit the grammar. The
    // second part has its length given because it starts with a NUL byte.
    const QByteArray alphabet = QByteArray("{}[]\",:\\0123456789.eE+-tfnul \t\n\"abc") + QByteArray("\x00\xff\xc3\xa9\xed", 5);
    // With a fixed seed the standard generator gives the same sequence everywhere, so a failing
    // round can be repeated. The remainders below are used in place of the standard distributions,
    // whose results differ between libraries.
    std::mt19937 random(20250301);
    int agreedAccepting = 0;
    int agreedRefusing = 0;
    for (int round = 0; round < 30000; ++round) {
        QByteArray text = seeds[round % seeds.size()];
        // One to three edits per round, so that many texts stay close enough to valid for both
        // outcomes to occur.
        const int edits = 1 + int(random() % 3);
        for (int e = 0; e < edits; ++e) {
            // The place may be one past the last byte, where inserting and cutting still make
            // sense. The + 1 also avoids a division by zero once an earlier edit has cut the text
            // to nothing.
            const qsizetype at = qsizetype(random() % quint32(text.size() + 1));
            const char c = alphabet[qsizetype(random() % quint32(alphabet.size()))];
            switch (random() % 4) {
            case 0: text.insert(at, c); break;
            case 1:
                // Removing and overwriting need an existing byte, so at the end of the text this
                // edit does nothing. The same goes for the next case.
                if (at < text.size())
                    text.remove(at, 1);
                break;
            case 2:
                if (at < text.size())
                    text[at] = c;
                break;
            // Cutting at place 0 empties the text. Later edits of the same round then work on an
            // empty text.
            default: text = text.left(at); break;
            }
        }
        const std::optional<Json> old = oldReader(text);
        const std::optional<JsonDocument> doc = JsonDocument::parse(text);
        // The failure message carries the whole text percent-encoded, so it can be copied back
        // into a test even when it holds control or invalid bytes.
        QVERIFY2(bool(old) == bool(doc), text.toPercentEncoding().constData());
        if (doc) {
            QVERIFY2(doc->root().toJson() == *old, text.toPercentEncoding().constData());
            ++agreedAccepting;
        } else {
            ++agreedRefusing;
        }
    }
    // Both outcomes were exercised.
    QVERIFY(agreedAccepting > 1000);
    QVERIFY(agreedRefusing > 1000);
}

// The limit itself is accepted and deeper texts are refused. The very deep rows would exhaust the
// stack of a reader that calls itself for each level without counting.
void TestJsonRead::deepNestingIsRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("reads");
    const int limit = JsonDocument::maxDepth;
    QTest::newRow("100000 lists") << NestedJson::lists(100000) << false;
    QTest::newRow("100000 objects") << NestedJson::objects(100000) << false;
    // Each repetition opens a list and an object, so 50000 of them make 100000 levels.
    QTest::newRow("100000 mixed") << NestedJson::repeated(R"([{"a":)", 50000) + "1" + NestedJson::repeated("}]", 50000)
                                  << false;
    // The deep list is followed by a plain member, so the refusal must not depend on the depth at
    // which the text ends.
    QTest::newRow("60000 lists under a key") << R"({"a":)" + NestedJson::lists(60000) + R"(,"b":1})" << false;
    QTest::newRow("100000 opened, none closed") << NestedJson::repeated("[", 100000) << false;
    QTest::newRow("lists at the limit") << NestedJson::lists(limit) << true;
    QTest::newRow("objects at the limit") << NestedJson::objects(limit) << true;
    QTest::newRow("lists past the limit") << NestedJson::lists(limit + 2) << false;
    QTest::newRow("objects past the limit") << NestedJson::objects(limit + 1) << false;
}

void TestJsonRead::deepNestingIsRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, reads);
    const std::optional<JsonDocument> doc = JsonDocument::parse(text);
    QCOMPARE(bool(doc), reads);
    if (doc) {
        // What is read can be walked and written back without running out of stack.
        QVERIFY(!doc->root().textForm().isEmpty());
        // These nested values are no configuration, so reading the record has to give nothing even
        // though the document itself was accepted.
        QVERIFY(!readRecord<ConfigModel>(*doc));
    }
    // The transport's reading of a 200 answer: no response, which it reports as the
    // malformed-answer failure.
    QCOMPARE(bool(readResponse(200, {{"Content-Type", kJsonType}}, text)), reads);
}

// The same depth limit, seen from the application: a deep body must reach the caller as an
// ordinary failed result with a message, for a successful and for a refused status.
void TestJsonRead::deepAnswerIsAFailureThroughTheClient()
{
    const QByteArray deep = R"({"a":)" + NestedJson::lists(100000) + R"(,"b":1})";
    // The handler runs later, when the request arrives, so it holds its own copy of the text.
    m_backend.on("GET", QStringLiteral("/api/v1/deep"), [deep](const RecordedRequest &) {
        return FakeResponse::text(deep, 200, kJsonType);
    });
    m_backend.on("GET", QStringLiteral("/api/v1/deep-error"), [](const RecordedRequest &) {
        return FakeResponse::text(NestedJson::objects(100000), 422, kJsonType);
    });
    QVERIFY(m_backend.start());
    // The settings file lives in a directory that is removed at the end of the test. It is
    // declared before the store, so it is destroyed after the store's local pointer.
    QTemporaryDir dir;
    auto store = std::make_shared<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
    DioClient dio(m_backend.baseUrl(), std::make_shared<HttpTransport>(), std::make_shared<LoggingInterceptor>(200), store);

    // waitFor runs an event loop until the coroutine has finished, which lets the test treat the
    // asynchronous request as a plain call.
    const DioResult result = QCoro::waitFor(dio.get(QStringLiteral("/api/v1/deep")));
    QVERIFY(!result.ok());
    // The status was 200, so this is not a badResponse. The unreadable body is reported as kind
    // other, which gives the general message.
    QCOMPARE(result.failure->kind, DioFailureKind::other);
    QCOMPARE(ApiErrorHandler::getMessage(*result.failure), QStringLiteral("An unexpected error occurred"));

    // A refused status keeps its meaning; the deep body is no message.
    const DioResult refused = QCoro::waitFor(dio.get(QStringLiteral("/api/v1/deep-error")));
    QVERIFY(!refused.ok());
    QCOMPARE(refused.failure->kind, DioFailureKind::badResponse);
    QCOMPARE(ApiErrorHandler::getMessage(*refused.failure), QStringLiteral("Please check the submitted information"));
}

void TestJsonRead::integersBeyondTheKeyAreWrongTypes_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<bool>("readable");
    // 2^64-1 still has the Integer kind but would turn into -1 if it were forced into a qint64.
    // The 25-digit number is past quint64 and arrives as a Double, so the two take different paths
    // to the same refusal.
    const QByteArray twenty = "18446744073709551615";
    const QByteArray twentyFive = "1234567890123456789012345";
    // Integer keys: the record fails.
    QTest::newRow("currency id, 20 digits") << "\"system_default_currency\":" + twenty << false;
    QTest::newRow("currency id, 25 digits") << "\"system_default_currency\":" + twentyFive << false;
    QTest::newRow("currency id, one past qint64") << QByteArray(R"("system_default_currency":9223372036854775808)") << false;
    // The last value that fits has to be accepted, which together with the row before it places
    // the limit exactly between 2^63-1 and 2^63.
    QTest::newRow("currency id, largest qint64") << QByteArray(R"("system_default_currency":9223372036854775807)") << true;
    QTest::newRow("decimals, 20 digits") << "\"decimal_point_settings\":" + twenty << false;
    QTest::newRow("decimals, 25 digits") << "\"decimal_point_settings\":" + twentyFive << false;
    // The number wrapped in a text goes through text conversion and must be held to the same
    // range.
    QTest::newRow("decimals, 20 digits as text") << "\"decimal_point_settings\":\"" + twenty + "\"" << false;
    // The value lies below -2^63, so the parser gives a Double, and an integer key refuses that as
    // a wrong type.
    QTest::newRow("wallet, -20 digits") << QByteArray(R"("wallet_status":-18446744073709551615)") << false;
    QTest::newRow("cover image status, 20 digits")
        << R"("company_cover_image":{"path":"p","status":)" + twenty + "}" << false;
    // Keys whose odd values read as absent: absent, never wrapped.
    QTest::newRow("otp resend, 20 digits") << "\"otp_resend_time\":" + twenty << true;
    QTest::newRow("otp resend, 25 digits") << "\"otp_resend_time\":" + twentyFive << true;
    QTest::newRow("refund limit, 20 digits as text") << "\"refund_day_limit\":\"" + twenty + "\"" << true;
}

void TestJsonRead::integersBeyondTheKeyAreWrongTypes()
{
    QFETCH(QByteArray, members);
    QFETCH(bool, readable);
    const std::optional<ConfigModel> config = configOf(configWith(members));
    QCOMPARE(bool(config), readable);
    if (!config)
        return;
    // Only the largest qint64 row is readable and names this key, so one fixed expectation is
    // enough.
    if (members.contains("system_default_currency"))
        QCOMPARE(config->system_default_currency, std::optional<qint64>(std::numeric_limits<qint64>::max()));
    // True in every readable row: either the oversized value was dropped, or the row did not give
    // the key at all.
    QCOMPARE(config->otp_resend_time, std::nullopt);
    QCOMPARE(config->refund_day_limit, std::nullopt);
}

void TestJsonRead::helpersRefuseWrappedIntegers()
{
    const JsonDocument doc = parsed(R"({"big":18446744073709551615,"text":"18446744073709551615","huge":1234567890123456789012345})");
    const JsonValue json = doc.root();
    // The plain and the OrText helpers throw for a number that does not fit, while the Lenient
    // ones below return nullopt. A reader picks its helper by whether a bad value should fail the
    // record.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, JsonRead::optInt(json, "big"));
    QVERIFY_THROWS_EXCEPTION(JsonReadError, JsonRead::optInt(json, "huge"));
    QVERIFY_THROWS_EXCEPTION(JsonReadError, JsonRead::optIntOrText(json, "big"));
    QVERIFY_THROWS_EXCEPTION(JsonReadError, JsonRead::optIntOrText(json, "text"));
    QCOMPARE(JsonRead::optLenientInt(json, "big"), std::nullopt);
    QCOMPARE(JsonRead::optLenientInt(json, "text"), std::nullopt);
    QCOMPARE(JsonRead::optLenientInt(json, "huge"), std::nullopt);
    // As decimals they are fine.
    QCOMPARE(JsonRead::optDouble(json, "big"), std::optional<double>(18446744073709551615.0));
    QCOMPARE(JsonRead::optDouble(json, "huge"), std::optional<double>(1234567890123456789012345.0));
    QCOMPARE(JsonRead::optDoubleOrText(json, "text"), std::optional<double>(18446744073709551615.0));
    QCOMPARE(JsonRead::optScalarText(json, "big"), std::optional<QString>(QStringLiteral("18446744073709551615")));

    // These two go through a Json first, so the range also has to survive the conversion from Json
    // to JsonValue.
    QVERIFY(!readRecord<Variation>(Json::parse(R"({"price":1,"qty":18446744073709551615})")));
    QVERIFY(readRecord<Variation>(Json::parse(R"({"price":1,"qty":9223372036854775807})")));
    // This number is 2^64 + 200. Cut to 64 bits it would become 200 and look like an ordinary
    // status, so the record has to refuse it.
    QVERIFY(!readRecord<ImageFullUrl>(parsed(R"({"status":18446744073709551816})")));
}

// The field column is a label for the test below and the expected column holds the value with its
// type, so an integer field needs a qint64 here and not an int.
void TestJsonRead::inputsTheOldReaderReadReadAlike_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");
    // Amounts of 10^15 or more keep every digit written (a double would not).
    QTest::newRow("25-digit loyalty rate") << QByteArray(R"("loyalty_point_exchange_rate":1234567890123456789012345)")
                                           << "loyalty_point_exchange_rate" << QVariant("1234567890123456789012345");
    QTest::newRow("25-digit exchange rate")
        << QByteArray(R"("currency_list":[{"id":1,"exchange_rate":1234567890123456789012345}])")
        << "currency_list.0.exchange_rate" << QVariant("1234567890123456789012345");
    QTest::newRow("25-digit phone") << QByteArray(R"("company_phone":1234567890123456789012345)") << "company_phone"
                                    << QVariant(QStringLiteral("1234567890123456789012345"));
    QTest::newRow("20-digit phone") << QByteArray(R"("company_phone":18446744073709551615)") << "company_phone"
                                    << QVariant(QStringLiteral("18446744073709551615"));
    // The written kind of a number stays visible in a text field: 2.0 gives "2.0", and 2 in the
    // next row gives "2".
    QTest::newRow("phone 2.0") << QByteArray(R"("company_phone":2.0)") << "company_phone" << QVariant(QStringLiteral("2.0"));
    QTest::newRow("phone 2") << QByteArray(R"("company_phone":2)") << "company_phone" << QVariant(QStringLiteral("2"));
    QTest::newRow("phone list") << QByteArray(R"("company_phone":[1,2.50,"x"])") << "company_phone"
                                << QVariant(QStringLiteral(R"([1,2.5,"x"])"));
    QTest::newRow("decimals 2") << QByteArray(R"("decimal_point_settings":2)") << "decimal_point_settings"
                                << QVariant::fromValue(qint64(2));
    QTest::newRow("decimals -0") << QByteArray(R"("decimal_point_settings":-0)") << "decimal_point_settings"
                                 << QVariant::fromValue(qint64(0));
    QTest::newRow("loyalty rate 2") << QByteArray(R"("loyalty_point_exchange_rate":2)") << "loyalty_point_exchange_rate"
                                    << QVariant("2");
    // The JSON escape becomes a real NUL byte inside the name. The expected text needs its length
    // of 7, or it would end after the first three letters.
    QTest::newRow("nul inside a text") << QByteArray(R"("company_name":"Qor\u0000vel")") << "company_name"
                                       << QVariant(QString::fromUtf8("Qor\0vel", 7));
    QTest::newRow("escapes in a text") << QByteArray(R"("company_name":"\u0642\u0648\u0631\ud83d\ude00\/")")
                                       << "company_name" << QVariant(QString::fromUtf8("قور\xf0\x9f\x98\x80/"));
}

void TestJsonRead::inputsTheOldReaderReadReadAlike()
{
    QFETCH(QByteArray, members);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    const QByteArray text = configWith(members);
    // The old reader must accept the text, so that a failure below lies in the new path and not in
    // the row.
    QVERIFY(oldReader(text));
    const std::optional<ConfigModel> c = configOf(text);
    QVERIFY(c);
    // The field names are only matched one by one, not followed as paths. A new name in the table
    // needs a branch here; without one the variant stays invalid and the comparison fails.
    QVariant actual;
    if (field == QLatin1String("loyalty_point_exchange_rate"))
        actual = c->loyalty_point_exchange_rate.exactText();
    else if (field == QLatin1String("currency_list.0.exchange_rate"))
        actual = c->currency_list->at(0).exchange_rate.value_or(-1).exactText();
    else if (field == QLatin1String("company_phone"))
        actual = c->company_phone;
    else if (field == QLatin1String("decimal_point_settings"))
        actual = QVariant::fromValue(c->decimal_point_settings);
    else if (field == QLatin1String("company_name"))
        actual = c->company_name.value_or(QString());
    QCOMPARE(actual, expected);
}

// Three fields of the marked configuration are compared with the plain one, and the response
// reader has to skip the mark as well.
void TestJsonRead::byteOrderMarkIsSkipped()
{
    const QByteArray text = fixtureText(QStringLiteral("api/v1/config.json"));
    const std::optional<ConfigModel> plain = configOf(text);
    const std::optional<ConfigModel> marked = configOf("\xef\xbb\xbf" + text);
    QVERIFY(plain && marked);
    QCOMPARE(marked->company_name, plain->company_name);
    QCOMPARE(marked->currency_list->size(), plain->currency_list->size());
    QCOMPARE(marked->decimal_point_settings, plain->decimal_point_settings);
    QVERIFY(readResponse(200, {{"Content-Type", kJsonType}}, "\xef\xbb\xbf" + text));
}

void TestJsonRead::sampleRecordsReadAlike()
{
    // Every value of the sample answers, read through the view, equals the old reader's.
    for (const QString &name : {QStringLiteral("api/v1/config.json"), QStringLiteral("bench/product_page.json")}) {
        const QByteArray text = fixtureText(name);
        QCOMPARE(parsed(text).root().toJson(), oldReader(text).value());
    }
    const QByteArray page = fixtureText(QStringLiteral("bench/product_page.json"));
    const JsonDocument doc = parsed(page);
    // Reads the variations of the fourth product through the typed helper, so this product of the
    // sample page must keep at least one variation with a price above zero and a quantity.
    const std::optional<std::vector<Variation>> variations =
        JsonRead::optRecords<Variation>(doc.root()["products"].at(3), "variation");
    QVERIFY(variations && !variations->empty());
    QVERIFY(variations->front().price > 0);
    QVERIFY(variations->front().qty);
}

void TestJsonRead::textFormOfAValue_data()
{
    QTest::addColumn<QByteArray>("value"); // empty: the key is missing
    QTest::addColumn<QString>("form");
    QTest::newRow("text") << QByteArray(R"("4.5000")") << QStringLiteral("4.5000");
    QTest::newRow("empty text") << QByteArray(R"("")") << QString();
    QTest::newRow("text null") << QByteArray(R"("null")") << QStringLiteral("null");
    QTest::newRow("decimal") << QByteArray("4.5") << QStringLiteral("4.5");
    QTest::newRow("whole decimal") << QByteArray("5.0") << QStringLiteral("5.0");
    QTest::newRow("integer") << QByteArray("4") << QStringLiteral("4");
    QTest::newRow("negative") << QByteArray("-12") << QStringLiteral("-12");
    QTest::newRow("true") << QByteArray("true") << QStringLiteral("true");
    QTest::newRow("list") << QByteArray("[1, 2.50]") << QStringLiteral("[1,2.5]");
    QTest::newRow("null") << QByteArray("null") << QStringLiteral("null");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("null");
}

void TestJsonRead::textFormOfAValue()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, form);
    const JsonDocument doc = withValue(value);
    // The helper takes either an object with a key or the value itself. Both must agree, also when
    // the key is missing.
    QCOMPARE(JsonRead::textForm(doc.root(), "v"), form);
    QCOMPARE(JsonRead::textForm(doc.root()["v"]), form);
}

// The two number columns are independent: a row may hold a decimal but no integer, while each row
// with an integer also has its decimal.
void TestJsonRead::numbersFromTheTextForm_data()
{
    QTest::addColumn<QByteArray>("value"); // empty: the key is missing
    QTest::addColumn<QVariant>("integer"); // invalid: none
    QTest::addColumn<QVariant>("decimal");
    const QVariant none;
    const auto i = [](qint64 n) { return QVariant::fromValue(n); };
    QTest::newRow("integer") << QByteArray("7") << i(7) << QVariant(7.0);
    QTest::newRow("integer text") << QByteArray(R"("7")") << i(7) << QVariant(7.0);
    QTest::newRow("spaced text") << QByteArray(R"(" 7 ")") << i(7) << QVariant(7.0);
    QTest::newRow("signed texts") << QByteArray(R"("-3")") << i(-3) << QVariant(-3.0);
    QTest::newRow("plus sign") << QByteArray(R"("+4")") << i(4) << QVariant(4.0);
    // The text form is "7.0", which is not an integer's spelling. Being whole in value is not
    // enough, for the number as for the text in the next row.
    QTest::newRow("whole decimal") << QByteArray("7.0") << none << QVariant(7.0);
    QTest::newRow("whole decimal text") << QByteArray(R"("7.0")") << none << QVariant(7.0);
    QTest::newRow("decimal") << QByteArray("2.5") << none << QVariant(2.5);
    QTest::newRow("decimal text") << QByteArray(R"("12.50")") << none << QVariant(12.5);
    QTest::newRow("exponent text") << QByteArray(R"("1e3")") << none << QVariant(1000.0);
    QTest::newRow("beyond qint64") << QByteArray("18446744073709551615") << none << QVariant(18446744073709551615.0);
    QTest::newRow("beyond qint64 as text") << QByteArray(R"("18446744073709551615")") << none
                                           << QVariant(18446744073709551615.0);
    QTest::newRow("largest qint64") << QByteArray("9223372036854775807") << i(std::numeric_limits<qint64>::max())
                                    << QVariant(9223372036854775807.0);
    QTest::newRow("words") << QByteArray(R"("n/a")") << none << none;
    QTest::newRow("empty text") << QByteArray(R"("")") << none << none;
    QTest::newRow("infinity text") << QByteArray(R"("Infinity")") << none << none;
    QTest::newRow("inf text") << QByteArray(R"("inf")") << none << none;
    QTest::newRow("nan text") << QByteArray(R"("NaN")") << none << none;
    QTest::newRow("overflowing text") << QByteArray(R"("1e400")") << none << none;
    QTest::newRow("true") << QByteArray("true") << none << none;
    QTest::newRow("list") << QByteArray("[1]") << none << none;
    QTest::newRow("object") << QByteArray(R"({"a":1})") << none << none;
    QTest::newRow("null") << QByteArray("null") << none << none;
    QTest::newRow("missing") << QByteArray() << none << none;
}

void TestJsonRead::numbersFromTheTextForm()
{
    QFETCH(QByteArray, value);
    QFETCH(QVariant, integer);
    QFETCH(QVariant, decimal);
    const JsonDocument doc = withValue(value);
    const JsonValue json = doc.root();
    // The strict helpers let a missing or null key pass as absent, so the failures expected below
    // leave these two cases out.
    const bool absent = value.isEmpty() || value == "null";
    const std::optional<qint64> wantInt =
        integer.isValid() ? std::optional<qint64>(integer.value<qint64>()) : std::nullopt;
    const std::optional<double> wantDouble = decimal.isValid() ? std::optional<double>(decimal.toDouble()) : std::nullopt;

    QCOMPARE(JsonRead::intOfTextForm(json["v"]), wantInt);
    QCOMPARE(JsonRead::doubleOfTextForm(json["v"]), wantDouble);
    // Lenient: whatever holds no number is absent.
    QCOMPARE(JsonRead::optLenientInt(json, "v"), wantInt);
    QCOMPARE(JsonRead::optLenientDouble(json, "v"), wantDouble);
    // Strict: absent only when missing or null; otherwise a number or a failure.
    QCOMPARE(fails([&] { JsonRead::optIntOrText(json, "v"); }), !absent && !wantInt);
    QCOMPARE(fails([&] { JsonRead::optDoubleOrText(json, "v"); }), !absent && !wantDouble);
    QCOMPARE(fails([&] { JsonRead::checkIntOrText(json, "v"); }), !absent && !wantInt);
    // The require variant has no absent case, so a missing or null key fails here although
    // optIntOrText accepts it.
    QCOMPARE(fails([&] { JsonRead::requireIntOrText(json, "v"); }), !wantInt);
    // The value is compared only where one is expected, because the strict helper throws for most
    // of the other rows. For 7.0 the integer read fails, and only the decimal comparison runs.
    if (wantInt)
        QCOMPARE(JsonRead::optIntOrText(json, "v"), wantInt);
    if (wantDouble)
        QCOMPARE(JsonRead::optDoubleOrText(json, "v"), wantDouble);
}

void TestJsonRead::listOfObjectsOrItsText_data()
{
    QTest::addColumn<QByteArray>("value"); // empty: the key is missing
    QTest::addColumn<int>("count");        // -1: the read fails; -2: absent
    QTest::newRow("list") << QByteArray(R"([{"code":"a"},{"code":"b"}])") << 2;
    QTest::newRow("empty list") << QByteArray("[]") << 0;
    // The list arrives as a text that itself holds JSON, so the helper has to parse that text
    // again and then apply the same rules to the elements.
    QTest::newRow("list as text") << QByteArray(R"("[{\"code\":\"a\"},{\"code\":\"b\"}]")") << 2;
    QTest::newRow("empty list as text") << QByteArray(R"("[]")") << 0;
    // One wrong element fails the whole list. It is not skipped, so a caller does not get a
    // shortened list without noticing.
    QTest::newRow("element no object") << QByteArray(R"([{"code":"a"},1])") << -1;
    QTest::newRow("element no object, as text") << QByteArray(R"("[1]")") << -1;
    QTest::newRow("element fails its reader") << QByteArray(R"([{"code":5}])") << -1;
    QTest::newRow("element fails its reader, as text") << QByteArray(R"("[{\"code\":5}]")") << -1;
    QTest::newRow("object") << QByteArray(R"({"code":"a"})") << -1;
    QTest::newRow("object as text") << QByteArray(R"("{\"code\":\"a\"}")") << -1;
    QTest::newRow("text of no JSON") << QByteArray(R"("red, blue")") << -1;
    // The text "null" is a present value that holds no list, so it fails. A real null, further
    // down, counts as absent.
    QTest::newRow("text null") << QByteArray(R"("null")") << -1;
    QTest::newRow("number") << QByteArray("5") << -1;
    QTest::newRow("null") << QByteArray("null") << -2;
    QTest::newRow("missing") << QByteArray() << -2;
}

void TestJsonRead::listOfObjectsOrItsText()
{
    QFETCH(QByteArray, value);
    QFETCH(int, count);
    const JsonDocument doc = withValue(value);
    std::optional<std::vector<Tag>> tags;
    // When the read throws, the assignment does not happen. The result is therefore looked at only
    // after the early return for failed rows.
    const bool failed = fails([&] { tags = JsonRead::optRecordsOrText<Tag>(doc.root(), "v"); });
    QCOMPARE(failed, count == -1);
    if (failed)
        return;
    QCOMPARE(tags.has_value(), count >= 0);
    // Rows with a positive count all hold the codes a and b in this order, which also shows that
    // the elements keep their order.
    if (count > 0) {
        QCOMPARE(int(tags->size()), count);
        QCOMPARE(tags->at(0).code, QStringLiteral("a"));
        QCOMPARE(tags->at(1).code, QStringLiteral("b"));
    }
}

void TestJsonRead::listOrItsText_data()
{
    QTest::addColumn<QByteArray>("value"); // empty: the key is missing
    QTest::addColumn<bool>("passes");
    // Only the list itself is checked. Its elements may be of any kind, unlike in
    // listOfObjectsOrItsText.
    QTest::newRow("list of anything") << QByteArray(R"(["a", 1, null, {}])") << true;
    QTest::newRow("empty list") << QByteArray("[]") << true;
    QTest::newRow("list as text") << QByteArray(R"("[\"1\", 2]")") << true;
    QTest::newRow("empty list as text") << QByteArray(R"("[]")") << true;
    QTest::newRow("object as text") << QByteArray(R"("{}")") << false;
    QTest::newRow("text of no JSON") << QByteArray(R"("a.png")") << false;
    QTest::newRow("text null") << QByteArray(R"("null")") << false;
    QTest::newRow("number") << QByteArray("3") << false;
    QTest::newRow("object") << QByteArray("{}") << false;
    QTest::newRow("null") << QByteArray("null") << true;
    QTest::newRow("missing") << QByteArray() << true;
}

void TestJsonRead::listOrItsText()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, passes);
    const JsonDocument doc = withValue(value);
    QCOMPARE(fails([&] { JsonRead::checkListOrText(doc.root(), "v"); }), !passes);
    // The check lets a missing or null key pass because there is nothing to refuse. The question
    // whether a value is a list is asked only for values that are there.
    if (!value.isEmpty() && value != "null")
        QCOMPARE(JsonRead::isListOrListText(doc.root()["v"]), passes);
}

// The check helpers test the kind of a key without returning its value. They are strict: a number
// inside a text does not pass as a number.
void TestJsonRead::checkedKeysAreOnlyTested_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("passes");
    // Every check lets an absent key pass, so the missing and null rows are the same for all five
    // and are made in a loop.
    for (const char *check : {"text", "integer", "number", "list", "object"}) {
        const QString name = QString::fromLatin1(check);
        QTest::addRow("%s, missing", check) << name << QByteArray() << true;
        QTest::addRow("%s, null", check) << name << QByteArray("null") << true;
    }
    QTest::newRow("text, text") << "text" << QByteArray(R"("x")") << true;
    QTest::newRow("text, number") << "text" << QByteArray("1") << false;
    QTest::newRow("integer, integer") << "integer" << QByteArray("-1") << true;
    QTest::newRow("integer, 5.0") << "integer" << QByteArray("5.0") << false;
    QTest::newRow("integer, text") << "integer" << QByteArray(R"("5")") << false;
    QTest::newRow("integer, beyond qint64") << "integer" << QByteArray("18446744073709551615") << false;
    QTest::newRow("number, integer") << "number" << QByteArray("3") << true;
    QTest::newRow("number, decimal") << "number" << QByteArray("3.5") << true;
    QTest::newRow("number, text") << "number" << QByteArray(R"("3.5")") << false;
    QTest::newRow("list, list") << "list" << QByteArray("[]") << true;
    // A list written as a text is refused here. Keys that may arrive in that form need
    // checkListOrText.
    QTest::newRow("list, text") << "list" << QByteArray(R"("[]")") << false;
    QTest::newRow("object, object") << "object" << QByteArray("{}") << true;
    QTest::newRow("object, list") << "object" << QByteArray("[]") << false;
}

void TestJsonRead::checkedKeysAreOnlyTested()
{
    QFETCH(QString, check);
    QFETCH(QByteArray, value);
    QFETCH(bool, passes);
    const JsonDocument doc = withValue(value);
    const JsonValue json = doc.root();
    const bool failed = fails([&] {
        // The name picks the helper, and a name without a branch of its own ends at checkObject. A
        // new check therefore needs its branch before the last one.
        if (check == QLatin1String("text"))
            JsonRead::checkString(json, "v");
        else if (check == QLatin1String("integer"))
            JsonRead::checkInt(json, "v");
        else if (check == QLatin1String("number"))
            JsonRead::checkNumber(json, "v");
        else if (check == QLatin1String("list"))
            JsonRead::checkList(json, "v");
        else
            JsonRead::checkObject(json, "v");
    });
    QCOMPARE(failed, !passes);
}

// Guards against a key comparison that skips some bytes, for example one that compares in blocks
// and misses the rest. For length 3 the keys are kkk, xkk, kxk and kkx, each with a value that
// tells it apart.
void TestJsonRead::keysOfEveryLengthAreToldApart()
{
    // Keys of one length that differ in a single byte, at every place, for every length
    // up to well past the longest key a record reads.
    for (int length = 1; length <= 40; ++length) {
        Json written = Json::object();
        const std::string plain(size_t(length), 'k');
        written[plain] = -1;
        for (int at = 0; at < length; ++at) {
            std::string key = plain;
            key[size_t(at)] = 'x';
            written[key] = at;
        }
        const JsonDocument doc = JsonDocument::fromJson(written);
        const JsonValue object = doc.root();
        for (int round = 0; round < 2; ++round) { // in order, then from where the first round ended
            QCOMPARE(object[plain].toInt64(), std::optional<qint64>(-1));
            for (int at = 0; at < length; ++at) {
                std::string key = plain;
                key[size_t(at)] = 'x';
                QCOMPARE(object[key].toInt64(), std::optional<qint64>(at));
                // The same place with another letter gives a key that was not written. It must be
                // missing, or the differing byte was not compared.
                key[size_t(at)] = 'y';
                QVERIFY(!object[key]);
            }
        }
        // Same letters, but one longer and one shorter than the written key. For length 1 the
        // shorter one is the empty key, which must be missing too.
        QVERIFY(!object[plain + "k"]);
        QVERIFY(!object[plain.substr(1)]);
    }
}

// The rows sit on both sides of the limits of a qint64 and of 18 and 19 digits, where a quick
// digit-by-digit conversion has to start watching for overflow. The rest are near misses such as a
// sign alone, inner spaces and digits of another script.
void TestJsonRead::digitTextsReadAsTheirNumbers_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text : {"0", "007", "-0", "-12", "123456789012345678", "-123456789012345678",
                             "1234567890123456789", "9223372036854775807", "-9223372036854775808",
                             "9223372036854775808", "99999999999999999999", "", "-", "--1", "1-", "+7", " 7",
                             "7 ", "1 2", "0x10", "1e3", "1.0", "\u0663", "\u0661\u0662", "\u00a07"})
        QTest::newRow(*text ? text : "(empty)") << QString::fromLatin1(text);
}

void TestJsonRead::digitTextsReadAsTheirNumbers()
{
    // Whatever the text, the integer is the one its trimmed text holds for Qt.
    QFETCH(QString, text);
    // The table reads its bytes as Latin-1 and this call turns them back into the same bytes, so
    // the non-ASCII rows reach the parser as UTF-8. The text is put in unescaped, so a row must
    // not contain a quote or a backslash.
    const JsonDocument doc = parsed("{\"v\":\"" + text.toLatin1() + "\"}");
    bool ok = false;
    // Qt gives the expected result at run time, so the table has no column for it. For " 7" the
    // trimmed text is 7 and the helper must return 7; for "1 2" the conversion fails and it must
    // return nothing.
    const qint64 expected = doc.root()["v"].toString().trimmed().toLongLong(&ok);
    QCOMPARE(JsonRead::intOfTextForm(doc.root()["v"]), ok ? std::optional<qint64>(expected) : std::nullopt);
}

// The rows name no expected outcome, as the test only asks that reading and checking an image
// agree. A new kind of bad field can be added without deciding here what should happen to it.
void TestJsonRead::checkedRecordsFailWhereReadOnesDo_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("whole") << QByteArray(R"({"key":"a.png","path":"https://x/a.png","status":200})");
    QTest::newRow("empty") << QByteArray("{}");
    QTest::newRow("null") << QByteArray("null");
    QTest::newRow("nulls") << QByteArray(R"({"key":null,"path":null,"status":null})");
    QTest::newRow("not an object") << QByteArray(R"("a.png")");
    QTest::newRow("key a number") << QByteArray(R"({"key":1,"path":"p","status":200})");
    QTest::newRow("path a list") << QByteArray(R"({"key":"k","path":[],"status":200})");
    QTest::newRow("status a text") << QByteArray(R"({"key":"k","path":"p","status":"200"})");
    QTest::newRow("status a decimal") << QByteArray(R"({"key":"k","path":"p","status":200.0})");
    QTest::newRow("status beyond qint64") << QByteArray(R"({"key":"k","path":"p","status":18446744073709551615})");
}

// checkRecord tests a record without building it. If it were looser or stricter than optRecord, an
// answer would be accepted or refused depending on whether the caller needs the record.
void TestJsonRead::checkedRecordsFailWhereReadOnesDo()
{
    QFETCH(QByteArray, value);
    const JsonDocument doc = parsed("{\"image\":" + value + "}");
    const bool readFails = fails([&] { JsonRead::optRecord<ImageFullUrl>(doc.root(), "image"); });
    const bool checkFails = fails([&] { JsonRead::checkRecord<ImageFullUrl>(doc.root(), "image"); });
    QCOMPARE(checkFails, readFails);
}

void TestJsonRead::wordsReadAsTheirTexts_data()
{
    QTest::addColumn<QByteArray>("value"); // the JSON of "k"
    const char *const values[] = {"\"physical\"", "\"digital\"", "\"percent\"", "\"percentage\"", "\"flat\"", "\"amount\"",
                                  "\"exclude\"", "\"include\"", "\"seller\"", "\"admin\"", "\"ready_product\"",
                                  "\"ready_after_sell\"", "\"Physical\"", "\"flats\"", "\"\"", "\"\u0641\u0644\u0627\u062a\"",
                                  "\"per\\u0063ent\"", "null", "7", "[]"};
    for (const char *value : values)
        QTest::newRow(value) << QByteArray(value);
}

// A word read through optWord is the text optString reads, whatever the value is.
void TestJsonRead::wordsReadAsTheirTexts()
{
    QFETCH(QByteArray, value);
    const JsonDocument doc = parsed("{\"k\":" + value + "}");
    std::optional<QString> text;
    std::optional<QString> word;
    const bool textFailed = fails([&] { text = JsonRead::optString(doc.root(), "k"); });
    const bool wordFailed = fails([&] { word = JsonRead::optWord(doc.root(), "k"); });
    // The kinds that are not text have to end alike in both helpers, whether as a failure or as an
    // absent value.
    QCOMPARE(wordFailed, textFailed);
    QCOMPARE(word, text);
    // QCOMPARE takes a null and an empty QString as equal, so the check above would not notice a
    // difference for the empty text. Nullness is therefore compared on its own.
    if (word)
        QCOMPARE(word->isNull(), text->isNull());
}

QORVEL_TEST_MAIN(TestJsonRead)
#include "tst_json_read.moc"
