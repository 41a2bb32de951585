// The three home layouts end to end against the sample shop, as a guest meets them: the
// layout the shop's "active_theme" picks, filled with banners and products, a seller's
// shop opened from the home's strip of shops, and the clearance sale of all shops.
#include "app_context.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/title_row_widget.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/clearance_sale/widgets/clearance_sale_list_widget.h"
#include "features/clearance_sale/widgets/clearance_title_row_widget.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/home/screens/aster_theme_home_screen.h"
#include "features/home/screens/fashion_theme_home_screen.h"
#include "features/home/screens/home_screens.h"
#include "features/shop/widgets/home_shop_sections.h"
#include "features/product/controllers/product_controller.h"
#include "features/shop/screens/shop_screen.h"
#include "features/shop/shop_routes.h"
#include "features/shop/widgets/seller_card.h"
#include "features/shop/widgets/top_seller_view.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"

#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

// Runs one guest's visit per data row: the theme is set, a window and the dashboard are opened,
// and the home found there is checked and clicked through. The steps build on each other, since
// the shop must be closed again before the clearance sale is opened from the same home.
class HomeSampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{
        {registerCataloguePictures, registerCatalogueLists, registerCategories, registerPromotions, registerShopSellers}};
    // Borrowed from the fixture for the window now open, and fetched anew after each openWindow.
    Navigator *m_nav = nullptr;
    // The layout the shop's configuration names.
    QString m_theme = QStringLiteral("default");

private Q_SLOTS:
    void initTestCase()
    {
        // The fixture gets the address of m_theme, so each data row can change the theme later
        // without registering it again. The string must outlive that use, which is why it is a
        // member.
        m_sample.serveActiveTheme(&m_theme);
        QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error()));
        // The test looks up section titles with getTranslated, so the language is fixed here for
        // both the screens and the expected texts.
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
    }

    // Also runs after a failed check, so the next theme starts without the old window.
    void cleanup() { m_sample.closeWindow(); }

    void aGuestOnEachHome_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("sellersTitle");
        QTest::newRow("default") << QStringLiteral("default") << QStringLiteral("HomePage") << QStringLiteral("top_seller");
        QTest::newRow("aster") << QStringLiteral("theme_aster") << QStringLiteral("AsterThemeHomeScreen")
                               << QStringLiteral("top_stores");
        // The fashion layout is the one expected for a value that is neither of the two above.
        QTest::newRow("another value") << QStringLiteral("theme_fashion") << QStringLiteral("FashionThemeHomePage")
                                       << QStringLiteral("top_fashion_house");
    }

    void aGuestOnEachHome()
    {
        QFETCH(QString, theme);
        QFETCH(QString, layout);
        QFETCH(QString, sellersTitle);
        // Set before the window opens, so that the home is built for this row's theme.
        m_theme = theme;
        QVERIFY(m_sample.openWindow(QSize(400, 800)));
        m_nav = m_sample.navigator();
        QVERIFY(m_sample.openDashboard(DashBoardArgs{false}));
        auto *dashboard = m_sample.top<DashBoardScreen>();
        QVERIFY(dashboard);

        // The layout the configuration names, filled: banners and products.
        auto *home = dashboard->findChild<HomePageFrame *>();
        QVERIFY(home);
        // The home is found by its base class; the meta-object's class name tells which layout it
        // really is.
        QCOMPARE(QString::fromLatin1(home->metaObject()->className()), layout);
        // The sections below the first screen come once it has been painted.
        QTRY_COMPARE(home->laterSectionsWaiting(), 0);
        auto *banners = navigatorKey.currentContext()->read<BannerController>();
        auto *products = navigatorKey.currentContext()->read<ProductController>();
        // The list is absent until the answer arrives, so it is tested for presence before
        // emptiness on each retry.
        QTRY_VERIFY(banners->mainBannerList && !banners->mainBannerList->empty());
        QTRY_VERIFY(products->latestProductList && !products->latestProductList->empty());

        // A seller's shop from the home's strip, and back.
        HomeTopSellerSection *sellers = nullptr;
        // A home may hold more than one section of this type, so the wanted one is told by its
        // translated title, which differs between layouts.
        for (HomeTopSellerSection *section : home->findChildren<HomeTopSellerSection *>())
            if (section->titleRow()->titleLabel()->text() == getTranslated(sellersTitle.toUtf8().constData()))
                sellers = section;
        QVERIFY(sellers);
        QTRY_COMPARE(sellers->strip()->state(), TopSellerView::State::loaded);
        QTRY_VERIFY(sellers->isVisibleTo(home));
        // value(0) gives null on an empty strip, which the next check reports, where at(0) would
        // abort.
        SellerCard *card = sellers->strip()->cards().value(0);
        QVERIFY(card);
        home->scrollArea()->ensureWidgetVisible(card);
        // A click needs a part of the card on screen, so the test waits for the scrolling to take
        // effect.
        QTRY_VERIFY(!card->visibleRegion().isEmpty());
        // The middle of the visible part is clicked, not the middle of the card, which may be cut
        // off by the strip or the window.
        QTest::mouseClick(card, Qt::LeftButton, {}, card->visibleRegion().boundingRect().center());
        QTRY_COMPARE(m_nav->topRouteName(), ShopRoutes::topSellerProduct);
        auto *shop = dynamic_cast<TopSellerProductScreen *>(m_nav->topPage());
        QVERIFY(shop);
        // The card's id is optional, so the shop's id is wrapped to match; a card without an id
        // fails here.
        QCOMPARE(std::optional<qint64>(shop->args().sellerId), card->seller().id);
        QVERIFY(m_nav->pop());
        // Going back must show the same dashboard object, which keeps home valid for the steps
        // below. The cast gives both sides one type, as QCOMPARE needs.
        QTRY_COMPARE(m_nav->topPage(), static_cast<QWidget *>(dashboard));

        // The clearance sale of all shops.
        auto *clearance = home->findChild<ClearanceListWidget *>();
        QVERIFY(clearance);
        // The button is clicked only once the section shows products, not while it is still
        // loading.
        QTRY_COMPARE(clearance->shown(), ClearanceListWidget::Shown::products);
        clearance->titleRow()->viewAllButton()->click();
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("ClearanceSaleAllProductScreen"));
    }
};

QORVEL_TEST_MAIN(HomeSampleTest)
#include "tst_home_sample.moc"
