#include "data/local/cache_response.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QStandardPaths>
#include <QThread>
#include <sqlite3.h>

#include <array>
#include <mutex>
#include <vector>

QString CacheResponseData::toString() const
{
    return QStringLiteral("CacheResponseData(id: %1, endPoint: %2, header: %3, response: %4)")
        .arg(QString::number(id), endPoint, header, response);
}

nlohmann::ordered_json CacheResponseData::toJson() const
{
    nlohmann::ordered_json json;
    json["id"] = id;
    json["endPoint"] = endPoint.toStdString();
    json["header"] = header.toStdString();
    json["response"] = response.toStdString();
    return json;
}

namespace {

const char kFileName[] = "cache_response_new_db.sqlite";

// Version 1: the four columns. Version 2 adds "last_used" (seconds since the epoch),
// which bounds the file; rows of a version-1 file count as used at the migration.
constexpr int kSchemaVersion = 2;

const char kCreateTable[] =
    "CREATE TABLE IF NOT EXISTS cache_response ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "end_point TEXT NOT NULL UNIQUE, "
    "header TEXT NOT NULL, "
    "response TEXT NOT NULL, "
    "last_used INTEGER NOT NULL DEFAULT 0)";

// A row read within this long of its last use is not written again just to say so:
// reads stay reads, and the age limit is counted in days anyway.
constexpr qint64 kTouchGranularitySecs = 24 * 60 * 60;

QString describe(sqlite3 *db, int code)
{
    const char *message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return QStringLiteral("%1 (code %2)").arg(QString::fromUtf8(message)).arg(code);
}

bool isCorruption(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Failures that say nothing about the file's health: checking its integrity after them
// would only scan the whole file again and again (a full disk refuses every write).
bool saysNothingAboutTheFile(int code)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_CONSTRAINT:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
        return true;
    default:
        return false;
    }
}

struct StatementFinalizer
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A prepared statement in use: reset when the use ends, so that no statement holds a
// read transaction (and the WAL) open between queries.
class Use final
{
public:
    explicit Use(sqlite3_stmt *statement) : m_statement(statement) {}
    ~Use()
    {
        if (m_statement) {
            sqlite3_reset(m_statement);
            sqlite3_clear_bindings(m_statement);
        }
    }
    Use(const Use &) = delete;
    Use &operator=(const Use &) = delete;

    sqlite3_stmt *get() const { return m_statement; }
    explicit operator bool() const { return m_statement != nullptr; }

    // Binds UTF-8 text that outlives the statement's use; a null array binds as an
    // empty text (the columns are NOT NULL and "end_point = ?" must match "").
    int bind(int index, const QByteArray &utf8) const
    {
        return sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    }
    int bind(int index, qint64 value) const { return sqlite3_bind_int64(m_statement, index, value); }

    QByteArray bytes(int column) const
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QByteArray(data, sqlite3_column_bytes(m_statement, column));
    }
    QString text(int column) const
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column));
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3_stmt *m_statement;
};

bool lacksInsertFields(const CacheResponseCompanion &companion)
{
    return !companion.endPoint || !companion.header || !companion.response;
}

// The present fields of an update, as bits: they pick the prepared statement.
enum UpdateField : unsigned { kUpdateId = 1, kUpdateEndPoint = 2, kUpdateHeader = 4, kUpdateResponse = 8 };

unsigned presentFields(const CacheResponseCompanion &companion)
{
    return (companion.id ? kUpdateId : 0u) | (companion.endPoint ? kUpdateEndPoint : 0u)
        | (companion.header ? kUpdateHeader : 0u) | (companion.response ? kUpdateResponse : 0u);
}

