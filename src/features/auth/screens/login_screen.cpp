/*
 * Shows either a phone and password form or the code sign-in, stacked in one page, and signs the
 * user in. The constructor resets the sign-in controller, builds the form and lets choosePage()
 * pick by the shop's configuration; a change of that configuration makes it pick again. signIn()
 * acts on the controller, and controller changes come back through redraw(), which switches the
 * button, the spinner, the error line and the optional links. Success ends at the dashboard, while
 * the links for a forgotten password, a code and a new account push their own routes.
 */
#include "features/auth/screens/login_screen.h"
#include "helper/message_sink.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/country_code.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/domain/models/user_log_data.h"
#include "features/auth/screens/otp_login_screen.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/auth_view_support.h"
#include "features/auth/widgets/remember_me_row.h"
#include "features/auth/widgets/social_login_widget.h"
#include "core/config/shop_configuration.h"
#include "helper/color_helper.h"
#include "helper/fire_and_forget.h"
#include "helper/phone_number_helper.h"
#include "localization/language_constrants.h"
#include "app_context.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Read anew on each call, so callers see the present configuration. Empty when there is no
// configuration or it has no customer login part; callers must treat that as "nothing set".
std::optional<LoginOption> loginOptions()
{
    const ConfigModel *config = AuthViews::config();
    if (!config || !config->customer_login)
        return std::nullopt;
    return config->customer_login->login_option;
}

} // namespace

LoginScreen::LoginScreen(const LoginArgs &args, AuthControllers auth, QWidget *parent)
    : QWidget(parent), m_auth(std::move(auth)), m_args(args), m_stack(new QStackedLayout(this)), m_formPage(new QWidget)
{
    setObjectName(QStringLiteral("LoginScreen"));
    m_dialCode = CountryCodes::dialCodeOf(QStringLiteral("IQ"));
    // A fresh start of the sign-in: nothing of an earlier page's request shows.
    if (m_auth.signIn)
        m_auth.signIn->startForm(true);
    // Connected after startForm(), so a change announced there cannot call redraw() while the
    // form's widgets are still null.
    m_auth.onChange(this, [this] { redraw(); });
    // The configuration may change while the page is open, and choosePage() then swaps the form
    // and the code sign-in in place.
    if (RootContext *context = navigatorKey.currentContext(); context && sl.isRegistered<ShopConfiguration>())
        connect(context->read<ShopConfiguration>(), &ChangeNotifier::changed, this, &LoginScreen::choosePage);
    m_stack->addWidget(m_formPage);
    // The form is built even when the code sign-in will cover it: choosePage() can return to it
    // later and calls redraw(), which uses its widgets without null tests.
    buildForm();
    choosePage();
}

