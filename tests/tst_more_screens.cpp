// The More menu, its FAQ, settings and HTML pages, offscreen, with the program's own
// registry against the fake backend.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_switch_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "helper/fire_and_forget.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/screens/login_screen.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "common/sheet/app_exit_card.h"
#include "features/more/screens/faq_screen.h"
#include "features/more/screens/html_view_screen.h"
#include "features/more/screens/more_screen.h"
#include "features/more/screens/settings_screen.h"
#include "features/more/widgets/faq_expansion_tile_widget.h"
#include "features/more/widgets/html_text_browser.h"
#include "features/more/widgets/logout_custom_bottom_sheet_widget.h"
#include "features/more/widgets/menu_button_widget.h"
#include "features/more/widgets/more_horizontal_section.h"
#include "features/more/widgets/more_menu_items.h"
#include "features/more/widgets/profile_info_section_widget.h"
#include "features/more/widgets/select_currency_bottom_sheet_widget.h"
#include "features/more/widgets/select_language_bottom_sheet_widget.h"
#include "features/more/widgets/square_button_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_routes.h"
#include "features/splash/controllers/splash_controller.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "helper/text_direction.h"
#include "helper/url_opener.h"
#include "localization/controllers/localization_controller.h"
#include "localization/language_constrants.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/widget_style.h"
#include "theme/controllers/theme_controller.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "painted_texts.h"
#include "test_env.h"
#include "test_window.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Clicks the first character of the link that shows `text`.
void clickLink(HtmlTextBrowser *browser, const QString &text)
{
    // find() gives a null cursor when the text is not in the page. A failed check returns from
    // this helper only: the test is marked as failed, but the caller runs on.
    const QTextCursor found = browser->document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    QTextCursor at(browser->document());
    // One past the start of the match, so that the point falls inside the link's text and not on
    // its leading edge, where the click could belong to the word before it.
    at.setPosition(found.selectionStart() + 1);
    browser->ensureCursorVisible();
    // cursorRect() answers in the viewport's coordinates, which is why the mouse events below go
    // to the viewport and not to the browser itself.
    const QRect rect = browser->cursorRect(at);
    const QPoint point(rect.left() + 1, rect.center().y());
    // Pressed and released at the same point, since moving in between would select text instead of
    // following the link.
    QTest::mousePress(browser->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(browser->viewport(), Qt::LeftButton, {}, point);
}

} // namespace

using Json = nlohmann::ordered_json;

namespace {

QString sampleConfigPath() { return TestEnv::sourceDir() + QStringLiteral("/tools/sample_backend/data/api/v1/config.json"); }

// Read from disk again on each call, so a test may patch its copy freely. A file that cannot be
// opened gives a null Json; one that is not JSON makes parse() throw.
Json sampleConfig()
{
    QFile file(sampleConfigPath());
    if (!file.open(QIODevice::ReadOnly))
        return Json();
    return Json::parse(file.readAll().toStdString());
}

// The untranslated keys are compared, in the order of the rows, so the expected lists hold in
// either language.
QStringList keysOf(const QList<MoreMenu::Row> &rows)
{
    QStringList keys;
    for (const MoreMenu::Row &row : rows)
        keys << QString::fromLatin1(row.titleKey);
    return keys;
}

QStringList keysOf(const QList<MoreMenu::Tile> &tiles)
{
    QStringList keys;
    for (const MoreMenu::Tile &tile : tiles)
        keys << QString::fromLatin1(tile.titleKey);
    return keys;
}

// There is no "orders_count" here, and customerMenu() relies on that for its 0. A test that needs
// another value changes its own copy, as the wallet test does with the balance.
Json customer()
{
    return Json{{"id", 42},
                {"f_name", "Salma"},
                {"l_name", "Haddad"},
                {"phone", "+9647801234567"},
                {"email", "s@example.com"},
                {"wallet_balance", 125.5},
                {"loyalty_point", 340},
                {"referral_user_count", 2},
                {"is_phone_verified", 1}};
}

// A QCoro task runs at once up to its first suspension, so the slot is noted when the loader is
// called and `ran` holds the order in which the reloads were started. The list must outlive the
// calls.
QCoro::Task<void> recordRun(QStringList *ran, int slot)
{
    *ran << QString::number(slot);
    co_return;
}

} // namespace

