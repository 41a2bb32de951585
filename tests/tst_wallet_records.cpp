// The wallet's records: a page of the history with its entries and the add-fund offers,
// read from the shop's answers. Amounts are numbers (integers or reals), read exactly;
// an absent list is no list, an empty one is empty; anything of another type fails the
// whole answer.
#include "features/wallet/domain/models/transaction_model.h"
#include "features/wallet/domain/models/wallet_bonus_model.h"
#include "helper/json_reader.h"

#include "money_testing.h"
#include "test_env.h"

#include <QTest>

namespace {

// Parses the text first and maps the document onto T second. Both stages answer with the same
// empty optional, so a caller can tell that an answer failed but not whether the text was
// malformed or a member did not fit.
template<typename T>
std::optional<T> read(const QByteArray &text)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(text);
    // An empty optional must not be dereferenced, so text that is no JSON ends here, before the
    // mapping.
    if (!document)
        return std::nullopt;
    return readRecord<T>(*document);
}

// The entry the other rows are cut from. It mixes integers (100, 0) with reals (10.5, 250.25) and
// holds two nulls. The helpers below match its bytes literally, so its spacing, member order and
// commas are part of what the rows rely on.
const QByteArray kEntry = R"({"id":7,"user_id":3,"transaction_id":"QW1","credit":100,"debit":0,"admin_bonus":10.5,)"
                          R"("balance":250.25,"transaction_type":"add_fund","reference":null,)"
                          R"("created_at":"2026-10-30T14:20:00.000000Z","updated_at":null,"payment_method":"zain_cash"})";

// Wraps members that come without braces. Empty members give "{}", which is still a valid object.
QByteArray page(const QByteArray &members) { return "{" + members + "}"; }

// The offer the edge rows are cut from. Its amount is the integer 10 and its ceiling the real
// 10.0, and both must read as the same money. The word true stands in it once, which lets rows
// replace it by that word alone.
const QByteArray kOffer = R"({"id":1,"title":"Ten more","description":"A gift","bonus_type":"fixed","bonus_amount":10,)"
                          R"("min_add_money_amount":100,"max_bonus_amount":10.0,"start_date_time":null,)"
                          R"("end_date_time":"2026-12-31T23:59:59","is_active":true,"created_at":null,"updated_at":null})";

// Replaces every match in a copy, since replace() changes the array it is called on. Text that
// matches nothing comes back unchanged, and a row would then test the plain offer, so a change to
// kOffer has to be followed in the rows.
QByteArray offerWith(const QByteArray &from, const QByteArray &to)
{
    QByteArray text = kOffer;
    return text.replace(from, to);
}

// Works as offerWith does, on the entry. The opening quote in a pattern matters: "id":7 with its
// quote finds the entry's id and leaves "user_id" alone.
QByteArray entryWith(const QByteArray &from, const QByteArray &to)
{
    QByteArray text = kEntry;
    return text.replace(from, to);
}

} // namespace

