/*
 * Drives the search controller over its service and repository against a scripted HTTP backend,
 * then checks both the exact bytes sent and the state left behind. A test first scripts the
 * backend's answers, then builds a SearchUnderTest and runs the controller's coroutines to their
 * end with QCoro::waitFor. Tests of overlapping requests keep the first task unawaited, start a
 * second one, and await the first only afterwards, so the late answer has arrived before the
 * checks. The history and settings tests open the same settings path several times, each time
 * after the previous user of it is destroyed. The backend belongs to one test run, started in init
 * and stopped in cleanup.
 */
#include "controller_fixture.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/search_product/domain/repositories/search_product_repository.h"
#include "features/search_product/domain/services/search_product_service.h"
#include "helper/json_full.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

namespace {

// The same constant scripts a route and later looks up the requests recorded for it, so a changed
// path stays consistent within a test.
const QString kFilter = QStringLiteral("/api/v1/products/filter");
const QString kSuggestion = QStringLiteral("/api/v1/products/suggestion-product");
const QString kAuthors = QStringLiteral("/api/v1/products/digital-author-list");
const QString kHouses = QStringLiteral("/api/v1/products/digital-publishing-house-list");

Json product(int id)
{
    return {{"id", id}, {"name", "Product " + std::to_string(id)}, {"unit_price", 10.0}};
}

// One page of a result of `total` products, ids counted from `first`.
Json resultPage(int offset, int total, int first, double minPrice = 5.0, double maxPrice = 900.0)
{
    // The limit is text here, while firstPageWithoutProducts answers with the number 20, so the
    // controller is fed both forms.
    Json page = {{"total_size", total}, {"limit", "20"}, {"offset", offset}, {"min_price", minPrice}, {"max_price", maxPrice},
                 {"products", Json::array()}};
    // Pages hold 20 products. With a total of 45, page 3 gets min(20, 45 - 40) = 5, and page 4
    // gets 45 - 60 = -15, which the max turns into an empty page.
    const int count = std::max(0, std::min(20, total - (offset - 1) * 20));
    // Ids run on across pages: with `first` 1000, page 2 starts at 1020. Tests tell by the ids
    // which query and which page a product came from.
    for (int i = 0; i < count; ++i)
        page["products"].push_back(product(first + (offset - 1) * 20 + i));
    return page;
}

// No result and a result without a product list both give an empty list. A product without an id
// shows up as -1 instead of vanishing, so a comparison still notices it.
QList<qint64> productIds(const std::optional<ProductModel> &model)
{
    QList<qint64> ids;
    if (model && model->products) {
        for (const Product &p : *model->products)
            ids << p.id.value_or(-1);
    }
    return ids;
}

// The client, the settings and the messages come from the base, which is built before this
// constructor's body uses them. Members are destroyed in reverse order, so the controller goes
// before the repository and both go before the base.
struct SearchUnderTest : ClientUnderTest
{
    std::shared_ptr<SearchProductRepository> repository;
    std::unique_ptr<SearchProductController> controller;

    SearchUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        repository = std::make_shared<SearchProductRepository>(dio, settings);
        controller = std::make_unique<SearchProductController>(std::make_shared<SearchProductService>(repository),
                                                               messages);
    }
};

} // namespace

// Qt Test calls init and cleanup around every test function, and around every data row of
// bodyBytes as well.
class TestSearchProduct : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void bodyBytes_data();
    void bodyBytes();
    void emptyQueryKeepsTheField();
    void suggestionQueryIsEncoded();
    void suggestionsDropNamelessAndOlderAnswers();
    void authorListsBySeller();
    void authorTicks();
    void firstPageWithoutProducts();
    void failedSearchToastsAndKeepsTheResult();
    void pagingRepeatsTheFirstPagesRequest();
    void oldQueryPageAfterNewFirstPage();
    void firstPagesAnsweredOutOfOrder();
    void historySurvivesReopening();
    void stringListRoundTrips();
    void sortAndBadges();

private:
};

