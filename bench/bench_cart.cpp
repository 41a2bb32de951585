// The cart screen of a signed-in customer, offscreen at 1280 x 800 and 400 x 800: a cart
// of 60 lines in 10 shops beside an empty cart (and, for the quantity change, a cart of
// one line: the least a quantity can change in), served over HTTP by a process of its
// own (the sample shop's configuration, sign-in, pictures and shipping methods, and a
// cart made here), so that none of the shop's work lands in the program's time.
//
// Each round opens the cart page with nothing cached and measures:
//   - the answer to the painted screen: from the cart's answer reaching the program to
//     the window painted with its groups (or, for the empty cart, its empty view);
//   - the screen settling: the frames (the events that come and a repaint of the window)
//     after that paint until every request it started (the shops' shipping methods) has
//     been answered and drawn;
//   - a quantity change: from a tap on the first line's plus to the window painted with
//     the new total under the list (two answers of the shop on the way: the change's and
//     the cart's), and its frames.
// It prints the medians of the rounds, the ratios of the full cart to the empty one (the
// one-line one for the quantity change), and its goals with whether they were met: the
// painted screen and the new total each within 100 ms (what reads as at once), and no
// frame over 16 ms while the screen settles or the quantity changes.
//
// With "--cpu-load" it runs beside one busy thread per core (see CpuLoad), "--cpu-load=N"
// beside N; the machine's load is printed with the figures either way.
//
//   bench_cart [rounds] [--cpu-load[=N]]      (default 5 rounds)
#include "sample_catalogue.h"
#include "sample_modules.h"
#include "sample_shop.h"
#include "sample_shop_fixture.h"
#include "support/cpu_load.h"
#include "support/program_run.h"
#include "support/screen_frames.h"
#include "test_env.h"
#include "test_window.h"

#include "app_context.h"
#include "common/basewidget/shrink_to_fit_label.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/cart/cart_routes.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/screens/cart_screen.h"
#include "features/cart/widgets/cart_quantity_button.h"
#include "features/cart/widgets/cart_total_summary_widget.h"
#include "features/cart/widgets/cart_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/responsive_helper.h"
#include "utill/app_constants.h"
#include "theme/controllers/theme_controller.h"
#include "theme/light_theme.h"

#include <QApplication>
#include <QDateTime>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int kLines = 60;
constexpr int kShops = 10;

// The bench's cart, the same for every owner: `lines` lines spread over `shops` of the
// catalogue's sellers (as many lines in each, the remainder in the first ones), each
// line a physical product in stock with its own id.
struct BenchCart
{
    int lines = 0;
    int shops = 1;
    std::map<qint64, qint64> quantities; // by line id

