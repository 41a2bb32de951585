// The product grid as a shopper scrolls it on a desktop: a paged list of product cards
// in a four-column staggered grid, 1280 x 800, offscreen, pages of 10 fetched over HTTP
// from the sample catalogue (served here) with 500 distinct picture addresses, scrolled
// step by step down to the 500th product.
//
// It prints the longest frame and the 99th percentile (a frame: one scroll step, the
// events it causes and a repaint of the window; goal: none over 16 ms) and the resident
// memory after the run (goal: under 150 MB). The first page's paint, the page appearing,
// is timed on its own before the scrolling starts.
//
// The shop runs in a child process (this program started again with --serve), as a
// real shop is elsewhere: its answers and pictures are built on its own time and in its
// own memory, so neither counts as the grid's.
//
// With "search" the grid is the product search's: pages of 20 asked for with the
// search's POST body, while the list still counts pages of ten (so it also asks past
// the last page, as the search screen does).
//
// With "featured" the grid is the featured products' page of the program itself (its
// registry, product controller and list screen), which pages as its scroll area
// reaches the end.
//
// With "shop" the grid is a shop page's all-products list (ShopProductViewList) in a
// page-wide scroll area, on the program's registry and seller product controller,
// asking for the shop's pages ten at a time as the page reaches its end.
//
// With "--cpu-load" it runs beside one busy thread per core (see CpuLoad), "--cpu-load=N"
// beside N; the machine's load is printed with the figures either way.
//
//   bench_product_grid [step px] [search|featured|shop] [--cpu-load[=N]]      (default 40)
#include "fake_backend.h"
#include "helper/json_full.h"
#include "support/cpu_load.h"
#include "support/screen_frames.h"
#include "sample_catalogue.h"
#include "test_env.h"

#include "common/basewidget/network_image_cache.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/staggered_grid_view.h"
#include "common/basewidget/widget_style.h"
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/shop/widgets/shop_product_view_list.h"
#include "common/models/product_model.h"
#include "features/product/screens/all_product_screen.h"
#include "features/product/widgets/product_list_widget.h"
#include "utill/app_constants.h"
#include "features/search_product/domain/repositories/search_product_repository.h"
#include "features/product/widgets/product_widget.h"
#include "theme/app_fonts.h"
#include "theme/controllers/theme_controller.h"
#include "theme/light_theme.h"

#include <QApplication>
#include <QProcess>
#include <QCoro/QCoroNetworkReply>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QUrlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kProducts = 500;
constexpr int kPageSize = 10;
constexpr int kSearchPageSize = 20;
constexpr int kColumns = 4;

// The list's owner: the products so far, the grid and the paged list.
struct GridOwner
{
    QNetworkAccessManager network;
    QString baseUrl;
    std::vector<Product> products;
    StaggeredGridView *grid = nullptr;
    PaginatedListView *list = nullptr;
    int lastPage = 0;
    bool search = false;
};

