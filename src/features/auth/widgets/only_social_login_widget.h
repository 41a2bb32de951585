#pragma once
#include "features/auth/controllers/auth_controllers.h"
#include "common/basewidget/navigator.h"
#include "features/auth/auth_routes.h"

#include <QWidget>

class QLabel;
class SocialLoginButtonWidget;
class TextDivider;
class TextLinkButton;

// A sign-in page with only the outside accounts (Google when the shop turns it on)
// and the guest's way on. No page of the program opens it.
class OnlySocialLoginWidget final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    OnlySocialLoginWidget(const OnlySocialLoginArgs &args, AuthControllers auth, QWidget *parent = nullptr);

    bool fromLogout() const { return m_args.fromLogout; }
    bool handleBack() override;

    SocialLoginButtonWidget *googleButton() const { return m_google; }
    TextLinkButton *guestLink() const { return m_guestLink; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AuthControllers m_auth;
    void retranslate();

    OnlySocialLoginArgs m_args;
    QWidget *m_topSpace = nullptr;
    QWidget *m_bottomSpace = nullptr;
    QLabel *m_welcome = nullptr;
    SocialLoginButtonWidget *m_google = nullptr;
    TextDivider *m_or = nullptr;
    TextLinkButton *m_guestLink = nullptr;
};
