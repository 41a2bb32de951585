/*
 * Asks for a phone number and starts a sign-in by code. A tap on the button runs getOtp, which
 * joins m_dialCode to the typed digits and hands the number to the registration controller or to
 * the sign-in controller, as the configuration decides. The screen keeps no request state of its
 * own: redraw reads it from m_auth and the configuration, at the end of the constructor and again
 * from the change callback. Opening the page where the code is typed is not done here.
 */
#include "features/auth/screens/otp_login_screen.h"
#include "helper/message_sink.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/country_code.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/auth_view_support.h"
#include "features/auth/widgets/remember_me_row.h"
#include "features/auth/widgets/social_login_widget.h"
#include "core/config/config_model.h"
#include "helper/color_helper.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Each level that may be absent is checked before it is read, so a null configuration or an empty
// option answers false. With social_login 1, manual_login 0, google 0 and facebook 1 the answer is
// true; manual_login 1 turns it false whatever the accounts say.
bool _isShowSocialLoginButton(const ConfigModel *configuration,
                              const std::optional<SocialMediaLoginOptions> &socialMediaLoginOptions)
{
    if (!configuration || !configuration->customer_login)
        return false;
    const std::optional<LoginOption> &option = configuration->customer_login->login_option;
    if (!option || option->social_login != 1 || option->manual_login == 1)
        return false;
    if (!socialMediaLoginOptions)
        return false;
    return socialMediaLoginOptions->google == 1 || socialMediaLoginOptions->facebook == 1;
}

// m_auth is filled by a move, so the later initialisers and the body read m_auth and not auth. It
// is declared before the other members, so RememberMeRow gets it already filled. The widgets made
// in this list have no parent until a layout takes them in.
OtpLoginScreen::OtpLoginScreen(const OtpLoginArgs &args, AuthControllers auth, QWidget *parent)
    : QWidget(parent)
    , m_auth(std::move(auth))
    , m_args(args)
    , m_dialCode(AuthViews::configuredDialCode())
    , m_back(nullptr)
    , m_logoSpace(new QWidget)
    , m_gapOne(new QWidget)
    , m_gapTwo(new QWidget)
    , m_remember(new RememberMeRow(m_auth))
    , m_spinner(new SpinnerWidget(nullptr, 30))
    , m_or(new QLabel)
    , m_social(new SocialLoginWidget)
    , m_guestLink(new TextLinkButton(TextLinkButton::Emphasis::bold))
{
    setObjectName(QStringLiteral("OtpLoginScreen"));
    QWidget *page = fillWithVerticalScroll(this);

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 8, 24);
    column->setSpacing(0);
    m_back = makeBackArrow(page);
    // hasPageBelow is asked at each click, not once at construction, so the answer fits the page
    // stack of that moment.
    connect(m_back, &QToolButton::clicked, this, [this] {
        AuthViews::perform(this, AuthViews::backArrow(m_args.fromLogout, StartRoutes::hasPageBelow(this)), m_auth);
    });
    column->addWidget(m_back, 0, Qt::AlignLeading | Qt::AlignTop);
    auto *card = new AuthCard(450, 700, 20, page);
    column->addSpacing(20);
    column->addWidget(card);
    column->addStretch();
    QVBoxLayout *form = card->content();

    form->addWidget(makeAuthLogo(), 0, Qt::AlignHCenter);
    form->addWidget(m_logoSpace);

    // The middle ten of twelve parts of the width.
    auto *middleRow = new QHBoxLayout;
    auto *middle = new QVBoxLayout;
    middle->setSpacing(0);
    middleRow->addStretch(1);
    middleRow->addLayout(middle, 10);
    middleRow->addStretch(1);
    form->addLayout(middleRow);

    CustomTextFieldWidget::Params phone;
    phone.hintText = QStringLiteral("Write something...");
    phone.inputType = TextInputType::phone;
    phone.showCodePicker = true;
    phone.countryDialCode = m_dialCode;
    // Keeps m_dialCode in step with the picker, since getOtp builds the number from m_dialCode and
    // does not ask the field for it.
    phone.onCountryChanged = [this](const CountryCode &country) { m_dialCode = country.dialCode; };
    m_phone = new CustomTextFieldWidget(phone);
    m_phone->setObjectName(QStringLiteral("otpLoginPhone"));
    middle->addWidget(m_phone);
    middle->addWidget(m_gapOne);

    middle->addWidget(m_remember, 0, Qt::AlignLeading);
    middle->addWidget(m_gapTwo);

    m_button = new CustomButton({.onTap = [this] { fireAndForget(getOtp(), "Code sign-in"); }});
    m_button->setObjectName(QStringLiteral("getOtpButton"));
    m_spinner->setObjectName(QStringLiteral("getOtpSpinner"));
    middle->addWidget(m_button);
    middle->addWidget(m_spinner, 0, Qt::AlignHCenter);
    middle->addSpacing(25);

    m_or->setObjectName(QStringLiteral("orLabel"));
    m_or->setAlignment(Qt::AlignCenter);
    form->addWidget(m_or);
    form->addWidget(m_social, 0, Qt::AlignHCenter);
    m_guestLink->setObjectName(QStringLiteral("guestLink"));
    connect(m_guestLink, &QAbstractButton::clicked, this, [this] { AuthViews::continueAsGuest(this, m_auth, true); });
    form->addWidget(m_guestLink);

    m_auth.onChange(this, [this] { redraw(); });
    retranslate();
    m_spinner->setColor(WidgetStyle::primary(this));
    // Comes last because showing a widget that has no parent yet would open it as a window of its
    // own.
    redraw();
}

