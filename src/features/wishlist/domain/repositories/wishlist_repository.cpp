/*
 * Sends the wishlist requests through the shared client and turns each result into an ApiResponse,
 * failures included, so callers test the response.
 */
#include "features/wishlist/domain/repositories/wishlist_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

// Ends right before the number, which is appended as it is: product 42 gives "add?product_id=42".
const QString WishListRepository::addPath = QStringLiteral("/api/v1/customer/wish-list/add?product_id=");
const QString WishListRepository::removePath = QStringLiteral("/api/v1/customer/wish-list/remove?product_id=");
const QString WishListRepository::listPath = QStringLiteral("/api/v1/customer/wish-list");

WishListRepository::WishListRepository(std::shared_ptr<DioClient> dioClient) : m_dio(std::move(dioClient)) {}

QCoro::Task<ApiResponse> WishListRepository::add(int productId)
{
    DioResult result = co_await m_dio->post(addPath + QString::number(productId));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> WishListRepository::delete_(int productId)
{
    DioResult result = co_await m_dio->delete_(removePath + QString::number(productId));
    co_return ApiResponse::fromResult(std::move(result));
}

// The offset is ignored: the same path is requested whatever is passed, and the answer is taken as
// the whole list.
QCoro::Task<ApiResponse> WishListRepository::getList(std::optional<int>)
{
    DioResult result = co_await m_dio->get(listPath);
    co_return ApiResponse::fromResult(std::move(result));
}