    Json answer() const
    {
        static const std::vector<Json> products = SampleCatalogue::products("list", QStringLiteral("en"));
        std::vector<const Json *> inStock;
        for (const Json &product : products)
            if (product.value("product_type", std::string()) == "physical" && product.value("current_stock", 0) > 0)
                inStock.push_back(&product);
        const Json &sellers = SampleCatalogue::source()["sellers"];
        const std::string stamp =
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString();
        Json cart = Json::array();
        for (int i = 0; i < lines; ++i) {
            const int shop = i % shops;
            const Json &seller = sellers.at(size_t(shop) % sellers.size());
            const qint64 sellerId = seller.value("id", qint64(shop + 1));
            const Json shopRecord = SampleCatalogue::inLanguage(seller["seller"]["shop"], QStringLiteral("en"));
            const Json &product = *inStock.at(size_t(i * 7) % inStock.size());
            const qint64 id = 9000 + i;
            const auto quantity = quantities.find(id);
            Json line = Json::object();
            line["id"] = id;
            line["customer_id"] = 1;
            line["cart_group_id"] = "cg-bench-seller-" + std::to_string(sellerId);
            line["product_id"] = product["id"];
            line["product_type"] = "physical";
            line["digital_product_type"] = nullptr;
            line["color"] = nullptr;
            line["choices"] = Json::object();
            line["variations"] = Json::object();
            line["variant"] = "";
            line["quantity"] = quantity == quantities.end() ? 1 : quantity->second;
            line["price"] = product.value("unit_price", 10.0);
            line["tax"] = 0.5;
            line["discount"] = i % 3 == 0 ? 1.25 : 0.0;
            line["tax_model"] = i % 2 ? "include" : "exclude";
            line["is_checked"] = 1;
            line["slug"] = product["slug"];
            line["name"] = product["name"];
            line["thumbnail"] = product["thumbnail"];
            line["seller_id"] = std::to_string(sellerId);
            line["seller_is"] = "seller";
            line["shop_info"] = shopRecord.value("name", Json(""));
            line["shipping_cost"] = 2.5;
            line["shipping_type"] = "order_wise";
            line["is_guest"] = 0;
            line["created_at"] = stamp;
            line["updated_at"] = stamp;
            line["product"] = {{"id", product["id"]},
                               {"name", product["name"]},
                               {"minimum_order_qty", 1},
                               {"total_current_stock", 1000},
                               {"thumbnail_full_url", product["thumbnail_full_url"]}};
            line["minimum_order_amount_info"] = seller["seller"].value("minimum_order_amount", Json(0));
            line["free_delivery_order_amount"] = {{"status", 1},
                                                  {"amount", 150},
                                                  {"percentage", 40},
                                                  {"shipping_cost_saved", 0},
                                                  {"amount_need", 90}};
            line["shop"] = shopRecord;
            line["is_product_available"] = 1;
            line["choice_options"] = Json::array();
            cart.push_back(std::move(line));
        }
        return cart;
    }
};

// The shop's side: the sample shop's configuration, sign-in, pictures and shipping
// methods, and the bench's cart in place of the sample carts. "POST /bench/cart" with
// {"lines": n, "shops": m} sets the cart. Prints its address on stdout.
int serve(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeBackend backend(SampleShopFixture::dataDir());
    SampleShop shop(backend, SampleShopFixture::dataDir(), {});
    for (auto module : {registerConfig, registerCataloguePictures, registerAuth, registerCart})
        module(backend, shop);
    auto cart = std::make_shared<BenchCart>();
    backend.on("POST", QStringLiteral("/bench/cart"), [cart](const RecordedRequest &request) {
        const Json body = request.json();
        cart->lines = body.value("lines", 0);
        cart->shops = std::max(1, body.value("shops", 1));
        cart->quantities.clear();
        return FakeResponse::json({{"lines", cart->lines}});
    });
    backend.on("GET", QStringLiteral("/api/v1/cart"), [cart](const RecordedRequest &) {
        return FakeResponse::json(cart->answer());
    });
    backend.on("POST", QStringLiteral("/api/v1/cart/update"), [cart](const RecordedRequest &request) {
        const Json body = request.json();
        const qint64 key = body.value("key", qint64(0));
        const qint64 quantity = body.value("quantity", qint64(1));
        cart->quantities[key] = quantity;
        return FakeResponse::json({{"status", 1}, {"qty", quantity}, {"message", "Quantity updated"}});
    });
    return serveUntilKilled(backend);
}

// Asks the shop's process for a cart of `lines` in `shops`, waiting for its answer.
bool setCart(const QString &baseUrl, int lines, int shops)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(baseUrl + QStringLiteral("/bench/cart")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const Json body{{"lines", lines}, {"shops", shops}};
    QNetworkReply *reply = network.post(request, QByteArray::fromStdString(body.dump()));
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
        return false;
    const bool ok = reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return ok;
}

struct Opening
{
    double answerToPaint = -1; // ms
    std::vector<double> settling;
};

struct QuantityChange
{
    double tapToPaint = -1; // ms
    std::vector<double> frames;
};

// Settles what the program has under way (requests, posted events) outside any figure.
void settle(QWidget &window, AnswerTimes &answers)
{
    std::vector<double> ignored;
    framesUntil(window, [&answers] { return answers.inFlight() == 0; }, ignored, 30000);
    frame(window);
}

