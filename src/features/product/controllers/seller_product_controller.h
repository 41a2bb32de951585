#pragma once
#include "common/models/product_model.h"
#include "features/product/domain/services/seller_product_service_interface.h"
#include "common/models/shop_again_from_recent_store_model.h"
#include "common/models/clearance_search_query.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// The shop page's search and filters: the same values a clearance search sends.
using SellerProductQuery = ClearanceSearchQuery;

// The product lists of one shop: the shop page's list with its search and filters, the
// more-from-this-shop list of a product page, the shop's best-selling, featured and
// recommended products; and the home's products of shops the customer bought from.
// One controller for the run. An answer is adopted only when it reads as a whole and
// only while it belongs to the shop (and search) asked for last.
class SellerProductController final : public ChangeNotifier
{
    Q_OBJECT
public:
    SellerProductController(std::shared_ptr<SellerProductServiceInterface> service,
                            std::shared_ptr<MessageSink> messages, QObject *parent = nullptr);

    std::optional<ProductModel> sellerProductModel;
    std::optional<ProductModel> sellerMoreProductModel;
    std::optional<ProductModel> sellerWiseBestSellingProductModel;
    std::optional<ProductModel> sellerWiseFeaturedProductModel;
    std::optional<ProductModel> sellerWiseRecommendedProductModel;
    std::vector<ShopAgainFromRecentStoreModel> shopAgainFromRecentStoreList;

    // Page 1 replaces the shop page's list; a later page adds to the first page of the
    // same shop and asks with that page's search and filters (the query given with a
    // later page is not used: a grid that pages knows only the page number).
    QCoro::Task<ApiResponse> getSellerProductList(QString sellerId, int page,
                                                  SellerProductQuery query = SellerProductQuery());
    // The search and filters of the last page 1 asked for.
    const SellerProductQuery &lastFirstPageQuery() const { return m_firstPageQuery; }
    QCoro::Task<ApiResponse> getSellerMoreProductList(QString sellerId, QString productId);
    QCoro::Task<void> getSellerWiseRecommandedProductList(QString sellerId);
    QCoro::Task<void> getSellerWiseFeaturedProductList(QString sellerId);
    QCoro::Task<void> getSellerWiseBestSellingProductList(QString sellerId);
    QCoro::Task<void> getShopAgainFromRecentStore();
    // The shop page was left: its featured and recommended lists go (best-selling stays).
    void clearSellerProducts();
    // Another shop opens: the shop page's lists of the shop before go, and answers
    // still under way for it are dropped. Does not notify.
    void clearOpenShopProducts();

private:
    enum class SellerWiseList { recommended, featured, bestSelling };
    QCoro::Task<void> getSellerWiseList(SellerWiseList list, QString sellerId);
    std::optional<ProductModel> &modelOf(SellerWiseList list);
    RequestGeneration &loadsOf(SellerWiseList list);

    std::shared_ptr<SellerProductServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    RequestGeneration m_sellerLoads{RequestGeneration::sameForAnyone};
    quint64 m_sellerAdopted = ~quint64(0);
    // The shop and search of the newest first page: later pages of another are dropped.
    QString m_sellerQueryTag;
    SellerProductQuery m_firstPageQuery;
    RequestGeneration m_moreLoads{RequestGeneration::sameForAnyone};
    // The shop and product the more-from-this-shop list on hand was asked for.
    QString m_moreTag;
    RequestGeneration m_recommendedLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_featuredLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_bestSellingLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_shopAgainLoads;
};
