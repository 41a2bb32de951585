#include "data/local/response_cache.h"
#include "data/local/cache_response.h"

#include <QDebug>
#include <array>

namespace {

const std::array<const char *, 4> kCredentialKeys{"password", "remember_token", "auth_token", "cm_firebase_token"};

QString jsonText(const Json &json)
{
    return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void stripCredentials(Json &json)
{
    if (json.is_object()) {
        for (const char *key : kCredentialKeys)
            json.erase(key);
        for (auto &entry : json.items())
            stripCredentials(entry.value());
    } else if (json.is_array()) {
        for (Json &element : json)
            stripCredentials(element);
    }
}

} // namespace

AppDatabase &ResponseCache::database() const { return m_database ? *m_database : ::database(); }

QCoro::Task<std::optional<Json>> ResponseCache::read(QString endPoint)
{
    std::optional<CacheResponseData> row = co_await database().getCacheResponseById(endPoint);
    if (!row)
        co_return std::nullopt;
    std::optional<Json> body = parseJson(row->response.toUtf8());
    if (!body)
        qDebug().noquote() << "Cached answer of" << endPoint << "is no JSON; asking the backend";
    co_return body;
}

QCoro::Task<bool> ResponseCache::write(QString endPoint, HttpResponse response)
{
    CacheResponseCompanion companion;
    companion.endPoint = endPoint;
    companion.header = jsonText(response.headersJson());
    companion.response = jsonText(withoutCredentials(response.data));
    const int id = co_await database().insertCacheResponse(companion);
    co_return id > 0;
}

Json ResponseCache::withoutCredentials(Json body)
{
    stripCredentials(body);
    return body;
}
