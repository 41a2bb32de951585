/*
 * Tests the introduction shown to a first-time guest: the repository that builds its pages from
 * the translations, the controller that keeps them, the screen, and the ways in from the splash
 * and out to the dashboard. The backend's address has to be in the settings before the app is
 * initialised, which happens once for the run. Each test then gets a new navigator, an empty
 * request log and the English texts. Screen tests open the page through a helper that waits for
 * loading, send mouse, key or wheel events, and compare the controller's page index with what the
 * widgets show.
 */
#include "test_env.h"
#include "helper/json_full.h"
#include "recording_navigation.h"
#include "fake_backend.h"
#include "data/datasource/remote/dio/dio_client.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/toast_host.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/onboarding/controllers/onboarding_controller.h"
#include "features/onboarding/domain/repositories/onboarding_repository.h"
#include "features/onboarding/domain/services/onboarding_service_interface.h"
#include "features/onboarding/screens/onboarding_screen.h"
#include "features/onboarding/widgets/onboarding_action_button.h"
#include "features/onboarding/widgets/onboarding_page_indicator.h"
#include "features/onboarding/widgets/onboarding_page_view.h"
#include "features/onboarding/widgets/onboarding_pager.h"
#include "features/splash/screens/splash_screen.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"
#include "theme/light_theme.h"
#include "utill/app_constants.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Loads a table without making it current, so a test can also use it as the source of expected
// texts. "ar" is paired with IQ, any other code with US.
std::shared_ptr<const AppLocalization> table(const QString &code)
{
    const QString country = code == QLatin1String("ar") ? QStringLiteral("IQ") : QStringLiteral("US");
    return AppLocalizationsDelegate::load(AppLocale{code, country});
}

// Has to run before a screen is made if its texts are to be in that language, as in arabicTexts().
void useLanguage(const QString &code)
{
    AppLocalization::setCurrent(table(code));
}

// A service with a fixed answer, for the controller's failure paths.
class FixedService final : public OnBoardingServiceInterface
{
public:
    // The answer is kept, and each getList() returns a copy of it, so repeated calls see the same
    // result.
    explicit FixedService(ApiResponse answer) : m_answer(std::move(answer)) {}
    QCoro::Task<ApiResponse> getList() override { co_return m_answer; }

private:
    ApiResponse m_answer;
};

// A success by status with a body of any shape. This gets a wrong body past the status check, so
// that reading the body is what has to fail.
ApiResponse okWithBody(Json body)
{
    HttpResponse response;
    response.statusCode = 200;
    response.setJsonBody(body);
    return ApiResponse::withSuccess(std::move(response));
}

// Sends one event straight to the widget at half its height, handled before the call returns. The
// buttons argument is what is held after the event: left for press and move, none for release.
void sendMouse(QWidget *target, QEvent::Type type, qreal x, Qt::MouseButtons buttons)
{
    const QPointF local(x, target->height() / 2.0);
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A left-button drag across the pager from one x to another, in a few steps.
void drag(OnBoardingPager *pager, qreal fromX, qreal toX)
{
    sendMouse(pager, QEvent::MouseButtonPress, fromX, Qt::LeftButton);
    // The moves are spread evenly and end at toX. From 640 to 160 they come at 520, 400, 280 and
    // 160.
    for (int step = 1; step <= 4; ++step)
        sendMouse(pager, QEvent::MouseMove, fromX + (toX - fromX) * step / 4.0, Qt::LeftButton);
    sendMouse(pager, QEvent::MouseButtonRelease, toX, Qt::NoButton);
}

} // namespace

class OnboardingTest : public QObject
{
    Q_OBJECT

private:
    // One server for the whole run, restarted and emptied in init().
    FakeBackend m_backend;
    Navigator *m_nav = nullptr;

    std::shared_ptr<SettingsStore> settings() { return sl.get<SettingsStore>(); }
    // Taken from the context that init() attaches. The tests count on it starting at page 0 with
    // an empty list.
    OnBoardingController *controller() { return navigatorKey.currentContext()->read<OnBoardingController>(); }

