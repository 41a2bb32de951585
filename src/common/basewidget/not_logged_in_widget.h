#pragma once
#include <QWidget>
#include <optional>

class CustomButton;
class LinkButton;
class QLabel;

// Stands in for a screen that needs an account while a guest uses the program: asks
// to log in (the login screen over this page) or to go back to the start (a fresh
// dashboard as the only page).
class NotLoggedInWidget : public QWidget
{
    Q_OBJECT
public:
    // `message` is shown as given (the caller translated it); none shows the
    // translation of "need_to_login".
    explicit NotLoggedInWidget(std::optional<QString> message = std::nullopt, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    CustomButton *loginButton() const { return m_login; }
    LinkButton *backToHomeButton() const { return m_backToHome; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void applyStyle();

    std::optional<QString> m_customMessage;
    QLabel *m_title;
    QLabel *m_message;
    CustomButton *m_login;
    LinkButton *m_backToHome;
};
