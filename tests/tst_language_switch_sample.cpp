// A change of language as a shopper makes it, against the sample shop: from the settings
// page, with the dashboard's home below it, and back again. Every text on screen follows
// at once (ours and the shop's), and the home still fits a phone's width afterwards.
#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/title_row_widget.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/banner/widgets/banner_slider.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/home/screens/home_page_frame.h"
#include "features/more/more_routes.h"
#include "features/more/screens/settings_screen.h"
#include "features/more/widgets/select_language_bottom_sheet_widget.h"
#include "features/more/widgets/title_button.h"
#include "features/order/controllers/order_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/product/controllers/product_controller.h"
#include "features/shop/controllers/shop_controller.h"
#include "localization/controllers/localization_controller.h"
#include "utill/app_constants.h"

#include "painted_texts.h"
#include "sample_catalogue.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QFile>
#include <QLayout>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>

namespace {

const QRegularExpression &arabicLetter()
{
    static const QRegularExpression letter(QStringLiteral("[\\x{0600}-\\x{06FF}\\x{0750}-\\x{077F}\\x{FB50}-\\x{FEFF}]"));
    return letter;
}

// Latin words, lower-cased: a raw key ("clearance_sale_banner") counts as its words.
QSet<QString> latinWords(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QSet<QString> words;
    for (auto match = word.globalMatch(text); match.hasNext();)
        words.insert(match.next().captured().toLower());
    return words;
}

// The values of a language file.
QStringList textsOfFile(const QString &path)
{
    QFile file(path);
    QStringList texts;
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    const Json json = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (json.is_object())
        for (const auto &entry : json.items())
            if (entry.value().is_string())
                texts << QString::fromStdString(entry.value().get<std::string>());
    return texts;
}

// The catalogue's texts written in both languages: each side's.
void collectPairs(const Json &value, QStringList &english, QStringList &arabic)
{
    if (value.is_object() && value.contains("en") && value.contains("ar") && value["en"].is_string()) {
        english << QString::fromStdString(value["en"].get<std::string>());
        if (value["ar"].is_string())
            arabic << QString::fromStdString(value["ar"].get<std::string>());
        return;
    }
    if (value.is_structured())
        for (const Json &item : value)
            collectPairs(item, english, arabic);
}

// The Latin words that only the English side of the program and of the sample shop
// writes: a painted one on an Arabic screen is a text left in English.
QSet<QString> englishOnlyWords()
{
    QStringList englishTexts = textsOfFile(QStringLiteral(":/assets/language/en.json"));
    QStringList arabicTexts = textsOfFile(QStringLiteral(":/assets/language/ar.json"));
    collectPairs(SampleCatalogue::source(), englishTexts, arabicTexts);
    // The texts the program writes as they stand on a page of either language: a guest's
    // name in the More tab's header.
    arabicTexts << QStringLiteral("Guest");
    // The announcement as written is the English one (the shop answers another in
    // Arabic); the currencies' names are the same in both languages.
    QFile config(SampleShopFixture::dataDir() + QStringLiteral("/api/v1/config.json"));
    if (config.open(QIODevice::ReadOnly)) {
        const Json json = Json::parse(config.readAll().toStdString(), nullptr, false);
        if (json.is_object() && json.contains("announcement")) {
            englishTexts << QString::fromStdString(json["announcement"].value("announcement", std::string()));
        }
        if (json.is_object() && json["currency_list"].is_array())
            for (const Json &currency : json["currency_list"])
                arabicTexts << QString::fromStdString(currency.value("name", std::string()));
    }
    QSet<QString> english;
    QSet<QString> arabic;
    for (const QString &text : std::as_const(englishTexts))
        english += latinWords(text);
    for (const QString &text : std::as_const(arabicTexts))
        arabic += latinWords(text);
    return english - arabic;
}

// Everything the shopper can read now: the window as shown and the whole of the home's
// column (also what lies below the fold).
QStringList readableTexts(QWidget *window, HomePageFrame *home)
{
    QStringList texts = paintedTexts(window);
    if (home && home->scrollArea()->widget())
        texts += paintedTexts(home->scrollArea()->widget());
    return texts;
}

// The words of `text`, split at white space.
QSet<QString> wordsOf(const QString &text)
{
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return QSet<QString>(words.begin(), words.end());
}

// What people wrote stays as they wrote it, in any language: the customer's own name
// (its words, in whatever order a view puts them) and the messages of the conversations.
struct AsWritten
{
    QSet<QString> nameWords;
    QStringList messages;