    // An onboarding screen as the only page, with its pages loaded.
    OnBoardingScreen *openScreen(int width = 800, int height = 700)
    {
        m_nav->resize(width, height);
        m_nav->show();
        auto *screen = new OnBoardingScreen(QColor::fromRgba(0xFFF1F1F1), light().primaryColor);
        m_nav->push(screen, QStringLiteral("OnBoardingScreen"));
        // On failure QTRY_VERIFY does a plain return, which does not compile in a function that
        // returns a pointer, hence the lambda. After a timeout the test is marked as failed, but
        // the screen is still returned.
        [&] { QTRY_VERIFY(!screen->isLoading()); }();
        return screen;
    }

    // Two drags, each across 0.6 of the width and each expected to turn exactly one page.
    void turnToLastPageByDragging(OnBoardingScreen *screen, bool rtl)
    {
        OnBoardingPager *pager = screen->pager();
        const qreal w = pager->width();
        // Towards the end of the row: leftwards in left-to-right, rightwards in right-to-left.
        const qreal from = rtl ? w * 0.2 : w * 0.8;
        // At a width of 800 the drag runs from 640 to 160 in left-to-right and from 160 to 640 in
        // right-to-left.
        const qreal to = rtl ? w * 0.8 : w * 0.2;
        for (int page = 1; page <= 2; ++page) {
            drag(pager, from, to);
            // Each page has to come to rest before the next drag starts, so that the drag begins
            // from a whole page.
            QTRY_VERIFY(!pager->isAnimating());
            // A failed QCOMPARE returns from this helper only; the calling test goes on and is
            // still reported as failed.
            QCOMPARE(controller()->selectedIndex, page);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        // Writes the backend's address to the settings file with a store of its own. The sync()
        // has to come before ::init(), so that the app finds this address when it sets itself up.
        SettingsStore store(SettingsStore::defaultPath());
        store.setString(QString::fromLatin1(AppConstants::baseUrlKey), m_backend.baseUrl());
        store.sync();
        QString error;
        // The leading :: is needed: inside the class, plain init would mean the slot that prepares
        // each test.
        QVERIFY2(QCoro::waitFor(::init(&error)), qPrintable(error));
        DashBoardScreen::setExitDelay(std::chrono::milliseconds(10));
    }

    void init()
    {
        // The key is emptied first and then attached to the new navigator, so the context of an
        // earlier test is never used with it.
        navigatorKey.reset();
        m_nav = new Navigator;
        // Set explicitly, so the left-to-right tests do not depend on the application's default
        // direction. Tests for right-to-left change it before they open a screen.
        m_nav->setLayoutDirection(Qt::LeftToRight);
        navigatorKey.attach().setNavigator(m_nav);
        QVERIFY(m_backend.restart());
        // Handlers and recorded requests go, so the counts in the tests start at zero and the
        // backend gives its own default answers.
        m_backend.removeHandlers();
        m_backend.clearRequests();
        // The introduction is still due, and no guest id is known. finishing() needs both: it
        // checks that the first is switched off and the second fetched.
        settings()->setBool(QString::fromLatin1(AppConstants::intro), true);
        settings()->remove(QString::fromLatin1(AppConstants::guestId));
        SplashScreen::setLimits({});
        useLanguage(QStringLiteral("en"));
    }

    void cleanup()
    {
        // Deleting the navigator takes its pages with it, while the context and the translations
        // they use are still there.
        delete m_nav;
        navigatorKey.reset();
        AppLocalization::setCurrent(nullptr);
    }

    // --- repository and controller -------------------------------------------------

    void repositoryBuildsThreePagesFromTranslations_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Arabic") << QStringLiteral("ar");
    }

