#pragma once
#include "data/local/cache_connection.h"
#include "data/local/cache_response.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The queries of the response cache over one file's connection. Lives on the cache's
// worker thread only: made by its first query and destroyed by its last job. Each query
// that meets a damaged file leaves it moved aside, so the next one starts afresh.
class CacheStore final
{
public:
    CacheStore(QString filePath, CacheLimits limits, AppDatabase::Clock clock);

    CacheStore(const CacheStore &) = delete;
    CacheStore &operator=(const CacheStore &) = delete;

    // See the AppDatabase calls of the same names.
    int upsert(const CacheResponseCompanion &companion);
    int update(const QString &endPoint, const CacheResponseCompanion &companion);
    int remove(const QString &endPoint);
    std::optional<CacheResponseData> find(const QString &endPoint);
    std::optional<QByteArray> findBody(const QString &endPoint);
    std::optional<CacheResponseBytes> findBytes(const QString &endPoint);
    int trim();

    // An insert needs the end point, the header and the response.
    static bool lacksInsertFields(const CacheResponseCompanion &companion);

private:
    // Statements, prepared once per connection; the updates follow, one for each set of
    // fields present.
    enum Prepared : std::size_t {
        kUpsert,
        kUpsertWithId,
        kFind,
        kFindBody,
        kTouch,
        kDropUnused,
        kDropOne,
        kRowSizes,
        kDropEndPoint,
        kPreparedCount
    };

    int tryUpsert(const CacheResponseCompanion &companion);
    int tryUpdate(const QString &endPoint, const CacheResponseCompanion &companion);
    int tryRemove(const QString &endPoint);
    std::optional<CacheResponseData> tryFind(const QString &endPoint);
    std::optional<QByteArray> tryFindBody(const QString &endPoint);
    std::optional<CacheResponseBytes> tryFindBytes(const QString &endPoint);
    // The row of `endPoint` as `which` gives it (its first two columns the id and the
    // last use), read by `read`; a row found is marked as read now.
    template<typename Row, typename Read>
    std::optional<Row> lookUp(Prepared which, const QString &endPoint, Read read);
    void touch(qint64 id, qint64 lastUsed);
    int tryTrim();
    int dropLeastRecentlyUsed();

    qint64 now() const;
    sqlite3_stmt *statement(Prepared which);
    sqlite3_stmt *updateStatement(unsigned fields);

    CacheLimits m_limits;
    AppDatabase::Clock m_clock;
    CacheConnection m_connection;
};