// Opens the cart page with nothing cached and measures its opening.
Opening open(TestWindow &window, const QElapsedTimer &clock, AnswerTimes &answers, bool expectLines)
{
    Opening out;
    CartController *cart = runController<CartController>();
    QCoro::waitFor(cart->forgetCart());
    settle(window.widget, answers);
    const qsizetype answered = answers.times().size();
    window.navigator->pushNamed(CartRoutes::cart, CartArgs{true});
    auto *screen = qobject_cast<CartScreen *>(window.navigator->topPage());
    if (!screen) {
        std::fprintf(stderr, "the cart page did not open\n");
        return out;
    }
    const auto shown = [&] {
        if (answers.times().size() <= answered)
            return false;
        return expectLines ? screen->state() == CartScreen::State::list && size_t(screen->lineTiles().size()) == cart->cartList.size()
                           : screen->state() == CartScreen::State::empty;
    };
    std::vector<double> before;
    if (!framesUntil(window.widget, shown, before)) {
        std::fprintf(stderr, "the cart never showed\n");
        return out;
    }
    const double painted = double(clock.nsecsElapsed()) / 1e6;
    out.answerToPaint = painted - answers.times().at(answered);
    // The rest of the opening, after the frame that painted it (the page appearing,
    // timed above): the shops' shipping methods coming in.
    framesUntil(window.widget, [&answers] { return answers.inFlight() == 0; }, out.settling);
    out.settling.push_back(frame(window.widget));
    return out;
}

// A tap on the first line's plus, until the new total is painted.
QuantityChange changeQuantity(TestWindow &window, const QElapsedTimer &clock)
{
    QuantityChange out;
    auto *screen = qobject_cast<CartScreen *>(window.navigator->topPage());
    if (!screen || screen->lineTiles().isEmpty() || !screen->lineTiles().first()->plusButton()) {
        std::fprintf(stderr, "no line to change\n");
        return out;
    }
    const QString before = screen->totalSummary()->amountLabel()->text();
    const double start = double(clock.nsecsElapsed()) / 1e6;
    out.frames.push_back(frame(window.widget, [screen] {
        QTest::mouseClick(screen->lineTiles().first()->plusButton(), Qt::LeftButton);
    }));
    const auto changed = [&] {
        // The page's redraw may replace the tiles and the label's parent: ask again.
        auto *now = qobject_cast<CartScreen *>(window.navigator->topPage());
        return now && now->totalSummary()->amountLabel()->text() != before;
    };
    if (!framesUntil(window.widget, changed, out.frames)) {
        std::fprintf(stderr, "the total never changed\n");
        return out;
    }
    out.tapToPaint = double(clock.nsecsElapsed()) / 1e6 - start;
    return out;
}

struct Figures
{
    std::vector<double> emptyPaint, fullPaint, oneChange, fullChange;
    std::vector<double> emptySettling, fullSettling, oneFrames, fullFrames;
};

double medianOf(const std::vector<double> &values) { return median(QList<double>(values.begin(), values.end())); }

void append(std::vector<double> &to, const std::vector<double> &from) { to.insert(to.end(), from.begin(), from.end()); }

