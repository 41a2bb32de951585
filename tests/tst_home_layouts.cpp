// The three home layouts offscreen: which rows show in which state of their
// controllers (single vendor, brands, announcement, deals, footer banners, sellers,
// promo slots, shop again), the product-type menu and chips, and the refresh.
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/title_row_widget.h"
#include "common/basewidget/elided_label.h"
#include "features/banner/widgets/single_banners_widget.h"
#include "features/clearance_sale/widgets/clearance_sale_list_widget.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/home/screens/aster_theme_home_screen.h"
#include "features/home/screens/fashion_theme_home_screen.h"
#include "features/home/screens/home_screens.h"
#include "features/home/widgets/announcement_widget.h"
#include "features/deal/widgets/home_deal_sections.h"
#include "features/home/screens/home_layout_sections.h"
#include "features/shop/widgets/home_shop_sections.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/product/widgets/product_list_widget.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/json_full.h"
#include "localization/controllers/localization_controller.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include "cut_views.h"
#include "fake_backend.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Picks the page that build() makes. Test rows carry it as a column, which is why it is also
// registered as a Qt meta type below.
enum class Layout { defaultHome, aster, fashion };

// Returns a page with no parent, so the caller owns it; the tests put it in a unique_ptr. A new
// enumerator needs its own case here, since page stays null without one and is dereferenced right
// after the switch.
HomePageFrame *build(Layout layout)
{
    HomePageFrame *page = nullptr;
    switch (layout) {
    case Layout::defaultHome:
        page = new HomePage;
        break;
    case Layout::aster:
        page = new AsterThemeHomeScreen;
        break;
    case Layout::fashion:
        page = new FashionThemeHomePage;
        break;
    }
    // Every row, also those a shown page builds after its first screen.
    page->buildLaterSections();
    return page;
}

// A record with just an id and a name, for example product(2) is "Product 2". The tests need
// products that can be counted, so the other fields keep their defaults.
Product product(qint64 id)
{
    Product p;
    p.id = id;
    p.name = QStringLiteral("Product %1").arg(id);
    return p;
}

// The id is the only field filled in, and footerAndPromoBanners() reads it back to prove that the
// view got this banner.
BannerModel banner(qint64 id)
{
    BannerModel b;
    b.resourceId = id;
    return b;
}

} // namespace

// Needed by addColumn<Layout>() and QFETCH(Layout, ...), which keep values as QVariant. It has to
// stand at global scope, outside the unnamed namespace, because the macro specialises a Qt
// template.
Q_DECLARE_METATYPE(Layout)

class TestHomeLayouts : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // The navigator of the running test: init() makes it for each data row and cleanup() deletes
    // it. Tests resize it as well as the page, because the home takes its screen width from there
    // and not only from its own size.
    Navigator *m_nav = nullptr;

    // Asks for the controller at each call instead of keeping a pointer, so no test holds one from
    // before init() made its fresh navigator.
    SplashController *splash() const { return runController<SplashController>(); }

    // Shown within its page (the page itself need not be on screen).
    static bool shows(const QWidget *page, const QString &name)
    {
        // Searches the whole tree below the page by object name. A row that was never built and a
        // row that is hidden both give false, so a negative check alone does not prove that the
        // row exists.
        const QWidget *row = page->findChild<QWidget *>(name);
        return row && row->isVisibleTo(page);
    }

    // Edits the configuration in place and then tells the listeners, so a page already built can
    // react. Changes add up within a test: a field that the callback leaves alone keeps its
    // earlier value.
    void setConfig(const std::function<void(ConfigModel &)> &change)
    {
        // The callback takes a reference, so there must be a configuration before the optional is
        // dereferenced.
        if (!splash()->configModel)
            splash()->configModel = ConfigModel();
        change(*splash()->configModel);
        splash()->notifyListeners();
    }

