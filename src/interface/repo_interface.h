#pragma once
#include "data/model/api_response.h"
#include <QCoro/QCoroTask>
#include <QVariantMap>

// The generic base of every repository interface. Operations a feature has no use
// for answer "not implemented" at once.
template<typename T>
class RepositoryInterface
{
public:
    virtual ~RepositoryInterface() = default;
    virtual QCoro::Task<ApiResponse> add(T) { co_return notImplemented(); }
    virtual QCoro::Task<ApiResponse> delete_(int) { co_return notImplemented(); }
    virtual QCoro::Task<ApiResponse> get(QString) { co_return notImplemented(); }
    virtual QCoro::Task<ApiResponse> getList(std::optional<int> = std::nullopt) { co_return notImplemented(); }
    virtual QCoro::Task<ApiResponse> update(Json) { co_return notImplemented(); }
};