// The tests are driven by rows: Qt Test runs the function ending in _data first, then calls the
// test of the same name once for each row. QFETCH finds a column by its name and type, so both
// must agree with addColumn.
class TestWalletRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPageReadsWhole()
    {
        // The cut-off spellings "total_wallet_transactio" and "wallet_transactio_list" are the
        // keys the record reads, and its fields carry the same names. A corrected spelling here
        // would be an unknown member, and the values would be missing.
        const std::optional<TransactionModel> model = read<TransactionModel>(
            page(R"("limit":10,"offset":2,"total_wallet_balance":125.5,"total_wallet_transactio":34,)"
                 R"("wallet_transactio_list":[)" + kEntry + "]"));
        QVERIFY(model);
        QCOMPARE(model->limit, std::optional<qint64>(10));
        QCOMPARE(model->offset, std::optional<qint64>(2));
        QCOMPARE(model->total_wallet_balance, 125.5_money);
        QCOMPARE(model->total_wallet_transactio, std::optional<qint64>(34));
        // QVERIFY leaves the test when it fails, so the dereferences below run only when there is
        // a list.
        QVERIFY(model->wallet_transactio_list);
        QCOMPARE(model->wallet_transactio_list->size(), size_t(1));
        const WalletTransactioList &entry = model->wallet_transactio_list->front();
        QCOMPARE(entry.id, std::optional<qint64>(7));
        QCOMPARE(entry.user_id, std::optional<qint64>(3));
        QCOMPARE(entry.transaction_id, std::optional<QString>(QStringLiteral("QW1")));
        QCOMPARE(entry.credit, 100_money);
        QCOMPARE(entry.debit, Money());
        QCOMPARE(entry.admin_bonus, 10.5_money);
        QCOMPARE(entry.balance, 250.25_money);
        QCOMPARE(entry.transaction_type, std::optional<QString>(QStringLiteral("add_fund")));
        // A null is accepted for the texts of an entry and reads as no value. The amounts are
        // stricter: a null debit makes the whole page unreadable, as a row further down shows.
        QVERIFY(!entry.reference);
        QCOMPARE(entry.created_at, std::optional<QString>(QStringLiteral("2026-10-30T14:20:00.000000Z")));
        QVERIFY(!entry.updated_at);
        QCOMPARE(entry.payment_method, std::optional<QString>(QStringLiteral("zain_cash")));
        QVERIFY(entry.isCredit());
    }

    void pageEdges_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<int>("entries"); // -1: no list at all

        QTest::newRow("no balance: 0") << QByteArray(R"("offset":1,"wallet_transactio_list":[])") << "0" << 0;
        QTest::newRow("a null balance: 0") << QByteArray(R"("total_wallet_balance":null,"wallet_transactio_list":[])")
                                           << "0" << 0;
        QTest::newRow("an integer balance: 250") << QByteArray(R"("total_wallet_balance":250)") << "250" << -1;
        // 1.005 has no exact binary form and one decimal more than cents, so a balance rounded on
        // its way would not give these digits back.
        QTest::newRow("cents kept exactly") << QByteArray(R"("total_wallet_balance":1.005)") << "1.005" << -1;
        QTest::newRow("no list: none") << QByteArray(R"("total_wallet_balance":5)") << "5" << -1;
        QTest::newRow("a null list: none") << QByteArray(R"("wallet_transactio_list":null)") << "0" << -1;
        QTest::newRow("an empty list: empty") << QByteArray(R"("wallet_transactio_list":[])") << "0" << 0;
        QTest::newRow("null numbers") << QByteArray(R"("limit":null,"offset":null,"total_wallet_transactio":null)")
                                      << "0" << -1;
        // No members at all still make a readable page: nothing at the page's level is required.
        QTest::newRow("an empty object") << QByteArray() << "0" << -1;
    }

    void pageEdges()
    {
        QFETCH(QByteArray, members);
        QFETCH(QString, balance);
        QFETCH(int, entries);
        const std::optional<TransactionModel> model = read<TransactionModel>(page(members));
        QVERIFY(model);
        // Compared as exact text, not as a formatted price, so rounding for display cannot hide a
        // difference. An absent balance and a null one both give "0".
        QCOMPARE(model->total_wallet_balance.exactText(), balance);
        // Presence is checked before size: -1 expects no list and 0 expects a list without
        // entries, two cases the model keeps apart.
        QCOMPARE(model->wallet_transactio_list.has_value(), entries >= 0);
        if (entries >= 0)
            QCOMPARE(int(model->wallet_transactio_list->size()), entries);
    }

    void unreadablePages_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("a list") << QByteArray("[]");
        QTest::newRow("a text") << QByteArray(R"("history")");
        QTest::newRow("an HTML page") << QByteArray("<html><body>Server error</body></html>");
        // The text breaks off after the comma, so this row fails while parsing. The object rows
        // below are valid JSON and fail only when they are mapped.
        QTest::newRow("malformed JSON") << QByteArray(R"({"offset":1,)");
        QTest::newRow("a balance as text") << page(R"("total_wallet_balance":"125.5")");
        QTest::newRow("an offset as text") << page(R"("offset":"1")");
        // An offset must be written as a JSON integer; 1.0 is refused although its value is whole.
        // Amounts take both forms, as the balance of 250 above shows.
        QTest::newRow("an offset as 1.0") << page(R"("offset":1.0)");
        QTest::newRow("a count as text") << page(R"("total_wallet_transactio":"34")");
        QTest::newRow("the list as an object") << page(R"("wallet_transactio_list":{})");
        // One entry that does not read fails the page; it is not skipped.
        QTest::newRow("an entry that is no object") << page(R"("wallet_transactio_list":[7])");
        // The comma is removed along with the member, so the text stays valid JSON and only the
        // missing credit can be the cause.
        QTest::newRow("an entry without credit") << page(R"("wallet_transactio_list":[)" + entryWith(R"("credit":100,)", "") + "]");
        QTest::newRow("an entry with a null debit")
            << page(R"("wallet_transactio_list":[)" + entryWith(R"("debit":0)", R"("debit":null)") + "]");
        QTest::newRow("an entry without balance")
            << page(R"("wallet_transactio_list":[)" + entryWith(R"("balance":250.25,)", "") + "]");
        QTest::newRow("a bonus as text")
            << page(R"("wallet_transactio_list":[)" + entryWith(R"("admin_bonus":10.5)", R"("admin_bonus":"10.5")") + "]");
        QTest::newRow("a type that is a number")
            << page(R"("wallet_transactio_list":[)" + entryWith(R"("transaction_type":"add_fund")", R"("transaction_type":3)") + "]");
        QTest::newRow("an id as text")
            << page(R"("wallet_transactio_list":[)" + entryWith(R"("id":7)", R"("id":"7")") + "]");
    }

    void unreadablePages()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!read<TransactionModel>(text));
    }

    void debitsAndCredits_data()
    {
        QTest::addColumn<QByteArray>("credit");
        QTest::addColumn<bool>("isCredit");
        QTest::newRow("100") << QByteArray("100") << true;
        // The smallest amount in cents already counts as a credit, so the check must not round to
        // whole units.
        QTest::newRow("0.01") << QByteArray("0.01") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("0.0") << QByteArray("0.0") << false;
        // A negative credit is no credit: the amount has to be above zero, not merely different
        // from it.
        QTest::newRow("-5") << QByteArray("-5") << false;
    }

    void debitsAndCredits()
    {
        QFETCH(QByteArray, credit);
        QFETCH(bool, isCredit);
        // The value goes in unquoted, so "0.01" becomes "credit":0.01, a number. The debit stays 0
        // in every row, which leaves the credit alone to decide.
        const std::optional<WalletTransactioList> entry =
            read<WalletTransactioList>(entryWith(R"("credit":100)", R"("credit":)" + credit));
        QVERIFY(entry);
        QCOMPARE(entry->isCredit(), isCredit);
    }

    void offersRead()
    {
        const std::optional<WalletBonusModel> model = read<WalletBonusModel>(R"({"bonus_list":[)" + kOffer + "]}");
        QVERIFY(model);
        QVERIFY(model->hasOffers());
        const BonusList &offer = model->bonus_list->front();
        QCOMPARE(offer.id, std::optional<qint64>(1));
        QCOMPARE(offer.title, std::optional<QString>(QStringLiteral("Ten more")));
        QCOMPARE(offer.description, std::optional<QString>(QStringLiteral("A gift")));
        QVERIFY(offer.isFixed());
        QCOMPARE(offer.bonus_amount, 10_money);
        QCOMPARE(offer.min_add_money_amount, 100_money);
        QCOMPARE(offer.max_bonus_amount, 10_money);
        QCOMPARE(offer.end_date_time, std::optional<QString>(QStringLiteral("2026-12-31T23:59:59")));
        QVERIFY(offer.is_active);
    }

    void offerEdges_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("offers"); // -1: no list, -2: the answer does not read

        QTest::newRow("no list") << QByteArray("{}") << -1;
        QTest::newRow("a null list") << QByteArray(R"({"bonus_list":null})") << -1;
        QTest::newRow("an empty list") << QByteArray(R"({"bonus_list":[]})") << 0;
        QTest::newRow("a percentage") << QByteArray(R"({"bonus_list":[)" + offerWith(R"("fixed")", R"("percentage")") + "]}")
                                      << 1;
        // The type may be missing, unlike the bonus amount and the active flag, whose absence
        // fails the answer in rows below.
        QTest::newRow("no type") << QByteArray(R"({"bonus_list":[)" + offerWith(R"("bonus_type":"fixed",)", "") + "]}") << 1;
        // An inactive offer still counts as one: reading keeps it in the list and does not filter
        // by the flag.
        QTest::newRow("inactive") << QByteArray(R"({"bonus_list":[)" + offerWith("true", "false") + "]}") << 1;
        // Only a JSON true or false is a flag. The number 1 and the text "true" are not converted.
        QTest::newRow("\"is_active\" 1") << QByteArray(R"({"bonus_list":[)" + offerWith("true", "1") + "]}") << -2;
        QTest::newRow("\"is_active\" as text") << QByteArray(R"({"bonus_list":[)" + offerWith("true", R"("true")") + "]}")
                                               << -2;
        QTest::newRow("no \"is_active\"")
            << QByteArray(R"({"bonus_list":[)" + offerWith(R"("is_active":true,)", "") + "]}") << -2;
        QTest::newRow("a null \"is_active\"")
            << QByteArray(R"({"bonus_list":[)" + offerWith(R"("is_active":true)", R"("is_active":null)") + "]}") << -2;
        QTest::newRow("no bonus amount")
            << QByteArray(R"({"bonus_list":[)" + offerWith(R"("bonus_amount":10,)", "") + "]}") << -2;
        QTest::newRow("the least top-up as text")
            << QByteArray(R"({"bonus_list":[)" + offerWith(R"("min_add_money_amount":100)", R"("min_add_money_amount":"100")")
                          + "]}")
            << -2;
        QTest::newRow("a list") << QByteArray("[]") << -2;
        QTest::newRow("an HTML page") << QByteArray("<!doctype html><p>busy</p>") << -2;
    }

    void offerEdges()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, offers);
        const std::optional<WalletBonusModel> model = read<WalletBonusModel>(text);
        // Only -2 expects no model. The return that follows keeps those rows from dereferencing an
        // empty optional.
        QCOMPARE(model.has_value(), offers != -2);
        if (!model)
            return;
        QCOMPARE(model->bonus_list.has_value(), offers >= 0);
        if (offers >= 0)
            QCOMPARE(int(model->bonus_list->size()), offers);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QORVEL_TEST_MAIN(TestWalletRecords)
#include "tst_wallet_records.moc"
