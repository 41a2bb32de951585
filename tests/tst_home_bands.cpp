// The three home layouts as the home scenes show them (the sample shop; a guest in
// English, the sample customer in Arabic; a phone's, a tablet's and a desktop's width),
// scrolled from top to bottom: no band of the page taller than 40 px (at a tablet's
// larger fonts, as much taller as they are) is left with nothing painted in it. A slot without content (an empty banner slot, order-again for
// a guest) takes no space.
#include "app_context.h"
#include "data/local/cache_response.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/network_image_cache.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/home/screens/home_page_frame.h"
#include "features/product/controllers/product_controller.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "utill/app_constants.h"
#include "utill/dimensions.h"

#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// At the phone's and the desktop's fonts, whose default size is 14.
constexpr int kLongestEmptyBand = 40;
constexpr int kPhoneDefaultFont = 14;

struct Band
{
    int top = 0;
    int height = 0;
};

// Bands of rows of `image` from `from` to `to` (exclusive) taller than `longest` in
// which every pixel is `background` (within a shade).
QList<Band> emptyBands(const QImage &image, QColor background, int from, int to, int longest)
{
    const auto isBackground = [&](QRgb pixel) {
        return qAbs(qRed(pixel) - background.red()) <= 2 && qAbs(qGreen(pixel) - background.green()) <= 2
               && qAbs(qBlue(pixel) - background.blue()) <= 2;
    };
    QList<Band> bands;
    Band current;
    const auto close = [&] {
        if (current.height > longest)
            bands << current;
        current = {};
    };
    for (int y = from; y < to; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        bool empty = true;
        for (int x = 0; x < image.width() && empty; ++x)
            empty = isBackground(row[x]);
        if (!empty) {
            close();
            continue;
        }
        if (current.height == 0)
            current.top = y;
        ++current.height;
    }
    close();
    return bands;
}

// The widgets of the page's column that lie across a band, for the failure's message.
QStringList sectionsAcross(QWidget *content, Band band)
{
    QStringList names;
    const QRect rows(0, band.top, content->width(), band.height);
    for (QWidget *child : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || !child->geometry().intersects(rows))
            continue;
        names << QStringLiteral("%1 \"%2\" %3..%4")
                     .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName())
                     .arg(child->y())
                     .arg(child->geometry().bottom());
    }
    return names;
}

} // namespace

class HomeBandsTest : public QObject
{
    Q_OBJECT

    // The sample shop of the home scenes; its configuration names the layout of the case.
    SampleShopFixture m_sample{{registerCataloguePictures, registerShopSellers, registerCatalogueLists,
                                registerCategories, registerAuth, registerCart, registerWishlist, registerPromotions,
                                registerNotifications, registerCompare, registerRestock, registerCoupons}};
    QString m_theme = QStringLiteral("default");
    QString m_language;

private Q_SLOTS:
    void initTestCase()
    {
        m_sample.serveActiveTheme(&m_theme);
        QVERIFY2(m_sample.listen(), qPrintable(m_sample.error()));
    }