// Creates the form's widgets once, from top to bottom, then fills in texts, colours and state. The
// three calls at the end must stay last, since they reach widgets made all along the way.
void LoginScreen::buildForm()
{
    // The page scrolls even when its content fits.
    QWidget *page = fillWithVerticalScroll(m_formPage);

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 8, 24);
    column->setSpacing(0);
    m_back = makeBackArrow(page);
    // Whether a page lies below is asked at the click, not when the form is built.
    connect(m_back, &QToolButton::clicked, this, [this] {
        AuthViews::perform(this, AuthViews::backArrow(m_args.fromLogout, StartRoutes::hasPageBelow(this)), m_auth);
    });
    column->addWidget(m_back, 0, Qt::AlignLeading | Qt::AlignTop);
    m_topSpace = new QWidget(page);
    column->addWidget(m_topSpace);

    auto *card = new AuthCard(500, 700, 25, page);
    column->addWidget(card);
    column->addStretch();
    QVBoxLayout *form = card->content();

    form->addWidget(makeAuthLogo(), 0, Qt::AlignHCenter);
    form->addSpacing(30);

    CustomTextFieldWidget::Params phone;
    phone.inputType = TextInputType::phone;
    phone.inputAction = TextInputAction::next;
    phone.isRequired = true;
    phone.showCodePicker = true;
    phone.countryDialCode = m_dialCode;
    // Keeps the code for signIn() and hands the focus back to the number. The callback is set
    // before the field exists, hence the test of m_phone.
    phone.onCountryChanged = [this](const CountryCode &country) {
        m_dialCode = country.dialCode;
        if (m_phone)
            m_phone->editor()->setFocus(Qt::OtherFocusReason);
    };
    m_phone = new CustomTextFieldWidget(phone);
    m_phone->setObjectName(QStringLiteral("loginPhone"));
    form->addWidget(m_phone);
    form->addSpacing(16);

    CustomTextFieldWidget::Params password;
    password.inputAction = TextInputAction::done;
    password.isPassword = true;
    password.isRequired = true;
    password.prefixIcon = QStringLiteral("assets/svg/lock.svg");
    m_password = new CustomTextFieldWidget(password);
    m_password->setObjectName(QStringLiteral("loginPassword"));
    form->addWidget(m_password);
    // The phone's next key moves on to the password.
    connect(m_phone, &CustomTextFieldWidget::submitted, this,
            [this] { m_password->editor()->setFocus(Qt::TabFocusReason); });
    form->addSpacing(12);

    auto *rememberRow = new QHBoxLayout;
    m_remember = new RememberMeRow(m_auth);
    m_forget = new TextLinkButton(TextLinkButton::Emphasis::primary);
    m_forget->setObjectName(QStringLiteral("forgetPasswordLink"));
    rememberRow->addWidget(m_remember);
    rememberRow->addStretch();
    rememberRow->addWidget(m_forget);
    form->addLayout(rememberRow);
    connect(m_forget, &QAbstractButton::clicked, this, [this] {
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pushNamed(AuthRoutes::forgetPassword);
    });

    m_errorRow = new QWidget;
    auto *errorRow = new QHBoxLayout(m_errorRow);
    errorRow->setContentsMargins(0, 8, 0, 0);
    errorRow->setSpacing(6);
    m_errorDot = new QLabel(QStringLiteral("●"));
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("loginErrorMessage"));
    m_error->setWordWrap(true);
    // Shows the message letter for letter; a label's default format would take tag-like text for
    // rich text.
    m_error->setTextFormat(Qt::PlainText);
    errorRow->addWidget(m_errorDot, 0, Qt::AlignTop);
    errorRow->addWidget(m_error, 1);
    form->addWidget(m_errorRow);
    form->addSpacing(20);

    m_signIn = new CustomButton({.onTap = [this] { fireAndForget(signIn(), "Sign-in"); }});
    m_signIn->setObjectName(QStringLiteral("signInButton"));
    // Shares the button's place in the form: redraw() shows one of the two at a time.
    m_spinner = new SpinnerWidget(nullptr, 30);
    m_spinner->setObjectName(QStringLiteral("signInSpinner"));
    form->addWidget(m_signIn);
    form->addWidget(m_spinner, 0, Qt::AlignHCenter);
    form->addSpacing(10);

    m_orDivider = new TextDivider;
    m_orDivider->setObjectName(QStringLiteral("orDivider"));
    form->addWidget(m_orDivider);
    m_otpLink = new TextLinkButton(TextLinkButton::Emphasis::underlinedPrimary);
    m_otpLink->setObjectName(QStringLiteral("otpLink"));
    connect(m_otpLink, &QAbstractButton::clicked, this, [this] {
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pushNamed(AuthRoutes::otpLogin, OtpLoginArgs{false});
    });
    form->addWidget(m_otpLink);
    m_socialDivider = new TextDivider;
    m_socialDivider->setObjectName(QStringLiteral("socialDivider"));
    form->addWidget(m_socialDivider);
    m_social = new SocialLoginWidget;
    form->addWidget(m_social, 0, Qt::AlignHCenter);
    form->addSpacing(10);

    m_signUpLink = new TextLinkButton(TextLinkButton::Emphasis::underlinedPrimary);
    m_signUpLink->setObjectName(QStringLiteral("signUpLink"));
    connect(m_signUpLink, &QAbstractButton::clicked, this, [this] {
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pushNamed(AuthRoutes::signUp);
    });
    form->addWidget(m_signUpLink);
    m_guestLink = new TextLinkButton(TextLinkButton::Emphasis::bold);
    m_guestLink->setObjectName(QStringLiteral("guestLink"));
    connect(m_guestLink, &QAbstractButton::clicked, this, [this] { AuthViews::continueAsGuest(this, m_auth, false); });
    form->addWidget(m_guestLink);

    retranslate();
    restyle();
    redraw();
}