// The backend and the registry are set up once for all tests, while the window and its navigator
// are new for each. The controllers stay, so a language, currency or layout direction that a test
// changes is still there for the next unless the test or init() puts it back.
class TestMoreScreens : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;
    // Made in init() and destroyed in cleanup(), so pages, sheets and m_nav from one test must not
    // be used in another.
    std::unique_ptr<TestWindow> m_window;
    Navigator *m_nav = nullptr;

    SplashController *splash() const { return runController<SplashController>(); }
    AuthController *auth() const { return runController<AuthController>(); }
    ProfileController *profile() const { return runController<ProfileController>(); }
    // Puts the config straight into the controller without a request, then notifies so that
    // listeners take it in. It replaces the model, so a pointer such as &*configModel should be
    // taken after this call and not kept across it.
    void setConfig(const Json &json)
    {
        splash()->configModel = readRecord<ConfigModel>(JsonValue(json));
        QVERIFY(splash()->configModel);
        splash()->notifyListeners();
    }
    // Stores a token and sends no sign-in request. A page decides between guest and customer by
    // it, so this has to come before the page is made.
    void signIn() { sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1")); }
    // A signed-in customer's More page, their profile in; the shop answers a sign-out.
    MoreScreen *openSignedInMore()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/customer/info"), customer());
        m_backend.onJson("GET", QString::fromLatin1(AppConstants::logoutUri), Json{{"message", "ok"}});
        signIn();
        auto *screen = new MoreScreen;
        m_nav->push(screen, MoreRoutes::more);
        // Null if the record does not arrive in time, so callers check the result before using the
        // page. The handlers are in place before the push, because opening the page asks for the
        // record.
        return QTest::qWaitFor([this] { return bool(profile()->userInfoModel); }) ? screen : nullptr;
    }
    template<typename Page>
    Page *top() const
    {
        // Null when the top page is of another type or there is none; qobject_cast passes a null
        // pointer through.
        return qobject_cast<Page *>(m_nav->topPage());
    }
    template<typename Sheet>
    Sheet *topSheet() const
    {
        // Null both when no sheet is open and when the open one is of another type, so one check
        // covers the two.
        return qobject_cast<Sheet *>(m_nav->topOverlay());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        SettingsStore settings(SettingsStore::defaultPath());
        // The backend's address is known only after start(), and it must be stored before the
        // registry is set up, so that the program talks to the fake backend from its first
        // request.
        settings.setString(QString::fromLatin1(AppConstants::baseUrlKey), m_backend.baseUrl());
        // Written out now, so that a store opened by the program's own start finds the address.
        settings.sync();
        QString error;
        // The leading colons are needed: inside this class a bare init() is the slot that runs
        // before each test, not the program's start. waitFor() keeps the event loop running until
        // the task is done.
        QVERIFY2(QCoro::waitFor(::init(&error)), qPrintable(error));
        // Without animations a click leaves its final state at once, so most checks can follow it
        // directly. The test of the FAQ's answer turns them on for itself.
        WidgetStyle::setAnimationsEnabledForTesting(false);
    }

    void init()
    {
        // The key is global and could still refer to the last test's navigator, so it is emptied
        // before the new window is built.
        navigatorKey.reset();
        m_backend.removeHandlers();
        // Tests compare exact request counts, such as 0 or 1 calls, so requests left from the test
        // before must not be counted.
        m_backend.clearRequests();
        m_window = std::make_unique<TestWindow>(QSize(420, 800));
        m_nav = m_window->navigator;
        m_window->widget.show();
        auth()->clearSharedData();
        // A test may have switched settings or emptied the FAQ; this brings back the sample's full
        // config before any page is opened.
        setConfig(sampleConfig());
        // A page to stand beneath the one under test. It makes a sign-out that ends at depth 1
        // meaningful, since both this page and the menu have to be gone by then.
        m_nav->push(new QWidget, QStringLiteral("DashboardStub"));
    }

    void cleanup()
    {
        // These hooks are static and hold lambdas that refer to a test's local variables. Left in
        // place, they would be called in a later test after those variables are gone.
        UrlOpener::setHandler({});
        MoreMenu::laterData() = {};
        StartupLoaders::languageReloads() = {};
        // Needed when the test that turns animations on stops at a failed check, since the setting
        // is shared by the whole program.
        WidgetStyle::setAnimationsEnabledForTesting(false);
        m_window.reset();
        navigatorKey.reset();
    }

    void menuRows_data();
    void menuRows();
    void guestMenu_data();
    void guestMenu();
    void customerMenu();
    void walletTileShowsTheWholeAmount_data();
    void languageNamesSitBesideTheirFlags_data();
    void languageNamesSitBesideTheirFlags();
    void walletTileShowsTheWholeAmount();
    void customerLoadsFollowTheSettings_data();
    void customerLoadsFollowTheSettings();
    void signOutEndsAtTheLoginAlone();
    void goingOnAsAGuestAfterASignOutAsksNoSecondId_data();
    void goingOnAsAGuestAfterASignOutAsksNoSecondId();
    void aSignInEndedUnderThePageShowsTheGuestForm();
    void faqNumbers();
    void faqListOfTwelve();
    void faqEmpty_data();
    void faqEmpty();
    void faqCardsOpenByThemselves();
    void faqAnswerExistsOnlyWhileShown();
    void columnsTakeTheWidthCentred_data();
    void columnsTakeTheWidthCentred();
    void languageSheetAppliesAndReloadsInOrder_data();
    void languageSheetAppliesAndReloadsInOrder();
    void currencySheetOffersActiveCurrencies();
    void noCurrentCurrency();
    void darkThemeSwitchFollowsTheController();

    void htmlLinksLeaveOnlyThroughTheOpener_data();
    void htmlLinksLeaveOnlyThroughTheOpener();
    void absentContentIsAnEmptyPage();
    void localPicturesAreNotRead();
};

void TestMoreScreens::htmlLinksLeaveOnlyThroughTheOpener_data()
{
    QTest::addColumn<QString>("href");
    // Whether the handler must be called. Web, mail and telephone addresses are passed on, while a
    // file, a script and a relative address without a scheme are dropped.
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << QStringLiteral("https://example.com/terms") << true;
    QTest::newRow("mailto") << QStringLiteral("mailto:help@example.com") << true;
    QTest::newRow("tel") << QStringLiteral("tel:+966500000000") << true;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("relative") << QStringLiteral("other-page.html") << false;
}

void TestMoreScreens::htmlLinksLeaveOnlyThroughTheOpener()
{
    QFETCH(QString, href);
    QFETCH(bool, opened);
    QList<QUrl> seen;
    // Stands in for the system's opener, so no browser or mail program is started. It returns true
    // to report the address as handled.
    UrlOpener::setHandler([&seen](const QUrl &url) {
        seen << url;
        return true;
    });
    HtmlViewScreen screen(HtmlViewArgs{QStringLiteral("Policy"),
                                       QStringLiteral("<p>Read <a href=\"%1\">THELINK</a> now.</p>").arg(href)});
    screen.resize(600, 500);
    screen.show();
    // The click is aimed at the link's place in the layout, so the window has to be shown and laid
    // out first.
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // A text browser can follow a link by loading it into itself. Comparing the page's HTML before
    // and after shows that this does not happen, for the dropped links as well.
    const QString before = screen.browser()->toHtml();

    clickLink(screen.browser(), QStringLiteral("THELINK"));

    // Checked before first() is used, since that must not be called on an empty list.
    QCOMPARE(seen.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(seen.first(), QUrl(href));
    // The page stays as it was.
    QCOMPARE(screen.browser()->toHtml(), before);
    QVERIFY(screen.isVisible());
}

void TestMoreScreens::absentContentIsAnEmptyPage()
{
    // The content is optional. Without it the page must still open, and show no placeholder text.
    HtmlViewScreen screen(HtmlViewArgs{QStringLiteral("About"), std::nullopt});
    QVERIFY(screen.browser()->toPlainText().isEmpty());
}

void TestMoreScreens::localPicturesAreNotRead()
{
    HtmlTextBrowser browser;
    // An invalid result means that nothing was loaded. The same file is tried as a file address
    // and as a bare path, since HTML may name a picture in either way; a remote style sheet is
    // refused too.
    QVERIFY(!browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname"))).isValid());
    QVERIFY(!browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("/etc/hostname"))).isValid());
    QVERIFY(!browser.loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("https://example.com/a.css"))).isValid());
}

