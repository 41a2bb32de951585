// The product search page, offscreen, fed through the fake backend: its states, the
// field's suggestions, the sort and price sheet, the filter sheet (a shop's too, with
// its authors' and publishing houses' search fields) and the paged grid.
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/staggered_grid_view.h"
#include "shown_currency.h"
#include "fake_backend.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/search_product/screens/search_screen.h"
#include "features/search_product/widgets/price_range_slider.h"
#include "features/search_product/widgets/filter_suggestion_field.h"
#include "features/search_product/widgets/product_filter_dialog.h"
#include "features/search_product/widgets/search_filter_bottom_sheet.h"
#include "features/search_product/widgets/search_product_widget.h"
#include "features/search_product/widgets/search_suggestion.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/category_filter_item.h"
#include "common/basewidget/custom_loader_widget.h"
#include "features/product/controllers/seller_product_controller.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/product/product_shimmer.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// The backend answers by these paths, and the cases count and look up recorded requests under
// them, so a handler and its checks must use the same constant.
const QString kFilter = QStringLiteral("/api/v1/products/filter");
const QString kSuggestion = QStringLiteral("/api/v1/products/suggestion-product");
const QString kAuthors = QStringLiteral("/api/v1/products/digital-author-list");
const QString kHouses = QStringLiteral("/api/v1/products/digital-publishing-house-list");

Json product(int id)
{
    return {{"id", id}, {"name", "Product " + std::to_string(id)}, {"unit_price", 10.0}};
}

// Page `offset` of a result of `total` products.
Json resultPage(int offset, int total, std::optional<double> minPrice = 5.0, std::optional<double> maxPrice = 900.0)
{
    // `offset` is a page number counted from 1, not a row index. Limit and offset go out as
    // strings, the total as a number.
    Json page = {{"total_size", total}, {"limit", "20"}, {"offset", std::to_string(offset)}};
    // A price given as nullopt leaves its key out of the answer, rather than sending null or 0.
    if (minPrice)
        page["min_price"] = *minPrice;
    if (maxPrice)
        page["max_price"] = *maxPrice;
    page["products"] = Json::array();
    // Of 45 products, page 2 gets min(20, 25) = 20 and page 3 gets min(20, 5) = 5; page 4 would
    // get -15, which the max turns into an empty list.
    const int count = std::max(0, std::min(20, total - (offset - 1) * 20));
    // The ids run on over the pages, page 3 starting at 1 + 2 * 20 = 41, so no product comes
    // twice.
    for (int i = 0; i < count; ++i)
        page["products"].push_back(product(1 + (offset - 1) * 20 + i));
    return page;
}

// The cases reach these categories by index (0 is id 3), by title and by the id lists sent, so a
// change of order or ids here moves those checks.
Json categoryTree()
{
    Json one = {{"id", 3}, {"name", "Three"}, {"childes", Json::array()}};
    for (int sub : {31, 32, 33})
        one["childes"].push_back({{"id", sub}, {"name", "Sub " + std::to_string(sub)}});
    Json two = {{"id", 4}, {"name", "Four"}, {"childes", Json::array({{{"id", 41}, {"name", "Sub 41"}}})}};
    return Json::array({one, two});
}

// A shop's authors and publishing houses, as the digital lists answer them.
Json people(std::initializer_list<std::pair<int, const char *>> entries)
{
    Json list = Json::array();
    for (const auto &[id, name] : entries)
        list.push_back({{"id", id}, {"name", name}});
    return list;
}

// The typing cases rest on these names: "al" occurs in the first, third and fifth, and not in the
// other two. The ids 2 and 4 are compared with the ticked ones.
const Json kShopAuthors = people({{1, "Huda Al-Tamimi"}, {2, "Karim Nasser"}, {3, "Salma Yousif"}, {4, "Omar Haddad"},
                                  {5, "Rana Al-Jubouri"}});
// An "a" occurs in the first and third name but not in the second, which the typing case for
// houses counts on.
const Json kShopHouses = people({{11, "Dar Al-Warraq"}, {12, "Two Rivers Press"}, {13, "Qalam Academy"}});

} // namespace

