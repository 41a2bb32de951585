// The product page offscreen against the fake backend: the opening (loading
// placeholder, then the record's sections and bar), the back guard, a page that never
// shows another product's record, the description box and its links, and the
// sections' rules as tables.
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/navigator.h"
#include "fake_backend.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/product_details/widgets/bottom_cart_widget.h"
#include "features/product_details/widgets/product_image_widget.h"
#include "features/product_details/widgets/product_shop_info_widget.h"
#include "features/product_details/widgets/product_specification_widget.h"
#include "features/product_details/widgets/product_title_widget.h"
#include "features/shop/domain/models/seller_info_model.h"
#include "helper/number_text.h"
#include "helper/url_opener.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace {

const QString kDetails = QStringLiteral("/api/v1/products/details/");

Json record(int id, const std::string &name)
{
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

ProductDetailsModel model(const Json &json)
{
    const std::optional<JsonDocument> doc = JsonDocument::parse(QByteArray::fromStdString(json.dump()));
    const std::optional<ProductDetailsModel> read = doc ? readRecord<ProductDetailsModel>(doc->root()) : std::nullopt;
    if (!read)
        qFatal("The test record does not read");
    return *read;
}

SellerInfoModel sellerInfo(const Json &json)
{
    const std::optional<JsonDocument> doc = JsonDocument::parse(QByteArray::fromStdString(json.dump()));
    const std::optional<SellerInfoModel> read = doc ? readRecord<SellerInfoModel>(doc->root()) : std::nullopt;
    if (!read)
        qFatal("The test seller does not read");
    return *read;
}

} // namespace

