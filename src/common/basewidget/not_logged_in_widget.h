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
    // The message is the translation of `messageKey` (none: of "need_to_login"), made
    // anew when the language changes.
    explicit NotLoggedInWidget(std::optional<QString> messageKey = std::nullopt, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    CustomButton *loginButton() const { return m_login; }
    LinkButton *backToHomeButton() const { return m_backToHome; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void applyStyle();

    std::optional<QString> m_messageKey;
    QLabel *m_title;
    QLabel *m_message;
    CustomButton *m_login;
    LinkButton *m_backToHome;
};
