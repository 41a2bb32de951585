// The wallet end to end against the sample shop, from the dashboard: the sample
// customer opens the More tab's wallet tile, finds the balance, the offers and the
// history, filters it to the gateways' top-ups, and adds 50 through the sample gateway
// in the real payment window (the web engine runs here; as root the test lets it run
// without its sandbox): the result dialog, the new entry with the bonus of the offer
// shown (10 % from 50: 5) and a balance 55 higher.
#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/embedded_web_view.h"
#include "common/basewidget/navigator.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/checkout/widgets/order_place_dialog_widget.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/more/more_routes.h"
#include "features/more/screens/more_screen.h"
#include "features/more/widgets/more_horizontal_section.h"
#include "features/more/widgets/square_button_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/wallet/controllers/wallet_controller.h"
#include "features/wallet/screens/add_fund_to_wallet_screen.h"
#include "features/wallet/screens/wallet_screen.h"
#include "features/wallet/widgets/add_fund_dialogue_widget.h"
#include "features/wallet/widgets/transaction_filter_bottom_sheet_widget.h"
#include "features/wallet/widgets/transaction_widget.h"
#include "features/wallet/widgets/wallet_bonus_widget.h"
#include "features/wallet/widgets/wallet_card_widget.h"
#include "features/wallet/widgets/wallet_in_app_browser.h"
#include "common/basewidget/shrink_to_fit_label.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include "money_testing.h"
#include "payment_window_testing.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The steps below depend on this account's state in the sample shop: 34 entries, a balance of
// 125.5 and three offers. Another account would fail the first checks after the wallet opens.
const QString kCustomer = QStringLiteral("+9647801234567");
const QString kPassword = QStringLiteral("qorvel-sample");

} // namespace

