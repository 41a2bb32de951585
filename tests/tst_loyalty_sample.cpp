// Loyalty points and refer-and-earn end to end against the sample shop, from the
// dashboard: the sample customer finds 340 points on the More tab, converts 250 on the
// points page (the toast, 90 left, the new row, a wallet 2.5 richer), is refused 150
// under the shop's minimum of 200, and copies the referral code; a guest is offered
// neither.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/loyalty_point/controllers/loyalty_point_controller.h"
#include "features/loyalty_point/screens/loyalty_point_screen.h"
#include "features/loyalty_point/widgets/loyalty_point_converter_dialogue_widget.h"
#include "features/loyalty_point/widgets/loyalty_point_info_widget.h"
#include "features/loyalty_point/widgets/loyalty_point_widget.h"
#include "features/more/more_routes.h"
#include "features/more/screens/more_screen.h"
#include "features/more/widgets/menu_button_widget.h"
#include "features/more/widgets/more_horizontal_section.h"
#include "features/more/widgets/square_button_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/refer_and_earn/screens/refer_and_earn_screen.h"
#include "localization/language_constrants.h"

#include "money_testing.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QApplication>
#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
const QString kCustomer = QStringLiteral("+9647801234567");
const QString kPassword = QStringLiteral("qorvel-sample");
} // namespace

// Drives the real screens by mouse and keyboard against one sample shop that is started once and
// shared by the tests, while each test gets its own window. Most checks after a click use QTRY,
// because the screens change only when the shop's answers arrive.
class LoyaltySampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerAuth, registerWallet, registerLoyalty}};

    Navigator *nav() const { return m_sample.navigator(); }
    ProfileController *profile() const { return runController<ProfileController>(); }

    // Switches the dashboard to its fifth tab and gives back the More screen there. It returns
    // null when the dashboard isn't on top, so a test must first go back from any page it has
    // opened.
    MoreScreen *openMore()
    {
        auto *dashboard = m_sample.top<DashBoardScreen>();
        if (!dashboard)
            return nullptr;
        dashboard->setPage(4);
        return qobject_cast<MoreScreen *>(dashboard->tabScreen(4));
    }

    // Finds a menu row by its route, which doesn't depend on the language. Null means the row
    // isn't offered, and the guest test checks for exactly that.
    static MenuButtonWidget *rowOf(const MoreScreen *more, const QString &route)
    {
        for (MenuButtonWidget *row : more->generalRows())
            if (row->route() == route)
                return row;
        return nullptr;
    }