void TestMoreScreens::menuRows_data()
{
    QTest::addColumn<bool>("signedIn");
    // A JSON merge patch on the sample config: null removes a key and a nested object changes only
    // the fields it names. "{}" leaves the config as it is.
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<QStringList>("general");
    QTest::addColumn<QStringList>("help");
    QTest::addColumn<QStringList>("tiles");
    // The whole help list in the order shown. A guest and a customer get the same one; the config
    // alone shortens it.
    const QStringList allHelp{"inbox", "contact_us", "support_ticket", "terms_condition", "privacy_policy",
                              "refund_policy", "return_policy", "cancellation_policy", "shipping_policy", "faq",
                              "about_us"};
    const QStringList customerRows{"TRACK_ORDER", "profile", "addresses", "coupons", "refer_and_earn", "CATEGORY",
                                   "my_installments", "restock_requests", "notification", "settings"};
    QTest::newRow("guest") << false << QByteArray("{}")
                           << QStringList{"TRACK_ORDER", "addresses", "coupons", "CATEGORY", "notification", "settings"}
                           << allHelp << QStringList{"offers", "cart", "wishlist"};
    // With this theme a customer also gets "compare_products", as a later row shows. For a guest
    // the list stays the same as without it.
    QTest::newRow("guest, compare theme") << false << QByteArray(R"({"active_theme":"theme_aster"})")
                                          << QStringList{"TRACK_ORDER", "addresses", "coupons", "CATEGORY",
                                                         "notification", "settings"}
                                          << allHelp << QStringList{"offers", "cart", "wishlist"};
    QTest::newRow("customer") << true << QByteArray("{}") << customerRows << allHelp
                              << QStringList{"offers", "wallet", "loyalty_point", "orders", "cart", "wishlist"};
    // Each switched-off setting takes away its own tile. "orders" stays because it depends on the
    // sign-in alone.
    QTest::newRow("customer, no wallet or points")
        << true << QByteArray(R"({"wallet_status":0,"loyalty_point_status":0})") << customerRows << allHelp
        << QStringList{"offers", "orders", "cart", "wishlist"};
    // The flag must count as on when it is the number 1. The other theme puts "compare_products"
    // between "restock_requests" and "notification".
    QTest::newRow("referral flag as the number 1, other theme")
        << true << QByteArray(R"({"ref_earning_status":1,"active_theme":"theme_aster"})")
        << QStringList{"TRACK_ORDER", "profile", "addresses", "coupons", "refer_and_earn", "CATEGORY",
                       "my_installments", "restock_requests", "compare_products", "notification", "settings"}
        << allHelp << QStringList{"offers", "wallet", "loyalty_point", "orders", "cart", "wishlist"};
    // Here the flag is the text "0", which must read as off just as the number would, so
    // "refer_and_earn" is gone from the rows.
    QTest::newRow("referrals off")
        << true << QByteArray(R"({"ref_earning_status":"0"})")
        << QStringList{"TRACK_ORDER", "profile", "addresses", "coupons", "CATEGORY", "my_installments",
                       "restock_requests", "notification", "settings"}
        << allHelp << QStringList{"offers", "wallet", "loyalty_point", "orders", "cart", "wishlist"};
    // Three ways for a policy to be missing: status 0 although it has content, no entry at all
    // because null removes it, and status as the text "0". The shipping policy is not patched and
    // stays. A single shop also loses "inbox".
    QTest::newRow("one shop, policies off or absent")
        << false
        << QByteArray(R"({"business_mode":"single","refund_policy":{"status":0,"content":"x"},"return_policy":null,)"
                      R"("cancellation_policy":{"status":"0"}})")
        << QStringList{"TRACK_ORDER", "addresses", "coupons", "CATEGORY", "notification", "settings"}
        << QStringList{"contact_us", "support_ticket", "terms_condition", "privacy_policy", "shipping_policy", "faq",
                       "about_us"}
        << QStringList{"offers", "cart", "wishlist"};
}

void TestMoreScreens::menuRows()
{
    QFETCH(bool, signedIn);
    QFETCH(QByteArray, patch);
    QFETCH(QStringList, general);
    QFETCH(QStringList, help);
    QFETCH(QStringList, tiles);
    Json json = sampleConfig();
    // Patching the full sample keeps all other settings present, so a difference in the lists
    // comes from the patched fields.
    json.merge_patch(Json::parse(patch.toStdString()));
    setConfig(json);
    if (signedIn)
        signIn();
    // The functions that choose the rows are checked first, without a page. A failure here lies in
    // the choice, one further down in what the screen makes of it.
    QCOMPARE(keysOf(MoreMenu::generalRows(&*splash()->configModel, signedIn)), general);
    QCOMPARE(keysOf(MoreMenu::helpRows(&*splash()->configModel)), help);
    QCOMPARE(keysOf(MoreMenu::tiles(&*splash()->configModel, signedIn)), tiles);

    // The screen draws exactly these.
    auto *screen = new MoreScreen;
    m_nav->push(screen, MoreRoutes::more);
    QStringList drawn;
    // The row carries its untranslated key as a property, so what is drawn can be compared with
    // the same list whatever language is set.
    for (MenuButtonWidget *row : screen->generalRows())
        drawn << row->property("titleKey").toString();
    QCOMPARE(drawn, general);
    // For the help rows and tiles the number is enough here, since their keys and order were
    // compared above.
    QCOMPARE(screen->helpRows().size(), help.size());
    QCOMPARE(screen->section()->tiles().size(), tiles.size());
    QCOMPARE(screen->isGuestMode(), !signedIn);
}

// The guest's header reads "Guest" as it stands, on a page of either language.
void TestMoreScreens::guestMenu_data()
{
    QTest::addColumn<int>("language");
    // The number is an index into AppConstants::languages, where 0 is Arabic and 1 English.
    QTest::newRow("Arabic page") << 0;
    QTest::newRow("English page") << 1;
}

void TestMoreScreens::guestMenu()
{
    QFETCH(int, language);
    LocalizationController *localization = runController<LocalizationController>();
    // Set before the page is made, so that its texts are built in this language from the start.
    localization->setLanguage(AppConstants::languages[language].locale());
    // A failed check returns from the test at once; the guard still puts Arabic back, so that
    // later tests do not run in English.
    const auto restore = qScopeGuard([localization] { localization->setLanguage(AppConstants::languages[0].locale()); });
    auto *screen = new MoreScreen;
    m_nav->push(screen, MoreRoutes::more);
    QCOMPARE(screen->header()->nameLabel()->text(), QStringLiteral("Guest"));
    // isHidden() asks whether the label itself was hidden, so the answer does not depend on
    // whether the window around it is shown.
    QVERIFY(screen->header()->phoneLabel()->isHidden());
    QVERIFY(screen->header()->picture()->image().isEmpty());
    QCOMPARE(screen->signRow()->title(), getTranslated("sign_in"));
    // The number is written out here, so this line has to change along with the version the menu
    // shows.
    QCOMPARE(screen->versionLabel()->text(), getTranslated("version") + QStringLiteral(" 15.0"));
    // An empty cart still shows its count; an empty wishlist none.
    QCOMPARE(screen->section()->tile(MoreRoutes::cart)->count(), std::optional<int>(0));
    // No value means that no badge is drawn, which is not the same as a badge reading 0.
    QCOMPARE(screen->section()->tile(MoreRoutes::wishList)->count(), std::nullopt);
    QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/customer/info")), 0);

    // The picture asks the guest to sign in.
    QTest::mouseClick(screen->header()->pictureButton(), Qt::LeftButton);
    QVERIFY(topSheet<NotLoggedInBottomSheetWidget>());
    m_nav->closeOverlay();
    // The last row opens the sign-in above the menu.
    const int depth = m_nav->depth();
    QTest::mouseClick(screen->signRow(), Qt::LeftButton);
    QCOMPARE(m_nav->topRouteName(), AuthRoutes::login);
    QCOMPARE(m_nav->depth(), depth + 1);
}

// A balance is never cut: "150.00,…" for 33,150.00 د.ع read as another amount. The tile
// shrinks its figures, and grows when even that is not enough, at a phone's width and a
// desktop's, on either page.
void TestMoreScreens::walletTileShowsTheWholeAmount_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<Qt::LayoutDirection>("page");
    // The balance in dollars. The 33,150.00 above is 25.5 at 1300 dinars to the dollar; at that
    // rate 98765.43 becomes 128,395,059, which needs far more room.
    QTest::addColumn<double>("balance");
    // addRow() puts the width into the name in place of %d, so the rows for a phone and a desktop
    // can be told apart.
    for (const int width : {400, 1280}) {
        QTest::addRow("tens of thousands of dinars, %d, Arabic", width) << width << Qt::RightToLeft << 25.5;
        QTest::addRow("tens of thousands of dinars, %d, English", width) << width << Qt::LeftToRight << 25.5;
        QTest::addRow("millions of dinars, %d, Arabic", width) << width << Qt::RightToLeft << 98765.43;
    }
}