class TestProductDetailsScreen : public QObject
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
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(400, 800);
        m_nav->show();
        m_backend.onJson("GET", QStringLiteral("/api/v1/cart"), Json::array());
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/related-products/*"), Json::array());
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/counter/*"), {{"order_count", 3}, {"wishlist_count", 7}});
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/social-share-link/*"), "https://sample.qorvel.invalid/product/x");
        m_backend.onJson("GET", QStringLiteral("/api/v1/seller/*"), Json::object());
        m_backend.onJson("GET", QStringLiteral("/api/v1/seller"), Json::object());
    }

    void cleanup()
    {
        if (details())
            QTRY_VERIFY(!details()->isLoading);
        delete m_nav;
        navigatorKey.reset();
    }

    void opensWithPlaceholderThenRecord()
    {
        m_backend.onJson("GET", kDetails + "shirt", record(301, "Linen shirt"));
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{301, QStringLiteral("shirt"), false});
        auto *page = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QVERIFY(page);
        QVERIFY(page->showsShimmer());
        QVERIFY(!page->bottomBar());
        QTRY_VERIFY(page->showsRecord());
        QCOMPARE(page->titleWidget()->nameLabel()->text(), QStringLiteral("Linen shirt"));
        QVERIFY(page->imageWidget());
        QCOMPARE(page->imageWidget()->counter()->text(), QStringLiteral("1/2"));
        QVERIFY(page->specification());
        QVERIFY(page->specificationTab()->isChecked());
        QVERIFY(page->bottomBar());
        QTRY_VERIFY(page->titleWidget()->countersLabel()->text().contains(QStringLiteral(">7<")));
        // The reviews tab is the reviews work's slot.
        page->reviewsTab()->click();
        QTRY_VERIFY(page->reviewSlot());
        QVERIFY(!page->specification());
        QVERIFY(!page->shopInfo());
    }

    void failedLoadShowsNoOtherProduct()
    {
        m_backend.onJson("GET", kDetails + "a", record(1, "A"));
        m_backend.onJson("GET", kDetails + "b", {{"message", "gone"}}, 500);
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{1, QStringLiteral("a"), false});
        auto *a = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QTRY_VERIFY(a->showsRecord());
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{2, QStringLiteral("b"), false});
        auto *b = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QVERIFY(b != a);
        QTRY_VERIFY(!details()->isLoading);
        QTRY_VERIFY(!b->showsShimmer());
        QVERIFY(!b->showsRecord());
        QVERIFY(!b->bottomBar());
    }

    void backOnAShowsAAgain()
    {
        m_backend.onJson("GET", kDetails + "a", record(1, "A"));
        m_backend.onJson("GET", kDetails + "b", record(2, "B"));
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{1, QStringLiteral("a"), false});
        auto *a = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QTRY_VERIFY(a->showsRecord());
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{2, QStringLiteral("b"), false});
        auto *b = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QTRY_VERIFY(b->showsRecord());
        QCOMPARE(b->titleWidget()->nameLabel()->text(), QStringLiteral("B"));
        // A, below, no longer shows its own record and has no bar that would buy B.
        QTRY_VERIFY(!a->bottomBar());
        m_nav->pop();
        QTRY_COMPARE(m_nav->topPage(), static_cast<QWidget *>(a));
        QTRY_VERIFY(a->showsRecord());
        QCOMPARE(a->titleWidget()->nameLabel()->text(), QStringLiteral("A"));
        QCOMPARE(details()->productDetailsModel->id.value_or(0), 1);
    }

    void backGuard_data()
    {
        QTest::addColumn<bool>("fromNotification");
        QTest::addColumn<bool>("pageBeneath");
        QTest::addColumn<bool>("appBar");
        QTest::addColumn<QString>("topAfter");
        QTest::addColumn<int>("depthAfter");
        QTest::newRow("notification, only page, back key") << true << false << false << "DashBoardScreen" << 1;
        QTest::newRow("notification, only page, app bar") << true << false << true << "DashBoardScreen" << 1;
        QTest::newRow("notification over a page") << true << true << false << "DashBoardScreen" << 1;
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
        if (pageBeneath)
            m_nav->push(new QWidget, QStringLiteral("Beneath"));
        m_nav->pushNamed(ProductDetailsRoutes::productDetails, ProductDetailsArgs{1, QStringLiteral("a"), fromNotification});
        auto *page = qobject_cast<ProductDetailsScreen *>(m_nav->topPage());
        QVERIFY(page);
        QTRY_VERIFY(page->showsRecord());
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
        QTest::newRow("400") << 400 << false;
        QTest::newRow("401") << 401 << true;
        QTest::newRow("long markup") << 5000 << true;
    }

    void descriptionLength()
    {
        QFETCH(int, length);
        QFETCH(bool, cut);
        const QString prefix = QStringLiteral("<p>");
        const QString markup = prefix + QString(length - prefix.size(), QLatin1Char('x'));
        QCOMPARE(markup.length(), length);
        ProductSpecificationWidget box(markup);
        box.resize(400, 600);
        box.show();
        QCOMPARE(box.viewFullDetail() != nullptr, cut);
        QCOMPARE(box.fade() != nullptr, cut);
        if (cut)
            QTRY_COMPARE(box.browser()->height(), ProductSpecificationWidget::kCutHeight);
    }

    void descriptionLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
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
        const UrlOpener::Handler previous = UrlOpener::setHandler([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        ProductSpecificationWidget box(QStringLiteral("<a href=\"%1\">x</a><script>alert(1)</script>").arg(link));
        emit box.browser()->anchorClicked(QUrl(link));
        UrlOpener::setHandler(previous);
        QCOMPARE(opened.size(), opens ? 1 : 0);
    }

    void titlePrices_data()
    {
        QTest::addColumn<QString>("variations");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("clearance");
        QTest::addColumn<bool>("struck");
        QTest::newRow("range 10/25/25") << "10,25,25" << 0.0 << -1.0 << false;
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
            for (const QString &price : variations.split(QLatin1Char(',')))
                list.push_back({{"type", "v" + std::to_string(i++)}, {"price", price.toInt()}, {"sku", "s"}, {"qty", 1}});
            json["variation"] = list;
        }
        if (clearance >= 0)
            json["clearance_sale"] = {{"discount_type", "flat"}, {"discount_amount", clearance}};
        const ProductDetailsModel product = model(json);
        QCOMPARE(ProductTitleWidget::hasDiscount(product), struck);
        QCOMPARE(ProductTitleWidget::oldPriceText(product).isEmpty(), !struck);
        const QString price = ProductTitleWidget::priceText(product);
        QCOMPARE(price.contains(QStringLiteral(" - ")), !variations.isEmpty());
        if (clearance > 0)
            QCOMPARE(ProductTitleWidget::discountInForce(product).first.value_or(0), clearance);
    }

    void titleStars_data()
    {
        QTest::addColumn<bool>("hasReviews");
        QTest::addColumn<QString>("average");
        QTest::addColumn<double>("stars");
        QTest::newRow("no reviews") << false << "4.5" << 0.0;
        QTest::newRow("reviews") << true << "4.5" << 4.5;
        QTest::newRow("reviews, no number") << true << "null" << 0.0;
    }

    void titleStars()
    {
        QFETCH(bool, hasReviews);
        QFETCH(QString, average);
        QFETCH(double, stars);
        Json json = record(1, "A");
        json["average_review"] = average.toStdString();
        if (hasReviews)
            json["reviews"] = Json::array({{{"id", 1}, {"product_id", 1}, {"customer_id", 2}, {"rating", 4}}});
        QCOMPARE(ProductTitleWidget::stars(model(json)), stars);
    }

    void gallery_data()
    {
        QTest::addColumn<QString>("images");
        QTest::addColumn<int>("paths");
        QTest::newRow("no list") << "none" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("all paths empty") << ",," << 0;
        QTest::newRow("one image") << "a" << 1;
        QTest::newRow("three") << "a,b,c" << 3;
    }

    void gallery()
    {
        QFETCH(QString, images);
        QFETCH(int, paths);
        Json json = record(1, "A");
        json.erase("images_full_url");
        if (images != QLatin1String("none")) {
            Json list = Json::array();
            for (const QString &name : images.split(QLatin1Char(','), Qt::KeepEmptyParts)) {
                if (!images.isEmpty())
                    list.push_back({{"key", name.toStdString()}, {"path", name.isEmpty() ? "" : "https://x.invalid/" + name.toStdString()}});
            }
            json["images_full_url"] = list;
        }
        const ProductDetailsModel product = model(json);
        // An earlier page left its index: a new page starts again.
        details()->imageSliderIndex = 4;
        ProductImageWidget gallery(product, details());
        QCOMPARE(ProductImageWidget::imagePaths(product).size(), paths);
        QCOMPARE(gallery.thumbnails().size(), paths);
        if (paths > 0) {
            QCOMPARE(gallery.counter()->text(), QStringLiteral("1/%1").arg(paths));
            QCOMPARE(details()->imageSliderIndex.value_or(-1), 0);
        } else {
            QVERIFY(!details()->imageSliderIndex);
        }
    }

    void shareBeforeTheLink()
    {
        details()->removePrevLink();
        ProductImageWidget gallery(model(record(1, "A")), details());
        gallery.share(); // no link yet: a message, nothing copied, no crash
        details()->sharableLink = QStringLiteral("https://x.invalid/product/a");
        gallery.share();
    }

    void pagerHeight()
    {
        QCOMPARE(ProductImageWidget::pagerHeight(1100), 360);
        QCOMPARE(ProductImageWidget::pagerHeight(1099), int(0.8 * 1099));
        QCOMPARE(ProductImageWidget::pagerHeight(400), 320);
    }

    void shopCardRecord_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("draws");
        QTest::newRow("in-house asks 0") << "none" << "0" << true;
        QTest::newRow("same seller") << "4" << "4" << true;
        QTest::newRow("another shop's record") << "5" << "4" << false;
        QTest::newRow("in-house record, seller asked") << "none" << "4" << false;
    }

    void shopCardRecord()
    {
        QFETCH(QString, held);
        QFETCH(QString, asked);
        QFETCH(bool, draws);
        Json json = {{"avg_rating", "x"}, {"total_review", 1}, {"total_product", 1200}};
        if (held != QLatin1String("none"))
            json["seller"] = {{"id", held.toInt()}, {"f_name", "S"}};
        const SellerInfoModel info = sellerInfo(json);
        QCOMPARE(ProductShopInfoWidget::isRecordOf(info, asked), draws);
        QCOMPARE(ProductShopInfoWidget::rating(info), 0.0);
    }

    void compactNumbers_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1K";
        QTest::newRow("1200") << qint64(1200) << "1.2K";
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
    ProductDetailsController *details()
    {
        RootContext *context = navigatorKey.currentContext();
        return context ? context->read<ProductDetailsController>() : nullptr;
    }

    FakeBackend m_backend;
    Navigator *m_nav = nullptr;
};

QORVEL_TEST_MAIN(TestProductDetailsScreen)
#include "tst_product_details_screen.moc"
