/*
 * Takes a phone number, asks the password reset controller to send a code for it, then opens the
 * verification page or shows the answer's message. The sign-in controller holds whether the typed
 * identity counts as a number: typing goes to onIdentityChanged(), which flips that flag, and the
 * change callback leads to redraw(), which builds the field again when the flag and the field's
 * look differ. The picked dial code lives in the page, so it outlasts a rebuilt field and is put
 * in front of the number by send().
 */
#include "features/auth/screens/forget_password_screen.h"
#include "helper/message_sink.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/country_code.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/password_reset_controller.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/auth_view_support.h"
#include "core/config/config_model.h"
#include "helper/color_helper.h"
#include "helper/fire_and_forget.h"
#include "helper/number_checker_helper.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A line of 1 in the primary colour over the first third, 0.2 over the rest.
class HeadingRule final : public QWidget
{
public:
    HeadingRule() { setFixedHeight(3); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // With a width of 300 the primary part covers 0 to 100 and the faint part 100 to 300;
        // right to left they cover 200 to 300 and 0 to 200.
        const qreal third = width() / 3.0;
        const qreal start = rtl ? width() - third : 0;
        p.fillRect(QRectF(start, 1, third, 1), WidgetStyle::primary(this));
        QColor rest = WidgetStyle::hintColor(this);
        rest.setAlphaF(0.5);
        p.fillRect(QRectF(rtl ? 0 : third, 1.4, width() - third, 0.2), rest);
    }
};

} // namespace

// Builds the fixed frame once and leaves the field to rebuildField(), which needs the dial code
// and the holder's layout by then. retranslate() and redraw() come last because they write to
// finished widgets.
ForgetPasswordScreen::ForgetPasswordScreen(AuthControllers auth, QWidget *parent)
    : QWidget(parent)
    , m_auth(std::move(auth))
    , m_appBar(new CustomAppBar(CustomAppBar::Params{}))
    , m_heading(new QLabel)
    , m_note(new QLabel)
    , m_fieldHolder(new QWidget)
    , m_send(new CustomButton({.onTap = [this] { fireAndForget(send(), "Password reset code"); }}))
{
    setObjectName(QStringLiteral("ForgetPasswordScreen"));
    // A fresh start: nothing of an earlier page's request shows, and the identity starts
    // as an e-mail address until digits are typed.
    if (m_auth.signIn) {
        m_auth.signIn->clearVerificationMessage();
        m_auth.signIn->startForm(false);
    }
    if (m_auth.registration)
        m_auth.registration->clearVerificationMessage();
    // Registered after the resets above, so a change they announce cannot reach redraw() before
    // the field and its layout exist.
    m_auth.onChange(this, [this] { redraw(); });
    m_dialCode = AuthViews::configuredDialCode();
    m_send->setObjectName(QStringLiteral("sendButton"));

    auto *page = new QWidget;
    QScrollArea *scroll = makeVerticalScroll(page);
    auto *centre = new QHBoxLayout(page);
    auto *column = new QVBoxLayout;
    centre->addStretch(1);
    centre->addLayout(column, 0);
    centre->addStretch(1);
    auto *holder = new QWidget;
    holder->setMaximumWidth(500);
    holder->setMinimumWidth(0);
    column->addWidget(holder);
    column->addStretch();
    auto *form = new QVBoxLayout(holder);
    form->setContentsMargins(20, 10, 20, 24);
    form->setSpacing(12);
    form->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/qorvel_logo.png"),
                                               {.height = 150, .width = 150, .fit = ImageFit::contain}),
                    0, Qt::AlignHCenter);
    m_heading->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    form->addWidget(m_heading);
    form->addWidget(new HeadingRule);
    m_note->setWordWrap(true);
    form->addWidget(m_note);
    // The holder keeps the field's place in the form: rebuildField() swaps the child of this
    // layout and the rows around it stay put. It uses the layout without a null test, so the
    // layout must be installed first.
    new QVBoxLayout(m_fieldHolder);
    m_fieldHolder->layout()->setContentsMargins(0, 0, 0, 0);
    form->addWidget(m_fieldHolder);
    form->addSpacing(12);
    form->addWidget(m_send);
    // The page is as wide as the window allows, up to the holder's limit.
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The column weighs 100 against 1 for each side stretch, so it takes nearly all of a narrow
    // window.
    centre->setStretch(1, 100);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_appBar);
    outer->addWidget(scroll, 1);
    rebuildField();
    retranslate();
    redraw();
}