void TestSearchProduct::init()
{
    // A failure here makes Qt Test skip the test function, so no test goes on to use a backend
    // that did not start. bodyBytes counts exactly one request in each row, so records must not
    // carry over from the row before.
    QVERIFY(startBackend());
}

void TestSearchProduct::cleanup() { stopBackend(); }

void TestSearchProduct::bodyBytes_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("productType");
    QTest::addColumn<bool>("withFilters");
    QTest::addColumn<QByteArray>("expected");

    // The tail shared by searches without filters: unset lists are sent as the text "[]", while an
    // unset sort and unset prices are sent as null. The rows add the search text in front and the
    // product type behind.
    const QByteArray omitted = R"("category":"[]","brand":"[]","product_authors":"[]","publishing_houses":"[]",)"
                               R"("sort_by":null,"price_min":null,"price_max":null,"limit":"20","offset":1,)"
                               R"("guest_id":"1","product_type":)";
    // The query travels as Base64 of its UTF-8 bytes: the four Arabic letters are eight bytes,
    // which give the twelve characters expected here.
    QTest::newRow("arabic, all") << QStringLiteral("هاتف") << 0 << false
                                 << QByteArray(R"({"search":"2YfYp9iq2YE=",)") + omitted + R"("all"})";
    // An empty query is still sent, as an empty string, not left out or made null.
    QTest::newRow("empty, physical") << QString() << 1 << false
                                     << QByteArray(R"({"search":"",)") + omitted + R"("physical"})";
    QTest::newRow("digital") << QStringLiteral("a") << 2 << false
                             << QByteArray(R"({"search":"YQ==",)") + omitted + R"("digital"})";
    // Index 0 is "all" and 1 is "physical"; 7 stands for an index outside the known ones and must
    // give "digital" just as 2 does.
    QTest::newRow("other type is digital") << QStringLiteral("a") << 7 << false
                                           << QByteArray(R"({"search":"YQ==",)") + omitted + R"("digital"})";
    // Id lists become JSON text inside a string and keep the order given, so 9,4 is not sorted.
    // The authors are left unset to show that one missing list stays "[]" beside filled ones.
    // Prices pass through as the strings they were.
    QTest::newRow("filters") << QStringLiteral("ab") << 0 << true
                             << QByteArray(R"({"search":"YWI=","category":"[3,301,302]","brand":"[7]",)"
                                           R"("product_authors":"[]","publishing_houses":"[9,4]",)"
                                           R"("sort_by":"low-high","price_min":"0.0","price_max":"1000000.0",)"
                                           R"("limit":"20","offset":1,"guest_id":"1","product_type":"all"})");
}

void TestSearchProduct::bodyBytes()
{
    QFETCH(QString, query);
    QFETCH(int, productType);
    QFETCH(bool, withFilters);
    QFETCH(QByteArray, expected);

    m_backend->onJson("POST", kFilter, resultPage(1, 1, 1));
    SearchUnderTest search(m_backend->baseUrl(), settingsPath());
    // The type is part of the request body, so it has to be set before the search starts.
    search.controller->setProductTypeIndex(productType, false);
    SearchFilters filters;
    if (withFilters) {
        filters.categoryIds = QList<qint64>{3, 301, 302};
        filters.brandIds = QList<qint64>{7};
        filters.publishingIds = QList<qint64>{9, 4};
        filters.sort = QStringLiteral("low-high");
        filters.priceMin = QStringLiteral("0.0");
        filters.priceMax = QStringLiteral("1000000.0");
    }
    QCoro::waitFor(search.controller->searchProduct(1, query, filters));
    QCOMPARE(m_backend->countTo(kFilter), 1);
    // Raw bytes are compared, not parsed JSON, so a change in key order, spacing or number format
    // fails the test too.
    QCOMPARE(m_backend->requestsTo(kFilter).first().body, expected);
}

