// The cart page and the shipping sheet offscreen, against the fake backend: what an
// opening asks for, the groups, boxes, quantity buttons and removal, the flash, the
// refresh, each outcome of "checkout", the ways back, and the sheet's choice.
#include "money_testing.h"
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_loader_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/pull_to_refresh.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/shrink_to_fit_label.h"
#include "common/basewidget/widget_style.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/checkout/screens/checkout_screen.h"
#include "features/cart/cart_routes.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/screens/cart_screen.h"
#include "features/cart/widgets/cart_group_widget.h"
#include "features/cart/widgets/cart_quantity_button.h"
#include "features/cart/widgets/cart_total_summary_widget.h"
#include "features/cart/widgets/cart_widget.h"
#include "features/checkout/checkout_routes.h"
#include "features/more/widgets/more_menu_items.h"
#include "features/more/widgets/square_button_widget.h"
#include "features/product_details/widgets/bottom_cart_widget.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "features/shipping/widgets/shipping_method_bottom_sheet_widget.h"
#include "common/shipping/shipping_method_row.h"
#include "features/splash/controllers/splash_controller.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"
#include "helper/text_direction.h"
#include "utill/app_constants.h"

#include "shown_currency.h"
#include "fake_backend.h"
#include "painted_texts.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

// Lets a Json value be a column of a test table, which checkoutOutcomes_data() needs for its
// carts. The macro specialises a Qt template and therefore has to stand at global scope, outside
// the unnamed namespace below.
Q_DECLARE_METATYPE(Json)

namespace {

const QString kCart = QStringLiteral("/api/v1/cart");
const QString kSelect = QStringLiteral("/api/v1/cart/select-cart-items");
const QString kUpdate = QStringLiteral("/api/v1/cart/update");
const QString kRemove = QStringLiteral("/api/v1/cart/remove");
const QString kChosen = QStringLiteral("/api/v1/shipping-method/chosen");
// The star answers for whatever seller is asked. Tests that count requests for one seller, or
// answer one seller differently, write the full path instead.
const QString kBySeller = QStringLiteral("/api/v1/shipping-method/by-seller/*");
const QString kChoose = QStringLiteral("/api/v1/shipping-method/choose-for-order");

// One cart line as the backend sends it: checked, one piece at 10 with a tax of 1 on top, five in
// stock, sold by seller 4. The changes replace whole top-level values and are not merged, so a
// test that passes its own "product" also loses the default stock and minimum.
Json line(qint64 id, const char *group, const Json &changes = Json::object())
{
    Json json = {{"id", id},
                 {"product_id", 100 + id},
                 {"name", "Product " + std::to_string(id)},
                 {"seller_id", 4},
                 {"seller_is", "seller"},
                 {"price", 10},
                 {"quantity", 1},
                 {"discount", 0},
                 {"tax", 1},
                 {"tax_model", "exclude"},
                 {"cart_group_id", group},
                 {"shop_info", std::string("Shop ") + group},
                 {"shipping_type", "order_wise"},
                 {"product", {{"minimum_order_qty", 1}, {"total_current_stock", 5}}},
                 {"product_type", "physical"},
                 {"slug", "product-" + std::to_string(id)},
                 {"is_checked", 1}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        json[it.key()] = it.value();
    return json;
}

// The cost is taken as Json because the backend's answers may carry it as a number or as text.
// serveShipping() uses both, 5 and "9.75".
Json method(qint64 id, const char *title, const Json &cost)
{
    return {{"id", id}, {"title", title}, {"cost", cost}, {"duration", "2-3"}};
}

// The group's stored choice. Its cost is "5.00" whatever the method itself costs, so a test can
// tell which of the two an amount was taken from: Express costs 9.75 in the list of methods but
// 5.00 here.
Json chosen(const char *group, qint64 methodId)
{
    return {{"id", 1}, {"cart_group_id", group}, {"shipping_method_id", methodId}, {"shipping_cost", "5.00"},
            {"is_check_item_exist", 1}};
}

// Counts the resize events of the objects it filters.
class ResizeCounter final : public QObject
{
public:
    // The counter is borrowed and must outlive the filter. In the test that uses it the number is
    // declared first and so is destroyed last.
    explicit ResizeCounter(int *count) : m_count(count) {}

protected:
    // Returning false lets the event go on to its object, so counting does not disturb the layout
    // that is being watched.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            ++*m_count;
        return false;
    }

private:
    int *m_count;
};

} // namespace

