#pragma once
#include "features/auth/controllers/auth_controllers.h"
#include <QCoro/QCoroTask>
#include <QWidget>

class CustomAppBar;
class CustomButton;
class CustomTextFieldWidget;
class QLabel;

// Asks for a reset code for a phone number; the code is checked on the verification
// page, which leads on to the new password.
class ForgetPasswordScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit ForgetPasswordScreen(AuthControllers auth, QWidget *parent = nullptr);

    QString pickedDialCode() const { return m_dialCode; }
    CustomTextFieldWidget *identityField() const { return m_field; }
    CustomButton *sendButton() const { return m_send; }

    // What typing does to the picker (a number shows it; an at sign or nothing hides it).
    void onIdentityChanged(const QString &text);
    QCoro::Task<void> send();

Q_SIGNALS:
    void sendFinished();

protected:
    void changeEvent(QEvent *event) override;

private:
    AuthControllers m_auth;
    void rebuildField();
    void redraw();
    void retranslate();

    QString m_dialCode;
    bool m_fieldShowsPicker = false;
    CustomAppBar *m_appBar = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_note = nullptr;
    QWidget *m_fieldHolder = nullptr;
    CustomTextFieldWidget *m_field = nullptr;
    CustomButton *m_send = nullptr;
};
