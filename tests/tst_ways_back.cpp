// Every page that is not a dashboard tab has a way back for a mouse user: every page of
// the route table, and the page a name the table does not hold opens (an app bar whose
// back button pops, or leads to the dashboard when nothing is below).
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/unknown_route_page.h"
#include "common/basewidget/start_routes.h"
#include "fake_backend.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/language_constrants.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The back controls of the program's pages, by their object names.
const QSet<QString> kBackControls{QStringLiteral("appBarBack"),  QStringLiteral("expandedAppBarBack"),
                                  QStringLiteral("titleRowBack"), QStringLiteral("backArrow"),
                                  QStringLiteral("shopBackButton"), QStringLiteral("back"),
                                  QStringLiteral("loyaltyBack")};

// A name no screen stands for: it still opens a page, and says so once.
const QString kUnknown = QStringLiteral("ScreenNobodyRegistered");

void expectUnknown()
{
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("No screen is registered for route ") + kUnknown));
}

QAbstractButton *visibleBackOf(QWidget *page)
{
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        if (kBackControls.contains(button->objectName()) && button->isVisibleTo(page))
            return button;
    }
    return nullptr;
}

} // namespace

class WaysBackTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
        m_language = AppLocalization::current();
        m_direction = QApplication::layoutDirection();
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(800, 600);
        m_nav->show();
        m_nav->push(new QWidget, QStringLiteral("Below"));
    }

    void cleanup()
    {
        delete m_nav;
        m_nav = nullptr;
        navigatorKey.reset();
        AppLocalization::setCurrent(m_language);
        QApplication::setLayoutDirection(m_direction);
    }

    void anUnknownRouteHasABackButtonThatPops()
    {
        expectUnknown();
        m_nav->pushNamed(kUnknown);
        auto *page = qobject_cast<UnknownRoutePage *>(m_nav->topPage());
        QVERIFY(page);
        CustomAppBar *bar = page->appBar();
        QVERIFY(bar->isVisibleTo(page));
        QCOMPARE(bar->title(), kUnknown);
        QVERIFY(bar->backButton()->isVisibleTo(page));
        bar->backButton()->click();
        QTRY_COMPARE(m_nav->depth(), 1);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("Below"));
    }

    // Esc, as on every page.
    void escapeLeavesTheUnknownRoutesPage()
    {
        expectUnknown();
        m_nav->pushNamed(kUnknown);
        QTest::keyClick(m_nav->topPage(), Qt::Key_Escape);
        QTRY_COMPARE(m_nav->depth(), 1);
    }

    // Alone on the window it goes back to the dashboard, never to nothing.
    void theUnknownRoutesPageAloneLeadsToTheDashboard()
    {
        expectUnknown();
        m_nav->pushNamedAndRemoveUntil(kUnknown);
        QCOMPARE(m_nav->depth(), 1);
        auto *bar = m_nav->topPage()->findChild<CustomAppBar *>();
        QVERIFY(bar && bar->backButton()->isVisibleTo(m_nav->topPage()));
        bar->backButton()->click();
        QTRY_COMPARE(m_nav->topRouteName(), StartRoutes::dashboard);
        QCOMPARE(m_nav->depth(), 1);
    }

    // As a dashboard tab it is no page of its own: its dashboard is, and no bar shows.
    void theUnknownRoutesPageAsATabShowsNoBar()
    {
        auto *host = new QWidget;
        auto *layout = new QVBoxLayout(host);
        expectUnknown();
        QWidget *tab = routeTable().createIn(kUnknown, host);
        layout->addWidget(tab);
        m_nav->push(host, QStringLiteral("HostScreen"));
        QTRY_VERIFY(tab->isVisible());
        auto *bar = tab->findChild<CustomAppBar *>();
        QVERIFY(bar);
        QVERIFY(!bar->isVisibleTo(tab));
    }

    void everyPageHasAWayBack_data()
    {
        QTest::addColumn<QString>("route");
        for (const QString &route : pagesWithAWayBack())
            QTest::newRow(qPrintable(route)) << route;
    }

    void everyPageHasAWayBack()
    {
        QFETCH(QString, route);
        m_nav->pushNamed(route);
        QWidget *page = m_nav->topPage();
        QTRY_VERIFY2(visibleBackOf(page), qPrintable(route));
    }

    // The way back stands at the page's start, whichever bar or header the page draws:
    // at the right of an Arabic page, at the left of an English one.
    void everyWayBackStandsAtThePagesStart_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("arabic");
        for (const QString &route : pagesWithAWayBack()) {
            QTest::addRow("%s, Arabic", qPrintable(route)) << route << true;
            QTest::addRow("%s, English", qPrintable(route)) << route << false;
        }
    }

    void everyWayBackStandsAtThePagesStart()
    {
        QFETCH(QString, route);
        QFETCH(bool, arabic);
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(
            arabic ? AppLocale{QStringLiteral("ar"), QStringLiteral("IQ")} : AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        m_nav->pushNamed(route);
        QWidget *page = m_nav->topPage();
        QAbstractButton *back = nullptr;
        QTRY_VERIFY2((back = visibleBackOf(page)), qPrintable(route));
        // Laid out as shown.
        QTRY_VERIFY(back->isVisible() && back->width() > 0);
        const int middle = back->mapTo(page, back->rect().center()).x();
        if (arabic)
            QVERIFY2(middle > page->width() / 2, qPrintable(QStringLiteral("%1: back at %2 of %3").arg(route).arg(middle).arg(page->width())));
        else
            QVERIFY2(middle < page->width() / 2, qPrintable(QStringLiteral("%1: back at %2 of %3").arg(route).arg(middle).arg(page->width())));
    }

private:
    static QStringList pagesWithAWayBack()
    {
        // Pages that stand alone (the start, the updates the shop demands, maintenance),
        // dashboard tabs, and sheets and dialogs (closed by their own buttons, the
        // barrier or Esc); the social-only sign-in page is opened by no screen.
        const QSet<QString> exempt{
            QStringLiteral("SplashScreen"),          QStringLiteral("OnBoardingScreen"),
            QStringLiteral("DashBoardScreen"),       QStringLiteral("MaintenanceScreen"),
            QStringLiteral("UpdateScreen"),          QStringLiteral("HomePage"),
            QStringLiteral("AsterThemeHomeScreen"),  QStringLiteral("FashionThemeHomePage"),
            QStringLiteral("MoreScreen"),            QStringLiteral("CartBottomSheet"),
            QStringLiteral("ChooseShippingMethodDialog"), QStringLiteral("DeleteAccountBottomSheet"),
            QStringLiteral("ShippingMethodBottomSheetWidget"),
            QStringLiteral("ExistingAccountBottomSheet"), QStringLiteral("RemoveFromAddressBottomSheet"),
            QStringLiteral("ProductPreviewDialog"),  QStringLiteral("OnlySocialLoginWidget"),
            QStringLiteral("OrderPlaceDialogWidget"), QStringLiteral("AddFundDialogueWidget"),
            QStringLiteral("TransactionFilterBottomSheetWidget"), QStringLiteral("HowToUseDialogWidget"),
            QStringLiteral("LoyaltyPointConverterDialogueWidget"), QStringLiteral("CancelOrderDialogWidget"),
        };
        QStringList routes = routeTable().routes();
        routes.sort();
        QStringList pages;
        for (const QString &route : routes) {
            if (!exempt.contains(route))
                pages << route;
        }
        return pages;
    }

    FakeBackend m_backend;
    Navigator *m_nav = nullptr;
    std::shared_ptr<const AppLocalization> m_language;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
};

QORVEL_TEST_MAIN(WaysBackTest)
#include "tst_ways_back.moc"
