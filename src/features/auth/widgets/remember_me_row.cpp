/*
 * Puts a square and a text side by side as two handles on one flag of the sign-in controller.
 * Either click asks the controller to toggle, and its changed signal then runs redraw(), which
 * copies the flag to the square. The row therefore follows the flag wherever its change comes
 * from.
 */
#include "features/auth/widgets/remember_me_row.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/auth_view_support.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>

RememberMeRow::RememberMeRow(AuthControllers auth, QWidget *parent)
    : QWidget(parent), m_auth(std::move(auth)), m_box(new TickBox), m_label(new TextLinkButton(TextLinkButton::Emphasis::bold))
{
    m_box->setObjectName(QStringLiteral("rememberBox"));
    m_label->setObjectName(QStringLiteral("rememberText"));
    // The square already offers the same action to the keyboard, so the text stays out of the tab
    // order.
    m_label->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_box);
    row->addWidget(m_label);
    auto toggle = [this] {
        if (m_auth.signIn)
            m_auth.signIn->toggleRememberMe();
    };
    connect(m_box, &QAbstractButton::clicked, this, toggle);
    connect(m_label, &QAbstractButton::clicked, this, toggle);
    if (m_auth.signIn)
        connect(m_auth.signIn, &ChangeNotifier::changed, this, &RememberMeRow::redraw);
    m_label->setTexts(getTranslated("remember"), QString());
    // Shows the flag's present state; the signal reports later changes only.
    redraw();
}

void RememberMeRow::redraw()
{
    // Without a sign-in controller the square is drawn unticked.
    m_box->setTicked(m_auth.signIn && m_auth.signIn->isActiveRememberMe());
}

void RememberMeRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_label->setTexts(getTranslated("remember"), QString());
}

#include "moc_remember_me_row.cpp"
