#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class CacheWorker;

// One cached backend answer: the request's end point (the key), the answer's
// header map and body, both as JSON text.
struct CacheResponseData
{
    int id = 0;
    QString endPoint;
    QString header;
    QString response;

    bool operator==(const CacheResponseData &) const = default;
    QString toString() const;
    // Keys "id", "endPoint", "header", "response".
    nlohmann::ordered_json toJson() const;
};

// A text column's value as SQLite keeps it: UTF-8 bytes. Made from a QString (encoded
// once, here) or from bytes that already are UTF-8, such as a body as it came off the
// network, which are then stored as they are.
class CacheText
{
public:
    CacheText() = default;
    CacheText(const QString &text) : m_utf8(text.toUtf8()) {}
    CacheText(QByteArray utf8) : m_utf8(std::move(utf8)) {}
    CacheText(const char *utf8) : m_utf8(utf8) {}

    const QByteArray &utf8() const { return m_utf8; }
    QString toString() const { return QString::fromUtf8(m_utf8); }
    bool operator==(const CacheText &) const = default;

private:
    QByteArray m_utf8;
};

// A row's header map and body as stored: UTF-8 bytes.
struct CacheResponseBytes
{
    QByteArray header;
    QByteArray response;
};

// A row to write: only present fields are written.
struct CacheResponseCompanion
{
    std::optional<int> id;
    std::optional<QString> endPoint;
    std::optional<CacheText> header;
    std::optional<CacheText> response;
};

// How much the cache keeps: rows nobody has read or written for maxUnused go, and
// beyond maxBytes of stored text the least recently used rows go (see trim()).
struct CacheLimits
{
    std::chrono::seconds maxUnused = std::chrono::hours(24 * 30);
    qint64 maxBytes = 50LL * 1024 * 1024;
};

// The response cache: table "cache_response" in "cache_response_new_db.sqlite" in
// the user's cache folder, on a worker thread of its own (CacheWorker, running the
// queries of CacheStore over a CacheConnection). The file is opened on the
// first query. A failing database never stops the program: reads become misses and
// writes are dropped (with a debug line); a file SQLite calls corrupt is moved aside
// and made anew. Besides the four columns of a row the table keeps when each row was
// last used, so that trim() can bound the file.
class AppDatabase
{
public:
    // Seconds since the epoch; read on the worker thread.
    using Clock = std::function<qint64()>;

    // The file in the user's cache folder; a file that earlier versions left in the
    // documents folder is moved there before the first query opens it.
    AppDatabase();
    // An explicit file, for tests and benchmarks.
    explicit AppDatabase(QString filePath, CacheLimits limits = {}, Clock clock = {});
    ~AppDatabase();

    // Inserts, or updates the row of the same end point: one row per key always.
    // Returns the row's id, or 0 when the write failed or the companion lacks a field.
    QCoro::Task<int> insertCacheResponse(CacheResponseCompanion companion);
    // Writes the present fields into the row of endPoint; the number of rows changed.
    QCoro::Task<int> updateCacheResponse(QString endPoint, CacheResponseCompanion companion);
    // Removes the row of endPoint: the number of rows removed (0 when there was none),
    // or -1 when the removal failed.
    QCoro::Task<int> deleteCacheResponse(QString endPoint);
    // The row whose end point equals endPoint, if any.
    QCoro::Task<std::optional<CacheResponseData>> getCacheResponseById(QString endPoint);
    // The "response" text of endPoint's row as stored: UTF-8 bytes, ready for the JSON
    // reader without a UTF-16 copy of the body. Absent when there is no row.
    QCoro::Task<std::optional<QByteArray>> getCacheResponseUtf8(QString endPoint);
    // The "header" and "response" texts of endPoint's row as stored, in one read.
    QCoro::Task<std::optional<CacheResponseBytes>> getCacheResponseBytes(QString endPoint);

    // Drops the rows unused for longer than the limit, then, while the rows hold more
    // than the byte limit, the least recently used ones. Runs on the worker like any
    // query; answers the number of rows dropped.
    QCoro::Task<int> trim();
    // Resolves once every query sent before it has run: one empty trip to the worker.
    QCoro::Task<void> barrier();

    QString filePath() const;
    static QString defaultFilePath();
    // Where earlier versions kept the file, in sight among the user's own documents.
    static QString formerDefaultFilePath();
    // Moves the file at `from` (with its journals) to `to`, unless `to` exists already:
    // a file in use at the new place is never replaced. True when a file was moved.
    static bool moveFormerFile(const QString &from, const QString &to);

private:
    QString m_filePath;
    std::unique_ptr<CacheWorker> m_worker;
};

// The program's one cache, on the default file; made on first use and kept for the run
// (closed when the application object goes away).
AppDatabase &database();
// Closes the program's cache so that the next database() opens it anew.
void resetDatabaseForTests();
