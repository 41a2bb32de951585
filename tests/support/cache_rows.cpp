/*
 * Serialises a Json body and hands its bytes to the QByteArray overload.
 */
#include "cache_rows.h"
#include "helper/json_full.h"

void CacheRows::put(const QString &endPoint, const Json &body)
{
    put(endPoint, QByteArray::fromStdString(body.dump()));
}
