// The home's frame offscreen: the header actions and the wishlist badge, the search
// box, the pinned-header delegates, the announcement bar (its colours, its placement,
// its close button) and the marquee that scrolls it; then on the dashboard, as a guest
// and as a customer with a long wishlist.
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/widget_style.h"
#include "data/local/settings_store.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/home/screens/aster_theme_home_screen.h"
#include "features/home/screens/fashion_theme_home_screen.h"
#include "features/home/screens/home_screens.h"
#include "features/home/widgets/announcement_widget.h"
#include "features/home/widgets/home_header_actions_widget.h"
#include "features/home/widgets/marque_text_widget.h"
#include "features/home/widgets/search_home_page_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "helper/color_helper.h"
#include "helper/custom_delegate.h"
#include "helper/json_full.h"
#include "localization/controllers/localization_controller.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

const QString kConfig = QStringLiteral("/api/v1/config");
const QString kWishList = QStringLiteral("/api/v1/customer/wish-list");

// Builds a record that is switched on and readable unless a caller says otherwise. An optional
// passed as std::nullopt leaves the field absent, which the tests treat as a different case from a
// field holding an empty or unreadable string.
Announcement announcement(const QString &text, std::optional<QString> color = QStringLiteral("#0D5670"),
                          std::optional<QString> textColor = QStringLiteral("#FFFFFF"),
                          std::optional<QString> status = QStringLiteral("1"))
{
    Announcement a;
    a.status = std::move(status);
    a.color = std::move(color);
    a.text_color = std::move(textColor);
    a.announcement = text;
    return a;
}

QString textOf(int units) { return QString(units, QLatin1Char('x')); }

// Counts the paint events a widget receives.
class PaintCounter final : public QObject
{
public:
    // The filter sits on the watched widget itself, so only that widget's own paint events are
    // counted, not those of its parent or children.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false passes the event on, so the widget still paints as usual while being
        // counted.
        return false;
    }
};

// The fixtures' configuration with an announcement of this text.
Json configWithAnnouncement(const QString &text)
{
    // The file is read anew on every call, so a caller gets its own copy to change. A file that
    // can't be opened gives an empty Json rather than a failure here; the caller's later checks
    // have to catch it.
    QFile file(TestEnv::fixturesDir() + QStringLiteral("/api/v1/config.json"));
    if (!file.open(QIODevice::ReadOnly))
        return Json();
    Json config = Json::parse(file.readAll().toStdString());
    // The whole announcement entry is replaced and the rest of the configuration kept. The text
    // colour is in the three-digit form on purpose: the guest's dashboard case checks that it
    // arrives as opaque white.
    config["announcement"] = {{"status", "1"}, {"color", "#0D5670"}, {"text_color", "#fff"},
                              {"announcement", text.toStdString()}};
    return config;
}

} // namespace