void TestSearchProduct::emptyQueryKeepsTheField()
{
    m_backend->onJson("POST", kFilter, resultPage(1, 1, 1));
    SearchUnderTest search(m_backend->baseUrl(), settingsPath());
    search.controller->setSearchText(QStringLiteral("typed"));
    // A search with an empty query must not wipe what the user typed; one with a text replaces it,
    // as the next search shows.
    QCoro::waitFor(search.controller->searchProduct(1, QString()));
    QCOMPARE(search.controller->searchText(), QStringLiteral("typed"));
    QCoro::waitFor(search.controller->searchProduct(1, QStringLiteral("new")));
    QCOMPARE(search.controller->searchText(), QStringLiteral("new"));

    // The field built last holds the text; once it is gone, the controller's copy does.
    auto *field = new QObject;
    // A plain QObject with a dynamic "text" property is enough, because the controller is handed a
    // QObject and no particular widget type.
    field->setProperty("text", QStringLiteral("in field"));
    search.controller->attachSearchField(field);
    QCOMPARE(search.controller->searchText(), QStringLiteral("in field"));
    search.controller->setSearchText(QStringLiteral("set"));
    // Setting the text writes through to the attached field, so the field and the controller's
    // copy agree before the field is deleted.
    QCOMPARE(field->property("text").toString(), QStringLiteral("set"));
    // The controller does not own the field and has to notice its end; reading the text through a
    // stale pointer would be undefined behaviour.
    delete field;
    QCOMPARE(search.controller->searchText(), QStringLiteral("set"));
}

void TestSearchProduct::suggestionQueryIsEncoded()
{
    m_backend->onJson("GET", kSuggestion, Json{{"products", Json::array()}});
    SearchUnderTest search(m_backend->baseUrl(), settingsPath());
    // The ampersand would end the name parameter and a plus may be read as a space, so both need
    // escaping, as do the space and the Arabic letter.
    QCoro::waitFor(search.controller->getSuggestionProductName(QStringLiteral("T&C+1 ش")));
    QCOMPARE(m_backend->countTo(kSuggestion), 1);
    // The doubled ampersand before offset is part of the expected query: the comparison is with
    // the raw text, so tidying it up in the repository fails here.
    QCOMPARE(m_backend->requestsTo(kSuggestion).first().rawQuery,
             QStringLiteral("guest_id=1&name=T%26C%2B1%20%D8%B4&limit=10&&offset=1"));
    // A percent sign must itself become %25, or the server would take it for the start of an
    // escape; a bare # would cut the query off as a fragment.
    QCoro::waitFor(search.controller->getSuggestionProductName(QStringLiteral("50% #1")));
    QCOMPARE(m_backend->requestsTo(kSuggestion).last().rawQuery,
             QStringLiteral("guest_id=1&name=50%25%20%231&limit=10&&offset=1"));
}

void TestSearchProduct::suggestionsDropNamelessAndOlderAnswers()
{
    // The answer depends on the name asked for: "slow" is held back 400 ms, "bad" fails with an
    // HTML page, and any other name gets three products of which the second has no name.
    m_backend->on("GET", kSuggestion, [](const RecordedRequest &request) {
        const QString name = request.queryValue(QStringLiteral("name"));
        if (name == QLatin1String("slow")) {
            FakeResponse slow = FakeResponse::json(Json{{"products", {{{"id", 1}, {"name", "Slow"}}}}});
            slow.delayMs = 400;
            return slow;
        }
        if (name == QLatin1String("bad"))
            return FakeResponse::text("<html>oops</html>", 500, "text/html");
        return FakeResponse::json(Json{{"products",
                                        {{{"id", 1}, {"name", "Table"}}, {{"id", 2}}, {{"id", 3}, {"name", "Tablet"}}}}});
    });
    SearchUnderTest search(m_backend->baseUrl(), settingsPath());
    // A QCoro task runs at once up to its first suspension, so this search is under way before the
    // one for "tab" starts. Holding the task keeps it for the await below.
    QCoro::Task<void> slow = search.controller->getSuggestionProductName(QStringLiteral("slow"));
    QCoro::waitFor(search.controller->getSuggestionProductName(QStringLiteral("tab")));
    // Waiting for the older search makes sure its answer has come in; without this the checks
    // could pass merely because it was still on its way.
    QCoro::waitFor(std::move(slow));
    QCOMPARE(search.controller->suggestionNames, (QStringList{QStringLiteral("Table"), QStringLiteral("Tablet")}));
    // The nameless product is dropped from the model as well as from the names, so both lists keep
    // the same positions: index 1 is "Tablet" in one and id 3 in the other.
    QCOMPARE(search.controller->suggestionModel->products->size(), size_t(2));
    QCOMPARE(search.controller->suggestionModel->products->at(1).id, std::optional<qint64>(3));

    // A failed suggestion request keeps the previous suggestions and shows no error message,
    // unlike a failed search, which reports one.
    QCoro::waitFor(search.controller->getSuggestionProductName(QStringLiteral("bad")));
    QCOMPARE(search.controller->suggestionNames.size(), 2);
    QVERIFY(search.messages->errorTexts().isEmpty());
}

