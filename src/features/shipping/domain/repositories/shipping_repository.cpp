/*
 * Turns the three shipping calls into HTTP requests through DioClient and wraps each result as an
 * ApiResponse, leaving errors for the caller to examine. The guest id is asked for at each request
 * that carries it, not stored.
 */
#include "features/shipping/domain/repositories/shipping_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "helper/json_full.h"

#include <QUrl>

const QString ShippingRepository::chosenPath = QStringLiteral("/api/v1/shipping-method/chosen");
const QString ShippingRepository::chooseForOrderPath = QStringLiteral("/api/v1/shipping-method/choose-for-order");

ShippingRepository::ShippingRepository(std::shared_ptr<DioClient> dioClient, GuestIdSource guestId)
    : m_dio(std::move(dioClient)), m_guestId(std::move(guestId))
{
}

QString ShippingRepository::guestId() const
{
    // Without a source function the id falls back to "1".
    return m_guestId ? m_guestId() : QStringLiteral("1");
}

// A type of "a/b" becomes "a%2Fb", so its slash cannot split the path. The type must be filled in
// last: a later arg() would take the "%2" in it for a place marker.
QString ShippingRepository::bySellerPath(qint64 sellerId, const QString &type)
{
    // A seller's kind comes from the cart's lines: whatever it holds stays one segment.
    return QStringLiteral("/api/v1/shipping-method/by-seller/%1/%2")
        .arg(sellerId)
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(type)));
}

QCoro::Task<ApiResponse> ShippingRepository::getChosenShippingMethod()
{
    QueryParams query;
    query.append({QStringLiteral("guest_id"), guestId()});
    DioResult result = co_await m_dio->get(chosenPath, query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ShippingRepository::getShippingMethod(qint64 sellerId, QString type)
{
    DioResult result = co_await m_dio->get(bySellerPath(sellerId, type));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ShippingRepository::addShippingMethod(qint64 id, QString cartGroupId)
{
    // The id goes out as a JSON number, the guest id and group id as strings.
    Json body = Json::object();
    body["id"] = id;
    body["guest_id"] = guestId().toStdString();
    body["cart_group_id"] = cartGroupId.toStdString();
    DioResult result = co_await m_dio->post(chooseForOrderPath, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}