// The temporary directory is process-wide in SQLite and must not change while other
// connections use it, so it is set once, before the first cache file is opened.
void pointSqliteTempDirAtSystemTemp(sqlite3 *db)
{
    static std::once_flag once;
    std::call_once(once, [db] {
        // A PRAGMA takes no bound parameters: quote the folder as an SQL literal.
        QString folder = QDir::tempPath();
        folder.replace(QLatin1Char('\''), QStringLiteral("''"));
        const QByteArray sql = QStringLiteral("PRAGMA temp_store_directory = '%1'").arg(folder).toUtf8();
        const int code = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        if (code != SQLITE_OK)
            qDebug() << "cache: cannot set SQLite's temporary folder:" << describe(db, code);
    });
}

// The connection and every statement of one cache file. Lives on the worker thread
// only: made by its first query and destroyed by the worker's last job.
class CacheStore final
{
public:
    CacheStore(QString filePath, CacheLimits limits, AppDatabase::Clock clock)
        : m_filePath(std::move(filePath)), m_limits(limits), m_clock(std::move(clock))
    {
    }

    ~CacheStore() { close(); }

    CacheStore(const CacheStore &) = delete;
    CacheStore &operator=(const CacheStore &) = delete;

    int upsert(const CacheResponseCompanion &companion)
    {
        const int id = tryUpsert(companion);
        recoverIfDamaged();
        return id;
    }

    int update(const QString &endPoint, const CacheResponseCompanion &companion)
    {
        const int changed = tryUpdate(endPoint, companion);
        recoverIfDamaged();
        return changed;
    }

    int remove(const QString &endPoint)
    {
        const int removed = tryRemove(endPoint);
        recoverIfDamaged();
        return removed;
    }

    std::optional<CacheResponseData> find(const QString &endPoint)
    {
        std::optional<CacheResponseData> row = tryFind(endPoint);
        recoverIfDamaged();
        return row;
    }

    std::optional<QByteArray> findBody(const QString &endPoint)
    {
        std::optional<QByteArray> body = tryFindBody(endPoint);
        recoverIfDamaged();
        return body;
    }

    int trim()
    {
        const int dropped = tryTrim();
        recoverIfDamaged();
        return dropped;
    }

private:
    // Statements, prepared once per connection.
    enum Prepared { kUpsert, kUpsertWithId, kFind, kFindBody, kTouch, kDropUnused, kDropOne, kRowSizes, kDropEndPoint, kPreparedCount };

    int tryUpsert(const CacheResponseCompanion &companion)
    {
        if (lacksInsertFields(companion)) {
            qDebug() << "cache: insert without end point, header or response ignored";
            return 0;
        }
        if (!ensureOpen())
            return 0;
        // One statement decides insert or update, so two writers of one key always
        // end with one row, holding the later content.
        const Use use(statement(companion.id ? kUpsertWithId : kUpsert));
        if (!use)
            return 0;
        const QByteArray endPoint = companion.endPoint->toUtf8();
        int index = 1;
        if (companion.id)
            use.bind(index++, qint64(*companion.id));
        use.bind(index++, endPoint);
        use.bind(index++, companion.header->utf8());
        use.bind(index++, companion.response->utf8());
        use.bind(index++, now());
        int id = 0;
        int code = SQLITE_OK;
        // Stepping to the end completes the statement, which commits the write.
        while ((code = sqlite3_step(use.get())) == SQLITE_ROW)
            id = int(use.integer(0));
        if (code != SQLITE_DONE) {
            fail("insert", code);
            return 0;
        }
        return id;
    }

    int tryUpdate(const QString &endPoint, const CacheResponseCompanion &companion)
    {
        const unsigned fields = presentFields(companion);
        if (fields == 0)
            return 0;
        if (!ensureOpen())
            return 0;
        const Use use(updateStatement(fields));
        if (!use)
            return 0;
        const QByteArray newEndPoint = companion.endPoint ? companion.endPoint->toUtf8() : QByteArray();
        const QByteArray key = endPoint.toUtf8();
        int index = 1;
        if (companion.id)
            use.bind(index++, qint64(*companion.id));
        if (companion.endPoint)
            use.bind(index++, newEndPoint);
        if (companion.header)
            use.bind(index++, companion.header->utf8());
        if (companion.response)
            use.bind(index++, companion.response->utf8());
        use.bind(index++, now());
        use.bind(index++, key);
        const int code = sqlite3_step(use.get());
        if (code != SQLITE_DONE) {
            fail("update", code);
            return 0;
        }
        return sqlite3_changes(m_db);
    }

