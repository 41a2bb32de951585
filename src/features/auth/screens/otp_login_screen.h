#pragma once
#include "features/auth/controllers/auth_controllers.h"
#include "common/basewidget/navigator.h"
#include "features/auth/auth_routes.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class CustomButton;
class CustomTextFieldWidget;
class QLabel;
class QToolButton;
class RememberMeRow;
class SocialLoginWidget;
class SpinnerWidget;
class TextLinkButton;
class TickBox;
struct ConfigModel;
struct SocialMediaLoginOptions;

// Whether the code sign-in offers the outside accounts under its form: only when the
// shop turns social sign-in on and password sign-in off, and Google or Facebook is on.
bool _isShowSocialLoginButton(const ConfigModel *configuration,
                              const std::optional<SocialMediaLoginOptions> &socialMediaLoginOptions);

// Sign-in with a code sent to the phone: the number is asked for here, the code on
// the verification page, by the backend or the outside text-message service as the
// shop's configuration says.
class OtpLoginScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    OtpLoginScreen(const OtpLoginArgs &args, AuthControllers auth, QWidget *parent = nullptr);

    bool fromLogout() const { return m_args.fromLogout; }
    bool handleBack() override;

    QString pickedDialCode() const { return m_dialCode; }
    void pickDialCode(const QString &dialCode);
    CustomTextFieldWidget *phoneField() const { return m_phone; }
    TickBox *rememberBox() const;
    CustomButton *getOtpButton() const { return m_button; }
    SpinnerWidget *spinner() const { return m_spinner; }
    QLabel *orLabel() const { return m_or; }
    SocialLoginWidget *socialRow() const { return m_social; }
    TextLinkButton *guestLink() const { return m_guestLink; }
    QToolButton *backArrow() const { return m_back; }

    // The "get OTP" steps.
    QCoro::Task<void> getOtp();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AuthControllers m_auth;
    void redraw();
    void retranslate();

    OtpLoginArgs m_args;
    QString m_dialCode;
    QToolButton *m_back = nullptr;
    QWidget *m_logoSpace = nullptr;
    QWidget *m_gapOne = nullptr;
    QWidget *m_gapTwo = nullptr;
    CustomTextFieldWidget *m_phone = nullptr;
    RememberMeRow *m_remember = nullptr;
    CustomButton *m_button = nullptr;
    SpinnerWidget *m_spinner = nullptr;
    QLabel *m_or = nullptr;
    SocialLoginWidget *m_social = nullptr;
    TextLinkButton *m_guestLink = nullptr;
};
