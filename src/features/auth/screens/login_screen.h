#pragma once
#include "features/auth/controllers/auth_controllers.h"
#include "common/basewidget/navigator.h"
#include "features/auth/auth_routes.h"
#include "features/auth/screens/otp_login_screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class CustomButton;
class QAbstractButton;
class CustomTextFieldWidget;
class QLabel;
class QStackedLayout;
class QToolButton;
class RememberMeRow;
class SocialLoginWidget;
class SpinnerWidget;
class TextDivider;
class TextLinkButton;
class TickBox;

// Where every sign-in prompt leads: the phone number and password, with links to the
// code sign-in, the forgotten password, the sign-up and the guest's way on. When the
// shop turns password sign-in off (manual_login 0) the code sign-in stands in its place.
class LoginScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    LoginScreen(const LoginArgs &args, AuthControllers auth, QWidget *parent = nullptr);

    bool fromLogout() const { return m_args.fromLogout; }
    bool handleBack() override;

    // The code sign-in shown in this page's place, or null while the form shows.
    OtpLoginScreen *otpLoginScreen() const { return m_otp; }
    QString pickedDialCode() const { return m_dialCode; }
    void pickDialCode(const QString &dialCode);

    CustomTextFieldWidget *phoneField() const { return m_phone; }
    CustomTextFieldWidget *passwordField() const { return m_password; }
    TickBox *rememberBox() const;
    QAbstractButton *forgetPasswordLink() const;
    QLabel *errorLabel() const { return m_error; }
    CustomButton *signInButton() const { return m_signIn; }
    SpinnerWidget *spinner() const { return m_spinner; }
    TextLinkButton *otpLink() const { return m_otpLink; }
    TextDivider *orDivider() const { return m_orDivider; }
    TextDivider *socialDivider() const { return m_socialDivider; }
    SocialLoginWidget *socialRow() const { return m_social; }
    TextLinkButton *signUpLink() const { return m_signUpLink; }
    TextLinkButton *guestLink() const { return m_guestLink; }
    QToolButton *backArrow() const { return m_back; }

    // The sign-in button's steps.
    QCoro::Task<void> signIn();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AuthControllers m_auth;
    void buildForm();
    void choosePage();
    void redraw();
    void retranslate();
    void restyle();

    LoginArgs m_args;
    QString m_dialCode;
    QStackedLayout *m_stack;
    QWidget *m_formPage;
    QPointer<OtpLoginScreen> m_otp;
    QWidget *m_topSpace = nullptr;
    QToolButton *m_back = nullptr;
    CustomTextFieldWidget *m_phone = nullptr;
    CustomTextFieldWidget *m_password = nullptr;
    RememberMeRow *m_remember = nullptr;
    TextLinkButton *m_forget = nullptr;
    QWidget *m_errorRow = nullptr;
    QLabel *m_errorDot = nullptr;
    QLabel *m_error = nullptr;
    CustomButton *m_signIn = nullptr;
    SpinnerWidget *m_spinner = nullptr;
    TextLinkButton *m_otpLink = nullptr;
    TextDivider *m_orDivider = nullptr;
    TextDivider *m_socialDivider = nullptr;
    SocialLoginWidget *m_social = nullptr;
    TextLinkButton *m_signUpLink = nullptr;
    TextLinkButton *m_guestLink = nullptr;
};