void TestMoreScreens::walletTileShowsTheWholeAmount()
{
    QFETCH(int, width);
    QFETCH(Qt::LayoutDirection, page);
    QFETCH(double, balance);
    QGuiApplication::setLayoutDirection(page);
    // setCurrency() takes a place in the config's currency list, so the dinar is looked up by its
    // code. The -1 stays if it is missing, and the check after the loop then ends the test.
    int dinar = -1;
    const std::vector<CurrencyList> currencies = splash()->configModel->currency_list.value_or(std::vector<CurrencyList>());
    for (size_t i = 0; i < currencies.size(); ++i)
        if (currencies[i].code == QLatin1String("IQD"))
            dinar = int(i);
    QVERIFY(dinar >= 0);
    // Prices arrive in dollars and are shown in dinars.
    const std::optional<CurrencyList> usd = splash()->usdCurrency;
    const int before = splash()->currencyIndex.value_or(0);
    // The order matters: this makes the dollar the current currency, the next line copies it as
    // the one prices arrive in, and only then is the dinar chosen. Chosen earlier, the dinar would
    // be copied as the base and nothing converted.
    splash()->getCurrencyData(QStringLiteral("USD"));
    splash()->usdCurrency = splash()->myCurrency;
    splash()->setCurrency(dinar);
    m_window->widget.resize(width, 800);

    Json record = customer();
    record["wallet_balance"] = balance;
    m_backend.onJson("GET", QStringLiteral("/api/v1/customer/info"), record);
    signIn();
    // The controller may still hold a customer from an earlier test. With that cleared, the wait
    // below ends only when the record with this balance is in.
    profile()->clearUserInfo();
    auto *screen = new MoreScreen;
    m_nav->push(screen, MoreRoutes::more);
    SquareButtonWidget *tile = screen->section()->tile(MoreRoutes::wallet);
    QVERIFY(tile);
    QTRY_VERIFY(profile()->userInfoModel);
    // The expected text comes from the same converter as the program's prices, so this test is
    // about showing the amount and not about the arithmetic.
    const QString amount = PriceConverter::convertPrice(&splash()->configuration(), profile()->balance);
    QCOMPARE(tile->value(), amount);
    // Makes sure that the dinar's symbol is in play; a short dollar amount would fit the tile
    // without any shrinking.
    QVERIFY2(amount.contains(QStringLiteral("د.ع")), qPrintable(amount));

    // Every figure and the symbol painted, inside the tile, nothing cut.
    const QList<PaintedRun> runs = paintedRuns(tile);
    QString painted = runsLeftToRight(runs, amount).join(QString());
    QString whole = QString(amount).remove(QLatin1Char(' '));
    // Both texts are sorted by character before they are compared. The figures and the Arabic
    // symbol may be painted in another order than the string holds them, and what counts is that
    // each character appears as often as it should.
    std::sort(painted.begin(), painted.end());
    std::sort(whole.begin(), whole.end());
    QCOMPARE(painted, whole);
    // The tile is drawn in the middle of its widget, so it starts at half the spare width: a
    // widget of 120 with a tile of 100 gives 10, and the text must lie between 10 and 110.
    const qreal left = (tile->width() - tile->tileWidth()) / 2.0;
    for (const PaintedRun &run : runs) {
        // 0x2026 is the ellipsis character, which a shortened text would end with.
        QVERIFY2(!run.text.contains(QChar(0x2026)), qPrintable(run.text));
        // Only the runs that are part of the amount have to lie inside the tile; the title's runs
        // and blank ones are passed over. The extra 0.5 allows for rounding.
        if (amount.contains(run.text.trimmed()) && !run.text.trimmed().isEmpty())
            QVERIFY2(run.x >= left && run.x + run.width <= left + tile->tileWidth() + 0.5,
                     qPrintable(QStringLiteral("%1 at %2..%3").arg(run.text).arg(run.x).arg(run.x + run.width)));
    }
    QVERIFY(tile->isVisible());
    // The tile may grow for a long amount, and its widget has to grow with it, or the edges would
    // be cut off.
    QVERIFY(tile->width() >= tile->tileWidth());

    // The controller and the application's direction outlive this test, so the currency, the base
    // currency and the direction are put back.
    splash()->setCurrency(before);
    splash()->usdCurrency = usd;
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

void TestMoreScreens::customerMenu()
{
    Json record = customer();
    m_backend.onJson("GET", QStringLiteral("/api/v1/customer/info"), record);
    signIn();
    // Without this a record from an earlier test would fill the page at once, and the state before
    // loading could not be seen.
    profile()->clearUserInfo();
    auto *screen = new MoreScreen;
    m_nav->push(screen, MoreRoutes::more);
    // Before the record arrives: empty texts, zero values, and the picture does nothing.
    QCOMPARE(screen->section()->tile(MoreRoutes::order)->value(), QStringLiteral("0"));
    // Neither a page nor a sheet may open: the user is signed in, so the guest's request to sign
    // in would be wrong, and there is no profile to show yet.
    const int depth = m_nav->depth();
    QTest::mouseClick(screen->header()->pictureButton(), Qt::LeftButton);
    QCOMPARE(m_nav->depth(), depth);
    QVERIFY(!m_nav->topOverlay());

    // Waiting for the name is enough. The other texts come from the same record, so they are
    // compared without a further wait.
    QTRY_COMPARE(screen->header()->nameLabel()->text(), QStringLiteral("Salma Haddad"));
    QCOMPARE(screen->header()->phoneLabel()->text(), TextDirection::leftToRight(QStringLiteral("+9647801234567")));
    QVERIFY(!screen->header()->phoneLabel()->isHidden());
    QCOMPARE(screen->signRow()->title(), getTranslated("sign_out"));
    // No "orders_count": the orders tile reads 0.
    QCOMPARE(screen->section()->tile(MoreRoutes::order)->value(), QStringLiteral("0"));
    QCOMPARE(screen->section()->tile(MoreRoutes::loyaltyPoint)->value(), QStringLiteral("340"));
    // Only the figures are looked for, so the currency's symbol and its place do not matter to
    // this check.
    QVERIFY(screen->section()->tile(MoreRoutes::wallet)->value().contains(QStringLiteral("125")));
    // The referral row's badge shows "referral_user_count", which is 2 in the record.
    for (MenuButtonWidget *row : screen->generalRows())
        if (row->route() == MoreRoutes::referAndEarn)
            QCOMPARE(row->badgeLabel()->text(), QStringLiteral("2"));

    QTest::mouseClick(screen->header()->pictureButton(), Qt::LeftButton);
    QCOMPARE(m_nav->topRouteName(), ProfileRoutes::profile);
}

void TestMoreScreens::customerLoadsFollowTheSettings_data()
{
    // The two numbers serve twice: as the status put into the config and as the number of loads
    // expected, so 1 means switched on and loaded once.
    QTest::addColumn<int>("wallet");
    QTest::addColumn<int>("loyalty");
    QTest::newRow("both off") << 0 << 0;
    QTest::newRow("wallet on") << 1 << 0;
    QTest::newRow("both on") << 1 << 1;
}

void TestMoreScreens::customerLoadsFollowTheSettings()
{
    QFETCH(int, wallet);
    QFETCH(int, loyalty);
    Json json = sampleConfig();
    json["wallet_status"] = wallet;
    json["loyalty_point_status"] = loyalty;
    setConfig(json);
    m_backend.onJson("GET", QStringLiteral("/api/v1/customer/info"), customer());
    int walletLoads = 0;
    int pointLoads = 0;
    // These hooks replace the loading of wallet and points by counters. They are set before the
    // page is pushed, because opening it calls them.
    MoreMenu::laterData().loadWallet = [&walletLoads] { ++walletLoads; };
    MoreMenu::laterData().loadLoyaltyPoints = [&pointLoads] { ++pointLoads; };
    signIn();
    m_nav->push(new MoreScreen, MoreRoutes::more);
    // Compared without waiting: both loads have to be started by the time push() returns.
    QCOMPARE(walletLoads, wallet);
    QCOMPARE(pointLoads, loyalty);
    // The customer's record is asked for once whatever the two settings say, since the header
    // needs it in any case.
    QTRY_COMPARE(m_backend.countTo(QStringLiteral("/api/v1/customer/info")), 1);
}

void TestMoreScreens::signOutEndsAtTheLoginAlone()
{
    // The sign-out asks for a guest id afterwards, so its answer must be ready before the button
    // is clicked.
    m_backend.onJson("GET", QString::fromLatin1(AppConstants::guestIdUri), Json{{"guest_id", 77}});
    MoreScreen *screen = openSignedInMore();
    QVERIFY(screen);

    QTest::mouseClick(screen->signRow(), Qt::LeftButton);
    auto *sheet = topSheet<LogoutCustomBottomSheetWidget>();
    QVERIFY(sheet);
    // Cancel only closes the sheet.
    QTest::mouseClick(sheet->card()->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_nav->topOverlay());
    // Still signed in, and the exact count of one sign-out request further down shows that
    // cancelling sent none.
    QVERIFY(auth()->isLoggedIn());

    QTest::mouseClick(screen->signRow(), Qt::LeftButton);
    sheet = topSheet<LogoutCustomBottomSheetWidget>();
    QVERIFY(sheet);
    QTest::mouseClick(sheet->card()->exitButton(), Qt::LeftButton);
    // The sign-out waits for the backend's answer, so the login page comes later. Once it is
    // there, the menu and the page beneath it must be gone.
    QTRY_COMPARE(m_nav->topRouteName(), AuthRoutes::login);
    QCOMPARE(m_nav->depth(), 1);
    QVERIFY(!m_nav->topOverlay());
    QCOMPARE(m_backend.countTo(QString::fromLatin1(AppConstants::logoutUri)), 1);
    QVERIFY(!auth()->isLoggedIn());
    // The customer's data must go together with the token, or the next person on this device would
    // see it.
    QVERIFY(!profile()->userInfoModel);
    QCOMPARE(profile()->userID, ProfileController::noCustomerId);
    // The request is awaited first and the stored value after it, because the id is kept only once
    // the answer has arrived.
    QTRY_COMPARE(m_backend.countTo(QString::fromLatin1(AppConstants::guestIdUri)), 1);
    QTRY_COMPARE(sl.get<SettingsStore>()->getString(QString::fromLatin1(AppConstants::guestId)),
                 std::optional<QString>(QStringLiteral("77")));
}

// The sign-out asks for a new guest id; "continue as guest" on the login page it ends at
// asks for none more, whether that id is stored already or still on its way.
void TestMoreScreens::goingOnAsAGuestAfterASignOutAsksNoSecondId_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("the sign-out's id stored") << true;
    QTest::newRow("the sign-out's id on its way") << false;
}

