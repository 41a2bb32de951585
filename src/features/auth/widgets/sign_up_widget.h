#pragma once
#include "features/auth/controllers/auth_controllers.h"
#include <QCoro/QCoroTask>
#include <QWidget>

class ConditionCheckBox;
class CustomButton;
class CustomTextFieldWidget;
class QLabel;
class TextLinkButton;

// The sign-up form: a triple name, a phone number with its country, a detailed
// address and the terms. Each field checks itself once edited and again on submit;
// a valid form asks for a code, and the verification page finishes the registration.
class SignUpWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit SignUpWidget(AuthControllers auth, QWidget *parent = nullptr);

    CustomTextFieldWidget *nameField() const { return m_name; }
    CustomTextFieldWidget *phoneField() const { return m_phone; }
    CustomTextFieldWidget *addressField() const { return m_address; }
    ConditionCheckBox *conditionCheckBox() const { return m_terms; }
    CustomButton *signUpButton() const { return m_button; }
    QWidget *signInLink() const { return m_signInArea; }
    TextLinkButton *signInButton() const { return m_signIn; }

    // The phone text in international form with the picked dial code.
    QString _normalizedPhone(const QString &dialCode) const;
    // The sign-up button's steps.
    QCoro::Task<void> submit();

protected:
    void changeEvent(QEvent *event) override;

private:
    AuthControllers m_auth;
    void redraw();
    void retranslate();

    CustomTextFieldWidget *m_name = nullptr;
    CustomTextFieldWidget *m_phone = nullptr;
    CustomTextFieldWidget *m_address = nullptr;
    ConditionCheckBox *m_terms = nullptr;
    CustomButton *m_button = nullptr;
    QWidget *m_signInArea = nullptr;
    QLabel *m_haveAccount = nullptr;
    TextLinkButton *m_signIn = nullptr;
};
