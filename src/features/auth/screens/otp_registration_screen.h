#pragma once
#include "features/auth/controllers/auth_controllers.h"
#include "features/auth/auth_routes.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CustomButton;
class CustomTextFieldWidget;
class QLabel;
class QToolButton;

// The last step of a registration the backend started: for a verified phone number
// the triple name and the address, for a social account's e-mail the name and a
// phone number, sent with the temporary token.
class OtpRegistrationScreen final : public QWidget
{
    Q_OBJECT
public:
    OtpRegistrationScreen(const OtpRegistrationArgs &args, AuthControllers auth, QWidget *parent = nullptr);

    // Phone mode: the identity, trimmed and without "+", is a number.
    static bool isPhoneIdentity(const QString &identity);
    bool isPhoneMode() const { return m_phoneMode; }
    QString pickedDialCode() const { return m_dialCode; }
    CustomTextFieldWidget *nameField() const { return m_name; }
    CustomTextFieldWidget *phoneField() const { return m_phone; }
    CustomTextFieldWidget *addressField() const { return m_address; }
    CustomButton *doneButton() const { return m_done; }
    QToolButton *backArrow() const { return m_back; }

    QCoro::Task<void> submit();

Q_SIGNALS:
    void submitFinished();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AuthControllers m_auth;
    void redraw();
    void retranslate();

    OtpRegistrationArgs m_args;
    bool m_phoneMode;
    QString m_dialCode;
    QToolButton *m_back = nullptr;
    QWidget *m_topSpace = nullptr;
    QWidget *m_bottomSpace = nullptr;
    QLabel *m_note = nullptr;
    CustomTextFieldWidget *m_name = nullptr;
    CustomTextFieldWidget *m_phone = nullptr;
    CustomTextFieldWidget *m_address = nullptr;
    CustomButton *m_done = nullptr;
};
