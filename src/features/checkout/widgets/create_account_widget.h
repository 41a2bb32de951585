#pragma once
#include <QPointer>
#include <QWidget>

class TickBox;
class CheckoutController;
class CustomTextFieldWidget;
class QLabel;

// A guest's offer to make an account with the order: a tick, and while it is set a
// password and its repeat. The inputs are checked only when the checkout's "proceed"
// asks (validate()); what is typed goes to the checkout as it is typed.
class CreateAccountWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit CreateAccountWidget(QWidget *parent = nullptr);

    TickBox *box() const { return m_box; }
    QLabel *boxText() const { return m_text; }
    QWidget *form() const { return m_form; }
    CustomTextFieldWidget *passwordField() const { return m_password; }
    CustomTextFieldWidget *confirmField() const { return m_confirm; }

    // Checks both inputs and shows their messages; true when both pass. Blanks around a
    // password are not part of it (the order sends it trimmed), so they count for
    // neither its length nor the repeat.
    bool validate();

    // The messages for a password and its repeat (none: acceptable).
    static std::optional<QString> passwordError(const QString &password);
    static std::optional<QString> confirmError(const QString &confirm, const QString &password);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void retranslate();

    QPointer<CheckoutController> m_checkout;
    bool m_checking = false;
    TickBox *m_box;
    QLabel *m_text;
    QWidget *m_form;
    CustomTextFieldWidget *m_password;
    CustomTextFieldWidget *m_confirm;
};
