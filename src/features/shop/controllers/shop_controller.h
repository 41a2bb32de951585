#pragma once
#include "common/models/product_model.h"
#include "common/models/most_popular_store_model.h"
#include "common/models/seller_info_model.h"
#include "features/shop/domain/models/seller_model.h"
#include "features/shop/domain/services/shop_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <memory>
#include <vector>

class MessageSink;

// A clearance search beyond its shop and page: a page asked for by paging
// (fromPaginantion) leaves the loading flag as it is.
struct ClearanceSearchArgs
{
    ClearanceSearchQuery query;
    bool fromPaginantion = false;
};

// The shop feature's state for the whole run: the seller lists, the more-stores list,
// the open shop's header, tab and name, and the open shop's clearance products and
// their search. Lists load cache-first (page 1 only); an answer is adopted only when
// it reads as a whole, and only while no newer load of the same list started.
class ShopController final : public ChangeNotifier
{
    Q_OBJECT
public:
    ShopController(std::shared_ptr<ShopServiceInterface> service, std::shared_ptr<MessageSink> messages,
                   QObject *parent = nullptr);

    std::optional<SellerModel> sellerModel;
    std::optional<SellerModel> allSellerModel;
    std::vector<MostPopularStoreModel> moreStoreList;
    std::optional<SellerInfoModel> sellerInfoModel;
    QString sellerType = QStringLiteral("top");
    QString sellerTypeTitle = QStringLiteral("top_seller");
    int menuItemIndex = 0;
    std::optional<QString> shopName;
    std::optional<ProductModel> clearanceProductModel;
    std::optional<ProductModel> clearanceSearchProductModel;
    std::optional<QString> searchText;
    bool isSearchLoading = false;
    bool isSearchActive = false;
    bool isFilterApplied = false;
    std::optional<int> selectedIndex;

    // A page of sellers of a type ("top", "new", "all"): page 1 replaces, later pages
    // append and take over "offset" and "total_size".
    QCoro::Task<void> getTopSellerList(int offset, QString type);
    QCoro::Task<void> getAllSellerList();
    QCoro::Task<ApiResponse> getMoreStore();
    QCoro::Task<void> getSellerInfo(QString sellerId);
    void setSellerType(const QString &type);
    void setMenuItemIndex(int index, bool notify = true);
    void changeSelectedIndex(int index);
    // Offset as text: "1" replaces, any other appends.
    QCoro::Task<void> getClearanceShopProductList(QString offset, QString sellerId);
    QCoro::Task<ApiResponse> getClearanceSearchProduct(QString sellerId, int offset, ClearanceSearchArgs args = ClearanceSearchArgs());
    // The query the search result on show was asked with (its first page's); none while
    // no result is held. Further pages repeat it, so that they answer the same question
    // as the pages before them.
    const std::optional<ClearanceSearchQuery> &clearanceSearchQuery() const { return m_clearanceSearchQuery; }
    void disableSearch(bool isUpdate = true);

    // A shop page opens: the header and clearance list of the shop before go, answers
    // under way for it are dropped, and the opening takes a ticket. Does not notify.
    quint64 openShop();
    // Whether no shop page opened since the one holding `ticket`.
    bool isOpenShop(quint64 ticket) const { return m_shopOpenings.isCurrent(ticket); }
    // That shop page is left: its load steps still to come are not run.
    void closeShop(quint64 ticket);
    // The newest opening's or closing's ticket.
    quint64 shopTicket() const { return m_shopOpenings.current(); }
    void toggleSearchActive();

private:
    std::shared_ptr<ShopServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    RequestGeneration m_sellerListLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_allSellerLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_moreStoreLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_sellerInfoLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_clearanceLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_clearanceSearchLoads{RequestGeneration::sameForAnyone};
    std::optional<ClearanceSearchQuery> m_clearanceSearchQuery;
    RequestGeneration m_shopOpenings{RequestGeneration::sameForAnyone};
};