void TestMoreScreens::goingOnAsAGuestAfterASignOutAsksNoSecondId()
{
    QFETCH(bool, answered);
    m_backend.on("GET", QString::fromLatin1(AppConstants::guestIdUri), [answered](const RecordedRequest &) {
        FakeResponse answer = FakeResponse::json(Json{{"guest_id", 77}});
        // A held answer stays with the backend until releaseHeld(), which keeps the request open
        // for as long as the test needs it.
        answer.held = !answered;
        return answer;
    });
    MoreScreen *screen = openSignedInMore();
    QVERIFY(screen);
    QTest::mouseClick(screen->signRow(), Qt::LeftButton);
    auto *sheet = topSheet<LogoutCustomBottomSheetWidget>();
    QVERIFY(sheet);
    QTest::mouseClick(sheet->card()->exitButton(), Qt::LeftButton);
    QTRY_COMPARE(m_nav->topRouteName(), AuthRoutes::login);
    QTRY_COMPARE(m_backend.countTo(QString::fromLatin1(AppConstants::guestIdUri)), 1);
    // Reads the store anew on each call, so the waiting checks see an id that arrives in the
    // meantime.
    const auto guestId = [] { return sl.get<SettingsStore>()->getString(QString::fromLatin1(AppConstants::guestId)); };
    // Before the guest link is clicked, the chosen state must really be there: the id stored, or
    // its request received and held back.
    if (answered)
        QTRY_COMPARE(guestId(), std::optional<QString>(QStringLiteral("77")));
    else
        QTRY_COMPARE(m_backend.heldCount(), 1);

    auto *login = qobject_cast<LoginScreen *>(m_nav->topPage());
    QVERIFY(login && login->guestLink());
    // Attached after the sign-out, so it counts only what the guest link sets off. It watches the
    // client's side, so a second request would show even before the backend has received it.
    const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
    QTest::mouseClick(login->guestLink(), Qt::LeftButton);
    // The dashboard opens although the id may still be on its way; going on as a guest does not
    // wait for it.
    QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
    QCOMPARE(sent->countTo(QString::fromLatin1(AppConstants::guestIdUri)), 0);
    m_backend.releaseHeld();
    // An answer that arrives after the page has changed must still be stored, or the guest would
    // go on without an id.
    QTRY_COMPARE(guestId(), std::optional<QString>(QStringLiteral("77")));
    QCOMPARE(m_backend.countTo(QString::fromLatin1(AppConstants::guestIdUri)), 1);
}

