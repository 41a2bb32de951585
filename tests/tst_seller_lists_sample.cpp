// The seller lists end to end against the sample shop, as a guest uses them: the top
// sellers' strip on the dashboard's home, its link to every shop, the closed shops
// darkened, another seller type, and a shop opened from its card.
#include "features/shop/screens/shop_screen.h"
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/title_row_widget.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/shop/widgets/home_shop_sections.h"
#include "features/shop/screens/all_shop_screen.h"
#include "features/shop/shop_routes.h"
#include "features/shop/widgets/seller_card.h"
#include "common/shop/shop_closed_overlay.h"
#include "features/shop/widgets/top_seller_view.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"

#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

QStringList darkened(const TopSellerView *view)
{
    QStringList names;
    for (const SellerCard *card : view->cards()) {
        if (card->overlay()->mark() != ShopAvailability::Mark::none)
            names << card->nameLabel()->text();
    }
    return names;
}

} // namespace

namespace {
// What the shop page on top was opened with.
TopSellerProductArgs shopArgsOf(QWidget *page)
{
    const auto *screen = dynamic_cast<TopSellerProductScreen *>(page);
    TopSellerProductArgs none;
    none.sellerId = -1;
    return screen ? screen->args() : none;
}
} // namespace

class SellerListsSampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerCatalogueLists, registerCategories, registerPromotions, registerShopSellers}};
    Navigator *m_nav = nullptr;

    template<typename Page>
    Page *top() const
    {
        return m_sample.top<Page>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error()));
        // The texts as the program's root gives them once the language is read.
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
    }

    void cleanup() { m_sample.closeWindow(); }

    void aGuestBrowsesTheShops()
    {
        QVERIFY(m_sample.openWindow(QSize(400, 800)));
        m_nav = m_sample.navigator();
        QVERIFY(m_sample.openDashboard(DashBoardArgs{false}));
        auto *dashboard = top<DashBoardScreen>();
        QVERIFY(dashboard);

        // The strip of top sellers, the in-house shop among them.
        // The strip lies below the home's first screen: it is built once that is painted.
        QTRY_VERIFY(dashboard->findChild<HomeTopSellerSection *>());
        auto *section = dashboard->findChild<HomeTopSellerSection *>();
        QTRY_COMPARE(section->strip()->state(), TopSellerView::State::loaded);
        QTRY_COMPARE(section->strip()->cards().size(), 12);
        QVERIFY(section->isVisibleTo(dashboard));
        QCOMPARE(section->strip()->cards().at(2)->seller().id, std::optional<qint64>(0));
        QCOMPARE(section->titleRow()->titleLabel()->text(), getTranslated("top_seller"));

        // Every shop: the closed ones darkened.
        section->titleRow()->viewAllButton()->click();
        QTRY_VERIFY(top<AllTopSellerScreen>());
        auto *screen = top<AllTopSellerScreen>();
        QCOMPARE(screen->title(), QStringLiteral("top_stores"));
        QCOMPARE(screen->appBar()->title(), QStringLiteral("Top sellers"));
        QCOMPARE(screen->view()->cards().size(), 12);
        QCOMPARE(darkened(screen->view()),
                 (QStringList{QStringLiteral("Home & Hearth"), QStringLiteral("Karbala Perfumes"),
                              QStringLiteral("Erbil Outdoor")}));

        // The new sellers.
        screen->openTypeMenu();
        screen->typeMenu()->actions().at(0)->trigger();
        QCOMPARE(screen->appBar()->title(), QStringLiteral("New sellers"));
        QTRY_COMPARE(screen->view()->state(), TopSellerView::State::loaded);
        QTRY_COMPARE(screen->view()->cards().size(), 5);
        QCOMPARE(darkened(screen->view()), QStringList{QStringLiteral("Karbala Perfumes")});
        QCOMPARE(section->strip()->cards().size(), 5);

        // Down the list, and into the closed shop.
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        SellerCard *closed = nullptr;
        for (SellerCard *card : screen->view()->cards()) {
            if (card->nameLabel()->text() == QLatin1String("Karbala Perfumes"))
                closed = card;
        }
        QVERIFY(closed);
        QTRY_VERIFY(closed->visibleRegion().boundingRect().height() > 40);
        const QPoint inside = closed->visibleRegion().boundingRect().center();
        QTest::mouseClick(closed, Qt::LeftButton, {}, inside);
        QTRY_COMPARE(m_nav->topRouteName(), ShopRoutes::topSellerProduct);
        QWidget *page = m_nav->topPage();
        QCOMPARE(shopArgsOf(page).sellerId, 13);
        QCOMPARE(shopArgsOf(page).temporaryClose, true);
        QCOMPARE(shopArgsOf(page).vacationStatus, false);
        QCOMPARE(shopArgsOf(page).name.value_or(QString()), QStringLiteral("Karbala Perfumes"));
        QVERIFY(shopArgsOf(page).image.value_or(QString()).endsWith(QLatin1String(".png")));
        QVERIFY(shopArgsOf(page).banner.value_or(QString()).endsWith(QLatin1String(".png")));
        QCOMPARE(shopArgsOf(page).fromMore, false);
    }
};

QORVEL_TEST_MAIN(SellerListsSampleTest)
#include "tst_seller_lists_sample.moc"