    void repositoryBuildsThreePagesFromTranslations()
    {
        QFETCH(QString, language);
        // The expected texts are read from the same table that is made current below, so the test
        // holds for any wording of the translations.
        const auto texts = table(language);
        QVERIFY(texts);
        AppLocalization::setCurrent(texts);

        // Asks the repository from the service container directly, with no controller or screen in
        // between.
        const ApiResponse answer = QCoro::waitFor(sl.get<OnBoardingRepositoryInterface>()->getList());
        QVERIFY(answer.isOk());
        QCOMPARE(answer.statusCode(), 200);
        const JsonValue body = answer.body();
        QVERIFY(body.isArray());
        QCOMPARE(body.size(), 3);

        const char *titleKeys[] = {"on_boarding_title_one", "on_boarding_title_two", "on_boarding_title_three"};
        const char *descriptionKeys[] = {"on_boarding_description_one", "on_boarding_description_two",
                                         "on_boarding_description_three"};
        for (int i = 0; i < 3; ++i) {
            // An entry that does not fit the model gives no record, and the check below fails
            // before it is used.
            const auto page = readRecord<OnboardingModel>(body.at(i));
            QVERIFY(page);
            // A key missing from the table turns into an empty text, which the check below
            // rejects.
            const QString title = texts->value(QString::fromLatin1(titleKeys[i])).value_or(QString());
            const QString description = texts->value(QString::fromLatin1(descriptionKeys[i])).value_or(QString());
            // Real texts in the table, not the keys.
            QVERIFY(!title.isEmpty() && !description.isEmpty());
            // Only the first title gets the extra word, appended after the translated text in
            // either language.
            QCOMPARE(page->title, i == 0 ? title + QStringLiteral(" Qorvel") : title);
            QCOMPARE(page->description, description);
        }
    }

    void repositoryAddIsNotImplemented()
    {
        const ApiResponse answer = QCoro::waitFor(sl.get<OnBoardingRepositoryInterface>()->add(Json::object()));
        // The failure comes back as an answer with an error and no response, so a caller has to
        // look at the error.
        QVERIFY(!answer.response);
        QVERIFY(answer.error);
        // Compared in small letters, which leaves the capitals of the message open.
        QCOMPARE(answer.error->toLower(), QStringLiteral("not implemented"));
    }

    void controllerFillsTheListAndNotifies()
    {
        OnBoardingController *c = controller();
        // The list is empty until it is asked for; making the controller loads nothing.
        QVERIFY(c->onBoardingList.isEmpty());
        QCOMPARE(c->selectedIndex, 0);
        QSignalSpy changed(c, &ChangeNotifier::changed);
        QCoro::waitFor(c->getOnBoardingList());
        // One notification for the whole load, not one for each page. Changing the index below
        // adds exactly one more, which makes two.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(c->onBoardingList.size(), 3);
        QCOMPARE(c->onBoardingList[0].title, getTranslated("on_boarding_title_one") + QStringLiteral(" Qorvel"));
        QCOMPARE(c->onBoardingList[2].description, getTranslated("on_boarding_description_three"));

        c->changeSelectIndex(2);
        QCOMPARE(c->selectedIndex, 2);
        QCOMPARE(changed.count(), 2);
    }

    // Two kinds of failure with different toasts: an error answer shows its own text, while a
    // successful answer that cannot be read as pages shows a general one.
    void controllerReportsAFailedAnswer_data()
    {
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("toast");
        QTest::newRow("error answer") << true << QStringLiteral("No internet connection");
        QTest::newRow("body that is no list of pages") << false << QStringLiteral("An unexpected error occurred");
    }

    void controllerReportsAFailedAnswer()
    {
        QFETCH(bool, failed);
        QFETCH(QString, toast);
        // The second case is an object whose title is a number, where a list of pages is expected.
        const ApiResponse answer = failed ? ApiResponse::withError(QStringLiteral("No internet connection"))
                                          : okWithBody(Json{{"title", 3}});
        auto messages = std::make_shared<RecordingMessageSink>();
        OnBoardingController c(std::make_shared<FixedService>(answer), messages);
        // Put there beforehand to show that a failed load leaves the existing list as it is.
        c.onBoardingList = {{QStringLiteral("kept"), QStringLiteral("kept")}};
        QSignalSpy changed(&c, &ChangeNotifier::changed);
        QCoro::waitFor(c.getOnBoardingList());
        // Listeners are told about a failed load too, so they can learn that it is over.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(c.onBoardingList.size(), 1);
        QCOMPARE(c.onBoardingList[0].title, QStringLiteral("kept"));
        QCOMPARE(messages->errorTexts(), QStringList{toast});
        // Counts toasts of every kind, so the error is shown once and nothing else with it.
        QCOMPARE(messages->toasts.size(), 1);
    }

    // --- screen ------------------------------------------------------------------