// One backend and one started program serve all the cases, while init() gives each case its own
// navigator and puts back the login token, wishlist, announcement switch and language. The
// announcement record in the splash controller's configuration is not reset there, so a case that
// depends on it places its own. The first cases build single widgets and drive them through the
// controllers; the last ones open the dashboard against the backend's replies.
class TestHomeFrame : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    Navigator *m_nav = nullptr;

    WishListController *wishes() const { return runController<WishListController>(); }
    SplashController *splash() const { return runController<SplashController>(); }

    // Puts the ids 1 to count straight into the controller, without a request, and then tells the
    // listeners. A count of 0 gives an empty list.
    void setWishedCount(int count)
    {
        QList<int> ids;
        for (int id = 1; id <= count; ++id)
            ids << id;
        wishes()->wishListProductIds = ids;
        wishes()->notifyListeners();
    }

    // Puts the record where the announcement widgets read it, without a request. It also turns the
    // switch on, so a case that wants the switch off has to set it after this call and notify
    // again.
    void placeAnnouncement(const Announcement &record)
    {
        // A case that has not loaded a configuration may have none, so an empty one is made before
        // the announcement is written into it.
        if (!splash()->configModel)
            splash()->configModel = ConfigModel();
        splash()->configModel->announcement = record;
        splash()->announcementOnOff = true;
        splash()->notifyListeners();
    }

    // Finds the home in the dashboard's first tab, whether the tab is the frame itself or a widget
    // that contains it. A null dashboard gives null, so callers can pass a failed qobject_cast
    // straight in and check only the result.
    HomePageFrame *homeOf(DashBoardScreen *dashboard) const
    {
        QWidget *tab = dashboard ? dashboard->tabScreen(0) : nullptr;
        if (!tab)
            return nullptr;
        if (auto *home = qobject_cast<HomePageFrame *>(tab))
            return home;
        return tab->findChild<HomePageFrame *>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to be running before the program starts, since the program is started
        // against it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(400, 800);
        // Without a stored token the case runs as a guest. The customer case stores its own token
        // before it opens the dashboard.
        sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken));
        wishes()->forget();
        wishes()->wishListProductIds.clear();
        // Closing the bar turns this switch off in the controller, so without this line a case
        // that closes it would hide the announcement from the next one.
        splash()->announcementOnOff = true;
        // The accessible names and tool tips are compared as fixed words, so they depend on the
        // language chosen here.
        runController<LocalizationController>()->setLanguage(AppConstants::languages[1].locale());
    }

    void cleanup()
    {
        // Deleting the navigator takes the pages pushed on it along. The member keeps its old
        // value until init() assigns the next navigator, so nothing may use it in between.
        delete m_nav;
        navigatorKey.reset();
    }

    // --- Header actions ---

    void wishlistBadge_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        // An empty badge text stands for no badge at all: the test then expects an empty badge
        // rectangle.
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("five") << 5 << QStringLiteral("5");
        // 99 and 100 lie on the two sides of the cap: 99 is still written out, and from 100 the
        // badge reads 99+.
        QTest::newRow("ninety-nine") << 99 << QStringLiteral("99");
        QTest::newRow("a hundred") << 100 << QStringLiteral("99+");
    }

    void wishlistBadge()
    {
        QFETCH(int, count);
        QFETCH(QString, badge);
        HomeHeaderActions actions;
        // The buttons exist before the count changes and no events are processed in between, so
        // the new count has to reach the button during the notification itself.
        setWishedCount(count);
        _HeaderActionButton *wishlist = actions.wishlistButton();
        QCOMPARE(wishlist->objectName(), QStringLiteral("home-wishlist-action"));
        QCOMPARE(wishlist->count(), count);
        QCOMPARE(_HeaderActionButton::badgeText(wishlist->count()), badge);
        QCOMPARE(wishlist->badgeRect().isEmpty(), badge.isEmpty());
        if (!badge.isEmpty()) {
            // On the circle's upper end corner, inside the button's square.
            QCOMPARE(wishlist->badgeRect().top(), 3);
            // QRect::right() is the last column inside the rectangle. One 1 accounts for that and
            // the other is the gap to the button's edge, so the badge ends one pixel short of it.
            QCOMPARE(wishlist->badgeRect().right(), _HeaderActionButton::diameter - 1 - 1);
            QVERIFY(wishlist->badgeRect().width() >= 18);
        }
        // The offers button never counts anything.
        QCOMPARE(actions.offersButton()->objectName(), QStringLiteral("home-offers-action"));
        QVERIFY(actions.offersButton()->badgeRect().isEmpty());
        QCOMPARE(wishlist->accessibleName(), QStringLiteral("Wishlist"));
        QCOMPARE(wishlist->toolTip(), QStringLiteral("Wishlist"));
        QCOMPARE(actions.offersButton()->accessibleName(), QStringLiteral("Offers"));
    }

    // Checks that the button repaints on a change of its count and not on every notification of
    // the wishlist controller.
    void sameCountDrawsNothing()
    {
        setWishedCount(3);
        HomeHeaderActions actions;
        actions.show();
        QVERIFY(QTest::qWaitForWindowExposed(&actions));
        // The paints that come with showing the window are worked off first; the counter is
        // installed after them, so they can't be taken for repaints.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        PaintCounter paints(actions.wishlistButton());
        // Another wishlist of three (a heart moved from one product to another).
        wishes()->wishListProductIds = {7, 8, 9};
        // Two notifications follow, one for the exchanged ids and one for the new revision. The
        // count is 3 throughout, so neither may cause a repaint.
        wishes()->notifyListeners();
        ++wishes()->wishListRevision;
        wishes()->notifyListeners();
        // A repaint asked for with update() is only delivered by the event loop. Without these
        // rounds a count of 0 would prove nothing.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);
        // The counterpart of the check above: a real change from 3 to 4 does paint, which shows
        // that the counter works.
        setWishedCount(4);
        QTRY_VERIFY(paints.count > 0);
        QCOMPARE(actions.wishlistButton()->count(), 4);
    }

    void actionsOpenTheirScreens()
    {
        HomePageFrame *home = new HomePage;
        m_nav->push(home);
        m_nav->show();
        QTest::mouseClick(home->headerActions()->wishlistButton(), Qt::LeftButton);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("WishListScreen"));
        // Each screen is popped before the next click, so every action starts with the home on top
        // and the route name can only come from that action.
        m_nav->pop();
        QTest::mouseClick(home->headerActions()->offersButton(), Qt::LeftButton);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("OfferProductListScreen"));
        m_nav->pop();
        home->searchBox()->click();
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("SearchScreen"));
    }

    void rightToLeftMargins_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("ltr") << false;
        QTest::newRow("rtl") << true;
    }

    void rightToLeftMargins()
    {
        QFETCH(bool, rtl);
        QWidget holder;
        holder.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        auto *search = new SearchHomePageWidget(&holder);
        search->setGeometry(0, 0, 400, HomePageFrame::searchHeaderHeight);
        auto *actions = new HomeHeaderActions(&holder);
        // The row gets exactly its size hint, so the width checked below is the one the widget
        // asks for.
        actions->setGeometry(QRect(QPoint(0, 100), actions->sizeHint()));
        holder.resize(400, 200);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));

        const QRect box = search->box()->geometry();
        QCOMPARE(box.left(), 16);
        // right() is inclusive, hence the extra 1: in a width of 400 a margin of 16 puts the box's
        // last column at 383, and 400 - 383 - 1 = 16.
        QCOMPARE(search->width() - box.right() - 1, 16);
        const QRect hint = search->hintLabel()->geometry();
        const QRect icon = search->searchIcon()->geometry();
        // 16 where reading starts, 5 at the other side.
        QCOMPARE(rtl ? box.width() - hint.right() - 1 : hint.left(), 16);
        QCOMPARE(rtl ? icon.left() : box.width() - icon.right() - 1, 5);
        QCOMPARE(icon.size(), QSize(40, 40));

        // The actions keep 16 from the end edge: the left one in Arabic.
        const QRect wishlist = actions->wishlistButton()->geometry();
        const QRect offers = actions->offersButton()->geometry();
        // 120 in all: a button of 48, a gap of 8, a second button of 48 and the margin of 16. From
        // left to right the offers button covers 56 to 103, and 120 - 103 - 1 = 16. Mirrored, it
        // covers 16 to 63 and the wishlist starts at 72.
        QCOMPARE(actions->width(), 16 + 48 + 8 + 48);
        if (rtl) {
            QCOMPARE(offers.left(), 16);
            QCOMPARE(wishlist.left(), offers.right() + 1 + 8);
        } else {
            QCOMPARE(wishlist.left(), 0);
            QCOMPARE(actions->width() - offers.right() - 1, 16);
        }
    }

    // --- Pinned header delegates ---

    void delegatesRebuild()
    {
        // Each delegate takes the child into its layout; the last one keeps it.
        auto *a = new QWidget;
        auto *b = new QWidget;
        SliverDelegate shared(a, 70);
        AsterHomeSliverDelegate aster(a, 70);
        AsterHomeSliverDelegate asterTaller(a, 80);
        AsterHomeSliverDelegate asterOther(b, 70);
        QCOMPARE(aster.minExtent(), 70);
        QCOMPARE(aster.maxExtent(), 70);
        QVERIFY(!aster.shouldRebuild(aster));
        // The Aster delegate asks for a rebuild when either the height or the child differs: here
        // the child is the same and 80 stands against 70, in the next line only the child differs.
        QVERIFY(asterTaller.shouldRebuild(aster));
        QVERIFY(asterOther.shouldRebuild(aster));
        QVERIFY(!shared.shouldRebuild(aster));

        FashionHomeSliverDelegate fashion(a, 70);
        FashionHomeSliverDelegate fashionTaller(a, 80);
        FashionHomeSliverDelegate fashionOther(b, 70);
        // Unlike the Aster delegate, this one ignores the height: 80 against 70 with the same
        // child is no reason to rebuild, only another child is.
        QVERIFY(!fashionTaller.shouldRebuild(fashion));
        QVERIFY(fashionOther.shouldRebuild(fashion));
    }

    // --- Announcement bar ---

    void colours_data()
    {
        // The two input columns are QVariant so that a row can hold an invalid one, which stands
        // for a colour missing from the record.
        QTest::addColumn<QVariant>("color");
        QTest::addColumn<QVariant>("textColor");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        // The fallback for the background. It has to equal the colour that colours() passes to
        // colorsOf(), or the fallback rows fail.
        const QColor primary = QColor(0x11, 0x22, 0x33);
        const QVariant none;
        QTest::newRow("six digits") << QVariant(QStringLiteral("#1A2B3C")) << QVariant(QStringLiteral("#FFFFFF"))
                                    << QColor(0x1A, 0x2B, 0x3C) << QColor(Qt::white);
        QTest::newRow("short text colour") << QVariant(QStringLiteral("#0D5670")) << QVariant(QStringLiteral("#fff"))
                                           << QColor(0x0D, 0x56, 0x70) << QColor(Qt::white);
        // Each digit of the short form is doubled, so #c93 becomes CC 99 33.
        QTest::newRow("short both") << QVariant(QStringLiteral("#c93")) << QVariant(QStringLiteral("#000"))
                                    << QColor(0xCC, 0x99, 0x33) << QColor(Qt::black);
        QTest::newRow("missing colour") << none << QVariant(QStringLiteral("#000000")) << primary << QColor(Qt::white);
        // The colours stand or fall together: the background is readable here, yet with the text
        // colour missing both fall back, to the primary colour and white. That avoids pairing a
        // shop's colour with a fallback it was not chosen for.
        QTest::newRow("missing text colour") << QVariant(QStringLiteral("#000000")) << none << primary
                                             << QColor(Qt::white);
        QTest::newRow("not hexadecimal") << QVariant(QStringLiteral("#GGHHII")) << QVariant(QStringLiteral("#FFFFFF"))
                                         << primary << QColor(Qt::white);
        // Qt itself knows colour names, but the bar accepts only the hexadecimal forms, so a name
        // falls back like any other unreadable value.
        QTest::newRow("named") << QVariant(QStringLiteral("red")) << QVariant(QStringLiteral("#FFFFFF")) << primary
                               << QColor(Qt::white);
        QTest::newRow("five digits") << QVariant(QStringLiteral("#12345")) << QVariant(QStringLiteral("#FFFFFF"))
                                     << primary << QColor(Qt::white);
    }

    void colours()
    {
        QFETCH(QVariant, color);
        QFETCH(QVariant, textColor);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        // Turns an invalid QVariant into an absent field; a valid one is passed on as text,
        // readable or not.
        const auto optional = [](const QVariant &v) {
            return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
        };
        const AnnouncementWidget::Colors colors = AnnouncementWidget::colorsOf(
            announcement(QStringLiteral("Hello"), optional(color), optional(textColor)), QColor(0x11, 0x22, 0x33));
        QCOMPARE(colors.background, background);
        QCOMPARE(colors.text, text);
        QCOMPARE(colors.background.alpha(), 255);
        QCOMPARE(colors.text.alpha(), 255);
    }

    void shortWhiteIsReadable()
    {
        const std::optional<QColor> white = AnnouncementWidget::readColor(QStringLiteral("#fff"));
        // An unreadable colour gives an empty optional, so this is checked before the value is
        // dereferenced.
        QVERIFY(white);
        QCOMPARE(*white, QColor(Qt::white));
        QCOMPARE(white->alpha(), 255);
        // Variant colours keep their own rule.
        QCOMPARE(ColorHelper::hexCodeToColor(QStringLiteral("#fff"))->alpha(), 0);
        // The bar draws it.
        AnnouncementWidget bar(announcement(QStringLiteral("Sale"), QStringLiteral("#0D5670"), QStringLiteral("#fff")));
        QCOMPARE(bar.colors().text, QColor(Qt::white));
        QVERIFY(bar.textLabel()->styleSheet().contains(QStringLiteral("#ffffff")));
    }

    void scrollDurations_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("seconds");
        QTest::newRow("7") << 7 << 2;
        QTest::newRow("20") << 20 << 3;
        QTest::newRow("40") << 40 << 6;
    }

    void scrollDurations()
    {
        QFETCH(int, units);
        QFETCH(int, seconds);
        // The text's length alone sets the duration; the expected values are whole seconds and
        // don't fall below 2 in these rows.
        AnnouncementWidget bar(announcement(textOf(units)));
        QCOMPARE(bar.marquee()->forwardDuration(), std::chrono::milliseconds(seconds * 1000));
        QCOMPARE(bar.marquee()->backDuration(), std::chrono::milliseconds(seconds * 1000));
        QCOMPARE(bar.marquee()->pauseDuration(), 0ms);
        QCOMPARE(bar.marquee()->direction(), Qt::Horizontal);
        // Too narrow for the text: it scrolls, for that long.
        bar.resize(40 + 30, 44);
        bar.show();
        // The animation exists only once the bar is shown and has found its text too wide, so the
        // test waits for it before looking at it.
        QTRY_VERIFY(bar.marquee()->runningStep());
        QCOMPARE(bar.marquee()->runningStep()->duration(), seconds * 1000);
        QCOMPARE(bar.marquee()->runningStep()->easingCurve().type(), QEasingCurve::Linear);
    }

    void marqueeCycle()
    {
        // What an animation looked like when its phase began. It is copied at that moment because
        // later phases follow within milliseconds, before the test gets to compare anything.
        struct Step
        {
            MarqueeWidget::Phase phase;
            int from;
            int to;
            int duration;
            QEasingCurve::Type curve;
        };
        auto *label = new QLabel(textOf(200));
        // The two durations differ so that a forward step can't pass for a step back, and they are
        // short so that several cycles run quickly.
        MarqueeWidget marquee(label, Qt::Horizontal, 30ms, 40ms, 0ms);
        QList<Step> steps;
        connect(&marquee, &MarqueeWidget::phaseChanged, &marquee, [&marquee, &steps](MarqueeWidget::Phase phase) {
            // Phases without an animation are not recorded, so the list holds just the moving
            // steps, in order: forward, back, forward.
            if (QPropertyAnimation *step = marquee.runningStep())
                steps.append({phase, step->startValue().toInt(), step->endValue().toInt(), step->duration(),
                              step->easingCurve().type()});
        });
        marquee.resize(120, 30);
        marquee.show();
        QTRY_VERIFY(steps.size() >= 3);
        const int end = marquee.scrollBar()->maximum();
        // If the text did not reach beyond the initial offset, the first step would have no way to
        // go forward and the checks below would mean nothing.
        QVERIFY(end > MarqueeWidget::initialOffset);
        // To the end at an even pace, from where the marquee was made to stand ...
        QCOMPARE(steps[0].phase, MarqueeWidget::Phase::forward);
        QCOMPARE(steps[0].from, MarqueeWidget::initialOffset);
        QCOMPARE(steps[0].to, end);
        QCOMPARE(steps[0].duration, 30);
        QCOMPARE(steps[0].curve, QEasingCurve::Linear);
        // ... back to the start, slowing down ...
        QCOMPARE(steps[1].phase, MarqueeWidget::Phase::back);
        QCOMPARE(steps[1].from, end);
        QCOMPARE(steps[1].to, 0);
        QCOMPARE(steps[1].duration, 40);
        QCOMPARE(steps[1].curve, QEasingCurve::BezierSpline);
        // Halfway through its time the step back has covered more than 60 percent of its way,
        // which is what slowing down towards the end means.
        QVERIFY(MarqueeWidget::backCurve().valueForProgress(0.5) > 0.6);
        // ... and again.
        QCOMPARE(steps[2].phase, MarqueeWidget::Phase::forward);
        // Only the very first run starts from the initial offset; later ones start from 0, where
        // the step back ended.
        QCOMPARE(steps[2].from, 0);
        QVERIFY(marquee.cyclesStarted() >= 2);

        // Hidden, it stops.
        marquee.hide();
        // Read straight after hide(), without processing events: the stop has to be immediate and
        // leave neither an animation nor a pause to wake up later.
        QCOMPARE(marquee.phase(), MarqueeWidget::Phase::stopped);
        QVERIFY(!marquee.runningStep());
        QVERIFY(!marquee.pauseActive());
    }

    void fittingTextRests()
    {
        auto *label = new QLabel(QStringLiteral("Sale"));
        // With 2 s for each way the forward phase lasts much longer than the polling interval of
        // QTRY_COMPARE, so the waits below can't miss it.
        MarqueeWidget marquee(label, Qt::Horizontal, 2s, 2s, 0ms);
        marquee.resize(400, 30);
        marquee.show();
        QVERIFY(QTest::qWaitForWindowExposed(&marquee));
        QTRY_COMPARE(marquee.phase(), MarqueeWidget::Phase::resting);
        // The count of cycles is kept from the moment of rest; were the marquee to restart again
        // and again, the rounds of events below would raise it.
        const int cycles = marquee.cyclesStarted();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        // Nothing runs, nothing is waited for: the event loop is left alone.
        QCOMPARE(marquee.cyclesStarted(), cycles);
        QVERIFY(!marquee.pauseActive());
        QVERIFY(!marquee.runningStep());
        // Room to move after a resize: it moves.
        marquee.resize(10, 30);
        QTRY_COMPARE(marquee.phase(), MarqueeWidget::Phase::forward);
        // A longer text in a wide marquee: it moves too.
        marquee.resize(400, 30);
        QTRY_COMPARE(marquee.phase(), MarqueeWidget::Phase::resting);
        // Only the label changes here, not the marquee's size, so the marquee has to notice by
        // itself that its content has outgrown it.
        label->setText(textOf(300));
        QTRY_COMPARE(marquee.phase(), MarqueeWidget::Phase::forward);
    }

    void placement_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<bool>("placed");
        QTest::newRow("shown") << QStringLiteral("1") << QVariant(QStringLiteral("Sale")) << true << true;
        QTest::newRow("status 0") << QStringLiteral("0") << QVariant(QStringLiteral("Sale")) << true << false;
        // An absent text means no bar, whereas the next two rows, empty and blank, still place
        // one: what counts is that the field is there, not what it says.
        QTest::newRow("no text") << QStringLiteral("1") << QVariant() << true << false;
        QTest::newRow("empty text") << QStringLiteral("1") << QVariant(QString()) << true << true;
        QTest::newRow("blank text") << QStringLiteral("1") << QVariant(QStringLiteral("   ")) << true << true;
        QTest::newRow("switched off") << QStringLiteral("1") << QVariant(QStringLiteral("Sale")) << false << false;
    }

    void placement()
    {
        QFETCH(QString, status);
        QFETCH(QVariant, text);
        QFETCH(bool, switchOn);
        QFETCH(bool, placed);
        Announcement record = announcement(text.toString(), QStringLiteral("#000000"), QStringLiteral("#FFFFFF"), status);
        // toString() of an invalid QVariant is an empty string, which would still place a bar.
        // Resetting the field makes the text truly absent.
        if (!text.isValid())
            record.announcement.reset();
        placeAnnouncement(record);
        // This has to follow placeAnnouncement(), which turns the switch on. The holder is made
        // only afterwards, so the case checks the state it finds when it is built.
        splash()->announcementOnOff = switchOn;
        splash()->notifyListeners();
        AnnouncementHolder holder;
        QCOMPARE(holder.bar() != nullptr, placed);
        QCOMPARE(holder.height() > 0, placed);
    }

    void closeRemovesTheBarAtOnce()
    {
        placeAnnouncement(announcement(QStringLiteral("Free delivery this week")));
        AnnouncementHolder holder;
        // Only the width is set; the height stays the one the holder chose for its bar, since that
        // height is what closing must bring down to 0.
        holder.resize(400, holder.height());
        holder.show();
        QVERIFY(holder.bar());
        QSignalSpy changed(&holder, &AnnouncementHolder::barChanged);
        holder.bar()->closeButton()->click();
        // No events are processed after the click, so the bar must be gone and the height released
        // before click() returns, with a single barChanged.
        QVERIFY(!holder.bar());
        QCOMPARE(holder.height(), 0);
        QCOMPARE(changed.size(), 1);
        QVERIFY(!splash()->announcementOnOff);
        // A refreshed configuration does not bring it back.
        placeAnnouncement(announcement(QStringLiteral("Free delivery this week")));
        splash()->announcementOnOff = false;
        splash()->notifyListeners();
        QVERIFY(!holder.bar());
    }

    // --- The home page's frame ---

    void pageFrameLoadsNothing()
    {
        // The record is written into the controller without a request, so a request found further
        // down can only come from the page.
        placeAnnouncement(announcement(QStringLiteral("Free delivery this week")));
        auto *home = new HomePage;
        m_nav->push(home);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav));
        QCoreApplication::processEvents();
        QCOMPARE(home->searchHeader()->height(), HomePageFrame::searchHeaderHeight);
        QCOMPARE(home->searchHeader()->child(), static_cast<QWidget *>(home->searchBox()));
        QCOMPARE(home->appBar()->height(), HomePageFrame::appBarHeight);
        QVERIFY(home->appBar()->findChild<QWidget *>(QStringLiteral("homeLogo")));
        QVERIFY(home->announcement()->bar());
        // App bar, announcement, search header, top to bottom.
        QCOMPARE(home->announcement()->y(), home->appBar()->geometry().bottom() + 1);
        QCOMPARE(home->searchHeader()->y(), home->announcement()->geometry().bottom() + 1);
        // The dashboard's start-up owns the home's loads: the page asks for nothing.
        QVERIFY2(m_backend.requests().isEmpty(), qPrintable(m_backend.requests().value(0).path));

        // The frame spans the viewport, also after the window changes size.
        m_nav->resize(640, 800);
        // The frame takes on its new width some time after the window does, hence the wait. The
        // check against 400 at the end makes sure the widths did not merely agree at their old
        // value.
        QTRY_COMPARE(home->scrollArea()->viewport()->width(), home->appBar()->width());
        QCOMPARE(home->searchHeader()->width(), home->appBar()->width());
        QCOMPARE(home->announcement()->width(), home->appBar()->width());
        QVERIFY(home->appBar()->width() > 400);

        // Scrolled down, the app bar floats away and the search box stays pinned on top.
        QScrollBar *bar = home->scrollArea()->verticalScrollBar();
        // The range is set by hand so that position 600 exists whatever the height of the content.
        bar->setRange(0, 2000);
        bar->setValue(600);
        QCOMPARE(home->searchHeader()->y(), 0);
        // The last row at -1 puts the whole app bar just above the visible area.
        QCOMPARE(home->appBar()->geometry().bottom(), -1);
        // Scrolled back up a little, the app bar comes back above the pinned search box.
        bar->setValue(560);
        // Going back from 600 to 560 uncovers 40 px of the app bar. Its top is then at 40 less its
        // height, which is -16 for a height of 56, and the search box follows directly at 40.
        QCOMPARE(home->appBar()->y(), -16);
        QCOMPARE(home->searchHeader()->y(), HomePageFrame::appBarHeight - 16);
    }

    // --- End to end on the dashboard ---

    // The page's width never depends on its height: the scroll bar stays when the
    // content is shorter than the window (its sections' heights follow the width, and a
    // bar that came and went changed the width it came for, back and forth).
    void scrollBarStaysWhateverTheHeight()
    {
        auto *home = new HomePage;
        m_nav->push(home);
        m_nav->resize(400, 800);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav));
        QScrollArea *area = home->scrollArea();
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());
        const int width = area->viewport()->width();
        // The window becomes 2000 px taller than the content, so there is nothing left to scroll
        // and a bar shown only when needed would vanish.
        m_nav->resize(400, area->widget()->height() + 2000);
        QTRY_VERIFY(area->viewport()->height() > area->widget()->sizeHint().height());
        QTRY_COMPARE(area->verticalScrollBar()->maximum(), 0);
        // Gives a late layout the chance to hide the bar or change the width before both are
        // checked.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(area->verticalScrollBar()->isVisible());
        QCOMPARE(area->viewport()->width(), width);
    }

    void guestSeesTheAnnouncementScrollAndClosesIt()
    {
        const QString text = QStringLiteral("Free delivery on orders above 50,000 IQD this week, and the new "
                                            "spring collection is in the shop now");
        // The reply has to be in place before initConfig() asks for it, and the configuration has
        // to be loaded before the dashboard opens, so that the home finds the announcement when it
        // is built.
        m_backend.onJson("GET", kConfig, configWithAnnouncement(text));
        QVERIFY(QCoro::waitFor(splash()->initConfig()));
        m_nav->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, DashBoardArgs{false});
        m_nav->show();
        auto *dashboard = qobject_cast<DashBoardScreen *>(m_nav->topPage());
        QVERIFY(dashboard);
        HomePageFrame *home = homeOf(dashboard);
        QVERIFY(home);
        AnnouncementWidget *bar = home->announcement()->bar();
        QVERIFY(bar);
        QCOMPARE(bar->textLabel()->text(), text);
        QCOMPARE(bar->colors().text, QColor(Qt::white));
        QTRY_VERIFY(bar->marquee()->runningStep());
        // A running animation alone doesn't show that the text moves, so the scroll position has
        // to leave the value read here.
        const int start = bar->marquee()->scrollBar()->value();
        QTRY_VERIFY(bar->marquee()->scrollBar()->value() != start);

        // Read before the click, for comparison. After the click the bar pointer must not be used
        // again, since the holder has let go of its bar.
        const int searchTop = home->searchHeader()->y();
        QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
        QVERIFY(!home->announcement()->bar());
        QVERIFY(home->searchHeader()->y() < searchTop);
    }

    void customerWithAHundredWishesSeesNinetyNinePlus()
    {
        // The token is stored before the dashboard is opened, so the wishlist is asked for as a
        // signed-in customer's.
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
        Json list = Json::array();
        // The entries' own ids run from 1001 to 1100 and the product ids from 1 to 100, so one
        // can't be mistaken for the other.
        for (int id = 1; id <= 100; ++id)
            list.push_back(Json{{"id", 1000 + id}, {"product_id", id}});
        m_backend.onJson("GET", kWishList, list);
        QVERIFY(QCoro::waitFor(splash()->initConfig()));
        m_nav->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, DashBoardArgs{false});
        m_nav->show();
        HomePageFrame *home = homeOf(qobject_cast<DashBoardScreen *>(m_nav->topPage()));
        QVERIFY(home);
        _HeaderActionButton *wishlist = home->headerActions()->wishlistButton();
        // The count arrives with the backend's reply, after the dashboard is already showing, so
        // it has to be waited for.
        QTRY_COMPARE(wishlist->count(), 100);
        QCOMPARE(_HeaderActionButton::badgeText(wishlist->count()), QStringLiteral("99+"));
        QVERIFY(!wishlist->badgeRect().isEmpty());
        // Opening the dashboard may fetch the wishlist just once, however many of its parts show
        // it.
        QCOMPARE(m_backend.countTo(kWishList), 1);
    }
};

QORVEL_TEST_MAIN(TestHomeFrame)
#include "tst_home_frame.moc"
