#pragma once
#include "common/models/find_what_you_need_model.h"
#include "features/product/domain/models/home_category_product.h"
#include "common/models/most_demanded_product_model.h"
#include "common/models/product_model.h"
#include "features/product/domain/models/product_type_model.h"
#include "features/product/domain/services/product_service_interface.h"
#include "features/product/enums/category_product_sort.h"
#include "helper/change_notifier.h"
#include "helper/page_cursor.h"
#include "helper/request_generation.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// A clearance search beyond its page and text: a page asked for by paging
// (fromPaginantion) or a search that should not show its loading state at once
// (isNotify false) leaves the loading flag as it is.
struct ProductClearanceSearchArgs
{
    ClearanceSearchQuery query;
    bool fromPaginantion = false;
    bool isNotify = true;
};

// The state of every catalogue product list that belongs to no one shop: the home's
// tab list, the latest, featured, discounted and most-searched products, the brand or
// category list, the home sections, the clearance lists and a product page's related
// products. One controller for the run.
//
// Cached lists show their row first and are then refreshed. A list answer is adopted
// only when it reads as a whole, and only while no newer load of the same list has
// started (a tab switch, another category, another search, another product); further
// pages add only to the first page they follow. The lists that page by themselves
// (the tab list, the featured list) move on only when a page is adopted: a page that
// fails is the next one asked, never skipped.
class ProductController final : public ChangeNotifier
{
    Q_OBJECT
public:
    ProductController(std::shared_ptr<ProductServiceInterface> service, std::shared_ptr<MessageSink> messages,
                      QObject *parent = nullptr);

    // The home tab list.
    ProductType productType = ProductType::newArrival;
    QString title;
    int productTypeIndex = 0;
    QList<ProductTypeModel> productTypeList;
    std::optional<std::vector<Product>> latestProductList = std::vector<Product>();
    std::optional<qint64> latestTotalSize = 1;
    bool firstLoading = true;
    bool isLoading = false;

    std::optional<std::vector<Product>> featuredProductList;
    std::optional<qint64> featuredTotalSize;

    std::optional<std::vector<Product>> lProductList;

    // Where the tab list and the featured list stand: the page held (the page a list
    // screen pages on from), the one on its way, and one that failed (asked next).
    const PageCursor &latestPages() const { return m_tabPages; }
    const PageCursor &featuredPages() const { return m_featuredPages; }

    std::optional<ProductModel> discountedProductModel;
    std::optional<ProductModel> mostSearchingProductModel;

    // One brand's or category's products, in the server's order until sorted.
    std::vector<Product> brandOrCategoryProductList;
    std::optional<bool> brandOrCategoryLoading;
    std::optional<CategoryProductSort> categoryProductSort;

    std::vector<HomeCategoryProduct> homeCategoryProductList;
    std::optional<Product> recommendedProduct;
    std::optional<std::vector<Product>> justForYouProductList;
    std::optional<FindWhatYouNeedModel> findWhatYouNeedModel;
    std::optional<MostDemandedProductModel> mostDemandedProductModel;
    std::optional<ProductModel> clearanceProductModel;
    std::optional<ProductModel> clearanceSearchProductModel;
    bool clearanceSearchLoading = false;
    bool clearanceSearchActive = false;
    std::optional<QString> clearanceSearchText;
    std::optional<std::vector<Product>> relatedProductList;

    // Switches the home tab list to another kind and reloads it from page 1.
    void changeTypeOfProduct(ProductType type, const QString &typeTitle, int index = 0);
    // After a change of language: a title that is its kind's name in the language left
    // (the start's title, a choice from the menu) becomes the name in the new one.
    void retranslateTitle();
    QCoro::Task<void> getLatestProductList(int page, bool reload = false);
    void showBottomLoader();
    QCoro::Task<void> getFeaturedProductList(QString page, bool reload = false);
    QCoro::Task<void> getLProductList(bool reload);
    QCoro::Task<void> getDiscountedProductList(int page);
    QCoro::Task<void> getMostSearchingProduct(int page);

