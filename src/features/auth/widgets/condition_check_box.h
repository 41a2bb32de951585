#pragma once
#include "features/auth/controllers/auth_controllers.h"
#include <QWidget>

class QLabel;
class TextLinkButton;
class TickBox;

// "I agree with the terms and conditions": the square ticks the terms in the account
// controller (the texts do not), and the link opens the shop's terms.
class ConditionCheckBox final : public QWidget
{
    Q_OBJECT
public:
    explicit ConditionCheckBox(AuthControllers auth, QWidget *parent = nullptr);

    TickBox *box() const { return m_box; }
    QLabel *agreeText() const { return m_agree; }
    TextLinkButton *termsLink() const { return m_terms; }

protected:
    void changeEvent(QEvent *event) override;

private:
    AuthControllers m_auth;
    void redraw();
    void retranslate();
    void openTerms();

    TickBox *m_box = nullptr;
    QLabel *m_agree = nullptr;
    TextLinkButton *m_terms = nullptr;
};