    bool holds(const QString &text) const
    {
        const QSet<QString> words = wordsOf(text);
        if (!words.isEmpty() && nameWords.contains(words))
            return true;
        static const QString ellipsis(QChar(0x2026));
        for (const QString &message : messages)
            if (text == message || (text.endsWith(ellipsis) && message.startsWith(text.chopped(1).trimmed())))
                return true;
        return false;
    }
};

// The texts of `texts` that belong to the other language than `language`.
QStringList otherLanguage(const QStringList &texts, const QString &language, const QSet<QString> &englishOnly,
                          const AsWritten &asWritten = {})
{
    QStringList found;
    for (const QString &text : texts) {
        if (asWritten.holds(text))
            continue;
        const bool wrong = language == QLatin1String("en") ? text.contains(arabicLetter())
                                                           : latinWords(text).intersects(englishOnly);
        if (wrong && !found.contains(text))
            found << text;
    }
    return found;
}

// The widgets under `root` that keep it wider than `width`, innermost first: what a
// failing width check names.
QStringList tooWide(QWidget *root, int width)
{
    QStringList names;
    const auto children = root->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child->isHidden() || child->isWindow())
            continue;
        // What lies inside a strip scrolls there, not on the page.
        if (!qobject_cast<QAbstractScrollArea *>(child))
            names += tooWide(child, width);
        const int minimum = child->minimumSizeHint().width() > 0 && child->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored
                                ? qMax(child->minimumWidth(), child->layout() ? child->layout()->minimumSize().width()
                                                                              : child->minimumSizeHint().width())
                                : child->minimumWidth();
        if (minimum > width)
            names << QStringLiteral("%1 \"%2\" at least %3")
                         .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName())
                         .arg(minimum);
    }
    return names;
}

} // namespace

class LanguageSwitchSampleTest : public QObject
{
    Q_OBJECT

    static constexpr int kHomeTab = 0;
    static constexpr int kInboxTab = 1;
    static constexpr int kMoreTab = 4;

    static constexpr int kCartTab = 2;
    static constexpr int kOrdersTab = 3;

    SampleShopFixture m_sample{{registerCataloguePictures, registerShopSellers, registerCatalogueLists,
                                registerCategories, registerPromotions, registerCart, registerAuth, registerOrders,
                                registerChat, registerWishlist, registerRestock, registerNotifications}};
    QString m_theme = QStringLiteral("default");
    QSet<QString> m_englishOnly;

    HomePageFrame *home() const
    {
        auto *dashboard = m_sample.top<DashBoardScreen>();
        if (!dashboard && m_sample.navigator())
            dashboard = m_sample.navigator()->findChild<DashBoardScreen *>();
        return dashboard ? dashboard->findChild<HomePageFrame *>() : nullptr;
    }

    QStringList wrongTexts(const QString &language) const
    {
        AsWritten asWritten;
        const ProfileController *profile = runController<ProfileController>();
        if (profile && profile->userInfoModel)
            asWritten.nameWords = wordsOf(profile->userInfoModel->f_name.value_or(QString()) + QLatin1Char(' ')
                                          + profile->userInfoModel->l_name.value_or(QString()));
        if (const ChatController *chats = runController<ChatController>()) {
            for (const auto *list : {&chats->deliveryManChatModel, &chats->sellerChatModel})
                if (*list && (*list)->chat)
                    for (const ChatRecords::Chat &chat : *(*list)->chat)
                        if (chat.message)
                            asWritten.messages << *chat.message;
        }
        return otherLanguage(readableTexts(&m_sample.window()->widget, home()), language, m_englishOnly,
                             asWritten);
    }

    // The home with everything it shows loaded.
    bool homeSettled() const
    {
        RootContext *context = navigatorKey.currentContext();
        const HomePageFrame *page = home();
        if (!context || !page || page->laterSectionsWaiting() > 0)
            return false;
        const auto *banners = context->read<BannerController>();
        const auto *products = context->read<ProductController>();
        const auto *deal = context->read<FlashDealController>();
        return banners->mainBannerList && products->latestProductList && !products->latestProductList->empty()
               && products->clearanceProductModel && deal->flashDeal && !deal->flashDealList.empty();
    }