    int tryRemove(const QString &endPoint)
    {
        if (!ensureOpen())
            return -1;
        const Use use(statement(kDropEndPoint));
        if (!use)
            return -1;
        const QByteArray key = endPoint.toUtf8();
        use.bind(1, key);
        const int code = sqlite3_step(use.get());
        if (code != SQLITE_DONE) {
            fail("remove", code);
            return -1;
        }
        return sqlite3_changes(m_db);
    }

    std::optional<CacheResponseData> tryFind(const QString &endPoint)
    {
        if (!ensureOpen())
            return std::nullopt;
        std::optional<CacheResponseData> row;
        qint64 lastUsed = 0;
        {
            const Use use(statement(kFind));
            if (!use)
                return std::nullopt;
            const QByteArray key = endPoint.toUtf8();
            use.bind(1, key);
            const int code = sqlite3_step(use.get());
            if (code == SQLITE_ROW) {
                row.emplace();
                row->id = int(use.integer(0));
                row->endPoint = use.text(1);
                row->header = use.text(2);
                row->response = use.text(3);
                lastUsed = use.integer(4);
            } else if (code != SQLITE_DONE) {
                fail("lookup", code);
            }
        }
        if (row)
            touch(row->id, lastUsed);
        return row;
    }

    std::optional<QByteArray> tryFindBody(const QString &endPoint)
    {
        if (!ensureOpen())
            return std::nullopt;
        std::optional<QByteArray> body;
        qint64 id = 0;
        qint64 lastUsed = 0;
        {
            const Use use(statement(kFindBody));
            if (!use)
                return std::nullopt;
            const QByteArray key = endPoint.toUtf8();
            use.bind(1, key);
            const int code = sqlite3_step(use.get());
            if (code == SQLITE_ROW) {
                id = use.integer(0);
                lastUsed = use.integer(1);
                body = use.bytes(2);
            } else if (code != SQLITE_DONE) {
                fail("lookup", code);
            }
        }
        if (body)
            touch(id, lastUsed);
        return body;
    }

    // Marks a row as read now, unless it was used recently enough anyway.
    void touch(qint64 id, qint64 lastUsed)
    {
        const qint64 time = now();
        if (lastUsed <= time && time - lastUsed < kTouchGranularitySecs)
            return;
        const Use use(statement(kTouch));
        if (!use)
            return;
        use.bind(1, time);
        use.bind(2, id);
        const int code = sqlite3_step(use.get());
        if (code != SQLITE_DONE)
            fail("touch", code);
    }

    int tryTrim()
    {
        if (!ensureOpen())
            return 0;
        int dropped = 0;
        {
            const Use use(statement(kDropUnused));
            if (!use)
                return 0;
            use.bind(1, now() - qint64(m_limits.maxUnused.count()));
            const int code = sqlite3_step(use.get());
            if (code != SQLITE_DONE) {
                fail("trim", code);
                return 0;
            }
            dropped = sqlite3_changes(m_db);
        }
        // The pages in use bound the rows' size from above: only a file that large is
        // worth reading row by row.
        if (pragmaValue("page_count") - pragmaValue("freelist_count") > m_limits.maxBytes / qMax<qint64>(1, pragmaValue("page_size")))
            dropped += dropLeastRecentlyUsed();
        if (dropped > 0)
            sqlite3_exec(m_db, "PRAGMA incremental_vacuum", nullptr, nullptr, nullptr);
        return dropped;
    }

