// The three homes draw every card whole: each layout laid out with the sample shop for a
// signed-in customer, at a phone's, a tablet's and a desktop's width, in Arabic and in
// English and in either currency, holds no shown view that reaches below the box that
// holds it (the sellers' strip and its cards, the deal of the day with its heading
// picture, the latest products' carousel and its centre card, the most-demanded counters
// and all the rest). Each width is a run that started there, with its own font column (a
// tablet's texts are larger); a run started at a tablet's width stays whole when its
// window is then widened to a desktop's or narrowed to a phone's.
#include "app_context.h"
#include "core/config/shop_configuration.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/home/screens/home_page_frame.h"
#include "features/home/widgets/fashion_theme/most_demanded_product_widget.h"
#include "features/product/widgets/product_widget.h"
#include "features/product/widgets/recommended_product_widget.h"
#include "features/shop/widgets/seller_card.h"
#include "features/shop/widgets/top_seller_view.h"
#include "localization/controllers/localization_controller.h"
#include "utill/app_constants.h"

#include "cut_views.h"
#include "sample_shop_fixture.h"
#include "shown_currency.h"
#include "test_env.h"

#include <QScrollArea>

class HomeWholeViewsTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerSampleShop}};
    QString m_theme = QStringLiteral("default");
    std::shared_ptr<SentRequests> m_sent;

    HomePageFrame *home() const
    {
        QWidget *board = m_sample.navigator() ? m_sample.navigator()->findChild<DashBoardScreen *>() : nullptr;
        return board ? board->findChild<HomePageFrame *>() : nullptr;
    }

    // Every section built, every answer in, the strips and cards drawn.
    bool settled() const
    {
        const HomePageFrame *page = home();
        if (!page || page->laterSectionsWaiting() != 0 || m_sent->inFlight() != 0)
            return false;
        const auto *deal = page->findChild<RecommendedProductWidget *>();
        const auto *sellers = page->findChild<TopSellerView *>();
        // The Fashion home places the most-demanded product once its record is in.
        const auto *demanded = page->findChild<MostDemandedProductView *>();
        const bool fashionDone = m_theme != QLatin1String("theme_fashion")
                                 || (demanded && demanded->isVisibleTo(page) && demanded->counters().size() == 4);
        return deal && deal->shownView() == deal->card()->parentWidget() && sellers
               && sellers->state() == TopSellerView::State::loaded && !sellers->cards().isEmpty()
               && !page->findChildren<ProductWidget *>().isEmpty() && fashionDone;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_sample.serveActiveTheme(&m_theme);
        QVERIFY2(m_sample.start(), qPrintable(m_sample.error()));
        m_sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        QVERIFY(m_sample.openWindow(QSize(400, 800)));
        const ResponseModel signedIn = QCoro::waitFor(
            runController<SignInController>()->login(QStringLiteral("+9647801234567"), QStringLiteral("qorvel-sample")));
        QVERIFY2(signedIn.isSuccess, qPrintable(signedIn.message.value_or(QString())));
    }

    void cleanup()
    {
        chooseCurrency(QStringLiteral("USD"));
        m_sample.closeWindow();
    }

    void everyViewStandsInItsBox_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("currency");
        // The width the window is then given (0: none), the fonts staying those of the start.
        QTest::addColumn<int>("laterWidth");
        const QList<QPair<QString, QString>> themes{{QStringLiteral("default"), QStringLiteral("default")},
                                                    {QStringLiteral("aster"), QStringLiteral("theme_aster")},
                                                    {QStringLiteral("fashion"), QStringLiteral("theme_fashion")}};
        for (const auto &[name, theme] : themes) {
            for (int language : {0, 1}) {
                const char *in = language == 0 ? "ar" : "en";
                for (int width : {400, 800, 1280}) {
                    QTest::addRow("%s %s %d", qPrintable(name), in, width) << theme << language << width << "USD" << 0;
                }
                // Started at a tablet's width with its larger texts, then widened or narrowed.
                for (int later : {1280, 400})
                    QTest::addRow("%s %s 800 then %d", qPrintable(name), in, later)
                        << theme << language << 800 << "USD" << later;
            }
            // Amounts in dinars are the longest the sample shop writes.
            QTest::addRow("%s ar 400 IQD", qPrintable(name)) << theme << 0 << 400 << "IQD" << 0;
            QTest::addRow("%s en 800 IQD", qPrintable(name)) << theme << 1 << 800 << "IQD" << 0;
            QTest::addRow("%s en 1280 IQD", qPrintable(name)) << theme << 1 << 1280 << "IQD" << 0;
        }
    }

    void everyViewStandsInItsBox()
    {
        QFETCH(QString, theme);
        QFETCH(int, language);
        QFETCH(int, width);
        QFETCH(QString, currency);
        QFETCH(int, laterWidth);
        m_theme = theme;
        QVERIFY(m_sample.openWindow(QSize(width, 900)));
        runController<LocalizationController>()->setLanguage(AppConstants::languages[language].locale());
        QVERIFY(chooseCurrency(currency));
        QVERIFY(runController<AuthController>()->isLoggedIn());
        QVERIFY(m_sample.openDashboard(DashBoardArgs{false}));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        const QWidget *content = home()->scrollArea()->widget();
        QTRY_VERIFY2_WITH_TIMEOUT(CutViews::below(content).isEmpty(),
                                  qPrintable(CutViews::below(content).join(QStringLiteral("\n"))), 3000);
        if (laterWidth == 0)
            return;
        m_sample.window()->widget.resize(laterWidth, 900);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(CutViews::below(content).isEmpty(),
                                  qPrintable(CutViews::below(content).join(QStringLiteral("\n"))), 3000);
    }
};

QORVEL_TEST_MAIN(HomeWholeViewsTest)
#include "tst_home_whole_views.moc"