    void spinnerUntilThePagesArrive()
    {
        m_nav->resize(800, 700);
        m_nav->show();
        // Built by hand, because openScreen() returns only after loading and the state before that
        // is what matters here.
        auto *screen = new OnBoardingScreen(QColor::fromRgba(0xFFF1F1F1), light().primaryColor);
        m_nav->push(screen, QStringLiteral("OnBoardingScreen"));
        // Nothing is asked for before the first frame.
        QVERIFY(screen->isLoading());
        QVERIFY(screen->spinner()->isVisible());
        // Runs the event loop, which lets the first frame and then the load take place.
        QTRY_VERIFY(!screen->isLoading());
        QVERIFY(!screen->spinner()->isVisible());
        QCOMPARE(screen->pager()->count(), 3);
        auto *first = qobject_cast<OnBoardingPageView *>(screen->pager()->page(0));
        QVERIFY(first);
        QCOMPARE(first->titleLabel()->text(), controller()->onBoardingList[0].title);
        QVERIFY(first->titleLabel()->font().bold());
        QVERIFY(first->isVisible());
        // Pages beside the current one are hidden, not just placed outside the pager.
        QVERIFY(!screen->pager()->page(1)->isVisible());
        // Not on the last page: skip, and the forward button.
        QVERIFY(screen->skipButton()->isVisible());
        QCOMPARE(screen->skipButton()->text(), QStringLiteral("Skip"));
        QCOMPARE(screen->actionButton()->text(), QStringLiteral("Continue"));
        QCOMPARE(screen->actionButton()->iconName(), QStringLiteral("arrow_forward"));
    }

    void iconsFollowThePageIndex()
    {
        OnBoardingScreen *screen = openScreen();
        const QStringList expected{QStringLiteral("devices"), QStringLiteral("verified_user"),
                                   QStringLiteral("local_shipping")};
        for (int i = 0; i < 3; ++i) {
            auto *page = qobject_cast<OnBoardingPageView *>(screen->pager()->page(i));
            QCOMPARE(page->tile()->iconName(), expected[i]);
        }
        // An index beyond the three pages still gets an icon: 4 gives the one of page 1, in line
        // with 4 mod 3 = 1.
        QCOMPARE(OnBoardingIconTile::iconNameFor(4), expected[1]);
    }

