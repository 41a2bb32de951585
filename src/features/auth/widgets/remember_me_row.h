#pragma once
#include "features/auth/controllers/auth_controllers.h"
#include <QWidget>

class TextLinkButton;
class TickBox;

// "Remember me" under the sign-in forms: the square and the text both toggle the
// account controller's remember-me flag, and the square shows it.
class RememberMeRow final : public QWidget
{
    Q_OBJECT
public:
    explicit RememberMeRow(AuthControllers auth, QWidget *parent = nullptr);
    TickBox *box() const { return m_box; }
    TextLinkButton *label() const { return m_label; }

protected:
    void changeEvent(QEvent *event) override;

private:
    AuthControllers m_auth;
    void redraw();

    TickBox *m_box;
    TextLinkButton *m_label;
};
