// A change of currency as a shopper makes it, against the sample shop: from the settings
// page, with the dashboard's tabs (the home's sections, the order list, the More tiles)
// and a product grid open below it, and back again. Nothing is asked of the shop again;
// every amount of the pages that stay open follows at once, where it stands (the lists
// keep their places), and the pages opened afterwards show the chosen currency too.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/models/order_model.h"
#include "core/config/shop_configuration.h"
#include "core/money/price_converter.h"
#include "core/profile/customer_profile.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/clearance_sale/widgets/clearance_sale_card.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/home/screens/home_page_frame.h"
#include "features/more/more_routes.h"
#include "features/more/screens/more_screen.h"
#include "features/more/screens/settings_screen.h"
#include "features/more/widgets/more_horizontal_section.h"
#include "features/more/widgets/select_currency_bottom_sheet_widget.h"
#include "features/more/widgets/square_button_widget.h"
#include "features/more/widgets/title_button.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/screens/order_screen.h"
#include "features/order/widgets/order_type_button.h"
#include "features/order/widgets/order_widget.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/product_routes.h"
#include "features/product/widgets/product_widget.h"
#include "features/product/widgets/tappable_product_card.h"
#include "features/product_details/product_details_routes.h"
#include "utill/app_constants.h"

#include "shown_currency.h"
#include "painted_texts.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

const QString dollar = QStringLiteral("$");
const QString dinar = QStringLiteral("د.ع");

constexpr int kHomeTab = 0;
constexpr int kCartTab = 2;
constexpr int kOrdersTab = 3;
constexpr int kMoreTab = 4;

// The painted pieces of text among `texts` that hold `symbol`. An amount whose symbol is
// written in Arabic letters is painted in more than one piece (the symbol, then the
// number), so a currency is told by its symbol alone.
QStringList piecesWith(const QStringList &texts, const QString &symbol)
{
    QStringList found;
    for (const QString &text : texts)
        if (text.contains(symbol))
            found << text;
    return found;
}

// Every amount of `texts` is in the currency of `symbol` (none in the other), and there
// are some: what is wrong, or nothing.
QString notAllIn(const QStringList &texts, const QString &symbol)
{
    const QString other = symbol == dinar ? dollar : dinar;
    const QStringList wrong = piecesWith(texts, other);
    const QStringList right = piecesWith(texts, symbol);
    if (wrong.isEmpty() && !right.isEmpty())
        return QString();
    return QStringLiteral("in %1: [%2]; in %3: [%4]").arg(symbol, right.join(" | "), other, wrong.join(" | "));
}

} // namespace

// Fails the test (returning from it) unless every amount of `texts` is in the currency
// of `symbol`, or comes to be within a few turns of the event loop (a tab shown again
// reloads its first page, which may still be on its way).
#define VERIFY_ALL_IN(texts, symbol, where)                                                                  \
    QTRY_VERIFY2_WITH_TIMEOUT(notAllIn(texts, symbol).isEmpty(),                                            \
                              qPrintable(QStringLiteral(where ": ") + notAllIn(texts, symbol)), 5000)

class CurrencySwitchTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerSampleShop}};
    QString m_theme = QStringLiteral("default");

    DashBoardScreen *dashboard() const
    {
        auto *found = m_sample.top<DashBoardScreen>();
        if (!found && m_sample.navigator())
            found = m_sample.navigator()->findChild<DashBoardScreen *>();
        return found;
    }
    HomePageFrame *home() const { return dashboard() ? dashboard()->findChild<HomePageFrame *>() : nullptr; }
    OrderScreen *orders() const
    {
        return dashboard() ? qobject_cast<OrderScreen *>(dashboard()->tabScreen(kOrdersTab)) : nullptr;
    }
    MoreScreen *more() const
    {
        return dashboard() ? qobject_cast<MoreScreen *>(dashboard()->tabScreen(kMoreTab)) : nullptr;
    }

    bool homeSettled() const
    {
        const HomePageFrame *page = home();
        const auto *banners = runController<BannerController>();
        const auto *products = runController<ProductController>();
        const auto *deal = runController<FlashDealController>();
        return page && page->laterSectionsWaiting() == 0 && banners && banners->mainBannerList && products
               && products->latestProductList && !products->latestProductList->empty()
               && products->clearanceProductModel && deal && deal->flashDeal && !deal->flashDealList.empty()
               && !page->findChildren<ProductWidget *>().isEmpty();
    }

    // Shows the dashboard's tab (the dashboard on top) and waits until it shows.
    bool showTab(int tab)
    {
        DashBoardScreen *board = m_sample.top<DashBoardScreen>();
        if (!board)
            return false;
        board->setPage(tab);
        return QTest::qWaitFor([board, tab] { return board->tabScreen(tab) && board->tabScreen(tab)->isVisible(); });
    }

    // Everything the home shows, also below the fold; the order list's cards; the More tab.
    QStringList homeTexts() const
    {
        return home() && home()->scrollArea()->widget() ? paintedTexts(home()->scrollArea()->widget()) : QStringList();
    }
    QStringList orderTexts() const
    {
        return orders() && orders()->scrollArea()->widget() ? paintedTexts(orders()->scrollArea()->widget())
                                                              : QStringList();
    }
    // What was asked of the shop's interface (pictures still on their way aside).
    int apiRequests() const
    {
        int count = 0;
        for (const RecordedRequest &request : m_sample.backend().requests())
            count += request.path.startsWith(QStringLiteral("/api/")) ? 1 : 0;
        return count;
    }

    QStringList moreTexts() const { return more() ? paintedTexts(more()) : QStringList(); }
    QStringList topPageTexts() const
    {
        return m_sample.navigator() && m_sample.navigator()->topPage() ? paintedTexts(m_sample.navigator()->topPage())
                                                                          : QStringList();
    }

    // The currency chosen in the settings' sheet, as the shopper does: the settings page
    // pushed over whatever shows, the sheet opened from its row, the row of `code` tapped
    // and "select"; then back to the page below.
    void chooseInSettings(const QString &code)
    {
        Navigator *nav = m_sample.navigator();
        const int depth = nav->depth();
        nav->pushNamed(MoreRoutes::settings);
        auto *settings = qobject_cast<SettingsScreen *>(nav->topPage());
        QVERIFY(settings);
        QTest::mouseClick(settings->currencyRow(), Qt::LeftButton);
        auto *sheet = qobject_cast<SelectCurrencyBottomSheetWidget *>(nav->topOverlay());
        QVERIFY(sheet);
        const ShopConfiguration *shop = runController<ShopConfiguration>();
        const auto &list = *shop->configModel->currency_list;
        int index = -1;
        for (int i = 0; i < int(list.size()); ++i)
            if (list[size_t(i)].code == code)
                index = i;
        QVERIFY(index >= 0 && sheet->rowFor(index));
        QTest::mouseClick(sheet->rowFor(index), Qt::LeftButton);
        QTest::mouseClick(sheet->selectButton(), Qt::LeftButton);
        QTRY_VERIFY(!nav->topOverlay());
        QCOMPARE(shop->myCurrency->code, code);
        // The settings' own row names the currency at once.
        QVERIFY2(settings->currencyRow()->title().contains(*shop->myCurrency->name),
                 qPrintable(settings->currencyRow()->title()));
        QVERIFY(nav->pop());
        QCOMPARE(nav->depth(), depth);
    }

    // What the cards and tiles write stands as PriceConverter writes their amounts with
    // the currency chosen now.
    void verifyCardsWrittenNow(const char *where)
    {
        const QString symbol = *runController<ShopConfiguration>()->myCurrency->symbol;
        int cards = 0;
        for (const TappableProductCard *card : home()->findChildren<TappableProductCard *>()) {
            if (!card->info().priceAmount)
                continue;
            ++cards;
            QCOMPARE(card->info().price, PriceConverter::convertPrice(card->info().priceAmount));
            QVERIFY2(card->info().price.contains(symbol), qPrintable(card->info().price));
        }
        QVERIFY2(cards > 0, where);
        for (const OrderWidget *card : orders()->cards()) {
            QCOMPARE(card->amountLabel()->text(), PriceConverter::convertPrice(OrderAmount::shown(card->order())));
            QVERIFY(card->amountLabel()->text().contains(symbol));
        }
        const CustomerProfile *profile = runController<CustomerProfile>();
        QVERIFY(profile && profile->balance);
        QCOMPARE(more()->section()->tile(MoreRoutes::wallet)->value(), PriceConverter::convertPrice(profile->balance));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_sample.serveActiveTheme(&m_theme);
        QVERIFY2(m_sample.start(), qPrintable(m_sample.error()));
    }

    void cleanup()
    {
        chooseCurrency(QStringLiteral("USD"));
        if (AuthController *auth = runController<AuthController>(); auth && auth->isLoggedIn())
            auth->clearSharedData();
        m_sample.closeWindow();
    }

    void everyOpenPageFollowsAndBack_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("language");
        QTest::addColumn<QSize>("size");
        QTest::addRow("default home, Arabic, desktop") << QStringLiteral("default") << 0 << QSize(1280, 900);
        QTest::addRow("Aster home, English, phone") << QStringLiteral("theme_aster") << 1 << QSize(400, 800);
        QTest::addRow("Fashion home, Arabic, phone") << QStringLiteral("theme_fashion") << 0 << QSize(400, 800);
    }

    void everyOpenPageFollowsAndBack()
    {
        QFETCH(QString, theme);
        QFETCH(int, language);
        QFETCH(QSize, size);
        m_theme = theme;
        const AppLocale locale = AppConstants::languages[language].locale();
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::languageCode), locale.languageCode);
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::countryCode), locale.countryCode);
        sl.get<DioClient>()->updateHeader(std::nullopt, locale.languageCode);
        QVERIFY(chooseCurrency(QStringLiteral("USD")) || !runController<ShopConfiguration>());

        // A signed-in customer on the dashboard, its tabs met once: the home with its
        // sections, the cart, the orders with their cards, More with its tiles.
        QVERIFY(m_sample.openWindow(size));
        QVERIFY(chooseCurrency(QStringLiteral("USD")));
        // Signed in once the guest's start-up loads are over, as a shopper would.
        QVERIFY(m_sample.openDashboard(DashBoardArgs{false}));
        QTRY_VERIFY_WITH_TIMEOUT(homeSettled(), 20000);
        const ResponseModel signedIn = QCoro::waitFor(
            runController<SignInController>()->login(QStringLiteral("+9647801234567"), QStringLiteral("qorvel-sample")));
        QVERIFY2(signedIn.isSuccess, qPrintable(signedIn.message.value_or(QString())));
        QVERIFY(m_sample.openDashboard(DashBoardArgs{false}));
        QTRY_VERIFY_WITH_TIMEOUT(homeSettled(), 20000);
        QVERIFY(showTab(kCartTab));
        QTRY_VERIFY_WITH_TIMEOUT(!runController<CartController>()->cartList.empty(), 10000);
        QVERIFY(showTab(kOrdersTab));
        QTRY_VERIFY_WITH_TIMEOUT(orders() && !orders()->cards().isEmpty(), 10000);
        QVERIFY(showTab(kMoreTab));
        QTRY_VERIFY_WITH_TIMEOUT(runController<CustomerProfile>()->balance
                                     && more()->section()->tile(MoreRoutes::wallet)->value().contains(dollar),
                                 10000);
        QVERIFY(showTab(kHomeTab));
        QTRY_VERIFY_WITH_TIMEOUT(!piecesWith(homeTexts(), dollar).isEmpty(), 10000);

        // Places to keep: the home scrolled halfway, the order list scrolled down.
        QScrollBar *homeBar = home()->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(homeBar->maximum() > 0);
        homeBar->setValue(homeBar->maximum() / 2);
        const int homePlace = homeBar->value();
        QScrollBar *orderBar = orders()->scrollArea()->verticalScrollBar();

        // A product grid over the dashboard, the settings to come over it.
        m_sample.navigator()->pushNamed(ProductRoutes::allProduct, AllProductArgs{ProductType::featuredProduct});
        QTRY_VERIFY_WITH_TIMEOUT(!piecesWith(topPageTexts(), dollar).isEmpty(), 10000);
        QWidget *grid = m_sample.navigator()->topPage();
        const int cardsInGrid = grid->findChildren<ProductWidget *>().size();
        QVERIFY(cardsInGrid > 0);

        VERIFY_ALL_IN(topPageTexts(), dollar, "the grid before");

        // To the dinar: nothing is asked of the shop again.
        m_sample.backend().clearRequests();
        chooseInSettings(QStringLiteral("IQD"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(apiRequests(), 0);

        // The grid under the settings, where it stood, with the same cards.
        QCOMPARE(m_sample.navigator()->topPage(), grid);
        VERIFY_ALL_IN(topPageTexts(), dinar, "the grid");
        QCOMPARE(grid->findChildren<ProductWidget *>().size(), cardsInGrid);
        for (ProductWidget *card : grid->findChildren<ProductWidget *>())
            if (card->info().priceAmount)
                QCOMPARE(card->info().price, PriceConverter::convertPrice(card->info().priceAmount));
        QVERIFY(m_sample.navigator()->pop());
        QTRY_VERIFY(m_sample.top<DashBoardScreen>());

        // The dashboard's tabs.
        QCOMPARE(homeBar->value(), homePlace);
        VERIFY_ALL_IN(homeTexts(), dinar, "the home");
        QVERIFY(showTab(kOrdersTab));
        VERIFY_ALL_IN(orderTexts(), dinar, "the orders");
        QVERIFY(showTab(kMoreTab));
        VERIFY_ALL_IN(moreTexts(), dinar, "More");
        verifyCardsWrittenNow("after the switch");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(showTab(kCartTab));
        QTRY_VERIFY(dashboard()->tabScreen(kCartTab)->isVisible());
        VERIFY_ALL_IN(paintedTexts(dashboard()->tabScreen(kCartTab)), dinar, "the cart");

        // The delivered orders (a page of them, longer than the window), scrolled down,
        // keep their place through a switch and back.
        QVERIFY(showTab(kOrdersTab));
        QTest::mouseClick(orders()->typeButtons().at(1), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(orders()->cards().size() >= 10, 10000);
        QTRY_VERIFY(orderBar->maximum() > 0);
        orderBar->setValue(orderBar->maximum() / 2);
        const int orderPlace = orderBar->value();
        const int orderCards = orders()->cards().size();

        // Pages opened afterwards: a product's page and the wallet.
        const TappableProductCard *card = nullptr;
        for (const TappableProductCard *shown : home()->findChildren<TappableProductCard *>())
            if (!card && shown->info().priceAmount && shown->info().id)
                card = shown;
        QVERIFY(card);
        m_sample.navigator()->pushNamed(ProductDetailsRoutes::productDetails,
                                        ProductDetailsArgs{card->info().id, card->info().slug, false});
        QTRY_VERIFY_WITH_TIMEOUT(!piecesWith(topPageTexts(), dinar).isEmpty(), 10000);
        VERIFY_ALL_IN(topPageTexts(), dinar, "a product's page");
        QVERIFY(m_sample.navigator()->pop());
        m_sample.navigator()->pushNamed(MoreRoutes::wallet);
        QTRY_VERIFY_WITH_TIMEOUT(!piecesWith(topPageTexts(), dinar).isEmpty(), 10000);
        VERIFY_ALL_IN(topPageTexts(), dinar, "the wallet");

        // Back to the dollar from the wallet's page: the pages below follow again.
        m_sample.backend().clearRequests();
        chooseInSettings(QStringLiteral("USD"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(apiRequests(), 0);
        VERIFY_ALL_IN(topPageTexts(), dollar, "the wallet, back");
        QVERIFY(m_sample.navigator()->pop());
        QTRY_VERIFY(m_sample.top<DashBoardScreen>());
        QCOMPARE(orderBar->value(), orderPlace);
        QCOMPARE(orders()->cards().size(), orderCards);
        VERIFY_ALL_IN(orderTexts(), dollar, "the orders, back");
        QVERIFY(showTab(kHomeTab));
        QCOMPARE(homeBar->value(), homePlace);
        VERIFY_ALL_IN(homeTexts(), dollar, "the home, back");
        QVERIFY(showTab(kMoreTab));
        VERIFY_ALL_IN(moreTexts(), dollar, "More, back");
        verifyCardsWrittenNow("back");
    }

    // A refresh draws the amounts as they are written now even where the shop's answer
    // is the same as before.
    void aRefreshKeepsTheChosenCurrency()
    {
        m_theme = QStringLiteral("default");
        QVERIFY(m_sample.openWindow(QSize(1280, 900)));
        QVERIFY(chooseCurrency(QStringLiteral("USD")));
        QVERIFY(m_sample.openDashboard(DashBoardArgs{false}));
        QTRY_VERIFY_WITH_TIMEOUT(homeSettled(), 20000);
        QVERIFY(chooseCurrency(QStringLiteral("IQD")));
        VERIFY_ALL_IN(homeTexts(), dinar, "the home");
        // The refresh button, as F5 and the wheel start it.
        const int asked = apiRequests();
        QTRY_VERIFY(!home()->isRefreshing());
        home()->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(apiRequests() > asked, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!home()->isRefreshing() && homeSettled(), 20000);
        VERIFY_ALL_IN(homeTexts(), dinar, "the home, refreshed");
    }
};

QORVEL_TEST_MAIN(CurrencySwitchTest)
#include "tst_currency_switch.moc"
