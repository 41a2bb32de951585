#pragma once
#include "common/basewidget/navigator.h"

#include <QWidget>

class CustomAppBar;
class CustomAssetImageWidget;
class CustomButton;
class CustomTextFieldWidget;

// The contact form: name, e-mail, phone (with the country picker), subject and
// message, checked only when sent. Opening it sets the shared dial code to the shop's
// country. A message the shop took replaces the form with the support tickets, so back
// from there returns to where the form was opened; a refused one leaves the form as
// typed.
class ContactUsScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    explicit ContactUsScreen(QWidget *parent = nullptr);

    CustomAppBar *appBar() const { return m_appBar; }
    CustomAssetImageWidget *picture() const { return m_picture; }
    CustomTextFieldWidget *nameField() const { return m_name; }
    CustomTextFieldWidget *emailField() const { return m_email; }
    CustomTextFieldWidget *phoneField() const { return m_phone; }
    CustomTextFieldWidget *subjectField() const { return m_subject; }
    CustomTextFieldWidget *messageField() const { return m_message; }
    QList<CustomTextFieldWidget *> fields() const { return {m_name, m_email, m_phone, m_subject, m_message}; }
    CustomButton *sendButton() const { return m_send; }

    // The button's tap: every field checked (each shows its own message); when all
    // pass, the trimmed texts are sent.
    void send();

    // Back: the page beneath, or, alone on the window, a new dashboard.
    bool handleBack() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void redrawDialCode();
    void redrawButton();
    void retranslate();

    CustomAppBar *m_appBar;
    CustomAssetImageWidget *m_picture;
    CustomTextFieldWidget *m_name;
    CustomTextFieldWidget *m_email;
    CustomTextFieldWidget *m_phone;
    CustomTextFieldWidget *m_subject;
    CustomTextFieldWidget *m_message;
    CustomButton *m_send;
};