void TestSearchProduct::authorListsBySeller()
{
    const Json authors = Json::array({{{"id", 1}, {"name", "A"}, {"created_at", nullptr}, {"updated_at", nullptr}},
                                      {{"id", 2}, {"name", "B"}}});
    m_backend->onJson("GET", kAuthors, authors);
    m_backend->onJson("GET", kHouses, Json::array({{{"id", 5}, {"name", "House"}}}));
    SearchUnderTest search(m_backend->baseUrl(), settingsPath());

    QCoro::waitFor(search.controller->getAuthorList(std::nullopt));
    // Without a seller the parameter is still sent, with the literal text "null" as its value.
    QCOMPARE(m_backend->requestsTo(kAuthors).last().rawQuery, QStringLiteral("guest_id=1&seller_id=null"));
    QVERIFY(search.controller->authorList && search.controller->authorList->size() == 2);
    QVERIFY(!search.controller->sellerAuthorList);

    // A seller's list and the general list are held apart: loading one for seller 12 must leave
    // the general one unset, and the reverse holds for the authors above.
    QCoro::waitFor(search.controller->getPublishingHouseList(12));
    QCOMPARE(m_backend->requestsTo(kHouses).last().rawQuery, QStringLiteral("guest_id=1&seller_id=12"));
    QVERIFY(search.controller->sellerPublishingHouseList && search.controller->sellerPublishingHouseList->size() == 1);
    QVERIFY(!search.controller->publishingHouseList);

    // A wrong type fails the read: the list stays.
    m_backend->onJson("GET", kAuthors, Json::array({{{"id", "one"}}}));
    QCoro::waitFor(search.controller->getAuthorList(std::nullopt));
    QCOMPARE(search.controller->authorList->size(), size_t(2));

    const AuthorModel author = search.controller->authorList->at(0);
    // Null dates are written out as null instead of being left out, and the key order is part of
    // the comparison.
    QCOMPARE(QByteArray::fromStdString(author.toJson().dump()),
             QByteArray(R"({"id":1,"name":"A","created_at":null,"updated_at":null})"));

    // Clearing leaves an empty list, not an unset one, so code that tells "not loaded" from
    // "nothing there" sees a difference.
    search.controller->clearSellerAuthorHouse();
    QVERIFY(search.controller->sellerPublishingHouseList && search.controller->sellerPublishingHouseList->empty());
}

