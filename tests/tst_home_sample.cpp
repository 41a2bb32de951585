// The three home layouts end to end against the sample shop, as a guest meets them: the
// layout the shop's "active_theme" picks, filled with banners and products, a seller's
// shop opened from the home's strip of shops, and the clearance sale of all shops.
#include "app_context.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/title_row_widget.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/clearance_sale/widgets/clearance_sale_list_widget.h"
#include "features/clearance_sale/widgets/clearance_title_row_widget.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/home/screens/aster_theme_home_screen.h"
#include "features/home/screens/fashion_theme_home_screen.h"
#include "features/home/screens/home_screens.h"
#include "features/home/widgets/home_shop_sections.h"
#include "features/product/controllers/product_controller.h"
#include "features/shop/screens/shop_screen.h"
#include "features/shop/shop_routes.h"
#include "features/shop/widgets/seller_card.h"
#include "features/shop/widgets/top_seller_view.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/responsive_helper.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_shop.h"
#include "test_env.h"
#include "test_window.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

QString sampleData() { return TestEnv::sourceDir() + QStringLiteral("/tools/sample_backend/data"); }

} // namespace

class HomeSampleTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_state;
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<SampleShop> m_shop;
    std::unique_ptr<TestWindow> m_window;
    Navigator *m_nav = nullptr;
    // The layout the shop's configuration names.
    QString m_theme = QStringLiteral("default");

private Q_SLOTS:
    void initTestCase()
    {
        SampleShop::Options options;
        options.stateFile = m_state.filePath(QStringLiteral("shop-state.json"));
        m_backend = std::make_unique<FakeBackend>(sampleData());
        m_shop = std::make_unique<SampleShop>(*m_backend, sampleData(), options);
        m_backend->on("GET", QStringLiteral("/api/v1/config"), [this](const RecordedRequest &) {
            auto config = m_shop->json(QStringLiteral("api/v1/config.json"));
            config["active_theme"] = m_theme.toStdString();
            return FakeResponse::json(config);
        });
        registerCataloguePictures(*m_backend, *m_shop);
        registerCatalogueLists(*m_backend, *m_shop);
        registerCategories(*m_backend, *m_shop);
        registerPromotions(*m_backend, *m_shop);
        registerShopSellers(*m_backend, *m_shop);
        QVERIFY(m_backend->start());
        SettingsStore settings(SettingsStore::defaultPath());
        settings.setString(QString::fromLatin1(AppConstants::baseUrlKey), m_backend->baseUrl());
        settings.setString(QString::fromLatin1(AppConstants::languageCode), QStringLiteral("en"));
        settings.setString(QString::fromLatin1(AppConstants::countryCode), QStringLiteral("US"));
        settings.sync();
        QString error;
        QVERIFY2(QCoro::waitFor(::init(&error)), qPrintable(error));
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
    }

    void cleanup()
    {
        m_window.reset();
        navigatorKey.reset();
    }

    void aGuestOnEachHome_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("sellersTitle");
        QTest::newRow("default") << QStringLiteral("default") << QStringLiteral("HomePage") << QStringLiteral("top_seller");
        QTest::newRow("aster") << QStringLiteral("theme_aster") << QStringLiteral("AsterThemeHomeScreen")
                               << QStringLiteral("top_stores");
        QTest::newRow("another value") << QStringLiteral("theme_fashion") << QStringLiteral("FashionThemeHomePage")
                                       << QStringLiteral("top_fashion_house");
    }

    void aGuestOnEachHome()
    {
        QFETCH(QString, theme);
        QFETCH(QString, layout);
        QFETCH(QString, sellersTitle);
        m_theme = theme;
        navigatorKey.reset();
        m_window = std::make_unique<TestWindow>(QSize(400, 800));
        m_nav = m_window->navigator;
        ResponsiveHelper::setRootWidget(&m_window->widget);
        m_window->widget.show();
        QVERIFY(QCoro::waitFor(navigatorKey.currentContext()->read<SplashController>()->initConfig()));
        m_nav->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, DashBoardArgs{false});
        auto *dashboard = qobject_cast<DashBoardScreen *>(m_nav->topPage());
        QVERIFY(dashboard);

        // The layout the configuration names, filled: banners and products.
        auto *home = dashboard->findChild<HomePageFrame *>();
        QVERIFY(home);
        QCOMPARE(QString::fromLatin1(home->metaObject()->className()), layout);
        // The sections below the first screen come once it has been painted.
        QTRY_COMPARE(home->laterSectionsWaiting(), 0);
        auto *banners = navigatorKey.currentContext()->read<BannerController>();
        auto *products = navigatorKey.currentContext()->read<ProductController>();
        QTRY_VERIFY(banners->mainBannerList && !banners->mainBannerList->empty());
        QTRY_VERIFY(products->latestProductList && !products->latestProductList->empty());

        // A seller's shop from the home's strip, and back.
        HomeTopSellerSection *sellers = nullptr;
        for (HomeTopSellerSection *section : home->findChildren<HomeTopSellerSection *>())
            if (section->titleRow()->titleLabel()->text() == getTranslated(sellersTitle.toUtf8().constData()))
                sellers = section;
        QVERIFY(sellers);
        QTRY_COMPARE(sellers->strip()->state(), TopSellerView::State::loaded);
        QTRY_VERIFY(sellers->isVisibleTo(home));
        SellerCard *card = sellers->strip()->cards().value(0);
        QVERIFY(card);
        home->scrollArea()->ensureWidgetVisible(card);
        QTRY_VERIFY(!card->visibleRegion().isEmpty());
        QTest::mouseClick(card, Qt::LeftButton, {}, card->visibleRegion().boundingRect().center());
        QTRY_COMPARE(m_nav->topRouteName(), ShopRoutes::topSellerProduct);
        auto *shop = dynamic_cast<TopSellerProductScreen *>(m_nav->topPage());
        QVERIFY(shop);
        QCOMPARE(std::optional<qint64>(shop->args().sellerId), card->seller().id);
        QVERIFY(m_nav->pop());
        QTRY_COMPARE(m_nav->topPage(), static_cast<QWidget *>(dashboard));

        // The clearance sale of all shops.
        auto *clearance = home->findChild<ClearanceListWidget *>();
        QVERIFY(clearance);
        QTRY_COMPARE(clearance->shown(), ClearanceListWidget::Shown::products);
        clearance->titleRow()->viewAllButton()->click();
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("ClearanceSaleAllProductScreen"));
    }
};

QORVEL_TEST_MAIN(HomeSampleTest)
#include "tst_home_sample.moc"
