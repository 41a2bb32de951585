#pragma once
#include "features/auth/controllers/auth_controllers.h"
#include "features/auth/auth_routes.h"

#include <QWidget>

class CustomButton;
class QLabel;

// "Is it you?": an outside sign-in's e-mail belongs to an account already. "Yes, it's
// me" joins the two, "no" keeps them apart; either closes the sheet first.
class ExistingAccountBottomSheet final : public QWidget
{
    Q_OBJECT
public:
    ExistingAccountBottomSheet(const ExistingAccountArgs &args, AuthControllers auth, QWidget *parent = nullptr);

    CustomButton *noButton() const { return m_no; }
    CustomButton *yesButton() const { return m_yes; }
    QLabel *nameLabel() const { return m_name; }

    // 1: yes, it is mine; 0: no.
    void choose(int userResponse);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    AuthControllers m_auth;
    void redraw();
    void retranslate();

    ExistingAccountArgs m_args;
    QLabel *m_name = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_message = nullptr;
    CustomButton *m_no = nullptr;
    CustomButton *m_yes = nullptr;
};