    int dropLeastRecentlyUsed()
    {
        std::vector<qint64> victims;
        {
            const Use use(statement(kRowSizes));
            if (!use)
                return 0;
            qint64 kept = 0;
            int code = SQLITE_OK;
            while ((code = sqlite3_step(use.get())) == SQLITE_ROW) {
                kept += use.integer(1);
                if (kept > m_limits.maxBytes)
                    victims.push_back(use.integer(0));
            }
            if (code != SQLITE_DONE) {
                fail("trim", code);
                return 0;
            }
        }
        if (victims.empty())
            return 0;
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        int dropped = 0;
        for (const qint64 id : victims) {
            const Use use(statement(kDropOne));
            if (!use)
                break;
            use.bind(1, id);
            const int code = sqlite3_step(use.get());
            if (code != SQLITE_DONE) {
                fail("trim", code);
                break;
            }
            dropped += sqlite3_changes(m_db);
        }
        const int code = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            fail("trim", code);
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return 0;
        }
        return dropped;
    }

    qint64 pragmaValue(const char *name)
    {
        const QByteArray sql = QByteArray("PRAGMA ") + name;
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
            return 0;
        const Statement statement(raw);
        return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int64(raw, 0) : 0;
    }

    qint64 now() const { return m_clock ? m_clock() : QDateTime::currentSecsSinceEpoch(); }

    sqlite3_stmt *statement(Prepared which)
    {
        static const char *const sql[kPreparedCount] = {
            // kUpsert
            "INSERT INTO cache_response (end_point, header, response, last_used) VALUES (?, ?, ?, ?) "
            "ON CONFLICT(end_point) DO UPDATE SET header = excluded.header, response = excluded.response, "
            "last_used = excluded.last_used RETURNING id",
            // kUpsertWithId
            "INSERT INTO cache_response (id, end_point, header, response, last_used) VALUES (?, ?, ?, ?, ?) "
            "ON CONFLICT(end_point) DO UPDATE SET header = excluded.header, response = excluded.response, "
            "last_used = excluded.last_used RETURNING id",
            // kFind
            "SELECT id, end_point, header, response, last_used FROM cache_response WHERE end_point = ?",
            // kFindBody
            "SELECT id, last_used, response FROM cache_response WHERE end_point = ?",
            // kTouch
            "UPDATE cache_response SET last_used = ? WHERE id = ?",
            // kDropUnused
            "DELETE FROM cache_response WHERE last_used < ?",
            // kDropOne
            "DELETE FROM cache_response WHERE id = ?",
            // kRowSizes: the newest first, so what goes is the oldest.
            "SELECT id, length(CAST(end_point AS BLOB)) + length(CAST(header AS BLOB)) "
            "+ length(CAST(response AS BLOB)) FROM cache_response ORDER BY last_used DESC, id DESC",
            // kDropEndPoint
            "DELETE FROM cache_response WHERE end_point = ?",
        };
        return prepared(m_statements[which], sql[which]);
    }

    sqlite3_stmt *updateStatement(unsigned fields)
    {
        QByteArray sql("UPDATE cache_response SET ");
        if (fields & kUpdateId)
            sql += "id = ?, ";
        if (fields & kUpdateEndPoint)
            sql += "end_point = ?, ";
        if (fields & kUpdateHeader)
            sql += "header = ?, ";
        if (fields & kUpdateResponse)
            sql += "response = ?, ";
        sql += "last_used = ? WHERE end_point = ?";
        return prepared(m_updates[fields], sql.constData());
    }

    sqlite3_stmt *prepared(Statement &slot, const char *sql)
    {
        if (slot)
            return slot.get();
        sqlite3_stmt *raw = nullptr;
        const int code = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        if (code != SQLITE_OK) {
            fail("prepare", code);
            return nullptr;
        }
        slot.reset(raw);
        return raw;
    }

    // Opens the file on first use. A failure leaves the store closed, so the next query
    // tries again (the folder may have become writable, the disk may have room again).
    bool ensureOpen()
    {
        if (m_db)
            return true;
        const QString folder = QFileInfo(m_filePath).absolutePath();
        if (!QDir().mkpath(folder)) {
            qDebug() << "cache: cannot create the folder" << folder;
            return false;
        }
        int code = openAndPrepare();
        if (code == SQLITE_OK)
            return true;
        if (!isCorruption(code)) {
            qDebug() << "cache: cannot open" << m_filePath << describe(nullptr, code);
            return false;
        }
        qDebug() << "cache: damaged file" << m_filePath << describe(nullptr, code);
        moveAside();
        code = openAndPrepare();
        if (code == SQLITE_OK)
            return true;
        qDebug() << "cache: cannot open a new" << m_filePath << describe(nullptr, code);
        return false;
    }

    // The file's integrity is not checked here: that would read all of it at every
    // start. SQLite reads lazily, so a damaged header or schema shows on these first
    // statements; damage deeper down shows on the query that meets it (see fail()).
    int openAndPrepare()
    {
        sqlite3 *db = nullptr;
        const QByteArray path = QFile::encodeName(m_filePath);
        int code = sqlite3_open_v2(path.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (code != SQLITE_OK) {
            sqlite3_close_v2(db);
            return code;
        }
        m_db = db;
        pointSqliteTempDirAtSystemTemp(m_db);
        sqlite3_extended_result_codes(m_db, 1);
        code = prepareSchema();
        if (code != SQLITE_OK)
            close();
        return code;
    }

    int prepareSchema()
    {
        int code = sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK)
            code = sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK)
            return code;
        const qint64 version = pragmaValue("user_version");
        if (version >= kSchemaVersion)
            return SQLITE_OK;
        // An old or new file: reading the schema also proves the first page sound.
        bool tableExists = false;
        bool hasLastUsed = false;
        {
            sqlite3_stmt *raw = nullptr;
            code = sqlite3_prepare_v2(m_db, "SELECT name FROM pragma_table_info('cache_response')", -1, &raw, nullptr);
            if (code != SQLITE_OK)
                return code;
            const Statement columns(raw);
            while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
                tableExists = true;
                if (qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(raw, 0)), "last_used") == 0)
                    hasLastUsed = true;
            }
            if (code != SQLITE_DONE)
                return code;
        }
        QByteArray migration = "BEGIN IMMEDIATE; ";
        if (!tableExists) {
            // Freed pages go back to the file system when trim() drops rows; this can only
            // be chosen before the first table exists.
            migration = "PRAGMA auto_vacuum = INCREMENTAL; BEGIN IMMEDIATE; ";
            migration += kCreateTable;
            migration += "; ";
        } else if (!hasLastUsed) {
            // Adding a column with a constant default leaves the rows where they are.
            migration += "ALTER TABLE cache_response ADD COLUMN last_used INTEGER NOT NULL DEFAULT 0; ";
            migration += "UPDATE cache_response SET last_used = " + QByteArray::number(now()) + "; ";
        }
        migration += "PRAGMA user_version = " + QByteArray::number(kSchemaVersion) + "; COMMIT;";
        code = sqlite3_exec(m_db, migration.constData(), nullptr, nullptr, nullptr);
        if (code != SQLITE_OK)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return code;
    }

    // A damaged file is kept beside the new one (for a bug report) rather than deleted;
    // only the latest one is kept, so a file that keeps breaking cannot fill the disk.
    void moveAside()
    {
        close();
        const QString suffix = QStringLiteral(".corrupt-")
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        const QString target = m_filePath + suffix;
        if (!QFile::rename(m_filePath, target)) {
            qDebug() << "cache: cannot move the damaged file aside; removing it";
            QFile::remove(m_filePath);
        } else {
            qDebug() << "cache: damaged file moved to" << target;
            removeOlderDamagedFiles(target);
        }
        // Journal files of the old file must not be replayed into the new one.
        for (const char *journal : {"-wal", "-shm", "-journal"}) {
            const QString path = m_filePath + QLatin1String(journal);
            if (QFile::exists(path) && !QFile::rename(path, target + QLatin1String(journal)))
                QFile::remove(path);
        }
    }

    void removeOlderDamagedFiles(const QString &kept)
    {
        const QFileInfo file(m_filePath);
        QDir folder = file.absoluteDir();
        const QString keptName = QFileInfo(kept).fileName();
        const QStringList damaged = folder.entryList({file.fileName() + QStringLiteral(".corrupt-*")}, QDir::Files);
        for (const QString &name : damaged) {
            // The kept file stays, with its journals.
            if (name == keptName || name.startsWith(keptName + QLatin1Char('-')))
                continue;
            folder.remove(name);
        }
    }

    // Any failure that might come from the file itself is followed by an integrity
    // check, which is when a damaged file is found.
    void fail(const char *operation, int code)
    {
        qDebug() << "cache:" << operation << "failed:" << describe(m_db, code);
        if (isCorruption(code))
            m_damaged = true;
        else if (m_db && !saysNothingAboutTheFile(code) && !passesQuickCheck())
            m_damaged = true;
    }

    bool passesQuickCheck()
    {
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &raw, nullptr) != SQLITE_OK)
            return false;
        const Statement check(raw);
        const int code = sqlite3_step(raw);
        if (code != SQLITE_ROW)
            return !isCorruption(code);
        const bool ok = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(raw, 0)), "ok") == 0;
        if (!ok)
            qDebug() << "cache: integrity check failed:" << reinterpret_cast<const char *>(sqlite3_column_text(raw, 0));
        return ok;
    }

    // Damage found after opening: start over with a new file on the next query. Runs
    // once the failed statement is reset, since the connection is closed here.
    void recoverIfDamaged()
    {
        if (!m_damaged)
            return;
        m_damaged = false;
        moveAside();
    }

    void close()
    {
        for (Statement &statement : m_statements)
            statement.reset();
        for (Statement &statement : m_updates)
            statement.reset();
        if (m_db) {
            sqlite3_close_v2(m_db);
            m_db = nullptr;
        }
    }

    QString m_filePath;
    CacheLimits m_limits;
    AppDatabase::Clock m_clock;
    sqlite3 *m_db = nullptr;
    std::array<Statement, kPreparedCount> m_statements;
    std::array<Statement, 16> m_updates;
    bool m_damaged = false;
};

