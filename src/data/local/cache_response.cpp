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
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <mutex>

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

const char kCreateTable[] =
    "CREATE TABLE IF NOT EXISTS cache_response ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "end_point TEXT NOT NULL UNIQUE, "
    "header TEXT NOT NULL, "
    "response TEXT NOT NULL)";

constexpr int kSchemaVersion = 1;

// SQLite's primary result codes for a damaged file; Qt reports them as the native code
// (possibly extended, so only the low byte counts).
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

std::atomic_int g_connectionSerial{0};

bool isCorruption(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        return false;
    const int primary = code & 0xff;
    return primary == kSqliteCorrupt || primary == kSqliteNotADatabase;
}

QString describe(const QSqlError &error)
{
    return QStringLiteral("%1 (code %2)").arg(error.text(), error.nativeErrorCode());
}

// The temporary directory is process-wide in SQLite and must not change while other
// connections use it, so it is set once, through a private in-memory connection,
// before any cache file is opened.
void pointSqliteTempDirAtSystemTemp()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QString name = QStringLiteral("qorvel-cache-tempdir");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QStringLiteral(":memory:"));
            if (db.open()) {
                // A PRAGMA takes no bound parameters: quote the folder as an SQL literal.
                QString folder = QDir::tempPath();
                folder.replace(QLatin1Char('\''), QStringLiteral("''"));
                QSqlQuery query(db);
                if (!query.exec(QStringLiteral("PRAGMA temp_store_directory = '%1'").arg(folder)))
                    qDebug() << "cache: cannot set SQLite's temporary folder:" << describe(query.lastError());
            } else {
                qDebug() << "cache: cannot set SQLite's temporary folder:" << describe(db.lastError());
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
}

// A null QString binds as SQL NULL, which the NOT NULL columns refuse and no
// "end_point = ?" matches; an empty text is what the caller meant.
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

bool lacksInsertFields(const CacheResponseCompanion &companion)
{
    return !companion.endPoint || !companion.header || !companion.response;
}

// The connection and every statement of one cache file. Lives on the worker thread
// only: made by its first query and destroyed by the worker's last job.
class CacheStore final
{
public:
    explicit CacheStore(QString filePath)
        : m_filePath(std::move(filePath))
        , m_connectionName(QStringLiteral("qorvel-cache-%1").arg(++g_connectionSerial))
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

