// The order list of a signed-in customer, offscreen at 1280 x 800 and 400 x 800: 500
// orders in its running tab beside none at all, served over HTTP by a process of its own
// (the sample shop's configuration, sign-in, pictures and orders, the sample customer's
// running orders copied to 500 with ids of their own), so that none of the shop's work
// lands in the program's time.
//
// Each round opens the order page with nothing loaded and measures the answer to the
// painted first page: from the first page's answer reaching the program to the window
// painted with its cards (or, with no orders, its empty view). The last round then
// turns the wheel down the list to its 500th order, pages coming in as it reaches their
// end, frame by frame (one notch of the wheel, the events it causes and a repaint of the
// window). It prints the medians of the rounds, the ratio of the list to the empty one,
// the frames of the scroll, and its goals with whether they were met: the first page
// painted within 100 ms of its answer (what reads as at once), every order reached by
// the wheel, and no frame of the scroll over 16 ms (a page coming in included).
//
// With "--cpu-load" it runs beside one busy thread per core (see CpuLoad), "--cpu-load=N"
// beside N; the machine's load is printed with the figures either way.
//
//   bench_orders [rounds] [--cpu-load[=N]]      (default 5 rounds)
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"
#include "sample_shop_fixture.h"
#include "support/cpu_load.h"
#include "support/program_run.h"
#include "support/screen_frames.h"
#include "test_env.h"
#include "test_window.h"

#include "app_context.h"
#include "common/basewidget/paginated_list_view.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/order_routes.h"
#include "features/order/screens/order_screen.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/responsive_helper.h"
#include "utill/app_constants.h"
#include "theme/controllers/theme_controller.h"
#include "theme/light_theme.h"

#include <QApplication>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <set>

namespace {

constexpr int kOrders = 500;

// The shop's side: the sample shop's configuration, sign-in, pictures and orders.
// "POST /bench/orders" with {"count": n} gives the sample customer n running orders
// (copies of the sample's own, each with an id of its own). Prints its address.
int serve(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeBackend backend(SampleShopFixture::dataDir());
    SampleShop shop(backend, SampleShopFixture::dataDir(), {});
    for (auto module : {registerConfig, registerCataloguePictures, registerAuth, registerOrders})
        module(backend, shop);
    const std::set<std::string> running{"pending", "confirmed", "processing", "out_for_delivery"};
    auto sample = std::make_shared<Json>(Json::array());
    for (const Json &order : shop.orders())
        if (order.value("customer_phone", std::string()) == SampleRequests::kSampleCustomer
            && running.count(order.value("order_status", std::string())))
            sample->push_back(order);
    SampleShop *owner = &shop;
    backend.on("POST", QStringLiteral("/bench/orders"), [owner, sample](const RecordedRequest &request) {
        const Json body = request.json();
        const int count = body.value("count", 0);
        Json orders = Json::array();
        for (int i = 0; i < count && !sample->empty(); ++i) {
            Json order = (*sample)[size_t(i) % sample->size()];
            order["id"] = 200000 + i;
            orders.push_back(std::move(order));
        }
        owner->orders() = std::move(orders);
        return FakeResponse::json({{"count", count}});
    });
    return serveUntilKilled(backend);
}

bool setOrders(const QString &baseUrl, int count)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(baseUrl + QStringLiteral("/bench/orders")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const Json body{{"count", count}};
    QNetworkReply *reply = network.post(request, QByteArray::fromStdString(body.dump()));
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
        return false;
    const bool ok = reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return ok;
}

void settle(QWidget &window, AnswerTimes &answers)
{
    std::vector<double> ignored;
    framesUntil(window, [&answers] { return answers.inFlight() == 0; }, ignored, 30000);
    frame(window);
}

// Opens the order page and gives the time from the first page's answer to its paint.
double open(TestWindow &window, const QElapsedTimer &clock, AnswerTimes &answers, bool expectOrders)
{
    settle(window.widget, answers);
    const qsizetype answered = answers.times().size();
    window.navigator->pushNamed(OrderRoutes::order, OrderArgs{true});
    auto *screen = qobject_cast<OrderScreen *>(window.navigator->topPage());
    if (!screen) {
        std::fprintf(stderr, "the order page did not open\n");
        return -1;
    }
    const auto shown = [&] {
        if (answers.times().size() <= answered)
            return false;
        return expectOrders ? screen->state() == OrderScreen::State::list && !screen->cards().isEmpty()
                            : screen->state() == OrderScreen::State::empty;
    };
    std::vector<double> frames;
    if (!framesUntil(window.widget, shown, frames)) {
        std::fprintf(stderr, "the orders never showed\n");
        return -1;
    }
    return double(clock.nsecsElapsed()) / 1e6 - answers.times().at(answered);
}

// The wheel down the open list to its end, frame by frame.
std::vector<double> scrollToEnd(TestWindow &window, int *shown)
{
    std::vector<double> frames;
    auto *screen = qobject_cast<OrderScreen *>(window.navigator->topPage());
    if (!screen)
        return frames;
    QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
    QWidget *viewport = screen->scrollArea()->viewport();
    QElapsedTimer limit;
    limit.start();
    // At the end with every order shown, or no progress for a long while.
    while (limit.elapsed() < 120000) {
        if (screen->cards().size() >= kOrders && bar->value() >= bar->maximum() && !screen->pager()->isLoading())
            break;
        frames.push_back(frame(window.widget, [viewport] { wheel(viewport, -120); }));
    }
    *shown = int(screen->cards().size());
    return frames;
}

double medianOf(const std::vector<double> &values) { return median(QList<double>(values.begin(), values.end())); }

bool run(QSize size, const QString &baseUrl, int rounds, bool &met)
{
    TestWindow window(size);
    ResponsiveHelper::setRootWidget(&window.widget);
    window.widget.show();
    if (!QTest::qWaitForWindowExposed(&window.widget))
        std::fprintf(stderr, "the window was not shown\n");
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

    std::vector<double> empty, full, scroll;
    int shown = 0;
    for (int round = 0; round < rounds; ++round) {
        if (!setOrders(baseUrl, 0))
            return false;
        empty.push_back(open(window, clock, *answers, false));
        window.navigator->pop();
        if (!setOrders(baseUrl, kOrders))
            return false;
        full.push_back(open(window, clock, *answers, true));
        if (round == rounds - 1)
            scroll = scrollToEnd(window, &shown);
        settle(window.widget, *answers);
        window.navigator->pop();
    }
    const double emptyPaint = medianOf(empty);
    const double fullPaint = medianOf(full);
    const double ratio = emptyPaint > 0 ? fullPaint / emptyPaint : 0;
    const FrameSummary s = summarise(scroll);
    std::printf("%dx%d, medians of %d rounds:\n", size.width(), size.height(), rounds);
    std::printf("  answer to painted first page: %d orders %.1f ms, none %.1f ms: %.2fx\n", kOrders, fullPaint,
                emptyPaint, ratio);
    std::printf("  wheel scroll to the end (%d orders shown): %s\n", shown, qPrintable(describe(s)));
    met = met && fullPaint <= 100 && s.over == 0 && shown >= kOrders;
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
    std::printf("goals (the first page painted within 100 ms of its answer, every order reached by the wheel, no "
                "frame over 16 ms): %s; measured %s\n",
                complete && met ? "met" : "missed", qPrintable(load.describe()));
    std::printf("resident memory %.1f MB\n", residentMegabytes());
    shop.kill();
    shop.waitForFinished();
    TestEnv::removeHome();
    return complete ? 0 : 1;
}
