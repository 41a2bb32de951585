// The deals end to end: the program's registry and routes against the sample shop, as a
// guest uses them from the dashboard's home tab: the flash deal's countdown ticking, the
// deal's own screen refreshed, and a featured deal opened on its product page.
#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/staggered_grid_view.h"
#include "common/basewidget/timer_box.h"
#include "common/basewidget/title_row_widget.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/screens/flash_deal_screen_view.h"
#include "features/deal/widgets/featured_deal_widget.h"
#include "features/deal/widgets/featured_deals_list_widget.h"
#include "features/deal/widgets/flash_deals_list_widget.h"
#include "features/home/widgets/home_deal_sections.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/responsive_helper.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_shop.h"
#include "test_env.h"
#include "test_window.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

QString sampleData() { return TestEnv::sourceDir() + QStringLiteral("/tools/sample_backend/data"); }

QList<int> boxValues(const TitleRowWidget *row)
{
    QList<int> values;
    for (const TimerBox *box : row->timerBoxes())
        values << box->value();
    return values;
}

} // namespace

class DealsSampleTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_state;
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<SampleShop> m_shop;
    std::unique_ptr<TestWindow> m_window;
    Navigator *m_nav = nullptr;

    template<typename Page>
    Page *top() const
    {
        return qobject_cast<Page *>(m_nav->topPage());
    }

private Q_SLOTS:
    void initTestCase()
    {
        SampleShop::Options options;
        options.stateFile = m_state.filePath(QStringLiteral("shop-state.json"));
        m_backend = std::make_unique<FakeBackend>(sampleData());
        m_shop = std::make_unique<SampleShop>(*m_backend, sampleData(), options);
        registerCatalogueLists(*m_backend, *m_shop);
        registerCategories(*m_backend, *m_shop);
        registerProductDetails(*m_backend, *m_shop);
        registerReviews(*m_backend, *m_shop);
        registerPromotions(*m_backend, *m_shop);
        QVERIFY(m_backend->start());
        SettingsStore settings(SettingsStore::defaultPath());
        settings.setString(QString::fromLatin1(AppConstants::baseUrlKey), m_backend->baseUrl());
        settings.setString(QString::fromLatin1(AppConstants::languageCode), QStringLiteral("en"));
        settings.setString(QString::fromLatin1(AppConstants::countryCode), QStringLiteral("US"));
        settings.sync();
        QString error;
        QVERIFY2(QCoro::waitFor(::init(&error)), qPrintable(error));
    }

    void cleanup()
    {
        m_window.reset();
        navigatorKey.reset();
    }

    void aGuestFollowsTheDeals()
    {
        navigatorKey.reset();
        m_window = std::make_unique<TestWindow>(QSize(400, 800));
        m_nav = m_window->navigator;
        ResponsiveHelper::setRootWidget(&m_window->widget);
        m_window->widget.show();
        QVERIFY(QCoro::waitFor(navigatorKey.currentContext()->read<SplashController>()->initConfig()));
        // The dashboard runs the home's start-up loads itself.
        m_nav->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, DashBoardArgs{false});
        auto *dashboard = top<DashBoardScreen>();
        QVERIFY(dashboard);

        // The flash deal: eight products, and a countdown that ticks.
        auto *flash = dashboard->findChild<HomeFlashDealSection *>();
        QVERIFY(flash);
        QTRY_COMPARE(flash->list()->shownView(), static_cast<QWidget *>(flash->list()->carousel()));
        QCOMPARE(flash->list()->carousel()->count(), 8);
        QVERIFY(flash->titleRow()->isVisible());
        flash->titleRow()->tick();
        const QList<int> first = boxValues(flash->titleRow());
        QCOMPARE(first.size(), 4);
        // The deal ends at midnight after tomorrow: a day and some hours are left.
        QCOMPARE(first.at(0), 1);
        QTRY_VERIFY(boxValues(flash->titleRow()) != first);

        // Its own screen, refreshed.
        flash->titleRow()->flashArrow()->click();
        QTRY_VERIFY(top<FlashDealScreenView>());
        auto *screen = top<FlashDealScreenView>();
        QTRY_COMPARE(screen->list()->grid()->itemCount(), 8);
        QSignalSpy refreshed(screen, &FlashDealScreenView::refreshed);
        const int asked = m_backend->countTo(QStringLiteral("/api/v1/flash-deals"));
        screen->refreshButton()->click();
        QVERIFY(refreshed.wait());
        QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/flash-deals")), asked + 1);
        QCOMPARE(screen->list()->grid()->itemCount(), 8);
        QVERIFY(m_nav->pop());
        QTRY_VERIFY(top<DashBoardScreen>());

        // A featured deal opens its product page.
        auto *featured = dashboard->findChild<HomeFeaturedDealSection *>();
        QVERIFY(featured);
        QTRY_VERIFY(featured->showsBand());
        CarouselWidget *carousel = featured->list()->carousel();
        QCOMPARE(carousel->count(), 6);
        auto *card = qobject_cast<FeaturedDealWidget *>(carousel->pageWidget(carousel->currentPage()));
        QVERIFY(card);
        const qint64 productId = card->info().id;
        QTest::mouseClick(card, Qt::LeftButton, {}, card->cardRect().center() + QPoint(20, 0));
        QTRY_VERIFY(top<ProductDetailsScreen>());
        QCOMPARE(top<ProductDetailsScreen>()->args().productId, productId);
    }
};

QORVEL_TEST_MAIN(DealsSampleTest)
#include "tst_deals_sample.moc"
