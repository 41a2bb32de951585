// The deals end to end: the program's registry and routes against the sample shop, as a
// guest uses them from the dashboard's home tab: the flash deal's countdown ticking, the
// deal's own screen refreshed, and a featured deal opened on its product page.
#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/staggered_grid_view.h"
#include "common/basewidget/timer_box.h"
#include "common/basewidget/title_row_widget.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/screens/flash_deal_screen_view.h"
#include "features/product/widgets/featured_deal_widget.h"
#include "features/deal/widgets/featured_deals_list_widget.h"
#include "features/deal/widgets/flash_deals_list_widget.h"
#include "features/deal/widgets/home_deal_sections.h"
#include "features/product_details/screens/product_details_screen.h"

#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QSignalSpy>
#include <QToolButton>

namespace {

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

    SampleShopFixture m_sample{
        {registerCatalogueLists, registerCategories, registerProductDetails, registerReviews, registerPromotions}};
    Navigator *m_nav = nullptr;

    template<typename Page>
    Page *top() const
    {
        return m_sample.top<Page>();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error())); }

    void cleanup() { m_sample.closeWindow(); }

    void aGuestFollowsTheDeals()
    {
        QVERIFY(m_sample.openWindow(QSize(400, 800)));
        m_nav = m_sample.navigator();
        // The dashboard runs the home's start-up loads itself.
        QVERIFY(m_sample.openDashboard(DashBoardArgs{false}));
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
        const int asked = m_sample.backend().countTo(QStringLiteral("/api/v1/flash-deals"));
        screen->refreshButton()->click();
        QVERIFY(refreshed.wait());
        QCOMPARE(m_sample.backend().countTo(QStringLiteral("/api/v1/flash-deals")), asked + 1);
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