// One long test instead of several short ones, because each step starts from the state the step
// before it left, down to the balance the shop holds. The fixture is a member and lasts for the
// whole run, while the window is opened and closed around each test.
class WalletSampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerAuth, registerWallet, registerGateway}};

    Navigator *nav() const { return m_sample.navigator(); }
    WalletController *wallet() const { return runController<WalletController>(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error())); }

    void init()
    {
        QVERIFY(m_sample.openWindow(QSize(800, 800)));
        // The payment window's exit delay is set to 0 so that the result is not held up by a
        // pause.
        InAppPaymentBrowser::setExitDelay(std::chrono::milliseconds(0));
    }

    void cleanup()
    {
        // The session outlives the window, so it is ended here. The check covers a test that
        // stopped before its login succeeded.
        if (runController<AuthController>()->isLoggedIn())
            runController<AuthController>()->clearSharedData();
        m_sample.closeWindow();
    }

    void theSampleCustomerTopsUpAtTheGateway()
    {
        // waitFor runs the event loop until the login has finished. The dashboard is opened only
        // afterwards, so that its pages start signed in.
        QVERIFY(QCoro::waitFor(runController<SignInController>()->login(kCustomer, kPassword)).isSuccess);
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));

        // More, then its wallet tile.
        auto *dashboard = m_sample.top<DashBoardScreen>();
        QVERIFY(dashboard);
        dashboard->setPage(4);
        auto *more = qobject_cast<MoreScreen *>(dashboard->tabScreen(4));
        QVERIFY(more);
        // The tile may not be there right after the tab changes, so it is waited for before it is
        // clicked.
        QTRY_VERIFY(more->section()->tile(MoreRoutes::wallet));
        QTest::mouseClick(more->section()->tile(MoreRoutes::wallet), Qt::LeftButton);
        QTRY_VERIFY(m_sample.top<WalletScreen>());
        auto *screen = m_sample.top<WalletScreen>();

        // The balance, the three offers and the history.
        QTRY_COMPARE(screen->historyState(), WalletScreen::History::list);
        // The offers come from their own request, so the history being ready says nothing about
        // them and they get their own wait.
        QTRY_COMPARE(screen->bonus()->state(), WalletBonusWidget::State::offers);
        QCOMPARE(screen->bonus()->carousel()->count(), 3);
        QCOMPARE(screen->card()->balanceLabel()->text(), PriceConverter::convertPrice(125.5_money));
        QCOMPARE(wallet()->transactionModel->total_wallet_transactio, std::optional<qint64>(34));
        // Ten rows against a total of 34: only the first page has been loaded.
        QCOMPARE(screen->rows().size(), 10);

        // Filtered to the gateways' top-ups.
        QTest::mouseClick(screen->filterSelector(), Qt::LeftButton);
        auto *sheet = qobject_cast<TransactionFilterBottomSheetWidget *>(nav()->topOverlay());
        QVERIFY(sheet);
        // Row 3 is the one that sets the filter "add_fund", as the check of the controller below
        // confirms.
        QTest::mouseClick(sheet->rows().at(3), Qt::LeftButton);
        QTRY_VERIFY(!nav()->hasOverlay());
        QTRY_COMPARE(screen->historyState(), WalletScreen::History::list);
        QCOMPARE(wallet()->selectedFilterValue, QStringLiteral("add_fund"));
        // Kept as the baseline for the payment: the total under this filter must later be exactly
        // one higher.
        const qint64 topUps = wallet()->transactionModel->total_wallet_transactio.value_or(0);
        QVERIFY(topUps > 0);
        for (const WalletTransactioList &entry : *wallet()->transactionModel->wallet_transactio_list)
            QCOMPARE(entry.transaction_type, std::optional<QString>(QStringLiteral("add_fund")));

        // 50 through the sample gateway, in the real window.
        if (!EmbeddedWebViews::factory())
            QSKIP("no web engine here");
        QTest::mouseClick(screen->card()->addButton(), Qt::LeftButton);
        auto *dialog = qobject_cast<AddFundDialogueWidget *>(nav()->topOverlay());
        QVERIFY(dialog);
        // Typed key by key, so the amount passes through the field's own input handling as a
        // customer's would.
        QTest::keyClicks(dialog->amountField(), QStringLiteral("50"));
        QTest::mouseClick(dialog->addFundButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_sample.top<AddFundToWalletScreen>(), 10000);
        auto *page = m_sample.top<AddFundToWalletScreen>();
        QVERIFY(!nav()->hasOverlay());
        // The gateway's address itself contains "payment-success", yet the page has to stay open.
        // Finding those words somewhere in an address must therefore not count as a finished
        // payment.
        QVERIFY(page->redirectLink().contains(QStringLiteral("payment-success")));
        // The script below needs the pay button, which exists only once the page has loaded. The
        // lambda holds a plain pointer, which is good as long as the top-up page stays open.
        QVERIFY(QTest::qWaitFor([page] { return page->browser()->progress() == 100; }, 30000));
        QVERIFY(paymentWindow());
        QWebEngineView *view = paymentWindow()->findChild<QWebEngineView *>();
        QVERIFY(view);
        // runJavaScript returns before the click has had any effect. The payment, the redirect and
        // the closing of the window all follow later, which is why the next wait allows 30
        // seconds.
        view->page()->runJavaScript(QStringLiteral("document.getElementById('pay').click();"));

        // The wallet again, under the result dialog; the history and balance follow.
        QTRY_VERIFY_WITH_TIMEOUT(m_sample.top<WalletScreen>() == screen
                                     && qobject_cast<OrderPlaceDialogWidget *>(nav()->topOverlay()),
                                 30000);
        auto *result = qobject_cast<OrderPlaceDialogWidget *>(nav()->topOverlay());
        QCOMPARE(result->title(), getTranslated("fund_added_into_wallet"));
        QVERIFY(!paymentWindow());
        // The model can be absent while the history reloads, so the expression falls back to 0 and
        // keeps trying until the new total arrives.
        QTRY_COMPARE(wallet()->transactionModel ? wallet()->transactionModel->total_wallet_transactio.value_or(0) : 0,
                     topUps + 1);
        QCOMPARE(wallet()->selectedFilterValue, QStringLiteral("add_fund"));
        // The newest entry comes first in the shop's list.
        const WalletTransactioList &newest = wallet()->transactionModel->wallet_transactio_list->front();
        QCOMPARE(newest.credit, 50_money);
        // The bonus is kept apart from the credit: 10 % of 50 is 5, and the credit stays 50.
        QCOMPARE(newest.admin_bonus, 5_money);
        QCOMPARE(newest.transaction_type, std::optional<QString>(QStringLiteral("add_fund")));
        QCOMPARE(newest.payment_method, std::optional<QString>(QStringLiteral("stripe")));
        // 125.5 + 50 + 5 = 180.5. The total balance is the same under any filter, so it can be
        // compared with the unfiltered one read at the start.
        QCOMPARE(wallet()->transactionModel->total_wallet_balance, 180.5_money);
        QTRY_COMPARE(screen->card()->balanceLabel()->text(), PriceConverter::convertPrice(180.5_money));
        // Only contained, not equal, because the row puts a sign beside the price.
        QTRY_VERIFY(screen->rows().first()->mainLine()->amountLabel()->text().contains(PriceConverter::convertPrice(50_money)));
        // The bonus shows on its own line of the entry.
        QVERIFY(screen->rows().first()->bonusLine());
        QVERIFY(screen->rows().first()->bonusLine()->amountLabel()->text().contains(PriceConverter::convertPrice(5_money)));
        // The profile says so too.
        const QString id = QCoro::waitFor(runController<ProfileController>()->getUserInfo());
        // The call is made for its effect on the profile's balance; the id it returns is not
        // needed.
        Q_UNUSED(id);
        QCOMPARE(runController<ProfileController>()->balance, std::optional<Money>(180.5_money));
    }
};

QORVEL_TEST_MAIN_AFTER(WalletSampleTest, prepareEngine)
#include "tst_wallet_sample.moc"