    // A start in the language of `language` (as stored) in a window of `size`, on the
    // dashboard's home with everything it shows loaded.
    void startIn(const QString &theme, int language, QSize size)
    {
        m_theme = theme;
        const AppLocale start = AppConstants::languages[language].locale();
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::languageCode), start.languageCode);
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::countryCode), start.countryCode);
        sl.get<DioClient>()->updateHeader(std::nullopt, start.languageCode);
        QVERIFY(m_sample.openWindow(size));
        QCOMPARE(runController<LocalizationController>()->locale().languageCode, start.languageCode);
        QVERIFY(m_sample.openDashboard(DashBoardArgs{false}));
        QTRY_VERIFY_WITH_TIMEOUT(homeSettled(), 15000);
    }

    // Chooses `language` in the settings' language sheet, as the shopper does (through
    // the More tab), and goes back to the dashboard's home.
    void chooseLanguage(int index)
    {
        Navigator *nav = m_sample.navigator();
        auto *dashboard = m_sample.top<DashBoardScreen>();
        QVERIFY(dashboard);
        // The inbox tab, seen on the way, is built and stays under the others.
        dashboard->setPage(kInboxTab);
        QTRY_VERIFY(dashboard->tabScreen(kInboxTab) && dashboard->tabScreen(kInboxTab)->isVisible());
        dashboard->setPage(kMoreTab);
        QTRY_VERIFY(dashboard->tabScreen(kMoreTab) && dashboard->tabScreen(kMoreTab)->isVisible());
        nav->pushNamed(MoreRoutes::settings);
        auto *settings = qobject_cast<SettingsScreen *>(nav->topPage());
        QVERIFY(settings);
        QTest::mouseClick(settings->languageRow(), Qt::LeftButton);
        auto *sheet = qobject_cast<SelectLanguageBottomSheetWidget *>(nav->topOverlay());
        QVERIFY(sheet);
        QTest::mouseClick(sheet->rowFor(index), Qt::LeftButton);
        QTest::mouseClick(sheet->selectButton(), Qt::LeftButton);
        QTRY_VERIFY(!nav->topOverlay());
        // The settings page follows at once.
        const QString language = AppConstants::languages[index].languageCode;
        QTRY_VERIFY2(wrongTexts(language).isEmpty(), qPrintable(wrongTexts(language).join(QStringLiteral(" | "))));
        QVERIFY(nav->pop());
        QTRY_VERIFY(m_sample.top<DashBoardScreen>());
        // The More tab under the settings followed too, and so did the inbox.
        QTRY_VERIFY2(wrongTexts(language).isEmpty(), qPrintable(wrongTexts(language).join(QStringLiteral(" | "))));
        m_sample.top<DashBoardScreen>()->setPage(kInboxTab);
        QTRY_VERIFY(m_sample.top<DashBoardScreen>()->tabScreen(kInboxTab)->isVisible());
        QTRY_VERIFY2(wrongTexts(language).isEmpty(), qPrintable(wrongTexts(language).join(QStringLiteral(" | "))));
        m_sample.top<DashBoardScreen>()->setPage(kHomeTab);
        QTRY_VERIFY(home() && home()->isVisible());
    }

    // At a phone's width nothing scrolls sideways, the section titles and their links
    // stay on screen, and the banners stand in the middle.
    void verifyFitsPhone()
    {
        HomePageFrame *page = home();
        QVERIFY(page);
        QScrollArea *area = page->scrollArea();
        QTRY_VERIFY(area->viewport()->width() <= 400);
        const auto fits = [area] { return area->widget()->width() <= area->viewport()->width(); };
        QTRY_VERIFY2(fits(), qPrintable(tooWide(area->widget(), area->viewport()->width()).join(QStringLiteral(", "))));
        const auto state = [area] {
            return QStringLiteral("bar %1 max %2, content %3 (at least %4), viewport %5: %6")
                .arg(area->horizontalScrollBar()->isVisible())
                .arg(area->horizontalScrollBar()->maximum())
                .arg(area->widget()->width())
                .arg(area->widget()->minimumSizeHint().width())
                .arg(area->viewport()->width())
                .arg(tooWide(area->widget(), area->viewport()->width()).join(QStringLiteral(", ")));
        };
        QTRY_VERIFY2(!area->horizontalScrollBar()->isVisible(), qPrintable(state()));
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        const QRect window = m_sample.window()->widget.rect();
        const auto onScreen = [this, &window](QWidget *widget) {
            const QRect box(widget->mapTo(&m_sample.window()->widget, QPoint(0, 0)), widget->size());
            return box.left() >= window.left() && box.right() <= window.right();
        };
        // The section titles (the flash deal's bar among them) and their links.
        for (TitleRowWidget *row : area->widget()->findChildren<TitleRowWidget *>()) {
            if (!row->isVisibleTo(area->widget()))
                continue;
            QVERIFY2(onScreen(row), qPrintable(row->titleLabel()->text()));
            if (row->viewAllButton() && row->viewAllButton()->isVisibleTo(row))
                QVERIFY2(onScreen(row->viewAllButton()), qPrintable(row->titleLabel()->text()));
        }
        for (auto *slider : area->widget()->findChildren<BannerSlider *>()) {
            if (!slider->isVisibleTo(area->widget()) || slider->kind() == BannerSlider::Kind::footer)
                continue;
            CarouselWidget *carousel = slider->carousel();
            QTRY_VERIFY(carousel->pageWidget(carousel->currentPage()));
            QWidget *centred = carousel->pageWidget(carousel->currentPage());
            const int pageMiddle = centred->mapTo(&m_sample.window()->widget, centred->rect().center()).x();
            const int viewportMiddle = area->viewport()->mapTo(&m_sample.window()->widget, area->viewport()->rect().center()).x();
            QVERIFY2(qAbs(pageMiddle - viewportMiddle) <= 2,
                     qPrintable(QStringLiteral("%1 against %2").arg(pageMiddle).arg(viewportMiddle)));
        }
    }

    // The page of the tab shown scrolls only up and down: its page-long scroll areas
    // (strips of cards scroll sideways by design, and never take the page's height).
    void verifyTabFitsItsWidth(int tab)
    {
        QWidget *screen = m_sample.top<DashBoardScreen>()->tabScreen(tab);
        QVERIFY(screen);
        const auto pages = [screen] {
            QList<QScrollArea *> found;
            for (QScrollArea *area : screen->findChildren<QScrollArea *>())
                if (area->isVisible() && area->widget() && area->height() > screen->height() / 2)
                    found << area;
            return found;
        };
        QTRY_VERIFY(!pages().isEmpty());
        for (QScrollArea *area : pages()) {
            QTRY_VERIFY2(area->widget()->width() <= area->viewport()->width(),
                         qPrintable(tooWide(area->widget(), area->viewport()->width()).join(QStringLiteral(", "))));
            QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
        }
    }

    // The requests to `path` that went out in `language`.
    int askedIn(const QString &path, const QString &language) const
    {
        int count = 0;
        for (const RecordedRequest &request : m_sample.backend().requestsTo(path))
            count += request.header("lang") == language.toUtf8() ? 1 : 0;
        return count;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_sample.backend().on("GET", QStringLiteral("/api/v1/config"), [this](const RecordedRequest &request) {
            auto config = m_sample.shop().json(QStringLiteral("api/v1/config.json"));
            config["active_theme"] = m_theme.toStdString();
            // The announcement in the language asked, as the sample shop answers it.
            if (request.header("lang") == "ar" && config["announcement"].is_object())
                config["announcement"]["announcement"] = "توصيل مجاني للطلبات التي تزيد على 50,000 د.ع هذا الأسبوع";
            return FakeResponse::json(config);
        });
        QVERIFY2(m_sample.start(), qPrintable(m_sample.error()));
        m_englishOnly = englishOnlyWords();
        QVERIFY(m_englishOnly.contains(QStringLiteral("category")));
    }

    void cleanup()
    {
        // The next case starts as a guest again.
        if (AuthController *auth = runController<AuthController>(); auth && auth->isLoggedIn())
            auth->clearSharedData();
        m_sample.closeWindow();
    }

    void switchAndBackThenNarrow_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        for (const char *theme : {"default", "theme_aster", "theme_fashion"}) {
            QTest::addRow("%s, Arabic to English and back", theme) << QString::fromLatin1(theme) << 0 << 1;
            QTest::addRow("%s, English to Arabic and back", theme) << QString::fromLatin1(theme) << 1 << 0;
        }
    }

    void switchAndBackThenNarrow()
    {
        QFETCH(QString, theme);
        QFETCH(int, first);
        QFETCH(int, second);
        // In a wide window, as a desktop starts.
        startIn(theme, first, QSize(1280, 900));
        if (QTest::currentTestFailed())
            return;
        const QString firstLanguage = AppConstants::languages[first].languageCode;
        const QString secondLanguage = AppConstants::languages[second].languageCode;
        QTRY_VERIFY2(wrongTexts(firstLanguage).isEmpty(), qPrintable(wrongTexts(firstLanguage).join(" | ")));

        chooseLanguage(second);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY2_WITH_TIMEOUT(wrongTexts(secondLanguage).isEmpty(),
                                  qPrintable(wrongTexts(secondLanguage).join(" | ")), 15000);
        chooseLanguage(first);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY2_WITH_TIMEOUT(wrongTexts(firstLanguage).isEmpty(),
                                  qPrintable(wrongTexts(firstLanguage).join(" | ")), 15000);

        // A phone's width.
        m_sample.window()->widget.resize(400, 800);
        verifyFitsPhone();
    }

    // A customer's tabs met before the change (the inbox, the cart, the orders) follow
    // it: what they hold is asked again in the new language at once, not when they are
    // shown again, and then no text of the language left shows on them, nor do they
    // scroll sideways at a phone's width.
    void aCustomersTabsFollow_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addRow("Arabic to English") << 0 << 1;
        QTest::addRow("English to Arabic") << 1 << 0;
    }

    void aCustomersTabsFollow()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        startIn(QStringLiteral("default"), first, QSize(1280, 900));
        if (QTest::currentTestFailed())
            return;
        m_sample.backend().clearRequests();
        AuthController *auth = runController<AuthController>();
        const ResponseModel signedIn =
            QCoro::waitFor(runController<SignInController>()->login(QStringLiteral("+9647801234567"), QStringLiteral("qorvel-sample")));
        QVERIFY(signedIn.isSuccess && auth->isLoggedIn());
        QVERIFY(m_sample.openDashboard(DashBoardArgs{false}));
        QTRY_VERIFY_WITH_TIMEOUT(homeSettled(), 15000);
        auto *dashboard = m_sample.top<DashBoardScreen>();
        QVERIFY(dashboard);
        const auto cart = runController<CartController>();
        const auto orders = runController<OrderController>();
        const auto chats = runController<ChatController>();
        dashboard->setPage(kCartTab);
        QTRY_VERIFY_WITH_TIMEOUT(!cart->cartList.empty(), 10000);
        dashboard->setPage(kOrdersTab);
        QTRY_VERIFY_WITH_TIMEOUT(orders->orderModel && orders->orderModel->hasOrders(), 10000);
        // The inbox shows the delivery men's conversations first; the shops' come too.
        dashboard->setPage(kInboxTab);
        QTRY_VERIFY_WITH_TIMEOUT(chats->deliveryManChatModel && chats->sellerChatModel, 10000);

        const QString secondLanguage = AppConstants::languages[second].languageCode;
        const QString orderList = QStringLiteral("/api/v1/customer/order/list");
        const QString cartPath = QStringLiteral("/api/v1/cart");
        const QString sellerChats = QStringLiteral("/api/v1/customer/chat/list/seller");
        QCOMPARE(askedIn(orderList, secondLanguage), 0);
        chooseLanguage(second);
        if (QTest::currentTestFailed())
            return;
        // Asked again before their tabs show again.
        QTRY_VERIFY_WITH_TIMEOUT(askedIn(orderList, secondLanguage) > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(askedIn(cartPath, secondLanguage) > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(askedIn(sellerChats, secondLanguage) > 0, 10000);
        for (int tab : {kCartTab, kOrdersTab, kInboxTab}) {
            m_sample.top<DashBoardScreen>()->setPage(tab);
            QTRY_VERIFY(m_sample.top<DashBoardScreen>()->tabScreen(tab)->isVisible());
            QTRY_VERIFY2_WITH_TIMEOUT(wrongTexts(secondLanguage).isEmpty(),
                                      qPrintable(QStringLiteral("tab %1: ").arg(tab)
                                                 + wrongTexts(secondLanguage).join(QStringLiteral(" | "))),
                                      10000);
        }

        m_sample.window()->widget.resize(400, 800);
        for (int tab : {kCartTab, kOrdersTab, kInboxTab}) {
            m_sample.top<DashBoardScreen>()->setPage(tab);
            QTRY_VERIFY(m_sample.top<DashBoardScreen>()->tabScreen(tab)->isVisible());
            verifyTabFitsItsWidth(tab);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A start at a phone's width, before any change of language.
    void freshStartAtPhoneWidth_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("language");
        for (const char *theme : {"default", "theme_aster", "theme_fashion"}) {
            QTest::addRow("%s, Arabic", theme) << QString::fromLatin1(theme) << 0;
            QTest::addRow("%s, English", theme) << QString::fromLatin1(theme) << 1;
        }
    }

    void freshStartAtPhoneWidth()
    {
        QFETCH(QString, theme);
        QFETCH(int, language);
        startIn(theme, language, QSize(400, 800));
        if (QTest::currentTestFailed())
            return;
        verifyFitsPhone();
    }
};

QORVEL_TEST_MAIN(LanguageSwitchSampleTest)
#include "tst_language_switch_sample.moc"
