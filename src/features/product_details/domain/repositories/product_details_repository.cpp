#include "features/product_details/domain/repositories/product_details_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

#include <QUrl>

ProductDetailsRepository::ProductDetailsRepository(std::shared_ptr<DioClient> dioClient) : m_dio(std::move(dioClient))
{
}

namespace {

// Any text as one path segment: "a b/c" is "a%20b%2Fc".
QString pathSegment(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

} // namespace

// Slugs and ids are whatever the backend or a link gave: each stays one path segment.
QCoro::Task<ApiResponse> ProductDetailsRepository::get(QString slug)
{
    const QString path = QStringLiteral("/api/v1/products/details/") + pathSegment(slug);
    QueryParams query;
    // The backend keys the answer's per-person parts by guest; the page asks as guest 1
    // whether or not someone is signed in, and the token tells the rest.
    query.append({QStringLiteral("guest_id"), QStringLiteral("1")});
    DioResult result = co_await m_dio->get(path, query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ProductDetailsRepository::getCount(QString productId)
{
    const QString path = QStringLiteral("/api/v1/products/counter/") + pathSegment(productId);
    DioResult result = co_await m_dio->get(path);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ProductDetailsRepository::getSharableLink(QString slug)
{
    const QString path = QStringLiteral("/api/v1/products/social-share-link/") + pathSegment(slug);
    DioResult result = co_await m_dio->get(path);
    co_return ApiResponse::fromResult(std::move(result));
}