    void swipingToTheLastPageShowsTheExploreButton_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }

    void swipingToTheLastPageShowsTheExploreButton()
    {
        QFETCH(bool, rtl);
        // Set on the navigator before the screen is pushed, so the screen and its pager take over
        // the direction.
        m_nav->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        OnBoardingScreen *screen = openScreen();
        OnBoardingPager *pager = screen->pager();
        const qreal w = pager->width();

        // Towards the start from the first page: nothing to turn to.
        drag(pager, rtl ? w * 0.8 : w * 0.2, rtl ? w * 0.2 : w * 0.8);
        QTRY_VERIFY(!pager->isAnimating());
        QCOMPARE(controller()->selectedIndex, 0);
        // The first page is back at the left edge, so the drag has left no offset behind.
        QCOMPARE(pager->page(0)->x(), 0);

        turnToLastPageByDragging(screen, rtl);
        QVERIFY(screen->isLastPage());
        // On the last page there is nothing left to skip, and the action button alone leads on.
        QVERIFY(!screen->skipButton()->isVisible());
        QCOMPARE(screen->actionButton()->text(), QStringLiteral("Explore"));
        QCOMPARE(screen->actionButton()->iconName(), QStringLiteral("check"));
        // The last page fills the pager.
        QCOMPARE(pager->page(2)->geometry(), pager->rect());
    }

    void aShortDragSpringsBack()
    {
        OnBoardingScreen *screen = openScreen();
        OnBoardingPager *pager = screen->pager();
        // Jumps without animation, which is why the index can be checked on the next line.
        pager->jumpToPage(1);
        QCOMPARE(controller()->selectedIndex, 1);
        const qreal w = pager->width();
        // A quarter of the width towards the end, then back to a tenth: let go there,
        // moving backwards, it is neither far enough nor a flick forwards.
        sendMouse(pager, QEvent::MouseButtonPress, w * 0.6, Qt::LeftButton);
        sendMouse(pager, QEvent::MouseMove, w * 0.35, Qt::LeftButton);
        // The position counts in pages. From page 1, a drag of 0.6 - 0.35 = 0.25 of the width
        // brings it to about 1.25, and the check leaves a little room below that.
        QVERIFY(pager->position() > 1.2);
        sendMouse(pager, QEvent::MouseMove, w * 0.5, Qt::LeftButton);
        sendMouse(pager, QEvent::MouseButtonRelease, w * 0.5, Qt::NoButton);
        QTRY_VERIFY(!pager->isAnimating());
        QCOMPARE(controller()->selectedIndex, 1);
        // The position must be back on the whole page, and the geometry below confirms that the
        // page fills the pager again.
        QCOMPARE(pager->position(), 1.0);
        QCOMPARE(pager->page(1)->geometry(), pager->rect());
    }

    void continuingToTheLastPage()
    {
        OnBoardingScreen *screen = openScreen();
        OnBoardingPager *pager = screen->pager();
        QCOMPARE(pager->animation()->duration(), 300);
        QCOMPARE(pager->animation()->easingCurve().type(), QEasingCurve::OutCubic);
        for (int page = 1; page <= 2; ++page) {
            QTest::mouseClick(screen->actionButton(), Qt::LeftButton);
            // The turn starts within the click itself, so the pager is already moving here.
            QVERIFY(pager->isAnimating());
            QTRY_VERIFY(!pager->isAnimating());
            // One click, one page: after the first turn the index is 1, after the second it is 2.
            QCOMPARE(controller()->selectedIndex, page);
            QCOMPARE(pager->position(), qreal(page));
        }
        QVERIFY(!screen->skipButton()->isVisible());
        QCOMPARE(screen->actionButton()->iconName(), QStringLiteral("check"));
        QCOMPARE(screen->actionButton()->text(), QStringLiteral("Explore"));
        // Still on the introduction: the last button only finishes when pressed.
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("OnBoardingScreen"));
    }

    void arrowKeysAndWheelTurnPages_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }

    void arrowKeysAndWheelTurnPages()
    {
        QFETCH(bool, rtl);
        m_nav->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        OnBoardingScreen *screen = openScreen();
        OnBoardingPager *pager = screen->pager();
        // The arrow towards the end of the row turns forward.
        QTest::keyClick(pager, rtl ? Qt::Key_Left : Qt::Key_Right);
        QTRY_VERIFY(!pager->isAnimating());
        QCOMPARE(controller()->selectedIndex, 1);
        // The opposite arrow goes back, so both directions are tried in both layouts.
        QTest::keyClick(pager, rtl ? Qt::Key_Right : Qt::Key_Left);
        QTRY_VERIFY(!pager->isAnimating());
        QCOMPARE(controller()->selectedIndex, 0);

        // One notch of the wheel down turns one page.
        const QPointF at(pager->width() / 2.0, pager->height() / 2.0);
        // An angle delta of 120 is one standard wheel notch, and the minus sign means down. The
        // empty pixel delta and the missing scroll phase make it a plain mouse wheel, not a
        // touchpad gesture.
        QWheelEvent down(at, pager->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(pager, &down);
        QTRY_VERIFY(!pager->isAnimating());
        // Down means forward in both layouts; unlike the arrow keys, the wheel is not mirrored.
        QCOMPARE(controller()->selectedIndex, 1);
    }

    void dotsShowTheCurrentPage()
    {
        // The same two colours that openScreen() gives the screen; the dots have to use them
        // unchanged.
        const QColor plain = QColor::fromRgba(0xFFF1F1F1);
        const QColor selected = light().primaryColor;
        OnBoardingScreen *screen = openScreen();
        OnBoardingPageIndicator *dots = screen->dots();
        QCOMPARE(dots->count(), 3);
        QCOMPARE(dots->animation()->duration(), 200);
        // The current dot is wide and in the selected colour, the others are small and plain.
        QCOMPARE(dots->dotWidth(0), qreal(OnBoardingPageIndicator::kWideWidth));
        QCOMPARE(dots->dotColor(0), selected);
        QCOMPARE(dots->dotWidth(1), qreal(OnBoardingPageIndicator::kSmallWidth));
        QCOMPARE(dots->dotColor(1), plain);

        QTest::mouseClick(screen->actionButton(), Qt::LeftButton);
        QTRY_COMPARE(dots->current(), 1);
        // During the 200 ms of the animation widths and colours may lie in between, so they are
        // compared only once it has ended.
        QTRY_VERIFY(!dots->isAnimating());
        QCOMPARE(dots->dotWidth(0), qreal(OnBoardingPageIndicator::kSmallWidth));
        QCOMPARE(dots->dotColor(0), plain);
        QCOMPARE(dots->dotWidth(1), qreal(OnBoardingPageIndicator::kWideWidth));
        QCOMPARE(dots->dotColor(1), selected);
    }

    // The limit is 400: a width of 399 still gets the small square, 400 already the large one.
    void narrowWindowsGetTheSmallerSquare_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");
        QTest::newRow("phone 360") << 360 << true;
        QTest::newRow("just under") << 399 << true;
        QTest::newRow("400 exactly") << 400 << false;
        QTest::newRow("desktop 800") << 800 << false;
    }

    void narrowWindowsGetTheSmallerSquare()
    {
        QFETCH(int, width);
        QFETCH(bool, compact);
        OnBoardingScreen *screen = openScreen(width, 640);
        auto *page = qobject_cast<OnBoardingPageView *>(screen->pager()->page(0));
        // The page is as wide as the window.
        QTRY_COMPARE(page->width(), width);
        QCOMPARE(page->tile()->isCompact(), compact);
        QCOMPARE(page->tile()->width(), compact ? OnBoardingIconTile::kSmallSide : OnBoardingIconTile::kLargeSide);
    }

    void aLowWindowScrollsThePage()
    {
        // At 330 pixels of height the content does not fit, so the page must scroll downwards but
        // never sideways.
        OnBoardingScreen *screen = openScreen(360, 330);
        auto *page = qobject_cast<OnBoardingPageView *>(screen->pager()->page(0));
        // The scroll range is known only after the layout has settled, hence the wait.
        QTRY_VERIFY(page->verticalScrollBar()->maximum() > 0);
        QCOMPARE(page->horizontalScrollBar()->maximum(), 0);
    }

    void fallbackTextsWhenTheTranslationIsEmpty()
    {
        // A table with empty texts for the buttons. The "continue_button" text is a single space,
        // so blanks have to count as empty as well.
        auto blank = std::make_shared<AppLocalization>(AppLocale{QStringLiteral("en"), QStringLiteral("US")});
        QVERIFY(blank->loadFromJson(R"({"skip": "", "explore": "", "continue_button": " "})"));
        AppLocalization::setCurrent(blank);
        OnBoardingScreen *screen = openScreen();
        QCOMPARE(screen->skipButton()->text(), QStringLiteral("Skip"));
        QCOMPARE(screen->actionButton()->text(), QStringLiteral("Continue"));
        // "Explore" appears only on the last page, so its fallback has to be checked there.
        screen->pager()->jumpToPage(2);
        QCOMPARE(screen->actionButton()->text(), QStringLiteral("Explore"));
    }

    void arabicTexts()
    {
        useLanguage(QStringLiteral("ar"));
        m_nav->setLayoutDirection(Qt::RightToLeft);
        OnBoardingScreen *screen = openScreen();
        QCOMPARE(screen->skipButton()->text(), table(QStringLiteral("ar"))->value(QStringLiteral("skip")).value());
        QCOMPARE(screen->actionButton()->text(),
                 table(QStringLiteral("ar"))->value(QStringLiteral("continue_button")).value());
        // Without this the test would also pass if the Arabic table held the English word.
        QVERIFY(screen->actionButton()->text() != QStringLiteral("Continue"));
    }

    // --- finishing -----------------------------------------------------------------

    void finishing_data()
    {
        QTest::addColumn<bool>("fromLastPage");
        QTest::newRow("skip on the first page") << false;
        QTest::newRow("explore on the last page") << true;
    }

    void finishing()
    {
        QFETCH(bool, fromLastPage);
        OnBoardingScreen *screen = openScreen();
        // Becomes null once the screen is destroyed, which tells a page that was removed from one
        // that is merely covered.
        QPointer<OnBoardingScreen> alive(screen);
        if (fromLastPage) {
            turnToLastPageByDragging(screen, false);
            QTest::mouseClick(screen->actionButton(), Qt::LeftButton);
        } else {
            // Skipping must work straight from the first page, with no page turned.
            QCOMPARE(controller()->selectedIndex, 0);
            QTest::mouseClick(screen->skipButton(), Qt::LeftButton);
        }
        // The introduction is off for later starts.
        QCOMPARE(settings()->getBool(QString::fromLatin1(AppConstants::intro)), std::optional<bool>(false));
        // The dashboard is the only page, without its start-up data.
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
        auto *dashboard = qobject_cast<DashBoardScreen *>(m_nav->topPage());
        QVERIFY(dashboard);
        QVERIFY(!dashboard->homeDataLoaded());
        QTRY_VERIFY(!alive);
        // A guest id is asked for and kept.
        QTRY_COMPARE(m_backend.countTo(QStringLiteral("/api/v1/get-guest-id")), 1);
        // The stored id is what the backend answers by default, since init() removed the handlers.
        QTRY_COMPARE(settings()->getString(QString::fromLatin1(AppConstants::guestId)),
                     std::optional<QString>(QStringLiteral("4711")));
    }

    void aDoubleClickFinishesOnce()
    {
        OnBoardingScreen *screen = openScreen();
        // Attached after the screen has loaded and before the first click, so it counts just what
        // the clicks send.
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        QTest::mouseClick(screen->skipButton(), Qt::LeftButton);
        // Both clicks go to the same button with no waiting between them. The screen is destroyed
        // only later, as the wait in finishing() shows.
        QTest::mouseClick(screen->skipButton(), Qt::LeftButton);
        // A second finish would have started its request during the second click.
        QCOMPARE(sent->countTo(QStringLiteral("/api/v1/get-guest-id")), 1);
        QTRY_COMPARE(m_backend.countTo(QStringLiteral("/api/v1/get-guest-id")), 1);
        QCOMPARE(m_nav->depth(), 1);
    }

    // --- through the splash --------------------------------------------------------

    void firstRunGuestSeesTheIntroduction()
    {
        // Removes the value set in init(), as on a first start, so the splash has to treat a
        // missing setting as an introduction still due.
        settings()->remove(QString::fromLatin1(AppConstants::intro));
        m_nav->resize(800, 700);
        m_nav->show();
        m_nav->push(new SplashScreen, QStringLiteral("SplashScreen"));
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("OnBoardingScreen"));
        auto *screen = qobject_cast<OnBoardingScreen *>(m_nav->topPage());
        QVERIFY(screen);
        // The splash was replaced and not covered, so there is no way back to it.
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(screen->indicatorColor(), QColor::fromRgba(0xFFF1F1F1));
        QCOMPARE(screen->selectedIndicatorColor(), light().primaryColor);
        QTRY_VERIFY(!screen->isLoading());
        // Seeing the introduction asks for no guest id yet; the request belongs to finishing it.
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/get-guest-id")), 0);
    }

    void signedInCustomerNeverSeesIt()
    {
        settings()->remove(QString::fromLatin1(AppConstants::intro));
        // The token has to be saved before the splash is pushed, since the splash decides by it
        // where to go.
        QCoro::waitFor(sl.get<AuthServiceInterface>()->saveUserToken(QStringLiteral("tok-onboarding")));
        QVERIFY(navigatorKey.currentContext()->read<AuthController>()->isLoggedIn());
        auto *splash = new SplashScreen;
        // Connected before the push, so no navigation can be missed.
        QSignalSpy navigated(splash, &SplashScreen::navigatedTo);
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
        // A single navigation, straight to the dashboard, rules out a short visit to the
        // introduction on the way.
        QCOMPARE(navigated.count(), 1);
        QCOMPARE(navigated.first().first().toString(), QStringLiteral("DashBoardScreen"));
        QVERIFY(!qobject_cast<OnBoardingScreen *>(m_nav->topPage()));
        // The setting stays on for a guest at a later start.
        QCOMPARE(settings()->getBool(QString::fromLatin1(AppConstants::intro)), std::optional<bool>(true));
        // Signs the customer out again. init() does not touch the login, so a later test would
        // otherwise start signed in.
        navigatorKey.currentContext()->read<AuthController>()->clearSharedData();
    }
};

QORVEL_TEST_MAIN(OnboardingTest)
#include "tst_onboarding.moc"