private Q_SLOTS:
    // Runs once, so what a test converts stays converted in the shop for those after it. The texts
    // compared below are taken in English.
    void initTestCase() { QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error())); }

    void init() { QVERIFY(m_sample.openWindow(QSize(800, 800))); }

    // Also runs after a failed test, so a customer still signed in can't turn the guest test's
    // visitor into a customer.
    void cleanup()
    {
        if (runController<AuthController>()->isLoggedIn())
            runController<AuthController>()->clearSharedData();
        m_sample.closeWindow();
    }

    void theSampleCustomerConvertsAndRefers()
    {
        QVERIFY(QCoro::waitFor(runController<SignInController>()->login(kCustomer, kPassword)).isSuccess);
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
        MoreScreen *more = openMore();
        QVERIFY(more);
        // The tile has to appear first and its number may follow later, so each gets its own wait.
        QTRY_VERIFY(more->section()->tile(MoreRoutes::loyaltyPoint));
        QTRY_COMPARE(more->section()->tile(MoreRoutes::loyaltyPoint)->value(), QStringLiteral("340"));
        // Kept so that the wallet can be checked by its growth. The test then needn't know what
        // the sample customer's balance is.
        const std::optional<Money> walletBefore = profile()->balance;
        QVERIFY(walletBefore);

        QTest::mouseClick(more->section()->tile(MoreRoutes::loyaltyPoint), Qt::LeftButton);
        QTRY_VERIFY(m_sample.top<LoyaltyPointScreen>());
        auto *screen = m_sample.top<LoyaltyPointScreen>();
        QTRY_COMPARE(screen->bodyState(), LoyaltyPointScreen::Body::list);
        QCOMPARE(screen->rows().size(), 14);
        QCOMPARE(screen->header()->pointsLabel()->text(), QStringLiteral("340"));

        // 250 of them into the wallet.
        QTest::mouseClick(screen->convertButton(), Qt::LeftButton);
        // The click opens the dialog on the spot, so the topmost overlay is already the converter.
        auto *dialog = qobject_cast<LoyaltyPointConverterDialogueWidget *>(nav()->topOverlay());
        QVERIFY(dialog);
        QTest::keyClicks(dialog->pointsField()->lineEdit(), QStringLiteral("250"));
        // Worked out in the dialog while typing, before anything is sent: 250 points give 2.5, so
        // 100 points are worth 1.
        QCOMPARE(dialog->convertedAmount(), 2.5_money);
        QTest::mouseClick(dialog->convertButton(), Qt::LeftButton);
        QTRY_COMPARE(nav()->toastHost()->currentMessage(), getTranslated("point_converted_successfully"));
        QTRY_VERIFY(!nav()->hasOverlay());
        // 340 - 250 = 90. It arrives with the reload after the conversion, not with the closing of
        // the dialog.
        QTRY_COMPARE(screen->header()->pointsLabel()->text(), QStringLiteral("90"));
        QTRY_COMPARE(screen->rows().size(), 15);
        // The newest row comes first. The rows are asked for again, since the list has grown from
        // 14 to 15 with the reload.
        LoyaltyPointWidget *newest = screen->rows().first();
        QCOMPARE(newest->signLabel()->text(), QStringLiteral("-"));
        QCOMPARE(newest->numberLabel()->text(), QStringLiteral("250"));
        QCOMPARE(newest->typeLabel()->text(), getTranslated("point_to_wallet"));
        // The profile is loaded by a request of its own, which may finish after the history's.
        QTRY_COMPARE(profile()->balance, std::optional<Money>(*walletBefore + 2.5_money));

        // 150 is under the shop's minimum: refused, nothing sent.
        const int conversions = m_sample.backend().countTo(QStringLiteral("/api/v1/customer/loyalty/loyalty-exchange-currency"));
        QTest::mouseClick(screen->convertButton(), Qt::LeftButton);
        dialog = qobject_cast<LoyaltyPointConverterDialogueWidget *>(nav()->topOverlay());
        QVERIFY(dialog);
        QTest::keyClicks(dialog->pointsField()->lineEdit(), QStringLiteral("150"));
        QTest::mouseClick(dialog->convertButton(), Qt::LeftButton);
        // 150 is also more than the 90 points left, yet the toast speaks of the minimum of 200.
        QTRY_COMPARE(nav()->toastHost()->currentMessage(), getTranslated("minimum_point_is") + QStringLiteral(" 200"));
        QTRY_VERIFY(!nav()->hasOverlay());
        // The count from before the click hasn't moved, so the refusal came from the app and not
        // from the shop.
        QCOMPARE(m_sample.backend().countTo(QStringLiteral("/api/v1/customer/loyalty/loyalty-exchange-currency")),
                 conversions);

        // Back to the menu, then refer and earn: the code to the clipboard.
        screen->header()->backButton()->click();
        QTRY_VERIFY(m_sample.top<DashBoardScreen>());
        // The More screen is looked up again through the dashboard now on top, instead of relying
        // on the earlier pointer.
        more = openMore();
        QTRY_VERIFY(rowOf(more, MoreRoutes::referAndEarn));
        QTest::mouseClick(rowOf(more, MoreRoutes::referAndEarn), Qt::LeftButton);
        QTRY_VERIFY(m_sample.top<ReferAndEarnScreen>());
        auto *refer = m_sample.top<ReferAndEarnScreen>();
        const QString code = profile()->userInfoModel->referral_code.value_or(QString());
        // Guards the next comparison: a missing code would be an empty string, and an empty label
        // would equal it.
        QVERIFY(code.startsWith(QLatin1String("QRV")));
        QCOMPARE(refer->codeLabel()->text(), code);
        // Puts other text on the clipboard first, so a code left there from earlier can't pass for
        // a copy.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(refer->copyButton(), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), code);
    }

    void aGuestIsOfferedNeither()
    {
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
        MoreScreen *more = openMore();
        QVERIFY(more);
        // Makes sure this really is a guest's menu before the missing tile and row are taken as
        // the result.
        QVERIFY(more->isGuestMode());
        QVERIFY(!more->section()->tile(MoreRoutes::loyaltyPoint));
        QVERIFY(!rowOf(more, MoreRoutes::referAndEarn));
    }
};

QORVEL_TEST_MAIN(LoyaltySampleTest)
#include "tst_loyalty_sample.moc"