// A case sets what the backend answers, drives the controller or the widgets, then reads both the
// shown widgets and the recorded requests. The backend lives for the whole run and the navigator
// for one case; init registers the common answers again each time, so a case may replace one for
// itself.
class TestSearchScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        // Comes first, as search() finds its controller through the navigator's context. The cases
        // expect exact request counts such as 1, so no earlier search may be on record when they
        // begin.
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(400, 800);
        m_backend.onJson("GET", QStringLiteral("/api/v1/categories"), categoryTree());
        m_backend.onJson("GET", QStringLiteral("/api/v1/brands"),
                         Json{{"total_size", 0}, {"limit", "24"}, {"offset", "1"}, {"brands", Json::array()}});
        // The answer follows the page asked for, or page 1 if the body names none, out of 45
        // products: 20, 20, 5, then empty pages.
        m_backend.on("POST", kFilter, [](const RecordedRequest &request) {
            const Json body = request.json();
            return FakeResponse::json(resultPage(body.value("offset", 1), 45));
        });
        // The same three names whatever is typed, so what the drop-down leaves out is the field's
        // own doing.
        m_backend.onJson("GET", kSuggestion,
                         Json{{"products", {{{"id", 1}, {"name", "Table"}}, {{"id", 2}, {"name", "Chair"}},
                                            {{"id", 3}, {"name", "Tablet"}}}}});
        // The cases compare the history exactly, so it must be empty before each; an entry left
        // from another case would show up as a second chip.
        search()->clearSearchAddress();
    }

    void cleanup()
    {
        // The navigator is held by a plain pointer, so it is deleted here. QtTest runs cleanup
        // after a failed case too.
        delete m_nav;
        navigatorKey.reset();
    }

    // Takes the page through its start, loading, result and empty views. The controller's state is
    // changed before the page opens, to show which parts the opening resets.
    void statesAndOpeningResets()
    {
        SearchProductController *controller = search();
        // Both flags are set, but the opening is expected to clear isFiltered alone; isSorted
        // stays and shows as the sort dot over the result further down.
        controller->setFilterApply(true, true);
        controller->selectedAuthorIds = {7};
        // Saved before the page is pushed, so the page opens with one chip and the title row above
        // it.
        controller->saveSearchAddress(QStringLiteral("old"));
        m_nav->pushNamed(QStringLiteral("SearchScreen"));
        auto *screen = qobject_cast<SearchScreen *>(m_nav->topPage());
        QVERIFY(screen);
        QVERIFY(!controller->isFiltered);
        QVERIFY(controller->isSorted);
        QVERIFY(controller->selectedAuthorIds.isEmpty());
        QCOMPARE(screen->shownView(), screen->startView());
        QCOMPARE(screen->historyChips().size(), 1);
        QVERIFY(!screen->historyTitleRow()->isHidden());

        // The loading grid while page 1 is on its way, then the result.
        QCoro::Task<void> running = controller->searchProduct(1, QStringLiteral("phone"));
        // The coroutine runs up to its first suspension when called, so the loading view is up
        // without a turn of the event loop. The shimmer sits two levels below the view compared
        // here, hence the double parentWidget().
        QCOMPARE(screen->shownView(), static_cast<QWidget *>(screen->shimmer()->parentWidget()->parentWidget()));
        // Until the task is awaited here, no event loop runs and the answer cannot be handled,
        // which keeps the loading state in view for the check above.
        QCoro::waitFor(std::move(running));
        QCOMPARE(screen->shownView(), static_cast<QWidget *>(screen->resultView()));
        QVERIFY(screen->resultView()->sortDotShown());
        QVERIFY(!screen->resultView()->filterDotShown());
        QCOMPARE(screen->resultView()->grid()->itemCount(), 20);

        // An empty page: the empty view, not the history.
        m_backend.onJson("POST", kFilter, resultPage(1, 0));
        QCoro::waitFor(controller->searchProduct(1, QStringLiteral("nothing")));
        QCOMPARE(screen->shownView(), static_cast<QWidget *>(screen->emptyView()));

        // A history chip searches without filters and adds nothing; removing the only
        // entry takes the title away.
        controller->cleanSearchProduct(true);
        QCOMPARE(screen->shownView(), screen->startView());
        // The backend still answers with the empty result, which does not matter here: the case
        // looks at what the chip sends.
        QTest::mouseClick(screen->historyChips().constFirst(), Qt::LeftButton);
        QTRY_VERIFY(!controller->isLoading);
        const Json sent = m_backend.requestsTo(kFilter).last().json();
        // The category list travels as a string that holds a list, so "[]" is text here, while an
        // unset sort goes as null.
        QCOMPARE(sent["category"], Json("[]"));
        QCOMPARE(sent["sort_by"], Json(nullptr));
        // Still one entry: searching for a term from the history does not add it a second time.
        QCOMPARE(controller->historyList, QStringList{QStringLiteral("old")});
        // Back to the start view first, as that is where the chips and their remove marks stand.
        controller->cleanSearchProduct(true);
        QTest::mouseClick(screen->historyRemoveMarks().constFirst(), Qt::LeftButton);
        QTRY_VERIFY(screen->historyTitleRow()->isHidden());
    }

    void suggestionsFollowTheTypedText()
    {
        m_nav->pushNamed(QStringLiteral("SearchScreen"));
        auto *screen = qobject_cast<SearchScreen *>(m_nav->topPage());
        m_nav->show();
        SearchSuggestion *field = screen->searchField();
        QTest::keyClicks(field->field(), QStringLiteral("Ab"));
        QTRY_VERIFY(field->isDropDownShown());
        // "Ab" is found in Table and Tablet regardless of case, and not in Chair.
        QCOMPARE(field->shownOptions(), (QStringList{QStringLiteral("Table"), QStringLiteral("Tablet")}));
        // Positions count in the answered list, not in the drop-down: the second row stands for
        // entry 2, since Chair at 1 is left out.
        QCOMPARE(field->shownPositions(), (QList<int>{0, 2}));
        QCOMPARE(m_backend.requestsTo(kSuggestion).last().queryValue(QStringLiteral("name")), QStringLiteral("Ab"));

        // The request is trimmed, the options keep the blank.
        field->field()->clear();
        // No name contains "ab" followed by a blank, so the drop-down closes although the trimmed
        // request brings the same three names back.
        QTest::keyClicks(field->field(), QStringLiteral("ab "));
        QTRY_COMPARE(m_backend.requestsTo(kSuggestion).last().queryValue(QStringLiteral("name")), QStringLiteral("ab"));
        QTRY_VERIFY(!field->isDropDownShown());
        QVERIFY(field->shownOptions().isEmpty());
        // With false as the second argument nothing is offered, even for a text equal to the
        // option.
        QCOMPARE(SearchSuggestion::optionPositions({QStringLiteral("x")}, false, QStringLiteral("x")), QList<int>());
        // Pairs of start and length: "TAB" is found at 0 and again at 4 in "Tab tab", 3 characters
        // each time, in spite of the case.
        QCOMPARE(SearchSuggestion::matches(QStringLiteral("Tab tab"), QStringLiteral("TAB")),
                 (QList<QPair<int, int>>{{0, 3}, {4, 3}}));
    }

    // Three ways to search from the field and what each does to the history: a picked suggestion
    // adds nothing, a submitted text is added as typed, and a blank one neither searches nor adds.
    void rowTapSubmitAndBlankSubmit()
    {
        SearchProductController *controller = search();
        m_nav->pushNamed(QStringLiteral("SearchScreen"));
        auto *screen = qobject_cast<SearchScreen *>(m_nav->topPage());
        m_nav->show();
        SearchSuggestion *field = screen->searchField();
        QTest::keyClicks(field->field(), QStringLiteral("tab"));
        QTRY_VERIFY(field->isDropDownShown());
        // Enter on the highlighted second row: that name, no history.
        QTest::keyClick(field->field(), Qt::Key_Down);
        // The first Down goes to Table and the second to Tablet, so Enter takes a row instead of
        // submitting the typed "tab".
        QTest::keyClick(field->field(), Qt::Key_Down);
        QTest::keyClick(field->field(), Qt::Key_Return);
        QTRY_COMPARE(m_backend.countTo(kFilter), 1);
        QCOMPARE(field->field()->text(), QStringLiteral("Tablet"));
        QVERIFY(!field->isDropDownShown());
        // The search text travels as base64 in the body, so it is decoded before comparing.
        QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(
                     m_backend.requestsTo(kFilter).last().json()["search"].get<std::string>())),
                 QByteArray("Tablet"));
        QVERIFY(controller->historyList.isEmpty());

        // Submit: the untrimmed text, added to the history.
        field->field()->setText(QStringLiteral(" lamp "));
        QTest::keyClick(field->field(), Qt::Key_Return);
        QTRY_COMPARE(m_backend.countTo(kFilter), 2);
        // The blanks on both sides are kept in the request and in the history, unlike in the
        // suggestion request, which is trimmed.
        QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(
                     m_backend.requestsTo(kFilter).last().json()["search"].get<std::string>())),
                 QByteArray(" lamp "));
        QCOMPARE(controller->historyList, QStringList{QStringLiteral(" lamp ")});

        // Blank: nothing sent.
        field->field()->setText(QStringLiteral("   "));
        field->searchButton()->click();
        // Lets queued work run, so that a search started by the click would have its chance before
        // the count is taken.
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(kFilter), 2);
        QCOMPARE(controller->historyList.size(), 1);
    }

    // Opens the sort and price sheet four times on one controller, so each part builds on what the
    // one before left. A search followed by an apply adds two requests, hence the counts 2 and 4.
    void applySendsTicksAndRange()
    {
        SearchProductController *controller = search();
        CategoryController *categories = navigatorKey.currentContext()->read<CategoryController>();
        m_nav->pushNamed(QStringLiteral("SearchScreen"));
        // The toggles below take indexes into categoryList, so the list must have arrived first.
        QTRY_COMPARE(categories->categoryList.size(), size_t(2));
        // A first page without prices: the sheet opens at 0..0 and sends "0.0" twice.
        m_backend.onJson("POST", kFilter, resultPage(1, 3, std::nullopt, std::nullopt));
        QCoro::waitFor(controller->searchProduct(1, QStringLiteral("a")));
        // Index 0 is the category with id 3, and (0, 1) is its second sub, id 32.
        categories->checkedToggleCategory(0);
        categories->checkedToggleSubCategory(0, 1);
        // Sort option 3 is sent as "low-high"; option 4, chosen further down, is "high-low".
        controller->setFilterIndex(3);
        auto *sheet = new SearchFilterBottomSheet;
        m_nav->showBottomSheet(sheet);
        QCOMPARE(sheet->shownStart(), 0.0);
        sheet->applyButton()->click();
        QTRY_COMPARE(m_backend.countTo(kFilter), 2);
        Json sent = m_backend.requestsTo(kFilter).last().json();
        // The parent id first, then its subs in tree order. The whole category is expected,
        // although one sub was toggled on its own as well.
        QCOMPARE(sent["category"], Json("[3,31,32,33]"));
        QCOMPARE(sent["sort_by"], Json("low-high"));
        QCOMPARE(sent["price_min"], Json("0.0"));
        QCOMPARE(sent["price_max"], Json("0.0"));
        // Applying marks the sort as active and takes the sheet off the navigator.
        QVERIFY(controller->isSorted);
        QVERIFY(!m_nav->hasOverlay());

        // Untouched after a result with prices: the result's own range goes back.
        m_backend.onJson("POST", kFilter, resultPage(1, 3, 12.5, 2400000.0));
        QCoro::waitFor(controller->searchProduct(1, QStringLiteral("b")));
        // Each opening gets a new sheet. The last one was closed by its apply, so the old pointer
        // is not used again.
        sheet = new SearchFilterBottomSheet;
        m_nav->showBottomSheet(sheet);
        // A result dearer than the slider's span widens it.
        QCOMPARE(sheet->slider()->maximum(), 2400000.0);
        // The upper thumb sits at the widened end, so an untouched sheet sends back the result's
        // own top price and not one cut to the usual span.
        QCOMPARE(sheet->slider()->end(), 2400000.0);
        sheet->applyButton()->click();
        QTRY_COMPARE(m_backend.countTo(kFilter), 4);
        sent = m_backend.requestsTo(kFilter).last().json();
        QCOMPARE(sent["price_min"], Json("12.5"));
        // Prices go as text with a decimal part even when whole.
        QCOMPARE(sent["price_max"], Json("2400000.0"));

        // The slider moves by keys; "clear" resets the sort and its dot, keeps the range.
        sheet = new SearchFilterBottomSheet;
        m_nav->showBottomSheet(sheet);
        // Thumb 0 is the lower one. One Up moves it by 1000, from 12.5 to 1012.5, and the
        // controller's minimum follows at once, without an apply.
        sheet->slider()->setFocusedThumb(0);
        QTest::keyClick(sheet->slider(), Qt::Key_Up);
        QCOMPARE(controller->minFilterValue, 1012.5);
        sheet->clearButton()->click();
        QVERIFY(!controller->isSorted);
        QCOMPARE(controller->filterIndex, 0);
        QCOMPARE(controller->minFilterValue, 1012.5);
        // Still four: neither moving the slider nor clearing sends a search.
        QCOMPARE(m_backend.countTo(kFilter), 4);

        // Chosen, then the sheet dragged away: the option stays, without the dot.
        sheet = new SearchFilterBottomSheet;
        m_nav->showBottomSheet(sheet);
        // The choice reaches the controller with the click on the mark, but the click does not set
        // isSorted, so closing without an apply leaves sortBy changed and the flag off.
        sheet->items()[4]->mark()->click();
        QVERIFY(sheet->items()[4]->isChosen());
        m_nav->closeOverlay(sheet);
        QCOMPARE(controller->sortBy, QStringLiteral("high-low"));
        QVERIFY(!controller->isSorted);
    }

    // The price range over the slider follows the currency while the sheet is open; the
    // range itself stays as set.
    void theRangeFollowsTheCurrency()
    {
        QVERIFY(shopCurrenciesIn());
        SearchProductController *controller = search();
        m_nav->pushNamed(QStringLiteral("SearchScreen"));
        m_backend.onJson("POST", kFilter, resultPage(1, 3, 12.5, 2400.0));
        QCoro::waitFor(controller->searchProduct(1, QStringLiteral("a")));
        auto *sheet = new SearchFilterBottomSheet;
        m_nav->showBottomSheet(sheet);
        // Two functions rather than two texts: one reads the label, the other works out the text
        // for the currency in force at that moment, so both can be asked again after a switch.
        const CurrencyRoundTrip trip = CurrencyRoundTrip::of([sheet] { return shownLabelTexts(sheet->rangeLabel()); }, [] {
            return QStringList{PriceConverter::convertPrice(12.5_money) + QStringLiteral(" - ")
                               + PriceConverter::convertPrice(2400_money)};
        });
        // An empty text stands for success; otherwise it becomes the message of the failed case.
        const QString failure = trip.failure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The range keeps the numbers the backend gave; conversion touches the label's text alone.
        QCOMPARE(sheet->shownStart(), 12.5);
        QCOMPARE(sheet->shownEnd(), 2400.0);
    }

    void filterDialogAppliesTicks()
    {
        SearchProductController *controller = search();
        CategoryController *categories = navigatorKey.currentContext()->read<CategoryController>();
        m_nav->pushNamed(QStringLiteral("SearchScreen"));
        QTRY_COMPARE(categories->categoryList.size(), size_t(2));
        // This result has prices from 5 to 900, yet the apply below is expected to send 0.0 to
        // 1000000.0: unlike the sort sheet, this one does not send the result's range back.
        QCoro::waitFor(controller->searchProduct(1, QStringLiteral("a")));
        auto *dialog = new ProductFilterDialog(std::nullopt, false);
        m_nav->showBottomSheet(dialog);
        QVERIFY(dialog->resetLink()->isHidden());
        // One tap on a category both ticks it and opens its subs, so the sub's row turns up and
        // the reset link shows.
        QTest::mouseClick(dialog->rowTitled(QStringLiteral("Four")), Qt::LeftButton);
        QTRY_VERIFY(dialog->rowTitled(QStringLiteral("Sub 41")));
        QVERIFY(!dialog->resetLink()->isHidden());
        dialog->applyButton()->click();
        QTRY_COMPARE(m_backend.countTo(kFilter), 2);
        const Json sent = m_backend.requestsTo(kFilter).last().json();
        // The sub is sent along, though its parent alone was tapped.
        QCOMPARE(sent["category"], Json("[4,41]"));
        QCOMPARE(sent["price_min"], Json("0.0"));
        QCOMPARE(sent["price_max"], Json("1000000.0"));
        QVERIFY(controller->isFiltered);
        auto *screen = qobject_cast<SearchScreen *>(m_nav->topPage());
        QTRY_VERIFY(screen->resultView()->filterDotShown());
    }

    // The shop's sheet with its authors and publishing houses: each list under its own
    // search field.
    void theShopsSheetHasItsAuthorsAndPublishingHouses()
    {
        ProductFilterDialog *dialog = openShopSheet();
        QVERIFY(dialog);
        const QStringList sections = dialog->sections();
        QVERIFY(sections.contains(QStringLiteral("author_creator_artist")));
        QVERIFY(sections.contains(QStringLiteral("publishing_house")));
        // isVisibleTo looks at the parents up to the dialog only, so a field scrolled out of sight
        // still counts.
        QVERIFY(dialog->authorSearch()->isVisibleTo(dialog));
        QVERIFY(dialog->publishingHouseSearch()->isVisibleTo(dialog));
        QCOMPARE(dialog->authorSearch()->field()->placeholderText(), getTranslated("search_by_author"));
        QCOMPARE(dialog->publishingHouseSearch()->field()->placeholderText(), getTranslated("search_by_publishing_house"));
        for (const char *name : {"Huda Al-Tamimi", "Rana Al-Jubouri", "Dar Al-Warraq", "Qalam Academy"})
            QVERIFY2(dialog->rowTitled(QString::fromUtf8(name)), name);
        // Only the shop's lists: nothing of all shops' is asked for or shown.
        for (const RecordedRequest &request : m_backend.requestsTo(kAuthors) + m_backend.requestsTo(kHouses))
            QCOMPARE(request.queryValue(QStringLiteral("seller_id")), QStringLiteral("7"));
    }

    // A row names the field to use, the typed text and the names expected, in the order in which
    // the backend lists them.
    void typingNarrowsTheSuggestions_data()
    {
        QTest::addColumn<bool>("publishingHouses");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        // A match counts anywhere in a name, not just at the start of a word: the second name has
        // its "al" in the middle.
        const QStringList al{QStringLiteral("Huda Al-Tamimi"), QStringLiteral("Salma Yousif"),
                             QStringLiteral("Rana Al-Jubouri")};
        QTest::newRow("authors, lower case") << false << QStringLiteral("al") << al;
        QTest::newRow("authors, upper case") << false << QStringLiteral("AL") << al;
        QTest::newRow("authors, mixed case") << false << QStringLiteral("aL") << al;
        QTest::newRow("authors, one") << false << QStringLiteral("HADD") << QStringList{QStringLiteral("Omar Haddad")};
        QTest::newRow("authors, none") << false << QStringLiteral("zz") << QStringList();
        QTest::newRow("publishing houses") << true << QStringLiteral("a")
                                           << QStringList{QStringLiteral("Dar Al-Warraq"), QStringLiteral("Qalam Academy")};
        QTest::newRow("publishing houses, upper case") << true << QStringLiteral("RIVERS")
                                                       << QStringList{QStringLiteral("Two Rivers Press")};
    }

    void typingNarrowsTheSuggestions()
    {
        QFETCH(bool, publishingHouses);
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        ProductFilterDialog *dialog = openShopSheet();
        QVERIFY(dialog);
        FilterSuggestionField *field = publishingHouses ? dialog->publishingHouseSearch() : dialog->authorSearch();
        QVERIFY(!field->isDropDownShown());
        field->field()->setFocus();
        QTest::keyClicks(field->field(), typed);
        // Compared at once, without waiting: the suggestions come from lists the sheet already
        // has, not from a request.
        QCOMPARE(field->shownSuggestions(), offered);
        QCOMPARE(field->isDropDownShown(), !offered.isEmpty());
        // However often the sheet draws again, each entry is offered once.
        for (int i = 0; i < 3; ++i) {
            // These notifications make the sheet draw again. The candidates have to be replaced
            // and not added to, so the count stays at 5 authors or 3 houses after three rounds.
            search()->notifyListeners();
            runController<CategoryController>()->notifyListeners();
        }
        QCOMPARE(field->candidates().size(), int((publishingHouses ? kShopHouses : kShopAuthors).size()));
        QCOMPARE(field->shownSuggestions(), offered);
        // An empty field offers nothing.
        field->field()->clear();
        QVERIFY(field->shownSuggestions().isEmpty());
        QVERIFY(!field->isDropDownShown());
    }

    // Picking a suggestion does what a tap on its row does: ticks it, and unticks it the
    // next time.
    void aSuggestionTicksItsRow_data()
    {
        QTest::addColumn<bool>("publishingHouses");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        // QtTest wants the data to match the column's type exactly, hence qint64 written out in
        // the rows. The ids are those of the shop lists at the top.
        QTest::addColumn<qint64>("id");
        QTest::newRow("an author") << false << QStringLiteral("omar") << QStringLiteral("Omar Haddad") << qint64(4);
        QTest::newRow("a publishing house") << true << QStringLiteral("QALAM") << QStringLiteral("Qalam Academy")
                                            << qint64(13);
    }

    void aSuggestionTicksItsRow()
    {
        QFETCH(bool, publishingHouses);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(qint64, id);
        ProductFilterDialog *dialog = openShopSheet();
        QVERIFY(dialog);
        SearchProductController *controller = search();
        // A reference to the controller's own list, so the later checks see the tick and the
        // untick without fetching it again.
        const QList<qint64> &ticked =
            publishingHouses ? controller->sellerSelectedPublishingHouseIds : controller->sellerSelectedAuthorIds;
        FilterSuggestionField *field = publishingHouses ? dialog->publishingHouseSearch() : dialog->authorSearch();
        QVERIFY(dialog->resetLink()->isHidden());
        QVERIFY(!dialog->rowTitled(name)->isChecked());

        field->field()->setFocus();
        QTest::keyClicks(field->field(), typed);
        // Narrowed to one entry, so the first row of the drop-down is known to be the wanted name.
        QCOMPARE(field->shownSuggestions(), QStringList{name});
        // Item views take mouse events on their viewport, and visualRect gives the row in the
        // viewport's coordinates.
        QTest::mouseClick(field->dropDown()->viewport(), Qt::LeftButton, {},
                          field->dropDown()->visualRect(field->dropDown()->model()->index(0, 0)).center());
        QVERIFY(!field->isDropDownShown());
        // The row is looked up anew for each check, so nothing rests on a widget from before a
        // redraw.
        QTRY_VERIFY(dialog->rowTitled(name)->isChecked());
        QCOMPARE(ticked, QList<qint64>{id});
        QVERIFY(!dialog->resetLink()->isHidden());
        // Only the shop's ticks: the search of all shops keeps none.
        QVERIFY(controller->selectedAuthorIds.isEmpty() && controller->selectedPublishingHouseIds.isEmpty());

        // Again, from the keyboard: the entry is unticked.
        field->field()->clear();
        // Picking closed the drop-down; clearing and typing again brings it back with the same
        // single entry, which one Down then highlights.
        QTest::keyClicks(field->field(), typed);
        QVERIFY(field->isDropDownShown());
        QTest::keyClick(field->field(), Qt::Key_Down);
        QTest::keyClick(field->field(), Qt::Key_Return);
        QTRY_VERIFY(!dialog->rowTitled(name)->isChecked());
        QVERIFY(ticked.isEmpty());
    }

    // Reset: the loading box over the sheet while the shop's lists come back, then the
    // sheet again, open, with nothing ticked.
    void resetShowsTheLoaderUntilTheListsAreBack()
    {
        ProductFilterDialog *dialog = openShopSheet();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->rowTitled(QStringLiteral("Karim Nasser")), Qt::LeftButton);
        QTRY_VERIFY(!dialog->resetLink()->isHidden());
        QCOMPARE(search()->sellerSelectedAuthorIds, QList<qint64>{2});
        // The shop's categories come back only when the case lets them.
        m_backend.on("GET", QStringLiteral("/api/v1/categories"), [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(categoryTree());
            answer.held = true;
            return answer;
        });
        // The categories' answer is held, so the reset stops half-way and its loading state can be
        // looked at for as long as needed.
        dialog->resetLink()->click();
        // Waits until the request has arrived and is being held; before that there would be
        // nothing to release.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QVERIFY(dialog->isResetting());
        auto *loader = qobject_cast<CustomLoaderWidget *>(m_nav->topOverlay());
        QVERIFY(loader);
        QCOMPARE(m_nav->overlayCount(), 2);
        // The box takes no back press: the sheet stays under it.
        QTest::keyClick(loader, Qt::Key_Escape);
        QCOMPARE(m_nav->overlayCount(), 2);
        QCOMPARE(m_nav->topOverlay(), static_cast<QWidget *>(loader));
        m_backend.releaseHeld();
        QTRY_VERIFY(!dialog->isResetting());
        // The loader is gone and the same dialog is on top, not a new one: the pointer from the
        // start still compares equal.
        QCOMPARE(m_nav->overlayCount(), 1);
        QCOMPARE(m_nav->topOverlay(), static_cast<QWidget *>(dialog));
        QVERIFY(search()->sellerSelectedAuthorIds.isEmpty());
        QVERIFY(!search()->isFiltered);
        QCOMPARE(search()->productTypeIndex, 0);
        // The row may be absent while the lists are drawn again, so its presence is tested before
        // isChecked() is called on it.
        QTRY_VERIFY(dialog->rowTitled(QStringLiteral("Karim Nasser")) && !dialog->rowTitled(QStringLiteral("Karim Nasser"))->isChecked());
        QVERIFY(dialog->resetLink()->isHidden());
    }

    // The sheet draws again when the shop's products are told anew, as the lists behind
    // it may have moved with them.
    void aShopProductsNotificationRedraws()
    {
        ProductFilterDialog *dialog = openShopSheet();
        QVERIFY(dialog);
        QVERIFY(!dialog->rowTitled(QStringLiteral("Layla Saleh")));
        AuthorModel added;
        added.id = 6;
        added.name = QStringLiteral("Layla Saleh");
        // Goes straight into the controller's list with no notification, so the sheet cannot know
        // of it yet.
        search()->sellerAuthorList->push_back(added);
        QCoreApplication::processEvents();
        QVERIFY(!dialog->rowTitled(QStringLiteral("Layla Saleh")));
        runController<SellerProductController>()->notifyListeners();
        // No waiting here: the notification redraws the sheet within the call.
        QVERIFY(dialog->rowTitled(QStringLiteral("Layla Saleh")));
        QVERIFY(dialog->authorSearch()->candidates().contains(QStringLiteral("Layla Saleh")));
    }

    // Scrolls to the end until five pages have been asked for. With 45 products page 3 is the last
    // with content, and the list is expected to go on to 4 and 5.
    void gridAsksPastTheLastPage()
    {
        m_nav->pushNamed(QStringLiteral("SearchScreen"));
        m_nav->show();
        auto *screen = qobject_cast<SearchScreen *>(m_nav->topPage());
        SearchProductController *controller = search();
        QCoro::waitFor(controller->searchProduct(1, QStringLiteral("phone")));
        QScrollArea *area = screen->resultView()->scrollArea();
        // Scrolled to the end again and again: pages 2 to 5, the last two empty.
        for (int round = 0; round < 12 && screen->resultView()->pagedList()->requestedPages().size() < 5; ++round) {
            // Lets the grid lay out the page that came last, so that maximum() below counts its
            // rows.
            QCoreApplication::processEvents();
            // A little up and back to the very end, as a wheel does.
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() - 1);
            // A scroll bar reports a change only when its value differs, so one already at the end
            // would say nothing without the step back before.
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            // One page at a time: the next round must not start while a page is on its way.
            QTRY_VERIFY(!screen->resultView()->pagedList()->isLoading());
        }
        QTRY_COMPARE(m_backend.countTo(kFilter), 5);
        QCOMPARE(screen->resultView()->pagedList()->requestedPages(), (QList<int>{1, 2, 3, 4, 5}));
        // 20 + 20 + 5, the two empty pages adding nothing.
        QCOMPARE(controller->searchedProduct->products->size(), size_t(45));
        QCOMPARE(screen->resultView()->grid()->itemCount(), 45);
        // The search text has to go along with each page, not only with the first.
        for (const RecordedRequest &request : m_backend.requestsTo(kFilter))
            QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(request.json()["search"].get<std::string>())),
                     QByteArray("phone"));
    }

