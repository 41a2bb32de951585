// The product search end to end: the program's registry and routes against the sample
// shop, driven as a guest would from the dashboard's home tab: a suggestion picked,
// sorted cheapest first, filtered by a category, a long result scrolled to its third
// page, and a submitted text still in the history after a restart.
#include "app_context.h"
#include "common/basewidget/category_filter_item.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/paginated_list_view.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/category/controllers/category_controller.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/home/screens/home_page_frame.h"
#include "common/models/product_pricing.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/search_product/screens/search_screen.h"
#include "features/search_product/widgets/product_filter_dialog.h"
#include "features/search_product/widgets/search_filter_bottom_sheet.h"
#include "features/search_product/widgets/search_product_widget.h"
#include "features/search_product/widgets/search_suggestion.h"

#include "sample_catalogue.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

const QString kFilter = QStringLiteral("/api/v1/products/filter");

// How many catalogue products carry `text` in their name, in either language.
size_t productsNamed(const QString &text)
{
    // Names are read from the catalogue's source, so the expected count follows the sample data
    // instead of being fixed in the test.
    size_t count = 0;
    for (const Json &entry : SampleCatalogue::source()["products"]) {
        bool named = false;
        // A match in several languages still counts the product once, since the flag is only added
        // up after all its names were looked at.
        for (const Json &name : entry["list"]["name"])
            named = named || QString::fromStdString(name.get<std::string>()).contains(text, Qt::CaseInsensitive);
        count += named ? 1 : 0;
    }
    return count;
}

} // namespace

