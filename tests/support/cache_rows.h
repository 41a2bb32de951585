#pragma once
#include "data/local/cache_response.h"
#include "helper/json_reader.h"

#include <QCoro/QCoroTask>
#include <QTest>

// The response cache's rows as a test sees them: one row per end point.
namespace CacheRows {

inline void put(const QString &endPoint, const QByteArray &body)
{
    CacheResponseCompanion companion;
    companion.endPoint = endPoint;
    companion.header = QStringLiteral("{}");
    companion.response = CacheText(body);
    QVERIFY(QCoro::waitFor(database().insertCacheResponse(companion)) > 0);
}

void put(const QString &endPoint, const Json &body);

inline int count(const QString &endPoint)
{
    return QCoro::waitFor(database().getCacheResponseById(endPoint)) ? 1 : 0;
}

// The row's body, parsed; none without a row.
inline std::optional<JsonDocument> body(const QString &endPoint)
{
    const std::optional<CacheResponseData> data = QCoro::waitFor(database().getCacheResponseById(endPoint));
    if (!data)
        return std::nullopt;
    return JsonDocument::parse(data->response.toUtf8());
}

} // namespace CacheRows