// Defined here because the header only declares RememberMeRow and TextLinkButton, and both the
// call and the conversion to QAbstractButton need the full types.
TickBox *LoginScreen::rememberBox() const { return m_remember->box(); }
QAbstractButton *LoginScreen::forgetPasswordLink() const { return m_forget; }

// Sets the member and the field together: signIn() reads m_dialCode, while the user sees the
// field's own code.
void LoginScreen::pickDialCode(const QString &dialCode)
{
    m_dialCode = dialCode;
    m_phone->setCountryDialCode(dialCode);
}

// Shows the code sign-in only when manual_login is set to 0. Missing options leave the password
// form in place, so a configuration that has not arrived does not hide it.
void LoginScreen::choosePage()
{
    const std::optional<LoginOption> options = loginOptions();
    const bool otpOnly = options && options->manual_login == 0;
    // Built on first need and reused by later calls while it exists, so a repeated configuration
    // change keeps what was typed there.
    if (otpOnly && !m_otp) {
        m_otp = new OtpLoginScreen(OtpLoginArgs{m_args.fromLogout}, m_auth);
        m_stack->addWidget(m_otp);
    }
    if (otpOnly) {
        m_stack->setCurrentWidget(m_otp);
        return;
    }
    m_stack->setCurrentWidget(m_formPage);
    // The form is already current when the code sign-in is let go. m_otp is a guarded pointer and
    // turns null once the deferred deletion has run, so a later switch builds a new page.
    if (m_otp)
        m_otp->deleteLater();
    redraw();
}

// Derives what shows from the controllers and the configuration, keeping no state of its own, so
// it can run at any time once the form is built.
void LoginScreen::redraw()
{
    const bool busy = m_auth.signingIn() || (m_auth.signIn && m_auth.signIn->isVerificationLoading());
    m_signIn->setVisible(!busy);
    m_spinner->setVisible(busy);
    const QString message = m_auth.loginErrorMessage();
    m_error->setText(message);
    m_errorRow->setVisible(!message.isEmpty());

    const std::optional<LoginOption> options = loginOptions();
    // An unset otp_login stays apart from 0: the "OR" divider asks only whether a value is set,
    // whereas the link needs the value 1.
    const std::optional<qint64> otp = options ? options->otp_login : std::nullopt;
    const bool social = options && options->social_login == 1;
    m_orDivider->setVisible(!otp);
    m_otpLink->setVisible(otp == 1);
    // With social_login 1 and otp_login 0 the social row gets its own divider; with both at 1 the
    // row follows the code link without one.
    m_socialDivider->setVisible(social && otp != 1);
    m_social->setVisible(social);
}