    std::optional<CacheResponseData> find(const QString &endPoint)
    {
        std::optional<CacheResponseData> row = tryFind(endPoint);
        recoverIfDamaged();
        return row;
    }

private:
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
        QSqlQuery query(connection());
        query.setForwardOnly(true);
        const QString sql = companion.id
            ? QStringLiteral("INSERT INTO cache_response (id, end_point, header, response) VALUES (?, ?, ?, ?) ")
            : QStringLiteral("INSERT INTO cache_response (end_point, header, response) VALUES (?, ?, ?) ");
        if (!query.prepare(sql
                           + QStringLiteral("ON CONFLICT(end_point) DO UPDATE SET "
                                            "header = excluded.header, response = excluded.response "
                                            "RETURNING id"))) {
            fail("insert", query.lastError());
            return 0;
        }
        if (companion.id)
            query.addBindValue(*companion.id);
        query.addBindValue(text(*companion.endPoint));
        query.addBindValue(text(*companion.header));
        query.addBindValue(text(*companion.response));
        if (!query.exec()) {
            fail("insert", query.lastError());
            return 0;
        }
        int id = 0;
        // Stepping to the end completes the statement, which commits the write.
        while (query.next())
            id = query.value(0).toInt();
        if (query.lastError().isValid()) {
            fail("insert", query.lastError());
            return 0;
        }
        query.finish();
        return id;
    }

    int tryUpdate(const QString &endPoint, const CacheResponseCompanion &companion)
    {
        QStringList assignments;
        QVariantList values;
        if (companion.id) {
            assignments << QStringLiteral("id = ?");
            values << *companion.id;
        }
        if (companion.endPoint) {
            assignments << QStringLiteral("end_point = ?");
            values << text(*companion.endPoint);
        }
        if (companion.header) {
            assignments << QStringLiteral("header = ?");
            values << text(*companion.header);
        }
        if (companion.response) {
            assignments << QStringLiteral("response = ?");
            values << text(*companion.response);
        }
        if (assignments.isEmpty())
            return 0;
        if (!ensureOpen())
            return 0;
        QSqlQuery query(connection());
        query.setForwardOnly(true);
        if (!query.prepare(QStringLiteral("UPDATE cache_response SET %1 WHERE end_point = ?")
                               .arg(assignments.join(QStringLiteral(", "))))) {
            fail("update", query.lastError());
            return 0;
        }
        for (const QVariant &value : std::as_const(values))
            query.addBindValue(value);
        query.addBindValue(text(endPoint));
        if (!query.exec()) {
            fail("update", query.lastError());
            return 0;
        }
        return qMax(0, query.numRowsAffected());
    }

    std::optional<CacheResponseData> tryFind(const QString &endPoint)
    {
        if (!ensureOpen())
            return std::nullopt;
        QSqlQuery query(connection());
        query.setForwardOnly(true);
        if (!query.prepare(QStringLiteral(
                "SELECT id, end_point, header, response FROM cache_response WHERE end_point = ?"))) {
            fail("lookup", query.lastError());
            return std::nullopt;
        }
        query.addBindValue(text(endPoint));
        if (!query.exec()) {
            fail("lookup", query.lastError());
            return std::nullopt;
        }
        if (!query.next()) {
            if (query.lastError().isValid())
                fail("lookup", query.lastError());
            return std::nullopt;
        }
        CacheResponseData row;
        row.id = query.value(QStringLiteral("id")).toInt();
        row.endPoint = query.value(QStringLiteral("end_point")).toString();
        row.header = query.value(QStringLiteral("header")).toString();
        row.response = query.value(QStringLiteral("response")).toString();
        query.finish();
        return row;
    }

    QSqlDatabase connection() const { return QSqlDatabase::database(m_connectionName, false); }

    // Opens the file on first use. A failure leaves the store closed, so the next query
    // tries again (the folder may have become writable, the disk may have room again).
    bool ensureOpen()
    {
        if (m_open)
            return true;
        const QString folder = QFileInfo(m_filePath).absolutePath();
        if (!QDir().mkpath(folder)) {
            qDebug() << "cache: cannot create the folder" << folder;
            return false;
        }
        pointSqliteTempDirAtSystemTemp();

        QSqlError error;
        if (openAndPrepare(&error))
            return true;
        if (!isCorruption(error)) {
            qDebug() << "cache: cannot open" << m_filePath << describe(error);
            return false;
        }
        qDebug() << "cache: damaged file" << m_filePath << describe(error);
        moveAside();
        if (openAndPrepare(&error))
            return true;
        qDebug() << "cache: cannot open a new" << m_filePath << describe(error);
        return false;
    }

    bool openAndPrepare(QSqlError *error)
    {
        bool opened = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
            db.setDatabaseName(m_filePath);
            opened = db.open();
            if (!opened)
                *error = db.lastError();
        }
        if (!opened) {
            close();
            return false;
        }
        // SQLite reads the file lazily, so a damaged file shows only on these first
        // statements; quick_check also catches damage deeper than the header.
        const char *const statements[] = {
            "PRAGMA journal_mode=WAL",
            "PRAGMA synchronous=NORMAL",
            kCreateTable,
        };
        QSqlQuery query(connection());
        for (const char *statement : statements) {
            if (!query.exec(QString::fromLatin1(statement))) {
                *error = query.lastError();
                query = QSqlQuery();
                close();
                return false;
            }
        }
        if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
            *error = query.lastError();
            query = QSqlQuery();
            close();
            return false;
        }
        const QString verdict = query.next() ? query.value(0).toString() : QString();
        if (verdict != QLatin1String("ok")) {
            *error = QSqlError(QStringLiteral("integrity check failed"), verdict,
                               QSqlError::StatementError, QString::number(kSqliteCorrupt));
            query = QSqlQuery();
            close();
            return false;
        }
        query.finish();
        if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next()
            && query.value(0).toInt() == 0) {
            query.finish();
            query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
        }
        query.finish();
        m_open = true;
        return true;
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

    void fail(const char *operation, const QSqlError &error)
    {
        qDebug() << "cache:" << operation << "failed:" << describe(error);
        if (isCorruption(error))
            m_damaged = true;
    }

    // Damage found after opening: start over with a new file on the next query. Runs
    // once the failed statement is gone, since the connection is closed here.
    void recoverIfDamaged()
    {
        if (!m_damaged)
            return;
        m_damaged = false;
        moveAside();
    }

    void close()
    {
        m_open = false;
        if (!QSqlDatabase::contains(m_connectionName))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }

    QString m_filePath;
    QString m_connectionName;
    bool m_open = false;
    bool m_damaged = false;
};

// The answer of one query. If the job never runs (the worker stopped first), the
// caller still gets the fallback instead of a cancelled future.
template<typename T>
class PendingAnswer final
{
public:
    explicit PendingAnswer(T fallback)
        : m_fallback(std::move(fallback))
    {
        m_promise.start();
    }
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
    explicit Worker(QString path)
        : filePath(std::move(path))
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
            context,
            [this, pending, job] { pending->answer(job(cacheStore())); },
            Qt::QueuedConnection);
        return future;
    }

    const QString filePath;

private:
    CacheStore &cacheStore()
    {
        if (!store)
            store = std::make_unique<CacheStore>(filePath);
        return *store;
    }

    QThread thread;
    QObject *context = nullptr;
    std::unique_ptr<CacheStore> store; // touched on the worker thread only
};

AppDatabase::AppDatabase()
    : AppDatabase(defaultFilePath())
{
}

AppDatabase::AppDatabase(QString filePath)
    : m_worker(std::make_unique<Worker>(std::move(filePath)))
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
        0, [companion](CacheStore &store) { return store.upsert(companion); });
    const int id = co_await future;
    co_return id;
}

QCoro::Task<int> AppDatabase::updateCacheResponse(QString endPoint, CacheResponseCompanion companion)
{
    QFuture<int> future = m_worker->submit<int>(
        0, [endPoint, companion](CacheStore &store) { return store.update(endPoint, companion); });
    const int changed = co_await future;
    co_return changed;
}

QCoro::Task<std::optional<CacheResponseData>> AppDatabase::getCacheResponseById(QString endPoint)
{
    QFuture<std::optional<CacheResponseData>> future = m_worker->submit<std::optional<CacheResponseData>>(
        std::nullopt, [endPoint](CacheStore &store) { return store.find(endPoint); });
    std::optional<CacheResponseData> row = co_await future;
    co_return row;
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