    QCoro::Task<void> initBrandOrCategoryProductList(bool isBrand, QString id);
    void sortBrandOrCategoryProducts(CategoryProductSort sort);

    QCoro::Task<void> getHomeCategoryProductList(bool reload);
    // One category's products for a home block to top itself up with: the whole
    // answer, or none when it fails or does not read. Touches none of the lists here
    // and reports nothing.
    QCoro::Task<std::optional<std::vector<Product>>> getHomeCategoryTopUp(qint64 categoryId);
    QCoro::Task<void> getRecommendedProduct();
    QCoro::Task<void> getJustForYouProduct();
    QCoro::Task<void> findWhatYouNeed();
    QCoro::Task<void> getMostDemandedProduct();
    QCoro::Task<void> getClearanceAllProductList();
    QCoro::Task<ApiResponse> getClearanceSearchProduct(int page, QString searchText,
                                                       ProductClearanceSearchArgs args = ProductClearanceSearchArgs());
    // The query the clearance result on show was asked with (its first page's); none
    // while no result is held. Further pages repeat it, so that they answer the same
    // question as the pages before them.
    const std::optional<ClearanceSearchQuery> &clearanceSearchQuery() const { return m_clearanceSearchQuery; }
    void toggleSearchActive();
    void disableSearch();
    QCoro::Task<void> initRelatedProductList(QString productId);
    void removePrevRelatedProduct();

private:
    // What a cached home section does with a body (from its row or fresh).
    enum class Adoption {
        rejected,   // unreadable: nothing changed
        adopted,    // shown, and a fresh one is stored
        notStored,  // shown (or deliberately left), but never stored
    };
    struct Section
    {
        QString key;
        std::function<QCoro::Task<ApiResponse>()> request;
        std::function<Adoption(const JsonValue &body)> adopt;
        bool reportFailure = true;
    };
    QCoro::Task<void> loadSection(Section section, RequestGeneration *generation);
    // Reads the body as a whole record into `member`; nothing changes when it does not read.
    template<typename Record>
    static Adoption adoptRecord(const JsonValue &body, std::optional<Record> &member)
    {
        std::optional<Record> read = readRecord<Record>(body);
        if (!read)
            return Adoption::rejected;
        member = std::move(read);
        return Adoption::adopted;
    }
    QCoro::Task<void> storeRow(QString key, HttpResponse response);

    std::shared_ptr<ProductServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;

    // Each list's loads; a later page takes the generation's current ticket and adds to
    // what that ticket's first page showed (the "adopted" ticket).
    RequestGeneration m_tabLoads{RequestGeneration::sameForAnyone};
    quint64 m_tabAdopted = ~quint64(0);
    PageCursor m_tabPages;
    RequestGeneration m_featuredLoads{RequestGeneration::sameForAnyone};
    quint64 m_featuredAdopted = ~quint64(0);
    PageCursor m_featuredPages;
    RequestGeneration m_lLoads{RequestGeneration::sameForAnyone};
    PageCursor m_lPages;
    RequestGeneration m_discountedLoads{RequestGeneration::sameForAnyone};
    quint64 m_discountedAdopted = ~quint64(0);
    RequestGeneration m_mostSearchingLoads{RequestGeneration::sameForAnyone};
    quint64 m_mostSearchingAdopted = ~quint64(0);
    RequestGeneration m_brandOrCategoryLoads{RequestGeneration::sameForAnyone};
    // The brand or category whose products brandOrCategoryProductList holds.
    QString m_brandOrCategoryKey;
    RequestGeneration m_homeCategoryLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_recommendedLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_justForYouLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_findWhatYouNeedLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_mostDemandedLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_clearanceLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_clearanceSearchLoads{RequestGeneration::sameForAnyone};
    quint64 m_clearanceSearchAdopted = ~quint64(0);
    std::optional<ClearanceSearchQuery> m_clearanceSearchQuery;
    RequestGeneration m_relatedLoads{RequestGeneration::sameForAnyone};
    // The key whose translation `title` was made of, and that text; none when the title
    // came from elsewhere.
    std::optional<QString> m_titleKey;
    QString m_titleText;
};
