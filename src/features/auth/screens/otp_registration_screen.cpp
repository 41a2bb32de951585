/*
 * Collects the details still missing for an account and sends them. The identity from the
 * arguments fixes the mode at construction: a number asks for name and address, anything else for
 * name and phone number, and just one of m_address and m_phone exists from then on. submit checks
 * the fields, awaits the request for that mode and then opens the dashboard, has a code sent to
 * the phone or leaves the page open. The page may be destroyed during an await, so the code after
 * one looks at self before it touches a member.
 */
#include "features/auth/screens/otp_registration_screen.h"
#include "helper/message_sink.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/country_code.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/controllers/social_sign_in_controller.h"
#include "features/auth/domain/models/user_log_data.h"
#include "features/auth/utils/registration_form_validator.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/auth_view_support.h"
#include "core/config/config_model.h"
#include "helper/color_helper.h"
#include "helper/fire_and_forget.h"
#include "helper/number_checker_helper.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Removes every "+", not just a leading one: " +4917012 " becomes "4917012" before isNumber sees
// it. Static and free of member access, so the constructor can call it while the members are still
// being initialised.
bool OtpRegistrationScreen::isPhoneIdentity(const QString &identity)
{
    QString bare = identity.trimmed();
    bare.remove(QLatin1Char('+'));
    return NumberCheckerHelper::isNumber(bare);
}

// m_phoneMode is settled once here and decides which fields are built, which checks submit makes
// and which request it sends. m_phone and m_address start as null and the one not built stays
// null, so submit and retranslate test them before use.
OtpRegistrationScreen::OtpRegistrationScreen(const OtpRegistrationArgs &args, AuthControllers auth, QWidget *parent)
    : QWidget(parent)
    , m_auth(std::move(auth))
    , m_args(args)
    , m_phoneMode(isPhoneIdentity(args.identity))
    , m_dialCode(AuthViews::configuredDialCode())
    , m_topSpace(new QWidget)
    , m_bottomSpace(new QWidget)
    , m_note(new QLabel)
    , m_phone(nullptr)
    , m_address(nullptr)
    , m_done(new CustomButton({.onTap = [this] { fireAndForget(submit(), "Registration"); }}))
{
    setObjectName(QStringLiteral("OtpRegistrationScreen"));
    const QColor primary = WidgetStyle::primary(this);

    CustomTextFieldWidget::Params name;
    name.hintText = QStringLiteral("Write something...");
    name.isRequired = true;
    name.inputType = TextInputType::name;
    name.prefixIcon = QStringLiteral("assets/svg/user.svg");
    name.prefixIconColor = primary;
    m_name = new CustomTextFieldWidget(name);
    m_name->setObjectName(QStringLiteral("registrationName"));
    if (!args.name.isEmpty())
        m_name->setText(args.name);

    if (m_phoneMode) {
        CustomTextFieldWidget::Params address;
        address.inputType = TextInputType::streetAddress;
        address.inputAction = TextInputAction::done;
        address.maxLines = 2;
        address.prefixIcon = QStringLiteral("assets/images/address.png");
        address.prefixIconColor = primary;
        m_address = new CustomTextFieldWidget(address);
        m_address->setObjectName(QStringLiteral("registrationAddress"));
    } else {
        CustomTextFieldWidget::Params phone;
        phone.inputType = TextInputType::phone;
        phone.showCodePicker = true;
        phone.countryDialCode = m_dialCode;
        // The picker's choice is kept in m_dialCode, which submit puts before the typed digits.
        phone.onCountryChanged = [this](const CountryCode &country) { m_dialCode = country.dialCode; };
        m_phone = new CustomTextFieldWidget(phone);
        m_phone->setObjectName(QStringLiteral("registrationPhone"));
    }
    m_done->setObjectName(QStringLiteral("doneButton"));

    QWidget *page = fillWithVerticalScroll(this);

    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    // Back to the code page below (or the dashboard), for the mouse as for Esc.
    m_back = makeBackArrow(page);
    connect(m_back, &QToolButton::clicked, this,
            [this] { AuthViews::perform(this, AuthViews::backArrow(false, StartRoutes::hasPageBelow(this)), m_auth); });
    auto *backRow = new QHBoxLayout;
    backRow->setContentsMargins(8, 8, 8, 0);
    backRow->addWidget(m_back);
    backRow->addStretch();
    pageColumn->addLayout(backRow);
    pageColumn->addWidget(m_topSpace);
    auto *card = new AuthCard(400, 600, 20, page);
    pageColumn->addWidget(card);
    pageColumn->addWidget(m_bottomSpace);
    pageColumn->addStretch();
    QVBoxLayout *form = card->content();
    form->setSpacing(16);
    form->addWidget(makeAuthLogo(), 0, Qt::AlignHCenter);
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    form->addWidget(m_note);
    form->addWidget(m_name);
    if (m_phone)
        form->addWidget(m_phone);
    if (m_address)
        form->addWidget(m_address);
    form->addWidget(m_done);

    m_auth.onChange(this, [this] { redraw(); });
    retranslate();
    redraw();
}

void OtpRegistrationScreen::redraw()
{
    m_done->setLoading(m_auth.verifying());
}

