/*
 * Runs the SQLite response cache on real files in a temporary folder, from plain reads and writes
 * to damage, migration, trimming and the move of an older file. The tests drive the cache's
 * coroutines with QCoro::waitFor and, where the answer alone proves too little, count rows through
 * FileProbe, which opens the file on a connection of its own. Before a test damages a file it lets
 * the AppDatabase go out of scope, so the rows are on disk and no connection is open. cleanup
 * empties the folder, so the tests do not see each other's files.
 */
#include "data/local/cache_response.h"
#include "data/local/response_cache.h"
#include "helper/json_full.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <unistd.h>

namespace {

// Fills all three fields, the form an insert requires. Tests of partial companions build the
// struct by hand instead.
CacheResponseCompanion companion(const QString &endPoint, const QString &header, const QString &response)
{
    CacheResponseCompanion c;
    c.endPoint = endPoint;
    c.header = header;
    c.response = response;
    return c;
}

// Reads the file directly, beside the cache's own connection, to see what it holds.
class FileProbe
{
public:
    // Qt keeps connections in a table by name, and adding a name twice replaces the first, so each
    // probe takes a new number. Opened read-only, the probe cannot create or change the file; if
    // there is none, isOpen is false.
    explicit FileProbe(const QString &path)
        : m_name(QStringLiteral("probe-%1").arg(++s_serial))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_ok = db.open();
    }
    ~FileProbe()
    {
        {
            // The handle lives in a block of its own because removeDatabase warns about, and
            // breaks, a connection that some QSqlDatabase still refers to. The false keeps this
            // lookup from opening the connection again.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    // Returns the first column of the first row, or -1 when the statement cannot be prepared,
    // fails or gives no row. A count is at least 0, so a missing table cannot be taken for an
    // empty one. Values are bound to the question marks in order.
    int scalar(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (!query.prepare(sql))
            return -1;
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec() || !query.next())
            return -1;
        return query.value(0).toInt();
    }
    int rowsFor(const QString &endPoint) const
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM cache_response WHERE end_point = ?"), {endPoint});
    }
    int rows() const { return scalar(QStringLiteral("SELECT COUNT(*) FROM cache_response")); }
    bool isOpen() const { return m_ok; }

private:
    // Shared by the probes of the whole run, so no connection name comes up twice.
    static inline int s_serial = 0;
    QString m_name;
    bool m_ok = false;
};

// The same size gives the same bytes, starting 7, 138, 18, so a test can make them again and
// compare. They do not begin with SQLite's header text, so a file made of them is no database.
QByteArray garbage(int size)
{
    QByteArray bytes;
    bytes.reserve(size);
    for (int i = 0; bytes.size() < size; ++i)
        bytes.append(char((i * 131 + 7) % 251));
    return bytes;
}

// A real SQLite file whose first page (the schema) is overwritten after the header.
void writeMalformedDatabase(const QString &path)
{
    {
        // Closed at the end of this block, which brings the row from the write-ahead log into the
        // main file before the log is deleted.
        AppDatabase db(path);
        const int id = QCoro::waitFor(db.insertCacheResponse(companion("/x", "{}", "{}")));
        QVERIFY(id > 0);
    }
    // A log left behind could hold a good copy of the first page, and SQLite would read that in
    // place of the damaged one.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The file header takes the first 100 bytes and stays intact; 100 + 3996 = 4096 ends exactly
    // at the first page. The file thus still passes as SQLite and only the schema is unreadable.
    QVERIFY(file.seek(100));
    file.write(garbage(3996));
    file.close();
}

