/*
 * Builds the sign-up form and sends its phone number, name and address off for verification. The
 * registration controller holds the dial code and the accepted terms; redraw() copies them to the
 * phone field and the button each time a change is reported through m_auth. A tap on the button
 * runs submit(), which checks the fields, normalizes the number and picks one of two ways to
 * verify it. The link below leads to the login page instead.
 */
#include "features/auth/widgets/sign_up_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/country_code.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/utils/registration_form_validator.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/auth_view_support.h"
#include "features/auth/widgets/condition_check_box.h"
#include "core/config/config_model.h"
#include "helper/fire_and_forget.h"
#include "helper/phone_number_helper.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

SignUpWidget::SignUpWidget(AuthControllers auth, QWidget *parent) : QWidget(parent), m_auth(std::move(auth))
{
    setObjectName(QStringLiteral("signUpWidget"));
    // Every opening of the form starts at the shop's own country.
    RegistrationController *registration = m_auth.registration;
    // Must come before the phone field is set up, since that reads the dial code back from the
    // controller.
    if (registration)
        registration->setCountryCode(CountryCodes::dialCodeOf(QStringLiteral("IQ")), false);

    // The fields are built from last to first, because each one's nextFocus needs the editor of
    // the field after it. The layout further down puts them in reading order: name, phone,
    // address.
    CustomTextFieldWidget::Params address;
    address.inputType = TextInputType::streetAddress;
    address.inputAction = TextInputAction::done;
    address.maxLines = 2;
    address.isRequired = true;
    address.prefixIcon = QStringLiteral("assets/images/address.png");
    // A validator returns an empty string for a good value and the message otherwise. The message
    // is translated when the check runs, so it comes in the language of that moment.
    address.validator = [](const QString &text) {
        return RegistrationFormValidator::isUsableAddress(text) ? QString() : getTranslated("detailed_address_required");
    };
    m_address = new CustomTextFieldWidget(address);
    m_address->setObjectName(QStringLiteral("signUpAddress"));

    CustomTextFieldWidget::Params phone;
    phone.inputType = TextInputType::phone;
    phone.isRequired = true;
    phone.showCodePicker = true;
    // Without a controller the field still starts at the same country's code, taken straight from
    // the table.
    phone.countryDialCode = registration ? registration->countryDialCode() : CountryCodes::dialCodeOf(QStringLiteral("IQ"));
    phone.nextFocus = m_address->editor();
    phone.validator = [](const QString &text) {
        return text.trimmed().isEmpty() ? getTranslated("phone_must_be_required") : QString();
    };
    // The controller keeps the chosen code, which submit() later reads from there. The focus then
    // goes to the number, so that typing can go on.
    phone.onCountryChanged = [this](const CountryCode &country) {
        if (m_auth.registration)
            m_auth.registration->setCountryCode(country.dialCode);
        if (m_phone)
            m_phone->editor()->setFocus(Qt::OtherFocusReason);
    };
    m_phone = new CustomTextFieldWidget(phone);
    m_phone->setObjectName(QStringLiteral("signUpPhone"));

    CustomTextFieldWidget::Params name;
    name.inputType = TextInputType::name;
    name.capitalizationMode = TextCapitalization::words;
    name.isRequired = true;
    name.prefixIcon = QStringLiteral("assets/images/username.png");
    name.nextFocus = m_phone->editor();
    name.validator = [](const QString &text) {
        return RegistrationFormValidator::isTripleName(text) ? QString() : getTranslated("triple_name_required");
    };
    m_name = new CustomTextFieldWidget(name);
    m_name->setObjectName(QStringLiteral("signUpName"));

    m_terms = new ConditionCheckBox(m_auth);
    // Built with a tap handler, which the redraw() at the end of the constructor takes away again
    // when the terms aren't accepted.
    m_button = new CustomButton({.onTap = [this] { fireAndForget(submit(), "Sign-up"); }});
    m_button->setObjectName(QStringLiteral("signUpButton"));

    m_signInArea = new QWidget;
    m_signInArea->setObjectName(QStringLiteral("signInArea"));
    m_haveAccount = new QLabel;
    m_haveAccount->setAlignment(Qt::AlignCenter);
    m_signIn = new TextLinkButton(TextLinkButton::Emphasis::primary);
    m_signIn->setObjectName(QStringLiteral("signInLink"));
    auto *signIn = new QVBoxLayout(m_signInArea);
    signIn->setContentsMargins(0, 0, 0, 0);
    signIn->setSpacing(2);
    signIn->addWidget(m_haveAccount);
    signIn->addWidget(m_signIn, 0, Qt::AlignHCenter);
    // The guest id is asked for but not awaited, so the login page opens at once. It replaces this
    // page, so going back from it doesn't return to the form.
    connect(m_signIn, &QAbstractButton::clicked, this, [this] {
        if (m_auth.session)
            fireAndForget(m_auth.session->getGuestIdUnlessHeld(), "Guest id");
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pushReplacementNamed(AuthRoutes::login, LoginArgs{false});
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(m_name);
    column->addWidget(m_phone);
    column->addWidget(m_address);
    column->addWidget(m_terms);
    column->addSpacing(6);
    column->addWidget(m_button);
    column->addWidget(m_signInArea);

    // The callback covers later changes only, hence the calls of retranslate() and redraw() that
    // follow to fill in the first state.
    m_auth.onChange(this, [this] { redraw(); });
    retranslate();
    redraw();
}

QString SignUpWidget::_normalizedPhone(const QString &dialCode) const
{
    // Takes the dial code as an argument, so that the caller decides which country the typed
    // number is read against.
    return PhoneNumberHelper::normalize(m_phone->text(), dialCode);
}

void SignUpWidget::redraw()
{
    const RegistrationController *registration = m_auth.registration;
    const bool accepted = registration && registration->isAcceptTerms();
    // The handler is changed only when it disagrees with the terms, so repeated notifications
    // leave the button alone. Without a registration controller the terms count as not accepted,
    // and the button stays off.
    const bool busy = m_auth.verifying();
    // Without the terms ticked the button is drawn disabled and takes no tap.
    if (accepted && !m_button->hasOnTap())
        m_button->setOnTap([this] { fireAndForget(submit(), "Sign-up"); });
    else if (!accepted && m_button->hasOnTap())
        m_button->setOnTap({});
    m_button->setLoading(busy);
    // The way to the login page is hidden during a verification, so the shopper can't leave by it
    // halfway.
    m_signInArea->setVisible(!busy);
    // Brings over a code set in the controller from elsewhere. The field is touched only if it has
    // a code picker and shows a different code.
    if (registration && m_phone->codePicker() && m_phone->params().countryDialCode != registration->countryDialCode())
        m_phone->setCountryDialCode(registration->countryDialCode());
}

// Runs from the button's tap as a coroutine. It ends without a request when a field fails its
// check or a controller is missing; otherwise it sends the form's values once, by one of two
// calls.
QCoro::Task<void> SignUpWidget::submit()
{
    // QPointers, so that a controller destroyed earlier reads as null in the test below instead of
    // dangling.
    QPointer<SignInController> signIn = m_auth.signIn;
    QPointer<RegistrationController> registration = m_auth.registration;
    // Validate every field, so each shows its own message.
    bool valid = m_name->validate();
    // validate() stands to the left of && so that it runs even after an earlier failure. The other
    // way round, the first bad field would keep the later ones from showing their messages.
    valid = m_phone->validate() && valid;
    valid = m_address->validate() && valid;
    if (!valid || !signIn || !registration)
        co_return;
    // Copied into locals before any wait, so the request doesn't depend on the fields staying
    // alive.
    const QString phone = _normalizedPhone(registration->countryDialCode());
    const QString name = m_name->text().trimmed();
    const QString address = m_address->text().trimmed();
    const ConfigModel *config = AuthViews::config();
    // A missing configuration counts as one without a verification record, which leads to
    // checkPhoneForOtp().
    const std::optional<CustomerVerification> verification = config ? config->customer_verification : std::nullopt;
    QPointer<SignUpWidget> self(this);
    // Both flags must be 1 for the Firebase way. A status of 1 with firebase at 0, or a status of
    // 0 with firebase at 1, takes the other branch.
    if (verification && verification->status == 1 && verification->firebase == 1) {
        co_await registration->firebaseVerifyPhoneNumber(phone, FromPage::signUp, name, address);
    } else {
        ResponseModel sent = co_await signIn->checkPhoneForOtp(phone, FromPage::signUp, name, address);
        Q_UNUSED(sent);
    }
    if (!self)
        co_return;
}

void SignUpWidget::retranslate()
{
    m_name->setLabelText(getTranslated("triple_name"));
    m_name->setHintText(getTranslated("triple_name"));
    m_phone->setLabelText(getTranslated("enter_mobile_number"));
    m_phone->setHintText(getTranslated("enter_mobile_number"));
    m_address->setLabelText(getTranslated("detailed_address"));
    m_address->setHintText(getTranslated("detailed_address"));
    m_button->setButtonLabel(getTranslated("sign_up"));
    m_haveAccount->setText(getTranslated("already_have_account"));
    // The arrow points along the reading direction, so it is chosen from the application's layout
    // direction each time the texts are set.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    m_signIn->setTexts(QString(), getTranslated("sign_in") + (rtl ? QStringLiteral(" ←") : QStringLiteral(" →")));
}

void SignUpWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Labels, hints and the link's arrow are stored in the widgets, so they have to be set again
    // for a new language.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_sign_up_widget.cpp"
