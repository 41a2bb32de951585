// The banner carousels, the single banner and the offers screen, offscreen.
#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/staggered_grid_view.h"
#include "fake_backend.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/banner/screens/offer_product_list_screen.h"
#include "features/banner/widgets/banner_cards.h"
#include "features/banner/widgets/banner_shimmer.h"
#include "features/banner/widgets/banners_widget.h"
#include "features/banner/widgets/fashion_banners_widget.h"
#include "features/banner/widgets/footer_banner_slider_widget.h"
#include "features/banner/widgets/single_banners_widget.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/widgets/paged_product_grid.h"
#include "common/product/product_shimmer.h"
#include "helper/json_full.h"
#include "helper/responsive_helper.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Goes through JSON and readRecord instead of setting fields, so the tests get models read the way
// a backend answer would be. Without a resourceId the key is left out, not written as null, and
// the model's resourceId stays absent. The product object is there either way: banner(3) carries
// product id 503 and slug "product-3". A record that cannot be read gives a default BannerModel.
BannerModel banner(int id, std::optional<qint64> resourceId = std::nullopt, const QString &type = QStringLiteral("product"))
{
    Json json = {{"id", id}, {"resource_type", type.toStdString()}, {"title", "Banner " + std::to_string(id)},
                 {"product", {{"id", 500 + id}, {"name", "Product"}, {"slug", "product-" + std::to_string(id)}}}};
    if (resourceId)
        json["resource_id"] = *resourceId;
    std::optional<BannerModel> read = readRecord<BannerModel>(JsonDocument::parse(QByteArray::fromStdString(json.dump())).value());
    return read.value_or(BannerModel());
}

// Gives ids from 1 to count with resourceId equal to the id, so a test can tell from the
// resourceIds which banners a widget kept. A count of 0 gives an empty list, which is not the same
// to the widgets as no list.
std::vector<BannerModel> banners(int count)
{
    std::vector<BannerModel> list;
    for (int i = 1; i <= count; ++i)
        list.push_back(banner(i, i));
    return list;
}

// Builds one answer of the offers endpoint. The offset is a page number from 1, not a row number,
// and total may be larger than what the page holds. With count 0 the products key is still there,
// as an empty array.
Json page(int offset, int total, int count)
{
    Json body = {{"total_size", total}, {"limit", 10}, {"offset", offset}, {"products", Json::array()}};
    for (int i = 0; i < count; ++i) {
        // Ids run on across pages of ten: page 1 starts at 1, page 2 at 11, and page 3 with five
        // rows holds 21 to 25.
        const int id = (offset - 1) * 10 + i + 1;
        body["products"].push_back({{"id", id}, {"name", "Offer " + std::to_string(id)}, {"unit_price", 20},
                                    {"discount", 5}, {"discount_type", "flat"}});
    }
    return body;
}

// The offers page's grid, made by the product feature.
PagedProductGrid *offerGrid(const OfferProductListScreen &screen)
{
    // Null when the screen's grid is of another class, so the tests check the result once before
    // they use it.
    return qobject_cast<PagedProductGrid *>(screen.productGrid());
}

} // namespace

