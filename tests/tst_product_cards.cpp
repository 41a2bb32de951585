/*
 * Checks the product cards, the slider slides and their loading placeholders by building them from
 * small JSON products and reading back their texts, colours, visibility and geometry. A case names
 * just the keys it cares about, productFrom lays them over a plain product, and the resulting
 * record goes into a widget that is sized by hand before anything is measured. The cases share
 * application-wide state: the installed price settings, the animation switch, the layout
 * direction, the theme and the route table. That state is set up once before the first case, and a
 * case that changes part of it relies on cleanup() or on its own last lines to put it back.
 * Opening a product is checked twice, once against a navigator that records calls and once against
 * a real one.
 */
#include "recording_navigation.h"
#include "helper/json_full.h"
#include "sample_catalogue.h"
#include "test_env.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/shimmer_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/product/widgets/discount_tag_widget.h"
#include "common/product/product_card_parts.h"
#include "common/product/product_shimmer.h"
#include "common/product/product_shimmer_item_widget.h"
#include "features/product/widgets/product_widget.h"
#include "common/product/slider_product_shimmer_widget.h"
#include "features/product/widgets/slider_product_widget.h"
#include "features/product_details/product_details_routes.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/json_reader.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"
#include "theme/controllers/theme_controller.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A product as the backend sends it, from the few keys a case sets over a plain one.
Product productFrom(const QByteArray &overrides)
{
    // The base product has a price of 100, no discount, no rating and a stock of 5, so a case
    // without overrides shows no badge, no rating and no out-of-stock band. Many expected values
    // below rest on these defaults, so changing one here changes what those rows mean.
    Json json = Json::parse(R"({"id": 7, "name": "Desk lamp", "slug": "desk-lamp-7", "product_type": "physical",
        "thumbnail_full_url": null, "unit_price": 100, "discount": 0, "discount_type": "flat",
        "current_stock": 5, "rating": [], "reviews_count": 0, "clearance_sale": null})");
    // Empty text is not valid JSON, so a case without overrides is parsed as an empty object.
    const Json extra = Json::parse(overrides.isEmpty() ? QByteArray("{}").toStdString() : overrides.toStdString());
    // Replaces whole top-level values and does not merge inside them: a clearance_sale object
    // takes the place of the null above, and a rating list replaces the empty one.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json[it.key()] = it.value();
    // The merged JSON is written out and parsed again, so the product comes from readRecord and is
    // not filled in by hand.
    const std::optional<JsonDocument> document = JsonDocument::parse(QByteArray::fromStdString(json.dump()));
    const std::optional<Product> product = document ? readRecord<Product>(*document) : std::nullopt;
    // QVERIFY can't be used in a function that returns a value, because it leaves with a bare
    // return. qFatal ends the run instead and prints the overrides at fault, so the dereference
    // below is reached with a product present.
    if (!product)
        qFatal("unreadable product in a test case: %s", overrides.constData());
    return *product;
}

} // namespace