// Checks the fields in order and stops at the first error, then waits for the login. The page and
// the controller may be destroyed during the wait, so both are held by guarded pointers and tested
// afterwards.
QCoro::Task<void> LoginScreen::signIn()
{
    QPointer<LoginScreen> self(this);
    QPointer<SignInController> auth = m_auth.signIn;
    if (!auth)
        co_return;
    const QString password = m_password->text().trimmed();
    if (m_phone->text().isEmpty()) {
        auth->messages().showError(getTranslated("enter_mobile_number"));
        co_return;
    }
    if (password.isEmpty()) {
        auth->messages().showError(getTranslated("enter_password"));
        co_return;
    }
    // Counted after trimming: " 12345 " has five characters left and is refused.
    if (password.size() < 6) {
        auth->messages().showError(getTranslated("password_should_be"));
        co_return;
    }
    // Copied before the wait, so the code saved below is the one this login used even if the
    // picker changes meanwhile.
    const QString dialCode = m_dialCode;
    const QString phone = PhoneNumberHelper::normalize(m_phone->text(), dialCode);
    const ResponseModel result = co_await auth->login(phone, password, AuthViews::askingPage(this));
    if (!self || !auth)
        co_return;
    // A failed login leaves the page open and shows nothing from here; redraw() shows the
    // controllers' error message when there is one.
    if (!result.isSuccess)
        co_return;
    // Saves the dial code and the normalized phone; the third value is left empty and the typed
    // password is not passed on. This comes before the dashboard opens, while the controller is
    // known to be alive.
    if (auth->isActiveRememberMe())
        auth->session().saveUserEmailAndPassword(UserLogData{dialCode, phone, std::nullopt});
    StartRoutes::openDashBoardAloneFrom(this);
}

// While the code sign-in covers the form, it decides about the back step itself. Otherwise the
// step is scheduled with the sign-out flag and true is returned whatever comes of it.
bool LoginScreen::handleBack()
{
    if (m_otp && m_stack->currentWidget() == m_otp)
        return m_otp->handleBack();
    AuthViews::scheduleSystemBack(this, m_auth, m_args.fromLogout);
    return true;
}

void LoginScreen::retranslate()
{
    m_phone->setLabelText(getTranslated("phone_number"));
    m_password->setLabelText(getTranslated("password"));
    m_password->setHintText(getTranslated("password_hint"));
    // Follows the layout direction and not the language, so any right-to-left layout gets the
    // mirrored question mark.
    const bool arabic = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    m_forget->setTexts(QString(), getTranslated("forget_password") + (arabic ? QStringLiteral("؟") : QStringLiteral("?")));
    m_signIn->setButtonLabel(getTranslated("sign_in"));
    m_otpLink->setTexts(getTranslated("sign_in_with"), getTranslated("otp"));
    m_orDivider->setText(getTranslated("OR"));
    m_socialDivider->setText(getTranslated("or_sign_in_with"));
    m_signUpLink->setTexts(getTranslated("create_an_account"), getTranslated("signup_here"));
    m_guestLink->setTexts(getTranslated("continue_as"), getTranslated("guest"));
    m_back->setToolTip(getTranslated("back"));
}

// Colours go into style sheets as fixed values and do not follow the palette, so this runs again
// after a palette change.
void LoginScreen::restyle()
{
    const QString primary = ColorHelper::css(WidgetStyle::primary(this));
    m_errorDot->setStyleSheet(QStringLiteral("color: %1; font-size: 8px;").arg(primary));
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(ColorHelper::css(WidgetStyle::errorColor(this))));
    m_error->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_spinner->setColor(WidgetStyle::primary(this));
}

void LoginScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // m_phone is null until buildForm() creates it. Earlier events can be skipped because
    // buildForm() sets texts and colours itself at its end.
    if (event->type() == QEvent::LanguageChange && m_phone)
        retranslate();
    else if (event->type() == QEvent::PaletteChange && m_phone)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { restyle(); });
}

// Measured on the whole window, not on this page: a height of 800 gives 80 - 40 = 40, and 300
// gives -10, which is raised to 0. The space is null until buildForm() has made it.
void LoginScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A tenth of the screen's height above the form.
    if (m_topSpace)
        m_topSpace->setFixedHeight(std::max(0, window()->height() / 10 - 40));
}

#include "moc_login_screen.cpp"