// A missing controller, a problem in the fields or a page that is gone ends the method before
// submitFinished. A refused request still reaches the signal, and the page then stays open with
// what was typed.
QCoro::Task<void> OtpRegistrationScreen::submit()
{
    QPointer<OtpRegistrationScreen> self(this);
    // Held apart from the page, which may go while a request runs.
    const AuthControllers auth = m_auth;
    if (!auth.session || !auth.signIn || !auth.registration || !auth.socialSignIn)
        co_return;
    const QString name = m_name->text().trimmed();
    const QString address = m_address ? m_address->text().trimmed() : QString();
    const QString phoneText = m_phone ? m_phone->text().trimmed() : QString();
    // The checks run from the name down and the first one that fails ends the chain, so one
    // message is shown at a time. In phone mode a name that isTripleName refuses is reported
    // before a bad address.
    const char *problem = nullptr;
    if (m_phoneMode && !RegistrationFormValidator::isTripleName(name))
        problem = "triple_name_required";
    else if (!m_phoneMode && name.isEmpty())
        problem = "please_enter_your_name";
    else if (m_phoneMode && !RegistrationFormValidator::isUsableAddress(address))
        problem = "detailed_address_required";
    else if (!m_phoneMode && phoneText.isEmpty())
        problem = "enter_phone_number";
    if (problem) {
        auth.session->messages().showError(getTranslated(problem));
        co_return;
    }

    // The account finished belongs to this page: once it has been left, the answer
    // changes nothing.
    const PageHandle asking = AuthViews::askingPage(this);
    if (m_phoneMode) {
        const QString identity = m_args.identity;
        const ResponseModel registered =
            co_await auth.registration->registerWithOtp(name, address, identity, m_args.tempToken, asking);
        // Page and controllers are looked at again, because they may have been destroyed during
        // the wait.
        if (!self || !auth.session || !auth.signIn)
            co_return;
        if (registered.isSuccess) {
            if (auth.signIn->isActiveRememberMe()) {
                // If getCountryCode gives "+49" for "+4917012", mid(3) leaves "17012" as the
                // second value. An empty country code would leave the identity whole.
                const QString countryCode = NumberCheckerHelper::getCountryCode(identity);
                auth.session->saveUserEmailAndPassword(UserLogData{countryCode, identity.mid(countryCode.size()), std::nullopt});
            } else {
                // With remember-me off the stored entry is cleared, not just left unsaved.
                auth.session->clearUserEmailAndPassword();
            }
            StartRoutes::openDashBoardAloneFrom(this);
        }
    } else {
        // Fixed before the request: the picker can still change m_dialCode during the wait, and
        // the dial code saved afterwards must be the one that was sent. "+49" and "17012" go out
        // as "+4917012".
        const QString dialCode = m_dialCode;
        const QString phone = dialCode + phoneText;
        const auto registered = co_await auth.socialSignIn->registerWithSocialMedia(name, m_args.identity, phone, asking);
        if (!self || !auth.session || !auth.signIn)
            co_return;
        // The answer has three outcomes. Success with nothing in second completes the sign-in and
        // opens the dashboard; success with second set asks for a code to be sent to the phone
        // instead; a failure does neither, and no message is shown from here.
        if (registered.first.isSuccess && !registered.second) {
            auth.session->saveUserEmailAndPassword(UserLogData{dialCode, phone, m_args.identity});
            StartRoutes::openDashBoardAloneFrom(this);
        } else if (registered.first.isSuccess) {
            // Only the phone is filled in, in line with the "phone" type passed below. A missing
            // configuration is handed on as nullopt.
            SignUpModel model;
            model.phone = phone;
            model.email = QString();
            model.referral_code = QString();
            const ConfigModel *config = AuthViews::config();
            co_await auth.signIn->sendVerificationCode(config ? config->customer_verification : std::nullopt, model,
                                                FromPage::login, QStringLiteral("phone"));
            if (!self)
                co_return;
        }
    }
    Q_EMIT submitFinished();
}

void OtpRegistrationScreen::retranslate()
{
    m_note->setText(getTranslated("just_one_step_away_will_help_make_your_profile"));
    m_back->setToolTip(getTranslated("back"));
    // The style sheet holds a fixed colour value that does not follow a new palette by itself.
    // This is why changeEvent calls retranslate for PaletteChange as well as for LanguageChange.
    m_note->setStyleSheet(QStringLiteral("color: %1;").arg(ColorHelper::css(WidgetStyle::hintColor(this))));
    m_name->setLabelText(getTranslated(m_phoneMode ? "triple_name" : "name"));
    if (m_phone)
        m_phone->setLabelText(getTranslated("mobile_number"));
    if (m_address)
        m_address->setLabelText(getTranslated("detailed_address"));
    m_done->setButtonLabel(getTranslated("done"));
}

void OtpRegistrationScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) && m_done)
        retranslate();
}

void OtpRegistrationScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int height = window()->height();
    const bool desktop = ResponsiveHelper::isDesktop(this);
    // In whole pixels, a window 800 high gets 40 + 40 = 80 above the card and 40 below it on a
    // desktop; otherwise it gets 40 + 112 = 152 above and 0 below.
    m_topSpace->setFixedHeight(height * 5 / 100 + height * (desktop ? 5 : 14) / 100);
    m_bottomSpace->setFixedHeight(desktop ? height * 5 / 100 : 0);
}

#include "moc_otp_registration_screen.cpp"
