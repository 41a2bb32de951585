#include "data/local/response_cache.h"
#include "data/local/cache_response.h"
#include "helper/json_full.h"

#include <QDebug>
#include <array>

namespace {

// The request header the language went out in, kept in a row's header map.
constexpr const char *kLanguageHeader = "lang";

const std::array<const char *, 4> kCredentialKeys{"password", "remember_token", "auth_token", "cm_firebase_token"};

QByteArray jsonBytes(const Json &json)
{
    return QByteArray::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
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

// Most answers name none of the keys: their bytes are stored as they came, without
// writing them again. The parsed keys are looked at, not the bytes, so a key the
// backend wrote with escapes ("\u0070assword") is found too.
bool carriesCredentials(const JsonValue &value)
{
    if (value.isObject()) {
        for (const JsonMember member : value.members()) {
            for (const char *key : kCredentialKeys) {
                if (member.key == key)
                    return true;
            }
            if (carriesCredentials(member.value))
                return true;
        }
    } else if (value.isArray()) {
        for (const JsonValue element : value) {
            if (carriesCredentials(element))
                return true;
        }
    }
    return false;
}

} // namespace

AppDatabase &ResponseCache::database() const { return m_database ? *m_database : ::database(); }

QCoro::Task<std::optional<JsonDocument>> ResponseCache::read(QString endPoint, QByteArray language)
{
    std::optional<CacheResponseBytes> row = co_await database().getCacheResponseBytes(endPoint);
    if (!row)
        co_return std::nullopt;
    // The shop's texts in a row of another language would stay on screen after a change
    // of language, and show first at every start in the new one.
    const QByteArray answeredIn = storedLanguage(row->header);
    if (!language.isEmpty() && !answeredIn.isEmpty() && answeredIn.toLower() != language.toLower())
        co_return std::nullopt;
    std::optional<JsonDocument> body = JsonDocument::parse(row->response);
    if (!body)
        qDebug().noquote() << "Cached answer of" << endPoint << "is no JSON; asking the backend";
    co_return body;
}

QByteArray ResponseCache::storedLanguage(const QByteArray &header)
{
    const std::optional<JsonDocument> map = JsonDocument::parse(header);
    if (!map)
        return {};
    const JsonValue value = map->root()[kLanguageHeader].at(0);
    return value.isString() ? value.toString().toUtf8() : QByteArray();
}

QCoro::Task<bool> ResponseCache::write(QString endPoint, HttpResponse response)
{
    Json header = response.headersJson();
    if (!response.requestLanguage.isEmpty())
        header[kLanguageHeader] = Json::array({response.requestLanguage.toStdString()});
    CacheResponseCompanion companion;
    companion.endPoint = endPoint;
    companion.header = jsonBytes(header);
    companion.response = storedBody(response);
    const int id = co_await database().insertCacheResponse(companion);
    co_return id > 0;
}

QCoro::Task<bool> ResponseCache::remove(QString endPoint)
{
    const int removed = co_await database().deleteCacheResponse(endPoint);
    co_return removed >= 0;
}

QByteArray ResponseCache::storedBody(const HttpResponse &response)
{
    if (!response.rawBody.isEmpty() && !carriesCredentials(response.data.root()))
        return response.rawBody;
    Json body = response.data.root().toJson();
    stripCredentials(body);
    return jsonBytes(body);
}
