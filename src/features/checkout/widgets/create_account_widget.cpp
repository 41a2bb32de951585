/*
 * Shows the guest's account offer and keeps it in step with the checkout controller, which owns
 * the tick and both passwords. A click or an edit goes to the controller, and its change signal
 * comes back through refresh(), which sets the tick, shows or hides the form and copies over
 * stored text that differs from the fields. Messages stay off while the shopper types, because the
 * validators look at m_checking, and validate() raises that flag just for its own two checks. With
 * no controller the card still builds, unticked and with its form hidden.
 */
#include "features/checkout/widgets/create_account_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/tick_box.h"
#include "common/basewidget/widget_style.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "helper/velidate_check.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

std::optional<QString> CreateAccountWidget::passwordError(const QString &password)
{
    // The order sends the password trimmed: eight blanks are no password, and
    // "abcdefg " is seven characters.
    return ValidateCheck::validatePassword(password.trimmed());
}

std::optional<QString> CreateAccountWidget::confirmError(const QString &confirm, const QString &password)
{
    // Both sides are trimmed, so "abcdefgh " counts as a repeat of "abcdefgh". Trimming one side
    // alone would report a mismatch over a blank the shopper can't see.
    return ValidateCheck::validateConfirmPassword(confirm.trimmed(), password.trimmed());
}

CreateAccountWidget::CreateAccountWidget(QWidget *parent)
    : QWidget(parent), m_checkout(runController<CheckoutController>()), m_box(new TickBox(TickBox::Look::checkout)), m_text(new QLabel),
      m_form(new QWidget)
{
    m_box->setObjectName(QStringLiteral("createAccountBox"));
    // The click flips the controller's flag and leaves the box alone; the tick is set from that
    // flag in refresh(), so the box and the form can't disagree.
    connect(m_box, &QAbstractButton::clicked, this, [this] {
        if (m_checkout)
            m_checkout->setIsCheckCreateAccount(!m_checkout->isCheckCreateAccount());
    });
    m_text->setObjectName(QStringLiteral("createAccountText"));
    m_text->setWordWrap(true);
    m_text->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));

    m_password = new CustomTextFieldWidget({.inputType = TextInputType::visiblePassword,
                                            .inputAction = TextInputAction::next,
                                            .isPassword = true,
                                            .onChanged =
                                                [this](const QString &text) {
                                                    if (m_checkout)
                                                        m_checkout->setPassword(text);
                                                },
                                            .validator = [this](const QString &text) {
                                                // Outside validate() the answer is an empty string,
                                                // the same one that value_or() gives for a password
                                                // without a message.
                                                return m_checking ? passwordError(text).value_or(QString())
                                                                  : QString();
                                            },
                                            .isRequired = true});
    m_password->setObjectName(QStringLiteral("createAccountPassword"));
    m_confirm = new CustomTextFieldWidget({.inputType = TextInputType::visiblePassword,
                                           .inputAction = TextInputAction::done,
                                           .isPassword = true,
                                           .onChanged =
                                               [this](const QString &text) {
                                                   if (m_checkout)
                                                       m_checkout->setConfirmPassword(text);
                                               },
                                           .validator = [this](const QString &text) {
                                               // The repeat is compared with what the password
                                               // field holds at that moment, so m_password must be
                                               // created before this validator can run.
                                               return m_checking ? confirmError(text, m_password->text()).value_or(QString())
                                                                 : QString();
                                           },
                                           .isRequired = true});
    m_confirm->setObjectName(QStringLiteral("createAccountConfirm"));

    auto *tickRow = new QHBoxLayout;
    tickRow->setSpacing(10);
    tickRow->addWidget(m_box, 0, Qt::AlignTop);
    tickRow->addWidget(m_text, 1);
    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 6, 0, 0);
    form->setSpacing(10);
    form->addWidget(m_password);
    form->addWidget(m_confirm);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    column->addLayout(tickRow);
    column->addWidget(m_form);

    if (m_checkout)
        connect(m_checkout, &ChangeNotifier::changed, this, &CreateAccountWidget::refresh);
    retranslate();
    // The first refresh takes over a tick or text the controller held before this card was
    // connected to it.
    refresh();
}

bool CreateAccountWidget::validate()
{
    // The fields show what the form found until they are edited again: the form is
    // checked when the checkout asks, not as the shopper types.
    m_checking = true;
    // Both results are stored before they are combined: writing the two calls into one && would
    // skip the second after a failure, and a short password would hide the message for a wrong
    // repeat.
    const bool password = m_password->validate();
    const bool confirm = m_confirm->validate();
    // Lowered again before returning, so that a validator run by later typing gives no message.
    m_checking = false;
    return password && confirm;
}

void CreateAccountWidget::refresh()
{
    const bool ticked = m_checkout && m_checkout->isCheckCreateAccount();
    m_box->setTicked(ticked);
    m_form->setVisible(ticked);
    // The checkout empties what was typed when it opens: so does the form.
    if (m_checkout) {
        // An edit is passed to the controller before its signal leads here, so the texts normally
        // match and setText() is skipped for the field being typed in. They differ when the
        // controller's value was changed elsewhere, for example emptied.
        if (m_password->text() != m_checkout->password())
            m_password->setText(m_checkout->password());
        if (m_confirm->text() != m_checkout->confirmPassword())
            m_confirm->setText(m_checkout->confirmPassword());
    }
}

void CreateAccountWidget::retranslate()
{
    m_text->setText(getTranslated("create_account_with"));
    m_password->setLabelText(getTranslated("password"));
    m_password->setHintText(getTranslated("minimum_password_length"));
    m_confirm->setLabelText(getTranslated("re_enter_password"));
    m_confirm->setHintText(getTranslated("re_enter_password"));
}

void CreateAccountWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetStyle::cardColor(this));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
}

void CreateAccountWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Labels and hints are the texts to replace here; what was typed stays in the fields.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_create_account_widget.cpp"
