// The product page offscreen against the fake backend: the opening (loading
// placeholder, then the record's sections and bar), the back guard, a page that never
// shows another product's record, the description box and its links, and the
// sections' rules as tables.
#include "money_testing.h"
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/product_details/screens/product_image_screen.h"
#include "features/product_details/widgets/zoomable_image_page.h"
#include "features/shop/widgets/shop_more_product_view_list.h"
#include "core/config/config_model.h"
#include "features/wishlist/widgets/favourite_button_widget.h"
#include "shown_currency.h"
#include "fake_backend.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/review/widgets/review_section.h"
#include "common/basewidget/custom_image_widget.h"
#include "features/product_details/widgets/bottom_cart_widget.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "features/product_details/widgets/color_selection_widget.h"
#include "features/product/widgets/product_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "features/product_details/widgets/product_image_widget.h"
#include "features/product_details/widgets/product_shop_info_widget.h"
#include "features/product_details/widgets/product_specification_widget.h"
#include "features/product_details/widgets/product_title_widget.h"
#include "common/models/seller_info_model.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "di_container.h"
#include "helper/json_full.h"
#include "helper/number_text.h"
#include "core/money/price_converter.h"
#include "helper/url_opener.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"
#include "sample_catalogue.h"
#include "screen_test_program.h"
#include "test_env.h"
#include "windows_shown.h"
#include "review_test_setup.h"

#include <QClipboard>
#include <QScopeGuard>
#include <algorithm>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

namespace {

// The tests append a slug to this prefix, so kDetails + "shirt" is the path the page asks for when
// it is opened with the slug "shirt".
const QString kDetails = QStringLiteral("/api/v1/products/details/");

// Builds the details answer that most tests start from: a physical product of seller 4 with two
// pictures, a price of 50, no discount, no variations and no clearance sale. Tests overwrite or
// erase single keys before serving it or reading it with model().
Json record(int id, const std::string &name)
{
    // A braced list of pairs that start with a string turns into a JSON object, so real arrays are
    // spelled out with Json::array(). The average is text, not a number, and titleStars() relies
    // on that form.
    return {{"id", id},
            {"added_by", "seller"},
            {"user_id", 4},
            {"name", name},
            {"product_type", "physical"},
            {"images_full_url", Json::array({{{"key", "a.png"}, {"path", "https://sample.qorvel.invalid/a.png"}},
                                             {{"key", "b.png"}, {"path", "https://sample.qorvel.invalid/b.png"}}})},
            {"variant_product", 0},
            {"attributes", Json::array()},
            {"unit_price", 50},
            {"purchase_price", 40},
            {"tax", 5},
            {"tax_model", "exclude"},
            {"discount", 0},
            {"discount_type", "flat"},
            {"current_stock", 9},
            {"minimum_order_qty", 1},
            {"details", "<p>Soft linen.</p>"},
            {"request_status", 1},
            {"shipping_cost", 0},
            {"reviews_count", 2},
            {"average_review", "4.5"},
            {"reviews", Json::array()}};
}

// Turns test JSON into the model by way of text, the program's parser and readRecord(), so tests
// that build a widget directly get fields converted by the same reader. QVERIFY cannot be used in
// a function that returns a value; a record that does not read therefore ends the run with qFatal.
ProductDetailsModel model(const Json &json)
{
    // If the text does not parse, read stays empty as well, so the one check below covers both a
    // parse failure and a record that is refused.
    const std::optional<JsonDocument> doc = JsonDocument::parse(QByteArray::fromStdString(json.dump()));
    const std::optional<ProductDetailsModel> read = doc ? readRecord<ProductDetailsModel>(doc->root()) : std::nullopt;
    if (!read)
        qFatal("The test record does not read");
    return *read;
}

// Does for the shop card's record what model() does for a product, with the same end to the run
// when the JSON does not read.
SellerInfoModel sellerInfo(const Json &json)
{
    const std::optional<JsonDocument> doc = JsonDocument::parse(QByteArray::fromStdString(json.dump()));
    const std::optional<SellerInfoModel> read = doc ? readRecord<SellerInfoModel>(doc->root()) : std::nullopt;
    if (!read)
        qFatal("The test seller does not read");
    return *read;
}

} // namespace

