/*
 * Takes a new password twice and sends it with the identity and reset token from the arguments.
 * VerificationScreen opens this page once a code has been accepted and passes the typed code as
 * that token. resetPassword checks the fields and starts the controller's request without waiting
 * for it; progress comes back through the change callback, where redraw swaps the button for the
 * spinner. Leaving the page after a successful reset is not done here.
 */
#include "features/auth/screens/reset_password_screen.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/controllers/password_reset_controller.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/auth_view_support.h"
#include "helper/fire_and_forget.h"
#include "helper/message_sink.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

ResetPasswordScreen::ResetPasswordScreen(const ResetPasswordArgs &args, AuthControllers auth, QWidget *parent)
    : QWidget(parent)
    , m_auth(std::move(auth))
    , m_args(args)
    , m_title(new QLabel)
    , m_button(new CustomButton({.onTap = [this] { resetPassword(); }}))
    , m_spinner(new SpinnerWidget(nullptr, 30))
{
    setObjectName(QStringLiteral("ResetPasswordScreen"));
    // The second field is built first because the first one needs its editor as nextFocus. The
    // layout below still puts the new password on top.
    CustomTextFieldWidget::Params confirm;
    confirm.hintText = QStringLiteral("Write something...");
    confirm.isPassword = true;
    confirm.inputAction = TextInputAction::done;
    m_confirm = new CustomTextFieldWidget(confirm);
    m_confirm->setObjectName(QStringLiteral("confirmPassword"));
    CustomTextFieldWidget::Params password;
    password.hintText = QStringLiteral("Write something...");
    password.isPassword = true;
    password.inputAction = TextInputAction::next;
    password.nextFocus = m_confirm->editor();
    m_password = new CustomTextFieldWidget(password);
    m_password->setObjectName(QStringLiteral("newPassword"));
    m_button->setObjectName(QStringLiteral("resetPasswordButton"));
    m_spinner->setObjectName(QStringLiteral("resetSpinner"));

    QWidget *page = fillWithVerticalScroll(this);

    auto *pageColumn = new QVBoxLayout(page);
    // Back to the page below (or the dashboard), for the mouse as for Esc.
    m_back = makeBackArrow(page);
    connect(m_back, &QToolButton::clicked, this,
            [this] { AuthViews::perform(this, AuthViews::backArrow(false, StartRoutes::hasPageBelow(this)), m_auth); });
    pageColumn->addWidget(m_back, 0, Qt::AlignLeading | Qt::AlignTop);
    pageColumn->addStretch();
    auto *card = new AuthCard(450, 700, 25, page);
    pageColumn->addWidget(card);
    pageColumn->addStretch();
    QVBoxLayout *form = card->content();
    form->setSpacing(14);
    form->addWidget(makeAuthLogo(), 0, Qt::AlignHCenter);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    form->addWidget(m_title);
    form->addWidget(m_password);
    form->addWidget(m_confirm);
    form->addSpacing(8);
    form->addWidget(m_button);
    form->addWidget(m_spinner, 0, Qt::AlignHCenter);

    m_auth.onChange(this, [this] { redraw(); });
    m_spinner->setColor(WidgetStyle::primary(this));
    retranslate();
    // Runs after the layouts have given button and spinner a parent; shown without one, either
    // would open as a separate window.
    redraw();
}

void ResetPasswordScreen::redraw()
{
    // The request raises the verification flag: either flag means a reset is on its way,
    // and a second tap must not send another.
    const bool busy = m_auth.signingIn() || m_auth.verifying();
    m_button->setVisible(!busy);
    m_spinner->setVisible(busy);
}

void ResetPasswordScreen::resetPassword()
{
    PasswordResetController *auth = m_auth.passwordReset;
    // The flags are tested here as well as in redraw, since the method is public and can be called
    // without the button.
    if (!auth || m_auth.signingIn() || m_auth.verifying())
        return;
    // Spaces at both ends are dropped before the checks and before sending: " abc12 " counts as
    // five characters and is too short, though seven were typed.
    const QString password = m_password->text().trimmed();
    const QString confirmation = m_confirm->text().trimmed();
    const char *problem = nullptr;
    // The first failing check wins: "abc12" against "abc99" reports the length and not the
    // mismatch. Six characters are enough, five are not. The two entries are compared last, when
    // both are known to be filled.
    if (password.isEmpty())
        problem = "password_must_be_required";
    else if (confirmation.isEmpty())
        problem = "confirm_password_must_be_required";
    else if (password.size() < kMinimumPassword)
        problem = "password_should_be";
    else if (password != confirmation)
        problem = "password_did_not_match";
    if (problem) {
        auth->messages().showError(getTranslated(problem));
        return;
    }
    fireAndForget(auth->resetPassword(m_args.identity, m_args.resetToken, password, confirmation), "Password reset");
}

void ResetPasswordScreen::retranslate()
{
    m_title->setText(getTranslated("password_reset"));
    m_back->setToolTip(getTranslated("back"));
    m_password->setLabelText(getTranslated("new_password"));
    m_confirm->setLabelText(getTranslated("confirm_password"));
    m_button->setButtonLabel(getTranslated("reset_password"));
}

void ResetPasswordScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_title)
        retranslate();
}

#include "moc_reset_password_screen.cpp"