// One program serves all the cases. Its controllers live on from case to case, so init() clears
// the cart, the shipping lists, the token and the configuration by hand. A case sets the backend's
// answers, opens the page with openSettled() and then acts. Registering an answer again for the
// same path replaces the earlier one, which is how a case lets the cart change between two loads.
class TestCartScreen : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Made anew by init() and deleted by cleanup(), so no page or overlay is carried from one case
    // into the next.
    Navigator *m_nav = nullptr;

    CartController *cart() const { return runController<CartController>(); }
    ShippingController *shipping() const { return runController<ShippingController>(); }
    SplashController *splash() const { return runController<SplashController>(); }

    // Puts a configuration straight into the splash controller, without a request, and tells its
    // listeners. It starts from the fixture each time, so a second call does not build on the
    // values of the first. A failed QVERIFY in here returns from this helper alone, not from the
    // case that called it.
    void setConfig(const char *shippingMethod, qint64 guestCheckout = 1)
    {
        Json json = FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json"));
        json["shipping_method"] = shippingMethod;
        json["guest_checkout"] = guestCheckout;
        json["inhouse_selected_shipping_type"] = "order_wise";
        splash()->configModel = readRecord<ConfigModel>(JsonValue(json));
        QVERIFY(splash()->configModel);
        splash()->notifyListeners();
    }
    // Storing the token is what makes the shopper a customer here; no request is sent. init()
    // removes it again, so a case is a guest's unless it calls this.
    void signIn()
    {
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
    }
    // The backend's cart; every later answer is this list.
    void serveCart(const Json &lines) { m_backend.onJson("GET", kCart, lines); }
    // Two methods per seller, none chosen unless `chosenList` says.
    void serveShipping(const Json &chosenList = Json::array())
    {
        m_backend.onJson("GET", kChosen, chosenList);
        m_backend.onJson("GET", kBySeller, Json::array({method(41, "Standard", 5), method(42, "Express", "9.75")}));
    }
    // Opens the page without waiting for its requests, for cases that look at it while they run.
    // The result is null when the page on top is not a cart.
    CartScreen *openPage(bool backButton = true)
    {
        m_nav->pushNamed(CartRoutes::cart, CartArgs{backButton});
        m_nav->show();
        return qobject_cast<CartScreen *>(m_nav->topPage());
    }
    // The page once its opening and the shipping it asked for have answered.
    CartScreen *openSettled()
    {
        // Attached before the page opens, so that the first cart request is among those counted.
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        CartScreen *screen = openPage();
        if (!screen)
            return nullptr;
        // No single condition is enough. Before the page has asked for anything, nothing is in
        // flight and nothing is loading, so the count of cart requests must have moved first. The
        // pending flag, set by init(), drops when the shipping methods are asked for, which closes
        // the gap between the cart's answer and that request. After five seconds the caller gets
        // null and has to check for it.
        if (!QTest::qWaitFor([&] { return sent->countTo(kCart) > 0 && sent->inFlight() == 0 && !cart()->isLoading
                                          && !shipping()->isLoading && !cart()->shippingFetchPending; },
                             5000))
            return nullptr;
        return screen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
        // A minute is longer than a case takes, so a flash does not end by itself while a test
        // looks at it. The one test that needs a short flash sets its own.
        CartScreen::setFlashDuration(std::chrono::milliseconds(60000));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(500, 900);
        // The token is kept in the settings, which outlast a case, so a customer of the last case
        // would otherwise still be signed in here.
        sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken));
        QCoro::waitFor(cart()->forgetCart());
        // openSettled() waits for this flag to drop. Left at false by the case before, it would
        // let the wait end before the shipping methods had been asked for.
        cart()->shippingFetchPending = true;
        // Reset and not merely emptied: the list is then absent, the state of a program that has
        // not yet loaded any methods.
        shipping()->shippingList.reset();
        shipping()->chosenShippingList.clear();
        setConfig("sellerwise_shipping");
    }

    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
        // Runs also after a failed case, so the short duration set by the flash test cannot leak
        // into the cases that follow.
        CartScreen::setFlashDuration(std::chrono::milliseconds(60000));
    }

    void aPageLoadsOncePerOpening()
    {
        serveCart(Json::array({line(1, "g-1")}));
        serveShipping();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        QCOMPARE(m_backend.countTo(kCart), 1);
        // The seller-wise methods were asked for the loaded groups, once.
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/shipping-method/by-seller/4/seller")), 1);
        QVERIFY(screen->appBar()->backButton()->isVisibleTo(screen));

        // A page over it and back: the page is not loaded again.
        m_nav->push(new QWidget);
        m_nav->pop();
        QTRY_COMPARE(m_nav->topPage(), static_cast<QWidget *>(screen));
        // A reload started by the page's return could still be waiting in the event loop. One turn
        // gives it the chance to be sent before the count is taken.
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(kCart), 1);
    }

    void theKeptTabLoadsEachTimeItShows()
    {
        serveCart(Json::array({line(1, "g-1")}));
        serveShipping();
        // The dashboard keeps its tabs in a stack and builds the cart without arguments.
        QStackedWidget tabs;
        // Created through the route table with no arguments, as opposed to openPage(), which
        // passes CartArgs. Without them the page shows no back button.
        QWidget *tab = routeTable().createIn(CartRoutes::cart, &tabs);
        auto *screen = qobject_cast<CartScreen *>(tab);
        QVERIFY(screen);
        QVERIFY(!screen->showsBackButton());
        QVERIFY(screen->appBar()->backButton()->isHidden());
        tabs.addWidget(tab);
        tabs.addWidget(new QWidget);
        tabs.show();
        QTRY_COMPARE(m_backend.countTo(kCart), 1);
        QTRY_COMPARE(screen->state(), CartScreen::State::list);
        // Switching away hides the tab and switching back shows it, and it is the showing that
        // loads: the count goes from 1 to 2. Switching away once more must leave it at 2.
        tabs.setCurrentIndex(1);
        tabs.setCurrentIndex(0);
        QTRY_COMPARE(m_backend.countTo(kCart), 2);
        tabs.setCurrentIndex(1);
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(kCart), 2);
    }

    void emptyCartWithoutBottomBar()
    {
        serveCart(Json::array());
        serveShipping();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        QCOMPARE(screen->state(), CartScreen::State::empty);
        QVERIFY(screen->emptyView()->isVisibleTo(screen));
        QCOMPARE(screen->emptyView()->messageKey(), QStringLiteral("no_product_in_cart"));
        QCOMPARE(screen->emptyView()->iconPath(), QStringLiteral("assets/images/empty_cart.png"));
        QVERIFY(screen->emptyView()->button());
        // With no lines there is nothing to total or to check out, so the bar with the button is
        // away.
        QVERIFY(!screen->bottomBar()->isVisibleTo(screen));
    }

    void failedReloadKeepsTheLines()
    {
        serveCart(Json::array({line(1, "g-1"), line(2, "g-2")}));
        serveShipping();
        // The refresh of a guest sends nothing, so a failing reload can be tried with a customer
        // alone.
        signIn();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        QCOMPARE(screen->lineTiles().size(), 2);
        // From here on the same path answers with an error, while the lines of the first load are
        // still in the controller.
        m_backend.onJson("GET", kCart, Json{{"message", "down"}}, 500);
        QCoro::waitFor(screen->refresh());
        QCOMPARE(screen->state(), CartScreen::State::list);
        QCOMPARE(screen->lineTiles().size(), 2);
        QVERIFY(screen->bottomBar()->isVisibleTo(screen));
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QVERIFY(m_nav->toastHost()->currentIsError());
    }

    // The tax in brackets: a tax added to the price as its amount, any other model as the
    // shop's own word for it, as it came, on a page of either language.
    void taxInBrackets_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("model");
        for (const char *language : {"ar", "en"}) {
            // A model the shop left empty still says how the tax stands: "(tax )".
            for (const char *model : {"exclude", "include", ""})
                QTest::addRow("%s, %s", model, language) << QString::fromLatin1(language) << QString::fromLatin1(model);
        }
    }

    void taxInBrackets()
    {
        QFETCH(QString, language);
        QFETCH(QString, model);
        const std::shared_ptr<const AppLocalization> before = AppLocalization::current();
        // Restores the language when the function returns, including an early return from a failed
        // comparison; otherwise the later cases would run in the wrong language.
        const auto restore = qScopeGuard([before] { AppLocalization::setCurrent(before); });
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(
            AppLocale{language, language == QLatin1String("ar") ? QStringLiteral("IQ") : QStringLiteral("US")}));
        serveCart(Json::array({line(1, "g-1", {{"tax", 1.5}, {"tax_model", model.toStdString()}})}));
        serveShipping();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        QCOMPARE(screen->lineTiles().size(), 1);
        const QLabel *tax = screen->lineTiles().constFirst()->taxLabel();
        QVERIFY(tax);
        // For "exclude" the amount stands after a colon; for the other models their own word
        // follows without one. The word is wrapped in direction isolates, as on the page, so that
        // a Latin word keeps its own direction within Arabic text. The quantity is 1, so the
        // amount is the line's tax of 1.5 as it is.
        const QString expected = model == QLatin1String("exclude")
                                     ? QStringLiteral("(%1 : %2)").arg(getTranslated("tax"),
                                                                       PriceConverter::convertPrice(*Money::fromText(QStringLiteral("1.5"))))
                                     : QStringLiteral("(%1 %2)").arg(getTranslated("tax"), TextDirection::isolate(model));
        QCOMPARE(tax->text(), expected);
        QVERIFY(tax->isVisibleTo(screen->lineTiles().constFirst()));
    }

    void allDigitalShowsNoShippingChoice_data()
    {
        QTest::addColumn<QString>("shippingMethod");
        QTest::newRow("seller-wise") << "sellerwise_shipping";
        QTest::newRow("in-house") << "inhouse_shipping";
    }

    void allDigitalShowsNoShippingChoice()
    {
        QFETCH(QString, shippingMethod);
        // Replaces the mode that init() has set, and must come before the page opens, since the
        // mode decides which shipping methods the page asks for.
        setConfig(shippingMethod.toLatin1().constData());
        // A digital line checked, a physical one not.
        serveCart(Json::array({line(1, "g-1", {{"product_type", "digital"}}), line(2, "g-1", {{"is_checked", 0}})}));
        serveShipping();
        m_backend.onJson("GET", QStringLiteral("/api/v1/shipping-method/by-seller/1/admin"),
                         Json::array({method(1, "Shop delivery", 5)}));
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        QCOMPARE(screen->lineTiles().size(), 2);
        QVERIFY(!screen->groupPart(0, QStringLiteral("shippingChooser")));
        QVERIFY(!screen->inHouseShippingRow());

        // With the physical line checked the choice shows, in its mode's place.
        serveCart(Json::array({line(1, "g-1", {{"product_type", "digital"}}), line(2, "g-1")}));
        // Loads through the controller and not through the page. The page listens to it and has
        // redrawn by the time the call returns, which is why the parts are checked without a wait.
        QCoro::waitFor(cart()->getCartData(false));
        if (shippingMethod == QLatin1String("sellerwise_shipping")) {
            QVERIFY(screen->groupPart(0, QStringLiteral("shippingChooser")));
            QVERIFY(!screen->inHouseShippingRow());
        } else {
            QVERIFY(!screen->groupPart(0, QStringLiteral("shippingChooser")));
            QVERIFY(screen->inHouseShippingRow());
        }
    }

    void groupHeaderCountAndMarks()
    {
        // The minimum comes as text, "50". Two lines at 10 stay below it whether the unchecked
        // lines are counted or not.
        serveCart(Json::array({
            line(1, "g-1", {{"shop", {{"seller_id", 4}, {"temporary_close", 1}}}, {"minimum_order_amount_info", "50"}, {"is_checked", 0}}),
            line(2, "g-1", {{"shop", {{"seller_id", 4}, {"temporary_close", 1}}}, {"is_checked", 0}}),
            line(3, "g-2", {{"shop_info", ""}}),
        }));
        // The second group has its method, so a missing choice cannot mark it, and it names no
        // minimum. That leaves the first group as the one marked for attention.
        serveShipping(Json::array({chosen("g-2", 41)}));
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        QCOMPARE(screen->groupTiles().size(), 2);
        auto *count = qobject_cast<QLabel *>(screen->groupPart(0, QStringLiteral("lineCount")));
        QVERIFY(count);
        QCOMPARE(count->text(), QStringLiteral("(2)"));
        QVERIFY(screen->groupPart(0, QStringLiteral("closedMark")));
        // Under its minimum though nothing of it is checked.
        auto *minimum = qobject_cast<QLabel *>(screen->groupPart(0, QStringLiteral("minimumWarning")));
        QVERIFY(minimum);
        QCOMPARE(minimum->text(), getTranslated("minimum_order_amount_is") + QStringLiteral(" ")
                                      + PriceConverter::convertPrice(50_money));
        // A head without a shop name has no header, hence no group box.
        QVERIFY(!screen->groupPart(1, QStringLiteral("groupHeader")));
        QVERIFY(!screen->groupPart(1, QStringLiteral("groupCheckBox")));
        // The closed shop's lines are grey.
        QVERIFY(screen->lineTiles()[0]->isShopClosed());
        QVERIFY(!screen->lineTiles()[2]->isShopClosed());
        // Marked for attention (under its minimum); the other tile takes the second
        // neutral colour of its position.
        QVERIFY(screen->summary().groups[0].attention);
        QVERIFY(!screen->summary().groups[1].attention);
        QCOMPARE(screen->groupTiles()[0]->targetColour(), WidgetStyle::cardColor(screen));
        QVERIFY(screen->groupTiles()[1]->targetColour() != WidgetStyle::cardColor(screen));
    }

    void groupBoxSendsEveryIdAndClosesItsLoader()
    {
        // One unchecked line is enough to leave the group's box unchecked, so the click asks for
        // "checked".
        serveCart(Json::array({line(1, "g-1"), line(2, "g-1", {{"is_checked", 0}}), line(3, "g-2")}));
        serveShipping();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        auto *box = qobject_cast<QCheckBox *>(screen->groupPart(0, QStringLiteral("groupCheckBox")));
        QVERIFY(box);
        QVERIFY(!box->isChecked());

        // A held answer stays with the backend until releaseHeld(). In between, the page can be
        // seen with its request under way.
        m_backend.on("POST", kSelect, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json{{"message", "ok"}});
            answer.held = true;
            return answer;
        });
        // The cart as it will be is set before the click, because the reload follows the answer to
        // the selection without giving the test a turn.
        serveCart(Json::array({line(1, "g-1"), line(2, "g-1"), line(3, "g-2")}));
        box->click();
        // The loader shows while the request runs; the box still shows the backend's value.
        QVERIFY(m_nav->hasOverlay());
        QVERIFY(qobject_cast<CustomLoaderWidget *>(m_nav->topOverlay()));
        QVERIFY(!box->isChecked());
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QCOMPARE(m_backend.requestsTo(kSelect).value(0).body, QByteArray(R"({"ids":[1,2],"action":"checked"})"));
        QCOMPARE(m_backend.releaseHeld(), 1);
        // Closed by its handle once the selection and its reloads are done.
        QTRY_VERIFY(!m_nav->hasOverlay());
        // Looked up again: a change in the box draws the group's header anew, so the box that was
        // clicked may be gone.
        auto *reloaded = qobject_cast<QCheckBox *>(screen->groupPart(0, QStringLiteral("groupCheckBox")));
        QVERIFY(reloaded->isChecked());
        QVERIFY(screen->lineTiles()[1]->checkBox()->isChecked());
    }

    void lineBoxChangesOnlyAfterTheReload()
    {
        serveCart(Json::array({line(1, "g-1")}));
        serveShipping();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        m_backend.on("POST", kSelect, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json{{"message", "ok"}});
            answer.held = true;
            return answer;
        });
        // The backend refuses to uncheck: the reload still says checked.
        CartWidget *tile = screen->lineTiles()[0];
        QVERIFY(tile->checkBox()->isChecked());
        // The cart served is still the first one, with the line checked, so this click stands for
        // a change the backend does not take over. The box must show the backend's value at once
        // after the click, during the request and after the reload.
        tile->checkBox()->click();
        QVERIFY(tile->checkBox()->isChecked());
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QCOMPARE(m_backend.requestsTo(kSelect).value(0).body, QByteArray(R"({"ids":[1],"action":"unchecked"})"));
        m_backend.releaseHeld();
        QTRY_VERIFY(!m_nav->hasOverlay());
        QVERIFY(screen->lineTiles()[0]->checkBox()->isChecked());

        // Accepted: unchecked once the cart says so.
        m_backend.onJson("POST", kSelect, Json{{"message", "ok"}});
        serveCart(Json::array({line(1, "g-1", {{"is_checked", 0}})}));
        // The tile is fetched from the page again, because the reload in between may have replaced
        // it.
        screen->lineTiles()[0]->checkBox()->click();
        QTRY_VERIFY(!m_nav->hasOverlay());
        QTRY_VERIFY(!screen->lineTiles()[0]->checkBox()->isChecked());
    }

    void quantityButtons_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("stock"); // -1: the product names none
        QTest::addColumn<bool>("plus");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("sends"); // "update N", "remove" or "" with the out-of-stock toast

        QTest::newRow("minus at the minimum removes") << "physical" << 2 << 2 << 5 << false << "delete" << "remove";
        // The icon's name tells what the button will do: "delete" when the quantity is at its
        // minimum and the line would go, "remove" when one piece comes off.
        QTest::newRow("minus above the minimum") << "physical" << 3 << 2 << 5 << false << "remove" << "update 2";
        QTest::newRow("plus below the stock") << "physical" << 3 << 1 << 5 << true << "add" << "update 4";
        QTest::newRow("plus at the stock") << "physical" << 5 << 1 << 5 << true << "add" << "";
        QTest::newRow("plus above the stock") << "physical" << 7 << 1 << 5 << true << "add" << "";
        // Stock limits physical products alone, so 7 pieces with 5 in stock still go up to 8.
        QTest::newRow("digital past any stock") << "digital" << 7 << 1 << 5 << true << "add" << "update 8";
        QTest::newRow("no stock named") << "physical" << 7 << 1 << -1 << true << "add" << "update 8";
    }

    void quantityButtons()
    {
        QFETCH(QString, type);
        QFETCH(int, quantity);
        QFETCH(int, minimum);
        QFETCH(int, stock);
        QFETCH(bool, plus);
        QFETCH(QString, icon);
        QFETCH(QString, sends);
        // This object takes the place of the default product, so leaving out the stock really
        // leaves the line without one.
        Json product = {{"minimum_order_qty", minimum}};
        if (stock >= 0)
            product["total_current_stock"] = stock;
        serveCart(Json::array({line(7, "g-1", {{"product_type", type.toStdString()}, {"quantity", quantity}, {"product", product}})}));
        serveShipping();
        m_backend.onJson("POST", kUpdate, Json{{"message", "Quantity updated"}});
        m_backend.onJson("POST", kRemove, Json{{"message", "Removed"}});
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        CartWidget *tile = screen->lineTiles()[0];
        QCOMPARE(tile->quantityLabel()->text(), QString::number(quantity));
        // The label needs more pieces than there are in stock. With a stock of 5, a quantity of 7
        // shows it and a quantity of 5 does not, although plus is refused in both.
        const bool aboveStock = type == QLatin1String("physical") && stock >= 0 && quantity > stock;
        QCOMPARE(bool(tile->outOfStockLabel()), aboveStock);
        CartQuantityButton *button = plus ? tile->plusButton() : tile->minusButton();
        QCOMPARE(button->iconName(), icon);

        // Requests are counted where the program sends them, so the tests below can tell right
        // after the click whether one went out, without waiting for the backend.
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        button->click();
        if (sends.isEmpty()) {
            QCOMPARE(sent->paths(), QStringList());
            QTRY_VERIFY(m_nav->toastHost()->isShowing());
            QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("out_of_stock"));
            QVERIFY(m_nav->toastHost()->currentIsError());
        } else if (sends == QLatin1String("remove")) {
            QCOMPARE(sent->countTo(kRemove), 1);
            QTRY_COMPARE(m_backend.countTo(kRemove), 1);
            // The removal names the line's id, 7, and not its product's, 107.
            QCOMPARE(m_backend.requestsTo(kRemove)[0].json()["key"].get<int>(), 7);
        } else {
            QCOMPARE(sent->countTo(kUpdate), 1);
            // The spinner stands in for the button until the answer.
            QVERIFY(plus ? !screen->lineTiles()[0]->plusButton() : !screen->lineTiles()[0]->minusButton());
            QTRY_COMPARE(m_backend.countTo(kUpdate), 1);
            // Takes the number after the blank, so "update 4" expects the quantity 4. What is sent
            // is the new quantity and not the step.
            QCOMPARE(m_backend.requestsTo(kUpdate)[0].json()["quantity"].get<int>(), sends.section(QLatin1Char(' '), 1).toInt());
            // The reload after the update has to be over too, or its answer would arrive while the
            // next case is being set up.
            QTRY_COMPARE(sent->inFlight(), 0);
        }
    }

    // A long cart redraws on every answer of the cart and the shipping methods: groups
    // whose lines and choice did not change keep their tiles; a changed line and the
    // language draw theirs anew; the money's format is written again in the tiles kept.
    void aRedrawKeepsTheTilesOfUnchangedGroups()
    {
        serveCart(Json::array({line(1, "g-1"), line(2, "g-1"), line(3, "g-2")}));
        serveShipping();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        // Guarded pointers turn null when their tile is destroyed. A new tile that happened to get
        // the old one's address would deceive plain pointers, but not these.
        const auto pointers = [screen] {
            QList<QPointer<CartWidget>> tiles;
            for (CartWidget *tile : screen->lineTiles())
                tiles << QPointer<CartWidget>(tile);
            return tiles;
        };
        const QList<QPointer<CartWidget>> first = pointers();
        QCOMPARE(first.size(), 3);

        // Three notices with nothing changed behind them: the page may look at its data again but
        // must not build a tile for it.
        cart()->notifyListeners();
        shipping()->notifyListeners();
        splash()->notifyListeners();
        QCOMPARE(pointers(), first);

        // The second shop's line changed: only its tile is new, and shows the change; the
        // first shop's tiles stay where and as they were (not squeezed while the list
        // makes room for the new one).
        const QString totalBefore = screen->totalSummary()->amountLabel()->text();
        // The window is lower than the list, which grows by a line.
        m_nav->resize(500, 300);
        // The smaller window has to be laid out before the geometry is taken, or the change of
        // size would itself be counted as a move.
        QCoreApplication::processEvents();
        const QRect firstShopBefore = screen->groupTiles()[0]->geometry();
        int resized = 0;
        // Watches for resizes in between as well. Comparing the geometry before and after would
        // miss a tile that was squeezed for a moment and then given its height back.
        ResizeCounter counter(&resized);
        for (const QPointer<CartWidget> &tile : first.mid(0, 2))
            tile->installEventFilter(&counter);
        screen->groupTiles()[0]->installEventFilter(&counter);
        serveCart(Json::array({line(1, "g-1"), line(2, "g-1"), line(3, "g-2", {{"quantity", 2}}), line(4, "g-2")}));
        QCoro::waitFor(cart()->getCartData(false));
        const QList<QPointer<CartWidget>> second = pointers();
        QCOMPARE(second.size(), 4);
        QCOMPARE(second.mid(0, 2), first.mid(0, 2));
        QVERIFY(second[2] != first[2]);
        QCOMPARE(second[2]->quantityLabel()->text(), QStringLiteral("2"));
        QCOMPARE(screen->groupTiles()[0]->geometry(), firstShopBefore);
        QVERIFY(screen->totalSummary()->amountLabel()->text() != totalBefore);
        QCOMPARE(resized, 0);

        // Another number of decimals: every amount is written anew, in the tiles that stay.
        Json config = FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json"));
        // Built here and not by setConfig(), which has no say over the decimals. The shipping
        // method is set again because the fixture is read afresh, and another mode would change
        // the groups as well.
        config["shipping_method"] = "sellerwise_shipping";
        config["decimal_point_settings"] = 3;
        const QString priceBefore = second[0]->priceRow()->findChild<QLabel *>(QStringLiteral("price"))->text();
        splash()->configModel = readRecord<ConfigModel>(JsonValue(config));
        splash()->notifyListeners();
        const QList<QPointer<CartWidget>> third = pointers();
        QCOMPARE(third, second);
        // The expected text is made by the converter itself after the change, so the check holds
        // whatever the format, and the next one proves that the text did change.
        QCOMPARE(third[0]->priceRow()->findChild<QLabel *>(QStringLiteral("price"))->text(),
                 PriceConverter::convertPrice(Money::fromDouble(10)));
        QVERIFY(third[0]->priceRow()->findChild<QLabel *>(QStringLiteral("price"))->text() != priceBefore);

        // The language: every text anew.
        QEvent change(QEvent::LanguageChange);
        // The event alone is sent, without another language being set: the page must build its
        // texts anew on the event. sendEvent() returns after it has been handled, so no wait
        // follows.
        QCoreApplication::sendEvent(screen, &change);
        const QList<QPointer<CartWidget>> fourth = pointers();
        for (qsizetype i = 0; i < fourth.size(); ++i)
            QVERIFY(fourth[i] != third[i]);
    }

    // A line whose quantity changed keeps its tile, which shows the new quantity; one
    // whose price (or name, or flags) changed gets a tile of its own anew. Its neighbours
    // and the group's header stay, in their order. A change the group shows (its check
    // box) draws the group's header anew around the same tiles.
    void aChangedLineDrawsItsTileAlone_data()
    {
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QList<bool>>("kept"); // each line's tile, in cart order
        QTest::addColumn<bool>("headerKept");
        // The tile can show another quantity in place, so no tile is replaced, and the header,
        // which does not show quantities, stays as well.
        QTest::newRow("a quantity") << QStringLiteral("quantity") << QList<bool>{true, true, true, true} << true;
        QTest::newRow("a price") << QStringLiteral("price") << QList<bool>{true, false, true, true} << true;
        QTest::newRow("a line unchecked") << QStringLiteral("is_checked") << QList<bool>{true, false, true, true}
                                          << false;
    }
    void aChangedLineDrawsItsTileAlone()
    {
        QFETCH(QString, changed);
        QFETCH(QList<bool>, kept);
        QFETCH(bool, headerKept);
        // Three lines in one group put a neighbour on both sides of the changed one, and a second
        // group shows whether the change spreads beyond the first.
        serveCart(Json::array({line(1, "g-1"), line(2, "g-1"), line(3, "g-1"), line(4, "g-2")}));
        serveShipping();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        QList<QPointer<CartWidget>> before;
        for (CartWidget *tile : screen->lineTiles())
            before << tile;
        QCOMPARE(before.size(), 4);
        const QPointer<QWidget> header = screen->groupPart(0, QStringLiteral("groupHeader"));
        QVERIFY(header);
        const Json change = changed == QLatin1String("quantity") ? Json{{"quantity", 2}}
                            : changed == QLatin1String("price")  ? Json{{"price", 25}}
                                                                 : Json{{"is_checked", 0}};
        serveCart(Json::array({line(1, "g-1"), line(2, "g-1", change), line(3, "g-1"), line(4, "g-2")}));
        QCoro::waitFor(cart()->getCartData(false));
        const QList<CartWidget *> after = screen->lineTiles();
        QCOMPARE(after.size(), 4);
        for (qsizetype i = 0; i < after.size(); ++i) {
            // Compared by address with the tile from before. A tile that has been destroyed reads
            // as null there and so cannot pass for one that was kept.
            QCOMPARE(after[i] == before[i].data(), kept[i]);
            // In cart order, showing their line.
            QCOMPARE(after[i]->cartModel().id, std::optional<qint64>(i + 1));
            QVERIFY(after[i]->isVisibleTo(screen));
        }
        QCOMPARE(after[1]->quantityLabel()->text(), changed == QLatin1String("quantity") ? QStringLiteral("2")
                                                                                       : QStringLiteral("1"));
        QCOMPARE(after[1]->checkBox()->isChecked(), changed != QLatin1String("is_checked"));
        QCOMPARE(screen->groupPart(0, QStringLiteral("groupHeader")) == header.data(), headerKept);
        // The tiles drawn anew go once the event loop turns.
        if (!kept[1])
            QTRY_VERIFY(!before[1]);
    }

    // A page not on show (the dashboard's tab under a cart opened over it) does not draw
    // the cart's changes until it shows again; then it shows the cart as it is.
    void aPageNotOnShowDrawsWhenItShows()
    {
        serveCart(Json::array({line(1, "g-1"), line(2, "g-1")}));
        serveShipping();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        const QList<CartWidget *> before = screen->lineTiles();
        QCOMPARE(before.size(), 2);
        // A hidden page still hears of the cart's changes. That it holds its old tiles after the
        // load shows that it put the drawing off.
        screen->hide();
        serveCart(Json::array({line(1, "g-1"), line(2, "g-1"), line(3, "g-2")}));
        QCoro::waitFor(cart()->getCartData(false));
        QCOMPARE(screen->lineTiles(), before);
        screen->show();
        // Checked right after show(), with no turn of the event loop between: the page catches up
        // while it is being shown, so the old cart is not seen first.
        QCOMPARE(screen->lineTiles().size(), 3);
        QCOMPARE(screen->lineTiles().mid(0, 2), before);
    }

    // A quantity change on its way puts a spinner in place of its button, and the answer
    // puts the button back, in the same tile; the other button stays as it was.
    void aQuantityChangeOnItsWayChangesTheTileInPlace()
    {
        serveCart(Json::array({line(1, "g-1", {{"quantity", 2}}), line(2, "g-1")}));
        serveShipping();
        m_backend.onJson("POST", kUpdate, Json{{"message", "Quantity updated"}});
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        const QPointer<CartWidget> tile = screen->lineTiles()[0];
        const QPointer<CartQuantityButton> minus = tile->minusButton();
        QVERIFY(tile->plusButton() && minus);
        // The cart with the new quantity is set before the click, so that the reload after the
        // update brings 3.
        serveCart(Json::array({line(1, "g-1", {{"quantity", 3}}), line(2, "g-1")}));
        tile->plusButton()->click();
        // Already during the request the tile must be the old one, with the spinner where plus
        // was.
        QCOMPARE(screen->lineTiles()[0], tile.data());
        QVERIFY(!tile->plusButton());
        QVERIFY(tile->findChild<QWidget *>(QStringLiteral("quantitySpinner")));
        QTRY_COMPARE(tile->quantityLabel()->text(), QStringLiteral("3"));
        QTRY_VERIFY(tile->plusButton());
        QCOMPARE(screen->lineTiles()[0], tile.data());
        QVERIFY(tile->plusButton()->isVisibleTo(screen));
        // Minus was drawn for 2 and is drawn anew for 3, its icon still "remove".
        QCOMPARE(tile->minusButton()->iconName(), QStringLiteral("remove"));
        // The button works from the quantity it was drawn for. If it still held 2, the next press
        // on minus would ask for 1 instead of 2.
        QCOMPARE(tile->minusButton()->params().quantity, qint64(3));
    }

    void dragRevealsDelete()
    {
        serveCart(Json::array({line(1, "g-1"), line(2, "g-1")}));
        serveShipping();
        m_backend.onJson("POST", kRemove, Json{{"message", "Removed"}});
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        CartWidget *tile = screen->lineTiles()[0];
        // The moves below are fractions of the tile's width, and on a very narrow tile they could
        // be too short to count as a drag.
        QVERIFY(tile->width() > 100);
        QVERIFY(!tile->isDeleteRevealed());
        // A drag toward the start, from the middle of the tile.
        QWidget *face = tile->face();
        const QPoint from(face->width() / 2, face->height() / 2);
        QTest::mousePress(face, Qt::LeftButton, {}, from);
        // Two moves, as a hand makes them: an eighth of the width, then a third. On a tile 400
        // wide that is 50 and then 133, past half of the action's 100, so the line stays open when
        // the button is let go.
        QTest::mouseMove(face, from - QPoint(tile->width() / 8, 0));
        QTest::mouseMove(face, from - QPoint(tile->width() / 3, 0));
        QTest::mouseRelease(face, Qt::LeftButton, {}, from - QPoint(tile->width() / 3, 0));
        QVERIFY(tile->isDeleteRevealed());
        QCOMPARE(tile->deleteAction()->width(), tile->width() / 4);
        QVERIFY(tile->deleteAction()->isVisibleTo(tile));
        // Opening the line only offers the removal. Nothing is sent until the action itself is
        // clicked.
        QCOMPARE(m_backend.countTo(kRemove), 0);
        tile->deleteAction()->click();
        QTRY_COMPARE(m_backend.countTo(kRemove), 1);
        QCOMPARE(m_backend.requestsTo(kRemove)[0].json()["key"].get<int>(), 1);

        // The Delete key of a focused tile does the same, without asking.
        QTRY_COMPARE(sent->inFlight(), 0);
        CartWidget *second = screen->lineTiles()[1];
        second->setFocus();
        QTest::keyClick(second, Qt::Key_Delete);
        QTRY_COMPARE(m_backend.countTo(kRemove), 2);
        QCOMPARE(m_backend.requestsTo(kRemove)[1].json()["key"].get<int>(), 2);
    }

    // The swipe in either direction: toward the page's start only; a drag more up or down
    // than sideways is none; let go short of half the action, the line slides back; a tap
    // on an open line closes it.
    void swipeRules_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void swipeRules()
    {
        QFETCH(bool, rightToLeft);
        serveCart(Json::array({line(1, "g-1")}));
        serveShipping();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        CartWidget *tile = screen->lineTiles()[0];
        // Makes the distances below meaningful: the action is then at least 50 wide and half of it
        // at least 25, so two points either side of the half are still a real drag.
        QVERIFY(tile->width() > 200);
        tile->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QWidget *face = tile->face();
        // The sign of a move toward the page's start: to the left in a left-to-right page, to the
        // right in the other. With it one set of drags serves both rows.
        const int toStart = rightToLeft ? 1 : -1;
        const int action = tile->width() / 4;
        const QPoint from(face->width() / 2, face->height() / 2);
        const auto drag = [&](QPoint by) {
            QTest::mousePress(face, Qt::LeftButton, {}, from);
            QTest::mouseMove(face, from + by);
            QTest::mouseRelease(face, Qt::LeftButton, {}, from + by);
        };
        // A full action's width toward the end of the page, which would be far enough in the other
        // direction, must move nothing.
        drag(QPoint(-toStart * action, 0));
        QVERIFY(!tile->isDeleteRevealed());
        QCOMPARE(face->x(), 0);
        // Twenty sideways but thirty down: this is a scroll of the list, and the tile has to leave
        // it alone.
        drag(QPoint(toStart * 20, 30));
        QVERIFY(!tile->isDeleteRevealed());
        QCOMPARE(face->x(), 0);
        // On a tile 400 wide the action is 100 and its half 50. Here the drag is 48 and the line
        // slides back; the next one is 52 and the line stays open.
        drag(QPoint(toStart * (action / 2 - 2), 0));
        QVERIFY(!tile->isDeleteRevealed());
        QCOMPARE(face->x(), 0);
        drag(QPoint(toStart * (action / 2 + 2), 0));
        QVERIFY(tile->isDeleteRevealed());
        // Once open, the face rests at the full width of the action, 100 in that example, and not
        // at the 52 where it was let go. The action lies on the side the face has left: at 300
        // from left to right, at 0 in the other direction.
        QCOMPARE(face->x(), toStart * action);
        QCOMPARE(tile->deleteAction()->x(), rightToLeft ? 0 : tile->width() - action);
        QTest::mouseClick(face, Qt::LeftButton, {}, from);
        QVERIFY(!tile->isDeleteRevealed());
        QCOMPARE(face->x(), 0);
        QVERIFY(!tile->deleteAction()->isVisibleTo(tile));
    }

    // A line deleted halfway down a long cart: the list keeps its place, the lines around
    // the gap stay where the customer saw them.
    void aDeletedLineKeepsThePlace_data()
    {
        QTest::addColumn<qint64>("removed");
        QTest::addColumn<qint64>("above"); // the line shown just above it
        QTest::addColumn<qint64>("below"); // and just below, which takes its place
        QTest::addColumn<bool>("alone");   // the shop's only line: the shop goes with it
        QTest::addColumn<bool>("byMinus"); // the minus button at the minimum, the line touched before
        QTest::newRow("inside a shop") << qint64(11) << qint64(10) << qint64(12) << false << false;
        QTest::newRow("a shop's last line") << qint64(12) << qint64(11) << qint64(13) << false << false;
        QTest::newRow("a shop's only line") << qint64(12) << qint64(11) << qint64(13) << true << false;
        QTest::newRow("by the minus button") << qint64(11) << qint64(10) << qint64(12) << false << true;
    }

    void aDeletedLineKeepsThePlace()
    {
        QFETCH(qint64, removed);
        QFETCH(qint64, above);
        QFETCH(qint64, below);
        QFETCH(bool, alone);
        QFETCH(bool, byMinus);
        // Eight shops of three lines: lines 1 to 24, shop g-4 holding 10, 11 and 12 (or
        // 12 in a shop of its own).
        Json lines = Json::array();
        for (qint64 id = 1; id <= 24; ++id) {
            const std::string group = alone && id == removed ? "g-alone" : "g-" + std::to_string((id - 1) / 3 + 1);
            lines.push_back(line(id, group.c_str()));
        }
        serveCart(lines);
        serveShipping();
        m_backend.onJson("POST", kRemove, Json{{"message", "Removed"}});
        m_nav->resize(500, 600);
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        QCoreApplication::processEvents();
        // Finds a tile by its line's id, since positions shift when a line goes. It answers null
        // once the line is gone, which the wait below uses.
        const auto tileOf = [screen](qint64 id) -> CartWidget * {
            for (CartWidget *tile : screen->lineTiles()) {
                if (tile->cartModel().id == id)
                    return tile;
            }
            return nullptr;
        };
        QWidget *viewport = screen->scrollArea()->viewport();
        // Measured within the visible part of the list, so a value stays the same only if neither
        // the layout nor the scroll position has moved the tile on screen.
        const auto yOf = [&](qint64 id) { return tileOf(id)->mapTo(viewport, QPoint(0, 0)).y(); };
        // The removed line in the middle of the window.
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Adds to the present position what separates the tile from the middle. At position 0,
        // with the tile at 900 in a view 500 high, the bar goes to 650 and the tile's top comes to
        // 250.
        bar->setValue(bar->value() + yOf(removed) - viewport->height() / 2);
        QCoreApplication::processEvents();
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        const int aboveY = yOf(above);
        const int removedY = yOf(removed);
        const int belowY = yOf(below);
        QVERIFY(removedY > 0 && removedY < viewport->height());
        // A line's tile and the gap under it, in the shop above's column.
        const int step = removedY - aboveY;

        Json fewer = Json::array();
        for (const Json &each : lines) {
            if (each["id"].get<qint64>() != removed)
                fewer.push_back(each);
        }
        serveCart(fewer);
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        if (byMinus) {
            // The line took the focus when it was touched (a press on it, a drag).
            tileOf(removed)->setFocus(Qt::MouseFocusReason);
            QTest::mouseClick(tileOf(removed)->minusButton(), Qt::LeftButton);
        } else {
            // The key goes to a focused tile. The tile is then removed while it holds the focus,
            // and the focus passing on to another widget must not scroll the list; the branch
            // above sets it for the same reason.
            tileOf(removed)->setFocus();
            QTest::keyClick(tileOf(removed), Qt::Key_Delete);
        }
        QTRY_COMPARE(m_backend.countTo(kRemove), 1);
        // The removal being received is not enough. The reload must have been asked for and
        // answered, and the tile must be gone, before positions mean anything.
        QTRY_VERIFY(sent->countTo(kCart) > 0 && sent->inFlight() == 0 && !tileOf(removed));
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), scrolled);
        QCOMPARE(yOf(above), aboveY);
        // With the shop gone, its header and frame go as well, so the next line moves up by more
        // than one line's step. The exact distance depends on them, so it is bounded here and not
        // computed.
        if (alone)
            QVERIFY(yOf(below) > aboveY && yOf(below) < belowY);
        else
            QCOMPARE(yOf(below), belowY - step);
    }

    void theFlashOutlivesNoScreen()
    {
        // A group under its minimum: checkout flashes the marked groups and says why.
        serveCart(Json::array({line(1, "g-1", {{"minimum_order_amount_info", 100}})}));
        // The shipping is chosen, which leaves the minimum of 100, against a line of 10, as the
        // reason why checkout stops.
        serveShipping(Json::array({chosen("g-1", 41)}));
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        const QColor card = WidgetStyle::cardColor(screen);
        QCOMPARE(screen->attentionColor(), card);
        screen->checkoutButton()->click();
        QVERIFY(screen->attentionColor() != card);
        QVERIFY(screen->flashTimer()->isActive());
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("some_shop_not_full_fill_minimum_order_amount"));
        // The page goes inside the flash: its timer goes with it.
        QPointer<CartScreen> gone(screen);
        // Clears the page away while its flash still has most of a minute to run. The guarded
        // pointer turns null only if the page is really destroyed and not just covered.
        m_nav->pushAndRemoveUntil(new QWidget);
        QTRY_VERIFY(!gone);

        // A short flash comes back by itself.
        CartScreen::setFlashDuration(std::chrono::milliseconds(20));
        CartScreen *again = openSettled();
        QVERIFY(again);
        // The colour has to be read straight after the click, before the 20 milliseconds are over;
        // the wait that follows is for its return to the card's own colour.
        again->checkoutButton()->click();
        QVERIFY(again->attentionColor() != card);
        QTRY_COMPARE(again->attentionColor(), card);
    }

    void aGuestsRefreshSendsNothing()
    {
        serveCart(Json::array({line(1, "g-1")}));
        serveShipping();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        QVERIFY(!screen->refreshButton()->isVisibleTo(screen));
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        QCoro::waitFor(screen->refresh());
        QCOMPARE(sent->paths(), QStringList());

        signIn();
        // Both are started before either is awaited, since a QCoro task runs at once up to its
        // first wait. The second therefore meets the first one under way, must send nothing and
        // must still come to an end. The tasks cannot be copied, hence the moves.
        QCoro::Task<void> first = screen->refresh();
        QCoro::Task<void> second = screen->refresh();
        QCoro::waitFor(std::move(second));
        QCoro::waitFor(std::move(first));
        QCOMPARE(sent->countTo(kCart), 1);
    }

    // A customer's cart refreshes from the list pulled past its top and from F5, one
    // refresh at a time, with the lines on show meanwhile.
    void aCustomersPullRefreshesOnce()
    {
        signIn();
        serveCart(Json::array({line(1, "g-1")}));
        serveShipping();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        QVERIFY(screen->refreshButton()->isVisibleTo(screen));
        QVERIFY(screen->pullToRefresh()->isEnabled());
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        // The refresh is held so that the pull and the key fall into the same one. Without that
        // the first could be over before the second began, and two requests would be right.
        m_backend.on("GET", kCart, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json::array({line(1, "g-1")}));
            answer.held = true;
            return answer;
        });
        QWidget *viewport = screen->scrollArea()->viewport();
        // Each turn sends one notch of the wheel, 120 in Qt's units, with the list at its top. The
        // loop goes on to twice the distance that starts a refresh, so the surplus notches also
        // try to start a second one.
        for (int notch = 0; notch * 120 < PullToRefresh::overscrollToRefresh * 2; ++notch) {
            const QPointF at(10, 10);
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
        }
        QTest::keyClick(screen, Qt::Key_F5);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QVERIFY(screen->pullToRefresh()->isRefreshing());
        // The lines stay on show while the refresh runs; the page does not fall back to its
        // loading view.
        QCOMPARE(screen->lineTiles().size(), 1);
        QCOMPARE(m_backend.releaseHeld(), 1);
        QTRY_VERIFY(!screen->pullToRefresh()->isRefreshing());
        QCOMPARE(sent->countTo(kCart), 1);
    }

    void checkoutOutcomes_data()
    {
        QTest::addColumn<Json>("lines");
        QTest::addColumn<qint64>("guestCheckout");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("outcome");

        QTest::newRow("guest, guest checkout off") << Json::array({line(1, "g-1")}) << qint64(0) << false << "sign in";
        // Nine pieces against a stock of 5. Guest checkout is on, so the shopper's being a guest
        // does not stop the checkout first.
        QTest::newRow("over its stock") << Json::array({line(1, "g-1", {{"quantity", 9}})}) << qint64(1) << false
                                        << "stock_out_product_in_your_cart";
        QTest::newRow("nothing checked") << Json::array({line(1, "g-1", {{"is_checked", 0}})}) << qint64(1) << true
                                         << "please_select_items";
        // Here guest checkout is off but the shopper is signed in, which shows that the setting
        // concerns guests alone.
        QTest::newRow("ready") << Json::array({line(1, "g-1", {{"quantity", 2}, {"discount", 1}})}) << qint64(0)
                               << true << "checkout";
    }

    void checkoutOutcomes()
    {
        QFETCH(Json, lines);
        QFETCH(qint64, guestCheckout);
        QFETCH(bool, signedIn);
        QFETCH(QString, outcome);
        setConfig("sellerwise_shipping", guestCheckout);
        if (signedIn)
            signIn();
        serveCart(lines);
        // Each row has its shipping chosen, so a missing method cannot be the reason for any of
        // the outcomes.
        serveShipping(Json::array({chosen("g-1", 42)}));
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        screen->checkoutButton()->click();
        if (outcome == QLatin1String("sign in")) {
            QVERIFY(qobject_cast<NotLoggedInBottomSheetWidget *>(m_nav->topOverlay()));
        } else if (outcome == QLatin1String("checkout")) {
            QCOMPARE(m_nav->topRouteName(), CheckoutRoutes::checkout);
            auto *page = qobject_cast<CheckoutScreen *>(m_nav->topPage());
        QVERIFY(page);
            // (10 - 1) x 2, tax 1 x 2, Express 9.75 chosen.
            QCOMPARE(page->args().amount.exactText(), QStringLiteral("18"));
            // The discount of 1 for each of two pieces. The amount above has it taken off already,
            // so whoever adds these numbers up must not subtract it again.
            QCOMPARE(page->args().discount.exactText(), QStringLiteral("2"));
            QCOMPARE(page->args().tax.exactText(), QStringLiteral("2"));
            // The fee comes from the stored choice, "5.00", and not from the method's own price of
            // 9.75.
            QCOMPARE(page->args().shippingFee.exactText(), QStringLiteral("5"));
            QCOMPARE(page->args().quantity, qint64(2));
            QCOMPARE(page->args().hasPhysical, true);
            QCOMPARE(page->args().onlyDigitalGroup, false);
        } else {
            // In the remaining rows the page stays on top with a message and no overlay. The flash
            // belongs to groups marked for attention, so its timer must be at rest.
            QVERIFY(!m_nav->hasOverlay());
            QCOMPARE(m_nav->topPage(), static_cast<QWidget *>(screen));
            QTRY_VERIFY(m_nav->toastHost()->isShowing());
            QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated(outcome));
            QVERIFY(m_nav->toastHost()->currentIsError());
            QVERIFY(!screen->flashTimer()->isActive());
        }
    }

    void totalAndShippingRows()
    {
        serveCart(Json::array({line(1, "g-1", {{"quantity", 2}})}));
        serveShipping(Json::array({chosen("g-1", 42)}));
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        auto *cost = qobject_cast<QLabel *>(screen->groupPart(0, QStringLiteral("chosenShippingCost")));
        QVERIFY(cost);
        // The group's row shows the price in the list of methods, 9.75, while the total below
        // takes the 5.00 of the stored choice. The two differ on purpose in the test data, so that
        // mixing them up is noticed.
        QCOMPARE(cost->text(), getTranslated("shipping_cost") + QStringLiteral(" : ") + PriceConverter::convertPrice(9.75_money));
        auto *chooser = screen->groupPart(0, QStringLiteral("shippingChooser"));
        QVERIFY(chooser);
        QCOMPARE(chooser->findChild<QLabel *>(QStringLiteral("chooserText"))->text(), QStringLiteral("Express"));
        // 10 x 2 + tax 1 x 2 + the chosen 5.00 of the chosen list.
        QCOMPARE(screen->summary().total(), 27_money);
    }

    // A currency chosen with the cart open writes every amount on it again, in place: the
    // tiles stay and the list keeps its place. A cart under another page follows at once.
    void aCurrencyChoiceRewritesTheCartInPlace()
    {
        // Declared first, so it outlives the rest of the case, in which the shown currency is
        // changed twice.
        ShownCurrencyScope dollars;
        QVERIFY(dollars.isChosen());
        // A shop under its minimum on its way to free delivery, a line with a discount,
        // its own shipping cost and an added tax, a chosen method's cost, and lines
        // enough to scroll.
        Json lines = Json::array({line(1, "g-1",
                                       {{"discount", 2},
                                        {"shipping_type", "product_wise"},
                                        {"shipping_cost", "2.50"},
                                        {"minimum_order_amount_info", 500},
                                        {"free_delivery_order_amount",
                                         {{"status", 1}, {"percentage", 40}, {"amount_need", 12.34}}}})});
        for (qint64 id = 2; id <= 12; ++id)
            lines.push_back(line(id, id < 7 ? "g-1" : "g-2"));
        serveCart(lines);
        serveShipping(Json::array({chosen("g-2", 42)}));
        m_nav->resize(500, 600);
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        QCoreApplication::processEvents();
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);
        // Read back from the bar, which may round or limit what it was given, so that later
        // comparisons are with the position really taken.
        const int place = bar->value();
        QVERIFY(place > 0);

        QList<QPointer<CartWidget>> tiles;
        for (CartWidget *tile : screen->lineTiles())
            tiles << tile;
        // The line's prices, shipping cost and tax, the minimum, the amount to free
        // delivery, the chosen method's cost and the total stand among them.
        for (const char *part : {"minimumWarning", "amountNeed"})
            QVERIFY(screen->groupPart(0, QString::fromLatin1(part)));
        QVERIFY(screen->groupPart(1, QStringLiteral("chosenShippingCost")));
        const QStringList inDollars = labelTexts(screen);
        const QStringList paintedInDollars = paintedTexts(screen);
        const QStringList amounts = amountTexts(inDollars);
        // Guards the checks that follow. Were the amounts not found, the loop below would pass
        // over an empty list and prove nothing.
        QVERIFY2(amounts.size() >= 8, qPrintable(amounts.join(QLatin1Char('|'))));
        for (const QString &amount : amounts)
            QVERIFY2(amount.contains(QLatin1Char('$')), qPrintable(amount));

        QVERIFY(chooseCurrency(QStringLiteral("IQD")));
        QCoreApplication::processEvents();
        // Every amount is in dinars now, on the tiles and around them, and painted so.
        QCOMPARE(labelTexts(screen), writtenIn(inDollars, QStringLiteral("IQD")));
        // The label could have been given the right currency with a stale number, so it is also
        // compared with the total as the page works it out now.
        QCOMPARE(screen->totalSummary()->amountLabel()->text(),
                 PriceConverter::convertPrice(screen->summary().total()));
        // The painted texts are checked besides the labels' own, because a part that draws its
        // text itself could go on showing the old amount.
        for (const QString &text : paintedTexts(screen))
            QVERIFY2(!text.contains(QLatin1Char('$')), qPrintable(text));
        // Nothing was built again, and the list is where it was.
        for (const QPointer<CartWidget> &tile : std::as_const(tiles))
            QVERIFY(tile);
        QCOMPARE(screen->lineTiles().size(), tiles.size());
        QCOMPARE(bar->value(), place);

        // Under another page the cart is not drawn again, yet its amounts follow.
        m_nav->push(new QWidget);
        QTRY_VERIFY(!screen->isVisible());
        QVERIFY(chooseCurrency(QStringLiteral("USD")));
        // Back in dollars, so the texts from the start serve as the expected ones. They are
        // compared while the page is hidden: the amounts may not wait for the page to show, as
        // changes to the lines do.
        QCOMPARE(labelTexts(screen), inDollars);
        m_nav->pop();
        QTRY_VERIFY(screen->isVisible());
        QCoreApplication::processEvents();
        for (const QPointer<CartWidget> &tile : std::as_const(tiles))
            QVERIFY(tile);
        QCOMPARE(bar->value(), place);
        QCOMPARE(paintedTexts(screen), paintedInDollars);
    }

    void backButtonFromMoreAndTheProductPage()
    {
        serveCart(Json::array());
        serveShipping();
        // The More tile.
        setConfig("sellerwise_shipping");
        // The tile is taken from the menu's own list and the button below is built from its image,
        // route and arguments, so the test breaks when the menu opens the cart differently.
        const QList<MoreMenu::Tile> tiles = MoreMenu::tiles(&*splash()->configModel, false);
        const auto tile = std::find_if(tiles.begin(), tiles.end(), [](const MoreMenu::Tile &t) {
            return t.route == CartRoutes::cart;
        });
        QVERIFY(tile != tiles.end());
        auto *menu = new QWidget;
        auto *button = new SquareButtonWidget({tile->image, QStringLiteral("cart"), tile->route, nullptr, tile->args}, menu);
        m_nav->push(menu);
        m_nav->show();
        button->click();
        auto *fromMore = qobject_cast<CartScreen *>(m_nav->topPage());
        QVERIFY(fromMore);
        QVERIFY(fromMore->appBar()->backButton()->isVisibleTo(fromMore));
        // Also proves that the button leads back to the page that opened the cart, and not just
        // that it is shown.
        fromMore->appBar()->backButton()->click();
        QTRY_COMPARE(m_nav->topPage(), menu);

        // The product page's cart icon.
        auto *productPage = new QWidget;
        auto *bar = new BottomCartWidget(ProductDetailsModel{}, productPage);
        m_nav->push(productPage);
        bar->cartIcon()->click();
        auto *fromProduct = qobject_cast<CartScreen *>(m_nav->topPage());
        QVERIFY(fromProduct);
        QVERIFY(fromProduct->appBar()->backButton()->isVisibleTo(fromProduct));
    }

    // The shipping sheet.

    void sheetStartsOnTheGroupsChoice()
    {
        serveCart(Json::array({line(1, "g-1"), line(2, "g-2")}));
        // Only the second group has a choice. Method 42 is the second of the two served, so its
        // sheet starts at position 1 and the other group's at none.
        serveShipping(Json::array({chosen("g-2", 42)}));
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        screen->openShippingSheet(QStringLiteral("g-2"));
        auto *sheet = qobject_cast<ShippingMethodBottomSheetWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        QCOMPARE(sheet->body(), ShippingMethodBottomSheetWidget::Body::methods);
        QCOMPARE(sheet->selectedIndex(), 1);
        QCOMPARE(sheet->rows().size(), 2);
        QVERIFY(sheet->rows()[1]->isChosen());
        QVERIFY(!sheet->rows()[0]->isChosen());
        QCOMPARE(TextDirection::withoutIsolates(sheet->rows()[1]->methodText()), QStringLiteral("Express (Duration 2-3)"));
        // The first sheet must be closed before the next is opened, since both are looked up as
        // the topmost overlay.
        m_nav->closeOverlay(sheet);

        // Nothing chosen: no row, and "select" sends nothing and stays open.
        screen->openShippingSheet(QStringLiteral("g-1"));
        sheet = qobject_cast<ShippingMethodBottomSheetWidget *>(m_nav->topOverlay());
        QCOMPARE(sheet->selectedIndex(), -1);
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        // With nothing picked there is no method to send. The sheet stays open so that the shopper
        // can still choose.
        sheet->selectButton()->click();
        QCOMPARE(sent->countTo(kChoose), 0);
        QCOMPARE(m_nav->topOverlay(), static_cast<QWidget *>(sheet));
        // A tap on a row highlights it and sends nothing.
        QTest::mouseClick(sheet->rows()[0], Qt::LeftButton);
        QCOMPARE(sheet->selectedIndex(), 0);
        QVERIFY(sheet->rows()[0]->isChosen());
        QCOMPARE(sent->paths(), QStringList());
    }

    void sheetOpenedBeforeTheMethodsStartsOnTheFirstRow()
    {
        // In-house: the sheet opens while the shop's methods are on their way.
        setConfig("inhouse_shipping");
        serveCart(Json::array({line(1, "g-1")}));
        m_backend.onJson("GET", kChosen, Json::array());
        m_backend.on("GET", QStringLiteral("/api/v1/shipping-method/by-seller/1/admin"), [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json::array({method(1, "Standard", 5), method(2, "Express", 9)}));
            answer.held = true;
            return answer;
        });
        // Not openSettled(): it waits until no request is in flight, and the held one would keep
        // it waiting until it gave up.
        CartScreen *screen = openPage();
        QVERIFY(screen);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QVERIFY(screen->inHouseShippingRow());
        screen->openShippingSheet(ShippingController::allCartGroup);
        auto *sheet = qobject_cast<ShippingMethodBottomSheetWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        QCOMPARE(sheet->body(), ShippingMethodBottomSheetWidget::Body::spinner);
        // Position 0 while the methods are still unknown, unlike the -1 of a sheet opened over
        // loaded methods without a choice. The row is marked when the methods arrive, with no tap
        // needed.
        QCOMPARE(sheet->selectedIndex(), 0);
        m_backend.releaseHeld();
        QTRY_COMPARE(sheet->body(), ShippingMethodBottomSheetWidget::Body::methods);
        QVERIFY(sheet->rows()[0]->isChosen());
        QCOMPARE(sheet->groupId(), QStringLiteral("all_cart_group"));
    }

    void failedChoiceRestoresTheOldMethod()
    {
        serveCart(Json::array({line(1, "g-1")}));
        serveShipping();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        screen->openShippingSheet(QStringLiteral("g-1"));
        auto *sheet = qobject_cast<ShippingMethodBottomSheetWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        QPointer<ShippingMethodBottomSheetWidget> open(sheet);
        m_backend.onJson("POST", kChoose, Json{{"message", "Not stored"}}, 500);
        // Picks Express, the second row. This alone sends nothing; the request goes out with the
        // button on the next line.
        sheet->selectRow(1);
        sheet->selectButton()->click();
        // The cart shows the pick at once...
        QCOMPARE(shipping()->shippingFor(QStringLiteral("g-1"))->shippingIndex, 1);
        // ...and the backend's choice again once it refused: nothing, so checkout stops.
        QTRY_VERIFY(!open);
        // The backend still reports no choice for the group, so the index goes back to -1 and not
        // to the first method.
        QCOMPARE(shipping()->shippingFor(QStringLiteral("g-1"))->shippingIndex, -1);
        // The cart is not loaded again after a refusal. The count of 1 is the page's opening; a
        // stored choice brings it to 2.
        QCOMPARE(m_backend.countTo(kCart), 1);
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QVERIFY(m_nav->toastHost()->currentIsError());
        QCOMPARE(screen->summary().outcome.messageKey, QStringLiteral("select_all_shipping_method"));
        screen->checkoutButton()->click();
        QCOMPARE(m_nav->topPage(), static_cast<QWidget *>(screen));
    }

    void choiceReloadsClosesAndSays()
    {
        serveCart(Json::array({line(1, "g-1")}));
        serveShipping();
        CartScreen *screen = openSettled();
        QVERIFY(screen);
        screen->openShippingSheet(QStringLiteral("g-1"));
        QPointer<ShippingMethodBottomSheetWidget> sheet =
            qobject_cast<ShippingMethodBottomSheetWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        m_backend.onJson("POST", kChoose, Json{{"message", "saved"}});
        // The choice as the backend will report it afterwards. It has to be in place before the
        // button is pressed, because the reload follows the answer directly.
        m_backend.onJson("GET", kChosen, Json::array({chosen("g-1", 42)}));
        sheet->selectRow(1);
        sheet->selectButton()->click();
        // While it is sent the sheet shows its spinner and sends nothing more.
        QCOMPARE(sheet->body(), ShippingMethodBottomSheetWidget::Body::spinner);
        // A second call while the first is under way, as a quick double tap would cause. The count
        // of one request below shows that it was ignored.
        sheet->select();
        QTRY_VERIFY(!sheet);
        QCOMPARE(m_backend.countTo(kChoose), 1);
        QCOMPARE(m_backend.requestsTo(kChoose)[0].json()["id"].get<int>(), 42);
        QCOMPARE(QString::fromStdString(m_backend.requestsTo(kChoose)[0].json()["cart_group_id"].get<std::string>()),
                 QStringLiteral("g-1"));
        // The opening and one reload after the choice.
        QCOMPARE(m_backend.countTo(kCart), 2);
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("shipping_method_added_successfully"));
        QTRY_COMPARE(shipping()->chosenShippingList.size(), size_t(1));
        // The one thing that kept this cart from checkout was the missing method, so with it
        // stored the outcome turns to checkout.
        QCOMPARE(screen->summary().outcome.kind, CheckoutOutcome::Kind::checkout);
    }
};

QORVEL_TEST_MAIN(TestCartScreen)
#include "tst_cart_screen.moc"