// Puts a new field in place of the old one, with or without the picker, and carries over text,
// cursor and focus so that typing can go on. On the first call there is no old field: the text is
// empty and the cursor 0.
void ForgetPasswordScreen::rebuildField()
{
    const bool picker = m_auth.signIn && m_auth.signIn->isNumberLogin();
    const QString text = m_field ? m_field->text() : QString();
    const bool hadFocus = m_field && m_field->editor()->hasFocus();
    const int cursor = m_field && m_field->lineEdit() ? m_field->lineEdit()->cursorPosition() : int(text.size());
    // The old field may be the one telling us of its change: it goes once that is over.
    if (m_field) {
        // Hidden and taken out of the layout at once, since the deletion waits for the event loop
        // and the old field would otherwise show beside the new one.
        m_field->hide();
        m_fieldHolder->layout()->removeWidget(m_field);
        m_field->deleteLater();
    }
    CustomTextFieldWidget::Params params;
    params.inputAction = TextInputAction::next;
    params.showCodePicker = picker;
    // The last picked code, so a picker that goes away and comes back keeps the user's country.
    params.countryDialCode = m_dialCode;
    params.onCountryChanged = [this](const CountryCode &country) { m_dialCode = country.dialCode; };
    params.onChanged = [this](const QString &typed) { onIdentityChanged(typed); };
    params.labelText = getTranslated("phone");
    m_field = new CustomTextFieldWidget(params);
    m_field->setObjectName(QStringLiteral("identityField"));
    // The text goes in before the cursor, because a line edit limits the cursor to the length of
    // its text.
    m_field->setText(text);
    if (m_field->lineEdit())
        m_field->lineEdit()->setCursorPosition(cursor);
    m_fieldHolder->layout()->addWidget(m_field);
    m_fieldShowsPicker = picker;
    if (hadFocus)
        m_field->editor()->setFocus(Qt::OtherFocusReason);
}

// At most one of the three tests can flip the flag in a call, as their texts exclude each other.
// "0770" turns number mode on; an emptied field or "a@b" turns it off; "077x" matches none and
// leaves the mode as it was. A lone "+" is no number, since a digit must follow.
void ForgetPasswordScreen::onIdentityChanged(const QString &text)
{
    SignInController *auth = m_auth.signIn;
    if (!auth)
        return;
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    if (text.isEmpty() && auth->isNumberLogin())
        auth->toggleIsNumberLogin();
    if (number.match(text).hasMatch() && !auth->isNumberLogin())
        auth->toggleIsNumberLogin();
    if (text.contains(QLatin1Char('@')) && auth->isNumberLogin())
        auth->toggleIsNumberLogin();
}

void ForgetPasswordScreen::redraw()
{
    const bool picker = m_auth.signIn && m_auth.signIn->isNumberLogin();
    // Without this test each change callback would throw the field away and build it again.
    if (picker != m_fieldShowsPicker)
        rebuildField();
    m_send->setLoading(m_auth.signingIn() || (m_auth.passwordReset && m_auth.passwordReset->isForgotPasswordLoading()));
}

// Checks the input, waits for the reset request and acts on the answer. The guarded pointers are
// taken before the wait because the page or the controller may be destroyed during it, and both
// are tested before either is used again.
QCoro::Task<void> ForgetPasswordScreen::send()
{
    QPointer<ForgetPasswordScreen> self(this);
    QPointer<PasswordResetController> auth = m_auth.passwordReset;
    if (!auth)
        co_return;
    const QString text = m_field->text();
    if (text.isEmpty()) {
        auth->messages().showError(getTranslated("enter_email_or_phone"));
        co_return;
    }
    const QString trimmed = text.trimmed();
    if (!NumberCheckerHelper::isNumber(trimmed)) {
        auth->messages().showError(getTranslated("enter_phone_number"));
        co_return;
    }
    // With a dial code of +1, a typed " 5550100 " becomes +15550100. The verification page gets
    // this same string.
    const QString identity = m_dialCode + trimmed;
    const ConfigModel *config = AuthViews::config();
    const std::optional<CustomerVerification> verification = config ? config->customer_verification : std::nullopt;
    const std::optional<ResponseModel> answer = co_await auth->forgetPassword(verification, identity, QStringLiteral("phone"));
    if (!self || !auth)
        co_return;
    if (answer) {
        // A code sent by mail leaves the user here with a message, while another success opens the
        // verification page. An empty answer shows nothing.
        if (answer->isSuccess && auth->sentToMail()) {
            auth->messages().showSuccess(answer->message.value_or(QString()));
        } else if (answer->isSuccess) {
            if (Navigator *navigator = StartRoutes::navigatorFor(this))
                navigator->pushNamed(AuthRoutes::verification,
                                     VerificationArgs{identity, FromPage::forgetPassword, {}, {}, {}});
        } else {
            auth->messages().showError(answer->message.value_or(QString()));
        }
    }
    // Reached after a failed or empty answer too; refused input, or a page or controller gone
    // during the wait, ends without the signal.
    Q_EMIT sendFinished();
}

void ForgetPasswordScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("forget_password"));
    m_heading->setText(getTranslated("forget_password"));
    m_note->setText(getTranslated("enter_phone_number_for_password_reset"));
    // The colour is written into the style sheet as a fixed value, so it has to be set again when
    // the palette changes.
    m_note->setStyleSheet(QStringLiteral("color: %1;").arg(ColorHelper::css(WidgetStyle::hintColor(this))));
    if (m_field)
        m_field->setLabelText(getTranslated("phone"));
    m_send->setButtonLabel(getTranslated("send"));
}

void ForgetPasswordScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A palette change takes the same way as a language change because retranslate() also colours
    // the note.
    if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) && m_appBar)
        retranslate();
}

#include "moc_forget_password_screen.cpp"
