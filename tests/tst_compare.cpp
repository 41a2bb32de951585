// The compare list: its requests, the controller's answers and toasts, what the table
// writes in its rows, the table itself offscreen, and the search field's compare mode.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/compare/controllers/compare_controller.h"
#include "features/compare/domain/repositories/compare_repository.h"
#include "features/compare/domain/services/compare_service.h"
#include "features/compare/screens/compare_product_screen.h"
#include "features/compare/utils/compare_values.h"
#include "features/compare/widgets/compare_card.h"
#include "features/compare/widgets/remove_from_compare_list_bottom_sheet.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/search_product/widgets/search_suggestion.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "localization/controllers/localization_controller.h"
#include "utill/app_constants.h"

#include "controller_fixture.h"
#include "shown_currency.h"
#include "recording_navigation.h"
#include "screen_test_program.h"
#include "localization/language_constrants.h"
#include "test_env.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// The same path strings serve to register answers on the fake backend and to count requests, in
// the backend as well as in the recorder of started requests.
const QString kList = QStringLiteral("/api/v1/customer/compare/list");
const QString kStore = QStringLiteral("/api/v1/customer/compare/product-store");
const QString kClear = QStringLiteral("/api/v1/customer/compare/clear-all");
const QString kReplace = QStringLiteral("/api/v1/customer/compare/product-replace");
const QString kAttributes = QStringLiteral("/api/v1/attributes");
const QString kSuggestion = QStringLiteral("/api/v1/products/suggestion-product");

// The smallest product a card can show. It has no colours, options, rating or brand, so tests add
// those keys when they need them.
Json product(int id, const char *name)
{
    return Json{{"id", id}, {"name", name}, {"unit_price", 20.0}, {"discount", 5}, {"discount_type", "flat"}};
}

// The entry's own id and the product's id are different numbers with different uses: a replacement
// names the entry to replace, while adding or removing names the product. A product without an id
// gives a product_id of 0.
Json entry(int id, const Json &productJson)
{
    return Json{{"id", id},
                {"user_id", 4},
                {"product_id", productJson.value("id", 0)},
                {"created_at", "2026-01-02"},
                {"updated_at", "2026-01-02"},
                {"product", productJson}};
}

Json listOf(std::initializer_list<Json> entries)
{
    // Starting from an explicit array makes listOf({}) give "compare_lists": [] and not null, so
    // it stands for a loaded but empty list.
    Json list = Json::array();
    for (const Json &e : entries)
        list.push_back(e);
    return Json{{"compare_lists", list}};
}

// Ids count up from 1 in the order given. That order matters, because the table test finds
// attribute rows by their position.
Json attributes(std::initializer_list<const char *> names)
{
    Json list = Json::array();
    int id = 1;
    for (const char *name : names)
        list.push_back(Json{{"id", id++}, {"name", name}, {"created_at", "x"}, {"updated_at", "y"}});
    return list;
}

// A shirt with sizes S and M, the colour Red, a bad colour code and a rating that is
// no number.
Json shirt()
{
    Json p = product(7, "Red shirt");
    // The table still gives the colour with code "#12" a swatch, but one without a valid colour.
    // Two swatches are therefore expected for this product.
    p["colors_formatted"] = Json::array({{{"name", "Red"}, {"code", "#B83A3A"}}, {{"name", "Odd"}, {"code", "#12"}}});
    // An attribute is matched by "title", not by "name", and the padded options " S" and " M "
    // must come out as "S" and "M".
    p["choice_options"] = Json::array({{{"name", "choice_1"}, {"title", "Size"}, {"options", {" S", " M "}}},
                                       {{"name", "choice_2"}, {"title", "Color"}, {"options", {"Red"}}}});
    p["rating"] = Json::array({{{"average", nullptr}, {"product_id", 7}}});
    p["reviews_count"] = 3;
    p["brand"] = Json{{"id", 2}, {"name", "Aqda"}};
    return p;
}

// Records, with every toast, the requests started until then.
class OrderSink final : public MessageSink
{
public:
    // Has to be set before the first toast; while it is null, an empty list is stored for each
    // toast.
    std::shared_ptr<SentRequests> sent;
    QList<ToastMessage> toasts;
    QList<QStringList> startedAtToast;

