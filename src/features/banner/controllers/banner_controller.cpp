/*
 * Loads the banners and turns a tap on one into a page. getBannerList passes first the cached
 * answer and then the network's through adoptBanners, which sorts the elements by kind into the
 * public fields the views read, and then notifies the listeners. Tickets from m_loads keep
 * overlapping loads in order. A tap takes a separate path: clickBannerRedirect finds the target in
 * the lists it is given and pushes a route.
 */
#include "features/banner/controllers/banner_controller.h"

#include "common/basewidget/route_navigator.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "features/product/product_routes.h"
#include "features/product_details/product_details_routes.h"
#include "features/shop/shop_routes.h"
#include "helper/message_sink.h"

#include <QDebug>
#include <QPointer>
#include <array>

namespace {

// The single kinds and their slots; "Main Banner" and "Footer Banner" go to the lists.
using Slot = std::optional<BannerModel> BannerController::*;
// Pairs the kind's text in the answer with a pointer to the controller member that holds it, so a
// new single kind needs a table row and no new branch.
struct SingleKind
{
    std::string_view kind;
    Slot slot;
};
// The position in this table is also the index into the singles array in adoptBanners, so both
// arrays must keep the same size and order.
const std::array<SingleKind, 8> &singleKinds()
{
    static const std::array<SingleKind, 8> kinds{{
        {"Main Section Banner", &BannerController::mainSectionBanner},
        {"Sidebar Banner", &BannerController::sidebarBanner},
        {"Top Side Banner", &BannerController::topSideBanner},
        {"Promo Banner Middle Top", &BannerController::promoBannerMiddleTop},
        {"Promo Banner Middle Bottom", &BannerController::promoBannerMiddleBottom},
        {"Promo Banner Left", &BannerController::promoBannerLeft},
        {"Promo Banner Right", &BannerController::promoBannerRight},
        {"Promo Banner Bottom", &BannerController::promoBannerBottom},
    }};
    return kinds;
}

} // namespace

BannerController::BannerController(std::shared_ptr<BannerServiceInterface> service,
                                   std::shared_ptr<MessageSink> messages, std::shared_ptr<RouteNavigator> routes,
                                   std::function<BannerRedirectLists()> redirectLists, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)),
      m_routes(std::move(routes)), m_redirectLists(std::move(redirectLists))
{
}

BannerRedirectLists BannerController::redirectLists() const
{
    // Without a function the lists come back empty, so category, brand and shop taps open nothing.
    return m_redirectLists ? m_redirectLists() : BannerRedirectLists();
}

bool BannerController::adoptBanners(const JsonValue &body, const char *source)
{
    // An answer of the wrong shape must not wipe banners already shown, so nothing is touched
    // before this test passes.
    if (!body.isArray()) {
        qDebug() << "Banners: the" << source << "answer is no list; the banners stay as they were";
        return false;
    }
    // Sorted aside first, so listeners never see a half-sorted answer.
    std::vector<BannerModel> mains;
    std::vector<BannerModel> footers;
    std::array<std::optional<BannerModel>, 8> singles;
    int skipped = 0;
    for (const JsonValue &element : body) {
        // An element that is no object gives a value that is no string, so it is dropped by the
        // same test as a missing kind.
        const JsonValue kindValue = element.isObject() ? element["banner_type"] : JsonValue();
        if (!kindValue.isString())
            continue;
        const std::string_view kind = kindValue.stringView();
        const bool isMain = kind == "Main Banner";
        const bool isFooter = kind == "Footer Banner";
        // The table size stands for "no single kind": with 8 rows, a match leaves 0 to 7 and 8
        // means none was found.
        size_t single = singleKinds().size();
        for (size_t i = 0; i < singleKinds().size(); ++i) {
            if (singleKinds()[i].kind == kind)
                single = i;
        }
        // Unknown kinds are dropped before the record is read, so they do not count as unreadable.
        if (!isMain && !isFooter && single == singleKinds().size())
            continue;
        std::optional<BannerModel> banner = readRecord<BannerModel>(element);
        if (!banner) {
            ++skipped;
            continue;
        }
        if (isMain)
            mains.push_back(std::move(*banner));
        else if (isFooter)
            footers.push_back(std::move(*banner));
        else
            singles[single] = std::move(banner);
    }
    if (skipped > 0)
        qDebug() << "Banners:" << skipped << "unreadable banners of the" << source << "answer skipped";
    // Both lists are replaced whole, even by empty ones. An empty list then means loaded without
    // banners, unlike an absent one.
    mainBannerList = std::move(mains);
    footerBannerList = std::move(footers);
    // A slot is written when this answer holds a banner for it; otherwise it keeps the banner of
    // an earlier answer.
    for (size_t i = 0; i < singles.size(); ++i) {
        if (singles[i])
            this->*(singleKinds()[i].slot) = std::move(singles[i]);
    }
    return true;
}

