/*
 * Declares the repository that carries the compare calls to the shop over DioClient. It is used
 * through its interface and keeps no list of its own.
 */
#pragma once
#include "features/compare/domain/repositories/compare_repository_interface.h"

#include <memory>

class DioClient;

class CompareRepository final : public CompareRepositoryInterface
{
public:
    // These are objects defined in the .cpp file, so another file's static initialiser can't count
    // on them being ready.
    static const QString listPath;
    static const QString storePath;
    static const QString clearAllPath;
    static const QString replacePath;
    static const QString attributesPath;

    explicit CompareRepository(std::shared_ptr<DioClient> dioClient);

    QCoro::Task<ApiResponse> getList(std::optional<int> offset = std::nullopt) override;
    // The shop adds the product, or takes it out when it is in the list already.
    QCoro::Task<ApiResponse> addCompareProductList(qint64 productId) override;
    QCoro::Task<ApiResponse> removeAllCompareProductList() override;
    QCoro::Task<ApiResponse> replaceCompareProductList(qint64 compareId, qint64 productId) override;
    QCoro::Task<ApiResponse> getAttributeList() override;

private:
    // Must not be null: every request goes through it.
    std::shared_ptr<DioClient> m_dio;
};
