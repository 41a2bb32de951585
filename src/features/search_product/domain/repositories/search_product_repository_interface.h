#pragma once
#include "interface/repo_interface.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace SearchProductEndpoints {
inline const QString filter = QStringLiteral("/api/v1/products/filter");
inline const QString suggestion = QStringLiteral("/api/v1/products/suggestion-product");
inline const QString authors = QStringLiteral("/api/v1/products/digital-author-list");
inline const QString publishingHouses = QStringLiteral("/api/v1/products/digital-publishing-house-list");
inline const QString historyKey = QStringLiteral("search_product");
inline constexpr int pageSize = 20;
} // namespace SearchProductEndpoints

// Everything one result search sends besides its page; a value left out is sent as
// "[]" (id lists) or null (sort and prices).
struct SearchFilters
{
    std::optional<QList<qint64>> categoryIds;
    std::optional<QList<qint64>> brandIds;
    std::optional<QList<qint64>> authorIds;
    std::optional<QList<qint64>> publishingIds;
    std::optional<QString> sort;
    // Decimal texts as the backend reads them ("0.0").
    std::optional<QString> priceMin;
    std::optional<QString> priceMax;

    bool operator==(const SearchFilters &) const = default;
};

class SearchProductRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> getSearchProductList(QString query, SearchFilters filters, int offset,
                                                          QString productType) = 0;
    virtual QCoro::Task<ApiResponse> getSearchProductName(QString text) = 0;
    // No seller: the lists of all shops.
    virtual QCoro::Task<ApiResponse> getAuthorList(std::optional<qint64> sellerId) = 0;
    virtual QCoro::Task<ApiResponse> getPublishingHouse(std::optional<qint64> sellerId) = 0;
    // The search history: texts in the order first searched, each once.
    virtual void saveSearchProductName(const QString &text) = 0;
    virtual bool clearSavedSearchProductName() = 0;
    virtual QStringList getSavedSearchProductName() const = 0;
};