    void init()
    {
        // The program starts afresh in each language (its settings, cache and direction).
        QFETCH(QString, language);
        if (language == m_language)
            return;
        m_language = language;
        const QString country = language == QLatin1String("ar") ? QStringLiteral("IQ") : QStringLiteral("US");
        resetDatabaseForTests();
        TestEnv::wipeUserData();
        m_sample.pointProgram({{QString::fromLatin1(AppConstants::languageCode), language},
                               {QString::fromLatin1(AppConstants::countryCode), country}});
        QVERIFY2(m_sample.startProgram(), qPrintable(m_sample.error()));
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{language, country}));
        QGuiApplication::setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    }

    void cleanup()
    {
        m_sample.closeWindow();
        if (AuthController *auth = runController<AuthController>(); auth && auth->isLoggedIn())
            QCoro::waitFor(auth->logOut());
    }

    // Each layout at a phone's, a tablet's and a desktop's width: a guest in English, the
    // sample customer in Arabic.
    void noEmptyBandDownTheHome_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("width");
        const QList<QPair<QString, QString>> layouts{
            {QStringLiteral("default"), QStringLiteral("HomePage")},
            {QStringLiteral("theme_aster"), QStringLiteral("AsterThemeHomeScreen")},
            {QStringLiteral("theme_fashion"), QStringLiteral("FashionThemeHomePage")},
        };
        for (const char *code : {"en", "ar"}) {
            const QString language = QString::fromLatin1(code);
            const bool customer = language == QLatin1String("ar");
            for (const auto &[theme, layout] : layouts) {
                for (int width : {400, 800, 1280}) {
                    QTest::addRow("%s %s %s %d", qPrintable(language), customer ? "customer" : "guest",
                                  qPrintable(theme), width)
                        << language << customer << theme << layout << width;
                }
            }
        }
    }

    void noEmptyBandDownTheHome()
    {
        QFETCH(QString, language);
        QFETCH(bool, customer);
        QFETCH(QString, theme);
        QFETCH(QString, layout);
        QFETCH(int, width);
        m_theme = theme;
        QVERIFY(m_sample.openWindow(QSize(width, 860)));
        QCOMPARE(m_sample.window()->widget.layoutDirection(),
                 language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        if (customer) {
            const ResponseModel signedIn = QCoro::waitFor(runController<SignInController>()->login(
                QStringLiteral("+9647801234567"), QStringLiteral("qorvel-sample")));
            QVERIFY(signedIn.isSuccess);
        }
        // The start-up's two stages, as the splash runs them before the dashboard opens.
        QVERIFY(QCoro::waitFor(DashboardStartup::loadInitialData()));
        QCoro::waitFor(DashboardStartup::loadSecondaryData());
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
        auto *dashboard = m_sample.top<DashBoardScreen>();
        QVERIFY(dashboard);
        auto *home = dashboard->findChild<HomePageFrame *>();
        QVERIFY(home);
        QCOMPARE(QString::fromLatin1(home->metaObject()->className()), layout);
        home->buildLaterSections();

        // Everything the layout loads, in: its own load, awaited as a refresh awaits it.
        QSignalSpy refreshed(home, &HomePageFrame::refreshFinished);
        QTRY_VERIFY(!home->isRefreshing());
        home->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(refreshed.size(), 1, 20000);

        // Scrolled from the top to the end, a screen at a time as a shopper would, each
        // screen painted as it shows (the grids make the cards of the part on show only).
        // The page as it stood when its loads were in: a further page of the product grid
        // that the end asks for is not waited for.
        QScrollBar *bar = home->scrollArea()->verticalScrollBar();
        const int screen = home->scrollArea()->viewport()->height();
        auto *products = runController<ProductController>();
        QWidget *content = home->scrollArea()->widget();
        // The frame's own room at the top (the app bar, the announcement and the search
        // box lie over it, so nothing of the page's is painted there: its colour is the
        // page's background) and the closing space below the sections are left out.
        const QWidget *headerSpace = content->findChild<QWidget *>(QStringLiteral("homeHeaderSpace"));
        QVERIFY(headerSpace);
        const int sectionsTop = headerSpace->geometry().bottom() + 1;
        const int sectionsEnd = home->closingSpace()->y();
        QImage page(content->size(), QImage::Format_RGB32);
        page.fill(Qt::black);
        for (int top = 0; top < page.height(); top += screen) {
            bar->setValue(top);
            QTRY_VERIFY_WITH_TIMEOUT(!products->isLoading, 20000);
            QTRY_COMPARE_WITH_TIMEOUT(NetworkImageCache::instance()->downloadsInFlight(), 0, 20000);
            const QRect shown = QRect(0, top, page.width(), screen) & page.rect();
            QPainter painter(&page);
            content->render(&painter, shown.topLeft(), QRegion(shown));
        }
        const QColor background = page.pixelColor(page.width() / 2, sectionsTop / 2);
        // At a tablet's larger fonts the room above a title's letters grows with them: the
        // longest band allowed grows as much (a run started at 800 px has that column).
        const int longest = kLongestEmptyBand * Dimensions::fontSizeDefault() / kPhoneDefaultFont;
        const QList<Band> bands = emptyBands(page, background, sectionsTop, sectionsEnd, longest);
        // QORVEL_KEEP_HOME_PICTURES names a folder for the pages as scanned, to look at.
        const QString keep = qEnvironmentVariable("QORVEL_KEEP_HOME_PICTURES");
        if (!keep.isEmpty())
            page.save(QDir(keep).filePath(QStringLiteral("home-%1-%2-%3.png").arg(theme).arg(width).arg(language)));
        QStringList found;
        for (const Band &band : bands)
            found << QStringLiteral("%1 px from y %2, across %3")
                         .arg(band.height)
                         .arg(band.top)
                         .arg(sectionsAcross(content, band).join(QStringLiteral(", ")));
        QVERIFY2(bands.isEmpty(), qPrintable(QStringLiteral("nothing painted in the page (%1 high): %2")
                                                 .arg(page.height())
                                                 .arg(found.join(QStringLiteral("; ")))));
    }
};

QORVEL_TEST_MAIN(HomeBandsTest)
#include "tst_home_bands.moc"