private:
    // Looked up through the current navigator at each call and not kept, since init makes a new
    // navigator for each case.
    SearchProductController *search() { return navigatorKey.currentContext()->read<SearchProductController>(); }

    // Shop 7's filter sheet, shown, once the shop's authors and publishing houses are in.
    ProductFilterDialog *openShopSheet()
    {
        // Earlier requests are dropped, so a later look at the author and house requests covers
        // this shop's alone.
        m_backend.clearRequests();
        m_backend.onJson("GET", kAuthors, kShopAuthors);
        m_backend.onJson("GET", kHouses, kShopHouses);
        SearchProductController *controller = search();
        controller->clearSellerAuthorHouse();
        controller->setProductTypeIndex(0, false);
        // Both lists are awaited before the dialog is made, so it opens with its rows and search
        // fields in place.
        QCoro::waitFor(controller->getAuthorList(7));
        QCoro::waitFor(controller->getPublishingHouseList(7));
        // A null result takes the place of QVERIFY, which returns without a value and so does not
        // fit a function with a result; the callers test the pointer.
        if (!controller->sellerAuthorList || controller->sellerAuthorList->size() != kShopAuthors.size())
            return nullptr;
        m_nav->show();
        auto *dialog = new ProductFilterDialog(7, true);
        m_nav->showBottomSheet(dialog, true);
        // The cases type and click, so the dialog is handed out once both it and the navigator's
        // window are really up.
        if (!QTest::qWaitForWindowExposed(m_nav) || !QTest::qWaitFor([dialog] { return dialog->isVisible(); }))
            return nullptr;
        return dialog;
    }

    FakeBackend m_backend;
    Navigator *m_nav = nullptr;
};

QORVEL_TEST_MAIN(TestSearchScreen)

#include "tst_search_screen.moc"