// The answer of one query. If the job never runs (the worker stopped first), the
// caller still gets the fallback instead of a cancelled future.
template<typename T>
class PendingAnswer final
{
public:
    explicit PendingAnswer(T fallback) : m_fallback(std::move(fallback)) { m_promise.start(); }
    ~PendingAnswer()
    {
        if (!m_answered)
            answer(std::move(m_fallback));
    }
    PendingAnswer(const PendingAnswer &) = delete;
    PendingAnswer &operator=(const PendingAnswer &) = delete;

    QFuture<T> future() { return m_promise.future(); }

    void answer(T value)
    {
        m_answered = true;
        m_promise.addResult(std::move(value));
        m_promise.finish();
    }

private:
    QPromise<T> m_promise;
    T m_fallback;
    bool m_answered = false;
};

} // namespace

// The thread and its queue: jobs posted to one object of the thread run one at a
// time, in the order they were posted.
class AppDatabase::Worker final
{
public:
    Worker(QString path, CacheLimits cacheLimits, Clock cacheClock)
        : filePath(std::move(path)), limits(cacheLimits), clock(std::move(cacheClock))
    {
        thread.setObjectName(QStringLiteral("qorvel-cache"));
        context = new QObject;
        context->moveToThread(&thread);
        QObject::connect(&thread, &QThread::finished, context, &QObject::deleteLater);
        thread.start();
    }