QCoro::Task<void> BannerController::getBannerList()
{
    QPointer<BannerController> self(this);
    // Loads overlap (the start-up's, a refresh, a language change): once a later one's
    // answer is shown, an earlier one's row or answer changes nothing.
    const quint64 ticket = m_loads.start();
    std::optional<JsonDocument> cached = co_await m_service->getCachedResponse(BannerEndpoints::banners);
    // The controller may be gone after an await, so self is tested first; the ticket test reads a
    // member and would touch a destroyed object.
    if (!self || m_loads.isOutdated(ticket))
        co_return;
    // The cached row gives the views something to show while the network is awaited. It does not
    // mark the ticket as adopted; that is left to the network answer.
    if (cached && adoptBanners(cached->root(), "cached"))
        notifyListeners();

    ApiResponse response = co_await m_service->getList();
    if (!self || m_loads.isOutdated(ticket))
        co_return;
    // On failure the error goes to the message sink and the banners from the cache or an earlier
    // load stay.
    if (!response.isOk()) {
        if (m_messages)
            ApiChecker::checkApi(*m_messages, response);
        co_return;
    }
    if (!adoptBanners(response.body(), "network"))
        co_return;
    // Marked before the next await, so an older load resuming meanwhile finds itself outdated.
    m_loads.adopted(ticket);
    // The new main list may be shorter than the old one, so the carousel goes back to its first
    // page.
    currentIndex = 0;
    // Only an answer that was adopted is stored. Listeners hear of the new banners after this
    // write has ended, whether or not it succeeded.
    const bool stored = co_await m_service->cacheResponse(BannerEndpoints::banners, *response.response);
    Q_UNUSED(stored);
    if (!self)
        co_return;
    notifyListeners();
}

// Opens the page for a banner's target, or does nothing when the type is absent or unknown or the
// target cannot be found. No list is loaded here.
void BannerController::clickBannerRedirect(const BannerRedirectLists &lists, std::optional<qint64> resourceId,
                                           const std::optional<Product> &product,
                                           const std::optional<QString> &resourceType)
{
    if (!m_routes || !resourceType)
        return;
    const QString &type = *resourceType;
    if (type == QLatin1String("category") || type == QLatin1String("brand")) {
        const bool isBrand = type == QLatin1String("brand");
        std::optional<QString> name;
        if (isBrand && lists.brands) {
            for (const std::shared_ptr<BrandModel> &brand : *lists.brands) {
                if (brand && brand->id == resourceId) {
                    name = brand->name;
                    break;
                }
            }
        } else if (!isBrand && lists.categories) {
            for (const CategoryModel &category : *lists.categories) {
                if (category.id == resourceId) {
                    name = category.name;
                    break;
                }
            }
        }
        // The page needs a name as well as an id, and the name comes from the list: an id that is
        // not listed, or a list not loaded, opens nothing.
        if (!name || !resourceId)
            return;
        m_routes->pushNamed(ProductRoutes::brandAndCategoryProduct,
                            BrandAndCategoryProductArgs{isBrand, QString::number(*resourceId), *name});
    } else if (type == QLatin1String("product")) {
        if (!product)
            return;
        // Products come with the banner itself, so no list is searched. A missing id is passed on
        // as 0 and a missing slug as an empty string.
        m_routes->pushNamed(ProductDetailsRoutes::productDetails,
                            ProductDetailsArgs{product->id.value_or(0), product->slug.value_or(QString()), false});
    } else if (type == QLatin1String("shop")) {
        if (!lists.shopPage || !resourceId)
            return;
        if (std::optional<TopSellerProductArgs> shop = lists.shopPage(*resourceId))
            m_routes->pushNamed(ShopRoutes::topSellerProduct, *shop);
    }
}

void BannerController::setCurrentIndex(int index)
{
    currentIndex = index;
    notifyListeners();
}

void BannerController::onChangeFooterBannerIndex(int index)
{
    footerBannerIndex = index;
    notifyListeners();
}

#include "moc_banner_controller.cpp"
