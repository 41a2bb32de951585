#include "data/local/cache_connection.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <mutex>

namespace {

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

} // namespace

CacheConnection::CacheConnection(QString filePath, std::function<qint64()> now)
    : m_filePath(std::move(filePath)), m_now(std::move(now))
{
    if (!m_now)
        m_now = [] { return QDateTime::currentSecsSinceEpoch(); };
}

CacheConnection::~CacheConnection()
{
    close();
}

void CacheConnection::StatementFinalizer::operator()(sqlite3_stmt *statement) const
{
    sqlite3_finalize(statement);
}

bool CacheConnection::ensureOpen()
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
int CacheConnection::openAndPrepare()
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

int CacheConnection::prepareSchema()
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
        migration += "UPDATE cache_response SET last_used = " + QByteArray::number(m_now()) + "; ";
    }
    migration += "PRAGMA user_version = " + QByteArray::number(kSchemaVersion) + "; COMMIT;";
    code = sqlite3_exec(m_db, migration.constData(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return code;
}

sqlite3_stmt *CacheConnection::prepared(std::size_t slot, const char *sql)
{
    if (slot >= m_statements.size())
        m_statements.resize(slot + 1);
    Statement &kept = m_statements[slot];
    if (kept)
        return kept.get();
    sqlite3_stmt *raw = nullptr;
    const int code = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (code != SQLITE_OK) {
        fail("prepare", code);
        return nullptr;
    }
    kept.reset(raw);
    return raw;
}

qint64 CacheConnection::pragmaValue(const char *name)
{
    const QByteArray sql = QByteArray("PRAGMA ") + name;
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
        return 0;
    const Statement statement(raw);
    return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int64(raw, 0) : 0;
}

// Any failure that might come from the file itself is followed by an integrity
// check, which is when a damaged file is found.
void CacheConnection::fail(const char *operation, int code)
{
    qDebug() << "cache:" << operation << "failed:" << describe(m_db, code);
    if (isCorruption(code))
        m_damaged = true;
    else if (m_db && !saysNothingAboutTheFile(code) && !passesQuickCheck())
        m_damaged = true;
}

bool CacheConnection::passesQuickCheck()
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
void CacheConnection::recoverIfDamaged()
{
    if (!m_damaged)
        return;
    m_damaged = false;
    moveAside();
}

// A damaged file is kept beside the new one (for a bug report) rather than deleted;
// only the latest one is kept, so a file that keeps breaking cannot fill the disk.
void CacheConnection::moveAside()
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

void CacheConnection::removeOlderDamagedFiles(const QString &kept)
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

void CacheConnection::close()
{
    m_statements.clear();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}