// The backend ends the sign-in (a burst of 401 answers) while the page is open: it
// turns into the guest's page as if opened by a guest, and the text is told once.
void TestMoreScreens::aSignInEndedUnderThePageShowsTheGuestForm()
{
    m_backend.onJson("GET", QStringLiteral("/api/v1/customer/info"), customer());
    signIn();
    auto *screen = new MoreScreen;
    m_nav->push(screen, MoreRoutes::more);
    QTRY_COMPARE(screen->header()->nameLabel()->text(), QStringLiteral("Salma Haddad"));
    QVERIFY(!screen->isGuestMode());
    QCOMPARE(screen->signRow()->title(), getTranslated("sign_out"));
    QVERIFY(screen->section()->tile(MoreRoutes::wallet));

    const Json unauthenticated{{"errors", Json::array({{{"code", "auth-001"}, {"message", "Unauthenticated."}}})}};
    // From here on the same path answers 401, with the error's text in the body, while the page
    // already shows the customer.
    m_backend.onJson("GET", QStringLiteral("/api/v1/customer/info"), unauthenticated, 401);
    const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
    // Started one after another without waiting, so the three are under way together and each
    // comes back as a refusal.
    for (int i = 0; i < 3; ++i)
        fireAndForget(profile()->getUserInfo(), "Customer record");
    QTRY_COMPARE(sent->countTo(QStringLiteral("/api/v1/customer/info")), 3);
    // All three answers have to be in before the toast is checked, since a late one could still
    // add a second message.
    QTRY_COMPARE(sent->inFlight(), 0);

    QTRY_VERIFY(screen->isGuestMode());
    QTRY_COMPARE(screen->signRow()->title(), getTranslated("sign_in"));
    QCOMPARE(screen->header()->nameLabel()->text(), QStringLiteral("Guest"));
    QVERIFY(screen->header()->phoneLabel()->isHidden());
    QStringList rows;
    for (MenuButtonWidget *row : screen->generalRows())
        rows << row->property("titleKey").toString();
    // The rows must equal those a guest would get from the same config, in the same order, so
    // nothing of the customer's menu is left behind.
    QCOMPARE(rows, keysOf(MoreMenu::generalRows(&*splash()->configModel, false)));
    QCOMPARE(screen->section()->tiles().size(), MoreMenu::tiles(&*splash()->configModel, false).size());
    QVERIFY(!screen->section()->tile(MoreRoutes::wallet));
    QCOMPARE(m_nav->toastHost()->currentMessage(), QStringLiteral("Unauthenticated."));
    // Three refusals lead to one message: it is on screen now and no copy waits behind it.
    QCOMPARE(m_nav->toastHost()->pendingCount(), 0);
    // The picture now asks the guest to sign in.
    QTest::mouseClick(screen->header()->pictureButton(), Qt::LeftButton);
    QVERIFY(topSheet<NotLoggedInBottomSheetWidget>());
}

void TestMoreScreens::faqNumbers()
{
    const QStringList expected{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
    // The place counted from zero becomes a number from one, filled up to two digits: 0 gives "01"
    // and 9 gives "10". The last check shows that 99 gives "100" and is not cut to two.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(FaqExpansionTileWidget::numberText(i), expected[i]);
    QCOMPARE(FaqExpansionTileWidget::numberText(99), QStringLiteral("100"));
}

void TestMoreScreens::faqListOfTwelve()
{
    // The number of entries comes from the sample config. It is checked first because the indexes
    // below, up to 11, need all twelve.
    QCOMPARE(int(splash()->configModel->faq->size()), 12);
    auto *screen = new FaqScreen(FaqArgs{QStringLiteral("FAQ")});
    m_nav->push(screen, MoreRoutes::faq);
    QCOMPARE(screen->tiles().size(), 12);
    QVERIFY(!screen->emptyView());
    // Places 8 and 9 lie on either side of the step from a padded number to one with two digits of
    // its own.
    QCOMPARE(screen->tiles()[8]->numberLabel()->text(), QStringLiteral("09"));
    QCOMPARE(screen->tiles()[9]->numberLabel()->text(), QStringLiteral("10"));
    QCOMPARE(screen->tiles()[11]->numberLabel()->text(), QStringLiteral("12"));
    QCOMPARE(screen->tiles()[0]->questionLabel()->text(), QStringLiteral("How long does delivery take?"));
}

void TestMoreScreens::columnsTakeTheWidthCentred_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("limit");
    // 400 is below both limits, so the column should fill the page; 1280 and 1900 are above them,
    // so it should stop at 820 or 760 and be centred.
    for (int width : {400, 1280, 1900}) {
        QTest::addRow("faq %d", width) << QStringLiteral("faq") << width << 820;
        QTest::addRow("more %d", width) << QStringLiteral("more") << width << 760;
    }
}

// The FAQ's and the More menu's column takes the page's width up to its limit and stands
// in the middle of a wider page; the FAQ's cards take the column's width, not that of
// their question.
void TestMoreScreens::columnsTakeTheWidthCentred()
{
    QFETCH(QString, page);
    QFETCH(int, width);
    QFETCH(int, limit);
    m_window->widget.resize(width, 800);
    // The cast gives both branches of the condition one type; two different page classes would not
    // convert to each other.
    QWidget *screen = page == QLatin1String("faq") ? static_cast<QWidget *>(new FaqScreen(FaqArgs{QStringLiteral("FAQ")}))
                                                   : new MoreScreen;
    m_nav->push(screen, page == QLatin1String("faq") ? MoreRoutes::faq : MoreRoutes::more);
    QTRY_COMPARE(screen->width(), width);
    auto *column = screen->findChild<QWidget *>(QStringLiteral("centredColumn"));
    QVERIFY(column);
    QWidget *content = column->parentWidget();
    QTRY_VERIFY(content->width() > 0);
    // Lets the pending layout work finish, so that the column's place is read after it has
    // settled.
    QCoreApplication::processEvents();
    const int before = column->x();
    // right() is the last column of pixels inside the widget, hence the extra 1. With a content
    // width of 1280 and a column of 820 at 230, right() is 1049 and 230 pixels remain behind it.
    const int after = content->width() - column->geometry().right() - 1;
    // An odd number of spare pixels cannot be halved, so a difference of one counts as centred.
    QVERIFY2(qAbs(before - after) <= 1, qPrintable(QStringLiteral("%1 before, %2 after").arg(before).arg(after)));
    // The content's width decides, not the page's, since the page may keep some of it for itself.
    // Below the limit the column may fall short of the content by up to 10 pixels.
    if (content->width() > limit)
        QCOMPARE(column->width(), limit);
    else
        QVERIFY2(column->width() >= content->width() - 10, qPrintable(QString::number(column->width())));
    if (auto *faq = qobject_cast<FaqScreen *>(screen)) {
        // The tile sits inside its card, so the card is the parent. It must fill the column
        // between the margins, however short the question is.
        const QWidget *card = faq->tiles().constFirst()->parentWidget();
        const QMargins margins = column->layout()->contentsMargins();
        QCOMPARE(card->width(), column->width() - margins.left() - margins.right());
    }
}

void TestMoreScreens::faqEmpty_data()
{
    QTest::addColumn<bool>("absent");
    QTest::newRow("absent") << true;
    QTest::newRow("empty") << false;
}

void TestMoreScreens::faqEmpty()
{
    QFETCH(bool, absent);
    // A missing "faq" and an empty list are different states in the config, yet both must give the
    // same page.
    Json json = sampleConfig();
    if (absent)
        json.erase("faq");
    else
        json["faq"] = Json::array();
    setConfig(json);
    auto *screen = new FaqScreen(FaqArgs{QStringLiteral("FAQ")});
    m_nav->push(screen, MoreRoutes::faq);
    // The notice takes the list's place, so the list must not exist at all and not merely be
    // empty.
    QVERIFY(screen->emptyView());
    QVERIFY(!screen->list());
    QVERIFY(screen->tiles().isEmpty());
}