// One sample shop serves all tests, while the window is opened and closed around each of them. Qt
// Test runs the slots in the order declared, and theHistoryOutlivesARestart needs the texts that
// aGuestSearches submitted, so the two cannot be swapped or run apart.
class SearchSampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerCatalogueLists, registerCategories}};
    // Belongs to the fixture's window and is fetched again in openWindow for each new one.
    Navigator *m_nav = nullptr;

    // Looked up on each call instead of being kept, because windows come and go between tests.
    SearchProductController *search() const { return navigatorKey.currentContext()->read<SearchProductController>(); }
    template<typename Page>
    Page *top() const
    {
        return m_sample.top<Page>();
    }

    // Called from init: a QVERIFY that fails here only leaves this function, but the recorded
    // failure makes Qt Test skip the test itself.
    void openWindow()
    {
        QVERIFY(m_sample.openWindow(QSize(400, 800)));
        m_sample.window()->widget.activateWindow();
        m_nav = m_sample.navigator();
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    // From the home tab's search box.
    SearchScreen *openSearch()
    {
        // Gives null as soon as a step of the way is missing, so callers have to check the result
        // before using it.
        auto *dashboard = top<DashBoardScreen>();
        if (!dashboard)
            return nullptr;
        // findChild looks only below an object, never at the object itself, so the case where the
        // tab screen is the frame needs the cast that follows.
        auto *home = dashboard->tabScreen(0) ? dashboard->tabScreen(0)->findChild<HomePageFrame *>() : nullptr;
        if (!home)
            home = qobject_cast<HomePageFrame *>(dashboard->tabScreen(0));
        if (!home)
            return nullptr;
        home->searchBox()->click();
        return top<SearchScreen>();
    }

    QList<RecordedRequest> searches() const { return m_sample.backend().requestsTo(kFilter); }

private Q_SLOTS:
    // Runs once before all tests; if the shop does not start, its error text is shown and none of
    // them run.
    void initTestCase()
    {
        QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error()));
    }

    void init() { openWindow(); }

    void cleanup() { m_sample.closeWindow(); }

    void aGuestSearches()
    {
        SearchScreen *screen = openSearch();
        QVERIFY(screen);
        QCOMPARE(screen->tagChips().size(), 3);

        // A suggestion picked from the drop-down.
        SearchSuggestion *field = screen->searchField();
        field->field()->setFocus();
        // Typed key by key into the field, as a user would, so that the suggestions open; the
        // later texts are set in one go and submitted.
        QTest::keyClicks(field->field(), QStringLiteral("smart"));
        QTRY_VERIFY(field->isDropDownShown());
        QVERIFY(field->shownOptions().contains(QStringLiteral("Qamar Q12 Smartphone")));
        QListView *list = field->dropDown();
        // The row is found by its text, so the test does not depend on the order of the
        // suggestions.
        const int row = int(field->shownOptions().indexOf(QStringLiteral("Qamar Q12 Smartphone")));
        // Item views take mouse events on their viewport, and visualRect is in viewport
        // coordinates, so the click goes there and not to the list widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
        QTRY_COMPARE(screen->shownView(), static_cast<QWidget *>(screen->resultView()));
        QCOMPARE(field->field()->text(), QStringLiteral("Qamar Q12 Smartphone"));
        // Picking a suggestion searches but does not enter the history, which is why the final
        // list below holds only the two submitted texts.
        QVERIFY(search()->historyList.isEmpty());

        // A broader text, sorted cheapest first.
        field->field()->setText(QStringLiteral("phone"));
        QTest::keyClick(field->field(), Qt::Key_Return);
        QTRY_VERIFY(!search()->isLoading);
        // Phones and headphones alike, all on the first page.
        const size_t phones = productsNamed(QStringLiteral("phone"));
        // More than one, or the sort check would compare nothing; at most 20, so that a single
        // page holds them all and the sizes can be equal.
        QVERIFY(phones > 1 && phones <= 20);
        QTRY_COMPARE(search()->searchedProduct->products->size(), phones);
        screen->resultView()->sortButton()->click();
        auto *sheet = qobject_cast<SearchFilterBottomSheet *>(m_nav->topOverlay());
        QVERIFY(sheet);
        sheet->items()[3]->mark()->click();
        // Counted before the click, so that the next check waits for the one request that applying
        // the sort sends.
        const int before = int(searches().size());
        sheet->applyButton()->click();
        QTRY_COMPARE(int(searches().size()), before + 1);
        QTRY_VERIFY(!search()->isLoading);
        // A reference into the controller's current result: use it only before the next search,
        // which may replace the list.
        const std::vector<Product> &sorted = *search()->searchedProduct->products;
        QCOMPARE(sorted.size(), phones);
        // Starts at 1 because each product is compared with the one before it; equal prices are
        // allowed.
        for (size_t i = 1; i < sorted.size(); ++i)
            QVERIFY(ProductPricing::effectivePrice(sorted[i - 1]) <= ProductPricing::effectivePrice(sorted[i]));
        QVERIFY(screen->resultView()->sortDotShown());

        // Filtered by a category: only its products are left.
        screen->resultView()->filterButton()->click();
        auto *dialog = qobject_cast<ProductFilterDialog *>(m_nav->topOverlay());
        QVERIFY(dialog);
        CategoryController *categories = navigatorKey.currentContext()->read<CategoryController>();
        // The categories arrive asynchronously, and calling front() on an empty list would be
        // undefined behaviour. The dialog's row is waited for separately.
        QTRY_VERIFY(!categories->categoryList.empty());
        const QString firstCategory = categories->categoryList.front().name.value_or(QString());
        QTRY_VERIFY(dialog->rowTitled(firstCategory));
        QTest::mouseClick(dialog->rowTitled(firstCategory), Qt::LeftButton);
        dialog->applyButton()->click();
        // One request for the sort and one for the filter since the count was taken.
        QTRY_COMPARE(int(searches().size()), before + 2);
        QTRY_VERIFY(!search()->isLoading);
        // The filter is sent as text that starts with the chosen category: for id 3 it begins with
        // "[3", and further ids may follow. The sort chosen earlier has to be in the same request.
        const Json filtered = searches().last().json();
        QVERIFY(QString::fromStdString(filtered["category"].get<std::string>())
                    .startsWith(QStringLiteral("[%1").arg(categories->categoryList.front().id.value_or(0))));
        QCOMPARE(filtered["sort_by"], Json("low-high"));
        QVERIFY(search()->searchedProduct && !search()->searchedProduct->products->empty());
        QVERIFY(screen->resultView()->filterDotShown());

        // A long result, scrolled to its third page; later pages repeat page 1's text.
        field->field()->setText(QStringLiteral("a"));
        field->searchButton()->click();
        QTRY_VERIFY(!search()->isLoading);
        QTRY_COMPARE(search()->searchedProduct->products->size(), size_t(20));
        QScrollArea *area = screen->resultView()->scrollArea();
        // Three pages are reached at 41 products, 20 + 20 + 1. The limit of ten rounds makes a
        // list that stops growing fail at the check below instead of looping for ever.
        for (int round = 0; round < 10 && search()->searchedProduct->products->size() < 41; ++round) {
            // The maximum is read anew each round, since it grows as products are added; events
            // are processed at the end of a round so that the layout can catch up.
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            QTRY_VERIFY(!screen->resultView()->pagedList()->isLoading());
            QCoreApplication::processEvents();
        }
        QVERIFY(search()->searchedProduct->products->size() > 40);
        QVERIFY(search()->searchedProduct->offset >= 3);
        const Json third = searches().last().json();
        QVERIFY(third["offset"].get<int>() >= 3);
        // The text of page 1, "a", in Base64.
        QCOMPARE(third["search"], Json("YQ=="));
        // Oldest first, in the order the texts were submitted.
        QCOMPARE(search()->historyList, (QStringList{QStringLiteral("phone"), QStringLiteral("a")}));
    }

    void theHistoryOutlivesARestart()
    {
        SearchScreen *screen = openSearch();
        QVERIFY(screen);
        QStringList chips;
        // The window is a new one, so these chips show what was kept from the previous test, in
        // the same order.
        for (QPushButton *chip : screen->historyChips())
            chips << chip->text();
        QCOMPARE(chips, (QStringList{QStringLiteral("phone"), QStringLiteral("a")}));
        // Flushed first, because the next line opens a second store on the default path, which can
        // only see what has been written there.
        sl.get<SettingsStore>()->sync();
        QCOMPARE(SettingsStore(SettingsStore::defaultPath()).getStringList(QStringLiteral("search_product")),
                 std::optional<QStringList>(QStringList{QStringLiteral("phone"), QStringLiteral("a")}));
    }
};

QORVEL_TEST_MAIN(SearchSampleTest)
#include "tst_search_sample.moc"
