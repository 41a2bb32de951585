#include "features/auth/widgets/sign_up_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/country_code.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/utils/registration_form_validator.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/auth_view_support.h"
#include "features/auth/widgets/condition_check_box.h"
#include "features/splash/domain/models/config_model.h"
#include "helper/fire_and_forget.h"
#include "helper/phone_number_helper.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

SignUpWidget::SignUpWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("signUpWidget"));
    // Every opening of the form starts at the shop's own country.
    if (AuthController *auth = AuthViews::auth())
        auth->setCountryCode(AuthViews::dialCodeOf(QStringLiteral("IQ")), false);
    const AuthController *auth = AuthViews::auth();

    CustomTextFieldWidget::Params address;
    address.inputType = TextInputType::streetAddress;
    address.inputAction = TextInputAction::done;
    address.maxLines = 2;
    address.isRequired = true;
    address.prefixIcon = QStringLiteral("assets/images/address.png");
    address.validator = [](const QString &text) {
        return RegistrationFormValidator::isUsableAddress(text) ? QString() : getTranslated("detailed_address_required");
    };
    m_address = new CustomTextFieldWidget(address);
    m_address->setObjectName(QStringLiteral("signUpAddress"));

    CustomTextFieldWidget::Params phone;
    phone.inputType = TextInputType::phone;
    phone.isRequired = true;
    phone.showCodePicker = true;
    phone.countryDialCode = auth ? auth->countryDialCode : AuthViews::dialCodeOf(QStringLiteral("IQ"));
    phone.nextFocus = m_address->editor();
    phone.validator = [](const QString &text) {
        return text.trimmed().isEmpty() ? getTranslated("phone_must_be_required") : QString();
    };
    phone.onCountryChanged = [this](const CountryCode &country) {
        if (AuthController *controller = AuthViews::auth())
            controller->setCountryCode(country.dialCode);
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

    m_terms = new ConditionCheckBox;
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
    connect(m_signIn, &QAbstractButton::clicked, this, [this] {
        if (AuthController *controller = AuthViews::auth())
            fireAndForget(controller->getGuestIdUrl(), "Guest id");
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

    if (AuthController *controller = AuthViews::auth())
        connect(controller, &ChangeNotifier::changed, this, &SignUpWidget::redraw);
    retranslate();
    redraw();
}

QString SignUpWidget::_normalizedPhone(const QString &dialCode) const
{
    return PhoneNumberHelper::normalize(m_phone->text(), dialCode);
}

void SignUpWidget::redraw()
{
    const AuthController *auth = AuthViews::auth();
    const bool accepted = auth && auth->isAcceptTerms;
    const bool busy = auth && auth->isVerificationLoading;
    // Without the terms ticked the button is drawn disabled and takes no tap.
    if (accepted && !m_button->hasOnTap())
        m_button->setOnTap([this] { fireAndForget(submit(), "Sign-up"); });
    else if (!accepted && m_button->hasOnTap())
        m_button->setOnTap({});
    m_button->setLoading(busy);
    m_signInArea->setVisible(!busy);
    if (auth && m_phone->codePicker() && m_phone->params().countryDialCode != auth->countryDialCode)
        m_phone->setCountryDialCode(auth->countryDialCode);
}

QCoro::Task<void> SignUpWidget::submit()
{
    AuthController *auth = AuthViews::auth();
    // Validate every field, so each shows its own message.
    bool valid = m_name->validate();
    valid = m_phone->validate() && valid;
    valid = m_address->validate() && valid;
    if (!valid || !auth)
        co_return;
    const QString phone = _normalizedPhone(auth->countryDialCode);
    const QString name = m_name->text().trimmed();
    const QString address = m_address->text().trimmed();
    const ConfigModel *config = AuthViews::config();
    const std::optional<CustomerVerification> verification = config ? config->customer_verification : std::nullopt;
    QPointer<SignUpWidget> self(this);
    if (verification && verification->status == 1 && verification->firebase == 1) {
        co_await auth->firebaseVerifyPhoneNumber(phone, FromPage::signUp, name, address);
    } else {
        ResponseModel sent = co_await auth->checkPhoneForOtp(phone, FromPage::signUp, name, address);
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
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    m_signIn->setTexts(QString(), getTranslated("sign_in") + (rtl ? QStringLiteral(" ←") : QStringLiteral(" →")));
}

void SignUpWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
