// The product page's state: its three requests as sent, the record adopted or cleared,
// the more-from-this-shop load, answers of an earlier opening, and the sheet's choices.
#include "money_testing.h"
#include "data/local/cache_response.h"
#include "controller_fixture.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/domain/repositories/product_details_repository.h"
#include "features/product_details/domain/services/product_details_service.h"
#include "features/product_details/utils/cart_sheet_values.h"
#include "features/product_details/utils/shop_closed.h"
#include "features/product_details/utils/cart_sheet_actions.h"
#include "core/config/config_model.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/domain/repositories/cart_repository.h"
#include "features/cart/domain/services/cart_service.h"
#include "helper/json_full.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

namespace {

// Each prefix ends in a slash, so a test can append "*" to answer whatever product is asked for,
// or one slug or id to answer that product alone. Details and share are asked by slug, the counter
// by id.
const QString kDetails = QStringLiteral("/api/v1/products/details/");
const QString kCounter = QStringLiteral("/api/v1/products/counter/");
const QString kShare = QStringLiteral("/api/v1/products/social-share-link/");

// Builds the smallest product body these tests treat as a readable record. The name follows from
// the id, so id 1 gives "P1", and addedBy with userId decides which seller the more-from-this-shop
// load is asked for. Callers may still erase or overwrite a key before serving it.
Json details(int id, const char *addedBy, int userId)
{
    return {{"id", id},
            {"added_by", addedBy},
            {"user_id", userId},
            {"name", "P" + std::to_string(id)},
            {"variant_product", 0},
            {"attributes", Json::array()},
            {"unit_price", 10},
            {"purchase_price", 5},
            {"tax", 0},
            {"discount", 0},
            {"minimum_order_qty", 1},
            {"request_status", 1},
            {"shipping_cost", 0}};
}

// The delay holds a request open long enough for a test to look at the state in between, or to
// open another product before the first answer arrives.
FakeResponse delayed(const Json &body, int ms)
{
    FakeResponse response = FakeResponse::json(body);
    response.delayMs = ms;
    return response;
}

// A client with a product details controller on top, built through repository and service as plain
// objects. The hook captures this, so the object has to stay at one address while the controller
// lives. The controller is declared after sellerLoads and so is destroyed before the list its hook
// writes to.
struct PageUnderTest : ClientUnderTest
{
    QList<QPair<QString, QString>> sellerLoads;
    std::unique_ptr<ProductDetailsController> controller;

    PageUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        ProductDetailsEnvironment env;
        // Stands in for the real load and notes its arguments, seller first and product second. An
        // empty list therefore proves that no load was asked for, and its length shows how many
        // were.
        env.loadSellerMoreProducts = [this](const QString &seller, const QString &product) {
            sellerLoads << qMakePair(seller, product);
        };
        controller = std::make_unique<ProductDetailsController>(
            std::make_shared<ProductDetailsService>(std::make_shared<ProductDetailsRepository>(dio)), messages,
            std::move(env));
    }
};


// A physical product with two choice groups and, on request, two colours. Its own price of 50 and
// stock of 9 differ from those of every variation, so a result shows at once whether it came from
// a matching variation or from the product itself.
ProductDetailsModel shirt(bool withColors)
{
    ProductDetailsModel p;
    p.product_type = QStringLiteral("physical");
    p.unit_price = 50;
    p.current_stock = 9;
    if (withColors)
        p.colors_formatted = std::vector<ColorModel>{{QStringLiteral("Red"), QStringLiteral("#FF0000")},
                                                     {QStringLiteral("Blue"), QStringLiteral("#0000ff")}};
    ChoiceOptions size;
    size.name = QStringLiteral("choice_1");
    // The option texts carry spaces on purpose: the variation key is matched with the spaces
    // removed, while the cart request sends the text as it stands here, " XL " included.
    size.options = QStringList{QStringLiteral(" M "), QStringLiteral(" XL ")};
    ChoiceOptions fabric;
    fabric.name = QStringLiteral("choice_2");
    fabric.options = QStringList{QStringLiteral("Cotton Blend")};
    p.choice_options = std::vector<ChoiceOptions>{size, fabric};
    // The first two variations share one key with different figures, so a lookup has to show which
    // it took: the tests expect 70 and 4 from the first, not 99 and 1. The third has no colour
    // part and serves the shirt without colours; its stock of 0 must win over the product's 9.
    Variation red{QStringLiteral("Red-XL-CottonBlend"), 70, 4};
    Variation redAgain{QStringLiteral("Red-XL-CottonBlend"), 99, 1};
    Variation plain{QStringLiteral("XL-CottonBlend"), 60, 0};
    p.variation = std::vector<Variation>{red, redAgain, plain};
    return p;
}

// A digital product with one extension that has values and one that has none. It sets no stock,
// which lets tests show that digital products can be bought at stock 0.
ProductDetailsModel ebook()
{
    ProductDetailsModel p;
    p.product_type = QStringLiteral("digital");
    p.unit_price = 20;
    p.digital_product_extensions =
        DigitalProductExtensions{{QStringLiteral("pdf"), {QStringLiteral(" Standard"), QStringLiteral("Illustrated")}},
                                 {QStringLiteral("epub"), {}}};
    DigitalVariation first;
    // The key is the extension, a hyphen and the value with its leading space kept. Two entries
    // share it at 25 and 30, and the later one is expected to win, the reverse of the rule for
    // physical variations. The entry with the trimmed key and price 99 must not match, so a 99 in
    // a result would mean the value had been trimmed.
    first.variant_key = QStringLiteral("pdf- Standard");
    first.price = 25;
    DigitalVariation last = first;
    last.price = 30;
    DigitalVariation trimmed = first;
    trimmed.variant_key = QStringLiteral("pdf-Standard");
    trimmed.price = 99;
    p.digital_variation = {first, last, trimmed};
    return p;
}

} // namespace

// Test data columns hold their values as QVariant, so addColumn and QFETCH need these types known
// to the meta-type system. The macro has to stand at global scope, outside the unnamed namespace
// above.
Q_DECLARE_METATYPE(ProductDetailsModel)
Q_DECLARE_METATYPE(CartSheetChoice)

