#pragma once
#include "data/model/api_response.h"
#include <QCoro/QCoroTask>
#include <QVariantMap>

// The update of every repository interface below. Apart from the template, its default is
// compiled once (repo_interface.cpp), where Json is a whole type: this header only
// declares Json.
class RepositoryUpdate
{
public:
    virtual ~RepositoryUpdate() = default;
    virtual QCoro::Task<ApiResponse> update(Json);
};

// The generic base of every repository interface. Operations a feature has no use
// for answer "not implemented" at once.
template<typename T>
class RepositoryInterface : public RepositoryUpdate
{
public:
    virtual ~RepositoryInterface() = default;
    virtual QCoro::Task<ApiResponse> add(T) { co_return notImplemented(); }
    virtual QCoro::Task<ApiResponse> delete_(int) { co_return notImplemented(); }
    virtual QCoro::Task<ApiResponse> get(QString) { co_return notImplemented(); }
    virtual QCoro::Task<ApiResponse> getList(std::optional<int> = std::nullopt) { co_return notImplemented(); }
};

// add() of the interfaces over Json, compiled once in repo_interface.cpp.
template<>
QCoro::Task<ApiResponse> RepositoryInterface<Json>::add(Json);