    // Both lists grow together, so startedAtToast[i] belongs to toasts[i]. Each snapshot is
    // cumulative: it holds the paths of all requests recorded so far, not just those since the
    // previous toast.
    void showToast(const ToastMessage &toast) override
    {
        toasts << toast;
        startedAtToast << (sent ? sent->paths() : QStringList());
    }
    int showSnackBar(const SnackBarMessage &) override { return 0; }
    void removeSnackBar(int) override {}
};

// A compare controller with a client, settings file and message sink of its own, apart from the
// app-wide one the screens use. Tests can call it directly and look at its toasts and requests
// without any page.
struct CompareUnderTest : ClientWithSink<OrderSink>
{
    std::unique_ptr<CompareController> controller;

    CompareUnderTest(const QString &baseUrl, const QString &settingsPath)
        : ClientWithSink<OrderSink>(baseUrl, settingsPath)
    {
        // The base class is fully built here, so its recorder can be shared with the sink. Without
        // this line every snapshot in startedAtToast would be empty and the checks on order would
        // fail.
        messages->sent = sent;
        controller = std::make_unique<CompareController>(
            std::make_shared<CompareService>(std::make_shared<CompareRepository>(dio)), messages);
    }
};

} // namespace

// Holds two kinds of test. Some build a CompareUnderTest and await its calls; the others drive the
// app-wide controllers, most of them through a real page in m_nav. The latter share state across
// tests, which is why init() resets it.
class TestCompare : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Holds the settings files of the CompareUnderTest objects. Each test picks its own file name,
    // so no stored setting passes from one to another.
    QTemporaryDir m_dir;
    // Made anew in init() and deleted in cleanup(), so a pointer to a page, card or overlay must
    // not be kept beyond one test.
    Navigator *m_nav = nullptr;

    CompareController *compare() const { return runController<CompareController>(); }
    SearchProductController *search() const { return runController<SearchProductController>(); }
    void signIn()
    {
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
    }
    // Opens the compare page with the given answers and returns it once both have reached the
    // controller, or null if the page is not on top or a wait times out. It returns null instead
    // of using QVERIFY, which cannot leave a function that returns a value; callers check the
    // result.
    CompareProductScreen *openScreen(const Json &list, const Json &attributeList)
    {
        // The answers are registered before the page is pushed, so they are in place whenever the
        // page asks for them.
        m_backend.onJson("GET", kList, list);
        m_backend.onJson("GET", kAttributes, attributeList);
        m_nav->pushNamed(QStringLiteral("CompareProductScreen"));
        auto *screen = qobject_cast<CompareProductScreen *>(m_nav->topPage());
        if (!screen)
            return nullptr;
        m_nav->show();
        // A counted request only shows that the backend was asked. The next wait is for the
        // controller to have taken in the answers.
        if (!QTest::qWaitFor([&] { return m_backend.countTo(kList) > 0 && m_backend.countTo(kAttributes) > 0; }))
            return nullptr;
        // This works because init() has emptied the controller: a model or an attribute list left
        // from an earlier test could end the wait too early. With an empty attributeList the size
        // matches from the start, so only the model would be waited for.
        const bool loaded = QTest::qWaitFor([&] {
            return compare()->compareModel && int(compare()->attributeList.size()) == int(attributeList.size());
        });
        return loaded ? screen : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to be running before the program is started against it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(400, 860);
        signIn();
        // The controller outlives a single test. Forgetting drops its model and ids, so
        // openScreen() cannot take an earlier test's list for the new one.
        compare()->forget();
        // The attributes are cleared separately, as openScreen() compares their number with that
        // of the new answer.
        compare()->attributeList.clear();
        // Index 1 is the English entry, and the expected texts such as "No Size" are English.
        // Setting it for each test also undoes the Arabic rows of tableLinesUp().
        runController<LocalizationController>()->setLanguage(AppConstants::languages[1].locale());
    }

    void cleanup()
    {
        // The navigator goes first, with its pages and overlays, and then the global key is reset
        // so that the next init() starts without the old one.
        delete m_nav;
        navigatorKey.reset();
    }

    // Checks method, query and body of each call. Four list requests are expected at the end: the
    // direct load, plus one reload each after add, replace and remove-all. Loading the attributes
    // adds none.
    void requestsAsSent()
    {
        CompareUnderTest unit(m_backend.baseUrl(), m_dir.filePath(QStringLiteral("a.ini")));
        m_backend.onJson("GET", kList, listOf({}));
        m_backend.onJson("POST", kStore, Json{{"message", "added"}});
        m_backend.onJson("POST", kClear, Json{{"message", "cleared"}});
        m_backend.onJson("GET", kReplace, Json{{"message", "replaced"}});
        m_backend.onJson("GET", kAttributes, attributes({"Size"}));
        QCoro::waitFor(unit.controller->getCompareList());
        QCoro::waitFor(unit.controller->addCompareList(42));
        QCoro::waitFor(unit.controller->replaceCompareList(5, 43));
        QCoro::waitFor(unit.controller->removeAllCompareList());
        QCoro::waitFor(unit.controller->getAttributeList());

        const RecordedRequest list = m_backend.requestsTo(kList).first();
        QCOMPARE(list.method, QByteArray("GET"));
        QVERIFY(list.rawQuery.isEmpty());
        const RecordedRequest store = m_backend.requestsTo(kStore).first();
        QCOMPARE(store.method, QByteArray("POST"));
        QCOMPARE(store.body, QByteArray(R"({"product_id":42})"));
        const RecordedRequest replace = m_backend.requestsTo(kReplace).first();
        QCOMPARE(replace.method, QByteArray("GET"));
        // 5 is the id of the entry to be replaced and 43 the new product. Swapping the two
        // arguments would still give a well-formed query, so the exact text is compared.
        QCOMPARE(replace.rawQuery, QStringLiteral("compare_id=5&product_id=43"));
        const RecordedRequest clear = m_backend.requestsTo(kClear).first();
        QCOMPARE(clear.method, QByteArray("POST"));
        // Clearing travels as a POST whose body names the delete method, so both the verb and the
        // body are part of the contract.
        QCOMPARE(clear.body, QByteArray(R"({"_method":"delete"})"));
        QCOMPARE(m_backend.requestsTo(kAttributes).first().method, QByteArray("GET"));
        QCOMPARE(unit.controller->attributeList.size(), size_t(1));
        QCOMPARE(unit.controller->attributeList.front().name, std::optional<QString>(QStringLiteral("Size")));
        // Each successful change reloads the list in the background.
        QTRY_COMPARE(m_backend.countTo(kList), 4);
    }

    void toastOrderAndReloads()
    {
        CompareUnderTest unit(m_backend.baseUrl(), m_dir.filePath(QStringLiteral("b.ini")));
        m_backend.onJson("GET", kList, listOf({}));
        m_backend.onJson("POST", kStore, Json{{"message", "added"}});
        m_backend.onJson("GET", kReplace, Json{{"message", "replaced"}});
        m_backend.onJson("POST", kClear, Json{{"message", "cleared"}});

        // Add and replace: the reload is on its way before the green toast.
        QCoro::waitFor(unit.controller->addCompareList(1));
        QCOMPARE(unit.messages->toasts.size(), 1);
        QVERIFY(!unit.messages->toasts[0].isError);
        QCOMPARE(unit.messages->toasts[0].text, QStringLiteral("added"));
        // The snapshot already contains the reload's path, so the reload had started when the
        // toast came, whether or not it had been answered.
        QCOMPARE(unit.messages->startedAtToast[0].count(kList), 1);
        QCoro::waitFor(unit.controller->replaceCompareList(3, 1));
        // Two in all: the reload after the add and the one after this replacement.
        QCOMPARE(unit.messages->startedAtToast[1].count(kList), 2);
        // Remove-all: the toast first, then the reload.
        QCoro::waitFor(unit.controller->removeAllCompareList());
        QCOMPARE(unit.messages->toasts[2].text, QStringLiteral("cleared"));
        // Still two, the reloads of add and replace. The third request for the list may only
        // appear after this toast, which the next line waits for.
        QCOMPARE(unit.messages->startedAtToast[2].count(kList), 2);
        QTRY_COMPARE(unit.messages->sent->countTo(kList), 3);

        // A success without "message" shows nothing but still reloads.
        m_backend.onJson("POST", kStore, Json{{"status", 1}});
        QCoro::waitFor(unit.controller->addCompareList(2));
        QCOMPARE(unit.messages->toasts.size(), 3);
        QTRY_COMPARE(unit.messages->sent->countTo(kList), 4);
        // A 2xx other than 200 is no success: nothing shown, nothing reloaded.
        m_backend.onJson("POST", kStore, Json{{"message", "created"}}, 201);
        QCoro::waitFor(unit.controller->addCompareList(2));
        QCOMPARE(unit.messages->toasts.size(), 3);
        // Stays at 4, the count reached by the previous add.
        QCOMPARE(unit.messages->sent->countTo(kList), 4);
    }

    void failuresKeepTheList()
    {
        CompareUnderTest unit(m_backend.baseUrl(), m_dir.filePath(QStringLiteral("c.ini")));
        // Put between two complete entries, so the test also shows that reading the ids goes on
        // after a gap.
        Json noId = entry(3, product(9, "Cap"));
        noId.erase("product_id");
        m_backend.onJson("GET", kList, listOf({entry(1, product(7, "Shirt")), noId, entry(2, product(8, "Hat"))}));
        QCoro::waitFor(unit.controller->getCompareList());
        // An entry without a product id names no product.
        QCOMPARE(unit.controller->compareIds, (QList<qint64>{7, 8}));
        // The model keeps all three entries while compareIds holds two. Positions in the two lists
        // therefore do not correspond: Hat is at index 1 in the ids and index 2 in the model.
        QCOMPARE(unit.controller->compareModel->compare_lists->size(), size_t(3));

        m_backend.onJson("GET", kList, Json{{"message", "broken"}}, 500);
        m_backend.onJson("POST", kStore, Json{{"message", "No such product"}}, 404);
        m_backend.onJson("GET", kAttributes, Json{{"message", "down"}}, 500);
        // Filled by hand so that the failing attribute load has something it could wrongly wipe.
        unit.controller->attributeList = {AttributeModel{QStringLiteral("Size")}};
        QCoro::waitFor(unit.controller->getCompareList());
        QCoro::waitFor(unit.controller->addCompareList(9));
        QCoro::waitFor(unit.controller->getAttributeList());
        QCOMPARE(unit.controller->compareIds, (QList<qint64>{7, 8}));
        QCOMPARE(unit.controller->compareModel->compare_lists->size(), size_t(3));
        QCOMPARE(unit.controller->attributeList.size(), size_t(1));
        // One error toast for each of the three failed calls; the successful first load showed
        // none.
        QCOMPARE(unit.messages->toasts.size(), 3);
        for (const ToastMessage &toast : unit.messages->toasts)
            QVERIFY(toast.isError);
        // The first load and the failed one. The refused add must not start a reload.
        QCOMPARE(unit.messages->sent->countTo(kList), 2);

        // A record of the wrong type is refused whole.
        m_backend.onJson("GET", kList, Json{{"compare_lists", Json::array({Json{{"id", "1"}}})}});
        QCoro::waitFor(unit.controller->getCompareList());
        QCOMPARE(unit.controller->compareIds, (QList<qint64>{7, 8}));
    }

    // A list load whose answer comes after a later load's was shown, or after the
    // person signed out, changes nothing.
    void slowOlderListChangesNothing_data()
    {
        QTest::addColumn<bool>("signOut");
        QTest::newRow("a later load") << false;
        QTest::newRow("a sign-out") << true;
    }

    void slowOlderListChangesNothing()
    {
        QFETCH(bool, signOut);
        CompareUnderTest unit(m_backend.baseUrl(), m_dir.filePath(QStringLiteral("d.ini")));
        // Shared with the handler by value, because the backend outlives this function and so may
        // the handler.
        auto asked = std::make_shared<int>(0);
        // The first request is answered with product 7 after 300 ms and any later one with product
        // 8 at once, so the answers arrive in the reverse order of the requests.
        m_backend.on("GET", kList, [asked](const RecordedRequest &) {
            const bool first = ++*asked == 1;
            FakeResponse response = FakeResponse::json(listOf({entry(1, product(first ? 7 : 8, "Shirt"))}));
            response.delayMs = first ? 300 : 0;
            return response;
        });
        // The task starts running right away and is kept without being awaited, which leaves the
        // older load in flight while the test goes on.
        auto *older = new QCoro::Task<void>(unit.controller->getCompareList());
        // Makes sure the older request has reached the backend first. Otherwise the later load
        // could be counted as the first and get the delayed answer.
        QTRY_COMPARE(*asked, 1);
        if (signOut) {
            unit.controller->forget();
        } else {
            QCoro::waitFor(unit.controller->getCompareList());
            QCOMPARE(unit.controller->compareIds, QList<qint64>{8});
        }
        // Created only after the later load or the sign-out, so their own notifications are not
        // counted and any signal seen comes from the older answer.
        QSignalSpy changed(unit.controller.get(), &ChangeNotifier::changed);
        QCoro::waitFor(std::move(*older));
        delete older;
        QCOMPARE(changed.size(), 0);
        // Product 7 must appear in neither case: after a sign-out the list stays empty, after a
        // later load it stays at 8.
        QCOMPARE(unit.controller->compareIds, signOut ? QList<qint64>() : QList<qint64>{8});
        QCOMPARE(bool(unit.controller->compareModel), !signOut);
    }

    void rowValues_data()
    {
        // A code fills a swatch only if it is "#" followed by exactly six hex digits. The near
        // misses matter: "B83A3A1" and "#+12345" also have seven characters, and QColor by itself
        // would accept the eight digits of "#B83A3A00" as a colour with alpha.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("fills");
        QTest::newRow("six digits") << "#B83A3A" << true;
        QTest::newRow("lower case") << "#b83a3a" << true;
        QTest::newRow("short") << "#12" << false;
        QTest::newRow("just the mark") << "#" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no mark") << "B83A3A1" << false;
        QTest::newRow("not hex") << "#GGGGGG" << false;
        QTest::newRow("sign") << "#+12345" << false;
        QTest::newRow("long") << "#B83A3A00" << false;
    }

    void rowValues()
    {
        QFETCH(QString, code);
        QFETCH(bool, fills);
        const std::optional<QColor> colour = CompareValues::swatchColor(code);
        QCOMPARE(colour.has_value(), fills);
        if (fills)
            QCOMPARE(colour->rgba(), QColor(code).rgba());
        QVERIFY(!CompareValues::swatchColor(std::nullopt));

        // Read through the same record parser as a real answer, so the null average also passes
        // through it before the row texts are made.
        const Product p = *readRecord<Product>(JsonValue(shirt()));
        QCOMPARE(CompareValues::attributeRow(&p, QStringLiteral("Size")), (QStringList{"S", "M"}));
        QCOMPARE(CompareValues::attributeRow(&p, QStringLiteral("Color")), QStringList{"Red"});
        // Titles are compared with their case: "size" does not find "Size", and the fallback
        // repeats the name exactly as it was asked for.
        QCOMPARE(CompareValues::attributeRow(&p, QStringLiteral("size")), QStringList{"No size"});
        // A null product is allowed here, as empty slots of the table have none.
        QCOMPARE(CompareValues::attributeRow(nullptr, QStringLiteral("Size")), QStringList{QStringLiteral("No Size")});
        // A "null" average counts as 0.
        QCOMPARE(CompareValues::ratingText(&p), QStringLiteral("0.0"));
        Json rated = shirt();
        // The average arrives as text, is read as a number and shown with one decimal: "4.4286"
        // becomes "4.4".
        rated["rating"] = Json::array({{{"average", "4.4286"}}});
        const Product r = *readRecord<Product>(JsonValue(rated));
        QCOMPARE(CompareValues::ratingText(&r), QStringLiteral("4.4"));
    }

    void tableLinesUp_data()
    {
        // Runs the layout at a narrow and a wide size in both languages. The Arabic rows matter
        // for row heights, because a longer label may wrap.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("language");
        QTest::newRow("400 ar") << 400 << 0;
        QTest::newRow("400 en") << 400 << 1;
        QTest::newRow("1280 ar") << 1280 << 0;
        QTest::newRow("1280 en") << 1280 << 1;
    }

    void tableLinesUp()
    {
        QFETCH(int, width);
        QFETCH(int, language);
        runController<LocalizationController>()->setLanguage(AppConstants::languages[size_t(language)].locale());
        m_nav->resize(width, 700);
        Json plain = product(8, "Blue shirt");
        // This product has an empty colour list, while "Red cap" has no such key at all. Both must
        // end up as "No Color".
        plain["colors_formatted"] = Json::array();
        Json extra = product(10, "Extra");
        CompareProductScreen *screen =
            openScreen(listOf({entry(1, shirt()), entry(2, plain), entry(3, product(9, "Red cap")), entry(4, extra)}),
                       attributes({"Color", "Size", "Material", "Weight", "Pattern"}));
        QVERIFY(screen);
        // Four entries: three shown.
        QTRY_COMPARE(screen->cards().size(), 3);
        QVERIFY(screen->cards()[2]->product());
        // The third card shows the third entry, so the cards take the entries in list order and
        // the fourth is left out.
        QCOMPARE(screen->cards()[2]->product()->id, std::optional<qint64>(9));
        QVERIFY(!screen->clearAllButton()->isHidden());

        const QList<QWidget *> labels = screen->labelRows();
        // Nine rows: 0 and 1 are fixed, with colours in row 1, then come the five attributes in
        // rows 2 to 6, the brand in row 7 and the rating in row 8. The row numbers used below rely
        // on this.
        QCOMPARE(labels.size(), 4 + 5);
        for (CompareCard *card : screen->cards()) {
            QCOMPARE(card->rows().size(), labels.size());
            // The colour comparison at the end of this loop takes the value of the first
            // declaration in each style sheet, so the row colour has to stay first in both labels
            // and cards.
            for (int i = 0; i < labels.size(); ++i) {
                QCOMPARE(card->rows()[i]->objectName(), labels[i]->objectName());
                // Labels and rows have different parents, so their positions are only comparable
                // once both are mapped to the screen.
                const QPoint labelTop = labels[i]->mapTo(screen, QPoint(0, 0));
                const QPoint rowTop = card->rows()[i]->mapTo(screen, QPoint(0, 0));
                QCOMPARE(rowTop.y(), labelTop.y());
                QCOMPARE(card->rows()[i]->height(), labels[i]->height());
                // 48, or as high as the label wrapped in its column needs ("العلامة التجارية").
                QVERIFY(labels[i]->height() >= CompareTable::kRowHeight);
                QVERIFY(labels[i]->height() >= labels[i]->heightForWidth(labels[i]->width()));
                QVERIFY(labels[i]->height() == CompareTable::kRowHeight
                        || labels[i]->height() == labels[i]->heightForWidth(labels[i]->width()));
                // The two colours alternate alike in labels and cards.
                QCOMPARE(card->rows()[i]->styleSheet().section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 1),
                         labels[i]->styleSheet().section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 1));
            }
        }
        // The table scrolls as one: after scrolling down, labels and rows still line up.
        QScrollBar *bar = screen->tableScroll()->verticalScrollBar();
        // The last row is compared at the lowest scroll position, where labels that did not scroll
        // with the cards would be off by the whole scrolled distance.
        bar->setValue(bar->maximum());
        QCOMPARE(screen->cards()[1]->rows().last()->mapTo(screen, QPoint()).y(),
                 labels.last()->mapTo(screen, QPoint()).y());

        // Rows: Size (S, M) and Color (Red); "No " rows; "No Color"; swatches.
        CompareCard *first = screen->cards()[0];
        // Row 2 is the first attribute, "Color", filled from the product's options. It is separate
        // from the swatches, which come from colors_formatted.
        QCOMPARE(first->rowTexts(2), QStringList{"Red"});
        QCOMPARE(first->rowTexts(3), (QStringList{"S", "M"}));
        QCOMPARE(first->rowTexts(4), QStringList{QStringLiteral("No Material")});
        QCOMPARE(first->swatches().size(), 2);
        QCOMPARE(first->swatches()[0], QColor(0xB8, 0x3A, 0x3A));
        QVERIFY(!first->swatches()[1].isValid());
        // The null average gives "0.0" and the reviews_count of 3 gives "(3)".
        QCOMPARE(first->rowTexts(labels.size() - 1), (QStringList{"0.0", "(3)"}));
        QCOMPARE(first->rowTexts(labels.size() - 2), QStringList{"Aqda"});
        CompareCard *second = screen->cards()[1];
        QCOMPARE(second->rowTexts(1), QStringList{QStringLiteral("No Color")});
        QCOMPARE(second->rowTexts(3), QStringList{QStringLiteral("No Size")});
        CompareCard *third = screen->cards()[2];
        QCOMPARE(third->rowTexts(1), QStringList{QStringLiteral("No Color")});
    }

    void emptyList()
    {
        CompareProductScreen *screen = openScreen(listOf({}), attributes({"Size"}));
        QVERIFY(screen);
        // An empty list still shows three cards, each one a free slot with a search button.
        QTRY_COMPARE(screen->cards().size(), 3);
        // The button may be hidden itself or through a parent; either counts.
        QVERIFY(screen->clearAllButton()->isHidden() || !screen->clearAllButton()->isVisibleTo(screen));
        for (CompareCard *card : screen->cards()) {
            QVERIFY(!card->product());
            QVERIFY(!card->closeButton());
            QVERIFY(card->searchButton()->isEnabled());
            // A free slot leaves the colour row blank, unlike a product without colours, which
            // writes "No Color". Attribute rows say "No Size" in both cases.
            QCOMPARE(card->rowTexts(1), QStringList());
            QCOMPARE(card->rowTexts(2), QStringList{QStringLiteral("No Size")});
        }
    }

    void closeMarkAndClearAll()
    {
        CompareProductScreen *screen = openScreen(listOf({entry(1, shirt())}), attributes({"Size"}));
        QVERIFY(screen);
        // The model can be loaded before the cards show it, so the test waits for the close
        // button, which free slots do not have.
        QTRY_VERIFY(screen->cards().size() == 3 && screen->cards()[0]->closeButton());
        m_backend.onJson("POST", kStore, Json{{"message", "removed"}});
        m_backend.onJson("POST", kClear, Json{{"message", "cleared"}});
        // The shop takes the product out; the reload finds the list without it.
        m_backend.onJson("GET", kList, listOf({}));
        // Removing goes through the same store request as adding, with the id of a product that is
        // already in the list.
        screen->cards()[0]->closeButton()->click();
        QTRY_COMPARE(m_backend.countTo(kStore), 1);
        QCOMPARE(m_backend.requestsTo(kStore).first().json()["product_id"], Json(7));
        // The cards are fetched again on every try, so the check does not depend on the old card
        // object surviving the reload.
        QTRY_VERIFY(!screen->cards()[0]->product());

        // Opened by a direct call, because the list is empty by now and the page hides its button
        // then.
        screen->openClearAll();
        auto *sheet = qobject_cast<RemoveFromCompareListBottomSheet *>(m_nav->topOverlay());
        QVERIFY(sheet);
        sheet->confirmButton()->click();
        // Checked without waiting: the sheet has to close within the click, before the clear
        // request is answered.
        QVERIFY(!m_nav->hasOverlay());
        QTRY_COMPARE(m_backend.countTo(kClear), 1);
    }

    // Another currency is written into the table's prices where they stand.
    void amountsFollowTheCurrency()
    {
        QVERIFY(shopCurrenciesIn());
        Json dearer = product(8, "Blue shirt");
        dearer["unit_price"] = 1234.5;
        CompareProductScreen *screen = openScreen(listOf({entry(1, shirt()), entry(2, dearer)}), attributes({"Size"}));
        QVERIFY(screen);
        QTRY_VERIFY(screen->cards().size() == 3 && screen->cards()[1]->product());
        // Both arguments are functions, so shown and expected amounts are worked out at the moment
        // of each call. The expected ones are the unit prices 20 and 1234.5, without the flat
        // discount of 5.
        const CurrencyRoundTrip trip = CurrencyRoundTrip::of(
            [screen] { return shownLabelTexts(screen->cards()); },
            [] {
                return QStringList{PriceConverter::convertPrice(20_money), PriceConverter::convertPrice(1234.5_money)};
            });
        const QString failure = trip.failure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void compareModePicksByPosition_data()
    {
        QTest::addColumn<std::optional<qint64>>("compareId");
        QTest::newRow("empty slot") << std::optional<qint64>();
        // 31 is the entry's id in the compare list, not a product id; the product in that slot is
        // 70. The replace query must carry 31.
        QTest::newRow("filled slot") << std::optional<qint64>(31);
    }

    void compareModePicksByPosition()
    {
        QFETCH(std::optional<qint64>, compareId);
        Json filled = listOf({});
        if (compareId)
            filled = listOf({entry(int(*compareId), product(70, "Old"))});
        CompareProductScreen *screen = openScreen(filled, attributes({"Size"}));
        QVERIFY(screen);
        QTRY_COMPARE(screen->cards().size(), 3);
        if (compareId)
            QTRY_VERIFY(screen->cards()[0]->compareId() == compareId);
        // The product that does not match "red" stands in the middle on purpose for this check:
        // the shown rows 0 and 1 are then products 0 and 2, and using the row number as the
        // product index would pick 502 instead of 503.
        m_backend.onJson("GET", kSuggestion,
                         Json{{"products", {{{"id", 501}, {"name", "Red shirt"}}, {{"id", 502}, {"name", "Blue shirt"}},
                                            {{"id", 503}, {"name", "Red cap"}}}}});
        m_backend.onJson("POST", kStore, Json{{"message", "added"}});
        m_backend.onJson("GET", kReplace, Json{{"message", "replaced"}});

        screen->cards()[0]->searchButton()->click();
        QWidget *sheet = m_nav->topOverlay();
        QVERIFY(sheet);
        auto *field = sheet->findChild<SearchSuggestion *>();
        QVERIFY(field);
        QVERIFY(field->fromCompare());
        // The slot's entry id is handed on to the search field. If it is absent the pick adds a
        // product, otherwise it replaces that entry.
        QCOMPARE(field->compareId(), compareId);
        QTest::keyClicks(field->field(), QStringLiteral("red"));
        QTRY_VERIFY(field->isDropDownShown());
        QCOMPARE(field->shownOptions(), (QStringList{"Red shirt", "Red cap"}));
        // The second row shown is the third product.
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        field->pickRow(1);
        QCOMPARE(search()->selectedProductId, qint64(503));
        QVERIFY(!m_nav->hasOverlay());
        // Compared at once, since the request must have started by the time pickRow() returns. Its
        // arrival at the backend is waited for further down.
        QCOMPARE(sent->countTo(compareId ? kReplace : kStore), 1);
        QCOMPARE(sent->countTo(compareId ? kStore : kReplace), 0);
        if (compareId) {
            QTRY_COMPARE(m_backend.countTo(kReplace), 1);
            QCOMPARE(m_backend.requestsTo(kReplace).first().rawQuery,
                     QStringLiteral("compare_id=%1&product_id=503").arg(*compareId));
        } else {
            QTRY_COMPARE(m_backend.countTo(kStore), 1);
            QCOMPARE(m_backend.requestsTo(kStore).first().json()["product_id"], Json(503));
        }
    }

    void stalePickAddsNothing()
    {
        SearchProductController *controller = search();
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        m_backend.onJson("GET", kSuggestion, Json{{"products", {{{"id", 501}, {"name", "Red shirt"}}, {{"name", "x"}}}}});
        QCoro::waitFor(controller->getSuggestionProductName(QStringLiteral("red")));
        // Position 0 is product 501. Without an entry id the pick goes to the store path.
        QVERIFY(controller->setSelectedProductId(0, std::nullopt));
        // A pick sends at once: a pick that sent nothing has sent nothing for good.
        QCOMPARE(sent->countTo(kStore), 1);
        // Past the list's end, an entry without id, an empty list: nothing, and the
        // earlier pick is not sent again.
        QVERIFY(!controller->setSelectedProductId(5, std::nullopt));
        // A negative position has to be refused as well as one past the end.
        QVERIFY(!controller->setSelectedProductId(-1, std::nullopt));
        m_backend.onJson("GET", kSuggestion, Json{{"products", {{{"name", "No id"}}}}});
        QCoro::waitFor(controller->getSuggestionProductName(QStringLiteral("no")));
        QVERIFY(!controller->setSelectedProductId(0, std::nullopt));
        m_backend.onJson("GET", kSuggestion, Json{{"products", Json::array()}});
        QCoro::waitFor(controller->getSuggestionProductName(QStringLiteral("zz")));
        QVERIFY(!controller->setSelectedProductId(0, std::nullopt));
        // Refused picks leave the last good choice in place, so selectedProductId alone does not
        // tell whether a pick succeeded; the returned bool does.
        QCOMPARE(controller->selectedProductId, qint64(501));
        QCOMPARE(sent->countTo(kStore), 1);
    }
};

QORVEL_TEST_MAIN(TestCompare)
#include "tst_compare.moc"