class TestProductDetails : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so rows share
    // neither database, backend nor controller. The backend starts before the page because the
    // page's client is built with a base URL.
    void init()
    {
        resetDatabaseForTests();
        QVERIFY(startBackend());
        m_page = makeUnderTest<PageUnderTest>();
    }

    // Runs after each row, also when a check has failed and left the test early. The current
    // localization is process-wide and is cleared so that it can't reach the next test. The page
    // goes before the backend that its requests are addressed to.
    void cleanup()
    {
        AppLocalization::setCurrent(nullptr);
        m_page.reset();
        stopBackend();
    }

    void requestsAsSent()
    {
        // Attached before the first request, since it has to see all three. It looks at the
        // client's side, where the path is still in its encoded form.
        const auto sent = SentRequests::attachTo(m_page->dio->transport());
        m_backend->on("GET", kDetails + "*", [](const RecordedRequest &) { return FakeResponse::json(details(7, "seller", 12)); });
        m_backend->onJson("GET", kCounter + "*", {{"order_count", 5}, {"wishlist_count", 2}});
        m_backend->onJson("GET", kShare + "*", "https://shop.example/p/a-b");

        // The slug holds a space and a slash on purpose. They must go out as %20 and %2F, because
        // a bare slash would split the slug into two path segments and ask for another route.
        QCoro::waitFor(m_page->controller->getProductDetails(QStringLiteral("7"), QStringLiteral("a b/c")));
        QCoro::waitFor(m_page->controller->getCount(QStringLiteral("7")));
        QCoro::waitFor(m_page->controller->getSharableLink(QStringLiteral("a b/c")));

        QCOMPARE(sent->paths(), QStringList({kDetails + "a%20b%2Fc", kCounter + "7", kShare + "a%20b%2Fc"}));
        const QList<RecordedRequest> received = m_backend->requests();
        QCOMPARE(received.size(), 3);
        QCOMPARE(received.at(0).method, QByteArray("GET"));
        // The details request alone carries the guest id. The counter and link requests have no
        // query, and none of the three sends a body.
        QCOMPARE(received.at(0).rawQuery, QStringLiteral("guest_id=1"));
        QCOMPARE(received.at(1).rawQuery, QString());
        QCOMPARE(received.at(2).rawQuery, QString());
        for (const RecordedRequest &request : received)
            QVERIFY(request.body.isEmpty());

        const ProductDetailsController &c = *m_page->controller;
        QVERIFY(c.productDetailsModel);
        QCOMPARE(c.productDetailsModel->id, std::optional<qint64>(7));
        QCOMPARE(c.productOrderCount, std::optional<qint64>(5));
        QCOMPARE(c.productWishlistCount, std::optional<qint64>(2));
        QCOMPARE(c.sharableLink, std::optional<QString>(QStringLiteral("https://shop.example/p/a-b")));
        // The pair comes from the answer: user_id 12 of a record added by "seller", then the
        // record's id 7. One entry also shows that the counter and link requests start no load of
        // their own.
        QCOMPARE(m_page->sellerLoads, (QList<QPair<QString, QString>>{{"12", "7"}}));
        QVERIFY(!c.isLoading);
    }

    // The seller is "0" for a record added by "admin", whatever its user_id. Otherwise it is the
    // user_id, also when added_by is absent. All rows keep user_id at 12, so the in-house row
    // proves that the value is ignored there.
    void sellerOfTheRecord_data()
    {
        QTest::addColumn<QString>("addedBy");
        QTest::addColumn<QString>("seller");
        QTest::newRow("in-house") << "admin" << "0";
        QTest::newRow("seller") << "seller" << "12";
        QTest::newRow("absent") << QString() << "12";
    }

    void sellerOfTheRecord()
    {
        QFETCH(QString, addedBy);
        QFETCH(QString, seller);
        Json body = details(9, "x", 12);
        // A null QString in the table means the key is missing from the body, which is not the
        // same case as a key with empty text. That is why the row is built with QString() and
        // tested with isNull.
        if (addedBy.isNull())
            body.erase("added_by");
        else
            body["added_by"] = addedBy.toStdString();
        m_backend->onJson("GET", kDetails + "*", body);
        QCoro::waitFor(m_page->controller->getProductDetails(QStringLiteral("9"), QStringLiteral("p9")));
        QCOMPARE(m_page->sellerLoads, (QList<QPair<QString, QString>>{{seller, "9"}}));
    }

    void loadingFlagSetWithoutNotifying()
    {
        m_backend->on("GET", kDetails + "*", [](const RecordedRequest &) { return delayed(details(1, "admin", 0), 50); });
        QSignalSpy changed(m_page->controller.get(), &ChangeNotifier::changed);
        // The task runs at once up to its first suspension, so the flag is already set when the
        // call returns, with the answer still 50 ms away. No change signal has gone out by then;
        // the single one comes at the end, when the flag is down again.
        QCoro::Task<void> load = m_page->controller->getProductDetails(QStringLiteral("1"), QStringLiteral("p1"));
        QVERIFY(m_page->controller->isLoading);
        QCOMPARE(changed.size(), 0);
        QCoro::waitFor(std::move(load));
        QVERIFY(!m_page->controller->isLoading);
        QCOMPARE(changed.size(), 1);
    }

    // A failed or unreadable answer for B never leaves A's record to be shown or bought.
    void failureClearsTheRecord_data()
    {
        // The toast column separates two kinds of failure. A bad status, or a body that isn't
        // JSON, produces an error text. Valid JSON whose fields have the wrong types clears the
        // record silently, although the status was 200.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("toast");
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"gone"})") << true;
        QTest::newRow("500 html") << 500 << QByteArray("<html>oops</html>") << true;
        QTest::newRow("unreadable") << 200 << QByteArray(R"({"id":"x","unit_price":"a"})") << false;
        QTest::newRow("not json") << 200 << QByteArray("<html></html>") << true;
    }

    void failureClearsTheRecord()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, toast);
        // Product a loads first so that there is a record to lose; without it the final check
        // would pass on a controller that had never held one. Its load is then cleared from the
        // list, so an empty list afterwards speaks for b alone.
        m_backend->onJson("GET", kDetails + "a", details(1, "admin", 0));
        m_backend->on("GET", kDetails + "b", [=](const RecordedRequest &) {
            return FakeResponse::text(body, status, "application/json");
        });
        QCoro::waitFor(m_page->controller->getProductDetails(QStringLiteral("1"), QStringLiteral("a")));
        QVERIFY(m_page->controller->productDetailsModel);
        m_page->sellerLoads.clear();

        // Created after the first load, so the one signal counted belongs to the failed one. A
        // failure must still notify, or listeners would not learn that loading ended and the
        // record is gone.
        QSignalSpy changed(m_page->controller.get(), &ChangeNotifier::changed);
        QCoro::waitFor(m_page->controller->getProductDetails(QStringLiteral("2"), QStringLiteral("b")));
        QVERIFY(!m_page->controller->productDetailsModel);
        QVERIFY(!m_page->controller->isLoading);
        QCOMPARE(changed.size(), 1);
        QVERIFY(m_page->sellerLoads.isEmpty());
        QCOMPARE(m_page->messages->errorTexts().size(), toast ? 1 : 0);
        if (toast)
            QVERIFY(!m_page->messages->errorTexts().constFirst().isEmpty());
    }

    // A reload of the product on show that fails keeps its record: the page keeps its
    // picture, name, price and bar. No more-from-this-shop load follows a failure.
    void failedReloadKeepsTheRecord_data() { failureClearsTheRecord_data(); }

    void failedReloadKeepsTheRecord()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, toast);
        m_backend->onJson("GET", kDetails + "a", details(1, "admin", 0));
        QCoro::waitFor(m_page->controller->getProductDetails(QStringLiteral("1"), QStringLiteral("a")));
        QVERIFY(m_page->controller->productDetailsModel);
        m_page->sellerLoads.clear();

        // Answers the path that succeeded a moment ago with a failure. The test relies on the
        // later registration for a path taking the place of the earlier one.
        m_backend->on("GET", kDetails + "a", [=](const RecordedRequest &) {
            return FakeResponse::text(body, status, "application/json");
        });
        QSignalSpy changed(m_page->controller.get(), &ChangeNotifier::changed);
        // The id and slug are those of the record on show, and this is the whole difference from
        // the test above, where another product was asked for. The same four failures then leave
        // id 1 and name "P1" in place, while the flag, the single signal and the toast behave
        // alike.
        QCoro::waitFor(m_page->controller->getProductDetails(QStringLiteral("1"), QStringLiteral("a")));
        QVERIFY(m_page->controller->productDetailsModel);
        QCOMPARE(m_page->controller->productDetailsModel->id, std::optional<qint64>(1));
        QCOMPARE(m_page->controller->productDetailsModel->name, std::optional<QString>(QStringLiteral("P1")));
        QVERIFY(!m_page->controller->isLoading);
        QCOMPARE(changed.size(), 1);
        QVERIFY(m_page->sellerLoads.isEmpty());
        QCOMPARE(m_page->messages->errorTexts().size(), toast ? 1 : 0);
    }

    // A success other than 200 brings no record and no error text: the toast says the
    // request failed, with its status, in the fixed words of a request failure.
    void otherSuccessIsAFailedRequest_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("english");
        QTest::newRow("201") << 201 << QStringLiteral("Request failed (201)");
        QTest::newRow("202") << 202 << QStringLiteral("Request failed (202)");
    }

    void otherSuccessIsAFailedRequest()
    {
        QFETCH(int, status);
        QFETCH(QString, english);
        m_backend->on("GET", kDetails + "a", [=](const RecordedRequest &) {
            // The body is valid JSON, so the failure can't come from parsing. It is the status
            // alone that decides: 201 and 202 count as failed here even though HTTP files them
            // under success.
            return FakeResponse::text(QByteArray("{}"), status, "application/json");
        });
        QCoro::waitFor(m_page->controller->getProductDetails(QStringLiteral("1"), QStringLiteral("a")));
        QVERIFY(!m_page->controller->productDetailsModel);
        QCOMPARE(m_page->messages->errorTexts(), QStringList{english});
    }

    // A's answers arrive after B was opened: they change nothing.
    void earlierOpeningsAnswersAreDropped()
    {
        // Everything for A answers after 300 ms and everything for B at once, which makes A's
        // answers arrive last although they were asked for first. A's figures differ from B's
        // throughout, so a late write would show.
        m_backend->on("GET", kDetails + "a", [](const RecordedRequest &) { return delayed(details(1, "admin", 0), 300); });
        m_backend->onJson("GET", kDetails + "b", details(2, "seller", 4));
        m_backend->on("GET", kCounter + "1", [](const RecordedRequest &) {
            return delayed(Json{{"order_count", 100}, {"wishlist_count", 100}}, 300);
        });
        // This answer leaves out wishlist_count. The expected result is no value at all, so
        // neither a made-up zero nor A's 100 may appear there.
        m_backend->onJson("GET", kCounter + "2", {{"order_count", 3}});
        m_backend->on("GET", kShare + "a", [](const RecordedRequest &) { return delayed(Json("link-a"), 300); });
        m_backend->onJson("GET", kShare + "b", "link-b");

        ProductDetailsController &c = *m_page->controller;
        // These three are started but not awaited. Each has sent its request and suspended by the
        // time B is opened, and the variables keep the tasks so that they can be waited for below.
        QCoro::Task<void> detailsA = c.getProductDetails(QStringLiteral("1"), QStringLiteral("a"));
        QCoro::Task<void> countA = c.getCount(QStringLiteral("1"));
        QCoro::Task<void> linkA = c.getSharableLink(QStringLiteral("a"));
        QCoro::waitFor(c.getProductDetails(QStringLiteral("2"), QStringLiteral("b")));
        QCoro::waitFor(c.getCount(QStringLiteral("2")));
        QCoro::waitFor(c.getSharableLink(QStringLiteral("b")));
        // Starts counting once B is complete. Zero signals at the end then means that A's three
        // answers not only left the values alone but also did not notify.
        QSignalSpy changed(&c, &ChangeNotifier::changed);
        QCoro::waitFor(std::move(detailsA));
        QCoro::waitFor(std::move(countA));
        QCoro::waitFor(std::move(linkA));

        QCOMPARE(changed.size(), 0);
        QCOMPARE(c.productDetailsModel->id, std::optional<qint64>(2));
        QCOMPARE(c.productOrderCount, std::optional<qint64>(3));
        QCOMPARE(c.productWishlistCount, std::nullopt);
        QCOMPARE(c.sharableLink, std::optional<QString>(QStringLiteral("link-b")));
        // Only B's load is recorded: its seller is user_id 4 and its product 2. Had A's answer
        // been adopted, a second pair with seller "0" would follow, as A was added by "admin".
        QCOMPARE(m_page->sellerLoads, (QList<QPair<QString, QString>>{{"4", "2"}}));
        QVERIFY(m_page->messages->toasts.isEmpty());
    }

    void counterAndLinkFailures()
    {
        // Two different failures. The counter gets an error status, which shows a toast, notifies
        // and keeps the earlier count of 4. The link gets a 200 whose JSON is an object where a
        // text is expected, which leaves the link empty.
        m_backend->onJson("GET", kCounter + "*", {{"message", "no"}}, 500);
        m_backend->onJson("GET", kShare + "*", {{"link", "not a text"}});
        ProductDetailsController &c = *m_page->controller;
        c.productOrderCount = 4;
        QSignalSpy changed(&c, &ChangeNotifier::changed);
        QCoro::waitFor(c.getCount(QStringLiteral("1")));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(c.productOrderCount, std::optional<qint64>(4));
        QCOMPARE(m_page->messages->toasts.size(), 1);
        // Drops the link before it is asked for again. The signal count stays at 1 over this call
        // and the failed request after it, so neither of them notifies.
        c.removePrevLink();
        QCoro::waitFor(c.getSharableLink(QStringLiteral("s")));
        QCOMPARE(changed.size(), 1);
        QVERIFY(!c.sharableLink);
    }

    void choicesResetTheQuantity()
    {
        ProductDetailsController &c = *m_page->controller;
        ProductDetailsModel product;
        // Two empty choice groups are enough here, because the selection starts with one index per
        // group: two groups give {0, 0}.
        product.choice_options = std::vector<ChoiceOptions>(2);
        c.initData(product, 3);
        QCOMPARE(c.quantity, 3);
        QCOMPARE(c.variantIndex, std::optional<int>(0));
        QCOMPARE(*c.variationIndex, (std::vector<int>{0, 0}));
        // Moves the quantity off 3 before each choice. Otherwise it would still be 3 from the step
        // before, and a choice that failed to reset it would go unnoticed.
        c.setQuantity(7);
        // The first argument is the quantity to return to, then the group and the option chosen in
        // it. Group 1 set to option 2 turns {0, 0} into {0, 2} and leaves group 0 as it was.
        c.setCartVariationIndex(3, 1, 2);
        QCOMPARE(*c.variationIndex, (std::vector<int>{0, 2}));
        QCOMPARE(c.quantity, 3);
        c.setQuantity(7);
        c.setCartVariantIndex(3, 1);
        QCOMPARE(c.quantity, 3);
        c.setQuantity(7);
        c.setDigitalVariationIndex(3, 1, 1);
        QCOMPARE(c.quantity, 3);
        QCOMPARE(c.digitalVariationSubIndex, 1);
    }

    void restockMarksTheRecord()
    {
        ProductDetailsController &c = *m_page->controller;
        QSignalSpy changed(&c, &ChangeNotifier::changed);
        // Without a record there is nothing to mark, yet the call still notifies. The two calls
        // after it run with a record, which brings the count to 3.
        c.updateProductRestock(QStringLiteral("Red-XL"));
        QCOMPARE(changed.size(), 1);
        c.productDetailsModel = ProductDetailsModel();
        c.updateProductRestock(QStringLiteral("Red-XL"));
        // An empty variant name adds no entry: the list keeps the one "Red-XL" and the flag stays
        // at 1.
        c.updateProductRestock(QString());
        QCOMPARE(c.productDetailsModel->is_restock_requested, std::optional<qint64>(1));
        QCOMPARE(c.productDetailsModel->restock_requested_list, QStringList{QStringLiteral("Red-XL")});
        QCOMPARE(changed.size(), 3);
    }

    void derivedValues_data()
    {
        QTest::addColumn<ProductDetailsModel>("product");
        QTest::addColumn<CartSheetChoice>("choice");
        QTest::addColumn<QString>("variantName");
        QTest::addColumn<QString>("digitalKey");
        QTest::addColumn<qint64>("stock");
        QTest::addColumn<Money>("unitPrice");
        QTest::addColumn<Money>("total");
        QTest::addColumn<bool>("badge");

        // In order: the colour index, one option index per choice group, the extension index, the
        // index of the value within it, and the quantity. This choice takes " XL " and "Cotton
        // Blend" and two pieces, so with colours the key is "Red-XL-CottonBlend" and the total 2 ×
        // 70 = 140.
        const CartSheetChoice xl{0, {1, 0}, 0, 0, 2};
        QTest::newRow("colour and options, first match") << shirt(true) << xl << "Red-XL-CottonBlend" << QString()
                                                         << qint64(4) << 70_money << 140_money << false;
        QTest::newRow("without colours") << shirt(false) << xl << "XL-CottonBlend" << QString() << qint64(0) << 60_money
                                         << 120_money << false;
        // No variation is listed for blue, so stock and price fall back to the product's own 9 and
        // 50, giving 2 × 50 = 100. The name is still built in full.
        CartSheetChoice blue = xl;
        blue.variantIndex = 1;
        QTest::newRow("no matching variation") << shirt(true) << blue << "Blue-XL-CottonBlend" << QString() << qint64(9)
                                               << 50_money << 100_money << false;
        // A group without options adds an empty part and keeps its hyphen, giving "Red-XL-". No
        // variation has that key, so the product's own figures apply, and the index 0 into the
        // empty list must do no harm.
        ProductDetailsModel noValues = shirt(true);
        (*noValues.choice_options)[1].options = QStringList();
        QTest::newRow("empty option list") << noValues << xl << "Red-XL-" << QString() << qint64(9) << 50_money << 100_money
                                           << false;
        // Index 0 and 0 give "pdf- Standard", whose two entries cost 25 and 30; the last one
        // counts. In the next row "epub" has no values, so its key ends in the hyphen and the
        // price falls back to the product's 20.
        QTest::newRow("digital: untrimmed key, last match")
            << ebook() << CartSheetChoice{0, {}, 0, 0, 1} << QString() << "pdf- Standard" << qint64(0) << 30_money << 30_money
            << false;
        QTest::newRow("digital: key without values")
            << ebook() << CartSheetChoice{0, {}, 1, 0, 1} << QString() << "epub-" << qint64(0) << 20_money << 20_money << false;
        // The shirt sets no discount of its own, so the 10 percent comes from the clearance sale:
        // 60 less 6 is 54, and two of them cost 108. The badge stays off in this case.
        ProductDetailsModel clearance = shirt(false);
        clearance.clearance_sale = ClearanceSale();
        clearance.clearance_sale->discount_amount = 10;
        clearance.clearance_sale->discount_type = QStringLiteral("percentage");
        QTest::newRow("clearance 10 % over own 0") << clearance << xl << "XL-CottonBlend" << QString() << qint64(0)
                                                   << 60_money << 108_money << false;
        // A flat 500 off a price of 60 would give -440. The discounted price stops at 0, so the
        // total is 0 as well, while the badge is shown.
        ProductDetailsModel flat = shirt(false);
        flat.discount = 500;
        flat.discount_type = QStringLiteral("flat");
        QTest::newRow("negative clamp") << flat << xl << "XL-CottonBlend" << QString() << qint64(0) << 60_money << 0_money
                                        << true;
    }

    void derivedValues()
    {
        QFETCH(ProductDetailsModel, product);
        QFETCH(CartSheetChoice, choice);
        const CartSheetValues v = cartSheetValuesFor(product, choice);
        QTEST(v.variantName, "variantName");
        QFETCH(QString, digitalKey);
        // Turns a missing key into empty text, so the physical rows can write QString() in the
        // table for "no digital key".
        QCOMPARE(v.digitalVariantKey.value_or(QString()), digitalKey);
        QTEST(v.variantStock, "stock");
        QTEST(v.variantUnitPrice, "unitPrice");
        QTEST(v.totalPrice, "total");
        QTEST(v.showsDiscountBadge, "badge");
        QVERIFY(v.discountedUnitPrice >= 0);
    }

    // A usable code is a hash followed by exactly six hex digits, and the result is those digits
    // with their case unchanged. Each other row breaks one part of this and expects no result.
    void colourCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("hex");
        QTest::newRow("usable") << "#A1b2C3" << "A1b2C3";
        QTest::newRow("short") << "#fff" << QString();
        QTest::newRow("no hash") << "FF0000" << QString();
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("not hex") << "#GG0000" << QString();
    }

    void colourCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, hex);
        QCOMPARE(colorCodeHex(code).value_or(QString()), hex);
        // The second half follows the code to the picture. The first colour gets the code under
        // test, and the colour picture is stored under "A1b2C3" without a hash, so the code must
        // be stripped before it can match.
        ProductDetailsModel p = shirt(true);
        (*p.colors_formatted)[0].code = code;
        p.images_full_url = std::vector<ImageFullUrl>(1);
        ImageFullUrl picture;
        picture.path = QStringLiteral("red.png");
        p.color_images_full_url = std::vector<ColorImagesFullUrl>{{QStringLiteral("A1b2C3"), picture}};
        const CartSheetValues v = cartSheetValuesFor(p, CartSheetChoice{0, {0, 0}, 0, 0, 1});
        // With an unusable code no colour picture is found and the path is empty. The one entry in
        // images_full_url has no path set and can't be mistaken for "red.png".
        QCOMPARE(v.picturePath, hex.isEmpty() ? QString() : QStringLiteral("red.png"));
    }

    void reviewMeanSkipsUnrated()
    {
        ProductDetailsModel p = shirt(false);
        Reviews four;
        four.rating = 4;
        Reviews five;
        five.rating = 5;
        // The middle review has no rating and is left out of both the sum and the count: (4 + 5) /
        // 2 = 4.5, where counting it would give 3. With no review list the mean is 0 and no
        // division by zero may happen.
        p.reviews = std::vector<Reviews>{four, Reviews(), five};
        QCOMPARE(cartSheetValuesFor(p, CartSheetChoice()).reviewMean, 4.5);
        p.reviews.reset();
        QCOMPARE(cartSheetValuesFor(p, CartSheetChoice()).reviewMean, 0.0);
    }

    void quantityButtons_data()
    {
        QTest::addColumn<bool>("increment");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("maxQty");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("digital");
        QTest::addColumn<int>("result"); // -1: unchanged
        QTest::addColumn<bool>("message");
        QTest::addColumn<bool>("active");
        // Minus goes down by one while above the minimum, so 5 becomes 4 with minimum 3. At a
        // minimum of 3 the quantity stays, but the button remains active and a press brings the
        // message. At 1 the button is inactive and there is no message.
        QTest::newRow("minus above minimum") << false << 5 << 9 << 3 << false << 4 << false << true;
        QTest::newRow("minus at minimum 3") << false << 3 << 9 << 3 << false << -1 << true << true;
        QTest::newRow("minus at 1") << false << 1 << 9 << 1 << false << -1 << false << false;
        QTest::newRow("minus at 1, digital") << false << 1 << 0 << 1 << true << -1 << false << false;
        // Plus stops at the stock for a physical product: 2 of 3 becomes 3, and at 3 the button is
        // inactive. A digital product ignores the stock, so 4 becomes 5 even with a stock of 0.
        QTest::newRow("plus below stock") << true << 2 << 3 << 1 << false << 3 << false << true;
        QTest::newRow("plus at stock") << true << 3 << 3 << 1 << false << -1 << false << false;
        QTest::newRow("plus digital at stock 0") << true << 4 << 0 << 1 << true << 5 << false << true;
    }

    void quantityButtons()
    {
        QFETCH(bool, increment);
        QFETCH(int, quantity);
        QFETCH(int, maxQty);
        QFETCH(int, minimum);
        QFETCH(bool, digital);
        QFETCH(int, result);
        QFETCH(bool, message);
        QFETCH(bool, active);
        const QuantityStep step = quantityStep(increment, quantity, maxQty, minimum, digital);
        QCOMPARE(step.newQuantity.value_or(-1), result);
        QCOMPARE(step.showsMinimumMessage, message);
        QCOMPARE(step.active, active);
    }

    // The bar's closed-shop rule, at a fixed moment.
    void closedShop_data()
    {
        QTest::addColumn<bool>("inHouse");
        QTest::addColumn<int>("startHours"); // from now; 9999: missing
        QTest::addColumn<int>("endHours");
        QTest::addColumn<bool>("status");
        QTest::addColumn<bool>("temporaryClose");
        QTest::addColumn<bool>("closed");
        const int missing = 9999;
        // Both kinds of shop go through the same seven cases, because they share one rule but read
        // their dates from different places. The two rows after the loop hold what differs between
        // them, which is how missing dates are taken.
        for (bool inHouse : {true, false}) {
            const char *who = inHouse ? "in-house" : "seller";
            QTest::addRow("%s: yesterday to tomorrow", who) << inHouse << -24 << 24 << true << false << true;
            // The dates have some slack at both ends. A shop counts as closed 10 hours after its
            // vacation ended but not 30, and 20 hours before it starts but not 30.
            QTest::addRow("%s: end 10 h past", who) << inHouse << -48 << -10 << true << false << true;
            QTest::addRow("%s: end 30 h past", who) << inHouse << -48 << -30 << true << false << false;
            QTest::addRow("%s: start 20 h ahead", who) << inHouse << 20 << 48 << true << false << true;
            QTest::addRow("%s: start 30 h ahead", who) << inHouse << 30 << 48 << true << false << false;
            QTest::addRow("%s: status off", who) << inHouse << -24 << 24 << false << false << false;
            // The vacation is switched off and its start is 30 hours away, so neither could close
            // the shop. The temporary close does it alone.
            QTest::addRow("%s: temporary close", who) << inHouse << 30 << 48 << false << true << true;
        }
        // For a seller, a missing end date means there is no vacation to apply, and the shop is
        // open. For the in-house shop, missing dates count as the present moment, which falls
        // inside the vacation and closes it.
        QTest::addRow("seller: vacation without end") << false << -24 << missing << true << false << false;
        QTest::addRow("in-house: missing dates are now") << true << missing << missing << true << false << true;
    }

    void closedShop()
    {
        QFETCH(bool, inHouse);
        QFETCH(int, startHours);
        QFETCH(int, endHours);
        QFETCH(bool, status);
        QFETCH(bool, temporaryClose);
        const QDateTime now(QDate(2026, 6, 10), QTime(12, 0), Qt::UTC);
        // Turns an offset from the fixed noon into the ISO text the models hold, so -24 becomes
        // noon of the day before. The marker 9999 becomes no date at all.
        auto date = [&](int hours) -> std::optional<QString> {
            if (hours == 9999)
                return std::nullopt;
            return now.addSecs(qint64(hours) * 3600).toString(Qt::ISODate);
        };
        ProductDetailsModel product;
        ConfigModel config;
        // The in-house state lives in the configuration, the seller's in the shop inside the
        // product. Each branch fills just its own source, so a rule that read the wrong one would
        // find nothing there.
        if (inHouse) {
            product.added_by = QStringLiteral("admin");
            InhouseVacationAdd vacation;
            vacation.status = status ? 1 : 0;
            vacation.vacation_start_date = date(startHours);
            vacation.vacation_end_date = date(endHours);
            config.inhouse_vacation_add = vacation;
            InhouseTemporaryClose close;
            close.status = temporaryClose ? 1 : 0;
            config.inhouse_temporary_close = close;
        } else {
            product.added_by = QStringLiteral("seller");
            Shop shop;
            shop.vacationStartDate = date(startHours);
            shop.vacationEndDate = date(endHours);
            shop.vacationStatus = status;
            shop.temporaryClose = temporaryClose;
            product.seller = Seller();
            product.seller->shop = shop;
        }
        QTEST(shopClosedStateFor(product, &config, now).isClosed(), "closed");
        // With no configuration loaded, the in-house shop counts as open. The seller case is left
        // out, since its dates travel with the product.
        if (inHouse)
            QVERIFY(!shopClosedStateFor(product, nullptr, now).isClosed());
    }

    void stockTest_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("stock");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("result");
        // A physical product needs at least its minimum order quantity in stock: 3 under 5 is out
        // of stock, while 5 of 5 proceeds. Digital products skip the comparison. An unknown type
        // below its minimum gives stop, a result of its own and not the out-of-stock one.
        QTest::newRow("physical 3 under minimum 5") << "physical" << 3 << 5 << int(StockTest::outOfStock);
        QTest::newRow("physical at minimum") << "physical" << 5 << 5 << int(StockTest::proceed);
        QTest::newRow("digital at 0") << "digital" << 0 << 1 << int(StockTest::proceed);
        QTest::newRow("other type under minimum") << "service" << 0 << 1 << int(StockTest::stop);
    }

    void stockTest()
    {
        QFETCH(QString, type);
        QFETCH(int, stock);
        QFETCH(int, minimum);
        ProductDetailsModel p;
        p.product_type = type;
        p.current_stock = stock;
        p.minimum_order_qty = minimum;
        QTEST(int(stockTestFor(p, cartSheetValuesFor(p, CartSheetChoice{0, {}, 0, 0, minimum}))), "result");
    }

    void bodyOfTheChoice()
    {
        ProductDetailsModel p = shirt(true);
        p.id = 101;
        // The chosen colour is blue, for which no variation exists. The body must still carry the
        // colour's name and code, since those come from the colour list and not from the matched
        // variation.
        const CartSheetValues v = cartSheetValuesFor(p, CartSheetChoice{1, {1, 0}, 0, 0, 2});
        const CartModelBody body = cartBodyFor(p, v, 2);
        QCOMPARE(body.id, 101);
        QCOMPARE(body.colorName, QStringLiteral("Blue"));
        QCOMPARE(body.color, QStringLiteral("#0000ff"));
        QCOMPARE(body.quantity, 2);
        // Both digital fields stay unset for a physical product. For the book further down they
        // hold the untrimmed key and 30, the price of the last matching entry.
        QVERIFY(!body.variant_key);
        QVERIFY(!body.digital_variation_price);
        const CartModelBody plain = cartBodyFor(shirt(false), cartSheetValuesFor(shirt(false), CartSheetChoice()), 1);
        QVERIFY(plain.colorName.isEmpty());
        const ProductDetailsModel book = ebook();
        const CartModelBody digital = cartBodyFor(book, cartSheetValuesFor(book, CartSheetChoice()), 1);
        QCOMPARE(digital.variant_key, std::optional<QString>(QStringLiteral("pdf- Standard")));
        QCOMPARE(digital.digital_variation_price, std::optional<Money>(30));
    }

    void restockArea()
    {
        ProductDetailsModel p = shirt(false);
        // Selects "XL-CottonBlend", whose variation has stock 0, so the restock action takes the
        // place of the buttons. The book at the end also has stock 0 but keeps its buttons, being
        // digital.
        const CartSheetChoice plainChoice{0, {1, 0}, 0, 0, 1};
        QCOMPARE(actionsFor(p, cartSheetValuesFor(p, plainChoice)), CartSheetActions::restock);
        QVERIFY(!restockAlreadyRequested(p, cartSheetValuesFor(p, plainChoice)));
        p.is_restock_requested = 1;
        // The request is remembered per variant name. With "XL-CottonBlend" in the list that
        // choice counts as requested, while the choice of the first size, "M-CottonBlend", does
        // not, although the flag on the product is set for both.
        p.restock_requested_list = QStringList{QStringLiteral("XL-CottonBlend")};
        QVERIFY(restockAlreadyRequested(p, cartSheetValuesFor(p, plainChoice)));
        QVERIFY(!restockAlreadyRequested(p, cartSheetValuesFor(p, CartSheetChoice{0, {0, 0}, 0, 0, 1})));
        ProductDetailsModel book = ebook();
        QCOMPARE(actionsFor(book, cartSheetValuesFor(book, CartSheetChoice())), CartSheetActions::buttons);
    }

    void checkoutValues()
    {
        CartModel line;
        line.price = 100;
        line.discount = 10;
        line.tax = 5;
        line.tax_model = QStringLiteral("exclude");
        line.quantity = 2;
        line.shipping_cost = 7;
        line.product_type = QStringLiteral("physical");
        FreeDeliveryOrderAmount free;
        free.shipping_cost_saved = 7;
        line.free_delivery_order_amount = free;
        const CheckoutArgs v = checkoutValuesFor(line, 3);
        // Worked for two pieces: (100 - 10) × 2 = 180, the discount 10 × 2 = 20 and the tax 5 × 2
        // = 10. The shipping is the 3 passed in; the line's own cost of 7 and the 7 saved add
        // nothing to it.
        QCOMPARE(v, (CheckoutArgs{180, 3, 20, 10, false, true, 2}));
        // An included tax is already within the price, so the separate tax becomes 0 while the
        // amount stays at 180. With no shipping cost and no free-delivery entry on the line, the
        // shipping value is just the 0 passed in.
        line.tax_model = QStringLiteral("include");
        line.free_delivery_order_amount.reset();
        line.shipping_cost.reset();
        line.product_type = QStringLiteral("digital");
        QCOMPARE(checkoutValuesFor(line, 0), (CheckoutArgs{180, 0, 20, 0, true, false, 2}));
    }

    void buyNowAnswers()
    {
        const Json cart = {{"id", 1},         {"product_id", 101}, {"seller_id", 4},
                           {"price", 100},    {"quantity", 2},     {"discount", 10},
                           {"tax", 5},        {"tax_model", "exclude"},
                           {"product_type", "physical"},           {"shipping_cost", 7},
                           {"free_delivery_order_amount", {{"status", 1}, {"shipping_cost_saved", 7}}}};
        // Parses the text again, so the readers get the same kind of document an answer would
        // give. Each result is kept in a named variable because its root is read afterwards.
        auto doc = [](const Json &json) { return *JsonDocument::parse(QByteArray::fromStdString(json.dump())); };

        const JsonDocument ready = doc({{"status", 1}, {"message", "ok"}, {"cart", cart}});
        BuyNowNext next = readBuyNowAnswer(ready.root(), nullptr);
        QCOMPARE(int(next.kind), int(BuyNowNext::Kind::checkout));
        QCOMPARE(next.checkout, (CheckoutArgs{180, 0, 20, 10, false, true, 2}));

        // One cost is a number and the other a text, and the list has to be readable with both.
        const Json methods = Json::array({{{"id", 1}, {"title", "Road"}, {"cost", 5}, {"duration", "3 days"}},
                                          {{"id", 2}, {"title", "Air"}, {"cost", "9.5"}, {"duration", "1 day"}}});
        const JsonDocument choose = doc({{"status", 2}, {"shipping_method_list", methods}});
        next = readBuyNowAnswer(choose.root(), nullptr);
        QCOMPARE(int(next.kind), int(BuyNowNext::Kind::chooseShipping));
        QCOMPARE(next.methods.size(), size_t(2));
        QCOMPARE(next.methods[1].id, std::optional<qint64>(2));

        // The answer to a shipping choice carries the cost beside the cart, here as the text "3".
        // It becomes the shipping value of 3, where the same cart without it gave 0 above.
        const JsonDocument chosen = doc({{"status", 1}, {"cart", cart}, {"cart_shipping_cost", "3"}});
        next = readShippingChoiceAnswer(chosen.root(), nullptr);
        QCOMPARE(next.checkout, (CheckoutArgs{180, 3, 20, 10, false, true, 2}));

        // The status promises something that the rest of the answer fails to deliver: a cart that
        // is text, a method list that is a number, a cost that is no number. These must come out
        // as unreadable, apart from a refusal with status 0, which asks for no next step.
        for (const Json &bad : {Json{{"status", 1}, {"cart", "x"}}, Json{{"status", 2}, {"shipping_method_list", 3}},
                                Json{{"status", 1}, {"cart", cart}, {"cart_shipping_cost", "lots"}}}) {
            const JsonDocument d = doc(bad);
            const BuyNowNext n = bad.contains("cart_shipping_cost") ? readShippingChoiceAnswer(d.root(), nullptr)
                                                                    : readBuyNowAnswer(d.root(), nullptr);
            QCOMPARE(int(n.kind), int(BuyNowNext::Kind::unreadable));
        }
        const JsonDocument refused = doc({{"status", 0}, {"message", "no"}});
        QCOMPARE(int(readBuyNowAnswer(refused.root(), nullptr).kind), int(BuyNowNext::Kind::nothing));
    }

    // The sheet's choice as the cart sends it: option keys untrimmed between the shipping
    // keys and "color", no "color" without a colour, the digital keys last.
    void bodiesOnTheWire_data()
    {
        QTest::addColumn<ProductDetailsModel>("product");
        QTest::addColumn<CartSheetChoice>("choice");
        QTest::addColumn<QByteArray>("body");
        ProductDetailsModel withColors = shirt(true);
        withColors.id = 101;
        // The bodies are compared byte for byte, so the order of keys and the spacing count. The
        // options are sent under their group names, and "variant" is null even though the choice
        // matches a variation.
        QTest::newRow("colour and options")
            << withColors << CartSheetChoice{0, {1, 0}, 0, 0, 2}
            << QByteArray("{\"id\":101,\"guest_id\":\"g-5\",\"variant\":null,\"quantity\":2,\"buy_now\":0,"
                          "\"shipping_method_exist\":null,\"shipping_method_id\":null,\"choice_1\":\" XL \","
                          "\"choice_2\":\"Cotton Blend\",\"color\":\"#FF0000\"}");
        ProductDetailsModel plain = shirt(false);
        plain.id = 102;
        QTest::newRow("no colour") << plain << CartSheetChoice{0, {0, 0}, 0, 0, 1}
                                   << QByteArray("{\"id\":102,\"guest_id\":\"g-5\",\"variant\":null,\"quantity\":1,\"buy_now\":0,"
                                                 "\"shipping_method_exist\":null,\"shipping_method_id\":null,"
                                                 "\"choice_1\":\" M \",\"choice_2\":\"Cotton Blend\"}");
        ProductDetailsModel book = ebook();
        book.id = 150;
        // The book has no choice groups, so the digital keys follow the shipping keys directly.
        // The price is the 30 of the last matching entry, written as 30.0.
        QTest::newRow("digital") << book << CartSheetChoice{0, {}, 0, 0, 1}
                                 << QByteArray("{\"id\":150,\"guest_id\":\"g-5\",\"variant\":null,\"quantity\":1,\"buy_now\":0,"
                                               "\"shipping_method_exist\":null,\"shipping_method_id\":null,"
                                               "\"variant_key\":\"pdf- Standard\",\"digital_variation_price\":30.0}");
    }

    void bodiesOnTheWire()
    {
        QFETCH(ProductDetailsModel, product);
        QFETCH(CartSheetChoice, choice);
        m_backend->onJson("POST", QStringLiteral("/api/v1/cart/add"), Json{{"status", 1}, {"message", "Added"}});
        // Answers the reload that follows a successful add. An empty list is enough, as the cart's
        // contents are not looked at here.
        m_backend->onJson("GET", QStringLiteral("/api/v1/cart"), Json::array());
        // The cart gets a client with a settings file of its own, so it does not write to the one
        // the page uses. The fixed guest id makes the expected bodies predictable.
        const ClientUnderTest cartClient(m_backend->baseUrl(), m_dir->filePath("cart-settings.json"));
        CartController cart(std::make_shared<CartService>(std::make_shared<CartRepository>(
                                cartClient.dio, [] { return QStringLiteral("g-5"); })),
                            m_page->messages);
        const CartSheetValues values = cartSheetValuesFor(product, choice);
        // Adding to the cart presumes that the stock test lets the choice through, so a row that
        // would be stopped there is caught before its body is compared.
        QCOMPARE(stockTestFor(product, values) == StockTest::proceed, true);
        // The option texts are looked up from the groups and the chosen indices together. The book
        // has no groups, so an empty list goes with its empty index list.
        QCoro::waitFor(cart.addToCartAPI(cartBodyFor(product, values, choice.quantity),
                                         product.choice_options.value_or(std::vector<ChoiceOptions>()),
                                         choice.variationIndex));
        const QList<RecordedRequest> sent = m_backend->requestsTo(QStringLiteral("/api/v1/cart/add"));
        QCOMPARE(sent.size(), 1);
        QTEST(sent.constFirst().body, "body");
        // The cart reloads after an add: let it settle before the test's home goes.
        QTRY_COMPARE(m_backend->countTo(QStringLiteral("/api/v1/cart")), 1);
        QTRY_VERIFY(!cart.isLoading);
        // Waits for database work that is already queued, so that none of it is still running when
        // the local cart and the test's folder go away.
        QCoro::waitFor(database().barrier());
    }

private:
    // Made new in init and released in cleanup, so a test can use it without a check and must not
    // keep a pointer into it.
    std::unique_ptr<PageUnderTest> m_page;
};

// Supplies the program's main function. The class with its Q_OBJECT macro is defined in this
// source and not in a header, so the generated moc code has to be included after it for the slots
// to be found.
QORVEL_TEST_MAIN(TestProductDetails)
#include "tst_product_details.moc"
