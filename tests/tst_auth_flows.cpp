// The account pages end to end: the program's own registry and routes against the
// sample shop's account module, driven as a shopper would.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/screens/auth_screen.h"
#include "features/auth/screens/forget_password_screen.h"
#include "features/auth/screens/login_screen.h"
#include "features/auth/screens/reset_password_screen.h"
#include "features/auth/screens/verification_screen.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/condition_check_box.h"
#include "features/auth/widgets/otp_code_field.h"
#include "features/auth/widgets/sign_up_widget.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"

#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace std::chrono_literals;

// Drives the real widgets with QTest key and mouse input against one sample shop that initTestCase
// starts for the whole run, while init and cleanup give each test its own window. What a test does
// to an account in the shop is therefore not undone by init, which matters for tests that use the
// same customer.
class AuthFlowsTest : public QObject
{
    Q_OBJECT

private:
    SampleShopFixture m_sample{{registerAuth}};
    Navigator *m_nav = nullptr;

    // Looked up through the navigator's current context at each call instead of being kept, since
    // init opens a new window for each test.
    AuthController *auth() const { return navigatorKey.currentContext()->read<AuthController>(); }
    template<typename Page>
    Page *top() const
    {
        return m_sample.top<Page>();
    }
    // The guest's starting page meets this condition too. It tells a finished sign-in just because
    // openLogin has first put the login page on top, so the tests also ask isLoggedIn.
    bool onNewDashboard() const
    {
        return m_nav->depth() == 1 && top<DashBoardScreen>() != nullptr;
    }
    // A guest on the dashboard opens the sign-in, as the guest views do.
    LoginScreen *openLogin()
    {
        StartRoutes::openLoginScreen(m_nav);
        return top<LoginScreen>();
    }
    // Answers with a bool because QVERIFY returns from the function it stands in, without a value;
    // the caller wraps the call so that its own test stops. False means that six digits did not
    // bring out the verify button.
    bool typeCodeAndVerify(VerificationScreen *page)
    {
        page->codeField()->setFocus();
        QTest::keyClicks(page->codeField(), QStringLiteral("123456"));
        if (!page->verifyButton()->isVisible())
            return false;
        QTest::mouseClick(page->verifyButton(), Qt::LeftButton);
        return true;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_sample.start(), qPrintable(m_sample.error())); }

    // The window comes first, as both the navigator and auth() are reached through it. The session
    // is cleared before the dashboard opens, so that page is built for a guest.
    void init()
    {
        QVERIFY(m_sample.openWindow(QSize(800, 700)));
        m_nav = m_sample.navigator();
        // A guest on the dashboard.
        auth()->clearSharedData();
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    void cleanup() { m_sample.closeWindow(); }

    void aGuestSignsUpWithACode()
    {
        LoginScreen *login = openLogin();
        QVERIFY(login);
        QTest::mouseClick(login->signUpLink(), Qt::LeftButton);
        auto *screen = top<AuthScreen>();
        QVERIFY(screen);
        SignUpWidget *form = screen->signUpWidget();
        QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("Ali Hassan Kareem"));
        // Typed with its national zero. The code page must show 07709876543 as +9647709876543: the
        // zero dropped and the country code put in front.
        QTest::keyClicks(form->phoneField()->lineEdit(), QStringLiteral("07709876543"));
        form->addressField()->textEdit()->setPlainText(QStringLiteral("Basra, Al-Jazair street 12"));
        QTest::mouseClick(form->conditionCheckBox()->box(), Qt::LeftButton);
        QTest::mouseClick(form->signUpButton(), Qt::LeftButton);
        QTRY_VERIFY(top<VerificationScreen>());
        auto *page = top<VerificationScreen>();
        QCOMPARE(page->args().identity, QStringLiteral("+9647709876543"));
        QVERIFY(page->isCounting());
        QVERIFY(typeCodeAndVerify(page));
        QTRY_VERIFY(onNewDashboard());
        QVERIFY(auth()->isLoggedIn());
    }

    // Qt Test runs the slots in the order they are declared. This one needs the customer's first
    // password, so it stands before the test that resets it.
    void theSampleCustomerSignsInWithThePassword()
    {
        LoginScreen *login = openLogin();
        QVERIFY(login);
        QTest::keyClicks(login->phoneField()->lineEdit(), QStringLiteral("07801234567"));
        QTest::keyClicks(login->passwordField()->lineEdit(), QStringLiteral("qorvel-sample"));
        QTest::mouseClick(login->signInButton(), Qt::LeftButton);
        QTRY_VERIFY(onNewDashboard());
        QVERIFY(auth()->isLoggedIn());
    }

    void aForgottenPasswordIsResetAndThenWorks()
    {
        LoginScreen *login = openLogin();
        QVERIFY(login);
        QTest::mouseClick(login->forgetPasswordLink(), Qt::LeftButton);
        auto *forgot = top<ForgetPasswordScreen>();
        QVERIFY(forgot);
        forgot->identityField()->lineEdit()->setFocus();
        // One digit is enough to bring out the country code picker. The other nine wait until it
        // is there, and together they make 7801234567.
        QTest::keyClicks(forgot->identityField()->lineEdit(), QStringLiteral("7"));
        QTRY_VERIFY(forgot->identityField()->codePicker());
        QTest::keyClicks(forgot->identityField()->lineEdit(), QStringLiteral("801234567"));
        QTest::mouseClick(forgot->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(top<VerificationScreen>());
        QVERIFY(typeCodeAndVerify(top<VerificationScreen>()));
        QTRY_VERIFY(top<ResetPasswordScreen>());
        auto *reset = top<ResetPasswordScreen>();
        QTest::keyClicks(reset->passwordField()->lineEdit(), QStringLiteral("new-secret-9"));
        QTest::keyClicks(reset->confirmField()->lineEdit(), QStringLiteral("new-secret-9"));
        QTest::mouseClick(reset->resetButton(), Qt::LeftButton);
        QTRY_VERIFY(m_nav->depth() == 1 && top<LoginScreen>());

        // Fetched again because the reset leaves a login page alone at depth 1; the pointer from
        // the start belongs to the page that stood above the dashboard.
        login = top<LoginScreen>();
        QTest::keyClicks(login->phoneField()->lineEdit(), QStringLiteral("7801234567"));
        QTest::keyClicks(login->passwordField()->lineEdit(), QStringLiteral("new-secret-9"));
        QTest::mouseClick(login->signInButton(), Qt::LeftButton);
        QTRY_VERIFY(onNewDashboard());
        QVERIFY(auth()->isLoggedIn());
    }

    void theUnverifiedAccountPassesTheCodePage()
    {
        LoginScreen *login = openLogin();
        QVERIFY(login);
        QTest::keyClicks(login->phoneField()->lineEdit(), QStringLiteral("7801234568"));
        QTest::keyClicks(login->passwordField()->lineEdit(), QStringLiteral("qorvel-sample"));
        QTest::mouseClick(login->signInButton(), Qt::LeftButton);
        QTRY_VERIFY(top<VerificationScreen>());
        // The password was right, yet no session may begin until the code has been checked as
        // well.
        QVERIFY(!auth()->isLoggedIn());
        QVERIFY(typeCodeAndVerify(top<VerificationScreen>()));
        QTRY_VERIFY(onNewDashboard());
        QVERIFY(auth()->isLoggedIn());
    }
};

QORVEL_TEST_MAIN(AuthFlowsTest)
#include "tst_auth_flows.moc"