    ~Worker()
    {
        // Queued behind every query already sent, so each of them is still answered.
        QMetaObject::invokeMethod(
            context,
            [this] {
                store.reset();
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
        thread.wait();
    }

    template<typename T, typename Job>
    QFuture<T> submit(T fallback, Job job)
    {
        auto pending = std::make_shared<PendingAnswer<T>>(std::move(fallback));
        QFuture<T> future = pending->future();
        QMetaObject::invokeMethod(
            context, [this, pending, job = std::move(job)] { pending->answer(job(cacheStore())); },
            Qt::QueuedConnection);
        return future;
    }

    const QString filePath;

private:
    CacheStore &cacheStore()
    {
        if (!store)
            store = std::make_unique<CacheStore>(filePath, limits, clock);
        return *store;
    }

    const CacheLimits limits;
    const Clock clock;
    QThread thread;
    QObject *context = nullptr;
    std::unique_ptr<CacheStore> store; // touched on the worker thread only
};

AppDatabase::AppDatabase() : AppDatabase(defaultFilePath()) {}

AppDatabase::AppDatabase(QString filePath, CacheLimits limits, Clock clock)
    : m_worker(std::make_unique<Worker>(std::move(filePath), limits, std::move(clock)))
{
}

AppDatabase::~AppDatabase() = default;

QString AppDatabase::filePath() const
{
    return m_worker->filePath;
}

QString AppDatabase::defaultFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(QLatin1String(kFileName));
}

// The coroutines below touch `this` only before their co_await: the answer may arrive
// after the database object is gone.
QCoro::Task<int> AppDatabase::insertCacheResponse(CacheResponseCompanion companion)
{
    if (lacksInsertFields(companion)) {
        qDebug() << "cache: insert without end point, header or response ignored";
        co_return 0;
    }
    QFuture<int> future = m_worker->submit<int>(
        0, [companion = std::move(companion)](CacheStore &store) { return store.upsert(companion); });
    const int id = co_await future;
    co_return id;
}

QCoro::Task<int> AppDatabase::updateCacheResponse(QString endPoint, CacheResponseCompanion companion)
{
    QFuture<int> future = m_worker->submit<int>(
        0, [endPoint = std::move(endPoint), companion = std::move(companion)](CacheStore &store) {
            return store.update(endPoint, companion);
        });
    const int changed = co_await future;
    co_return changed;
}

QCoro::Task<int> AppDatabase::deleteCacheResponse(QString endPoint)
{
    QFuture<int> future = m_worker->submit<int>(
        -1, [endPoint = std::move(endPoint)](CacheStore &store) { return store.remove(endPoint); });
    const int removed = co_await future;
    co_return removed;
}

QCoro::Task<std::optional<CacheResponseData>> AppDatabase::getCacheResponseById(QString endPoint)
{
    QFuture<std::optional<CacheResponseData>> future = m_worker->submit<std::optional<CacheResponseData>>(
        std::nullopt, [endPoint = std::move(endPoint)](CacheStore &store) { return store.find(endPoint); });
    std::optional<CacheResponseData> row = co_await future;
    co_return row;
}

QCoro::Task<std::optional<QByteArray>> AppDatabase::getCacheResponseUtf8(QString endPoint)
{
    QFuture<std::optional<QByteArray>> future = m_worker->submit<std::optional<QByteArray>>(
        std::nullopt, [endPoint = std::move(endPoint)](CacheStore &store) { return store.findBody(endPoint); });
    std::optional<QByteArray> body = co_await future;
    co_return body;
}

QCoro::Task<int> AppDatabase::trim()
{
    QFuture<int> future = m_worker->submit<int>(0, [](CacheStore &store) { return store.trim(); });
    const int dropped = co_await future;
    co_return dropped;
}

QCoro::Task<void> AppDatabase::barrier()
{
    QFuture<bool> future = m_worker->submit<bool>(false, [](CacheStore &) { return true; });
    const bool done = co_await future;
    Q_UNUSED(done);
}

namespace {
std::unique_ptr<AppDatabase> g_database;
bool g_cleanupRegistered = false;

void closeDatabase()
{
    g_database.reset();
}
} // namespace

AppDatabase &database()
{
    if (!g_database) {
        g_database = std::make_unique<AppDatabase>();
        // The worker thread must stop while Qt is still up, not during static teardown.
        if (!g_cleanupRegistered && QCoreApplication::instance()) {
            qAddPostRoutine(closeDatabase);
            g_cleanupRegistered = true;
        }
    }
    return *g_database;
}

void resetDatabaseForTests()
{
    g_database.reset();
}