void TestMoreScreens::faqCardsOpenByThemselves()
{
    auto *screen = new FaqScreen(FaqArgs{QStringLiteral("FAQ")});
    m_nav->push(screen, MoreRoutes::faq);
    FaqExpansionTileWidget *first = screen->tiles()[0];
    FaqExpansionTileWidget *second = screen->tiles()[1];
    QTest::mouseClick(first->tile()->headerButton(), Qt::LeftButton);
    // The second card is opened while the first is open, and both must stay so: opening one does
    // not close another, and closing the first below leaves the second alone.
    QTest::mouseClick(second->tile()->headerButton(), Qt::LeftButton);
    QVERIFY(first->isExpanded());
    QVERIFY(second->isExpanded());
    QTest::mouseClick(first->tile()->headerButton(), Qt::LeftButton);
    QVERIFY(!first->isExpanded());
    QVERIFY(second->isExpanded());
    QVERIFY(second->answerLabel());
    QVERIFY(second->answerLabel()->text().contains(QStringLiteral("Cash on delivery")));
    for (int i = 2; i < screen->tiles().size(); ++i)
        QVERIFY(!screen->tiles()[i]->isExpanded());
    // A new page starts with every card closed.
    auto *again = new FaqScreen(FaqArgs{QStringLiteral("FAQ")});
    // The earlier page is still beneath with its second card open, so this shows that the state
    // belongs to the page and is not shared.
    m_nav->push(again, MoreRoutes::faq);
    QVERIFY(!again->tiles()[1]->isExpanded());
}

void TestMoreScreens::faqAnswerExistsOnlyWhileShown()
{
    // With animations off, opening and closing would be over at once and the time in between could
    // not be observed. cleanup() turns them off again.
    WidgetStyle::setAnimationsEnabledForTesting(true);
    auto *screen = new FaqScreen(FaqArgs{QStringLiteral("FAQ")});
    m_nav->push(screen, MoreRoutes::faq);
    FaqExpansionTileWidget *card = screen->tiles()[2];
    QVERIFY(!card->answerLabel());
    // Attached before the click, so that the end of the opening cannot be missed.
    QSignalSpy settled(card->tile(), &CustomExpansionTile::settled);
    QTest::mouseClick(card->tile()->headerButton(), Qt::LeftButton);
    QVERIFY(card->answerLabel());
    // wait() needs a new signal after it is called. The first one ends the opening, at height
    // factor 1.0, and the second ends the closing, at 0.0.
    QVERIFY(settled.wait());
    QCOMPARE(card->tile()->heightFactor(), 1.0);
    QTest::mouseClick(card->tile()->headerButton(), Qt::LeftButton);
    // Still there while it closes, gone once it has come to rest.
    QVERIFY(card->answerLabel());
    QVERIFY(settled.wait());
    QVERIFY(!card->answerLabel());
    QCOMPARE(card->tile()->heightFactor(), 0.0);
}

void TestMoreScreens::languageSheetAppliesAndReloadsInOrder_data()
{
    QTest::addColumn<QString>("from");
    // The index of the row to pick, in the order of AppConstants::languages: 0 for Arabic, 1 for
    // English.
    QTest::addColumn<int>("pick");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("to English") << "ar" << 1 << Qt::LeftToRight;
    QTest::newRow("to Arabic") << "en" << 0 << Qt::RightToLeft;
    // Picking the language already in use has to run the same reloads as a change.
    QTest::newRow("the same language") << "ar" << 0 << Qt::RightToLeft;
}

