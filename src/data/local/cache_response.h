#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>
#include <memory>
#include <optional>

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

// A row to write: only present fields are written.
struct CacheResponseCompanion
{
    std::optional<int> id;
    std::optional<QString> endPoint;
    std::optional<QString> header;
    std::optional<QString> response;
};

// The response cache: table "cache_response" in "cache_response_new_db.sqlite" in
// the documents folder, on a worker thread of its own. The file is opened on the
// first query. A failing database never stops the program: reads become misses and
// writes are dropped (with a debug line); a file SQLite calls corrupt is moved aside
// and made anew.
class AppDatabase
{
public:
    // The file in the user's documents folder.
    AppDatabase();
    // An explicit file, for tests and benchmarks.
    explicit AppDatabase(QString filePath);
    ~AppDatabase();

    // Inserts, or updates the row of the same end point: one row per key always.
    // Returns the row's id, or 0 when the write failed or the companion lacks a field.
    QCoro::Task<int> insertCacheResponse(CacheResponseCompanion companion);
    // Writes the present fields into the row of endPoint; the number of rows changed.
    QCoro::Task<int> updateCacheResponse(QString endPoint, CacheResponseCompanion companion);
    // The row whose end point equals endPoint, if any.
    QCoro::Task<std::optional<CacheResponseData>> getCacheResponseById(QString endPoint);

    QString filePath() const;
    static QString defaultFilePath();

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

// The program's one cache, on the default file; made on first use and kept for the run
// (closed when the application object goes away).
AppDatabase &database();
// Closes the program's cache so that the next database() opens it anew.
void resetDatabaseForTests();
