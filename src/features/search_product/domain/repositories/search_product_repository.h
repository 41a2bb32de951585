#pragma once
#include "features/search_product/domain/repositories/search_product_repository_interface.h"

#include <memory>

class DioClient;
class SettingsStore;

class SearchProductRepository final : public SearchProductRepositoryInterface
{
public:
    SearchProductRepository(std::shared_ptr<DioClient> dioClient, std::shared_ptr<SettingsStore> settings);

    // The body exactly as the filter end point reads it (key order included).
    static Json searchBody(const QString &query, const SearchFilters &filters, int offset, const QString &productType);
    // The suggestion request's path: the name is encoded alone because the fixed
    // "&&offset=1" tail would not survive a query builder.
    static QString suggestionPath(const QString &text);

    QCoro::Task<ApiResponse> getSearchProductList(QString query, SearchFilters filters, int offset,
                                                  QString productType) override;
    QCoro::Task<ApiResponse> getSearchProductName(QString text) override;
    QCoro::Task<ApiResponse> getAuthorList(std::optional<qint64> sellerId) override;
    QCoro::Task<ApiResponse> getPublishingHouse(std::optional<qint64> sellerId) override;
    void saveSearchProductName(const QString &text) override;
    bool clearSavedSearchProductName() override;
    QStringList getSavedSearchProductName() const override;

private:
    QCoro::Task<ApiResponse> getDigitalList(QString endPoint, std::optional<qint64> sellerId);

    std::shared_ptr<DioClient> m_dio;
    std::shared_ptr<SettingsStore> m_settings;
};
