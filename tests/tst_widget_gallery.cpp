/*
 * Draws the widget gallery, product cards included, once for each of four rows of look and
 * language, saves each drawing as a PNG and probes it. A fake backend serves one generated picture
 * and the catalogue's pictures, so loading goes through the real image widgets and their cache.
 * Palette, language and layout direction belong to the whole application: render() sets all three
 * before it builds a widget, and cleanupTestCase() puts palette and direction back. The backend is
 * started first, because the addresses of the pictures are built from its base URL.
 */
#include "test_env.h"
#include "fake_backend.h"
#include "helper/json_full.h"
#include "sample_catalogue.h"

#include "app_context.h"

#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/network_image_cache.h"
#include "common/basewidget/widget_gallery.h"
#include "common/basewidget/widget_style.h"
#include "features/product/widgets/product_card_gallery.h"
#include "features/product/widgets/product_widget.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "theme/controllers/theme_controller.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

#include <QSignalSpy>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QToolButton>
#include <memory>

namespace {
// The picture is drawn and encoded in memory, so the test needs no image file of its own.
QByteArray samplePicture()
{
    QImage image(240, 160, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 240, 160);
    g.setColorAt(0, QColor(0xC9, 0xAE, 0x53));
    g.setColorAt(1, QColor(0x0D, 0x56, 0x70));
    p.fillRect(image.rect(), g);
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(120, 80), 40, 40);
    // The painter lets go of the image before it is encoded below.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

// Renders the gallery in both looks and both languages into PNG files, for a person
// to look at, and checks what a picture can tell: dark is dark, Arabic is mirrored.
class TestWidgetGallery : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so it can still answer downloads that cleanupTestCase()
    // waits for.
    std::unique_ptr<FakeBackend> m_backend;
    QString m_outDir;

private Q_SLOTS:
    void initTestCase()
    {
        m_backend = std::make_unique<FakeBackend>();
        QVERIFY(m_backend->start());
        const QByteArray picture = samplePicture();
        // The handler holds its own copy of the bytes, since it is called long after this function
        // has returned.
        m_backend->on("GET", QStringLiteral("/images/sample.png"),
                      [picture](const RecordedRequest &) { return FakeResponse::text(picture, 200, "image/png"); });
        SampleCatalogue::servePictures(*m_backend);
        SampleCatalogue::installPriceSettings();
        m_outDir = QDir::tempPath() + QStringLiteral("/qorvel-gallery");
        QDir().mkpath(m_outDir);
        // A grabbed picture must not depend on the moment an animation had reached.
        WidgetStyle::setAnimationsEnabledForTesting(false);
    }

    // The sample catalogue's products in `language`, their pictures on the fake backend.
    std::vector<Product> sampleProducts(const QString &language) const
    {
        std::vector<Product> products;
        for (const Json &json : SampleCatalogue::products("list", language)) {
            // The record goes through text so that withOrigin() can work in the backend's base URL
            // before it is parsed again. A record that fails to parse or to read is left out.
            const QByteArray text = FakeBackend::withOrigin(QByteArray::fromStdString(json.dump()), m_backend->baseUrl());
            const std::optional<JsonDocument> document = JsonDocument::parse(text);
            if (const std::optional<Product> product = document ? readRecord<Product>(*document) : std::nullopt)
                products.push_back(*product);
        }
        return products;
    }

    void cleanupTestCase()
    {
        navigatorKey.reset();
        sl.reset();
        // Global objects are dropped first, then running downloads may finish while the backend
        // still exists. If this wait fails, the function returns here and the lines below do not
        // run.
        QTRY_COMPARE(NetworkImageCache::instance()->downloadsInFlight(), 0);
        ThemeController::applyToApplication(light());
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void render_data()
    {
        QTest::addColumn<bool>("darkLook");
        QTest::addColumn<QString>("language");
        QTest::newRow("light-en") << false << QStringLiteral("en");
        QTest::newRow("light-ar") << false << QStringLiteral("ar");
        QTest::newRow("dark-en") << true << QStringLiteral("en");
        QTest::newRow("dark-ar") << true << QStringLiteral("ar");
    }

    void render()
    {
        QFETCH(bool, darkLook);
        QFETCH(QString, language);
        const bool arabic = language == QLatin1String("ar");
        ThemeController::applyToApplication(darkLook ? dark() : light());
        // The language code from the row is paired with a country: "ar" with "IQ", "en" with "US".
        AppLocalization::setCurrent(
            AppLocalizationsDelegate::load(AppLocale{language, arabic ? QStringLiteral("IQ") : QStringLiteral("US")}));
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);

        WidgetGallery gallery(m_backend->baseUrl() + QStringLiteral("/images/sample.png"));
        ProductCardGallery::addSections(&gallery, sampleProducts(language));
        gallery.resize(960, 900);
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        const auto images = gallery.findChildren<CustomImageWidget *>();
        for (CustomImageWidget *image : images) {
            // Downloads end in the event loop, so each picture is waited for before the grab.
            // Hidden pictures and those without a fetchable address are passed over.
            if (NetworkImageCache::isFetchable(image->image()) && image->isVisible())
                QTRY_COMPARE(image->state(), CustomImageWidget::State::loaded);
        }
        // Every state of the cards is on show.
        QVERIFY(gallery.findChildren<ProductWidget *>().size() >= 16);

        QWidget *page = gallery.page();
        // The grab draws the whole page widget, whatever part of it the 960 by 900 window shows.
        const QImage shot = page->grab().toImage();
        // The row "dark-ar" gives gallery-dark-ar.png. A later run writes over it.
        const QString path = QStringLiteral("%1/gallery-%2-%3.png").arg(m_outDir, darkLook ? "dark" : "light", language);
        QVERIFY(shot.save(path));
        qInfo().noquote() << "gallery:" << path;

        // The page reads as the look it was drawn in.
        const int lightness = shot.pixelColor(4, 4).lightness();
        // Lightness runs from 0 to 255; a value from 80 to 200 fails in both looks. The pixel lies
        // close to the corner, on the page's background.
        QVERIFY2(darkLook ? lightness < 80 : lightness > 200, qPrintable(QString::number(lightness)));
        QCOMPARE(WidgetStyle::isDark(page), darkLook);

        // Arabic puts the back chevron at the right.
        CustomAppBar *bar = nullptr;
        // There is no early exit: with several visible back buttons the last bar found is the one
        // measured.
        for (CustomAppBar *candidate : gallery.findChildren<CustomAppBar *>())
            if (candidate->backButton()->isVisible())
                bar = candidate;
        QVERIFY(bar);
        const int backX = bar->backButton()->mapTo(bar, QPoint(0, 0)).x();
        // Both sides are checked at once: the button must start in the right half in Arabic and
        // must not in English.
        QCOMPARE(backX > bar->width() / 2, arabic);
    }
};

QORVEL_TEST_MAIN(TestWidgetGallery)
#include "tst_widget_gallery.moc"
