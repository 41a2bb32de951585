/*
 * Offers the response cache as coroutines. Each one moves its arguments into a task, submits it to
 * the CacheWorker and awaits the future, so the store's work is done in the worker and not in the
 * caller. The shared database is made by the first database() call and closed by a routine that
 * runs when the Qt application ends.
 */
#include "data/local/cache_response.h"
#include "data/local/cache_worker.h"
#include "helper/json_full.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString CacheResponseData::toString() const
{
    // One arg() call fills in all four values, so a "%2" inside a response body stays as it is;
    // chained calls would replace it.
    return QStringLiteral("CacheResponseData(id: %1, endPoint: %2, header: %3, response: %4)")
        .arg(QString::number(id), endPoint, header, response);
}

nlohmann::ordered_json CacheResponseData::toJson() const
{
    // The ordered type keeps the keys in the order they are added here.
    nlohmann::ordered_json json;
    json["id"] = id;
    json["endPoint"] = endPoint.toStdString();
    json["header"] = header.toStdString();
    json["response"] = response.toStdString();
    return json;
}

namespace {

const char kFileName[] = "cache_response_new_db.sqlite";

} // namespace

// m_filePath must be declared before m_worker: members are built in declaration order, and the
// worker is given the path already stored there.
AppDatabase::AppDatabase()
    : m_filePath(defaultFilePath()),
      m_worker(std::make_unique<CacheWorker>(m_filePath, CacheLimits{}, Clock{}, formerDefaultFilePath()))
{
}

// The path is copied for filePath() before it is moved into the worker, so this too relies on
// m_filePath being built first.
AppDatabase::AppDatabase(QString filePath, CacheLimits limits, Clock clock)
    : m_filePath(filePath), m_worker(std::make_unique<CacheWorker>(std::move(filePath), limits, std::move(clock)))
{
}

// Defaulted here, where CacheWorker is a complete type, as unique_ptr needs to delete it.
AppDatabase::~AppDatabase() = default;

QString AppDatabase::filePath() const
{
    return m_filePath;
}

QString AppDatabase::defaultFilePath()
{
    // Beside the program's other caches (pictures, the launch video), where the user
    // does not come across it and cleaners know to find it.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return QDir(folder).filePath(QLatin1String(kFileName));
}

QString AppDatabase::formerDefaultFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(QLatin1String(kFileName));
}

bool AppDatabase::moveFormerFile(const QString &from, const QString &to)
{
    // A file already at the new place wins, and the former one is then left untouched. Call this
    // before either file is opened, since SQLite must not have a file renamed under an open
    // connection.
    if (from.isEmpty() || from == to || !QFile::exists(from) || QFile::exists(to))
        return false;
    if (!QDir().mkpath(QFileInfo(to).absolutePath())) {
        qDebug() << "cache: cannot create the folder for" << to;
        return false;
    }
    // The file first: when it cannot move, everything stays as it was and is used no
    // more; its journals follow it, since rows not yet checkpointed live in them.
    if (!QFile::rename(from, to)) {
        qDebug() << "cache: cannot move" << from << "to" << to;
        return false;
    }
    // SQLite looks for a journal under the database's full name plus the suffix, so each must take
    // the new name. One that cannot move is logged, and the result is still true.
    for (const char *journal : {"-wal", "-shm", "-journal"}) {
        const QString path = from + QLatin1String(journal);
        if (QFile::exists(path) && !QFile::rename(path, to + QLatin1String(journal)))
            qDebug() << "cache: cannot move" << path;
    }
    return true;
}

// The coroutines below touch `this` only before their co_await: the answer may arrive
// after the database object is gone.
QCoro::Task<int> AppDatabase::insertCacheResponse(CacheResponseCompanion companion)
{
    // Checked before submitting, so an incomplete row never reaches the worker and the caller gets
    // 0.
    if (CacheStore::lacksInsertFields(companion)) {
        qDebug() << "cache: insert without end point, header or response ignored";
        co_return 0;
    }
    // The companion is taken by value and moved into the task, which therefore holds no reference
    // to the caller's data.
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
    // Submitted with -1 rather than the 0 of the other writes, since 0 can also be a count of
    // removed rows.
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
    // Asks the store for the body alone, as bytes, where getCacheResponseById asks for the row.
    QFuture<std::optional<QByteArray>> future = m_worker->submit<std::optional<QByteArray>>(
        std::nullopt, [endPoint = std::move(endPoint)](CacheStore &store) { return store.findBody(endPoint); });
    std::optional<QByteArray> body = co_await future;
    co_return body;
}

QCoro::Task<std::optional<CacheResponseBytes>> AppDatabase::getCacheResponseBytes(QString endPoint)
{
    QFuture<std::optional<CacheResponseBytes>> future = m_worker->submit<std::optional<CacheResponseBytes>>(
        std::nullopt, [endPoint = std::move(endPoint)](CacheStore &store) { return store.findBytes(endPoint); });
    std::optional<CacheResponseBytes> row = co_await future;
    co_return row;
}

QCoro::Task<int> AppDatabase::trim()
{
    QFuture<int> future = m_worker->submit<int>(0, [](CacheStore &store) { return store.trim(); });
    const int dropped = co_await future;
    co_return dropped;
}

QCoro::Task<void> AppDatabase::barrier()
{
    // The task touches no data; its answer only shows that the worker has got to it. Earlier work
    // is then done as long as the worker keeps the order of submission.
    QFuture<bool> future = m_worker->submit<bool>(false, [](CacheStore &) { return true; });
    const bool done = co_await future;
    Q_UNUSED(done);
}

namespace {
std::unique_ptr<AppDatabase> g_database;
bool g_cleanupRegistered = false;

// A plain function, because qAddPostRoutine takes a function pointer. It does nothing when the
// database is already gone.
void closeDatabase()
{
    g_database.reset();
}
} // namespace

AppDatabase &database()
{
    // No lock guards this, so calls must not race from several threads.
    if (!g_database) {
        g_database = std::make_unique<AppDatabase>();
        // The worker thread must stop while Qt is still up, not during static teardown.
        if (!g_cleanupRegistered && QCoreApplication::instance()) {
            // Registered once, though the database may be dropped and made again. Without an
            // application object nothing is registered, and the next chance comes only when the
            // database is next made, so create the application first.
            qAddPostRoutine(closeDatabase);
            g_cleanupRegistered = true;
        }
    }
    return *g_database;
}

void resetDatabaseForTests()
{
    // References obtained from database() are invalid after this; the next call makes a new
    // object.
    g_database.reset();
}