// One fake backend serves the whole class, while each test gets its own navigator and reads the
// banner controller from it. Tests fill the controller's lists directly; only the offers tests
// register an answer for their own endpoint.
class TestBannerViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The backend has to listen before the program starts, since the program is started against
    // it. A failed start reports the text left in error.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    // The order matters: the controller is read through navigatorKey's context, which has to
    // belong to the navigator just made. The pointer from the previous test must not be used
    // again.
    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_banners = navigatorKey.currentContext()->read<BannerController>();
    }

    // Drops the navigator first and then the key that leads to it, so the next init starts from an
    // empty key.
    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
    }

    // Expected boxes for a phone, a tablet and a wide window. At 400 and 800 the carousel is 0.33
    // of the width (132, 264) and the outer box 0.4 (160, 320). At 1280 they are 0.34 of it
    // (435.2, cut to 435) and that plus 24 (459). The fashion carousel takes 0.4 at each of the
    // three widths.
    void boxes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("fraction");
        QTest::addColumn<int>("carousel");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("fashion");
        QTest::newRow("400") << 400 << 0.8 << 132 << 160 << 160;
        QTest::newRow("800") << 800 << 0.8 << 264 << 320 << 320;
        QTest::newRow("1280") << 1280 << 0.88 << 435 << 459 << 512;
    }

    void boxes()
    {
        QFETCH(int, width);
        QFETCH(qreal, fraction);
        QFETCH(int, carousel);
        QFETCH(int, outer);
        QFETCH(int, fashion);
        // Set before the widgets are built, so they must pick up a list that is already there
        // without a notification.
        m_banners->mainBannerList = banners(3);
        BannersWidget main;
        main.resize(width, 600);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(main.shownView(), main.carouselBox());
        QCOMPARE(main.carousel()->options().viewportFraction, fraction);
        QCOMPARE(main.carousel()->options().height, std::optional<int>(carousel));
        // The outer box, but no more room under the carousel than the indicator needs (a
        // tablet's 0.4 of the width would leave an empty band above the dots).
        const int room = qMax(main.indicator()->sizeHint().height(), 24);
        QCOMPARE(main.height(), qMin(outer, carousel + room) + BannerSlider::kGapAfter);
        // Only the 800 row is trimmed. There 264 plus the room stays below 320 while the room is
        // under 56. At 400 the room has to be at least 28 to fill 160, and at 1280 at least 24 to
        // fill 459. A change of the indicator's height outside 28 to 55 breaks this line.
        QCOMPARE(main.height() == outer + BannerSlider::kGapAfter, width != 800);
        QVERIFY(main.carousel()->options().autoPlay);
        QCOMPARE(main.carousel()->options().autoPlayInterval, std::chrono::milliseconds(4000));
        QCOMPARE(main.carousel()->options().autoPlayAnimationDuration, std::chrono::milliseconds(800));
        QCOMPARE(main.carousel()->options().enlargeFactor, 0.2);
        QVERIFY(main.carousel()->isEndless());

        // Fed by the same mainBannerList, but with rules of its own: the page fraction stays 0.8
        // even at 1280, where the main carousel uses 0.88, and its height is not trimmed to the
        // indicator.
        FashionBannersWidget colours;
        colours.resize(width, 600);
        colours.show();
        QVERIFY(QTest::qWaitForWindowExposed(&colours));
        QCOMPARE(colours.carousel()->options().viewportFraction, 0.8);
        QCOMPARE(colours.carousel()->options().height, std::optional<int>(fashion));
        QCOMPARE(colours.height(), fashion + BannerSlider::kGapAfter);
    }

    // Built for a wide window before it is placed (the banners already in), then laid in a
    // column: the carousel's box takes the whole slider, not the size it had when built.
    void builtBeforePlacedFillsItsColumn()
    {
        QWidget window;
        window.resize(1280, 800);
        // Sizes are now taken from this window and not from the slider, which has no parent and no
        // useful width yet when it is built below.
        ResponsiveHelper::setRootWidget(&window);
        m_banners->mainBannerList = banners(3);
        // Built without a parent; addWidget hands it to the window, which then deletes it.
        auto *main = new BannersWidget;
        auto *column = new QVBoxLayout(&window);
        // Margins of 100 on both sides leave 1280 - 200 = 1080 for the slider, so its final width
        // differs from the width it was built for.
        column->setContentsMargins(100, 0, 100, 0);
        column->addWidget(main);
        column->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(main->width(), 1080);
        // The height follows the slider's own width: 0.34 * 1080 + 24 = 391.2, cut to 391. Taken
        // from the window's 1280 it would be 459.
        QCOMPARE(main->height(), int(0.34 * 1080 + 24) + BannerSlider::kGapAfter);
        QTRY_COMPARE(main->carouselBox()->height(), main->height());
        // The window is a local, so the helper must let go of it before it is destroyed, or later
        // tests would measure a dead widget.
        ResponsiveHelper::setRootWidget(nullptr);
    }

    // Tells a list not loaded yet from a loaded but empty one. The first shows a placeholder in
    // the main and fashion carousels; the second takes their height to 0.
    void placeholdersAndNothing()
    {
        BannersWidget main;
        FashionBannersWidget colours;
        FooterBannerSliderWidget footer;
        QCOMPARE(main.shownView(), static_cast<QWidget *>(main.placeholder()));
        QCOMPARE(colours.shownView(), static_cast<QWidget *>(colours.placeholder()));
        // The placeholder is a carousel too, with two pages that stand still.
        QVERIFY(!main.placeholder()->carousel()->options().autoPlay);
        QCOMPARE(main.placeholder()->carousel()->count(), 2);
        // The footer has no placeholder: until its list is there it shows neither of its two views
        // and takes no height.
        QVERIFY(footer.shownView() != footer.carouselBox() && footer.shownView() != footer.single());
        QCOMPARE(footer.height(), 0);
        // The widgets exist already, so this change reaches them only through the notification on
        // the next line.
        m_banners->mainBannerList = std::vector<BannerModel>();
        m_banners->notifyListeners();
        QCOMPARE(main.height(), 0);
        QCOMPARE(colours.height(), 0);
    }

    // The footer leaves out the first banner of its list. One banner therefore leaves nothing, two
    // leave banner 2 alone, and three leave 2 and 3 for the carousel.
    void footerByCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("one") << 1 << QStringLiteral("nothing") << QList<qint64>();
        QTest::newRow("two") << 2 << QStringLiteral("single") << QList<qint64>{2};
        QTest::newRow("three") << 3 << QStringLiteral("carousel") << QList<qint64>{2, 3};
    }

    void footerByCount()
    {
        QFETCH(int, count);
        QFETCH(QString, shown);
        QFETCH(QList<qint64>, ids);
        m_banners->footerBannerList = banners(count);
        FooterBannerSliderWidget footer;
        footer.resize(400, 400);
        QList<qint64> shownIds;
        // A missing list reads as an empty one here, which is what the "one" row expects. A banner
        // without a resourceId would add -1 and fail the comparison.
        const std::vector<BannerModel> carousel = footer.banners().value_or(std::vector<BannerModel>());
        for (const BannerModel &b : carousel)
            shownIds << b.resourceId.value_or(-1);
        QCOMPARE(shownIds, ids);
        if (shown == QLatin1String("nothing")) {
            QCOMPARE(footer.height(), 0);
        } else if (shown == QLatin1String("single")) {
            QCOMPARE(footer.shownView(), static_cast<QWidget *>(footer.single()));
            QCOMPARE(footer.single()->banner()->resourceId, std::optional<qint64>(2));
        } else {
            QCOMPARE(footer.shownView(), footer.carouselBox());
            QCOMPARE(footer.carousel()->count(), 2);
        }
    }

    // Before any page report (a load from the cache only) no pill shows; a report
    // shows the page's number.
    void pillOnlyAfterAPageReport()
    {
        // Five banners, so page indexes 0 to 4 are valid; the pill counts from 1 and shows index 1
        // as "2/ 5". Index 7 lies past the end and gives an empty text instead of "8/ 5".
        m_banners->mainBannerList = banners(5);
        BannersWidget main;
        main.resize(400, 300);
        QVERIFY(!m_banners->currentIndex);
        QCOMPARE(main.indicator()->pillText(), QString());
        m_banners->setCurrentIndex(1);
        QCOMPARE(main.indicator()->pillText(), QStringLiteral("2/ 5"));
        m_banners->setCurrentIndex(7);
        QCOMPARE(main.indicator()->pillText(), QString());
        // The footer follows its own index.
        m_banners->footerBannerList = banners(4);
        FooterBannerSliderWidget footer;
        // The main index stands at 7 at this point and must not leak in here. Of four footer
        // banners three are shown, hence "1/ 3" for index 0.
        QCOMPARE(footer.indicator()->pillText(), QString());
        m_banners->onChangeFooterBannerIndex(0);
        QCOMPARE(footer.indicator()->pillText(), QStringLiteral("1/ 3"));
        // A turn of the carousel reports its page.
        main.carousel()->jumpToPage(3);
        // The other direction: the carousel's own page change writes the controller's index,
        // replacing the 7 set above.
        QCOMPARE(m_banners->currentIndex, std::optional<int>(3));
    }

    // A main banner without a target does nothing; the same banner on the fashion
    // carousel passes its tap on, and a product banner opens its product.
    void tapsByCarousel()
    {
        // Without a resource id, yet with a product object inside. That is the case in which the
        // two kinds of card differ.
        BannerModel noTarget = banner(1);
        QVERIFY(!noTarget.resourceId);
        m_banners->mainBannerList = std::vector<BannerModel>{noTarget, banner(2, 2)};
        BannersWidget main;
        main.resize(400, 300);
        // A known page at the bottom gives topRouteName something to compare with and the later
        // pops something to return to.
        m_nav->push(new QWidget, QStringLiteral("Base"));
        const QString before = m_nav->topRouteName();
        BannerPictureCard card(noTarget, false);
        card.resize(200, 100);
        // The point is the middle of the 200 by 100 card. An unchanged top route shows that the
        // click pushed nothing.
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(m_nav->topRouteName(), before);

        BannerColourCard colour(noTarget, 400);
        colour.resize(320, 160);
        // On the colour card the tap goes through its button, and the same targetless banner now
        // opens the product page.
        colour.button()->click();
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("ProductDetails"));
        m_nav->pop();
        QCOMPARE(m_nav->topRouteName(), before);

        BannerPictureCard targeted(banner(2, 2), false);
        targeted.resize(200, 100);
        QTest::mouseClick(&targeted, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("ProductDetails"));
        m_nav->pop();
    }

    // Only a hash with six hex digits counts as a colour, in either case; anything else gives the
    // dark grey 0xFF424242. QColor's own parser also takes "#ABC" and reads "#80AA3344" as alpha
    // first, so handing the text straight to it would break those two rows.
    void colourCardFallbacks_data()
    {
        QTest::addColumn<QString>("code"); // "-": absent
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("absent") << QStringLiteral("-") << QRgb(0xFF424242);
        QTest::newRow("hex") << QStringLiteral("#AA3344") << QRgb(0xFFAA3344);
        QTest::newRow("lower hex") << QStringLiteral("#0d5670") << QRgb(0xFF0D5670);
        QTest::newRow("no hash") << QStringLiteral("AA3344") << QRgb(0xFF424242);
        QTest::newRow("short") << QStringLiteral("#ABC") << QRgb(0xFF424242);
        QTest::newRow("alpha") << QStringLiteral("#80AA3344") << QRgb(0xFF424242);
        QTest::newRow("not hex") << QStringLiteral("#GG3344") << QRgb(0xFF424242);
    }

    void colourCardFallbacks()
    {
        QFETCH(QString, code);
        QFETCH(QRgb, colour);
        // The data column holds plain strings, so "-" stands for a colour the banner does not have
        // at all.
        const std::optional<QString> value = code == QLatin1String("-") ? std::nullopt : std::optional<QString>(code);
        QCOMPARE(BannerColourCard::backgroundOf(value).rgba(), colour);
        BannerModel model = banner(1, 1);
        model.backgroundColor = value;
        BannerColourCard card(model, 400);
        // Checked a second time through a card, so that the static function and what the card uses
        // cannot drift apart.
        QCOMPARE(card.background().rgba(), colour);
        // Without a button text the button reads the shop's literal, in every language.
        QCOMPARE(card.button()->buttonLabel(), QStringLiteral("Check Now"));
        model.buttonText = QStringLiteral("Shop now");
        BannerColourCard labelled(model, 400);
        QCOMPARE(labelled.button()->buttonLabel(), QStringLiteral("Shop now"));
        // The light title stays light under the program's style sheet, also when that
        // changes with the theme.
        const QString sheet = qApp->styleSheet();
        labelled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&labelled));
        // The added rule touches only tooltips, but setting the application's style sheet restyles
        // the shown widgets too, and that can overwrite a palette set by hand. The title's colour
        // has to survive it.
        qApp->setStyleSheet(sheet + QStringLiteral("\nQToolTip { color: black; }"));
        QCoreApplication::processEvents();
        QCOMPARE(labelled.titleLabel()->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFE9EEF4));
        // Puts the first sheet back, both as a second restyle for the label and so that later
        // tests run under the usual one.
        qApp->setStyleSheet(sheet);
        QCoreApplication::processEvents();
        QCOMPARE(labelled.titleLabel()->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFE9EEF4));
    }

    void singleBanner()
    {
        // A true second argument gives a third of the width, 660 / 3 = 220; false divides by 2.2.
        // A height passed as third argument wins over the width, so 90 stays 90.
        QCOMPARE(SingleBannersWidget::heightFor(660, true, std::nullopt), 220);
        // Written as the expression and not as 200: 2.2 has no exact double, the quotient can land
        // just below 200, and the cast then cuts it to 199.
        QCOMPARE(SingleBannersWidget::heightFor(440, false, std::nullopt), int(440 / 2.2));
        QCOMPARE(SingleBannersWidget::heightFor(440, false, 90), 90);
        // Without a banner a tap opens nothing; with one it passes the banner on even
        // without a target.
        SingleBannersWidget none(std::nullopt);
        none.resize(400, 100);
        m_nav->push(new QWidget, QStringLiteral("Base"));
        const QString before = m_nav->topRouteName();
        QTest::mouseClick(&none, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(m_nav->topRouteName(), before);
        // Has no resource id, but the product inside is enough for this widget to open the page.
        SingleBannersWidget product(banner(3));
        product.resize(400, 100);
        QTest::mouseClick(&product, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("ProductDetails"));
        m_nav->pop();
    }

    void offersEmptyState()
    {
        // Has to be registered before the screen is made, because the screen starts its load by
        // itself, without being shown.
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/discounted-product"), page(1, 0, 0));
        OfferProductListScreen screen;
        QVERIFY(offerGrid(screen));
        // Compared at once, without waiting: the answer cannot be handled before the event loop
        // runs, which first happens in QTRY_COMPARE below.
        QCOMPARE(offerGrid(screen)->shownView(), offerGrid(screen)->loadingView());
        QVERIFY(qobject_cast<ProductShimmer *>(offerGrid(screen)->loadingView()));
        QTRY_COMPARE(offerGrid(screen)->shownView(), offerGrid(screen)->emptyView());
        auto *empty = qobject_cast<NoInternetOrDataScreenWidget *>(offerGrid(screen)->emptyView());
        QVERIFY(empty);
        QCOMPARE(empty->messageKey(), QStringLiteral("currently_no_offers_available"));
        QCOMPARE(offerGrid(screen)->grid()->itemCount(), 0);
    }

    void offersPageToTheEnd()
    {
        // Serves 25 offers as pages of 10, 10 and 5. The offset comes from the request, so a wrong
        // page number shows up in the items as well as in the log.
        m_backend.on("GET", QStringLiteral("/api/v1/products/discounted-product"), [](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            return FakeResponse::json(page(offset, 25, offset == 3 ? 5 : 10));
        });
        OfferProductListScreen screen;
        QVERIFY(offerGrid(screen));
        // Small enough that ten offers do not fit, which gives the scroll bar the range the paging
        // below depends on.
        screen.resize(400, 500);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTRY_COMPARE(offerGrid(screen)->shownView(), static_cast<QWidget *>(offerGrid(screen)->scrollArea()));
        QCOMPARE(offerGrid(screen)->grid()->itemCount(), 10);
        QScrollBar *bar = offerGrid(screen)->scrollArea()->verticalScrollBar();
        for (int expected : {20, 25}) {
            // Both must hold before the scroll: a bar without a range has no end to reach, and a
            // page still loading would stand in the way of the next request.
            QTRY_VERIFY(bar->maximum() > 0 && !offerGrid(screen)->pager()->isLoading());
            bar->setValue(bar->maximum());
            QTRY_COMPARE(offerGrid(screen)->grid()->itemCount(), expected);
        }
        QStringList offsets;
        for (const RecordedRequest &request : m_backend.requestsTo(QStringLiteral("/api/v1/products/discounted-product")))
            offsets << request.queryValue(QStringLiteral("offset"));
        // Three requests, one per page and in order: reaching the end with 25 of 25 items asks for
        // no fourth page. The log is compared whole, so it must hold no request of an earlier
        // test.
        QCOMPARE(offsets, (QStringList{"1", "2", "3"}));
    }

private:
    // Lives as long as the test object, so an answer registered in one test is replaced by
    // registering the same path again.
    FakeBackend m_backend;
    Navigator *m_nav = nullptr;
    // Borrowed from the navigator's context and not deleted here; valid only between init and
    // cleanup.
    BannerController *m_banners = nullptr;
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
QORVEL_TEST_MAIN(TestBannerViews)
#include "tst_banner_views.moc"
