/*
 * Supplies the Json defaults of update and add, which answer notImplemented() unless overridden.
 */
#include "interface/repo_interface.h"
#include "helper/json_full.h"

QCoro::Task<ApiResponse> RepositoryUpdate::update(Json)
{
    co_return notImplemented();
}

template<>
QCoro::Task<ApiResponse> RepositoryInterface<Json>::add(Json)
{
    co_return notImplemented();
}