bool run(QSize size, const QString &baseUrl, int rounds, bool &met)
{
    TestWindow window(size);
    ResponsiveHelper::setRootWidget(&window.widget);
    window.widget.show();
    if (!QTest::qWaitForWindowExposed(&window.widget))
        std::fprintf(stderr, "the window was not shown\n");
    // The configuration and the customer, as the program has them on its cart page.
    QCoro::waitFor(runController<SplashController>()->initConfig());
    AuthController *auth = runController<AuthController>();
    if (!auth->isLoggedIn()) {
        const ResponseModel signedIn =
            QCoro::waitFor(runController<SignInController>()->login(QStringLiteral("+9647801234567"), QStringLiteral("qorvel-sample")));
        if (!signedIn.isSuccess) {
            std::fprintf(stderr, "the sample customer could not sign in\n");
            return false;
        }
    }
    QElapsedTimer clock;
    clock.start();
    std::shared_ptr<AnswerTimes> answers = AnswerTimes::attachTo(sl.get<DioClient>()->transport(), clock);

    Figures f;
    for (int round = 0; round < rounds; ++round) {
        // The empty cart, then the one-line cart's quantity change.
        if (!setCart(baseUrl, 0, 1))
            return false;
        Opening empty = open(window, clock, *answers, false);
        f.emptyPaint.push_back(empty.answerToPaint);
        append(f.emptySettling, empty.settling);
        window.navigator->pop();
        if (!setCart(baseUrl, 1, 1))
            return false;
        open(window, clock, *answers, true);
        QuantityChange one = changeQuantity(window, clock);
        f.oneChange.push_back(one.tapToPaint);
        append(f.oneFrames, one.frames);
        settle(window.widget, *answers);
        window.navigator->pop();

        // The full cart and its quantity change.
        if (!setCart(baseUrl, kLines, kShops))
            return false;
        Opening full = open(window, clock, *answers, true);
        f.fullPaint.push_back(full.answerToPaint);
        append(f.fullSettling, full.settling);
        QuantityChange change = changeQuantity(window, clock);
        f.fullChange.push_back(change.tapToPaint);
        append(f.fullFrames, change.frames);
        settle(window.widget, *answers);
        window.navigator->pop();
    }

    const double emptyPaint = medianOf(f.emptyPaint);
    const double fullPaint = medianOf(f.fullPaint);
    const double oneChange = medianOf(f.oneChange);
    const double fullChange = medianOf(f.fullChange);
    const double paintRatio = emptyPaint > 0 ? fullPaint / emptyPaint : 0;
    const double changeRatio = oneChange > 0 ? fullChange / oneChange : 0;
    const FrameSummary opening = summarise(f.fullSettling);
    const FrameSummary changing = summarise(f.fullFrames);
    std::printf("%dx%d, medians of %d rounds:\n", size.width(), size.height(), rounds);
    std::printf("  answer to painted screen: %d lines in %d shops %.1f ms, empty cart %.1f ms: %.2fx\n", kLines, kShops,
                fullPaint, emptyPaint, paintRatio);
    std::printf("  quantity change to repainted total: %d lines %.1f ms, one line %.1f ms: %.2fx\n", kLines, fullChange,
                oneChange, changeRatio);
    std::printf("  after the paint of %d lines until settled: %s\n", kLines, qPrintable(describe(opening)));
    std::printf("  after the paint of the empty cart until settled: %s\n",
                qPrintable(describe(summarise(f.emptySettling))));
    std::printf("  quantity change of %d lines: %s\n", kLines, qPrintable(describe(changing)));
    std::printf("  quantity change of one line: %s\n", qPrintable(describe(summarise(f.oneFrames))));
    met = met && fullPaint <= 100 && fullChange <= 100 && opening.over == 0 && changing.over == 0;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    CpuLoad::burnIfAsked(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--serve")
        return serve(argc, argv);
    TestEnv::isolate();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qorvel"));
    QApplication::setOrganizationName(QStringLiteral("Qorvel"));
    // The program's style, palette and style sheet, as the shopper sees the screen.
    ThemeController::applyToApplication(light());
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const CpuLoad load(CpuLoad::takeArgument(arguments));
    const int rounds = arguments.isEmpty() ? 5 : std::max(1, arguments.first().toInt());

    QProcess shop;
    const QString baseUrl = startShopAndRegistry(shop);
    if (baseUrl.isEmpty())
        return 1;
    bool met = true;
    bool complete = true;
    for (const QSize size : {QSize(1280, 800), QSize(400, 800)})
        complete = run(size, baseUrl, rounds, met) && complete;
    std::printf("goals (60 lines painted within 100 ms of the answer, a quantity change's total within 100 ms of the "
                "tap, no frame over 16 ms while the screen settles or the quantity changes): %s; measured %s\n",
                complete && met ? "met" : "missed", qPrintable(load.describe()));
    std::printf("resident memory %.1f MB\n", residentMegabytes());
    shop.kill();
    shop.waitForFinished();
    TestEnv::removeHome();
    return complete ? 0 : 1;
}
