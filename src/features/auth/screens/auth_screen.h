#pragma once
#include "features/auth/controllers/auth_controllers.h"
#include "common/basewidget/navigator.h"

#include <QWidget>

class QLabel;
class QToolButton;
class SignUpWidget;

// The sign-up page: the shop's header band with the logo and the title, and the
// sign-up form below it.
class AuthScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    explicit AuthScreen(AuthControllers auth, QWidget *parent = nullptr);

    SignUpWidget *signUpWidget() const { return m_form; }
    QWidget *tabMarker() const { return m_marker; }
    QToolButton *backArrow() const { return m_back; }
    bool handleBack() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    AuthControllers m_auth;
    void retranslate();

    QWidget *m_header = nullptr;
    QToolButton *m_back = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_marker = nullptr;
    SignUpWidget *m_form = nullptr;
};
