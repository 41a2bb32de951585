// The conversation screen with Nadir Electronics' 3,000 messages from the sample shop
// (served over HTTP by a process of its own, so that its work never lands in a frame),
// offscreen at 1280 x 800 and 400 x 800.
//
// It prints the time from the conversation's answer to the first paint of the screen,
// then the frames (one step of input, the events it causes and a repaint of the window)
// of a wheel scroll from the newest message to the oldest, of the reload that a send
// starts (the send's own answer, the conversation's answer read, the list taken in and
// painted), and of a wheel scroll through the emoji panel's largest page: the longest,
// the 99th percentile and how many were over 16 ms (goal: none). Last, the resident
// memory.
//
// With "--cpu-load" it runs beside one busy thread per core (see CpuLoad), "--cpu-load=N"
// beside N; the machine's load is printed with the figures either way.
//
//   bench_chat_conversation [--cpu-load[=N]]
#include "sample_modules.h"
#include "sample_shop.h"
#include "sample_shop_fixture.h"
#include "support/cpu_load.h"
#include "support/screen_frames.h"
#include "test_env.h"
#include "test_window.h"

#include "app_context.h"
#include "data/local/settings_store.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/chat/chat_routes.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/screens/chat_screen.h"
#include "features/chat/widgets/chat_composer.h"
#include "features/chat/widgets/conversation_view.h"
#include "features/chat/widgets/emoji_panel.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/responsive_helper.h"
#include "utill/app_constants.h"
#include "theme/controllers/theme_controller.h"
#include "theme/light_theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The shop's side: the sample shop's configuration, sign-in, pictures and chats.
int serve(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeBackend backend(SampleShopFixture::dataDir());
    SampleShop shop(backend, SampleShopFixture::dataDir(), {});
    for (auto module : {registerConfig, registerCataloguePictures, registerAuth, registerChat})
        module(backend, shop);
    return serveUntilKilled(backend);
}

void print(const char *what, const FrameSummary &s)
{
    std::printf("  %s: %s\n", what, qPrintable(describe(s)));
}

long run(QSize size)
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
            return 1;
        }
    }
    ChatController *chats = runController<ChatController>();
    QElapsedTimer answer;
    const QMetaObject::Connection watch = QObject::connect(chats, &ChangeNotifier::changed, chats, [&answer, chats] {
        if (!answer.isValid() && chats->messageModel)
            answer.start();
    });
    ChatArgs args;
    args.id = 1;
    args.name = QStringLiteral("Nadir Electronics");
    args.userType = 1;
    window.navigator->pushNamed(ChatRoutes::chat, args);
    auto *screen = qobject_cast<ChatScreen *>(window.navigator->topPage());
    if (!screen || !QTest::qWaitFor([&] { return screen->state() == ChatScreen::State::messages; }, 30000)) {
        std::fprintf(stderr, "the conversation never came\n");
        return 1;
    }
    // The list lays its rows out on a timer; the first paint is of the laid-out list.
    screen->conversation()->doItemsLayout();
    window.widget.repaint();
    const double firstPaint = answer.isValid() ? double(answer.nsecsElapsed()) / 1e6 : -1;
    QObject::disconnect(watch);

    ConversationView *view = screen->conversation();
    QScrollBar *bar = view->verticalScrollBar();
    std::vector<double> scroll;
    while (bar->value() > 0 && scroll.size() < 50000)
        scroll.push_back(frame(window.widget, [view] { wheel(view->viewport(), 120); }));

    // A send, its answer and the reload it starts, frame by frame until the answer of
    // the shop shows.
    const qint64 lastBefore = chats->allMessages.isEmpty() ? 0 : chats->allMessages.last().id.value_or(0);
    screen->composer()->field()->setPlainText(QStringLiteral("Is the Barq X1 back in stock?"));
    QCoro::waitFor(screen->send());
    std::vector<double> reload;
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 30000
           && (chats->isLoading || chats->allMessages.isEmpty()
               || chats->allMessages.last().id.value_or(0) <= lastBefore + 1 || view->isRebuilding()))
        reload.push_back(frame(window.widget, [] {}));

    screen->toggleEmoji();
    EmojiPanel *emoji = screen->emojiPanel();
    emoji->showPage(2);
    QCoreApplication::processEvents();
    QScrollBar *emojiBar = emoji->grid()->verticalScrollBar();
    std::vector<double> emojiFrames;
    while (emojiBar->value() < emojiBar->maximum() && emojiFrames.size() < 20000)
        emojiFrames.push_back(frame(window.widget, [emoji] { wheel(emoji->grid()->viewport(), -120); }));

    const FrameSummary s = summarise(scroll);
    const FrameSummary r = summarise(reload);
    const FrameSummary e = summarise(emojiFrames);
    std::printf("%dx%d: %lld messages, answer to first paint %.1f ms\n", size.width(), size.height(),
                qlonglong(chats->allMessages.size()), firstPaint);
    print("wheel scroll, newest to oldest", s);
    print("reload after a send", r);
    print("emoji grid scroll", e);
    std::printf("  resident memory %.1f MB\n", residentMegabytes());
    window.navigator->pop();
    QCoreApplication::processEvents();
    return s.over + r.over + e.over;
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
    QProcess shop;
    const QString baseUrl = startShopAndRegistry(shop);
    if (baseUrl.isEmpty())
        return 1;
    long over = 0;
    for (const QSize size : {QSize(1280, 800), QSize(400, 800)})
        over += run(size);
    std::printf("goal (no frame over 16 ms): %s; measured %s\n", over == 0 ? "met" : "missed",
                qPrintable(load.describe()));
    shop.kill();
    shop.waitForFinished();
    TestEnv::removeHome();
    return 0;
}