// One fake backend serves the whole run, while each test gets a fresh navigator. init() registers
// harmless default answers, and a test replaces one by registering the same method and path again
// before the page asks. Tests of pure rules skip the page and call the widgets' static functions
// with a record from model() or sellerInfo().
class TestProductDetailsScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The backend must be up first, because the program is started against it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        // The navigator is shown at a phone's size because several checks depend on real
        // visibility, layout and mouse clicks.
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(400, 800);
        m_nav->show();
        // These are the answers an opening page needs besides its details. They are empty where
        // possible, so a test sees only the content it registered itself.
        m_backend.onJson("GET", QStringLiteral("/api/v1/cart"), Json::array());
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/related-products/*"), Json::array());
        // The 7 is what tests look for in the title's counters, to know that this answer has
        // arrived.
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/counter/*"), {{"order_count", 3}, {"wishlist_count", 7}});
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/social-share-link/*"), "https://sample.qorvel.invalid/product/x");
        // The pattern also covers the product list of the record's seller,
        // /api/v1/seller/4/products, and answers it with no products.
        m_backend.onJson("GET", QStringLiteral("/api/v1/seller/*"),
                         {{"total_size", 0}, {"limit", 10}, {"offset", 1}, {"products", Json::array()}});
        // The path without anything after it is registered apart from the pattern above; it serves
        // the shop card's record as an empty object.
        m_backend.onJson("GET", QStringLiteral("/api/v1/seller"), Json::object());
    }

    void cleanup()
    {
        // A details request still running would deliver its answer into the next test. details()
        // is null when there is no context, so it is checked before use.
        if (details())
            QTRY_VERIFY(!details()->isLoading);
        // The pages are destroyed while the key still leads to the program's context; only then is
        // the key cleared for the next init().
        delete m_nav;
        navigatorKey.reset();
    }

    void opensWithPlaceholderThenRecord()
    {
        m_backend.onJson("GET", kDetails + "shirt", record(301, "Linen shirt"));
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/reviews/301"),
                         Json::array({reviewJson(3, 301, 5), reviewJson(1, 301, 2)}));
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{301, QStringLiteral("shirt"), false});
        auto *page = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QVERIFY(page);
        // Nothing has run the event loop since the push, so the answer cannot be in yet and the
        // placeholder must be showing. The bar is missing for the same reason: there is no record
        // to buy.
        QVERIFY(page->showsShimmer());
        QVERIFY(!page->bottomBar());
        QTRY_VERIFY(page->showsRecord());
        QCOMPARE(page->titleWidget()->nameLabel()->text(), QStringLiteral("Linen shirt"));
        QVERIFY(page->imageWidget());
        // No picture chosen yet on a new page: no counter, no long dot.
        QVERIFY(!page->imageWidget()->counter()->isVisibleTo(page));
        QCOMPARE(page->imageWidget()->dots()->current(), -1);
        QVERIFY(page->imageWidget()->heart());
        QCOMPARE(qobject_cast<FavouriteButtonWidget *>(page->imageWidget()->heart())->productId(), std::optional<int>(301));
        // The second thumbnail has index 1, which the counter shows as 1 + 1 of two pictures,
        // "2/2". The controller receives the index itself, still counted from 0.
        page->imageWidget()->thumbnails().at(1)->click();
        QCOMPARE(page->imageWidget()->counter()->text(), QStringLiteral("2/2"));
        QCOMPARE(details()->imageSliderIndex, std::optional<int>(1));
        QVERIFY(page->specification());
        QVERIFY(page->specificationTab()->isChecked());
        QVERIFY(page->bottomBar());
        // The label holds markup, so the number is searched for between tags. A plain "7" could
        // also match a digit inside the markup.
        QTRY_VERIFY(page->titleWidget()->countersLabel()->text().contains(QStringLiteral(">7<")));
        // The badge counts the product's reviews once they are in.
        QTRY_COMPARE(page->reviewsBadge()->text(), QStringLiteral("2"));
        // Choosing the reviews tab builds the review section and removes the specification and the
        // shop card. Their accessors then return null, which is more than being hidden.
        page->reviewsTab()->click();
        QTRY_VERIFY(page->reviewSlot());
        auto *section = qobject_cast<ReviewSection *>(page->reviewSlot());
        QVERIFY(section);
        // Two reviews were served above, and each takes one slot in the section.
        QTRY_COMPARE(section->slotWidgets().size(), 2);
        QVERIFY(!page->specification());
        QVERIFY(!page->shopInfo());
    }

    // As a shopper goes: a card opens the page, the sheet takes another colour, and
    // "add_to_cart" sends it; the bar's badge then counts the line.
    void cardToCart()
    {
        // The sample catalogue gives the same product in two forms. The card is drawn from the
        // list form, and the backend answers the page with the details form, so product 112 is
        // picked out of both.
        const QString en = QStringLiteral("en");
        Json listForm;
        for (const Json &product : SampleCatalogue::products("list", en))
            if (product["id"] == 112)
                listForm = product;
        Json details;
        for (const Json &product : SampleCatalogue::products("details", en))
            if (product["id"] == 112)
                details = product;
        // The page is opened with the slug the card carries, so the details answer is registered
        // under the product's own slug and not under an invented one.
        const QString slug = QString::fromStdString(details["slug"].get<std::string>());
        m_backend.onJson("GET", kDetails + slug, details);
        const std::optional<JsonDocument> doc = JsonDocument::parse(QByteArray::fromStdString(listForm.dump()));
        const std::optional<Product> card = readRecord<Product>(doc->root());
        QVERIFY(card);
        ProductWidget widget(*card);
        // The card needs a page to sit on. An empty one is pushed only when the stack has none;
        // void() stands in for doing nothing, because both branches must have the same type.
        m_nav->topPage() ? void() : m_nav->push(new QWidget, QStringLiteral("Home"));
        // The card is a local object with a parent. It is destroyed at the end of this test,
        // before cleanup() deletes the navigator, and so its parent never deletes it.
        widget.setParent(m_nav->topPage());
        widget.resize(200, 300);
        widget.show();
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(100, 100));
        ProductDetailsScreen *page = nullptr;
        // The cast is repeated until the details page is on top, and the assignment inside the
        // condition keeps the pointer. The extra parentheses mark the assignment as intended.
        QTRY_VERIFY((page = qobject_cast<ProductDetailsScreen *>(m_nav->topPage())));
        QCOMPARE(page->args().productId, 112);
        QTRY_VERIFY(page->showsRecord());
        QVERIFY(page->imageWidget()->pageCount() > 0);
        QVERIFY(page->specificationTab()->isChecked());
        QTRY_VERIFY(page->titleWidget()->countersLabel()->text().contains(QStringLiteral(">7<")));
        // The cart answer from init() is an empty list, so the badge starts at 0. This is the
        // value the last check must see change.
        QCOMPARE(page->bottomBar()->badge()->text(), QStringLiteral("0"));
        // Both new answers are registered before the click. The add request only reports success,
        // while the line that the badge counts comes from the cart list read afterwards.
        m_backend.onJson("POST", QStringLiteral("/api/v1/cart/add"), {{"status", 1}, {"message", "Added"}});
        m_backend.onJson("GET", QStringLiteral("/api/v1/cart"), Json::array({{{"id", 1}, {"product_id", 112}, {"seller_id", 2}, {"price", 29}, {"quantity", 1}, {"discount", 0}, {"tax", 0}, {"tax_model", "exclude"}, {"product_type", "physical"}, {"shipping_cost", 0}}}));
        QTest::mouseClick(page->bottomBar()->addToCartButton(), Qt::LeftButton);
        CartBottomSheetWidget *sheet = nullptr;
        QTRY_VERIFY((sheet = qobject_cast<CartBottomSheetWidget *>(m_nav->topOverlay())));
        // With a single colour, swatch(1) below would not exist and no other colour could be
        // chosen.
        QVERIFY(sheet->colorSelection()->swatchCount() > 1);
        QTest::mouseClick(sheet->colorSelection()->swatch(1), Qt::LeftButton);
        QTest::mouseClick(sheet->addToCartButton(), Qt::LeftButton);
        // Exactly one request may go out for one press of the button; a second would add the
        // product twice.
        QTRY_COMPARE(m_backend.requestsTo(QStringLiteral("/api/v1/cart/add")).size(), 1);
        const QByteArray body = m_backend.requestsTo(QStringLiteral("/api/v1/cart/add")).constFirst().body;
        // The comparison is made with the raw text, so it also fixes that "id" is the first key
        // written, followed directly by the number without a space.
        QVERIFY2(body.startsWith("{\"id\":112,"), body.constData());
        // Index 1 in the details form is the colour of swatch(1), since the swatches follow the
        // order of colors_formatted.
        const QString secondColour = details["colors_formatted"][1]["code"].get<std::string>().c_str();
        QVERIFY2(body.contains(("\"color\":\"" + secondColour + "\"").toUtf8()), body.constData());
        // The badge changes only after the add answer and the cart list that follows it, so this
        // check has to wait.
        QTRY_COMPARE(page->bottomBar()->badge()->text(), QStringLiteral("1"));
    }

    // The shop's other products are asked for without the open product: the backend
    // leaves out the product named in "product_id", also when the page was found by its
    // slug alone (the id then comes with the record).
    void moreFromShopNamesTheOpenProduct_data()
    {
        QTest::addColumn<bool>("bySlug");
        QTest::newRow("opened from a card") << false;
        QTest::newRow("found by its slug") << true;
    }

    void moreFromShopNamesTheOpenProduct()
    {
        QFETCH(bool, bySlug);
        m_backend.onJson("GET", kDetails + "shirt", record(301, "Linen shirt"));
        // Drops whatever was asked while the program was starting, so the count below covers this
        // test's requests alone.
        m_backend.clearRequests();
        // In the slug case the controller is called directly with an empty id. The 301 in the
        // query can then have come only from the record.
        if (bySlug)
            QCoro::waitFor(details()->getProductDetails(QString(), QStringLiteral("shirt")));
        else
            m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{301, QStringLiteral("shirt"), false});
        // The 4 is the record's user_id, so this path also shows that the list is asked of the
        // product's own seller.
        const QString shopProducts = QStringLiteral("/api/v1/seller/4/products");
        QTRY_COMPARE(m_backend.countTo(shopProducts), 1);
        // The whole query is compared, including its order. Filters that are not set are sent as
        // the word "null", while an empty search is sent with nothing after the equals sign.
        QCOMPARE(m_backend.requestsTo(shopProducts).constFirst().rawQuery,
                 QStringLiteral("guest_id=1&limit=10&offset=1&search=&category=null&brand_ids=null&product_id=301"
                                "&product_authors=null&publishing_houses=null&product_type=null"));
    }

    void failedLoadShowsNoOtherProduct()
    {
        // Product A loads properly and so leaves its record in the controller that both pages
        // share. The page of B, whose answer is an error, must not pick that record up.
        m_backend.onJson("GET", kDetails + "a", record(1, "A"));
        m_backend.onJson("GET", kDetails + "b", {{"message", "gone"}}, 500);
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{1, QStringLiteral("a"), false});
        auto *a = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QTRY_VERIFY(a->showsRecord());
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{2, QStringLiteral("b"), false});
        auto *b = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QVERIFY(b != a);
        // Both waits are needed before the checks below: while B is still loading it shows no
        // record either, and the test would pass without having seen the failure.
        QTRY_VERIFY(!details()->isLoading);
        QTRY_VERIFY(!b->showsShimmer());
        QVERIFY(!b->showsRecord());
        QVERIFY(!b->bottomBar());
    }

    // A refresh whose details answer fails keeps the page as it stood: picture, name,
    // price, the bar, the reviews and the related products; the failure is told once.
    void failedRefreshKeepsThePage()
    {
        m_backend.onJson("GET", kDetails + "shirt", record(301, "Linen shirt"));
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/reviews/301"),
                         Json::array({reviewJson(3, 301, 5), reviewJson(1, 301, 2)}));
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{301, QStringLiteral("shirt"), false});
        auto *page = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QTRY_VERIFY(page->showsRecord());
        // The badge must show the loaded reviews before the refresh, or its unchanged value at the
        // end would say nothing.
        QTRY_COMPARE(page->reviewsBadge()->text(), QStringLiteral("2"));
        // The price is kept as drawn, for comparison after the failure. It must hold text, because
        // two empty labels would also compare equal.
        const QString price = page->titleWidget()->priceLabel()->text();
        QVERIFY(!price.isEmpty());
        // The counter is attached after the page has loaded, so it does not include the first
        // details request. Waiting until nothing is in flight keeps late good answers of the
        // opening from mixing with the refresh.
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        QTRY_COMPARE(sent->inFlight(), 0);

        // From here on the details, reviews and related products all fail, so everything the page
        // still shows must be left from before.
        m_backend.onJson("GET", kDetails + "shirt", {{"message", "Server error"}}, 500);
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/reviews/301"), {{"message", "Server error"}}, 500);
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/related-products/*"), {{"message", "Server error"}}, 500);
        auto *refresh = page->findChild<QToolButton *>(QStringLiteral("refreshButton"));
        QVERIFY(refresh);
        // The click runs its handler at once, so the controller is already loading on the next
        // line, before any answer can arrive.
        refresh->click();
        // While the answer is on its way the page keeps what it shows.
        QVERIFY(details()->isLoading);
        QVERIFY(page->showsRecord());
        // This first count of 1 proves that the button really asked for the details again; a
        // button without effect would leave the page unchanged too.
        QTRY_COMPARE(sent->countTo(kDetails + "shirt"), 1);
        // The transport finishing, the controller leaving its loading state and the queued events
        // of the page are separate steps. All three must be over before the page can be said to
        // have kept its content.
        QTRY_COMPARE(sent->inFlight(), 0);
        QTRY_VERIFY(!details()->isLoading);
        QCoreApplication::processEvents();

        QVERIFY(page->showsRecord());
        QVERIFY(!page->showsShimmer());
        QCOMPARE(page->titleWidget()->nameLabel()->text(), QStringLiteral("Linen shirt"));
        QCOMPARE(page->titleWidget()->priceLabel()->text(), price);
        QVERIFY(page->imageWidget());
        QVERIFY(page->imageWidget()->pageCount() > 0);
        QVERIFY(page->bottomBar());
        QCOMPARE(page->reviewsBadge()->text(), QStringLiteral("2"));
        // The toast carries the message from the error answer, not just a general text.
        QVERIFY(m_nav->toastHost()->currentMessage().contains(QStringLiteral("Server error")));
    }

    void backOnAShowsAAgain()
    {
        m_backend.onJson("GET", kDetails + "a", record(1, "A"));
        m_backend.onJson("GET", kDetails + "b", record(2, "B"));
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{1, QStringLiteral("a"), false});
        auto *a = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QTRY_VERIFY(a->showsRecord());
        // Opening B replaces the record in the shared controller, so the page of A beneath it must
        // notice that the record is no longer its own.
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{2, QStringLiteral("b"), false});
        auto *b = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QTRY_VERIFY(b->showsRecord());
        QCOMPARE(b->titleWidget()->nameLabel()->text(), QStringLiteral("B"));
        // A, below, no longer shows its own record and has no bar that would buy B.
        QTRY_VERIFY(!a->bottomBar());
        // With B gone, A comes back to the top and has to get its own record again, since the
        // controller was left holding B's. That takes a request, hence the waiting checks.
        m_nav->pop();
        QTRY_COMPARE(m_nav->topPage(), static_cast<QWidget *>(a));
        QTRY_VERIFY(a->showsRecord());
        QCOMPARE(a->titleWidget()->nameLabel()->text(), QStringLiteral("A"));
        // A record without an id counts as 0 here, which matches neither product.
        QCOMPARE(details()->productDetailsModel->id.value_or(0), 1);
    }

    // A's answer arriving after B's page opened changes neither the record nor B's page.
    void lateAnswerChangesNothing()
    {
        // The delay of 300 ms holds A's answer back until B's page is open and has asked for its
        // own record.
        m_backend.on("GET", kDetails + "a", [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(record(1, "A"));
            response.delayMs = 300;
            return response;
        });
        m_backend.onJson("GET", kDetails + "b", record(2, "B"));
        // Attached before the first push, so that A's request is counted and its end can be waited
        // for.
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        // The two pushes follow each other without running the event loop, so A's request is still
        // unanswered when B opens.
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{1, QStringLiteral("a"), false});
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{2, QStringLiteral("b"), false});
        auto *b = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QTRY_VERIFY(b->showsRecord());
        // A's answer has come and been handed over, as has everything else asked.
        QVERIFY(sent->countTo(kDetails + "a") == 1);
        // Checking straight after B's record appeared would be too early, as A's delayed answer is
        // what could do the harm. Once nothing is in flight, that answer has had its chance.
        QTRY_COMPARE(sent->inFlight(), 0);
        QCOMPARE(details()->productDetailsModel->id.value_or(0), 2);
        QVERIFY(b->showsRecord());
        QCOMPARE(b->titleWidget()->nameLabel()->text(), QStringLiteral("B"));
    }

    void backGuard_data()
    {
        // The rows combine how the page was opened, whether another page lies beneath and which
        // way back is used. The last two columns give the route on top and the number of pages
        // left.
        QTest::addColumn<bool>("fromNotification");
        QTest::addColumn<bool>("pageBeneath");
        QTest::addColumn<bool>("appBar");
        QTest::addColumn<QString>("topAfter");
        QTest::addColumn<int>("depthAfter");
        // A page opened from a notification goes to the dashboard by either way back.
        QTest::newRow("notification, only page, back key") << true << false << false << "DashBoardScreen" << 1;
        QTest::newRow("notification, only page, app bar") << true << false << true << "DashBoardScreen" << 1;
        // The dashboard takes the place of the whole stack here: with the page beneath kept, the
        // depth would be more than 1.
        QTest::newRow("notification over a page") << true << true << false << "DashBoardScreen" << 1;
        // The only row where the page stays. The back key does nothing with no page beneath,
        // whereas the app bar's arrow in the next row leads to the dashboard.
        QTest::newRow("normal, only page, back key refused") << false << false << false << "ProductDetails" << 1;
        QTest::newRow("normal, only page, app bar") << false << false << true << "DashBoardScreen" << 1;
        QTest::newRow("normal over a page") << false << true << false << "Beneath" << 1;
    }

    void backGuard()
    {
        QFETCH(bool, fromNotification);
        QFETCH(bool, pageBeneath);
        QFETCH(bool, appBar);
        QFETCH(QString, topAfter);
        QFETCH(int, depthAfter);
        m_backend.onJson("GET", kDetails + "a", record(1, "A"));
        // Gives the stack a page under the product, which decides between an ordinary pop and the
        // special cases.
        if (pageBeneath)
            m_nav->push(new QWidget, QStringLiteral("Beneath"));
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{1, QStringLiteral("a"), fromNotification});
        auto *page = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QVERIFY(page);
        QTRY_VERIFY(page->showsRecord());
        // The arrow and the back key are separate entries with different rules. handleBack() must
        // return true even in the refused row, which says that the key has been dealt with and
        // needs no further handling.
        if (appBar)
            page->appBar()->goBack();
        else
            QVERIFY(page->handleBack());
        QTRY_COMPARE(m_nav->topRouteName(), topAfter);
        QTRY_COMPARE(m_nav->depth(), depthAfter);
    }

    void descriptionLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("cut");
        // The limit lies between these two rows: 400 characters are still shown whole, and one
        // more brings the cut, the fade and the button.
        QTest::newRow("400") << 400 << false;
        QTest::newRow("401") << 401 << true;
        QTest::newRow("long markup") << 5000 << true;
    }

    void descriptionLength()
    {
        QFETCH(int, length);
        QFETCH(bool, cut);
        const QString prefix = QStringLiteral("<p>");
        // The tag counts towards the length, because the limit applies to the markup and not to
        // the visible text. For 400 the string is 3 characters of tag and 397 of "x".
        const QString markup = prefix + QString(length - prefix.size(), QLatin1Char('x'));
        QCOMPARE(markup.length(), length);
        ProductSpecificationWidget box(markup);
        box.resize(400, 600);
        box.show();
        // The button and the fade exist only when the text is cut, so their pointers are tested
        // rather than their visibility.
        QCOMPARE(box.viewFullDetail() != nullptr, cut);
        QCOMPARE(box.fade() != nullptr, cut);
        // The height is set by the layout, which may need another round of events after show(), so
        // it is waited for.
        if (cut)
            QTRY_COMPARE(box.browser()->height(), ProductSpecificationWidget::kCutHeight);
    }

    void descriptionLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        // Web and mail links go on to the system, while links with a script or file scheme are
        // dropped.
        QTest::newRow("https") << "https://example.com/a" << true;
        QTest::newRow("mailto") << "mailto:a@example.com" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
    }

    void descriptionLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        QList<QUrl> opened;
        // The handler takes the place of the one that opens links for real, so nothing is started
        // outside the test. It returns true to report success and records what it was given.
        const UrlOpener::Handler previous = UrlOpener::setHandler([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        ProductSpecificationWidget box(QStringLiteral("<a href=\"%1\">x</a><script>alert(1)</script>").arg(link));
        // The signal is sent by hand, which takes the same route as a click on the link but needs
        // no layout and no search for the link's position.
        emit box.browser()->anchorClicked(QUrl(link));
        // The handler refers to a local list, so the former one must be put back before this
        // function ends.
        UrlOpener::setHandler(previous);
        // One address for a link that opens and none for the others; the script element in the
        // markup must not add one either.
        QCOMPARE(opened.size(), opens ? 1 : 0);
    }

    // The tab, the box's heading and the full screen's title speak of the product's
    // specification, in the reader's language.
    void specificationTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("country");
        QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("US");
        QTest::newRow("Arabic") << QStringLiteral("ar") << QStringLiteral("IQ");
    }

    void specificationTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, country);
        // The language is shared by the whole program. The guard puts it back even when a check
        // fails and leaves the function early, so later tests read the usual texts.
        const auto previous = AppLocalization::current();
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{language, country}));
        const auto restore = qScopeGuard([&previous] { AppLocalization::setCurrent(previous); });
        // A key that comes back unchanged has no translation. The comparisons further down would
        // then pass with the bare key on both sides, so this is ruled out first.
        QVERIFY(getTranslated("specification") != QLatin1String("specification"));
        QVERIFY(getTranslated("product_specification") != QLatin1String("product_specification"));

        m_backend.onJson("GET", kDetails + "shirt", record(301, "Linen shirt"));
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/reviews/301"), Json::array());
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{301, QStringLiteral("shirt"), false});
        auto *page = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QVERIFY(page);
        QTRY_VERIFY(page->showsRecord());
        QCOMPARE(page->specificationTab()->text(), getTranslated("specification"));

        // The "x" characters alone reach the limit and the tag adds 3, so the text is just long
        // enough for the box to offer the full view.
        auto *box = new ProductSpecificationWidget(QStringLiteral("<p>") + QString(ProductSpecificationWidget::kLongAbove, QLatin1Char('x')));
        // The box is placed on the navigator, because its button opens the next screen there.
        m_nav->push(box, QStringLiteral("Box"));
        const QList<QLabel *> labels = box->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(),
                            [](const QLabel *label) { return label->text() == getTranslated("product_specification"); }));
        QVERIFY(box->viewFullDetail());
        // The button opens the full text as a page of its own, whose bar must use the tab's
        // wording and not the longer heading of the box.
        box->viewFullDetail()->click();
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("SpecificationScreen"));
        const auto *bar = m_nav->topPage()->findChild<CustomAppBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->title(), getTranslated("specification"));
    }

    // The line of a digital product's publishing houses and authors, names in semi-bold:
    // the bar follows the publishing houses whenever there are any, authors or not.
    void authorsLine_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("houses");
        QTest::addColumn<QStringList>("authors");
        QTest::addColumn<bool>("line");
        QTest::addColumn<bool>("bar");
        // There is one publishing house and two authors, so the test covers a single name as well
        // as a list.
        const QStringList houses{QStringLiteral("Dar Al-Warraq")};
        const QStringList authors{QStringLiteral("Huda Al-Tamimi"), QStringLiteral("Omar Haddad")};
        QTest::newRow("both") << QStringLiteral("digital") << houses << authors << true << true;
        QTest::newRow("publishing houses only") << QStringLiteral("digital") << houses << QStringList() << true << true;
        // Authors alone give a line without a bar, the counterpart to the row above, where
        // publishing houses alone do have one.
        QTest::newRow("authors only") << QStringLiteral("digital") << QStringList() << authors << true << false;
        QTest::newRow("neither") << QStringLiteral("digital") << QStringList() << QStringList() << false << false;
        // The names are present but the type is physical, so the type alone decides that no line
        // is drawn.
        QTest::newRow("a physical book") << QStringLiteral("physical") << houses << authors << false << false;
    }

    void authorsLine()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, houses);
        QFETCH(QStringList, authors);
        QFETCH(bool, line);
        QFETCH(bool, bar);
        Json book = record(302, "Rivers of Memory");
        book["product_type"] = type.toStdString();
        // Both keys are always written, with an empty array for no names, so the rows differ in
        // content and not in missing keys.
        book["digital_product_publishing_house_names"] = Json::array();
        for (const QString &house : houses)
            book["digital_product_publishing_house_names"].push_back(house.toStdString());
        book["digital_product_authors_names"] = Json::array();
        for (const QString &author : authors)
            book["digital_product_authors_names"].push_back(author.toStdString());
        m_backend.onJson("GET", kDetails + "rivers", book);
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/reviews/302"), Json::array());
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{302, QStringLiteral("rivers"), false});
        auto *page = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QVERIFY(page);
        QTRY_VERIFY(page->showsRecord());
        auto *names = page->findChild<QLabel *>(QStringLiteral("authorsLine"));
        // The label is not created at all when there is nothing to say, so the search by object
        // name returns null. The remaining checks need the label and are left out in that case.
        QCOMPARE(names != nullptr, line);
        if (!names)
            return;
        // The label's text is markup. Loading it into a document gives the words a reader sees,
        // along with the weight each of them is drawn in.
        QTextDocument shown;
        shown.setHtml(names->text());
        const QString text = shown.toPlainText();
        // Each heading must appear exactly when there are names to go with it.
        QCOMPARE(text.contains(getTranslated("publishing_housec")), !houses.isEmpty());
        QCOMPARE(text.contains(getTranslated("author")), !authors.isEmpty());
        for (const QString &name : houses + authors)
            QVERIFY2(text.contains(name), qPrintable(name));
        // The names in semi-bold.
        for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
            // A fragment is a run of text in one format, so a name found in it has the fragment's
            // weight throughout.
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment part = it.fragment();
                for (const QString &name : houses + authors)
                    if (part.text().contains(name))
                        QCOMPARE(part.charFormat().fontWeight(), int(QFont::DemiBold));
            }
        }

        // The bar as drawn: primary at half opacity (here over white), 1 wide and 15 high,
        // with nothing drawn for 8 on either side of it.
        names->adjustSize();
        // The label is drawn on white with its children only, leaving out its own background, so
        // that the pixel colours below can be worked out exactly.
        QImage drawn(names->size(), QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        names->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor primary = WidgetStyle::primary(names);
        // Mixes a channel with white at an opacity of 128 out of 255, and the added 127 rounds to
        // the nearest value. A channel of 0 gives (0 + 32385 + 127) / 255 = 127, and a channel of
        // 255 stays 255.
        auto overWhite = [](int channel) { return (channel * 128 + 255 * 127 + 127) / 255; };
        // Each channel may be off by 2, which allows for a painter that rounds differently.
        auto isBar = [&](QColor c) {
            return std::abs(c.red() - overWhite(primary.red())) <= 2 && std::abs(c.green() - overWhite(primary.green())) <= 2
                   && std::abs(c.blue() - overWhite(primary.blue())) <= 2;
        };
        // The scan collects every column with a pixel of the bar's colour. The starting values of
        // top and bottom lie outside the image, so the first hit replaces both.
        QList<int> columns;
        int top = drawn.height();
        int bottom = -1;
        int count = 0;
        for (int x = 0; x < drawn.width(); ++x) {
            for (int y = 0; y < drawn.height(); ++y) {
                if (!isBar(drawn.pixelColor(x, y)))
                    continue;
                if (!columns.contains(x))
                    columns << x;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                ++count;
            }
        }
        QCOMPARE(!columns.isEmpty(), bar);
        if (!bar)
            return;
        // One column, a span of 15 from top to bottom and 15 pixels in all together mean a solid
        // line without gaps. The span alone would also accept a broken line.
        QCOMPARE(columns.size(), 1);
        QCOMPARE(bottom - top + 1, 15);
        QCOMPARE(count, 15);
        const int at = columns.constFirst();
        // Each of the 8 pixels on both sides must be pure white at every height of the bar. The
        // bounds are tested first, so no pixel outside the image is read, and a bar too near the
        // edge fails.
        for (int dx = 1; dx <= 8; ++dx) {
            for (int y = top; y <= bottom; ++y) {
                QVERIFY2(at - dx >= 0 && drawn.pixelColor(at - dx, y) == QColor(Qt::white), qPrintable(QString::number(-dx)));
                QVERIFY2(at + dx < drawn.width() && drawn.pixelColor(at + dx, y) == QColor(Qt::white),
                         qPrintable(QString::number(dx)));
            }
        }
    }

    void titlePrices_data()
    {
        QTest::addColumn<QString>("variations");
        // A clearance of -1 means that the record has no clearance sale at all, whereas 0 is a
        // sale that takes nothing off.
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("clearance");
        QTest::addColumn<bool>("struck");
        QTest::newRow("range 10/25/25") << "10,25,25" << 0.0 << -1.0 << false;
        // A clearance sale of 0 does not push the product's own discount aside: the 5 still
        // applies and the old price is struck.
        QTest::newRow("clearance 0, own 5") << "" << 5.0 << 0.0 << true;
        QTest::newRow("no discount") << "" << 0.0 << -1.0 << false;
        QTest::newRow("clearance 20") << "" << 0.0 << 20.0 << true;
    }

    void titlePrices()
    {
        QFETCH(QString, variations);
        QFETCH(double, discount);
        QFETCH(double, clearance);
        QFETCH(bool, struck);
        Json json = record(1, "A");
        json["discount"] = discount;
        if (!variations.isEmpty()) {
            Json list = Json::array();
            int i = 0;
            // The list "10,25,25" becomes the variations v0, v1 and v2. The repeated 25 checks
            // that equal prices still end in one range from lowest to highest.
            for (const QString &price : variations.split(QLatin1Char(',')))
                list.push_back({{"type", "v" + std::to_string(i++)}, {"price", price.toInt()}, {"sku", "s"}, {"qty", 1}});
            json["variation"] = list;
        }
        if (clearance >= 0)
            json["clearance_sale"] = {{"discount_type", "flat"}, {"discount_amount", clearance}};
        const ProductDetailsModel product = model(json);
        // Built whole before the page places it: no part opens as a window meanwhile, and
        // the old price is hidden, never shown, when there is none.
        WindowsShown windows;
        const ProductTitleWidget title(product, {});
        QCOMPARE(windows.count(), 0);
        // The title is never shown here, so isVisible() would be false in every row. isHidden()
        // tells whether the label itself was hidden.
        QCOMPARE(title.findChild<QLabel *>(QStringLiteral("productOldPrice"))->isHidden(), !struck);
        // The widget and its static helpers must agree: a struck price goes with a discount and
        // with a text for the old price.
        QCOMPARE(ProductTitleWidget::hasDiscount(product), struck);
        QCOMPARE(ProductTitleWidget::oldPriceText(product).isEmpty(), !struck);
        const QString price = ProductTitleWidget::priceText(product);
        // The separator appears only when the variations have different prices; a single price has
        // none.
        QCOMPARE(price.contains(QStringLiteral(" - ")), !variations.isEmpty());
        // Only the row with a real clearance sale comes here; the discount in force must be its
        // 20, as the product's own is 0.
        if (clearance > 0)
            QCOMPARE(ProductTitleWidget::discountInForce(product).first.value_or(0), Money::fromDouble(clearance));
    }

    // Another currency is written in place into the page the product keeps drawn (its
    // prices, the picture's amount off) and into the add-to-cart sheet over it.
    void amountsFollowTheCurrency_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("the page") << false;
        QTest::newRow("the add-to-cart sheet") << true;
    }

    void amountsFollowTheCurrency()
    {
        QFETCH(bool, sheet);
        // The test needs several currencies to switch between, so it stops here if they could not
        // be set up.
        QVERIFY(shopCurrenciesIn());
        Json json = record(301, "Linen shirt");
        // A flat 7 off the price of 50 gives three amounts to follow: 50 as the old price, 43 as
        // the new one and 7 on the picture's badge.
        json["discount"] = 7;
        m_backend.onJson("GET", kDetails + "shirt", json);
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{301, QStringLiteral("shirt"), false});
        auto *page = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QVERIFY(page);
        QTRY_VERIFY(page->showsRecord());
        // Kept to show at the end that the amounts were rewritten in the same widget and that the
        // page was not built again.
        ProductTitleWidget *title = page->titleWidget();
        // A function object, so that the sheet case can swap in another source of texts while the
        // comparison below stays the same.
        std::function<QStringList()> shown = [page] {
            return shownLabelTexts(page->titleWidget()) + shownLabelTexts(page->imageWidget());
        };
        if (sheet) {
            CartBottomSheetWidget *opened = CartBottomSheetWidget::open(model(json));
            QVERIFY(opened);
            shown = [opened] { return shownLabelTexts(opened); };
        }
        // Both sides are passed as functions, because a list made once would keep the amounts of
        // one currency. Called again after a change, they give the texts shown and the texts
        // expected at that moment.
        const CurrencyRoundTrip trip = CurrencyRoundTrip::of(shown, [sheet] {
            QStringList texts{PriceConverter::convertPrice(50, 7, QStringLiteral("flat")), PriceConverter::convertPrice(50),
                              PriceConverter::percentageCalculation(7, QStringLiteral("flat"))};
            // The sheet also shows a total, which for one piece is 50 - 7 = 43 and has no further
            // discount to take off.
            if (sheet)
                texts << PriceConverter::convertPrice(43);
            return texts;
        });
        const QString failure = trip.failure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The page kept what it drew.
        QCOMPARE(page->titleWidget(), title);
    }

    void titleStars_data()
    {
        QTest::addColumn<bool>("hasReviews");
        QTest::addColumn<QString>("average");
        QTest::addColumn<double>("stars");
        // An average without any review behind it is ignored, and the title shows 0 stars.
        QTest::newRow("no reviews") << false << "4.5" << 0.0;
        QTest::newRow("reviews") << true << "4.5" << 4.5;
        // The average is the text "null" here, not a JSON null; text that is not a number counts
        // as 0.
        QTest::newRow("reviews, no number") << true << "null" << 0.0;
    }

    void titleStars()
    {
        QFETCH(bool, hasReviews);
        QFETCH(QString, average);
        QFETCH(double, stars);
        Json json = record(1, "A");
        json["average_review"] = average.toStdString();
        // The single review has a rating of 4 while the average says 4.5, so a result of 4.5 shows
        // that the stars come from the average.
        if (hasReviews)
            json["reviews"] = Json::array({{{"id", 1}, {"product_id", 1}, {"customer_id", 2}, {"rating", 4}}});
        QCOMPARE(ProductTitleWidget::stars(model(json)), stars);
    }

    void gallery_data()
    {
        QTest::addColumn<QString>("images");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("opens");
        // The rows tell three similar cases apart: "none" leaves the key out, an empty string
        // gives an empty list, and ",," gives three pictures without a path.
        QTest::newRow("no list") << "none" << 0 << false;
        QTest::newRow("empty") << "" << 0 << false;
        // Pictures without a path still count as pages, but there is nothing to view, so the full
        // screen does not open.
        QTest::newRow("all paths empty") << ",," << 3 << false;
        QTest::newRow("one image") << "a" << 1 << true;
        QTest::newRow("three") << "a,b,c" << 3 << true;
    }

    void gallery()
    {
        QFETCH(QString, images);
        QFETCH(int, pages);
        QFETCH(bool, opens);
        Json json = record(1, "A");
        // record() brings two pictures of its own, which must go before the row's list is put in.
        json.erase("images_full_url");
        if (images != QLatin1String("none")) {
            Json list = Json::array();
            // Splitting an empty string while keeping empty parts returns one empty part, which
            // would turn the empty list into a list of one picture.
            if (!images.isEmpty()) {
                for (const QString &name : images.split(QLatin1Char(','), Qt::KeepEmptyParts))
                    list.push_back({{"key", name.toStdString()},
                                    {"path", name.isEmpty() ? "" : "https://x.invalid/" + name.toStdString()},
                                    {"status", 200}});
            }
            json["images_full_url"] = list;
        }
        const ProductDetailsModel product = model(json);
        // An earlier page left its index: a new page starts with none.
        details()->imageSliderIndex = 4;
        // The index lives in the controller shared by all product pages, so building the widget
        // has to clear it.
        ProductImageWidget gallery(product, details());
        QVERIFY(!details()->imageSliderIndex);
        QCOMPARE(gallery.pageCount(), pages);
        QCOMPARE(gallery.thumbnails().size(), pages);
        QCOMPARE(gallery.dots()->count(), pages);
        // The counter stays hidden until a picture is chosen, in keeping with the cleared index.
        QVERIFY(gallery.counter()->isHidden());
        QCOMPARE(gallery.openGallery(), opens);
        if (opens) {
            // The full screen view is taken off again, so the checks below concern the gallery
            // alone.
            QTRY_VERIFY(qobject_cast<ProductImageScreen *>(m_nav->topPage()));
            m_nav->pop();
        }
        if (pages > 0) {
            // Goes to the last picture. With three pages that is index 2 in the controller and the
            // dots, and "3/3" in the counter, where both places of %1 get the same number.
            gallery.showImage(pages - 1);
            QCOMPARE(details()->imageSliderIndex, std::optional<int>(pages - 1));
            QCOMPARE(gallery.counter()->text(), QStringLiteral("%1/%1").arg(pages));
            QCOMPARE(gallery.dots()->current(), pages - 1);
        }
    }

    // The picture's badge names the discount the price is shown after; a clearance sale
    // of 0 beside no discount of the product's own takes nothing off and shows none.
    void pictureBadgeNamesTheDiscountInForce_data()
    {
        // Each row gives only the keys that differ from record(), as JSON text that the test
        // writes over the product.
        QTest::addColumn<QByteArray>("overrides");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("amount"); // of the discount the badge names
        QTest::addColumn<QString>("type");
        QTest::newRow("no discount") << QByteArray("{}") << false << 0.0 << QString();
        QTest::newRow("own discount") << QByteArray(R"({"discount": 10, "discount_type": "percent"})") << true << 10.0
                                      << "percent";
        QTest::newRow("clearance of 0 and no discount")
            << QByteArray(R"({"clearance_sale": {"discount_amount": 0, "discount_type": "percentage"}})") << false << 0.0
            << QString();
        // A clearance sale that takes nothing off leaves the product's own 20 percent in force.
        QTest::newRow("clearance of 0 leaves own discount")
            << QByteArray(R"({"discount": 20, "discount_type": "percent",
                              "clearance_sale": {"discount_amount": 0, "discount_type": "percentage"}})")
            << true << 20.0 << "percent";
        // A clearance sale with an amount wins over the product's own discount, even though 5 flat
        // takes less off a price of 50 than 20 percent does.
        QTest::newRow("clearance over own discount")
            << QByteArray(R"({"discount": 20, "discount_type": "percent",
                              "clearance_sale": {"discount_amount": 5, "discount_type": "flat"}})")
            << true << 5.0 << "flat";
    }

    void pictureBadgeNamesTheDiscountInForce()
    {
        QFETCH(QByteArray, overrides);
        QFETCH(bool, shown);
        QFETCH(double, amount);
        QFETCH(QString, type);
        Json json = record(1, "A");
        const Json extra = Json::parse(overrides.toStdString());
        // Each key replaces the whole value of the same name, and the rest of the record stays as
        // it was.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            json[it.key()] = it.value();
        ProductImageWidget gallery(model(json), details());
        QCOMPARE(ProductImageWidget::showsDiscountBadge(model(json)), shown);
        QLabel *badge = gallery.findChild<QLabel *>(QStringLiteral("discountBadge"));
        QVERIFY(badge);
        // Visibility is asked relative to the gallery, since the gallery itself is never shown in
        // this test.
        QCOMPARE(badge->isVisibleTo(&gallery), shown);
        // The amount and the type must both belong to the discount in force; a badge with 5
        // percent in place of 5 flat would fail here.
        if (shown)
            QCOMPARE(badge->text(), PriceConverter::percentageCalculation(Money::fromDouble(amount), type));
    }

    void thumbnailsLoadWhenSeen()
    {
        Json json = record(1, "A");
        Json list = Json::array();
        // Twelve thumbnails are more than a width of 400 can show at once, so some must remain
        // unloaded.
        for (int i = 0; i < 12; ++i)
            list.push_back({{"key", std::to_string(i)}, {"path", "https://x.invalid/" + std::to_string(i)}, {"status", 200}});
        json["images_full_url"] = list;
        ProductImageWidget gallery(model(json), details());
        gallery.resize(400, 500);
        gallery.show();
        QTRY_VERIFY(gallery.loadedThumbnails() > 0);
        // Loading is tied to what can be seen: some thumbnails have started, but not all twelve.
        QVERIFY(gallery.loadedThumbnails() < 12);
        // Going to the last picture brings its thumbnail into view. The image widget is created
        // inside the thumbnail only then, so finding it means that loading was triggered.
        gallery.showImage(11);
        QTRY_VERIFY(gallery.thumbnails().at(11)->findChild<CustomImageWidget *>());
    }

    void fullScreenGallery_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        // An arrow is shown only when there is a page on its side, so a single picture has
        // neither.
        QTest::newRow("one image") << 1 << 0 << false << false;
        QTest::newRow("first of three") << 3 << 0 << false << true;
        QTest::newRow("middle") << 3 << 1 << true << true;
        QTest::newRow("last") << 3 << 2 << true << false;
    }

    void fullScreenGallery()
    {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << QStringLiteral("https://x.invalid/%1").arg(i);
        ProductImageScreen screen(QStringLiteral("t"), paths, start);
        screen.resize(600, 500);
        screen.show();
        QCOMPARE(screen.pageIndex(), start);
        QCOMPARE(screen.previousArrow()->isVisible(), previous);
        QCOMPARE(screen.nextArrow()->isVisible(), next);
        // The value 7 is none of the gallery's pages, so any write to the index would be noticed
        // afterwards.
        details()->imageSliderIndex = 7;
        if (next) {
            screen.nextArrow()->click();
            // The page index changes as soon as the arrow is pressed, while the movement is still
            // running. Zooming is tested only after the movement has ended.
            QCOMPARE(screen.pageIndex(), start + 1);
            QVERIFY(screen.isAnimating());
            QTRY_VERIFY(!screen.isAnimating());
        }
        // The gallery never writes the page's index.
        QCOMPARE(details()->imageSliderIndex, std::optional<int>(7));
        // Zoom: a double click zooms in around the point, another shows the whole picture.
        ZoomableImagePage *page = screen.page(screen.pageIndex());
        QTest::mouseDClick(page, Qt::LeftButton, {}, page->rect().center());
        QVERIFY(page->isZoomed());
        QTest::mouseDClick(page, Qt::LeftButton, {}, page->rect().center());
        QVERIFY(!page->isZoomed());
        // Asking for a zoom of 100 is allowed, but the page limits it to its largest scale.
        page->setZoom(100, page->rect().center());
        QCOMPARE(page->zoom(), ZoomableImagePage::kMaxScale);
    }

    void shareBeforeTheLink()
    {
        // Makes sure that no link is left in the shared controller, which is the state of a page
        // whose link has not arrived.
        details()->removePrevLink();
        ProductImageWidget gallery(model(record(1, "A")), details());
        // A known text on the clipboard makes it possible to see that sharing without a link
        // leaves it alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        gallery.share(); // no link yet: nothing happens
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        // The link is set on the controller after the gallery was built, so share() must read it
        // when called and not keep an earlier value.
        details()->sharableLink = QStringLiteral("https://x.invalid/product/a");
        gallery.share();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://x.invalid/product/a"));
    }

    void pagerHeight()
    {
        // The rule changes between 1099 and 1100. At 1100 the height is a fixed 360, and at 1099
        // it is 80 percent of the width, 879.2 cut to 879. A width of 400 gives 320.
        QCOMPARE(ProductImageWidget::pagerHeight(1100), 360);
        QCOMPARE(ProductImageWidget::pagerHeight(1099), int(0.8 * 1099));
        QCOMPARE(ProductImageWidget::pagerHeight(400), 320);
    }

    void shopCardRecord_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("draws");
        // The shop's own products have no seller in the record and are asked for with id 0, so
        // these two belong together.
        QTest::newRow("in-house asks 0") << "none" << "0" << true;
        QTest::newRow("same seller") << "4" << "4" << true;
        // The controller may still hold the record of the shop seen before; the card must not draw
        // it for another seller.
        QTest::newRow("another shop's record") << "5" << "4" << false;
        QTest::newRow("in-house record, seller asked") << "none" << "4" << false;
    }

    void shopCardRecord()
    {
        QFETCH(QString, held);
        QFETCH(QString, asked);
        QFETCH(bool, draws);
        // The rating is deliberately not a number, and the card must take it as 0 and not fail.
        Json json = {{"avg_rating", "x"}, {"total_review", 1}, {"total_product", 1200}};
        // Leaving the seller out is what makes the record one of the shop itself.
        if (held != QLatin1String("none"))
            json["seller"] = {{"id", held.toInt()}, {"f_name", "S"}};
        const SellerInfoModel info = sellerInfo(json);
        QCOMPARE(ProductShopInfoWidget::isRecordOf(info, asked), draws);
        QCOMPARE(ProductShopInfoWidget::rating(info), 0.0);
    }

    void shopCardArgs_data()
    {
        QTest::addColumn<bool>("seller");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("vacation");
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<qint64>("openedId");
        QTest::addColumn<QString>("name");
        QTest::newRow("seller shop open") << true << false << false << false << qint64(4) << "Four";
        QTest::newRow("seller closed") << true << true << false << true << qint64(4) << "Four";
        // The vacation's end date lies in the past and chat is still refused, so the status alone
        // decides here.
        QTest::newRow("seller on vacation") << true << false << true << true << qint64(4) << "Four";
        // The shop's own card takes its name and its closing from the configuration. It opens with
        // id 0 and never refuses chat, not even when closed.
        QTest::newRow("in-house closed by configuration") << false << true << true << false << qint64(0) << "Qorvel";
    }

    void shopCardArgs()
    {
        QFETCH(bool, seller);
        QFETCH(bool, closed);
        QFETCH(bool, vacation);
        QFETCH(bool, refuses);
        QFETCH(qint64, openedId);
        QFETCH(QString, name);
        Json json = {{"avg_rating", "4.5"}, {"total_review", 3}, {"total_product", 12}};
        // The seller has id 4 and the shop id 9. The arguments below must carry the 4, so mixing
        // up the two numbers would show.
        if (seller)
            json["seller"] = {{"id", 4},
                              {"shop", {{"id", 9},
                                        {"seller_id", 4},
                                        {"name", "Four"},
                                        {"temporary_close", closed},
                                        {"vacation_status", vacation},
                                        {"vacation_end_date", "2020-01-01"},
                                        {"image_full_url", {{"key", "l"}, {"path", "https://x.invalid/logo"}, {"status", 200}}},
                                        {"banner_full_url", {{"key", "b"}, {"path", "https://x.invalid/banner"}, {"status", 200}}}}}};
        const SellerInfoModel info = sellerInfo(json);
        ConfigModel config;
        config.company_name = QStringLiteral("Qorvel");
        // The configuration gets the same closed and vacation flags as the seller's shop, as
        // numbers here and as booleans there, so the expected values hold for both kinds of row.
        config.inhouse_temporary_close = InhouseTemporaryClose{closed ? 1 : 0};
        config.inhouse_vacation_add = InhouseVacationAdd{vacation ? 1 : 0, QStringLiteral("2020-01-01"), QStringLiteral("2020-02-01")};
        QCOMPARE(ProductShopInfoWidget::refusesChat(info), refuses);
        QCOMPARE(ProductShopInfoWidget::rating(info), 4.5);
        const TopSellerProductArgs shop = ProductShopInfoWidget::shopArgs(info, &config);
        QCOMPARE(shop.sellerId, openedId);
        QCOMPARE(shop.name.value_or(QString()), name);
        QCOMPARE(shop.temporaryClose, closed);
        QCOMPARE(shop.vacationStatus, vacation);
        // The shop opened from the card is not marked as coming from the list of more products;
        // viewAllArgs() covers the opposite case.
        QCOMPARE(shop.fromMore, false);
        // Only a seller's record has a picture of its own; for the shop itself the field stays
        // empty.
        QCOMPARE(shop.image.has_value(), seller);
        const ChatArgs chat = ProductShopInfoWidget::chatArgs(info, &config);
        QCOMPARE(chat.id, openedId);
        QCOMPARE(chat.name, name);
        // The user type is 1 for a seller and for the shop itself alike. The fallback of -1 makes
        // a missing type fail.
        QCOMPARE(chat.userType.value_or(-1), 1);
        // The chat's own closed flag stays false in every row, including those where the shop is
        // closed; refusing is left to refusesChat().
        QVERIFY(!chat.shopClose);
    }

    void viewAllArgs()
    {
        ConfigModel config;
        config.company_name = QStringLiteral("Qorvel");
        config.inhouse_temporary_close = InhouseTemporaryClose{1};
        // The record keeps user_id 4, but a product added by "admin" belongs to the shop itself
        // and must lead to id 0.
        Json admin = record(1, "A");
        admin["added_by"] = "admin";
        const TopSellerProductArgs inHouse = ProductDetailsScreen::shopArgs(model(admin), &config);
        QCOMPARE(inHouse.sellerId, 0);
        QVERIFY(inHouse.temporaryClose);
        QCOMPARE(inHouse.name.value_or(QString()), QStringLiteral("Qorvel"));
        QVERIFY(!inHouse.image);
        QVERIFY(inHouse.fromMore);
        // The product is a seller's, but the record has no seller object. The id then falls back
        // to 0 and the name stays empty, and the company's name is not put in its place.
        const TopSellerProductArgs noSeller = ProductDetailsScreen::shopArgs(model(record(1, "A")), &config);
        QCOMPARE(noSeller.sellerId, 0);
        QVERIFY(!noSeller.name);
    }

    void relatedLists_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<bool>("heading");
        QTest::newRow("empty array") << "[]" << false << false;
        QTest::newRow("one product") << "one" << true << true;
    }

    void relatedLists()
    {
        QFETCH(QString, answer);
        QFETCH(bool, grid);
        QFETCH(bool, heading);
        m_backend.onJson("GET", kDetails + "a", record(1, "A"));
        Json related = Json::array();
        // The product comes from the sample catalogue in its list form, the form that a product
        // card reads.
        if (answer == QLatin1String("one"))
            related = Json::array({SampleCatalogue::products("list", QStringLiteral("en")).at(0)});
        // This replaces the empty default from init() and has to be in place before the page is
        // pushed and asks for it.
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/related-products/*"), related);
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{1, QStringLiteral("a"), false});
        auto *page = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QTRY_VERIFY(page->showsRecord());
        // Either there is no grid or the grid has finished loading; only then is its presence the
        // final result.
        QTRY_VERIFY(!page->relatedProducts() || !qobject_cast<ShopProductGrid *>(page->relatedProducts())->isLoading());
        QCOMPARE(page->relatedProducts() != nullptr, grid);
        // The heading must come and go with the grid, so an empty answer leaves no title standing
        // over nothing.
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("relatedTitle")) != nullptr, heading);
        // No products from the shop: no view-all heading, the grid says so.
        QTRY_VERIFY(page->moreFromShop() && qobject_cast<ShopProductGrid *>(page->moreFromShop())->isEmpty());
        // The shop's own grid behaves differently from the related one: it stays and reports that
        // it is empty, and only its heading is left out.
        QVERIFY(!page->viewAllTitle());
    }

    void compactNumbers_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("999") << qint64(999) << "999";
        // A round thousand is written without a decimal part, as "1K" and not "1.0K".
        QTest::newRow("1000") << qint64(1000) << "1K";
        QTest::newRow("1200") << qint64(1200) << "1.2K";
        // The decimal is cut off, not rounded: 1999 is 1.999 thousand and becomes 1.9K, so the
        // text never claims more than there is.
        QTest::newRow("1999") << qint64(1999) << "1.9K";
        QTest::newRow("3400000") << qint64(3400000) << "3.4M";
    }

    void compactNumbers()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(NumberText::compact(value), text);
    }

private:
    // Reads the controller anew on each call, because every test has its own navigator and
    // context. It returns null when there is no context, which cleanup() relies on.
    ProductDetailsController *details()
    {
        RootContext *context = navigatorKey.currentContext();
        return context ? context->read<ProductDetailsController>() : nullptr;
    }

    FakeBackend m_backend;
    // Set by init() and deleted by cleanup(), so it is valid only while a test runs. The pages a
    // test pushes live on it and must not be used after that.
    Navigator *m_nav = nullptr;
};

QORVEL_TEST_MAIN(TestProductDetailsScreen)
#include "tst_product_details_screen.moc"
