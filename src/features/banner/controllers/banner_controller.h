#pragma once
#include "common/models/banner_model.h"
#include "common/models/brand_model.h"
#include "common/models/category_model.h"
#include "features/banner/domain/services/banner_service_interface.h"
#include "features/shop/shop_routes.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;
class RouteNavigator;

// The lists a tap on a banner may look its target up in, as they stand: none is
// loaded on demand. A missing list counts as a list not loaded.
struct BannerRedirectLists
{
    const std::vector<CategoryModel> *categories = nullptr;
    const std::vector<std::shared_ptr<BrandModel>> *brands = nullptr;
    // The page of a seller in the list of all sellers; none when the list lacks it.
    std::function<std::optional<TopSellerProductArgs>(qint64 sellerId)> shopPage;
};

// The banners of every kind: the main and footer carousels' lists, the single slots of
// the home layouts, the carousels' pages, and what a tap on a banner opens.
class BannerController final : public ChangeNotifier
{
    Q_OBJECT
public:
    // `redirectLists` gives the lists of the run (the banner module gathers them from the
    // features that hold them); none: no list loaded.
    BannerController(std::shared_ptr<BannerServiceInterface> service, std::shared_ptr<MessageSink> messages,
                     std::shared_ptr<RouteNavigator> routes, std::function<BannerRedirectLists()> redirectLists = {},
                     QObject *parent = nullptr);

    // Absent: nothing loaded yet (the carousels show their placeholder).
    std::optional<std::vector<BannerModel>> mainBannerList;
    std::optional<std::vector<BannerModel>> footerBannerList;
    std::optional<BannerModel> mainSectionBanner;
    std::optional<BannerModel> sidebarBanner;
    std::optional<int> currentIndex;
    std::optional<int> footerBannerIndex;
    std::optional<BannerModel> promoBannerMiddleTop;
    std::optional<BannerModel> promoBannerRight;
    std::optional<BannerModel> promoBannerMiddleBottom;
    std::optional<BannerModel> promoBannerLeft;
    std::optional<BannerModel> promoBannerBottom;
    std::optional<BannerModel> topSideBanner;

    // The cached row first, then the network. A single slot is only ever overwritten.
    // A load whose answer comes after a later load's was shown changes nothing.
    QCoro::Task<void> getBannerList();
    // The lists a tap looks its target up in now.
    BannerRedirectLists redirectLists() const;
    void clickBannerRedirect(const BannerRedirectLists &lists, std::optional<qint64> resourceId,
                             const std::optional<Product> &product, const std::optional<QString> &resourceType);
    void setCurrentIndex(int index);
    void onChangeFooterBannerIndex(int index);

private:
    // Sorts an answer into place when every banner the lists and slots take reads;
    // an element that does not read is skipped. False when the answer is no list.
    bool adoptBanners(const JsonValue &body, const char *source);

    std::shared_ptr<BannerServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<RouteNavigator> m_routes;
    std::function<BannerRedirectLists()> m_redirectLists;
    AnswerSequence m_loads{RequestGeneration::sameForAnyone};
};
