/*
 * Declares the search operations a controller may call without knowing the repository behind them:
 * four asynchronous requests and the search history, which is read and written synchronously.
 */
#pragma once
#include "features/search_product/domain/repositories/search_product_repository_interface.h"

class SearchProductServiceInterface
{
public:
    /* Lets an implementation be destroyed through a pointer to this interface. */
    virtual ~SearchProductServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getSearchProductList(QString query, SearchFilters filters, int offset,
                                                          QString productType) = 0;
    virtual QCoro::Task<ApiResponse> getSearchProductName(QString text) = 0;
    virtual QCoro::Task<ApiResponse> getAuthorList(std::optional<qint64> sellerId) = 0;
    virtual QCoro::Task<ApiResponse> getPublishingHouse(std::optional<qint64> sellerId) = 0;
    virtual void saveSearchProductName(const QString &text) = 0;
    virtual bool clearSavedSearchProductName() = 0;
    virtual QStringList getSavedSearchProductName() const = 0;
};
