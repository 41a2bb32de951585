#pragma once
#include "common/basewidget/navigator.h"
#include "features/product_details/product_details_routes.h"
#include "features/shop/shop_routes.h"
#include "common/models/product.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class BottomCartWidget;
class ChangeNotifier;
class CustomAppBar;
class ProductDetailsController;
class ProductImageWidget;
class ProductShopInfoWidget;
class YoutubeVideoWidget;
class ProductSpecificationWidget;
class ProductTitleWidget;
class QLabel;
class QPushButton;
class TitleRowWidget;
struct ConfigModel;
class QScrollArea;
class QVBoxLayout;

// One product's page: the pictures, the title block, the two tabs (specification with
// the shop card and the promise block, or reviews), the shop's other products and the
// related ones, and the bottom bar. Every section bound to the record draws only the
// record of this page's product.
class ProductDetailsScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    static constexpr int kMaxBodyWidth = 960;

    explicit ProductDetailsScreen(const ProductDetailsArgs &args, QWidget *parent = nullptr);

    // What the page leaves to the reviews work, filled once by the review feature's
    // module; until then the reviews tab shows the shared empty state.
    struct ReviewsHook
    {
        // Loads the product's reviews, the previous product's forgotten first when asked.
        std::function<void(qint64 productId, bool forgetPrevious)> load;
        // The reviews tab's widget over the page's product.
        std::function<QWidget *(ProductDetailsController *details)> section;
        // The reviews loaded, as the counters and the tab's badge show them.
        std::function<qint64()> loadedCount;
        // Who tells a change of the reviews.
        std::function<ChangeNotifier *()> notifier;
    };
    static ReviewsHook &reviewsHook();

    // The product lists under the page (more from the shop, related products), filled
    // once by the product details module from the product feature; until then the page
    // shows none.
    struct ProductListsHook
    {
        // Who tells a change of the related products, and of the shop's other products.
        std::function<ChangeNotifier *()> relatedNotifier;
        std::function<ChangeNotifier *()> shopNotifier;
        // None while a list is not in.
        std::function<std::optional<std::vector<Product>>()> related;
        std::function<std::optional<std::vector<Product>>()> moreFromShop;
        // Loads the related products, the previous product's forgotten first when asked.
        std::function<void(const QString &productId, bool forgetPrevious)> loadRelated;
    };
    static ProductListsHook &productListsHook();

    const ProductDetailsArgs &args() const { return m_args; }
    // Starts the page's loads again (the tab stays); the refresh awaits them.
    void loadData();
    bool handleBack() override;
    // The app bar's back: pop, else the dashboard as the only page.
    void goBack();

    bool showsShimmer() const { return m_shimmer != nullptr; }
    bool showsRecord() const { return m_title != nullptr; }
    CustomAppBar *appBar() const { return m_appBar; }
    BottomCartWidget *bottomBar() const { return m_bar; }
    ProductImageWidget *imageWidget() const { return m_image; }
    ProductTitleWidget *titleWidget() const { return m_title; }
    // The product's instalment offer; none when it has none.
    // An InstallmentViews::productCard.
    QWidget *installmentCard() const { return m_installment; }
    ProductSpecificationWidget *specification() const { return m_specification; }
    ProductShopInfoWidget *shopInfo() const { return m_shop; }
    YoutubeVideoWidget *videoSection() const { return m_video; }
    QPushButton *specificationTab() const { return m_specTab; }
    QPushButton *reviewsTab() const { return m_reviewTab; }
    QWidget *reviewSlot() const { return m_reviewSlot; }
    QLabel *reviewsBadge() const { return m_reviewBadge; }
    TitleRowWidget *viewAllTitle() const { return m_viewAll; }
    // The shop that the view-all link opens, for the record and the configuration.
    static TopSellerProductArgs shopArgs(const ProductDetailsModel &record, const ConfigModel *config);
    void openShop();
    // The grids of ShopViews::productGrid.
    QWidget *moreFromShop() const { return m_moreFromShop; }
    QWidget *relatedProducts() const { return m_related; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Shown { nothing, loading, record, noRecord };

    // The page's refresh: its loads again, until the product's own answer is in.
    QCoro::Task<> refreshPage();

    bool holdsOwnRecord() const;
    void scheduleRedraw();
    void redraw();
    void buildSections();
    QPushButton *makeTab(const char *key, const QString &name);
    QWidget *tabColumn(QPushButton *tab, QLabel *badge);
    void buildTabContent();
    void buildLists();
    void updateCounts();
    void placeBar();
    void onTopChanged();
    void leaveToDashboardIfFromNotification();

    ProductDetailsArgs m_args;
    QPointer<ProductDetailsController> m_details;
    // Who tells changes of the related products and of the shop's other products.
    QPointer<ChangeNotifier> m_products;
    QPointer<ChangeNotifier> m_sellerProducts;
    QPointer<Navigator> m_navigator;
    bool m_redrawPending = false;
    Shown m_shown = Shown::nothing;
    // A refresh of the record on show runs: the page keeps it until the answer has come.
    bool m_refreshing = false;
    bool m_tabIsReviews = false;

    CustomAppBar *m_appBar;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_column;
    QVBoxLayout *m_barSlot;
    QWidget *m_shimmer = nullptr;
    QWidget *m_sections = nullptr;
    ProductImageWidget *m_image = nullptr;
    ProductTitleWidget *m_title = nullptr;
    QWidget *m_installment = nullptr;
    QPushButton *m_specTab = nullptr;
    QPushButton *m_reviewTab = nullptr;
    QVBoxLayout *m_tabColumn = nullptr;
    QWidget *m_tabContent = nullptr;
    QWidget *m_reviewSlot = nullptr;
    ProductSpecificationWidget *m_specification = nullptr;
    ProductShopInfoWidget *m_shop = nullptr;
    YoutubeVideoWidget *m_video = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    bool m_listsBuilt = false;
    QList<qint64> m_listSignature;
    TitleRowWidget *m_viewAll = nullptr;
    QLabel *m_reviewBadge = nullptr;
    QWidget *m_badgeBox = nullptr;
    QWidget *m_moreFromShop = nullptr;
    QWidget *m_related = nullptr;
    BottomCartWidget *m_bar = nullptr;
};