QCoro::Task<void> loadPage(GridOwner *owner, std::optional<int> page)
{
    const int offset = page.value_or(1);
    QNetworkReply *reply = nullptr;
    if (owner->search) {
        QNetworkRequest request(QUrl(owner->baseUrl + QStringLiteral("/api/v1/products/filter")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        const Json body = SearchProductRepository::searchBody(QString(), SearchFilters(), offset, QStringLiteral("all"));
        reply = owner->network.post(request, QByteArray::fromStdString(body.dump()));
    } else {
        QUrl url(owner->baseUrl + QStringLiteral("/api/v1/products/latest"));
        url.setQuery(QStringLiteral("limit=%1&offset=%2").arg(kPageSize).arg(offset));
        reply = owner->network.get(QNetworkRequest(url));
    }
    co_await reply;
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    const std::optional<JsonDocument> document = JsonDocument::parse(body);
    const std::optional<ProductModel> model = document ? readRecord<ProductModel>(*document) : std::nullopt;
    if (!model || !model->products)
        co_return;
    owner->products.insert(owner->products.end(), model->products->begin(), model->products->end());
    owner->lastPage = offset;
    owner->grid->setItemCount(int(owner->products.size()));
    owner->list->setPaging(int(model->total_size.value_or(0)), offset);
}

// A page of the catalogue, 500 products long: the sample products over and over,
// each copy with an id and a picture address of its own.
Json pageOf(int offset, int limit)
{
    static const std::vector<Json> all = SampleCatalogue::products("list", QStringLiteral("en"));
    Json page = Json::object();
    page["total_size"] = kProducts;
    page["limit"] = limit;
    page["offset"] = offset;
    Json list = Json::array();
    for (int i = (offset - 1) * limit; i < std::min(kProducts, offset * limit); ++i) {
        Json product = all[size_t(i) % all.size()];
        product["id"] = 10000 + i;
        if (product["thumbnail_full_url"].is_object() && product["thumbnail_full_url"]["path"].is_string())
            product["thumbnail_full_url"]["path"] =
                product["thumbnail_full_url"]["path"].get<std::string>() + "?copy=" + std::to_string(i);
        list.push_back(product);
    }
    page["products"] = list;
    return page;
}

FakeResponse answerPage(const RecordedRequest &request)
{
    return FakeResponse::json(pageOf(std::max(1, request.queryValue(QStringLiteral("offset")).toInt()), kPageSize));
}

// The search's pages: the body's page number, twenty at a time.
FakeResponse answerSearchPage(const RecordedRequest &request)
{
    const Json body = request.json();
    const int offset = body.is_object() && body.value("offset", Json(1)).is_number_integer() ? body["offset"].get<int>() : 1;
    return FakeResponse::json(pageOf(std::max(1, offset), kSearchPageSize));
}

// The shop's side: serves the pages and pictures and prints its address on stdout.
int serve(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeBackend backend;
    if (!backend.start())
        return 1;
    backend.on("GET", QStringLiteral("/api/v1/products/latest"), answerPage);
    backend.on("GET", QStringLiteral("/api/v1/products/featured"), answerPage);
    backend.on("GET", QStringLiteral("/api/v1/seller/*"), answerPage);
    backend.on("POST", QStringLiteral("/api/v1/products/filter"), answerSearchPage);
    SampleCatalogue::servePictures(backend);
    std::printf("%s\n", qPrintable(backend.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    CpuLoad::burnIfAsked(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--serve")
        return serve(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The picture cache goes to a folder of this run, not the user's.
    QTemporaryDir home;
    for (const char *variable : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        qputenv(variable, (home.path() + QLatin1Char('/') + QLatin1String(variable)).toUtf8());
    QApplication app(argc, argv);
    int step = 40;
    bool search = false;
    bool featured = false;
    bool shopGrid = false;
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const CpuLoad load(CpuLoad::takeArgument(arguments));
    for (const QString &argument : std::as_const(arguments)) {
        if (argument == QLatin1String("search"))
            search = true;
        else if (argument == QLatin1String("featured"))
            featured = true;
        else if (argument == QLatin1String("shop"))
            shopGrid = true;
        else
            step = std::max(1, argument.toInt());
    }
    AppFonts::loadApplicationFonts();
    ThemeController::applyToApplication(light());

    QProcess shop;
    shop.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    shop.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve")});
    if (!shop.waitForReadyRead(30000)) {
        std::fprintf(stderr, "bench_product_grid: the shop did not start\n");
        return 1;
    }
    const QString baseUrl = QString::fromUtf8(shop.readLine().trimmed());
    NetworkImageCache::instance()->clearDisk();
    NetworkImageCache::instance()->clearMemory();

    GridOwner owner;
    owner.baseUrl = baseUrl;
    owner.search = search;
    QScrollArea ownArea;
    // What the frame loop reads of either grid.
    QScrollArea *scrollArea = &ownArea;
    std::function<size_t()> loaded = [&owner] { return owner.products.size(); };
    std::function<bool()> pageLoading = [&owner] { return owner.list->isLoading(); };
    std::function<int()> cardWidgets = [&owner] { return owner.grid->widgetCount(); };
    std::function<int()> pagesLoaded = [&owner] { return owner.lastPage; };
    std::unique_ptr<AllProductScreen> screen;
    ShopProductViewList *shopList = nullptr;
    if (featured || shopGrid) {
        SettingsStore store(SettingsStore::defaultPath());
        store.setString(QString::fromLatin1(AppConstants::baseUrlKey), baseUrl);
        store.sync();
        QString error;
        if (!QCoro::waitFor(::init(&error))) {
            std::fprintf(stderr, "bench_product_grid: the registry did not start: %s\n", qPrintable(error));
            return 1;
        }
        auto *navigator = new Navigator;
        navigatorKey.attach().setNavigator(navigator);
    }
    if (shopGrid) {
        SellerProductController *products = navigatorKey.currentContext()->read<SellerProductController>();
        QScrollArea &area = ownArea;
        area.setWidgetResizable(true);
        area.setFrameShape(QFrame::NoFrame);
        area.resize(1280, 800);
        shopList = new ShopProductViewList(&area, 7);
        area.setWidget(shopList);
        area.show();
        QCoro::waitFor(products->getSellerProductList(QStringLiteral("7"), 1));
        loaded = [products] {
            return products->sellerProductModel && products->sellerProductModel->products
                       ? products->sellerProductModel->products->size()
                       : size_t(0);
        };
        pageLoading = [shopList] { return shopList->isLoading(); };
        cardWidgets = [shopList] { return shopList->grid() ? shopList->grid()->widgetCount() : 0; };
        pagesLoaded = [products] {
            return products->sellerProductModel ? int(products->sellerProductModel->offset) : 0;
        };
    } else if (featured) {
        ProductController *products = navigatorKey.currentContext()->read<ProductController>();
        screen = std::make_unique<AllProductScreen>(ProductType::featuredProduct);
        screen->resize(1280, 800);
        screen->show();
        QCoro::waitFor(products->getFeaturedProductList(QStringLiteral("1")));
        scrollArea = screen->scrollArea();
        loaded = [products] { return products->featuredProductList ? products->featuredProductList->size() : size_t(0); };
        pageLoading = [products] { return products->isLoading; };
        cardWidgets = [&screen] { return screen->list()->grid()->widgetCount(); };
        pagesLoaded = [products] { return products->featuredPages().adopted(); };
    } else {
        QScrollArea &area = ownArea;
        area.setWidgetResizable(true);
        area.setFrameShape(QFrame::NoFrame);
        area.resize(1280, 800);

        owner.grid = new StaggeredGridView(
            {.crossAxisCount = kColumns,
             .mainAxisSpacing = 12,
             .crossAxisSpacing = 12,
             .padding = QMargins(16, 16, 16, 16),
             .itemHeight = [](int, int width) { return ProductWidget::cardHeight(width, 2, false); },
             .createItem = [] { return new ProductWidget(Product{}, 2, false); },
             .bindItem = [&owner](QWidget *item,
                                  int index) { static_cast<ProductWidget *>(item)->setProduct(owner.products[size_t(index)]); },
             .releaseItem = [](QWidget *item) { static_cast<ProductWidget *>(item)->release(); }});
        owner.list = new PaginatedListView({.scrollController = &area,
                                            .onPaginate = [&owner](std::optional<int> page) { return loadPage(&owner, page); },
                                            .totalItems = std::nullopt,
                                            .offset = 1,
                                            .itemView = owner.grid});
        area.setWidget(owner.list);
        area.show();
        QCoro::waitFor(loadPage(&owner, 1));
    }

    // The first page's own paint is the page appearing, not a scroll step: it is timed
    // on its own, before the scrolling starts.
    QElapsedTimer firstPaint;
    firstPaint.start();
    QCoreApplication::processEvents();
    scrollArea->viewport()->repaint();
    const double firstPaintMs = double(firstPaint.nsecsElapsed()) / 1e6;

    QElapsedTimer wall;
    wall.start();
    std::vector<double> frames;
    QScrollBar *bar = scrollArea->verticalScrollBar();
    QElapsedTimer frame;
    int stalls = 0;
    while (wall.elapsed() < 300000) {
        const bool atEnd = bar->value() >= bar->maximum();
        if (atEnd) {
            if (loaded() >= size_t(kProducts))
                break;
            // The next page is on its way: wait for it outside the frames.
            QElapsedTimer wait;
            wait.start();
            const size_t before = loaded();
            bool nudged = false;
            while (loaded() == before && wait.elapsed() < 10000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                // The last page came while the view already sat at the very end: a
                // shopper's wheel moves it up and back, which asks for the next one.
                if (!nudged && !pageLoading() && wait.elapsed() > 200) {
                    nudged = true;
                    bar->setValue(bar->maximum() - 1);
                    bar->setValue(bar->maximum());
                }
            }
            if (loaded() == before && ++stalls > 3)
                break;
            QCoreApplication::processEvents();
            continue;
        }
        frame.start();
        bar->setValue(std::min(bar->maximum(), bar->value() + step));
        QCoreApplication::processEvents();
        scrollArea->viewport()->repaint();
        frames.push_back(double(frame.nsecsElapsed()) / 1e6);
    }
    // Let the last pictures arrive.
    QElapsedTimer settle;
    settle.start();
    while (NetworkImageCache::instance()->downloadsInFlight() > 0 && settle.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();

    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const double longest = sorted.empty() ? 0 : sorted.back();
    const double p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(sorted.size() * 0.99))];
    const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    int over = 0;
    for (double f : frames)
        over += f > 16.0 ? 1 : 0;
    std::printf("%s: %zu products, %d pages, %zu frames of %d px, %d card widgets\n",
                featured ? "featured products page" : shopGrid ? "shop all-products grid" : search ? "search grid (pages of 20)" : "product grid",
                loaded(), pagesLoaded(), frames.size(), step, cardWidgets());
    std::printf("first page painted: %.2f ms\n", firstPaintMs);
    std::printf("frame ms: median %.2f, p99 %.2f, longest %.2f, over 16 ms: %d (goal: none)\n", median, p99, longest,
                over);
    std::printf("pictures fetched: %d\n", NetworkImageCache::instance()->networkRequestCount());
    std::printf("resident memory after: %.1f MB (goal: under 150 MB)\n", residentMegabytes());
    std::printf("goal (no frame over 16 ms): %s; measured %s\n", over == 0 ? "met" : "missed",
                qPrintable(load.describe()));
    shop.kill();
    shop.waitForFinished();
    const bool complete = loaded() >= size_t(kProducts);
    screen.reset();
    return complete ? 0 : 1;
}