// QTest calls the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row, with cleanup() after each
// run. Widgets are locals of the test functions, so no card is carried from one row to the next.
class TestProductCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first case. If a check fails here, QTest runs none of the cases.
    void initTestCase()
    {
        // With animations off a widget can be compared right after a change. The one case that
        // needs them, slideLooksChangeInHalfASecond, turns them on for itself.
        WidgetStyle::setAnimationsEnabledForTesting(false);
        // Prices as the sample shop configures them: dollars on the left, two decimals.
        SampleCatalogue::installPriceSettings();
        // The price texts need a currency, so a missing one is reported here once instead of as a
        // wrong price in many rows.
        QVERIFY(navigatorKey.currentContext()->read<SplashController>()->myCurrency);
    }

    // These two objects are shared by the whole run, so they are reset after the last case and not
    // in cleanup(), which runs between cases.
    void cleanupTestCase()
    {
        navigatorKey.reset();
        sl.reset();
    }

    // A failed QCOMPARE returns from the test at once, so a case can't be relied on to restore the
    // layout direction itself. This slot still runs then, and keeps a right-to-left row from
    // mirroring the next one.
    void cleanup()
    {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        ThemeController::applyToApplication(light());
    }

    // Prices, badge, band and rating --------------------------------------------------

    void cardShowsThePriceRules_data()
    {
        // Holds the overrides for productFrom, not a whole product. The values of a row must be
        // streamed in the order of these columns.
        QTest::addColumn<QByteArray>("product");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("discounted");
        QTest::addColumn<QString>("struck");
        // Null and empty differ here: "" would mean a badge with empty text, so rows without a
        // badge stream QString(). The struck column is compared as text, where "" is enough.
        QTest::addColumn<QString>("badge"); // null: no badge

        QTest::newRow("no discount") << QByteArray() << "$100.00" << false << "" << QString();
        // 100 less 10 percent is 90, and the old price appears struck. A percent badge has two
        // decimals and a space before the sign, while a flat one shows a currency amount.
        QTest::newRow("10 percent") << QByteArray(R"({"discount": 10, "discount_type": "percent"})") << "$90.00"
                                    << true << "$100.00" << "-10.00 %";
        QTest::newRow("flat 15") << QByteArray(R"({"discount": 15, "discount_type": "flat"})") << "$85.00" << true
                                 << "$100.00" << "-$15.00";
        // A badge names the discount the price is shown after; nothing off, no badge.
        QTest::newRow("clearance of 0 and no discount: no badge")
            << QByteArray(R"({"clearance_sale": {"discount_amount": 0, "discount_type": "percentage"}})") << "$100.00"
            << false << "" << QString();
        // The clearance replaces the product's own discount and is not added to it: 100 - 5 = 95,
        // with the 20 percent left out of both price and badge.
        QTest::newRow("clearance over own discount")
            << QByteArray(R"({"discount": 20, "discount_type": "percent",
                              "clearance_sale": {"discount_amount": 5, "discount_type": "flat"}})")
            << "$95.00" << true << "$100.00" << "-$5.00";
        // The amount is the text "0" here and the number 0 in the row above it, so both forms must
        // read as no clearance. The own discount then applies: 100 - 20 = 80.
        QTest::newRow("clearance of 0 leaves own discount")
            << QByteArray(R"({"discount": 20, "discount_type": "percent",
                              "clearance_sale": {"discount_amount": "0", "discount_type": "percentage"}})")
            << "$80.00" << true << "$100.00" << "-20.00 %";
        // 100 - 150 would be -50, so the price is held at 0, while the badge still names the full
        // 150.
        QTest::newRow("flat above the price stops at 0")
            << QByteArray(R"({"discount": 150, "discount_type": "flat"})") << "$0.00" << true << "$100.00" << "-$150.00";
        QTest::newRow("thousands") << QByteArray(R"({"unit_price": 1234.5})") << "$1,234.50" << false << "" << QString();
    }

    void cardShowsThePriceRules()
    {
        QFETCH(QByteArray, product);
        QFETCH(QString, price);
        QFETCH(bool, discounted);
        QFETCH(QString, struck);
        QFETCH(QString, badge);
        // The compact layout may change sizes but not the price rules, so both layouts must meet
        // the same expectations.
        for (bool compact : {false, true}) {
            ProductWidget card(productFrom(product), 2, compact);
            card.resize(180, card.heightForWidth(180));
            // (Each amount is one left-to-right piece; the marks around it aside.)
            QCOMPARE(TextDirection::withoutIsolates(card.info().price), price);
            QCOMPARE(card.info().discounted, discounted);
            QCOMPARE(TextDirection::withoutIsolates(card.info().struckPrice), struck);
            QCOMPARE(card.priceColor(), discounted ? WidgetStyle::secondary(&card) : WidgetStyle::schemePrimary(&card));
            QCOMPARE(card.struckPriceColor(), WidgetStyle::schemePrimary(&card));
            // The card is not shown in this case, so isVisible() would be false for the badge in
            // every row. isVisibleTo asks whether it would appear if the card were shown.
            QCOMPARE(card.discountTag()->isVisibleTo(&card), !badge.isNull());
            if (!badge.isNull())
                QCOMPARE(TextDirection::withoutIsolates(card.discountTag()->text()), badge);

            // True makes this the centred slide. A side slide hides its discount badge, so the
            // badge rule could not be checked on one.
            SliderProductWidget slide(productFrom(product), true);
            QCOMPARE(TextDirection::withoutIsolates(slide.info().price), price);
            QCOMPARE(slide.priceColor(), card.priceColor());
            QCOMPARE(slide.discountTag()->isVisibleTo(&slide), !badge.isNull());
        }
    }

    void outOfStockBandOnlyForPhysicalAtZero_data()
    {
        QTest::addColumn<QByteArray>("product");
        QTest::addColumn<bool>("band");
        QTest::newRow("physical, 0") << QByteArray(R"({"current_stock": 0})") << true;
        QTest::newRow("digital, 0") << QByteArray(R"({"current_stock": 0, "product_type": "digital"})") << false;
        // The band belongs to a stock of exactly 0. A test for "0 or less" in the card would fail
        // this row.
        QTest::newRow("physical, below 0") << QByteArray(R"({"current_stock": -1})") << false;
        QTest::newRow("physical, 3") << QByteArray(R"({"current_stock": 3})") << false;
    }

    void outOfStockBandOnlyForPhysicalAtZero()
    {
        QFETCH(QByteArray, product);
        QFETCH(bool, band);
        ProductWidget card(productFrom(product));
        card.resize(180, card.heightForWidth(180));
        card.show();
        // Waits until the window is on screen, so that the overlay has been laid out before its
        // geometry is read.
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(card.outOfStockOverlay()->isVisibleTo(&card), band);
        // Checked in the rows without a band too: the hidden overlay must already cover the
        // picture, so that it fits once it is shown.
        QCOMPARE(card.outOfStockOverlay()->geometry(), card.pictureRect());
        QCOMPARE(card.outOfStockOverlay()->text(), getTranslated("out_of_stock"));
        // A side slide is used on purpose: it drops the discount badge but must keep the
        // out-of-stock band.
        SliderProductWidget slide(productFrom(product), false);
        QCOMPARE(slide.outOfStockOverlay()->isVisibleTo(&slide), band);
    }

    void ratingBadgeWithOneDecimal_data()
    {
        QTest::addColumn<QByteArray>("rating");
        QTest::addColumn<QString>("shown"); // null: no badge
        // The average may come as text or as a number, and is shown rounded to one decimal: 4.26
        // becomes 4.3 and 5 becomes 5.0.
        QTest::newRow("4.26") << QByteArray(R"([{"average": "4.26"}])") << "4.3";
        QTest::newRow("number 5") << QByteArray(R"([{"average": 5}])") << "5.0";
        QTest::newRow("4.5000") << QByteArray(R"([{"average": "4.5000"}])") << "4.5";
        // An average of 0 counts as not rated, like the empty, null and unreadable values in the
        // rows below.
        QTest::newRow("0") << QByteArray(R"([{"average": "0"}])") << QString();
        QTest::newRow("empty list") << QByteArray("[]") << QString();
        QTest::newRow("absent") << QByteArray("null") << QString();
        QTest::newRow("null text") << QByteArray(R"([{"average": "null"}])") << QString();
        QTest::newRow("null") << QByteArray(R"([{"average": null}])") << QString();
        QTest::newRow("not a number") << QByteArray(R"([{"average": "good"}])") << QString();
    }

    void ratingBadgeWithOneDecimal()
    {
        QFETCH(QByteArray, rating);
        QFETCH(QString, shown);
        // The column is spliced in as raw JSON, so the bytes null give {"rating": null} and not
        // the text "null".
        ProductWidget card(productFrom("{\"rating\": " + rating + "}"));
        card.resize(180, card.heightForWidth(180));
        QCOMPARE(card.ratingBadge()->isVisibleTo(&card), !shown.isNull());
        // The shown number is read through the badge's accessible name, so that name has to carry
        // the same one-decimal text.
        if (!shown.isNull())
            QCOMPARE(card.ratingBadge()->accessibleName(), shown);
    }

    // Corners ---------------------------------------------------------------------------

    void badgeAndHeartSwapCornersRightToLeft_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }

    void badgeAndHeartSwapCornersRightToLeft()
    {
        QFETCH(bool, rightToLeft);
        // Set before the card is built, so the card starts out in this direction. cleanup() puts
        // left to right back.
        QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        ProductWidget card(productFrom(R"({"discount": 10, "discount_type": "percent", "rating": [{"average": "4"}]})"));
        card.resize(200, card.heightForWidth(200));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        const QRect picture = card.pictureRect();
        const QRect badge = card.discountTag()->geometry();
        // The badge touches the side edge of the picture where a line of text starts, and hangs 10
        // below the top in both directions.
        QCOMPARE(badge.top(), picture.top() + 10);
        if (rightToLeft)
            QCOMPARE(badge.right(), picture.right());
        else
            QCOMPARE(badge.left(), picture.left());
        // The rounded corners face the middle of the picture: the right ones when the badge sits
        // at the left edge, the left ones when it is mirrored.
        QCOMPARE(card.discountTag()->roundsRightCorners(), !rightToLeft);
        // The heart's corner is the other top corner, and free.
        const QRect heart = card.heartCorner();
        // Comparing two booleans covers both directions in one line: left to right expects the
        // heart in the right half, right to left in the left half.
        QCOMPARE(heart.center().x() > picture.center().x(), !rightToLeft);
        QVERIFY(!heart.intersects(badge));
        QVERIFY(!heart.intersects(card.ratingBadge()->geometry()));
        // The rating sits at the bottom end corner.
        QCOMPARE(card.ratingBadge()->geometry().center().x() > picture.center().x(), !rightToLeft);
        QVERIFY(card.ratingBadge()->geometry().bottom() <= picture.bottom());

        // Compact badges sit 4 below the top.
        ProductWidget compact(productFrom(R"({"discount": 10, "discount_type": "percent"})"), 2, true);
        compact.resize(150, compact.heightForWidth(150));
        QCOMPARE(compact.discountTag()->geometry().top(), compact.pictureRect().top() + 4);

        // The slide mirrors in the same way, with the heart at the end side and the badge at the
        // start side.
        SliderProductWidget slide(productFrom(R"({"discount": 10, "discount_type": "percent"})"), true);
        slide.resize(240, 340);
        QCOMPARE(slide.heartCorner().center().x() > slide.pictureRect().center().x(), !rightToLeft);
        QCOMPARE(slide.discountTag()->geometry().center().x() > slide.pictureRect().center().x(), rightToLeft);
    }

    void badgeTextStaysLeftToRight()
    {
        // The tag takes over this direction from the application, so the first picture is drawn
        // right to left until the tag is given its own direction below.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        DiscountTagWidget tag(productFrom(R"({"discount": 10, "discount_type": "percent"})"), 10, 0, 0, false);
        tag.resize(tag.sizeHint());
        // Compared with its direction marks still in place, unlike the price cases that strip
        // them, because those marks keep the minus sign and the percent sign in order in
        // right-to-left text.
        QCOMPARE(tag.text(), TextDirection::leftToRight(QStringLiteral("-10.00 %")));
        const QImage rtl = tag.grab().toImage();
        tag.setLayoutDirection(Qt::LeftToRight);
        const QImage ltr = tag.grab().toImage();
        // Only the square corners differ: the text is drawn the same way.
        const QRect middle(tag.width() / 4, 0, tag.width() / 2, tag.height());
        // The rounded corners swap sides with the direction, so the outer quarters are left out.
        // For a tag 80 wide, the compared strip starts at 20 and is 40 wide.
        QCOMPARE(rtl.copy(middle), ltr.copy(middle));
    }

    // Name box --------------------------------------------------------------------------

    void everyCardOfAGridIsAsHigh_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("compact");
        QTest::newRow("two lines") << 2 << false;
        QTest::newRow("one line") << 1 << false;
        QTest::newRow("compact") << 2 << true;
    }

    // Pairs the shortest content with the fullest, a three-letter name without a discount against
    // an overlong name with one, and expects equal heights. A card that sized itself by its
    // content would leave ragged rows in a grid.
    void everyCardOfAGridIsAsHigh()
    {
        QFETCH(int, lines);
        QFETCH(bool, compact);
        const QString longName = QStringLiteral(
            "لابتوب فلك إير ١٤ بذاكرة ١٦ غيغابايت وقرص ٥١٢ غيغابايت وشاشة عالية الدقة مع حقيبة وفأرة لاسلكية");
        ProductWidget shortCard(productFrom(R"({"name": "Mug"})"), lines, compact);
        Json withLong = Json::object();
        withLong["name"] = longName.toStdString();
        withLong["discount"] = 10;
        withLong["discount_type"] = "percent";
        ProductWidget longCard(productFrom(QByteArray::fromStdString(withLong.dump())), lines, compact);
        // Both cards get the same width, so a difference in height could only come from their
        // content.
        for (ProductWidget *card : {&shortCard, &longCard})
            card->resize(170, card->heightForWidth(170));
        QCOMPARE(shortCard.height(), longCard.height());
        const int size = compact ? WidgetStyle::fontSizeExtraSmall() : WidgetStyle::fontSizeSmall();
        // The name box reserves its full number of lines at 1.35 times the font size, rounded up.
        // With a size of 12, two lines need 32.4 and so take 33.
        QCOMPARE(longCard.nameRect().height(), int(std::ceil(lines * size * 1.35)));
        QCOMPARE(longCard.nameLines().size(), lines);
        // The long name doesn't fit even in two lines, so the last line must end in an ellipsis.
        QVERIFY(longCard.nameLines().last().endsWith(QChar(0x2026)));
        QCOMPARE(shortCard.nameLines(), QStringList{QStringLiteral("Mug")});
        // The struck price's box stays without a struck price.
        QCOMPARE(shortCard.struckPriceRect().height(), longCard.struckPriceRect().height());
        // The 2.7 is the two-line name box again, 2 x 1.35. At a width of 170 the picture part is
        // 132.6, rounded to 133, which makes the height 187 plus the name box.
        if (compact) // the compact card of the home category blocks: 0.78 w + 24 + (2.7 xs + 30)
            QCOMPARE(longCard.height(), qRound(0.78 * 170) + 24 + int(std::ceil(2.7 * size)) + 30);
    }

    // Opening the product ---------------------------------------------------------------

    void aClickOpensTheProductByRoute()
    {
        // Declared before the card that is given its address. Locals are destroyed in reverse
        // order, so the navigator outlives the card.
        RecordingNavigator routes;
        ProductWidget card(productFrom(R"({"id": 42, "slug": "blue-mug-42"})"));
        card.setNavigator(&routes);
        card.resize(180, card.heightForWidth(180));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // The click lands on the name and the slide's click further down lands on the picture, so
        // the details must open from either place and not from a button.
        QTest::mouseClick(&card, Qt::LeftButton, {}, card.nameRect().center());
        QCOMPARE(routes.openedRoutes(), QStringList{QStringLiteral("ProductDetails")});
        const ProductDetailsArgs *args = routes.calls.last().args.get<ProductDetailsArgs>();
        // The arguments are fetched by type, so the pointer is checked before its fields are read.
        QVERIFY(args);
        QCOMPARE(args->productId, 42);
        QCOMPARE(args->slug, QStringLiteral("blue-mug-42"));
        QVERIFY(!args->isFromNotification);

        SliderProductWidget slide(productFrom(R"({"id": 43, "slug": "tea-43"})"), true);
        slide.setNavigator(&routes);
        slide.resize(240, 340);
        slide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slide));
        QTest::mouseClick(&slide, Qt::LeftButton, {}, slide.pictureRect().center());
        // The same recorder serves both widgets, so the slide's call is the last one in the list.
        QCOMPARE(routes.calls.last().args.get<ProductDetailsArgs>()->productId, 43);
    }

    void theProductPageEntersWithTheProductTransition()
    {
        // The route has to be in the shared table before the click, since the transition is looked
        // up there. The table is cleared again at the end so the route doesn't stay registered.
        registerProductDetailsRoutes(routeTable());
        Navigator navigator;
        navigator.resize(400, 700);
        // Short enough not to hold up the run, yet still under way when isTransitioning() is asked
        // right after the click.
        navigator.setProductTransitionDuration(std::chrono::milliseconds(20));
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        // No navigator is set on this card, unlike in the recording case: it has to find the one
        // its page was pushed on.
        auto *card = new ProductWidget(productFrom(R"({"id": 9})"));
        layout->addWidget(card);
        // The stretch takes up the spare height of the page, so the card keeps the height that
        // belongs to its width.
        layout->addStretch();
        navigator.push(page, QStringLiteral("Home"));
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        QCOMPARE(routeTable().transitionOf(ProductDetailsRoutes::productDetails), Transition::product);
        // The size comes from the layout and not from a resize call, so the test waits until the
        // card has been given one.
        QTRY_VERIFY(card->isVisible() && card->width() > 0);
        QCOMPARE(card->height(), card->heightForWidth(card->width()));
        QTest::mouseClick(card, Qt::LeftButton, {}, card->nameRect().center());
        QCOMPARE(navigator.topRouteName(), QStringLiteral("ProductDetails"));
        QVERIFY(navigator.isTransitioning());
        routeTable().clear();
    }

    // Slider card -------------------------------------------------------------------------

    void onlyTheCentredSlideShowsDetails()
    {
        const Product product = productFrom(
            R"({"discount": 10, "discount_type": "percent", "rating": [{"average": "4.26"}], "reviews_count": 12})");
        // Both slides hold the same product and get the same size, so the differences below come
        // from the centred flag alone.
        SliderProductWidget centre(product, true);
        SliderProductWidget side(product, false);
        for (SliderProductWidget *slide : {&centre, &side})
            slide->resize(240, 360);
        // The side slide's margin is 40 larger, which makes it stand lower than the centred one in
        // the same box.
        QCOMPARE(centre.verticalMargin(), 5.0);
        QCOMPARE(side.verticalMargin(), 45.0);
        // The average is rounded as on the card's badge, 4.26 to 4.3, and followed by the number
        // of reviews. A side slide gives an empty text instead.
        QCOMPARE(centre.ratingText(), QStringLiteral("4.3 (12)"));
        QCOMPARE(side.ratingText(), QString());
        QVERIFY(centre.discountTag()->isVisibleTo(&centre));
        QVERIFY(!side.discountTag()->isVisibleTo(&side));
        QCOMPARE(centre.pictureRect().width(), centre.cardRect().width() - 12);
        QVERIFY(centre.pictureRect().height() <= qRound(0.9 * centre.cardRect().width()));
    }

    void slideLooksChangeInHalfASecond()
    {
        // Without this the margin would not pass through an animation that isAnimating() could
        // report. It is switched off again at the end for the cases that follow.
        WidgetStyle::setAnimationsEnabledForTesting(true);
        SliderProductWidget slide(productFrom(QByteArray()), false);
        slide.resize(240, 360);
        slide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slide));
        // The slide starts as a side slide with a margin of 45 and has to travel to the centred
        // margin of 5.
        slide.setCenterElement(true);
        QVERIFY(slide.isAnimating());
        QCOMPARE(SliderProductWidget::kAnimationMs, 500);
        // Polls while the event loop runs, for up to 5 seconds by default, which leaves ample room
        // for the 500 ms.
        QTRY_COMPARE(slide.verticalMargin(), 5.0);
        QVERIFY(!slide.isAnimating());
        WidgetStyle::setAnimationsEnabledForTesting(false);
    }

    // Placeholders ------------------------------------------------------------------------

    void shimmerGridOfTenCards()
    {
        QWidget root;
        root.resize(400, 800);
        // Declared after its parent on purpose: the shimmer is destroyed first and removes itself
        // from root, so root doesn't try to delete an object on the stack.
        ProductShimmer shimmer(true, false, &root);
        QCOMPARE(shimmer.items().size(), 10);
        QCOMPARE(shimmer.columns(), 2);
        shimmer.resize(380, shimmer.heightForWidth(380));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        const QRect first = shimmer.items().first()->geometry();
        // Placeholders are one and a half times as high as wide, in whole pixels: a width of 180
        // gives 270.
        QCOMPARE(first.height(), first.width() * 3 / 2);
        // Ten items in two columns make five rows with four gaps of 10 between them. With items
        // 270 high that is 1350 + 40 = 1390.
        QCOMPARE(shimmer.height(), 5 * first.height() + 4 * 10);
        ProductShimmerItemWidget item;
        item.resize(160, 240);
        item.show();
        QVERIFY(QTest::qWaitForWindowExposed(&item));
        QCOMPARE(item.blocks().size(), 5);
        QVERIFY(item.blocks().first()->height() >= 130);
    }

    void sliderShimmerIsAStillCarouselOfThree()
    {
        SliderProductShimmerWidget shimmer;
        CarouselWidget *carousel = shimmer.carousel();
        QCOMPARE(carousel->count(), 3);
        QCOMPARE(carousel->options().viewportFraction, 0.65);
        QVERIFY(carousel->options().enlargeCenterPage);
        QVERIFY(carousel->options().enableInfiniteScroll);
        // The placeholder uses the same carousel widget but must not move by itself while the
        // products load.
        QVERIFY(!carousel->options().autoPlay);
    }

    // Recycling ---------------------------------------------------------------------------

    void aRecycledCardShowsItsNewProduct()
    {
        // Starts with the band and the badge both on, so that anything left over from the first
        // product would show after the change.
        ProductWidget card(productFrom(R"({"current_stock": 0, "discount": 10, "discount_type": "percent"})"));
        card.resize(180, card.heightForWidth(180));
        // Stock and discount aren't named here, so they come from the base product, 5 and 0, and
        // both marks must go.
        card.setProduct(productFrom(R"({"id": 8, "name": "Kettle", "unit_price": 49})"));
        QCOMPARE(card.info().id, 8);
        QCOMPARE(TextDirection::withoutIsolates(card.info().price), QStringLiteral("$49.00"));
        QVERIFY(!card.outOfStockOverlay()->isVisibleTo(&card));
        QVERIFY(!card.discountTag()->isVisibleTo(&card));
        QCOMPARE(card.nameLines(), QStringList{QStringLiteral("Kettle")});
        card.release();
        QVERIFY(card.picture()->picture().isNull());
    }
};

// The class is declared in a source file and not in a header, so the moc output has to be included
// here, after the class it describes.
QORVEL_TEST_MAIN(TestProductCards)
#include "tst_product_cards.moc"
