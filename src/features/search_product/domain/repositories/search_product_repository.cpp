/*
 * Builds the search requests and keeps the search history. A result search posts a JSON body,
 * while suggestions and the author and publishing house lists are plain GETs whose paths are
 * joined by hand; each awaits the client and wraps its result in an ApiResponse. The history lives
 * in the settings under one key, so saving reads the list, changes it and writes it back whole.
 */
#include "features/search_product/domain/repositories/search_product_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "common/models/filter_id_lists.h"
#include "helper/json_full.h"

namespace {

// An id list travels as the text of a JSON array.
Json idListText(const std::optional<QList<qint64>> &ids)
{
    // An absent list and an empty one give the same text, so the backend cannot tell them apart.
    return FilterIdLists::jsonText(ids.value_or(QList<qint64>())).toStdString();
}

Json textOrNull(const std::optional<QString> &text)
{
    // Only an absent value becomes null; a text that is present but empty is sent as "".
    return text ? Json(text->toStdString()) : Json(nullptr);
}

} // namespace

SearchProductRepository::SearchProductRepository(std::shared_ptr<DioClient> dioClient,
                                                 std::shared_ptr<SettingsStore> settings)
    : m_dio(std::move(dioClient)), m_settings(std::move(settings))
{
}

Json SearchProductRepository::searchBody(const QString &query, const SearchFilters &filters, int offset,
                                         const QString &productType)
{
    // Keep the assignments in this order, since the header counts key order as part of the body.
    Json body = Json::object();
    // The query travels as Base64 of its UTF-8 bytes: "tea" is sent as "dGVh".
    body["search"] = query.toUtf8().toBase64().toStdString();
    body["category"] = idListText(filters.categoryIds);
    body["brand"] = idListText(filters.brandIds);
    body["product_authors"] = idListText(filters.authorIds);
    body["publishing_houses"] = idListText(filters.publishingIds);
    body["sort_by"] = textOrNull(filters.sort);
    body["price_min"] = textOrNull(filters.priceMin);
    body["price_max"] = textOrNull(filters.priceMax);
    // The limit goes out as the text "20", while the offset below stays a number.
    body["limit"] = std::to_string(SearchProductEndpoints::pageSize);
    body["offset"] = offset;
    body["guest_id"] = "1";
    body["product_type"] = productType.toStdString();
    return body;
}

QString SearchProductRepository::suggestionPath(const QString &text)
{
    QueryParams name;
    name.append({QStringLiteral("name"), text});
    return SearchProductEndpoints::suggestion + QStringLiteral("?guest_id=1&") + encodeQuery(name)
           + QStringLiteral("&limit=10&&offset=1");
}

QCoro::Task<ApiResponse> SearchProductRepository::getSearchProductList(QString query, SearchFilters filters,
                                                                       int offset, QString productType)
{
    // The parameters are taken by value, so the coroutine owns them while it is suspended, even
    // after the caller's strings are gone.
    const Json body = searchBody(query, filters, offset, productType);
    DioResult result = co_await m_dio->post(SearchProductEndpoints::filter, body);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> SearchProductRepository::getSearchProductName(QString text)
{
    DioResult result = co_await m_dio->get(suggestionPath(text));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> SearchProductRepository::getDigitalList(QString endPoint, std::optional<qint64> sellerId)
{
    // Without a seller the word "null" is written into the path: seller 7 gives "seller_id=7", no
    // seller gives "seller_id=null".
    const QString path = endPoint + QStringLiteral("?guest_id=1&seller_id=")
                         + (sellerId ? QString::number(*sellerId) : QStringLiteral("null"));
    DioResult result = co_await m_dio->get(path);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> SearchProductRepository::getAuthorList(std::optional<qint64> sellerId)
{
    return getDigitalList(SearchProductEndpoints::authors, sellerId);
}

QCoro::Task<ApiResponse> SearchProductRepository::getPublishingHouse(std::optional<qint64> sellerId)
{
    return getDigitalList(SearchProductEndpoints::publishingHouses, sellerId);
}

void SearchProductRepository::saveSearchProductName(const QString &text)
{
    QStringList history = getSavedSearchProductName();
    // A repeated text is not moved to the end; it keeps its first place. The comparison is
    // case-sensitive, so "Tea" and "tea" are two entries.
    if (history.contains(text))
        return;
    history << text;
    m_settings->setStringList(SearchProductEndpoints::historyKey, history);
}

bool SearchProductRepository::clearSavedSearchProductName()
{
    // Writes an empty list, then reports whether the settings are free of errors.
    m_settings->setStringList(SearchProductEndpoints::historyKey, {});
    return m_settings->status() == QSettings::NoError;
}

QStringList SearchProductRepository::getSavedSearchProductName() const
{
    // A key that was never written reads as an empty history.
    return m_settings->getStringList(SearchProductEndpoints::historyKey).value_or(QStringList());
}