TickBox *OtpLoginScreen::rememberBox() const { return m_remember->box(); }

// Sets both places: getOtp reads m_dialCode, while the field has its own code to show.
void OtpLoginScreen::pickDialCode(const QString &dialCode)
{
    m_dialCode = dialCode;
    m_phone->setCountryDialCode(dialCode);
}

// The button and its spinner take turns in one place. Hiding the button while verifying is on
// keeps a second tap from starting another request.
void OtpLoginScreen::redraw()
{
    const bool busy = m_auth.verifying();
    m_button->setVisible(!busy);
    m_spinner->setVisible(busy);
    const ConfigModel *config = AuthViews::config();
    const bool social = _isShowSocialLoginButton(
        config, config && config->customer_login ? config->customer_login->social_media_login_options : std::nullopt);
    m_or->setVisible(social);
    m_social->setVisible(social);
}

// Ends without a message if either controller is gone, and with one if the field is empty. With
// m_dialCode "+49" and " 0171234 " typed, the number sent is "+490171234".
QCoro::Task<void> OtpLoginScreen::getOtp()
{
    QPointer<SignInController> signIn = m_auth.signIn;
    QPointer<RegistrationController> registration = m_auth.registration;
    if (!signIn || !registration)
        co_return;
    if (m_phone->text().isEmpty()) {
        signIn->messages().showError(getTranslated("enter_phone_number"));
        co_return;
    }
    // The number goes as typed after the dial code: a leading 0 stays.
    const QString phone = m_dialCode + m_phone->text().trimmed();
    const ConfigModel *config = AuthViews::config();
    // Only the firebase flag picks the service here. VerificationScreen::verify tests the same
    // flag for otpLogin, so that the code is checked by the service that sent it; the two tests
    // must stay alike.
    const bool outsideService = config && config->customer_verification
                                && config->customer_verification->firebase == 1;
    QPointer<OtpLoginScreen> self(this);
    if (outsideService)
        co_await registration->firebaseVerifyPhoneNumber(phone, FromPage::otpLogin);
    else
        co_await signIn->checkPhoneForOtp(phone, FromPage::otpLogin);
    if (!self)
        co_return;
}

// Reports the step back as handled in every case.
bool OtpLoginScreen::handleBack()
{
    AuthViews::scheduleSystemBack(this, m_auth, m_args.fromLogout);
    return true;
}

void OtpLoginScreen::retranslate()
{
    m_phone->setLabelText(getTranslated("mobile_number"));
    m_button->setButtonLabel(getTranslated("get_otp"));
    m_or->setText(getTranslated("or"));
    m_guestLink->setTexts(getTranslated("continue_as"), getTranslated("guest"));
    m_back->setToolTip(getTranslated("back"));
}

void OtpLoginScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_phone)
        retranslate();
    else if (event->type() == QEvent::PaletteChange && m_spinner)
        m_spinner->setColor(WidgetStyle::primary(this));
}

void OtpLoginScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The gaps follow the window's height, not the page's: 800 gives 80, 24 and 24. Multiplying
    // before dividing matters, since 3 / 100 alone is 0 in whole numbers.
    const int height = window()->height();
    m_logoSpace->setFixedHeight(height / 10);
    m_gapOne->setFixedHeight(height * 3 / 100);
    m_gapTwo->setFixedHeight(height * 3 / 100);
}

#include "moc_otp_login_screen.cpp"
