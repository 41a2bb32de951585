#pragma once
#include <QWidget>

class CustomButton;
class QLabel;

// The sheet a guest gets on an action that needs an account: cancel closes it, login
// closes it and then opens the login screen over the page below.
class NotLoggedInBottomSheetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NotLoggedInBottomSheetWidget(QWidget *parent = nullptr);

    // Opens the sheet over the page that `context` belongs to.
    static NotLoggedInBottomSheetWidget *open(QWidget *context = nullptr);

    CustomButton *cancelButton() const { return m_cancel; }
    CustomButton *loginButton() const { return m_login; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void applyStyle();
    void closeSheet();
    void login();

    QLabel *m_title;
    QLabel *m_message;
    CustomButton *m_cancel;
    CustomButton *m_login;
};