void TestSearchProduct::authorTicks()
{
    m_backend->onJson("GET", kAuthors, Json::array({{{"id", 1}}, {{"id", 2}}, {{"id", 3}}}));
    SearchUnderTest search(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(search.controller->getAuthorList(std::nullopt));
    // The same three authors are loaded twice, into the general and the seller's list, so that
    // ticks in one can be seen not to touch the other.
    QCoro::waitFor(search.controller->getAuthorList(4));
    search.controller->checkedToggleAuthors(2, false);
    search.controller->checkedToggleAuthors(0, false);
    search.controller->checkedToggleAuthors(1, true);
    // The first argument is a row, not an id: rows 2 and 0 of the general list give ids 3 and 1,
    // in the order they were ticked. The call with true went to the seller's list, where row 1 is
    // id 2.
    QCOMPARE(search.controller->selectedAuthorIds, (QList<qint64>{3, 1}));
    QCOMPARE(search.controller->sellerSelectedAuthorIds, (QList<qint64>{2}));
    // A second call for the same row takes the tick back, both in the id list and on the row
    // itself.
    search.controller->checkedToggleAuthors(2, false);
    QCOMPARE(search.controller->selectedAuthorIds, (QList<qint64>{1}));
    QVERIFY(!search.controller->authorList->at(2).isChecked);
    search.controller->checkedToggleAuthors(9, false); // out of range: nothing
    QCOMPARE(search.controller->selectedAuthorIds, (QList<qint64>{1}));
}

void TestSearchProduct::firstPageWithoutProducts()
{
    m_backend->onJson("POST", kFilter, resultPage(1, 30, 1, 2.0, 50.0));
    SearchUnderTest search(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(search.controller->searchProduct(1, QStringLiteral("a")));
    QCOMPARE(search.controller->maxFilterValue, 50.0);

    // A later page without products leaves the result as it was.
    m_backend->onJson("POST", kFilter, Json{{"total_size", 30}, {"limit", 20}, {"offset", 2}});
    // This answer has no products key at all, which differs from an empty array. The 20 products
    // of page 1 stay.
    QCoro::waitFor(search.controller->searchProduct(2, QString()));
    QCOMPARE(productIds(search.controller->searchedProduct).size(), 20);

    // A first page without products leaves no result; a missing end keeps its value.
    m_backend->onJson("POST", kFilter, Json{{"total_size", 0}, {"limit", 20}, {"offset", 1}, {"min_price", 1.0}});
    // Only min_price is in this answer, so the upper end must still be the 50 from the first
    // search.
    QCoro::waitFor(search.controller->searchProduct(1, QStringLiteral("b")));
    QVERIFY(!search.controller->searchedProduct);
    // Loading has to end on this path too, even though there is no result to show.
    QVERIFY(!search.controller->isLoading);
    QCOMPARE(search.controller->maxFilterValue, 50.0);
}

void TestSearchProduct::failedSearchToastsAndKeepsTheResult()
{
    m_backend->onJson("POST", kFilter, resultPage(1, 3, 1));
    SearchUnderTest search(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(search.controller->searchProduct(1, QStringLiteral("a")));
    m_backend->on("POST", kFilter, [](const RecordedRequest &) {
        return FakeResponse::text("<html>Bad gateway</html>", 502, "text/html");
    });
    QCoro::waitFor(search.controller->searchProduct(1, QStringLiteral("b")));
    // The failed first page of "b" leaves the products of "a" in place, ends the loading and
    // reports exactly one error.
    QCOMPARE(productIds(search.controller->searchedProduct), (QList<qint64>{1, 2, 3}));
    QVERIFY(!search.controller->isLoading);
    QCOMPARE(search.messages->errorTexts().size(), 1);
}

void TestSearchProduct::pagingRepeatsTheFirstPagesRequest()
{
    m_backend->on("POST", kFilter, [](const RecordedRequest &request) {
        // The page asked for is echoed back in the answer's offset, so the controller's stored
        // offset can be checked at the end.
        return FakeResponse::json(resultPage(int(request.json()["offset"].get<int>()), 45, 1));
    });
    SearchUnderTest search(m_backend->baseUrl(), settingsPath());
    SearchFilters filters;
    filters.categoryIds = QList<qint64>{4};
    filters.sort = QStringLiteral("a-z");
    filters.priceMin = QStringLiteral("1.0");
    filters.priceMax = QStringLiteral("90.0");
    QCoro::waitFor(search.controller->searchProduct(1, QStringLiteral("phone"), filters));
    // Both the text and the product type change after page 1. Later pages must ignore this and
    // repeat page 1's request, or one list would mix two searches.
    search.controller->setSearchText(QStringLiteral("something else typed"));
    search.controller->setProductTypeIndex(2, false);
    // 45 products fill two pages and leave 5 for the third, so pages 4 and 5 come back with empty
    // product arrays.
    for (int page = 2; page <= 5; ++page)
        QCoro::waitFor(search.controller->searchProduct(page, QString()));

    const QList<RecordedRequest> sent = m_backend->requestsTo(kFilter);
    QCOMPARE(sent.size(), 5);
    // Only the offset may differ from the first request. It is checked on its own, sent[1] being
    // page 2, and then removed so that the rest can be compared as text.
    for (int i = 1; i < sent.size(); ++i) {
        Json first = sent[0].json();
        Json later = sent[i].json();
        QCOMPARE(later["offset"].get<int>(), i + 1);
        first.erase("offset");
        later.erase("offset");
        QCOMPARE(QByteArray::fromStdString(later.dump()), QByteArray::fromStdString(first.dump()));
    }
    QList<qint64> expected;
    for (int id = 1; id <= 45; ++id)
        expected << id;
    // Each id appears once and in order: the pages were appended without gaps or repeats, and the
    // two empty ones added nothing. The offset still moves on to 5.
    QCOMPARE(productIds(search.controller->searchedProduct), expected);
    QCOMPARE(search.controller->searchedProduct->offset, qint64(5));
}

void TestSearchProduct::oldQueryPageAfterNewFirstPage()
{
    m_backend->on("POST", kFilter, [](const RecordedRequest &request) {
        const Json body = request.json();
        const bool old = body["search"] == "b2xk"; // "old"
        // Old products count from 1 and new ones from 1000, so the first id tells whose result is
        // held.
        FakeResponse response = FakeResponse::json(resultPage(body["offset"].get<int>(), 45, old ? 1 : 1000));
        if (old && body["offset"] == 2)
            response.delayMs = 400;
        return response;
    });
    SearchUnderTest search(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(search.controller->searchProduct(1, QStringLiteral("old")));
    // Page 2 of the old query is asked for but held back 400 ms, while the new query's first page
    // is asked for and answered.
    QCoro::Task<void> oldPage = search.controller->searchProduct(2, QString());
    QCoro::waitFor(search.controller->searchProduct(1, QStringLiteral("new")));
    QCoro::waitFor(std::move(oldPage));
    const QList<qint64> ids = productIds(search.controller->searchedProduct);
    // Had the late page been appended, there would be 40 products, the last 20 with ids 21 to 40.
    QCOMPARE(ids.size(), 20);
    QCOMPARE(ids.first(), qint64(1000));
}

void TestSearchProduct::firstPagesAnsweredOutOfOrder()
{
    m_backend->on("POST", kFilter, [](const RecordedRequest &request) {
        const Json body = request.json();
        const bool first = body["search"] == "Zmlyc3Q="; // "first"
        FakeResponse response = FakeResponse::json(resultPage(1, 3, first ? 1 : 500));
        if (first)
            response.delayMs = 400;
        return response;
    });
    SearchUnderTest search(m_backend->baseUrl(), settingsPath());
    QCoro::Task<void> first = search.controller->searchProduct(1, QStringLiteral("first"));
    // Loading is set before the search first suspends: no event loop has run between the call and
    // this check.
    QVERIFY(search.controller->isLoading);
    QCoro::waitFor(search.controller->searchProduct(1, QStringLiteral("second")));
    // The newer search ends the loading by itself, although the older one is still unanswered.
    QVERIFY(!search.controller->isLoading);
    QCoro::waitFor(std::move(first));
    // The older answer, ids 1 to 3, arrives last and must neither replace the newer result nor
    // touch the loading state.
    QCOMPARE(productIds(search.controller->searchedProduct), (QList<qint64>{500, 501, 502}));
    QVERIFY(!search.controller->isLoading);
}

void TestSearchProduct::historySurvivesReopening()
{
    {
        // The braces end this client's life before the next one opens the same settings path,
        // which plays the part of a restart.
        SearchUnderTest search(m_backend->baseUrl(), settingsPath());
        search.controller->initHistoryList();
        QVERIFY(search.controller->historyList.isEmpty());
        search.controller->saveSearchAddress(QStringLiteral("one"));
        search.controller->saveSearchAddress(QStringLiteral("two, \"quoted\""));
        search.controller->saveSearchAddress(QStringLiteral("هاتف"));
        // A repeated text is neither added again nor moved to the end. Had it moved, removing
        // index 1 below would leave "two" in the list instead of "one".
        search.controller->saveSearchAddress(QStringLiteral("one"));
        QCOMPARE(search.controller->historyList.size(), 3);
        search.controller->removeSearchAddress(1);
        // Pending settings are flushed explicitly, so the next opening does not depend on when
        // they would be written otherwise.
        search.settings->sync();
    }
    {
        SearchUnderTest search(m_backend->baseUrl(), settingsPath());
        search.controller->initHistoryList();
        QCOMPARE(search.controller->historyList, (QStringList{QStringLiteral("one"), QStringLiteral("هاتف")}));
        search.controller->clearSearchAddress();
        search.settings->sync();
    }
    // A third opening shows that the clearing was stored too, not just done in memory.
    SearchUnderTest search(m_backend->baseUrl(), settingsPath());
    search.controller->initHistoryList();
    QVERIFY(search.controller->historyList.isEmpty());
}

void TestSearchProduct::stringListRoundTrips()
{
    // Texts that a careless text format would break: a comma, quotes, an empty entry, the
    // characters = ; [ ] and a backslash followed by n, which must not come back as a line break.
    const QStringList texts{QStringLiteral("a,b"), QStringLiteral("\"q\""), QString(), QStringLiteral("بحث = ; [x]"),
                            QStringLiteral("\\n")};
    {
        SettingsStore store(settingsPath());
        // A key that was never set gives no list at all, which is not the same as an empty list.
        QVERIFY(!store.getStringList(QStringLiteral("list")));
        store.setStringList(QStringLiteral("list"), texts);
        store.setStringList(QStringLiteral("one"), {QStringLiteral("single")});
        // A plain string with a comma must not be read back as a list of two, while the list of
        // one above must still come back as a list.
        store.setString(QStringLiteral("notalist"), QStringLiteral("x,y"));
        store.sync();
    }
    SettingsStore store(settingsPath());
    QCOMPARE(store.getStringList(QStringLiteral("list")), std::optional<QStringList>(texts));
    QCOMPARE(store.getStringList(QStringLiteral("one")), std::optional<QStringList>(QStringList{QStringLiteral("single")}));
    QVERIFY(!store.getStringList(QStringLiteral("notalist")));
}

void TestSearchProduct::sortAndBadges()
{
    SearchUnderTest search(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(search.controller.get(), &ChangeNotifier::changed);
    search.controller->setFilterIndex(3);
    QCOMPARE(search.controller->sortBy, QStringLiteral("low-high"));
    // Index 9 is out of range and leaves the sort order chosen before.
    search.controller->setFilterIndex(9);
    QCOMPARE(search.controller->sortBy, QStringLiteral("low-high"));
    search.controller->setInitialFilerData();
    QCOMPARE(search.controller->sortBy, QStringLiteral("latest"));
    QCOMPARE(search.controller->filterIndex, 0);
    search.controller->setFilterApply(true, std::nullopt);
    // An empty optional leaves its flag alone: the first call sets only the filter mark, the
    // second only the sort mark, and both are set afterwards.
    search.controller->setFilterApply(std::nullopt, true);
    QVERIFY(search.controller->isFiltered && search.controller->isSorted);
    // Five calls have been made by now but only four signals are expected, so one of them must
    // stay silent. The two calls below must not signal either, as the count stays at 4.
    QCOMPARE(changed.count(), 4);
    search.controller->setFilterValue(1.0, 2.0);
    search.controller->cleanSearchProduct();
    QCOMPARE(search.controller->maxFilterValue, 0.0);
    QCOMPARE(changed.count(), 4);
}

// The moc output is included after this because the Q_OBJECT class is defined in a .cpp file, and
// it has to follow the class definition.
QORVEL_TEST_MAIN(TestSearchProduct)

#include "tst_search_product.moc"
