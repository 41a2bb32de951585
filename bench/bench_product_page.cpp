// The product page with a rich record, offscreen at 400 x 860 and 1280 x 800: a shirt
// with 12 pictures, 20 variations, a long HTML description, 7 reviews, 30 related
// products and 10 more from its shop, served by a fake backend on 127.0.0.1.
//
// It prints the time from the details answer to the first paint of the page, then the
// frames of a scroll from top to bottom (a frame: one step of the scroll bar, the events
// it causes and a repaint of the window): the longest, the 99th percentile and how many
// were over 16 ms (goal: none).
//
// With "--cpu-load" it runs beside one busy thread per core (see CpuLoad), "--cpu-load=N"
// beside N; the machine's load is printed with the figures either way.
//
//   bench_product_page [step px] [--cpu-load[=N]]      (default 40)
#include "fake_backend.h"
#include "helper/json_full.h"
#include "sample_catalogue.h"
#include "screen_test_program.h"
#include "support/cpu_load.h"
#include "test_env.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/shop/widgets/shop_more_product_view_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

// The sample catalogue must hold a details record with this slug: richRecord() builds on that
// record and its pictures, and run() opens the page with it.
const QString kSlug = QStringLiteral("classic-oxford-shirt-453d70");

// Starts from the catalogue's own record and replaces only the fields that make the page heavy, so
// the id and the other fields stay those of the sample product.
Json richRecord()
{
    Json record;
    for (const Json &product : SampleCatalogue::products("details", QStringLiteral("en"))) {
        if (product.value("slug", std::string()) == kSlug.toStdString())
            record = product;
    }
    const std::string origin = SampleCatalogue::origin().toStdString();
    // Copied before the field is overwritten below. The list must not be empty, since the index is
    // taken modulo its size: with 5 pictures, entry 7 is picture 2 again.
    const Json images = record["images_full_url"];
    Json many = Json::array();
    for (int i = 0; i < 12; ++i) {
        Json image = images.at(size_t(i) % images.size());
        many.push_back(image);
    }
    record["images_full_url"] = many;
    Json variations = Json::array();
    // Each variation has its own type, price and sku: the last one is V19 at price 39, with sku
    // S19.
    for (int i = 0; i < 20; ++i)
        variations.push_back({{"type", "V" + std::to_string(i)}, {"price", 20 + i}, {"sku", "S" + std::to_string(i)}, {"qty", 5}});
    record["variation"] = variations;
    std::string html;
    for (int i = 0; i < 60; ++i)
        html += "<h3>Part " + std::to_string(i) + "</h3><p>Woven from long-staple cotton, <b>pre-washed</b> and "
                "finished by hand; see <a href=\"https://example.com/care\">care notes</a>.</p><ul><li>Button-down "
                "collar</li><li>Chest pocket</li></ul>";
    record["details"] = html;
    Json reviews = Json::array();
    // The reviews carry the record's own id as their product; their ids run from 1 to 7 and their
    // customers from 2 to 8.
    for (int i = 0; i < 7; ++i)
        reviews.push_back({{"id", i + 1}, {"product_id", record["id"]}, {"customer_id", i + 2}, {"comment", "Fits well"}, {"rating", 4}});
    record["reviews"] = reviews;
    record["reviews_count"] = 7;
    return record;
}

// Goes round the catalogue when it has fewer than `count` products, so entries may repeat with the
// same id: with 12 products, entry 13 is product 1. The catalogue must not be empty.
Json productList(int count)
{
    const std::vector<Json> products = SampleCatalogue::products("list", QStringLiteral("en"));
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(products.at(size_t(i) % products.size()));
    return list;
}

// What one window size gave, in milliseconds. The frames stay in scroll order; firstPaintMs is -1
// when no details answer was seen.
struct Frames
{
    double firstPaintMs = 0;
    std::vector<double> frames;
};

