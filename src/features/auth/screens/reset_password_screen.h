#pragma once
#include "features/auth/controllers/auth_controllers.h"
#include "features/auth/auth_routes.h"

#include <QWidget>

class CustomButton;
class CustomTextFieldWidget;
class QLabel;
class QToolButton;
class SpinnerWidget;

// The new password, typed twice, sent with the verified reset code.
class ResetPasswordScreen final : public QWidget
{
    Q_OBJECT
public:
    // The shortest password the sign-in accepts: a reset to anything shorter could
    // never be used.
    static constexpr int kMinimumPassword = 6;

    ResetPasswordScreen(const ResetPasswordArgs &args, AuthControllers auth, QWidget *parent = nullptr);

    const ResetPasswordArgs &args() const { return m_args; }
    CustomTextFieldWidget *passwordField() const { return m_password; }
    CustomTextFieldWidget *confirmField() const { return m_confirm; }
    CustomButton *resetButton() const { return m_button; }
    SpinnerWidget *spinner() const { return m_spinner; }
    QToolButton *backArrow() const { return m_back; }

    void resetPassword();

protected:
    void changeEvent(QEvent *event) override;

private:
    AuthControllers m_auth;
    void redraw();
    void retranslate();

    ResetPasswordArgs m_args;
    QToolButton *m_back = nullptr;
    QLabel *m_title = nullptr;
    CustomTextFieldWidget *m_password = nullptr;
    CustomTextFieldWidget *m_confirm = nullptr;
    CustomButton *m_button = nullptr;
    SpinnerWidget *m_spinner = nullptr;
};