private Q_SLOTS:
    // Runs once before all tests. The backend has to be listening first, because the program is
    // started against it.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    // Runs before every data row, not just before every test function, so each row starts as a
    // guest in a multi-vendor shop with brands switched on. Tests then change only what they are
    // about.
    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(400, 800);
        // Some tests sign in by writing this token and do not remove it themselves. Without this
        // line the "guest with stores" row could run as a customer.
        sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken));
        setConfig([](ConfigModel &config) {
            config.business_mode = QStringLiteral("multi");
            config.brand_setting = QStringLiteral("1");
        });
    }

    // Qt Test calls this after each row, also after a failed check. The page is a local of the
    // test function, so it is already destroyed when the navigator goes.
    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
    }

    // --- Which rows show ---

    void singleVendorHidesTheSellers_data()
    {
        // The sellers column is the expected visibility of the section, and its negation is the
        // expected singleVendor(): "single" gives sellers false and singleVendor() true.
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("sellers");
        QTest::newRow("default multi") << Layout::defaultHome << QStringLiteral("multi") << true;
        QTest::newRow("default single") << Layout::defaultHome << QStringLiteral("single") << false;
        QTest::newRow("aster multi") << Layout::aster << QStringLiteral("multi") << true;
        QTest::newRow("aster single") << Layout::aster << QStringLiteral("single") << false;
        QTest::newRow("fashion multi") << Layout::fashion << QStringLiteral("multi") << true;
        QTest::newRow("fashion single") << Layout::fashion << QStringLiteral("single") << false;
    }

    void singleVendorHidesTheSellers()
    {
        QFETCH(Layout, layout);
        QFETCH(QString, mode);
        QFETCH(bool, sellers);
        // Has to come before build(), since the page takes the business mode when it is made.
        setConfig([mode](ConfigModel &config) { config.business_mode = mode; });
        auto *shop = runController<ShopController>();
        shop->sellerModel = SellerModel();
        // One seller is enough to fill the section, so in the "single" rows only the business mode
        // can be what hides it.
        shop->sellerModel->sellers = std::vector<Seller>(1);
        shop->notifyListeners();
        // The sellers were announced before this page existed, so the section must read the
        // controller's state while it is built and not wait for a notification. sellerPage()
        // covers the opposite order.
        std::unique_ptr<HomePageFrame> page(build(layout));
        QCOMPARE(page->singleVendor(), !sellers);
        QCOMPARE(shows(page.get(), QStringLiteral("HomeTopSellerSection")), sellers);
        // Read once: a later configuration leaves the page as it started.
        setConfig([](ConfigModel &config) { config.business_mode = QStringLiteral("multi"); });
        QCOMPARE(page->singleVendor(), !sellers);
    }

    // Separates "no page yet" from "a page with no sellers". Only Aster treats them differently:
    // with -1 it shows its placeholder, with 0 it hides the section, while the default and Fashion
    // homes hide it in both cases.
    void sellerPage_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<int>("sellers"); // -1: no page yet
        QTest::addColumn<bool>("section");
        QTest::addColumn<bool>("placeholder");
        QTest::newRow("default none") << Layout::defaultHome << -1 << false << false;
        QTest::newRow("default empty") << Layout::defaultHome << 0 << false << false;
        QTest::newRow("default some") << Layout::defaultHome << 2 << true << false;
        QTest::newRow("aster none") << Layout::aster << -1 << true << true;
        QTest::newRow("aster empty") << Layout::aster << 0 << false << false;
        QTest::newRow("aster some") << Layout::aster << 2 << true << false;
        QTest::newRow("fashion none") << Layout::fashion << -1 << false << false;
        QTest::newRow("fashion empty") << Layout::fashion << 0 << false << false;
    }

    // The page is built first and the sellers are announced afterwards, so the section has to
    // follow the notification.
    void sellerPage()
    {
        QFETCH(Layout, layout);
        QFETCH(int, sellers);
        QFETCH(bool, section);
        QFETCH(bool, placeholder);
        std::unique_ptr<HomePageFrame> page(build(layout));
        auto *shop = runController<ShopController>();
        // Makes -1 mean no model at all, whatever the controller held before; 0 and more then put
        // in a model with a list of that length.
        shop->sellerModel.reset();
        if (sellers >= 0) {
            shop->sellerModel = SellerModel();
            shop->sellerModel->sellers = std::vector<Seller>(sellers);
        }
        shop->notifyListeners();
        // Found by type, and required in every row: a section with nothing to show is hidden, not
        // left out of the page.
        auto *row = page->findChild<HomeTopSellerSection *>();
        QVERIFY(row);
        QCOMPARE(row->isVisibleTo(page.get()), section);
        // placeholder() may be null, as the first operand allows for, and that counts as no
        // placeholder shown.
        QCOMPARE(row->placeholder() && row->placeholder()->isVisibleTo(page.get()), placeholder);
        // The title shows only over real sellers. For "aster none" this is true && !true, so the
        // title is hidden although the section itself is visible.
        QCOMPARE(row->titleRow()->isVisibleTo(page.get()), section && !placeholder);
    }

    // An absent setting counts as off, just like "0"; only "1" shows the brands.
    void brandSetting_data()
    {
        QTest::addColumn<std::optional<QString>>("setting");
        QTest::addColumn<bool>("brands");
        QTest::newRow("on") << std::optional<QString>(QStringLiteral("1")) << true;
        QTest::newRow("off") << std::optional<QString>(QStringLiteral("0")) << false;
        QTest::newRow("absent") << std::optional<QString>() << false;
    }

    void brandSetting()
    {
        QFETCH(std::optional<QString>, setting);
        QFETCH(bool, brands);
        std::unique_ptr<HomePageFrame> page(build(Layout::defaultHome));
        // Changed after the page was built with the "1" from init(), so the row has to follow the
        // configuration while the page lives. The business mode behaves the other way and stays as
        // first read.
        setConfig([setting](ConfigModel &config) { config.brand_setting = setting; });
        QCOMPARE(shows(page.get(), QStringLiteral("homeBrands")), brands);
    }

    // The bar needs both conditions, status "1" and the switch on. Each of the two negative rows
    // breaks just one of them.
    void announcement_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<bool>("bar");
        QTest::newRow("status 1") << QStringLiteral("1") << true << true;
        QTest::newRow("status 0") << QStringLiteral("0") << true << false;
        QTest::newRow("switched off") << QStringLiteral("1") << false << false;
    }

    void announcement()
    {
        QFETCH(QString, status);
        QFETCH(bool, switchOn);
        QFETCH(bool, bar);
        // All layouts share the rule, so one data row checks each in turn with a page of its own.
        // The first failed check leaves the function, and the remaining layouts are then not
        // tried.
        for (Layout layout : {Layout::defaultHome, Layout::aster, Layout::fashion}) {
            std::unique_ptr<HomePageFrame> page(build(layout));
            Announcement record;
            record.status = status;
            record.announcement = QStringLiteral("Free delivery this week");
            // Dereferences the configuration without a check, relying on init() having made one
            // through setConfig().
            splash()->configModel->announcement = record;
            splash()->announcementOnOff = switchOn;
            splash()->notifyListeners();
            // Looks at the pointer and not at visibility: with nothing to announce there is no bar
            // object at all.
            QCOMPARE(page->announcement()->bar() != nullptr, bar);
        }
        // The "switched off" row leaves the switch false, and init() does not set it, so it is put
        // back on here.
        splash()->announcementOnOff = true;
    }

    // In all layouts a deal that has not come yet keeps its section visible, while an answer
    // without products hides it. So "none" expects true and "empty" expects false.
    void deals_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<int>("flashProducts"); // -1: no deal yet
        QTest::addColumn<int>("featuredDeals"); // -1: none yet
        QTest::addColumn<bool>("flash");
        QTest::addColumn<bool>("featured");
        for (auto [layout, name] : {std::pair{Layout::defaultHome, "default"}, std::pair{Layout::aster, "aster"},
                                    std::pair{Layout::fashion, "fashion"}}) {
            QTest::addRow("%s none", name) << layout << -1 << -1 << true << true;
            QTest::addRow("%s empty", name) << layout << 0 << 0 << false << false;
            QTest::addRow("%s some", name) << layout << 2 << 2 << true << true;
        }
    }

    // The flash deal has two parts, the deal record and its product list. In both the -1 and the 0
    // row the list is empty, so the section has to look at the record to tell waiting from empty.
    void deals()
    {
        QFETCH(Layout, layout);
        QFETCH(int, flashProducts);
        QFETCH(int, featuredDeals);
        QFETCH(bool, flash);
        QFETCH(bool, featured);
        std::unique_ptr<HomePageFrame> page(build(layout));
        auto *flashDeals = runController<FlashDealController>();
        flashDeals->flashDeal.reset();
        flashDeals->flashDealList.clear();
        if (flashProducts >= 0) {
            // Set even for 0 products: a deal that exists with an empty list is the case that must
            // hide the section.
            flashDeals->flashDeal = FlashDealModel();
            for (int i = 0; i < flashProducts; ++i)
                flashDeals->flashDealList.push_back(product(i + 1));
        }
        flashDeals->notifyListeners();
        auto *featuredDeal = runController<FeaturedDealController>();
        featuredDeal->featuredDealProductList.reset();
        if (featuredDeals >= 0) {
            // An engaged optional with an empty list stands for an answer without featured deals,
            // unlike the reset optional above.
            featuredDeal->featuredDealProductList = std::vector<Product>();
            for (int i = 0; i < featuredDeals; ++i)
                featuredDeal->featuredDealProductList->push_back(product(i + 1));
        }
        featuredDeal->notifyListeners();
        auto *flashRow = page->findChild<HomeFlashDealSection *>();
        auto *featuredRow = page->findChild<HomeFeaturedDealSection *>();
        QCOMPARE(flashRow->isVisibleTo(page.get()), flash);
        QCOMPARE(featuredRow->isVisibleTo(page.get()), featured);
        // The texts are compared only when there are products, since a waiting section need not
        // have them. The default home writes the title in capitals, and Fashion has a caption of
        // its own.
        if (flashProducts > 0) {
            const QString title = getTranslated("flash_deal");
            QCOMPARE(flashRow->titleRow()->titleLabel()->text(),
                     layout == Layout::defaultHome ? title.toUpper() : title);
            QCOMPARE(flashRow->caption()->text(),
                     getTranslated(layout == Layout::fashion ? "flash_sale_fore_any_item"
                                                             : "hurry_up_the_offer_is_limited_grab_while_it_lasts"));
        }
    }

    // The expected state is stored as an int, so the Shown enum needs no meta type registration;
    // the test casts the widget's answer the same way.
    void clearanceRow_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<int>("products"); // -1: no page yet
        QTest::addColumn<int>("shown");
        for (auto [layout, name] : {std::pair{Layout::defaultHome, "default"}, std::pair{Layout::aster, "aster"},
                                    std::pair{Layout::fashion, "fashion"}}) {
            QTest::addRow("%s none", name) << layout << -1 << int(ClearanceListWidget::Shown::placeholder);
            QTest::addRow("%s empty", name) << layout << 0 << int(ClearanceListWidget::Shown::nothing);
            QTest::addRow("%s some", name) << layout << 3 << int(ClearanceListWidget::Shown::products);
        }
    }

    // Every layout shows the clearance sale of all shops once, right after its featured deals.
    void clearanceRow()
    {
        QFETCH(Layout, layout);
        QFETCH(int, products);
        QFETCH(int, shown);
        std::unique_ptr<HomePageFrame> page(build(layout));
        const QList<ClearanceListWidget *> rows = page->findChildren<ClearanceListWidget *>();
        // Counts the rows before any data is set, so the single clearance row has to be part of
        // the page even while it has nothing to show.
        QCOMPARE(rows.size(), 1);
        // The trailing underscore keeps the controller apart from products, the count fetched
        // above.
        auto *products_ = runController<ProductController>();
        products_->clearanceProductModel.reset();
        // With -1 the model stays unset and the row shows its placeholder; with 0 the model holds
        // an empty list and the row shows nothing.
        if (products >= 0) {
            ProductModel model;
            model.products = std::vector<Product>();
            for (int i = 0; i < products; ++i)
                model.products->push_back(product(i + 1));
            products_->clearanceProductModel = model;
        }
        products_->notifyListeners();
        QCOMPARE(int(rows.front()->shown()), shown);

        QVBoxLayout *column = page->sections();
        const int clearanceAt = column->indexOf(rows.front());
        const int featuredAt = column->indexOf(page->findChild<HomeFeaturedDealSection *>());
        // indexOf() gives -1 for a widget that is not in the layout. Without this check a missing
        // featured row would let a clearance row at index 0 or 1 pass the next comparison.
        QVERIFY(featuredAt >= 0);
        // Allows one other item between the two, such as a spacer: with the featured deals at 5,
        // the clearance sale may stand at 6 or 7.
        QVERIFY2(clearanceAt > featuredAt && clearanceAt <= featuredAt + 2, qPrintable(QString::number(clearanceAt)));
    }

    // The row column is the object name that shows() looks for. A filled and an empty case for the
    // same name prove that the row follows its data and is not simply always there or always
    // hidden.
    void footerAndPromoBanners_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("filled");
        QTest::newRow("default footer empty") << Layout::defaultHome << QStringLiteral("homeFirstFooterBanner") << false;
        QTest::newRow("default footer") << Layout::defaultHome << QStringLiteral("homeFirstFooterBanner") << true;
        QTest::newRow("aster footer empty") << Layout::aster << QStringLiteral("homeFirstFooterBanner") << false;
        QTest::newRow("aster sidebar") << Layout::aster << QStringLiteral("homeSidebarBanner") << true;
        QTest::newRow("aster sidebar empty") << Layout::aster << QStringLiteral("homeSidebarBanner") << false;
        QTest::newRow("aster top side") << Layout::aster << QStringLiteral("homeTopSideBanner") << true;
        QTest::newRow("aster main section") << Layout::aster << QStringLiteral("homeMainSectionBanner") << true;
        for (const char *slot : {"homePromoBannerMiddleTop", "homePromoBannerLeft", "homePromoBannerMiddleBottom",
                                 "homePromoBannerRight", "homePromoBannerBottom"}) {
            QTest::addRow("fashion %s", slot) << Layout::fashion << QString::fromLatin1(slot) << true;
            QTest::addRow("fashion %s empty", slot) << Layout::fashion << QString::fromLatin1(slot) << false;
        }
    }

    // Fills or empties all banner places together, so one body serves each row of the table; the
    // fetched name alone decides which place is looked at.
    void footerAndPromoBanners()
    {
        QFETCH(Layout, layout);
        QFETCH(QString, row);
        QFETCH(bool, filled);
        std::unique_ptr<HomePageFrame> page(build(layout));
        auto *banners = runController<BannerController>();
        const std::optional<BannerModel> slot = filled ? std::optional<BannerModel>(banner(7)) : std::nullopt;
        banners->footerBannerList = filled ? std::vector<BannerModel>{banner(7)} : std::vector<BannerModel>();
        // These members are optionals of the same type, so a list of member pointers can set them
        // in one loop. The footer is a list of banners and is set on its own above.
        for (auto member : {&BannerController::sidebarBanner, &BannerController::topSideBanner,
                            &BannerController::mainSectionBanner, &BannerController::promoBannerMiddleTop,
                            &BannerController::promoBannerLeft, &BannerController::promoBannerMiddleBottom,
                            &BannerController::promoBannerRight, &BannerController::promoBannerBottom})
            (banners->*member) = slot;
        banners->notifyListeners();
        QCOMPARE(shows(page.get(), row), filled);
        // The footer row is not looked up as a HomeSingleBanner, so this closer look is only for
        // the single places.
        if (filled && row != QLatin1String("homeFirstFooterBanner")) {
            // Sized by the home's screen width, whatever the row's own width.
            auto *single = page->findChild<HomeSingleBanner *>(row);
            // The cast gives null if the place holds some other widget or none, which the next
            // line turns into a failed test before the pointer is used.
            auto *view = qobject_cast<SingleBannersWidget *>(single->banner());
            QVERIFY(view);
            QCOMPARE(view->banner()->resourceId, std::optional<qint64>(7));
        }
    }

    // The row needs both a signed-in customer and at least one recent store; each of the two
    // negative rows lacks just one.
    void fashionShopAgain_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("stores");
        QTest::addColumn<bool>("shown");
        QTest::newRow("guest with stores") << false << 2 << false;
        QTest::newRow("customer with stores") << true << 2 << true;
        QTest::newRow("customer without") << true << 0 << false;
    }

    void fashionShopAgain()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, stores);
        QFETCH(bool, shown);
        // Written before build(), so the page finds the customer signed in from its start. A guest
        // needs no step here, because init() has removed the token.
        if (signedIn)
            sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
        std::unique_ptr<HomePageFrame> page(build(Layout::fashion));
        auto *sellers = runController<SellerProductController>();
        // assign() replaces whatever was there, so 0 stores empties the list.
        sellers->shopAgainFromRecentStoreList.assign(stores, ShopAgainFromRecentStoreModel());
        sellers->notifyListeners();
        QCOMPARE(shows(page.get(), QStringLiteral("homeShopAgain")), shown);
    }

    // One page goes through both states, so the rows must appear on a notification after having
    // been hidden. The two start out hidden for different reasons: one has no model, the other has
    // a model with an empty list.
    void fashionMostDemandedAndSearched()
    {
        std::unique_ptr<HomePageFrame> page(build(Layout::fashion));
        auto *products = runController<ProductController>();
        products->mostDemandedProductModel.reset();
        products->mostSearchingProductModel = ProductModel();
        products->mostSearchingProductModel->products = std::vector<Product>();
        products->notifyListeners();
        QVERIFY(!shows(page.get(), QStringLiteral("homeMostDemanded")));
        QVERIFY(!shows(page.get(), QStringLiteral("homeMostSearched")));
        // A default-made model is enough for this row, whereas the most searched row needs
        // products in its list.
        products->mostDemandedProductModel = MostDemandedProductModel();
        products->mostSearchingProductModel->products = std::vector<Product>{product(1), product(2)};
        products->notifyListeners();
        QVERIFY(shows(page.get(), QStringLiteral("homeMostDemanded")));
        QVERIFY(shows(page.get(), QStringLiteral("homeMostSearched")));
    }

    // --- Product types ---

    void menuHiddenWhileATypeLoadsAndOneRequestPerChoice_data()
    {
        // Only the layouts that choose the type from a menu are listed; the Fashion home uses
        // chips, which fashionChipStoresItsIndexAndKey() tests.
        QTest::addColumn<Layout>("layout");
        QTest::newRow("default") << Layout::defaultHome;
        QTest::newRow("aster") << Layout::aster;
    }

    void menuHiddenWhileATypeLoadsAndOneRequestPerChoice()
    {
        QFETCH(Layout, layout);
        std::unique_ptr<HomePageFrame> page(build(layout));
        auto *products = runController<ProductController>();
        // The menu button shows only while a list is loaded, so the test needs one before it can
        // open the menu.
        products->latestProductList = std::vector<Product>{product(1)};
        products->notifyListeners();
        auto *header = page->findChild<HomeProductTypeHeader *>();
        QVERIFY(header->menuButton()->isVisibleTo(page.get()));
        header->openMenu();
        QCOMPARE(header->menu()->actions().size(), 4);
        // The answer has to be in place before the choice, since choosing a type sends its
        // request.
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/top-rated"),
                         {{"total_size", 1}, {"offset", 1}, {"products", nlohmann::ordered_json::array()}});
        // Attached after the page was built, so the counts below cover only what the choice sends.
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        header->menu()->actions().at(1)->trigger();
        QCOMPARE(products->productType, ProductType::topProduct);
        QCOMPARE(header->titleLabel()->text(), getTranslated("top_product"));
        // Checked before the event loop runs again, so the button must be hidden by the choice
        // itself and not by the server's answer.
        QVERIFY(!header->menuButton()->isVisibleTo(page.get()));
        QTRY_COMPARE(sent->countTo(QStringLiteral("/api/v1/products/top-rated")), 1);
        // Page 1 of the new type arrives: the menu comes back.
        products->latestProductList = std::vector<Product>{product(2)};
        products->notifyListeners();
        QVERIFY(header->menuButton()->isVisibleTo(page.get()));
        // Counted again once the menu is back, to show that the arrival of the products did not
        // ask for the same type a second time.
        QCOMPARE(sent->countTo(QStringLiteral("/api/v1/products/top-rated")), 1);
    }

    // Both pages listen to the same controller, so one title reaches both. Aster translates
    // "new_arrival" while the default home shows the key as it stands, and Aster passes other
    // titles through untouched.
    void asterTranslatesTheNewArrivalTitle()
    {
        std::unique_ptr<HomePageFrame> aster(build(Layout::aster));
        std::unique_ptr<HomePageFrame> home(build(Layout::defaultHome));
        auto *products = runController<ProductController>();
        products->title = QStringLiteral("new_arrival");
        products->notifyListeners();
        QCOMPARE(aster->findChild<HomeProductTypeHeader *>()->titleLabel()->text(), getTranslated("new_arrival"));
        QCOMPARE(home->findChild<HomeProductTypeHeader *>()->titleLabel()->text(), QStringLiteral("new_arrival"));
        products->title = QStringLiteral("Anything else");
        products->notifyListeners();
        QCOMPARE(aster->findChild<HomeProductTypeHeader *>()->titleLabel()->text(), QStringLiteral("Anything else"));
    }

    // A change of language names the kind on show in the new language (the start's
    // title and a choice from the menu alike); a title from elsewhere stays as it is.
    void typeTitleFollowsTheLanguage()
    {
        auto *localization = runController<LocalizationController>();
        // The language belongs to the controller and not to the page, so it would carry over into
        // later tests; it is put back at the end.
        const AppLocale before = localization->locale();
        localization->setLanguage(AppConstants::languages[1].locale());
        std::unique_ptr<HomePageFrame> page(build(Layout::defaultHome));
        auto *products = runController<ProductController>();
        products->latestProductList = std::vector<Product>{product(1)};
        products->notifyListeners();
        auto *header = page->findChild<HomeProductTypeHeader *>();
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/top-rated"),
                         {{"total_size", 1}, {"offset", 1}, {"products", nlohmann::ordered_json::array()}});
        header->openMenu();
        header->menu()->actions().at(1)->trigger();
        // Kept as text because getTranslated() follows the current language and would give another
        // result after the change.
        const QString english = getTranslated("top_product");
        QCOMPARE(header->titleLabel()->text(), english);

        // Sets the language first and then runs the products' reload to its end. waitFor() blocks
        // in a local event loop until the coroutine is done, so the title can be compared right
        // after the call.
        const auto reloadFor = [](const AppLocale &locale) {
            runController<LocalizationController>()->setLanguage(locale);
            QCoro::waitFor(StartupLoaders::languageReload(LanguageReload::latestProducts)());
        };
        reloadFor(AppConstants::languages[0].locale());
        // Makes sure the two languages differ for this key; otherwise the next comparison would
        // pass even if the title had never changed.
        QVERIFY(getTranslated("top_product") != english);
        QCOMPARE(header->titleLabel()->text(), getTranslated("top_product"));

        // This text is not the name of a product type, so the reload has nothing to translate it
        // from and must leave it alone.
        products->title = QStringLiteral("Anything else");
        products->notifyListeners();
        reloadFor(AppConstants::languages[1].locale());
        QCOMPARE(header->titleLabel()->text(), QStringLiteral("Anything else"));
        localization->setLanguage(before);
    }

    // One click has to leave three fields in step: index 2, the type bestSelling, and the title as
    // the key "best_selling", not as the translated text on the chip.
    void fashionChipStoresItsIndexAndKey()
    {
        std::unique_ptr<HomePageFrame> page(build(Layout::fashion));
        auto *products = runController<ProductController>();
        auto *chips = page->findChild<HomeProductTypeChips *>();
        QCOMPARE(chips->chips().size(), 4);
        QCOMPARE(chips->chips().at(2)->text(), getTranslated("best_selling"));
        chips->chips().at(2)->click();
        QCOMPARE(products->productTypeIndex, 2);
        QCOMPARE(products->title, QStringLiteral("best_selling"));
        QCOMPARE(products->productType, ProductType::bestSelling);
        // The mark moves with the choice: the clicked chip carries it and the first one does not.
        QVERIFY(chips->chips().at(2)->property("chosen").toBool());
        QVERIFY(!chips->chips().at(0)->property("chosen").toBool());
    }

    // --- Refresh ---

    void refreshRunsTheLoadOnce_data()
    {
        // Each layout is refreshed in one of the two ways, by key or by wheel.
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<bool>("byWheel");
        QTest::newRow("default F5") << Layout::defaultHome << false;
        QTest::newRow("aster wheel") << Layout::aster << true;
        QTest::newRow("fashion F5") << Layout::fashion << false;
    }

    // The page is really shown and made active here, unlike in most tests above, because key and
    // wheel events are to reach it as they would from a user.
    void refreshRunsTheLoadOnce()
    {
        QFETCH(Layout, layout);
        QFETCH(bool, byWheel);
        std::unique_ptr<HomePageFrame> owned(build(layout));
        HomePageFrame *page = owned.get();
        page->resize(400, 700);
        page->show();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        // The categories answer slowly: the refresh stays under way until it comes.
        m_backend.on("GET", QStringLiteral("/api/v1/categories*"), [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(nlohmann::ordered_json::array());
            response.delayMs = 400;
            return response;
        });
        // Attached after the page is on screen, so what it sent while opening is mostly left out
        // and the count at the end is about the refresh.
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        QSignalSpy finished(page, &HomePageFrame::refreshFinished);
        if (byWheel) {
            // Two notches upwards, 120 units each, while the page stands at its top. They go
            // straight to the viewport, and sendEvent() returns only once each has been handled.
            for (int i = 0; i < 2; ++i) {
                QWheelEvent wheel(QPointF(200, 300), page->mapToGlobal(QPointF(200, 300)), QPoint(), QPoint(0, 120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(page->scrollArea()->viewport(), &wheel);
            }
        } else {
            QTest::keyClick(page, Qt::Key_F5);
        }
        QVERIFY(page->isRefreshing());
        QVERIFY(page->refreshIndicator()->isVisible());
        // Meanwhile F5 starts nothing.
        QTest::keyClick(page, Qt::Key_F5);
        // Waits for the delayed answer. The count has to be exactly 1, so a second refresh that
        // finished as well would fail here.
        QTRY_VERIFY(finished.count() == 1);
        QVERIFY(!page->refreshIndicator()->isVisible());
        // Still one request although F5 was pressed again during the refresh.
        QCOMPARE(sent->countTo(QStringLiteral("/api/v1/categories")), 1);
    }

    // At a width of 400 the refresh button is hidden and the column ends in a space of
    // bottomBarSpace. The page is never shown, so visibility is asked relative to the page.
    void refreshButtonOnlyOnDesktopWidths()
    {
        std::unique_ptr<HomePageFrame> page(build(Layout::defaultHome));
        m_nav->resize(400, 800);
        page->resize(400, 700);
        QVERIFY(!page->refreshButton()->isVisibleTo(page.get()));
        QCOMPARE(page->closingSpace()->height(), HomePageFrame::bottomBarSpace);
    }

    // Shown, a page builds its first screen at once and the rows below it after its first
    // paint, each in its place.
    void laterRowsComeAfterTheFirstPaint()
    {
        m_nav->resize(400, 800);
        // Made directly and not through build(), which would build the later rows at once and
        // leave nothing to wait for.
        std::unique_ptr<HomePageFrame> page(new HomePage);
        QVERIFY(page->laterSectionsWaiting() > 10);
        // The clearance sale is one of the waiting rows, so its absence here and its place further
        // down show that it was built later.
        QVERIFY(!page->findChild<ClearanceListWidget *>());
        page->resize(400, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // Showing the page is what starts the later rows, and they need the event loop, so the
        // count is polled until none is left.
        QTRY_COMPARE(page->laterSectionsWaiting(), 0);
        QVBoxLayout *column = page->sections();
        const int featuredAt = column->indexOf(page->findChild<HomeFeaturedDealSection *>());
        // Stricter than clearanceRow(): in the default home nothing may stand between the two, so
        // a row built late has to land in its exact place.
        QCOMPARE(column->indexOf(page->findChild<ClearanceListWidget *>()), featuredAt + 1);
        // The later rows are held by widgets of this name until they are built; none may stay
        // behind in the column.
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("homeLaterSlot")));
        QVERIFY(column->indexOf(page->findChild<ProductListWidget *>()) > column->indexOf(page->findChild<HomeProductTypeHeader *>()));
    }

    // Before the shop's lists come, every section shows its loading placeholder, whole
    // in its box, at a phone's, a tablet's and a desktop's width and in both languages.
    void placeholdersStandInTheirBoxes_data()
    {
        // Three layouts, three widths and two languages make 18 rows, named like "aster 800 ar".
        // Arabic also puts the placeholders through a right-to-left language.
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("language");
        const QList<QPair<const char *, Layout>> layouts{
            {"default", Layout::defaultHome}, {"aster", Layout::aster}, {"fashion", Layout::fashion}};
        for (const auto &[name, layout] : layouts)
            for (int width : {400, 800, 1280})
                for (int language : {0, 1})
                    QTest::addRow("%s %d %s", name, width, language == 0 ? "ar" : "en") << layout << width << language;
    }

    void placeholdersStandInTheirBoxes()
    {
        QFETCH(Layout, layout);
        QFETCH(int, width);
        QFETCH(int, language);
        auto *localization = runController<LocalizationController>();
        const AppLocale before = localization->locale();
        // A guard and not a last statement, because a failed check returns from the function early
        // and the language must be restored then too.
        const auto restore = qScopeGuard([localization, before] { localization->setLanguage(before); });
        localization->setLanguage(AppConstants::languages[language].locale());
        // Signed in: the Aster home's order-again place shows its placeholder too.
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok"));
        // The navigator and the page get the same width, so rows sized by the screen and rows
        // sized by the page agree.
        m_nav->resize(width, 900);
        std::unique_ptr<HomePageFrame> page(build(layout));
        page->resize(width, 900);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The test is only about placeholders, so it stops here if sellers are already loaded.
        QVERIFY(!runController<ShopController>()->sellerModel);
        // The scroll area's inner widget holds the whole column, so rows below the visible part
        // are checked as well.
        const QWidget *content = page->scrollArea()->widget();
        // Polled because the layout may need some rounds of the event loop to settle. On failure
        // the message lists the cut views, one on each line.
        QTRY_VERIFY2(CutViews::below(content).isEmpty(), qPrintable(CutViews::below(content).join(QLatin1Char('\n'))));
    }

    void neverWiderThanAPhone_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::newRow("default") << Layout::defaultHome;
        QTest::newRow("aster") << Layout::aster;
        QTest::newRow("fashion") << Layout::fashion;
    }

    // At a phone's width the page scrolls down only: no row asks for more room than
    // the column has (the Fashion product-type chips wrap).
    void neverWiderThanAPhone()
    {
        QFETCH(Layout, layout);
        // Narrower than the 400 used elsewhere, to press harder on rows with a wide minimum size.
        m_nav->resize(360, 800);
        std::unique_ptr<HomePageFrame> page(build(layout));
        page->resize(360, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QScrollArea *area = page->scrollArea();
        // The content may not be wider than the viewport; a row with a larger minimum width would
        // push it out and give the page a sideways scroll range.
        QTRY_COMPARE(area->widget()->width(), area->viewport()->width());
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        // Runs only for a layout that has the chips. Their height is checked only from below,
        // since chips that wrap onto more lines make the row taller than kHeight.
        if (auto *chips = page->findChild<HomeProductTypeChips *>()) {
            QVERIFY(chips->chips().size() > 1);
            QVERIFY(chips->height() >= HomeProductTypeChips::kHeight);
        }
    }
};

// The moc file is included after this because the Q_OBJECT class is declared in a .cpp file, so
// its generated code has to be compiled together with it.
QORVEL_TEST_MAIN(TestHomeLayouts)
#include "tst_home_layouts.moc"