Frames run(FakeBackend &backend, QSize size, int step)
{
    Frames out;
    Navigator *nav = ScreenTestProgram::freshNavigator(backend);
    // Every answer is registered before the page is pushed, because opening it is what sends the
    // requests.
    SampleCatalogue::servePictures(backend);
    const Json record = richRecord();
    backend.onJson("GET", QStringLiteral("/api/v1/products/details/*"), record);
    backend.onJson("GET", QStringLiteral("/api/v1/products/related-products/*"), productList(30));
    backend.onJson("GET", QStringLiteral("/api/v1/seller/*"),
                   {{"total_size", 10}, {"limit", 10}, {"offset", 1}, {"products", productList(10)}});
    backend.onJson("GET", QStringLiteral("/api/v1/products/counter/*"), {{"order_count", 3}, {"wishlist_count", 7}});
    backend.onJson("GET", QStringLiteral("/api/v1/products/social-share-link/*"), "https://sample.qorvel.invalid/p");
    backend.onJson("GET", QStringLiteral("/api/v1/cart"), Json::array());
    nav->resize(size);
    nav->show();
    ProductDetailsController *details = navigatorKey.currentContext()->read<ProductDetailsController>();
    QElapsedTimer answer;
    // Connected before the push, so that the answer cannot be missed. The timer is invalid until
    // started, so only the first change that finds a model starts it and later ones leave it
    // running.
    QObject::connect(details, &ChangeNotifier::changed, nav, [&answer, details] {
        if (!answer.isValid() && details->productDetailsModel)
            answer.start();
    });
    nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{record["id"].get<qint64>(), kSlug, false});
    auto *page = qobject_cast<ProductDetailsScreen *>(nav->topPage());
    // Events are handled while waiting, up to 10 s. A timeout is only reported; the measurement
    // goes on.
    if (!QTest::qWaitFor([&] { return page->showsRecord(); }, 10000))
        std::fprintf(stderr, "the page never showed its record\n");
    // repaint() paints before it returns, so the time read next includes the painting.
    nav->repaint();
    out.firstPaintMs = answer.isValid() ? answer.nsecsElapsed() / 1e6 : -1;
    // The lists come in; then the scroll.
    const bool listsCame = QTest::qWaitFor([&] {
        const auto *related = qobject_cast<ShopProductGrid *>(page->relatedProducts());
        const auto *more = qobject_cast<ShopProductGrid *>(page->moreFromShop());
        return related && !related->isLoading() && more && !more->isLoading();
    }, 10000);
    if (!listsCame)
        std::fprintf(stderr, "the lists never came\n");
    QScrollBar *bar = page->scrollArea()->verticalScrollBar();
    // The maximum is read again at each step, so a page that grows is followed down. The last step
    // may stop short of the bottom: with 40 px and a maximum of 1010 it is 1000. `step` must be
    // positive or the loop never ends.
    for (int value = 0; value <= bar->maximum(); value += step) {
        QElapsedTimer frame;
        frame.start();
        bar->setValue(value);
        QCoreApplication::processEvents();
        nav->repaint();
        out.frames.push_back(frame.nsecsElapsed() / 1e6);
    }
    // Also ends the connection above, whose lambda holds a reference to the local timer.
    delete nav;
    navigatorKey.reset();
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    CpuLoad::burnIfAsked(argc, argv);
    TestEnv::isolate();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qorvel"));
    QApplication::setOrganizationName(QStringLiteral("Qorvel"));
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const CpuLoad load(CpuLoad::takeArgument(arguments));
    // Text that is not a number reads as 0 and becomes 1 px, not the default of 40.
    const int step = arguments.isEmpty() ? 40 : std::max(1, arguments.first().toInt());
    FakeBackend backend;
    if (!backend.start()) {
        std::fprintf(stderr, "the fake backend did not start\n");
        return 1;
    }
    QString error;
    if (!ScreenTestProgram::start(backend, &error)) {
        std::fprintf(stderr, "the registry did not start: %s\n", qPrintable(error));
        return 1;
    }
    // Summed over both window sizes, so one slow frame in either misses the goal.
    int over = 0;
    for (const QSize size : {QSize(400, 860), QSize(1280, 800)}) {
        Frames frames = run(backend, size, step);
        std::vector<double> sorted = frames.frames;
        std::sort(sorted.begin(), sorted.end());
        const double longest = sorted.empty() ? 0 : sorted.back();
        // The index is cut to a whole number: of 150 frames it is 148, the second longest; of 50
        // it is 49, the longest itself.
        const double p99 = sorted.empty() ? 0 : sorted.at(std::min(sorted.size() - 1, size_t(sorted.size() * 0.99)));
        const long slow = std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > 16.0; });
        over += int(slow);
        std::printf("%dx%d: answer to first paint %.1f ms; scroll %zu frames of %d px: longest %.1f ms, p99 %.1f ms, "
                    "over 16 ms: %ld\n",
                    size.width(), size.height(), frames.firstPaintMs, sorted.size(), step, longest, p99, slow);
    }
    // A missed goal is only printed; the exit code stays 0.
    std::printf("goal (no frame over 16 ms): %s; measured %s\n", over == 0 ? "met" : "missed",
                qPrintable(load.describe()));
    TestEnv::removeHome();
    return 0;
}
