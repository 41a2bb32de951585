/*
 * Passes the selection body on to the repository by move.
 */
#include "features/cart/domain/services/cart_service.h"
#include "helper/json_full.h"

QCoro::Task<ApiResponse> CartService::addRemoveCartSelectedItem(Json body)
{
    return m_repo->addRemoveCartSelectedItem(std::move(body));
}
