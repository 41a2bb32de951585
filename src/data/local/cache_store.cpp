/*
 * Answers the cache's queries in SQL and turns failures into plain results: an empty optional, 0,
 * or -1 for a removal. Each public query wraps a try function, then lets the connection deal with
 * a file found damaged. The try functions open the file if needed, borrow a prepared statement
 * through Use, bind, step and report bad result codes. Lookups share one template that also renews
 * last_used, the column trim() goes by.
 */
#include "data/local/cache_store.h"

#include <QDateTime>
#include <QDebug>
#include <sqlite3.h>

#include <vector>

namespace {

// A row read within this long of its last use is not written again just to say so:
// reads stay reads, and the age limit is counted in days anyway.
constexpr qint64 kTouchGranularitySecs = 24 * 60 * 60;

// A prepared statement in use: reset when the use ends, so that no statement holds a
// read transaction (and the WAL) open between queries.
class Use final
{
public:
    explicit Use(sqlite3_stmt *statement) : m_statement(statement) {}
    ~Use()
    {
        if (m_statement) {
            // A reset keeps the bindings, and bind() hands SQLite pointers without copying.
            // Clearing them keeps the prepared statement from holding on to texts whose arrays are
            // gone by its next use.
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
        // sqlite3_column_text() comes first, because it settles the value as UTF-8 and
        // sqlite3_column_bytes() then gives the length of that form. The bytes are copied, as
        // SQLite's buffer lasts only until the next step or reset.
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

// The present fields of an update, as bits: they pick the prepared statement.
enum UpdateField : unsigned { kUpdateId = 1, kUpdateEndPoint = 2, kUpdateHeader = 4, kUpdateResponse = 8 };

unsigned presentFields(const CacheResponseCompanion &companion)
{
    return (companion.id ? kUpdateId : 0u) | (companion.endPoint ? kUpdateEndPoint : 0u)
        | (companion.header ? kUpdateHeader : 0u) | (companion.response ? kUpdateResponse : 0u);
}

} // namespace

// The connection's clock callback captures this and reads m_clock, so m_clock must stay declared
// before m_connection, and the store must keep its address for as long as the connection lives.
CacheStore::CacheStore(QString filePath, CacheLimits limits, AppDatabase::Clock clock)
    : m_limits(limits), m_clock(std::move(clock)), m_connection(std::move(filePath), [this] { return now(); })
{
}

bool CacheStore::lacksInsertFields(const CacheResponseCompanion &companion)
{
    return !companion.endPoint || !companion.header || !companion.response;
}

qint64 CacheStore::now() const
{
    return m_clock ? m_clock() : QDateTime::currentSecsSinceEpoch();
}

int CacheStore::upsert(const CacheResponseCompanion &companion)
{
    // The Use inside tryUpsert() is gone before recovery starts, so no statement is mid-query
    // then. The other queries keep the same order.
    const int id = tryUpsert(companion);
    m_connection.recoverIfDamaged();
    return id;
}

int CacheStore::update(const QString &endPoint, const CacheResponseCompanion &companion)
{
    const int changed = tryUpdate(endPoint, companion);
    m_connection.recoverIfDamaged();
    return changed;
}

int CacheStore::remove(const QString &endPoint)
{
    const int removed = tryRemove(endPoint);
    m_connection.recoverIfDamaged();
    return removed;
}

std::optional<CacheResponseData> CacheStore::find(const QString &endPoint)
{
    std::optional<CacheResponseData> row = tryFind(endPoint);
    m_connection.recoverIfDamaged();
    return row;
}

std::optional<QByteArray> CacheStore::findBody(const QString &endPoint)
{
    std::optional<QByteArray> body = tryFindBody(endPoint);
    m_connection.recoverIfDamaged();
    return body;
}

std::optional<CacheResponseBytes> CacheStore::findBytes(const QString &endPoint)
{
    std::optional<CacheResponseBytes> row = tryFindBytes(endPoint);
    m_connection.recoverIfDamaged();
    return row;
}

int CacheStore::trim()
{
    const int dropped = tryTrim();
    m_connection.recoverIfDamaged();
    return dropped;
}

int CacheStore::tryUpsert(const CacheResponseCompanion &companion)
{
    if (lacksInsertFields(companion)) {
        qDebug() << "cache: insert without end point, header or response ignored";
        return 0;
    }
    if (!m_connection.ensureOpen())
        return 0;
    // One statement decides insert or update, so two writers of one key always
    // end with one row, holding the later content.
    const Use use(statement(companion.id ? kUpsertWithId : kUpsert));
    if (!use)
        return 0;
    // Named rather than passed as a temporary: SQLite keeps only the pointer, so the bytes must
    // still be there when the statement steps.
    const QByteArray endPoint = companion.endPoint->toUtf8();
    // The id has a placeholder only in kUpsertWithId, so positions are counted: the end point is
    // parameter 2 with an id and 1 without.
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
    // RETURNING may have supplied an id before the last step failed; it is dropped, since 0 is the
    // sign of a failed write.
    if (code != SQLITE_DONE) {
        m_connection.fail("insert", code);
        return 0;
    }
    return id;
}

// Never inserts: an unknown end point gives 0. Renaming a row to an end point that another row
// holds breaks the unique key, which also gives 0.
int CacheStore::tryUpdate(const QString &endPoint, const CacheResponseCompanion &companion)
{
    const unsigned fields = presentFields(companion);
    if (fields == 0)
        return 0;
    if (!m_connection.ensureOpen())
        return 0;
    const Use use(updateStatement(fields));
    if (!use)
        return 0;
    const QByteArray newEndPoint = companion.endPoint ? companion.endPoint->toUtf8() : QByteArray();
    const QByteArray key = endPoint.toUtf8();
    // The binding order must match the order in which updateStatement() appends its columns;
    // last_used and the key of the WHERE clause come after them.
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
        m_connection.fail("update", code);
        return 0;
    }
    return sqlite3_changes(m_connection.handle());
}

// Tells a missing row (0) from a failure (-1), since ResponseCache::remove() counts the first as
// success and only the second as failure.
int CacheStore::tryRemove(const QString &endPoint)
{
    if (!m_connection.ensureOpen())
        return -1;
    const Use use(statement(kDropEndPoint));
    if (!use)
        return -1;
    const QByteArray key = endPoint.toUtf8();
    use.bind(1, key);
    const int code = sqlite3_step(use.get());
    if (code != SQLITE_DONE) {
        m_connection.fail("remove", code);
        return -1;
    }
    return sqlite3_changes(m_connection.handle());
}

template<typename Row, typename Read>
std::optional<Row> CacheStore::lookUp(Prepared which, const QString &endPoint, Read read)
{
    if (!m_connection.ensureOpen())
        return std::nullopt;
    std::optional<Row> row;
    qint64 id = 0;
    qint64 lastUsed = 0;
    {
        const Use use(statement(which));
        if (!use)
            return std::nullopt;
        const QByteArray key = endPoint.toUtf8();
        use.bind(1, key);
        const int code = sqlite3_step(use.get());
        if (code == SQLITE_ROW) {
            id = use.integer(0);
            lastUsed = use.integer(1);
            row = read(use);
        } else if (code != SQLITE_DONE) {
            m_connection.fail("lookup", code);
        }
    }
    // The block has ended and reset the SELECT, so touch() writes without this read still open. If
    // that write fails, the row is returned all the same.
    if (row)
        touch(id, lastUsed);
    return row;
}

std::optional<CacheResponseData> CacheStore::tryFind(const QString &endPoint)
{
    return lookUp<CacheResponseData>(kFind, endPoint, [](const Use &use) {
        CacheResponseData row;
        row.id = int(use.integer(0));
        row.endPoint = use.text(2);
        row.header = use.text(3);
        row.response = use.text(4);
        return row;
    });
}

std::optional<QByteArray> CacheStore::tryFindBody(const QString &endPoint)
{
    return lookUp<QByteArray>(kFindBody, endPoint, [](const Use &use) { return use.bytes(2); });
}

std::optional<CacheResponseBytes> CacheStore::tryFindBytes(const QString &endPoint)
{
    return lookUp<CacheResponseBytes>(kFind, endPoint, [](const Use &use) {
        return CacheResponseBytes{use.bytes(3), use.bytes(4)};
    });
}

// Marks a row as read now, unless it was used recently enough anyway.
void CacheStore::touch(qint64 id, qint64 lastUsed)
{
    // A last use 86399 seconds ago is left alone; at 86400 the row is marked. One in the future,
    // as after the clock was set back, is rewritten too, or the row would look fresh for too long.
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
        m_connection.fail("touch", code);
}

// Age goes first, so the size check sees only what is left. With 4096-byte pages and a limit of
// 52428800 bytes, dropLeastRecentlyUsed() runs once more than 12800 pages are in use. qMax() keeps
// a page size of 0 from becoming a divisor.
int CacheStore::tryTrim()
{
    if (!m_connection.ensureOpen())
        return 0;
    int dropped = 0;
    {
        const Use use(statement(kDropUnused));
        if (!use)
            return 0;
        use.bind(1, now() - qint64(m_limits.maxUnused.count()));
        const int code = sqlite3_step(use.get());
        if (code != SQLITE_DONE) {
            m_connection.fail("trim", code);
            return 0;
        }
        dropped = sqlite3_changes(m_connection.handle());
    }
    // The pages in use bound the rows' size from above: only a file that large is
    // worth reading row by row.
    if (m_connection.pragmaValue("page_count") - m_connection.pragmaValue("freelist_count") > m_limits.maxBytes / qMax<qint64>(1, m_connection.pragmaValue("page_size")))
        dropped += dropLeastRecentlyUsed();
    if (dropped > 0)
        sqlite3_exec(m_connection.handle(), "PRAGMA incremental_vacuum", nullptr, nullptr, nullptr);
    return dropped;
}

// Adds up row sizes from the newest to the oldest. Victims count too, so after the first row over
// the limit every older one goes: with a limit of 100 and sizes 60, 30, 20 and 5, the sums are 60,
// 90, 110 and 115, and the last two rows are dropped.
int CacheStore::dropLeastRecentlyUsed()
{
    // Ids are gathered first and deleted after the SELECT is reset, so the table doesn't change
    // under the running read.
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
            m_connection.fail("trim", code);
            return 0;
        }
    }
    if (victims.empty())
        return 0;
    sqlite3_exec(m_connection.handle(), "BEGIN", nullptr, nullptr, nullptr);
    int dropped = 0;
    for (const qint64 id : victims) {
        const Use use(statement(kDropOne));
        if (!use)
            break;
        use.bind(1, id);
        const int code = sqlite3_step(use.get());
        if (code != SQLITE_DONE) {
            m_connection.fail("trim", code);
            break;
        }
        dropped += sqlite3_changes(m_connection.handle());
    }
    const int code = sqlite3_exec(m_connection.handle(), "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        m_connection.fail("trim", code);
        // Ends the transaction a failed COMMIT may have left open; otherwise later writes would
        // join it. The answer is 0 because the deletions are undone.
        sqlite3_exec(m_connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return 0;
    }
    return dropped;
}

sqlite3_stmt *CacheStore::statement(Prepared which)
{
    // Indexed by Prepared, so the texts must stand in the order of that enum. The casts to BLOB
    // make length() count bytes instead of characters: "é" is 1 as text and 2 as a blob.
    static const char *const sql[kPreparedCount] = {
        // kUpsert
        "INSERT INTO cache_response (end_point, header, response, last_used) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(end_point) DO UPDATE SET header = excluded.header, response = excluded.response, "
        "last_used = excluded.last_used RETURNING id",
        // kUpsertWithId
        "INSERT INTO cache_response (id, end_point, header, response, last_used) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT(end_point) DO UPDATE SET header = excluded.header, response = excluded.response, "
        "last_used = excluded.last_used RETURNING id",
        // kFind (lookUp() reads the id and the last use first)
        "SELECT id, last_used, end_point, header, response FROM cache_response WHERE end_point = ?",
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
    return m_connection.prepared(which, sql[which]);
}

// The mask fixes both text and slot: header and response (4 + 8 = 12) give "header = ?, response =
// ?, last_used = ?" in slot 9 + 12 = 21. Masks 1 to 15 thus stay clear of the fixed statements in
// slots 0 to 8.
sqlite3_stmt *CacheStore::updateStatement(unsigned fields)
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
    return m_connection.prepared(kPreparedCount + fields, sql.constData());
}