// A file as the first version of the cache left it: four columns, user_version 1.
void writeVersionOneFile(const QString &path, const QString &endPoint, const QString &response)
{
    const QString name = QStringLiteral("version-one");
    {
        // The same arrangement as in FileProbe: handle and query live in the inner block, so both
        // are gone when removeDatabase runs at the end.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Put into WAL mode like the files the cache makes itself, so the migration meets that
        // mode as well.
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        QVERIFY(query.exec(QStringLiteral(
            "CREATE TABLE cache_response (id INTEGER PRIMARY KEY AUTOINCREMENT, end_point TEXT NOT NULL UNIQUE, "
            "header TEXT NOT NULL, response TEXT NOT NULL)")));
        QVERIFY(query.prepare(QStringLiteral("INSERT INTO cache_response (end_point, header, response) VALUES (?, '{}', ?)")));
        query.addBindValue(endPoint);
        query.addBindValue(response);
        QVERIFY(query.exec());
        // The version is what tells the cache which columns to expect; at 1 it has to add
        // last_used, which this table does not have.
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 1")));
        // Releases the statement before the close, since an open one would keep the file in use.
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A clock the test moves by hand; the cache reads it on its worker thread.
struct ManualClock
{
    // Shared and atomic: the function given to the cache holds the same counter as the test, so a
    // later advanceDays is seen on the worker thread without a lock.
    std::shared_ptr<std::atomic<qint64>> seconds = std::make_shared<std::atomic<qint64>>(1'700'000'000);

    // The lambda takes its own copy of the shared pointer, so it stays valid even if the
    // ManualClock is gone before the cache.
    AppDatabase::Clock clock() const
    {
        return [seconds = seconds] { return seconds->load(); };
    }
    qint64 now() const { return seconds->load(); }
    // Widened before the multiplication, so the seconds are computed in 64 bits. Ten days add
    // 864000.
    void advanceDays(int days) { *seconds += qint64(days) * 24 * 60 * 60; }
};

// Valid JSON of about the asked size. The wrapping around the filler is fixed, so for sizes up to
// 14 qMax leaves the filler empty and the wrapping alone comes back.
QByteArray bodyOfSize(int bytes, char fill)
{
    QByteArray body = "{\"filler\":\"";
    body += QByteArray(qMax(0, bytes - 14), fill);
    body += "\"}";
    return body;
}

// The pattern also matches a moved "-wal" or "-shm" file, so a size of 1 means that the database
// was moved and no side file was left with it.
QStringList movedAside(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.sqlite.corrupt-*")}, QDir::Files);
}

} // namespace

// Nearly every test makes its own AppDatabase on path(). Only the last two use the program-wide
// database(), and they reset it before and after.
class CacheTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    // A key that is not stored gives an empty optional, not an error, and the lookup alone is
    // enough to create the file.
    void missOnFreshFile()
    {
        AppDatabase db(path());
        const auto row = QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/api/v1/config")));
        QVERIFY(!row);
        QVERIFY(QFile::exists(path()));
    }

    void insertThenGet()
    {
        AppDatabase db(path());
        const int id = QCoro::waitFor(db.insertCacheResponse(
            companion("/api/v1/config", R"({"a":["1"]})", R"({"brand":"x"})")));
        QVERIFY(id > 0);
        const auto row = QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/api/v1/config")));
        QVERIFY(row);
        // Compares the whole row, with the id that insert returned, so a swapped header and
        // response would show.
        QCOMPARE(*row, (CacheResponseData{id, "/api/v1/config", R"({"a":["1"]})", R"({"brand":"x"})"}));
        // The key is the end point, not a prefix or a pattern.
        QVERIFY(!QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/api/v1/conf"))));
        QVERIFY(!QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/api/v1/config%"))));
    }

    void removalTakesOnlyThatEndPoint()
    {
        AppDatabase db(path());
        QVERIFY(QCoro::waitFor(db.insertCacheResponse(companion("/api/v1/cart", "{}", "[1]"))) > 0);
        QVERIFY(QCoro::waitFor(db.insertCacheResponse(companion("/api/v1/cart/x", "{}", "[2]"))) > 0);
        // The return value counts deleted rows. A pattern sign is taken literally, so nothing
        // goes; the exact key takes one row and leaves "/api/v1/cart/x", which only starts the
        // same.
        QCOMPARE(QCoro::waitFor(db.deleteCacheResponse(QStringLiteral("/api/v1/cart%"))), 0);
        QCOMPARE(QCoro::waitFor(db.deleteCacheResponse(QStringLiteral("/api/v1/cart"))), 1);
        QVERIFY(!QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/api/v1/cart"))));
        QVERIFY(QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/api/v1/cart/x"))));
        // Nothing to remove is no failure.
        QCOMPARE(QCoro::waitFor(db.deleteCacheResponse(QStringLiteral("/api/v1/cart"))), 0);
        // ResponseCache works on the same database object, so its removal is seen by the direct
        // lookup that follows.
        ResponseCache cache(db);
        QVERIFY(QCoro::waitFor(cache.remove(QStringLiteral("/api/v1/cart/x"))));
        QVERIFY(!QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/api/v1/cart/x"))));
    }

    // Opens and closes the file five times. The id has to stay the same through it, which shows
    // that opening neither recreates the table nor writes the row again.
    void rowsSurviveReopening()
    {
        int id = 0;
        {
            AppDatabase db(path());
            id = QCoro::waitFor(db.insertCacheResponse(companion("/k", "h", "r")));
        }
        for (int round = 0; round < 4; ++round) {
            AppDatabase db(path());
            const auto row = QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k")));
            QVERIFY(row);
            QCOMPARE(row->id, id);
            QCOMPARE(row->response, QStringLiteral("r"));
        }
    }

    // The row keeps its id while header and response change, and the neighbour's row stays as it
    // was.
    void updateChangesTheOneRow()
    {
        AppDatabase db(path());
        const int id = QCoro::waitFor(db.insertCacheResponse(companion("/k", "h1", "r1")));
        QCoro::waitFor(db.insertCacheResponse(companion("/other", "h", "r")));
        const int changed = QCoro::waitFor(db.updateCacheResponse(QStringLiteral("/k"), companion("/k", "h2", "r2")));
        QCOMPARE(changed, 1);
        const auto row = QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k")));
        QCOMPARE(*row, (CacheResponseData{id, "/k", "h2", "r2"}));
        const auto other = QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/other")));
        QCOMPARE(other->response, QStringLiteral("r"));
    }

    // An absent field means "leave the column alone", not "clear it": header stays "h1" while
    // response turns to "r2". With no field present there is nothing to set, and the result is 0
    // rows.
    void updateWritesOnlyPresentFields()
    {
        AppDatabase db(path());
        QCoro::waitFor(db.insertCacheResponse(companion("/k", "h1", "r1")));
        CacheResponseCompanion onlyBody;
        onlyBody.response = QStringLiteral("r2");
        QCOMPARE(QCoro::waitFor(db.updateCacheResponse(QStringLiteral("/k"), onlyBody)), 1);
        const auto row = QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k")));
        QCOMPARE(row->header, QStringLiteral("h1"));
        QCOMPARE(row->response, QStringLiteral("r2"));
        QCOMPARE(QCoro::waitFor(db.updateCacheResponse(QStringLiteral("/k"), CacheResponseCompanion{})), 0);
    }

    // An update is no upsert. The count of 0 tells the caller that the key was missing, and the
    // probe still finds only the one row stored before.
    void updateOfMissingKeyInsertsNothing()
    {
        AppDatabase db(path());
        QCoro::waitFor(db.insertCacheResponse(companion("/present", "h", "r")));
        const int changed = QCoro::waitFor(db.updateCacheResponse(QStringLiteral("/absent"), companion("/absent", "h", "r")));
        QCOMPARE(changed, 0);
        QVERIFY(!QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/absent"))));
        FileProbe probe(path());
        QCOMPARE(probe.rows(), 1);
    }

    // Insert on a stored key overwrites it in place: the second call returns the first id, and the
    // table still has one row for that key.
    void secondInsertOfOneKeyUpdates()
    {
        AppDatabase db(path());
        const int first = QCoro::waitFor(db.insertCacheResponse(companion("/k", "h1", "r1")));
        const int second = QCoro::waitFor(db.insertCacheResponse(companion("/k", "h2", "r2")));
        QVERIFY(first > 0);
        QCOMPARE(second, first);
        const auto row = QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k")));
        QCOMPARE(*row, (CacheResponseData{first, "/k", "h2", "r2"}));
        FileProbe probe(path());
        QCOMPARE(probe.rowsFor(QStringLiteral("/k")), 1);
    }

    void concurrentInsertsOfOneKeyLeaveOneRow()
    {
        AppDatabase db(path());
        // Both start before either is written, as two controllers on first start would.
        QCoro::Task<int> a = db.insertCacheResponse(companion("/k", "ha", "ra"));
        // Sent before the first answer is awaited. Had each insert looked for the key and then
        // written in two separate steps, both could miss it and collide; here the later one wins
        // and gets the same id.
        QCoro::Task<int> b = db.insertCacheResponse(companion("/k", "hb", "rb"));
        const int idA = QCoro::waitFor(std::move(a));
        const int idB = QCoro::waitFor(std::move(b));
        QVERIFY(idA > 0);
        QCOMPARE(idB, idA);
        const auto row = QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k")));
        QCOMPARE(row->response, QStringLiteral("rb"));
        QCOMPARE(row->header, QStringLiteral("hb"));
        FileProbe probe(path());
        QCOMPARE(probe.rowsFor(QStringLiteral("/k")), 1);
    }

    // Four queries are sent in a row before any is awaited. The first lookup must miss although
    // the insert is already under way, and the last must see the update, so the order of sending
    // decides and not the order of waiting.
    void queriesRunInTheOrderSent()
    {
        AppDatabase db(path());
        QCoro::Task<std::optional<CacheResponseData>> before = db.getCacheResponseById(QStringLiteral("/k"));
        QCoro::Task<int> insert = db.insertCacheResponse(companion("/k", "h1", "r1"));
        QCoro::Task<int> update = db.updateCacheResponse(QStringLiteral("/k"), companion("/k", "h2", "r2"));
        QCoro::Task<std::optional<CacheResponseData>> after = db.getCacheResponseById(QStringLiteral("/k"));
        QVERIFY(!QCoro::waitFor(std::move(before)));
        QVERIFY(QCoro::waitFor(std::move(insert)) > 0);
        QCOMPARE(QCoro::waitFor(std::move(update)), 1);
        const auto row = QCoro::waitFor(std::move(after));
        QVERIFY(row);
        QCOMPARE(row->response, QStringLiteral("r2"));
    }

    void queriesSentBeforeDestructionAreAnswered()
    {
        // Declared outside the block so that the tasks outlive the database. They are awaited only
        // after its destructor has run, which therefore has to finish the waiting queries and not
        // drop them.
        QCoro::Task<int> insert;
        QCoro::Task<std::optional<CacheResponseData>> lookup;
        {
            AppDatabase db(path());
            insert = db.insertCacheResponse(companion("/k", "h", "r"));
            lookup = db.getCacheResponseById(QStringLiteral("/k"));
        }
        QVERIFY(QCoro::waitFor(std::move(insert)) > 0);
        const auto row = QCoro::waitFor(std::move(lookup));
        QVERIFY(row);
        QCOMPARE(row->response, QStringLiteral("r"));
    }

    // Each row leaves out one field, the last one all three. A table with NOT NULL columns has no
    // place for such a row.
    void companionMissingAFieldInsertsNothing_data()
    {
        QTest::addColumn<bool>("hasEndPoint");
        QTest::addColumn<bool>("hasHeader");
        QTest::addColumn<bool>("hasResponse");
        QTest::newRow("no end point") << false << true << true;
        QTest::newRow("no header") << true << false << true;
        QTest::newRow("no response") << true << true << false;
        QTest::newRow("nothing") << false << false << false;
    }

    void companionMissingAFieldInsertsNothing()
    {
        QFETCH(bool, hasEndPoint);
        QFETCH(bool, hasHeader);
        QFETCH(bool, hasResponse);
        CacheResponseCompanion c;
        if (hasEndPoint)
            c.endPoint = QStringLiteral("/k");
        if (hasHeader)
            c.header = QStringLiteral("h");
        if (hasResponse)
            c.response = QStringLiteral("r");
        AppDatabase db(path());
        // 0 is the sign for "nothing written"; a stored row has an id above 0.
        QCOMPARE(QCoro::waitFor(db.insertCacheResponse(c)), 0);
        QVERIFY(!QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k"))));
        FileProbe probe(path());
        // 0 and not -1: the table is there and can be read, it just holds no row.
        QCOMPARE(probe.rows(), 0);
    }

    // Two kinds of damage that show in different ways: a file that is no SQLite file at all, and
    // one with a good header but an unreadable schema.
    void damagedFileIsMovedAsideAndMadeAnew_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a database") << QStringLiteral("garbage");
        QTest::newRow("malformed schema page") << QStringLiteral("malformed");
    }

    void damagedFileIsMovedAsideAndMadeAnew()
    {
        QFETCH(QString, kind);
        // Holds the bytes of the file as they were before the cache opened it, for the comparison
        // at the end.
        QByteArray damaged;
        if (kind == QLatin1String("garbage")) {
            damaged = garbage(8192);
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        } else {
            writeMalformedDatabase(path());
            // A QVERIFY that fails inside the helper leaves only the helper, so the test has to
            // stop here by itself.
            if (QTest::currentTestFailed())
                return;
            // Read back from disk, since the first 100 bytes are SQLite's own and cannot be made
            // up from garbage().
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadOnly));
            damaged = file.readAll();
        }

        AppDatabase db(path());
        // "/x" was stored in the malformed file. It reads as a miss, and the caller sees no error:
        // the repair takes place inside the lookup.
        QVERIFY(!QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/x"))));
        const int id = QCoro::waitFor(db.insertCacheResponse(companion("/k", "h", "r")));
        QVERIFY(id > 0);
        const auto row = QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k")));
        QVERIFY(row);
        QCOMPARE(row->response, QStringLiteral("r"));

        const QStringList aside = movedAside(m_dir.path());
        QCOMPARE(aside.size(), 1);
        QVERIFY(aside.first().startsWith(QStringLiteral("cache.sqlite.corrupt-")));
        QFile kept(m_dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The old file is kept byte for byte, so the repair only renames it and does not write to
        // it first.
        QCOMPARE(kept.readAll(), damaged);
    }

    void onlyTheLatestDamagedFileIsKept()
    {
        // Left by earlier runs whose cache broke too.
        for (const char *name : {"cache.sqlite.corrupt-20240101-101010-001", "cache.sqlite.corrupt-20240101-101010-001-wal",
                                 "cache.sqlite.corrupt-20240202-202020-002"}) {
            QFile old(m_dir.filePath(QLatin1String(name)));
            // Two older damaged files, one with its log beside it. Taking away only the main files
            // would leave the "-wal" one and make the count below 2.
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old damage");
        }
        // Another file's damage is not ours to remove.
        QFile other(m_dir.filePath(QStringLiteral("other.sqlite.corrupt-20240101-101010-001")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(garbage(8192));
        }
        AppDatabase db(path());
        QVERIFY(QCoro::waitFor(db.insertCacheResponse(companion("/k", "h", "r"))) > 0);

        // Limited to this cache's own name, so the other.sqlite file does not count here; it is
        // checked separately at the end.
        const QStringList aside = QDir(m_dir.path()).entryList({QStringLiteral("cache.sqlite.corrupt-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        // The one left has to be the new one. Its bytes, made again by garbage(8192), confirm it.
        QVERIFY(!aside.first().startsWith(QStringLiteral("cache.sqlite.corrupt-2024")));
        QFile kept(m_dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), garbage(8192));
        QVERIFY(other.exists());
    }

    // Guards against the opposite mistake: closing and reopening a good file must not be taken for
    // damage, or each start would empty the cache.
    void healthyFileIsNotMovedAside()
    {
        {
            AppDatabase db(path());
            QCoro::waitFor(db.insertCacheResponse(companion("/k", "h", "r")));
        }
        AppDatabase db(path());
        QVERIFY(QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k"))));
        QVERIFY(movedAside(m_dir.path()).isEmpty());
    }

    void unusableLocationDegradesToMisses()
    {
        // The parent "folder" is a regular file: neither the folder nor the file can be made.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
        {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        AppDatabase db(blocker + QStringLiteral("/cache.sqlite"));
        QVERIFY(!QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k"))));
        // With no place to write, the calls give the same values as an ordinary miss, 0 or an
        // empty optional, so callers need no separate error path.
        QCOMPARE(QCoro::waitFor(db.insertCacheResponse(companion("/k", "h", "r"))), 0);
        QCOMPARE(QCoro::waitFor(db.updateCacheResponse(QStringLiteral("/k"), companion("/k", "h", "r"))), 0);
        QVERIFY(!QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k"))));
        // The cache must not clear the way by replacing the user's file with a folder.
        QCOMPARE(QFileInfo(blocker).isFile(), true);

        // Once the location is usable again, the same instance starts caching.
        QVERIFY(QFile::remove(blocker));
        // The earlier failures are not remembered for good: the next query tries again and now
        // creates both the folder and the file.
        QVERIFY(QCoro::waitFor(db.insertCacheResponse(companion("/k", "h", "r"))) > 0);
        QVERIFY(QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k"))));
    }

    void unreadableFolderDegradesToMisses()
    {
        // Root may write whatever the mode says, so under root the insert would succeed and the
        // test would prove nothing.
        if (geteuid() == 0)
            QSKIP("root ignores folder permissions");
        const QString folder = m_dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        // Read and execute without write: the folder can be entered and searched, but no file can
        // be made in it.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        AppDatabase db(folder + QStringLiteral("/cache.sqlite"));
        QVERIFY(!QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k"))));
        QCOMPARE(QCoro::waitFor(db.insertCacheResponse(companion("/k", "h", "r"))), 0);
        // Gives write permission back, so that the folder can be removed after the test.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Rows that tend to break on the way to SQL and back: Arabic text and an emoji, quotes with an
    // SQL statement inside, a large body, and no text at all.
    void textRoundTrips_data()
    {
        QTest::addColumn<QString>("endPoint");
        QTest::addColumn<QString>("response");
        QTest::newRow("arabic") << QStringLiteral("/api/v1/products/search?name=هاتف")
                                << QStringLiteral("{\"name\":\"هاتف ذكي – جديد\",\"emoji\":\"🛒\",\"quote\":\"it's \\\"x\\\"; DROP TABLE cache_response;--\"}");
        // Grows object by object until it passes 50 * 1024 UTF-16 units; in UTF-8 it is larger,
        // since Arabic letters take two bytes each. The chop removes the comma after the last
        // object, so the array closes properly.
        QString big = QStringLiteral(R"({"products":[)");
        for (int i = 0; big.size() < 50 * 1024; ++i)
            big += QStringLiteral(R"({"id":%1,"name":"منتج رقم %1","unit_price":12.50},)").arg(i);
        big.chop(1);
        big += QStringLiteral("]}");
        QTest::newRow("50 KB") << QStringLiteral("/api/v1/products/latest") << big;
        // A null QString normally binds as SQL NULL, which a NOT NULL column refuses. The row must
        // be stored with empty texts instead, also as its key.
        QTest::newRow("empty texts") << QString() << QString();
    }

    void textRoundTrips()
    {
        QFETCH(QString, endPoint);
        QFETCH(QString, response);
        const QString header = QStringLiteral(R"({"content-type":["application/json; charset=utf-8"],"x-note":["مرحبا"]})");
        {
            // Closed before the reading starts, so the texts compared below come from the file and
            // not from anything held in memory.
            AppDatabase db(path());
            QVERIFY(QCoro::waitFor(db.insertCacheResponse(companion(endPoint, header, response))) > 0);
        }
        AppDatabase db(path());
        const auto row = QCoro::waitFor(db.getCacheResponseById(endPoint));
        QVERIFY(row);
        QCOMPARE(row->endPoint, endPoint);
        QCOMPARE(row->header, header);
        QCOMPARE(row->response, response);
    }

    void tableHasTheExpectedShape()
    {
        {
            AppDatabase db(path());
            QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k")));
        }
        FileProbe probe(path());
        QVERIFY(probe.isOpen());
        QCOMPARE(probe.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'cache_response'")), 1);
        // Counts the columns that match in name, type and constraint. Together with the next
        // query, which counts the columns at all, 5 of 5 means that none is wrong and none is
        // extra. "notnull" is quoted because it is also a keyword.
        QCOMPARE(probe.scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM pragma_table_info('cache_response') WHERE "
                     "(name = 'id' AND type = 'INTEGER' AND pk = 1) OR "
                     "(name IN ('end_point', 'header', 'response') AND type = 'TEXT' AND \"notnull\" = 1) OR "
                     "(name = 'last_used' AND type = 'INTEGER' AND \"notnull\" = 1)")),
                 5);
        QCOMPARE(probe.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('cache_response')")), 5);
        QCOMPARE(probe.scalar(QStringLiteral("PRAGMA user_version")), 2);
        // WAL leaves its mark in the file header (bytes 18 and 19 are 2).
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Twenty bytes are enough to reach the two version bytes. The mode is stored in the file
        // itself, so it can be read after the cache has closed it.
        const QByteArray head = file.read(20);
        QCOMPARE(int(head.at(18)), 2);
    }

    void sqliteTempFolderIsTheSystemTemp()
    {
        AppDatabase db(path());
        // The setting is made while the cache opens its file, so a query has to come first.
        QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k")));
        // The temp folder is a setting of the SQLite library for the whole process, not of one
        // connection, so a separate in-memory database can report what the cache set.
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("temp-probe"));
        probe.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(probe.open());
        {
            QSqlQuery query(probe);
            QVERIFY(query.exec(QStringLiteral("PRAGMA temp_store_directory")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QDir::tempPath());
        }
        probe.close();
        // Clears this handle to the connection; otherwise removeDatabase would find it still in
        // use.
        probe = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("temp-probe"));
    }

    void bodyComesOutAsTheStoredBytes()
    {
        AppDatabase db(path());
        const QByteArray body = QStringLiteral(R"({"name":"هاتف ذكي","emoji":"🛒"})").toUtf8();
        CacheResponseCompanion c;
        // Header and response are given as UTF-8 bytes here, the other form the companion takes
        // beside QString.
        c.endPoint = QStringLiteral("/k");
        c.header = QByteArray(R"({"content-type":["application/json"]})");
        c.response = body;
        QVERIFY(QCoro::waitFor(db.insertCacheResponse(c)) > 0);
        // The byte lookup gives back only the body, with no detour through QString, so it must
        // equal what was stored to the last byte.
        const std::optional<QByteArray> bytes = QCoro::waitFor(db.getCacheResponseUtf8(QStringLiteral("/k")));
        QVERIFY(bytes);
        QCOMPARE(*bytes, body);
        // The same row through the text API, and text written as QString read as bytes.
        const auto row = QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k")));
        QCOMPARE(row->response, QString::fromUtf8(body));
        QCOMPARE(row->header, QStringLiteral(R"({"content-type":["application/json"]})"));
        QCoro::waitFor(db.insertCacheResponse(companion("/t", "{}", QStringLiteral("«نص»"))));
        QCOMPARE(*QCoro::waitFor(db.getCacheResponseUtf8(QStringLiteral("/t"))), QStringLiteral("«نص»").toUtf8());
        QVERIFY(!QCoro::waitFor(db.getCacheResponseUtf8(QStringLiteral("/absent"))));
        // An empty body is a row, not a miss.
        QCoro::waitFor(db.insertCacheResponse(companion("/empty", "{}", QString())));
        const std::optional<QByteArray> empty = QCoro::waitFor(db.getCacheResponseUtf8(QStringLiteral("/empty")));
        // The optional is what tells the two cases apart: present with no bytes for a stored empty
        // body, absent for a key without a row.
        QVERIFY(empty);
        QVERIFY(empty->isEmpty());
    }

    void versionOneFileIsMigrated()
    {
        writeVersionOneFile(path(), QStringLiteral("/api/v1/config"), QStringLiteral(R"({"brand":"قديم"})"));
        if (QTest::currentTestFailed())
            return;
        // Stands still for the whole test, so each time written by the migration or the insert is
        // the same known number.
        ManualClock clock;
        {
            AppDatabase db(path(), CacheLimits{}, clock.clock());
            const auto row = QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/api/v1/config")));
            QVERIFY(row);
            QCOMPARE(row->response, QStringLiteral(R"({"brand":"قديم"})"));
            // The next id follows the old row's, so the migration keeps the table's id sequence
            // and does not start again at 1.
            QCOMPARE(QCoro::waitFor(db.insertCacheResponse(companion("/new", "{}", "{}"))), row->id + 1);
        }
        {
            FileProbe probe(path());
            // Raised from 1 to 2, which keeps the next opening from running the migration again.
            QCOMPARE(probe.scalar(QStringLiteral("PRAGMA user_version")), 2);
            // Rows of the old file count as used when the file was migrated.
            QCOMPARE(probe.scalar(QStringLiteral("SELECT COUNT(*) FROM cache_response WHERE last_used = ?"),
                                  {clock.now()}),
                     2);
        }
        // An older version is not damage, so no copy may appear beside the file.
        QVERIFY(movedAside(m_dir.path()).isEmpty());
        // Opening the migrated file again changes nothing.
        AppDatabase db(path(), CacheLimits{}, clock.clock());
        QVERIFY(QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/api/v1/config"))));
    }

    void rowsUnusedForThirtyDaysAreDropped()
    {
        // Default limits and a clock moved by hand, in days: "/read" and "/stale" are stored on
        // day 0, "/written" on day 10, and "/read" is looked up on day 15.
        ManualClock clock;
        AppDatabase db(path(), CacheLimits{}, clock.clock());
        QVERIFY(QCoro::waitFor(db.insertCacheResponse(companion("/read", "{}", "r"))) > 0);
        QVERIFY(QCoro::waitFor(db.insertCacheResponse(companion("/stale", "{}", "s"))) > 0);
        clock.advanceDays(10);
        QVERIFY(QCoro::waitFor(db.insertCacheResponse(companion("/written", "{}", "w"))) > 0);
        // Reading a row is using it, through either lookup.
        clock.advanceDays(5);
        QVERIFY(QCoro::waitFor(db.getCacheResponseUtf8(QStringLiteral("/read"))));
        // On day 15 the longest unused row is "/stale" with 15 days, so nothing is due yet. trim
        // returns the number of rows it removed.
        QCOMPARE(QCoro::waitFor(db.trim()), 0);

        clock.advanceDays(16); // "/stale" unused for 31 days, "/read" for 16, "/written" for 21
        QCOMPARE(QCoro::waitFor(db.trim()), 1);
        QVERIFY(!QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/stale"))));
        QVERIFY(QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/read"))));
        QVERIFY(QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/written"))));
    }

    void rowsBeyondTheSizeLimitGoLeastRecentlyUsedFirst()
    {
        ManualClock clock;
        CacheLimits limits;
        // Holds two rows of 50 KB, about 100 KB together, but not three, which come to about 150.
        limits.maxBytes = 120 * 1024;
        AppDatabase db(path(), limits, clock.clock());
        for (int i = 0; i < 5; ++i) {
            CacheResponseCompanion c;
            c.endPoint = QStringLiteral("/row%1").arg(i);
            c.header = QByteArray("{}");
            c.response = bodyOfSize(50 * 1024, char('a' + i));
            QVERIFY(QCoro::waitFor(db.insertCacheResponse(c)) > 0);
            // Two days between the inserts give each row its own time of use, so the order of
            // removal is clear. The whole test spans ten days, well below the thirty after which
            // age alone would remove a row.
            clock.advanceDays(2);
        }
        // The oldest row is read again: now the newest in use.
        QVERIFY(QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/row0"))));
        // By last use the order is now row1, row2, row3, row4, row0. Removing the first three
        // leaves two rows, within the limit. Going by time of insert would have taken row0 first.
        QCOMPARE(QCoro::waitFor(db.trim()), 3);
        QStringList kept;
        for (int i = 0; i < 5; ++i) {
            if (QCoro::waitFor(db.getCacheResponseUtf8(QStringLiteral("/row%1").arg(i))))
                kept << QStringLiteral("/row%1").arg(i);
        }
        QCOMPARE(kept, (QStringList{QStringLiteral("/row0"), QStringLiteral("/row4")}));
        // Within the limit nothing more goes.
        QCOMPARE(QCoro::waitFor(db.trim()), 0);
    }

    void damageBeyondTheFirstPageIsFoundOnUse()
    {
        {
            // Twenty bodies of 8 KB spread the table over many pages, so the rows lie well behind
            // the first page.
            AppDatabase db(path());
            for (int i = 0; i < 20; ++i) {
                CacheResponseCompanion c = companion(QStringLiteral("/k%1").arg(i), "{}", QString());
                c.response = bodyOfSize(8 * 1024, 'x');
                QVERIFY(QCoro::waitFor(db.insertCacheResponse(c)) > 0);
            }
        }
        QFile::remove(path() + QStringLiteral("-wal"));
        QFile::remove(path() + QStringLiteral("-shm"));
        {
            // Everything but the first page (the header and the schema) is overwritten.
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 size = file.size();
            // Makes sure there is enough behind the first page to damage; a file of a page or two
            // would turn this into the schema case above.
            QVERIFY(size > 8 * 4096);
            QVERIFY(file.seek(4096));
            file.write(garbage(int(size - 4096)));
        }
        AppDatabase db(path());
        // Header and schema are intact, so the damage shows only when the lookup reads the table's
        // pages. It has to end as a miss, with the file moved aside, and not as an error.
        QVERIFY(!QCoro::waitFor(db.getCacheResponseUtf8(QStringLiteral("/k3"))));
        QCOMPARE(movedAside(m_dir.path()).size(), 1);
        // The same object goes on with a new file, without having to be made again.
        QVERIFY(QCoro::waitFor(db.insertCacheResponse(companion("/k", "h", "r"))) > 0);
        QCOMPARE(QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/k")))->response, QStringLiteral("r"));
    }

    // What the cache keeps of an answer: its bytes as received, unless a credential key
    // stands anywhere in it (however the backend escaped the key); then the answer
    // without those keys.
    void storedBodyLeavesNoCredential_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("keptAsReceived");
        // The word stands in a value here and not as a key, so the body must be kept byte for
        // byte.
        QTest::newRow("plain") << QByteArray(R"({"name":"Shop","note":"password reset"})") << true;
        QTest::newRow("key at the top") << QByteArray(R"({"password":"s3cret","name":"Shop"})") << false;
        QTest::newRow("deep in a list") << QByteArray(R"({"sellers":[{"seller":{"auth_token":"s3cret"}}]})") << false;
        QTest::newRow("escaped key") << QByteArray(R"({"a":[{"\u0070assword":"s3cret","name":"x"}]})") << false;
        QTest::newRow("as a value only") << QByteArray(R"({"fields":["remember_token"]})") << true;
    }

    void storedBodyLeavesNoCredential()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, keptAsReceived);
        HttpResponse response;
        response.statusCode = 200;
        // Both forms are set, as in a real answer: the bytes that are kept when nothing has to go,
        // and the parsed data from which the keys can be taken out.
        response.rawBody = body;
        response.data = *JsonDocument::parse(body);
        const QByteArray stored = ResponseCache::storedBody(response);
        // The credentials in the rows share this one value, so a single search covers the keys at
        // the top, deep in a list and escaped.
        QVERIFY(!stored.contains("s3cret"));
        if (keptAsReceived)
            QCOMPARE(stored, body);
        // Holds for both outcomes: whatever is stored has to be readable again as JSON.
        QVERIFY(JsonDocument::parse(stored).has_value());
    }

    // A row keeps the language its answer was asked in: after a change of language its
    // texts are not shown again. A row that names no language (written before rows kept
    // it) still serves.
    void rowOfAnotherLanguageIsAMiss_data()
    {
        // An empty askedIn is a row that names no language, and an empty readIn a reader that
        // takes any; both match. Otherwise the two codes have to be equal, upper or lower case
        // aside.
        QTest::addColumn<QByteArray>("askedIn");
        QTest::addColumn<QByteArray>("readIn");
        QTest::addColumn<bool>("served");
        QTest::newRow("the same language") << QByteArray("ar") << QByteArray("ar") << true;
        QTest::newRow("Arabic row, English now") << QByteArray("ar") << QByteArray("en") << false;
        QTest::newRow("English row, Arabic now") << QByteArray("en") << QByteArray("ar") << false;
        QTest::newRow("the case does not matter") << QByteArray("en") << QByteArray("EN") << true;
        QTest::newRow("any language") << QByteArray("ar") << QByteArray() << true;
        QTest::newRow("a row naming none") << QByteArray() << QByteArray("en") << true;
    }

    void rowOfAnotherLanguageIsAMiss()
    {
        QFETCH(QByteArray, askedIn);
        QFETCH(QByteArray, readIn);
        QFETCH(bool, served);
        AppDatabase db(path());
        ResponseCache cache(db);
        HttpResponse response;
        response.statusCode = 200;
        response.headers = {{"Content-Type", "application/json"}};
        response.setJsonBody(Json{{"name", "x"}});
        // The only place where the language enters: write takes it from the response, and read is
        // given the wanted one as an argument.
        response.requestLanguage = askedIn;
        QVERIFY(QCoro::waitFor(cache.write(QStringLiteral("/api/v1/categories?guest_id=1"), response)));
        const std::optional<CacheResponseData> row =
            QCoro::waitFor(db.getCacheResponseById(QStringLiteral("/api/v1/categories?guest_id=1")));
        QVERIFY(row);
        // The language is kept within the header text, so the table needs no column for it and
        // rows without it can still be read.
        QCOMPARE(ResponseCache::storedLanguage(row->header.toUtf8()), askedIn);
        // The response's own headers stay as they came.
        QVERIFY(row->header.contains(QStringLiteral("content-type")));
        const std::optional<JsonDocument> read =
            QCoro::waitFor(cache.read(QStringLiteral("/api/v1/categories?guest_id=1"), readIn));
        // The row is still in the table when the languages differ; it is the read that refuses it.
        QCOMPARE(read.has_value(), served);
        if (served)
            QCOMPARE(read->root()["name"].toString(), QStringLiteral("x"));
    }

    // toString puts the fields in as they are, while toJson holds the response as a string, so its
    // quotes come out escaped. The comparison is on text, so the order of the keys counts as well.
    void textForm()
    {
        const CacheResponseData row{1, "/api/v1/config", "{}", R"({"a":1})"};
        QCOMPARE(row.toString(), QStringLiteral(R"(CacheResponseData(id: 1, endPoint: /api/v1/config, header: {}, response: {"a":1}))"));
        QCOMPARE(QString::fromStdString(row.toJson().dump()),
                 QStringLiteral("{\"id\":1,\"endPoint\":\"/api/v1/config\",\"header\":\"{}\",\"response\":\"{\\\"a\\\":1}\"}"));
    }

    void globalDatabaseUsesTheCacheFolder()
    {
        // The shared instance goes first, so that it does not hold its file open while the user's
        // folders are wiped.
        resetDatabaseForTests();
        TestEnv::wipeUserData();
        const QString expected = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                     .filePath(QStringLiteral("cache_response_new_db.sqlite"));
        QVERIFY(expected.startsWith(TestEnv::home() + QStringLiteral("/.cache/")));
        QCOMPARE(AppDatabase::defaultFilePath(), expected);
        AppDatabase &db = database();
        // Two calls give the same object, so the whole program shares one connection and one queue
        // of queries.
        QCOMPARE(&database(), &db);
        QCOMPARE(db.filePath(), expected);
        // Made lazily: nothing on disk until the first query.
        QVERIFY(!QFile::exists(expected));
        QVERIFY(QCoro::waitFor(db.insertCacheResponse(companion("/api/v1/config", "{}", "{}"))) > 0);
        QVERIFY(QFile::exists(expected));
        QVERIFY(!QFile::exists(AppDatabase::formerDefaultFilePath()));
        // Stands for a restart of the program: the next call to database() makes a new instance,
        // which has to find the row on disk.
        resetDatabaseForTests();
        QVERIFY(QCoro::waitFor(database().getCacheResponseById(QStringLiteral("/api/v1/config"))));
        resetDatabaseForTests();
    }

    // Earlier versions kept the file among the user's documents: the first start that
    // finds it there moves it to the cache folder and reads its rows; a file already at
    // the new place is never replaced by the old one.
    void formerFileMovesOnce_data()
    {
        QTest::addColumn<bool>("newFileExists");
        QTest::newRow("only the old file") << false;
        QTest::newRow("both files") << true;
    }

    void formerFileMovesOnce()
    {
        QFETCH(bool, newFileExists);
        resetDatabaseForTests();
        TestEnv::wipeUserData();
        const QString former = AppDatabase::formerDefaultFilePath();
        QVERIFY(former.startsWith(TestEnv::home() + QStringLiteral("/Documents/")));
        {
            // Writes the old file through AppDatabase itself, only at the former path, and closes
            // it at the end of the block so that it can be moved.
            AppDatabase old(former);
            QVERIFY(QCoro::waitFor(old.insertCacheResponse(companion("/api/v1/config", "{}", R"({"old":1})"))) > 0);
        }
        // The two files hold different answers under one key, so the response read below tells
        // which file was used.
        if (newFileExists) {
            AppDatabase current(AppDatabase::defaultFilePath());
            QVERIFY(QCoro::waitFor(current.insertCacheResponse(companion("/api/v1/config", "{}", R"({"new":1})"))) > 0);
        }
        // The first query of the shared instance sets off the move; until then the old file lies
        // where it was.
        const std::optional<CacheResponseData> row =
            QCoro::waitFor(database().getCacheResponseById(QStringLiteral("/api/v1/config")));
        QVERIFY(row);
        QCOMPARE(row->response, newFileExists ? QStringLiteral(R"({"new":1})") : QStringLiteral(R"({"old":1})"));
        QVERIFY(QFile::exists(AppDatabase::defaultFilePath()));
        // With a file already at the new place, the old one is neither moved nor deleted.
        QCOMPARE(QFile::exists(former), newFileExists);
        // Moved once: later starts find nothing more to move and keep the rows.
        QVERIFY(QCoro::waitFor(database().insertCacheResponse(companion("/api/v1/banners", "{}", "[]"))) > 0);
        resetDatabaseForTests();
        // After the restart both rows are there: the one written since the move and the one that
        // came with it. A second move would have lost the first.
        QVERIFY(QCoro::waitFor(database().getCacheResponseById(QStringLiteral("/api/v1/banners"))));
        QVERIFY(QCoro::waitFor(database().getCacheResponseById(QStringLiteral("/api/v1/config"))));
        resetDatabaseForTests();
    }

    // Runs after a failed test too. The permissions come first, because a test that stopped while
    // its folder was locked would otherwise leave something that cannot be removed; where there is
    // no such folder the call just returns false.
    void cleanup()
    {
        QFile::setPermissions(m_dir.filePath(QStringLiteral("locked")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir(m_dir.path()).removeRecursively();
        // The QTemporaryDir object remembers only the path, so the folder is made again under the
        // same name for the next test.
        QDir().mkpath(m_dir.path());
    }

private:
    // The one file name the tests share. Damaged copies get their names from it, starting
    // "cache.sqlite.corrupt-".
    QString path() const { return m_dir.filePath(QStringLiteral("cache.sqlite")); }

    // One folder for the whole class, emptied between tests and deleted together with the test
    // object.
    QTemporaryDir m_dir;
};

// Generates main for the class; the moc file is included after it because the class is declared
// here and has no header.
QORVEL_TEST_MAIN(CacheTest)
#include "tst_cache.moc"