void TestMoreScreens::languageSheetAppliesAndReloadsInOrder()
{
    QFETCH(QString, from);
    QFETCH(int, pick);
    QFETCH(Qt::LayoutDirection, direction);
    LocalizationController *localization = runController<LocalizationController>();
    localization->setLanguage(AppConstants::languages[from == QLatin1String("ar") ? 0 : 1].locale());
    QStringList ran;
    for (int slot = 0; slot < int(LanguageReload::count); ++slot)
        StartupLoaders::languageReload(LanguageReload(slot)) = [&ran, slot] { return recordRun(&ran, slot); };
    // Setting the starting language may itself have told the backend, and such a request must not
    // pass for the one checked at the end.
    m_backend.clearRequests();
    auto *settings = new SettingsScreen;
    m_nav->push(settings, MoreRoutes::settings);
    QTest::mouseClick(settings->languageRow(), Qt::LeftButton);
    auto *sheet = topSheet<SelectLanguageBottomSheetWidget>();
    QVERIFY(sheet);
    QCOMPARE(sheet->selectedIndex(), std::optional<int>(from == QLatin1String("ar") ? 0 : 1));
    QTest::mouseClick(sheet->rowFor(pick), Qt::LeftButton);
    // A click on a row only moves the mark in the sheet; the language changes with the button
    // below.
    QCOMPARE(sheet->selectedIndex(), std::optional<int>(pick));
    QTest::mouseClick(sheet->selectButton(), Qt::LeftButton);
    // At once: the direction, the stored choice, the reloads in order (the sheet's eight
    // first, then the other answers on screen), the sheet closed.
    QCOMPARE(QGuiApplication::layoutDirection(), direction);
    // The code is stored at once, before the backend has answered, so the choice holds at the next
    // start.
    QCOMPARE(sl.get<SettingsStore>()->getString(QString::fromLatin1(AppConstants::languageCode)),
             std::optional<QString>(AppConstants::languages[pick].languageCode));
    QStringList inOrder;
    for (int slot = 0; slot < int(LanguageReload::count); ++slot)
        inOrder << QString::number(slot);
    // The first eight are written out as well, so that a failure in the sheet's own part shows by
    // itself; the full list is then compared up to LanguageReload::count.
    QCOMPARE(ran.mid(0, 8), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(ran, inOrder);
    QTRY_VERIFY(!m_nav->topOverlay());
    // The backend is told the language chosen.
    const auto told = [this, pick] {
        // One matching request is enough, whatever else was sent to this path. If the body lacks
        // the field, value() gives an empty text, which matches no language.
        for (const RecordedRequest &request : m_backend.requestsTo(QString::fromLatin1(AppConstants::setCurrentLanguage)))
            if (request.json().value("current_language", "") == AppConstants::languages[pick].languageCode.toStdString())
                return true;
        return false;
    };
    QTRY_VERIFY(told());
    // The language is kept by the controller across tests, so Arabic, the first in the list, is
    // put back.
    localization->setLanguage(AppConstants::languages[0].locale());
}

// Each name keeps to its flag: "English" on an Arabic sheet stood at the far edge.
void TestMoreScreens::languageNamesSitBesideTheirFlags_data()
{
    QTest::addColumn<Qt::LayoutDirection>("page");
    QTest::newRow("Arabic") << Qt::RightToLeft;
    QTest::newRow("English") << Qt::LeftToRight;
}

void TestMoreScreens::languageNamesSitBesideTheirFlags()
{
    QFETCH(Qt::LayoutDirection, page);
    QGuiApplication::setLayoutDirection(page);
    // The application's direction and the window's own are both set, so the rows take the page's
    // side, which is checked on each row below.
    m_window->widget.setLayoutDirection(page);
    m_window->widget.resize(800, 800);
    auto *settings = new SettingsScreen;
    m_nav->push(settings, MoreRoutes::settings);
    QTest::mouseClick(settings->languageRow(), Qt::LeftButton);
    auto *sheet = topSheet<SelectLanguageBottomSheetWidget>();
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    QCOMPARE(sheet->rows().size(), 2);
    for (QAbstractButton *row : sheet->rows()) {
        // The row must be much wider than flag and name together; in a narrow one the name would
        // be near its flag even if it stood at the far edge.
        QVERIFY(row->width() > 300);
        QCOMPARE(row->layoutDirection(), page);
        // Only direct children count, so a label inside the flag's widget cannot be taken for the
        // name. The flag is then the row's other child.
        QLabel *name = row->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(name);
        QWidget *flag = nullptr;
        for (QWidget *child : row->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (child != name)
                flag = child;
        QVERIFY(flag);
        const QRect text = name->geometry();
        const QRect icon = flag->geometry();
        // The name's painted text starts right after the flag, on the page's side.
        const int textWidth = name->fontMetrics().horizontalAdvance(name->text());
        // The free pixels between the two, measured on the side where the text follows. Left to
        // right, a flag ending at pixel 49 and a name starting at 60 give 60 - 49 - 1 = 10; right
        // to left, the name's right end is measured to the flag's left edge.
        const int gap = page == Qt::RightToLeft ? icon.left() - (text.left() + text.width()) : text.left() - icon.right() - 1;
        QVERIFY2(gap >= 0 && gap <= 20, qPrintable(QStringLiteral("%1: gap %2").arg(name->text()).arg(gap)));
        // A label stretched over the row could touch the flag while its text stood at the other
        // end, so the label may be at most 10 pixels wider than its text.
        QVERIFY2(text.width() <= textWidth + 10, qPrintable(QStringLiteral("%1 is %2 wide").arg(name->text()).arg(text.width())));
    }
    m_nav->closeOverlay();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

void TestMoreScreens::currencySheetOffersActiveCurrencies()
{
    Json json = sampleConfig();
    // Added as the third entry, index 2, and switched off by its status, so it must not be offered
    // in the sheet.
    json["currency_list"].push_back(Json{{"id", 3}, {"name", "Euro"}, {"symbol", "€"}, {"code", "EUR"},
                                         {"status", false}, {"exchange_rate", "0.9"}});
    setConfig(json);
    splash()->getCurrencyData(QStringLiteral("EUR"));
    auto *settings = new SettingsScreen;
    m_nav->push(settings, MoreRoutes::settings);
    // An inactive currency may still be the current one.
    // The currency's name keeps its own order inside our sentence.
    QCOMPARE(settings->currencyRow()->title(),
             getTranslated("currency") + QStringLiteral(" (") + TextDirection::isolate(QStringLiteral("Euro")) + QLatin1Char(')'));
    QTest::mouseClick(settings->currencyRow(), Qt::LeftButton);
    auto *sheet = topSheet<SelectCurrencyBottomSheetWidget>();
    QVERIFY(sheet);
    // Only the two active currencies have rows. rowFor() goes by the place in the config's list,
    // so index 2 has none.
    QCOMPARE(sheet->rows().size(), 2);
    QVERIFY(!sheet->rowFor(2));
    // Closing without "select" changes nothing.
    m_nav->closeOverlay();
    QTRY_VERIFY(!m_nav->topOverlay());
    // The current currency is not among the rows, yet closing the sheet must not replace it with
    // one that is.
    QCOMPARE(splash()->myCurrency->code, std::optional<QString>(QStringLiteral("EUR")));

    QTest::mouseClick(settings->currencyRow(), Qt::LeftButton);
    sheet = topSheet<SelectCurrencyBottomSheetWidget>();
    QVERIFY(sheet);
    QTest::mouseClick(sheet->rowFor(1), Qt::LeftButton);
    QTest::mouseClick(sheet->selectButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_nav->topOverlay());
    // The choice is stored as the currency's code, not as its place in the list, which may change
    // with the config.
    QCOMPARE(sl.get<SettingsStore>()->getString(QString::fromLatin1(AppConstants::currency)),
             std::optional<QString>(QStringLiteral("IQD")));
    // The settings page has stayed open all along, so its title must follow the new currency by
    // itself.
    QCOMPARE(settings->currencyRow()->title(), getTranslated("currency") + QStringLiteral(" (")
                                                   + TextDirection::isolate(QStringLiteral("Iraqi Dinar")) + QLatin1Char(')'));
}

void TestMoreScreens::noCurrentCurrency()
{
    // Both the currency and its index are emptied, as either one could still tell the sheet what
    // to mark.
    splash()->myCurrency.reset();
    splash()->currencyIndex.reset();
    auto *settings = new SettingsScreen;
    m_nav->push(settings, MoreRoutes::settings);
    // Without a currency the title is the bare word, with no empty brackets after it.
    QCOMPARE(settings->currencyRow()->title(), getTranslated("currency"));
    QTest::mouseClick(settings->currencyRow(), Qt::LeftButton);
    auto *sheet = topSheet<SelectCurrencyBottomSheetWidget>();
    QVERIFY(sheet);
    QCOMPARE(sheet->selectedIndex(), std::nullopt);
    // With nothing marked, the button must neither choose a currency nor close the sheet.
    QTest::mouseClick(sheet->selectButton(), Qt::LeftButton);
    QCOMPARE(topSheet<SelectCurrencyBottomSheetWidget>(), sheet);
    QVERIFY(!splash()->myCurrency);
    // A picked row makes "select" work.
    QTest::mouseClick(sheet->rowFor(0), Qt::LeftButton);
    QTest::mouseClick(sheet->selectButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_nav->topOverlay());
    QCOMPARE(splash()->myCurrency->code, std::optional<QString>(QStringLiteral("USD")));
}

void TestMoreScreens::darkThemeSwitchFollowsTheController()
{
    ThemeController *theme = runController<ThemeController>();
    // The theme may be either one when the test starts, so the checks compare with this value and
    // not with a fixed one.
    const bool before = theme->darkTheme();
    auto *settings = new SettingsScreen;
    m_nav->push(settings, MoreRoutes::settings);
    QCOMPARE(settings->darkThemeSwitch()->isChecked(), before);
    QTest::mouseClick(settings->darkThemeSwitch(), Qt::LeftButton);
    QCOMPARE(theme->darkTheme(), !before);
    QCOMPARE(settings->darkThemeSwitch()->isChecked(), !before);
    // The change now comes from the controller instead of a click, and the switch has to follow
    // it. This second turn also puts the first theme back for later tests.
    theme->toggleTheme();
    QCOMPARE(settings->darkThemeSwitch()->isChecked(), before);
}

QORVEL_TEST_MAIN(TestMoreScreens)
#include "tst_more_screens.moc"
