// The pages the homes' sections lead to, and the product page with its sheets, draw
// every card whole, as the homes do: each opened as its scene opens it against the sample
// shop, at a phone's, a tablet's and a desktop's width (each a run that started there,
// with that width's font column), in Arabic and in English, holds no shown view that
// reaches below the box that holds it, and no label lower than its text.
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "localization/controllers/localization_controller.h"
#include "scenes.h"
#include "utill/app_constants.h"

#include "cut_views.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

class PagesWholeViewsTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerSampleShop}};

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_sample.start(), qPrintable(m_sample.error()));
        Scenes::setCustomer(QStringLiteral("+9647801234567"), QStringLiteral("qorvel-sample"));
    }

    void cleanup() { m_sample.closeWindow(); }

    void everyViewStandsInItsBox_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("language");
        // The flash deal's and the featured deals' pages and the clearance sale of all shops;
        // the product page (its colours, sizes and fabrics, its bar), its cart sheet, the
        // shipping method a buy-now asks for, and the page's instalment offer.
        for (const char *scene : {"flash-deal", "featured-deals", "clearance", "product-bar", "product-sheet",
                                  "shipping-method", "installment-offer"})
            for (int width : {400, 800, 1280})
                for (int language : {0, 1})
                    QTest::addRow("%s %d %s", scene, width, language == 0 ? "ar" : "en") << scene << width << language;
    }

    void everyViewStandsInItsBox()
    {
        QFETCH(QString, scene);
        QFETCH(int, width);
        QFETCH(int, language);
        QVERIFY(m_sample.openWindow(QSize(width, 900)));
        runController<LocalizationController>()->setLanguage(AppConstants::languages[language].locale());
        const Scene *played = Scenes::find(scene);
        QVERIFY(played);
        QVERIFY(QCoro::waitFor(Scenes::play(played, m_sample.navigator())));
        // The page with the sheet or dialog over it.
        const QWidget *window = &m_sample.window()->widget;
        QVERIFY(m_sample.navigator()->topPage());
        QTRY_VERIFY2_WITH_TIMEOUT(CutViews::below(window).isEmpty(),
                                  qPrintable(CutViews::below(window).join(QLatin1Char('\n'))), 4000);
    }
};

QORVEL_TEST_MAIN(PagesWholeViewsTest)
#include "tst_pages_whole_views.moc"
