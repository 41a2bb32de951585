/*
 * Checks a code sent to a phone or an e-mail address and opens what comes next. The typed code is
 * kept in the registration controller: the code field writes it there, redraw asks there whether
 * it can be verified, and verify reads it back. m_args.fromPage chooses the request and the next
 * page, and the configuration chooses between the backend and the outside service. A countdown in
 * m_remaining, driven by m_timer, holds back the resend link and starts again after each resend.
 * The page may be gone after an await, so self is tested before members are used.
 */
#include "features/auth/screens/verification_screen.h"
#include "helper/message_sink.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/password_reset_controller.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/domain/models/user_log_data.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/auth_view_support.h"
#include "features/auth/widgets/otp_code_field.h"
#include "features/profile/profile_routes.h"
#include "core/config/config_model.h"
#include "helper/color_helper.h"
#include "helper/email_checker_helper.h"
#include "helper/fire_and_forget.h"
#include "helper/number_checker_helper.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shared by every VerificationScreen and read when a countdown starts, so a change reaches the
// next start and not a timer already running. A tick takes one off m_remaining whatever the
// interval, so a shorter interval makes the countdown run faster than the seconds it shows.
std::chrono::milliseconds g_tick = VerificationScreen::defaultTick;

// Returns a copy, so verify and resend can keep using it across an await even if the configuration
// changes meanwhile. An empty result stands for no configuration as well as for no verification
// settings.
std::optional<CustomerVerification> customerVerification()
{
    const ConfigModel *config = AuthViews::config();
    return config ? config->customer_verification : std::nullopt;
}

} // namespace

void VerificationScreen::setTickInterval(std::chrono::milliseconds interval) { g_tick = interval; }

// An identity that isNotValid refuses as an e-mail address counts as a phone number. m_picture
// reads m_isPhone, so m_isPhone has to be declared before it in the class: members are initialised
// in the order of declaration, not of this list.
VerificationScreen::VerificationScreen(const VerificationArgs &args, AuthControllers auth, QWidget *parent)
    : QWidget(parent)
    , m_auth(std::move(auth))
    , m_args(args)
    , m_isPhone(EmailCheckerHelper::isNotValid(args.identity))
    , m_appBar(new CustomAppBar(CustomAppBar::Params{}))
    , m_topSpace(new QWidget)
    , m_picture(new CustomAssetImageWidget(m_isPhone ? QStringLiteral("assets/svg/phone_otp.svg")
                                                     : QStringLiteral("assets/svg/mail_otp.svg"),
                                           {.height = 100, .width = 100, .fit = ImageFit::contain}))
    , m_sentTo(new QLabel)
    , m_code(new OtpCodeField)
    , m_verify(new CustomButton({.onTap = [this] { fireAndForget(verify(), "Verification"); }}))
    , m_verifySpinner(new SpinnerWidget(nullptr, 30))
    , m_resendRow(new QWidget)
    , m_didntReceive(new QLabel)
    , m_resend(new TextLinkButton(TextLinkButton::Emphasis::primary))
    , m_resendSpinner(new SpinnerWidget(nullptr, 15))
    , m_countdown(new QLabel)
{
    setObjectName(QStringLiteral("VerificationScreen"));
    m_picture->setObjectName(QStringLiteral("verificationPicture"));
    m_sentTo->setObjectName(QStringLiteral("sentTo"));
    m_verify->setObjectName(QStringLiteral("verifyButton"));
    m_verifySpinner->setObjectName(QStringLiteral("verifySpinner"));
    m_resendRow->setObjectName(QStringLiteral("resendRow"));
    m_resend->setObjectName(QStringLiteral("resendLink"));
    m_resendSpinner->setObjectName(QStringLiteral("resendSpinner"));
    m_countdown->setObjectName(QStringLiteral("resendCountdown"));

    auto *page = new QWidget;
    QScrollArea *scroll = makeVerticalScroll(page);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 0, 20, 24);
    column->setSpacing(0);
    column->addWidget(m_topSpace);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    m_sentTo->setAlignment(Qt::AlignCenter);
    m_sentTo->setWordWrap(true);
    // Set outright, because retranslate builds the sentence from coloured spans.
    m_sentTo->setTextFormat(Qt::RichText);
    column->addWidget(m_sentTo);
    column->addSpacing(24);
    column->addWidget(m_code, 0, Qt::AlignHCenter);
    column->addSpacing(24);

    // The verify area keeps its height, so that the rows below do not jump.
    auto *verifyArea = new QWidget;
    verifyArea->setFixedHeight(CustomButton::kHeight);
    auto *verifyLayout = new QHBoxLayout(verifyArea);
    verifyLayout->setContentsMargins(0, 0, 0, 0);
    verifyLayout->addWidget(m_verify);
    verifyLayout->addWidget(m_verifySpinner, 0, Qt::AlignCenter);
    auto *narrow = new QHBoxLayout;
    // Stretches of 1, 4 and 1 give the verify area about four sixths of the width, roughly 400 of
    // 600.
    narrow->addStretch(1);
    narrow->addWidget(verifyArea, 4);
    narrow->addStretch(1);
    column->addLayout(narrow);
    column->addSpacing(16);

    auto *resendRow = new QHBoxLayout(m_resendRow);
    resendRow->setContentsMargins(0, 0, 0, 0);
    resendRow->addStretch(1);
    resendRow->addWidget(m_didntReceive);
    resendRow->addWidget(m_resend);
    resendRow->addWidget(m_resendSpinner);
    resendRow->addStretch(1);
    column->addWidget(m_resendRow);
    m_countdown->setAlignment(Qt::AlignCenter);
    column->addWidget(m_countdown);
    column->addStretch();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_appBar);
    outer->addWidget(scroll, 1);

    connect(m_code, &OtpCodeField::changed, this, [this](const QString &code) {
        if (m_auth.registration)
            m_auth.registration->updateVerificationCode(code);
    });
    connect(m_resend, &QAbstractButton::clicked, this, [this] { fireAndForget(resend(), "Resend code"); });
    // The code of an earlier page is not this one's.
    if (m_auth.registration && !m_auth.registration->typedCode().isEmpty())
        m_auth.registration->updateVerificationCode(QString());
    // Registered after the old code is cleared, so that clearing does not call this page's redraw.
    m_auth.onChange(this, [this] { redraw(); });
    // Qt's default coarse timer may be off by about five percent of its interval, which would make
    // the seconds uneven.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &VerificationScreen::tick);

    m_sentTo->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_didntReceive->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_countdown->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_verifySpinner->setColor(WidgetStyle::primary(this));
    m_resendSpinner->setColor(WidgetStyle::primary(this));
    retranslate();
    // Ends in redraw, which shows and hides widgets; the layouts have given them a parent by now,
    // so none opens as a window.
    _startTimer();
}

// Asks for status and firebase together. The otpLogin case in verify does not use this and looks
// at firebase alone.
bool VerificationScreen::outsideServiceOn() const
{
    const std::optional<CustomerVerification> verification = customerVerification();
    return verification && verification->status == 1 && verification->firebase == 1;
}

void VerificationScreen::_startTimer()
{
    // Needed when the new wait is 0: start is not called then, and the earlier timer would go on
    // ticking.
    m_timer.stop();
    const ConfigModel *config = AuthViews::config();
    const std::optional<CustomerVerification> verification = customerVerification();
    // A phone with firebase 1 waits 30 even if otp_resend_time says 120. Otherwise otp_resend_time
    // counts, and 1 is used when it is absent. The clamp turns -5 into 0 and 100000 into 86400,
    // and it works on 64 bits so that a huge value is cut before the cast to int.
    qint64 seconds = 1;
    if (m_isPhone && verification && verification->firebase == 1)
        seconds = 30;
    else if (config && config->otp_resend_time)
        seconds = *config->otp_resend_time;
    // A wait of nothing (or less) lets the code be sent again at once; no timer runs.
    m_remaining = int(std::clamp<qint64>(seconds, 0, 24 * 3600));
    if (m_remaining > 0)
        m_timer.start(g_tick);
    redraw();
}

// From 1, a tick goes to 0, stops the timer and lets redraw replace the countdown with the resend
// row. The first test keeps the count from falling below 0.
void VerificationScreen::tick()
{
    if (m_remaining > 0)
        --m_remaining;
    if (m_remaining <= 0)
        m_timer.stop();
    redraw();
}

// Pads both parts to two digits: 95 gives 95 / 60 = 1 and 95 % 60 = 35, shown as "01:35".
QString VerificationScreen::timeText(int seconds)
{
    const int minutes = (seconds / 60) % 60;
    const int rest = seconds % 60;
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}

// Derives the visible parts from the controllers' state and m_remaining alone, so it can be called
// again at any change. When canVerify holds and no resend runs, either the verify button or its
// spinner shows; otherwise both are hidden, and no code can be sent off by a tap while a new one
// is being asked for.
void VerificationScreen::redraw()
{
    const bool canVerify = m_auth.registration && m_auth.registration->canVerify();
    const bool resending = m_auth.resending();
    const bool verifying = m_auth.verifying();
    const bool area = canVerify && !resending;
    m_verifySpinner->setVisible(area && verifying);
    m_verify->setVisible(area && !verifying);

    // Row and countdown exclude each other: with 1 left the countdown shows, with 0 the row.
    // Inside the row the link gives way to its spinner during a resend.
    m_resendRow->setVisible(m_remaining < 1);
    m_resendSpinner->setVisible(resending);
    m_resend->setVisible(!resending);
    m_countdown->setVisible(m_remaining > 0);
    m_countdown->setText(getTranslated("resend_code") + QLatin1Char(' ') + getTranslated("after") + QLatin1Char(' ')
                         + QChar(0x202A) + timeText(m_remaining) + QStringLiteral(" Sec") + QChar(0x202C));
}

// The backend cases await an answer and open the next page only on success and while this page
// still exists. Nothing is read from firebaseOtpLogin, so what follows its sign-in is not decided
// here. A break leaves just the switch, which means verifyFinished is emitted after failures too;
// it is left out when a controller is missing at the start or the page is gone.
QCoro::Task<void> VerificationScreen::verify()
{
    QPointer<VerificationScreen> self(this);
    // Held apart from the page, which may go while a request runs.
    const AuthControllers auth = m_auth;
    if (!auth.session || !auth.signIn || !auth.registration)
        co_return;
    // The settings are read before the first await, so the choice of service cannot change halfway
    // through.
    const std::optional<CustomerVerification> verification = customerVerification();
    const bool outside = outsideServiceOn();
    const QString identity = m_args.identity;
    const QString code = auth.registration->typedCode();
    // What the code signs in belongs to this page: once it has been left, the answer
    // changes nothing.
    const PageHandle asking = AuthViews::askingPage(this);

    switch (m_args.fromPage) {
    case FromPage::signUp:
        if (outside) {
            // The id handed over with the page goes first; the controller's is used only when that
            // one is empty.
            const QString session = m_args.verificationId.isEmpty() ? auth.registration->verificationId() : m_args.verificationId;
            co_await auth.signIn->firebaseOtpLogin(code, identity, session, false, m_args.registrationName,
                                            m_args.registrationAddress, asking);
        } else {
            // checked.first is the answer and may be empty; checked.second is a token, present
            // when the account still has to be registered. The sign-up arguments can carry name
            // and address, so registration follows at once, without OtpRegistrationScreen in
            // between.
            const SignInController::TokenResult checked = co_await auth.signIn->verifyPhoneForOtp(identity, asking);
            if (!self || !auth.registration || !checked.first || !checked.first->isSuccess)
                break;
            if (checked.second) {
                // A name or address that was not given is sent as an empty string.
                const ResponseModel registered =
                    co_await auth.registration->registerWithOtp(m_args.registrationName.value_or(QString()),
                                                   m_args.registrationAddress.value_or(QString()), identity,
                                                   *checked.second, asking);
                if (self && registered.isSuccess)
                    StartRoutes::openDashBoardAloneFrom(this);
            } else {
                StartRoutes::openDashBoardAloneFrom(this);
            }
        }
        break;
    case FromPage::login:
        // Without status 1 no request is made and the page stays as it is. The same happens
        // further down for an e-mail identity when email is not 1.
        if (!verification || verification->status != 1)
            break;
        if (m_isPhone && outside) {
            co_await auth.signIn->firebaseOtpLogin(code, identity, m_args.verificationId, false, std::nullopt,
                                                   std::nullopt, asking);
        } else if (m_isPhone) {
            const ResponseModel result = co_await auth.registration->verifyPhone(identity, asking);
            if (self && result.isSuccess)
                StartRoutes::openDashBoardAloneFrom(this);
        } else if (verification->email == 1) {
            const ResponseModel result = co_await auth.registration->verifyEmail(identity, asking);
            if (self && result.isSuccess)
                StartRoutes::openDashBoardAloneFrom(this);
        }
        break;
    case FromPage::otpLogin:
        // The same single test as in OtpLoginScreen::getOtp. Changing one without the other could
        // have the code checked by a service that did not send it.
        if (verification && verification->firebase == 1) {
            co_await auth.signIn->firebaseOtpLogin(code, identity, auth.registration->verificationId(), false,
                                                   std::nullopt, std::nullopt, asking);
            break;
        }
        {
            // Has a block of its own because C++ does not let a later case label jump past the
            // initialisation of checked.
            const SignInController::TokenResult checked = co_await auth.signIn->verifyPhoneForOtp(identity, asking);
            if (!self || !auth.session || !auth.signIn || !checked.first || !checked.first->isSuccess)
                break;
            // No token means that the sign-in is complete. With a token the name and address are
            // still to be asked for, which OtpRegistrationScreen does.
            if (!checked.second) {
                if (auth.signIn->isActiveRememberMe()) {
                    // For "+4917012" and a country code of "+49", mid(3) keeps "17012".
                    const QString countryCode = NumberCheckerHelper::getCountryCode(identity);
                    auth.session->saveUserEmailAndPassword(UserLogData{countryCode, identity.mid(countryCode.size()), std::nullopt});
                } else {
                    auth.session->clearUserEmailAndPassword();
                }
                StartRoutes::openDashBoardAloneFrom(this);
            } else if (Navigator *navigator = StartRoutes::navigatorFor(this)) {
                // The identity goes along with the token because the next page takes its mode from
                // it and sends it again.
                navigator->pushNamed(AuthRoutes::otpRegistration, OtpRegistrationArgs{*checked.second, identity, QString()});
            }
        }
        break;
    case FromPage::profile: {
        const ResponseModel result =
            co_await auth.registration->verifyProfileInfo(identity, m_isPhone ? QStringLiteral("phone") : QStringLiteral("email"));
        if (self && result.isSuccess) {
            if (Navigator *navigator = StartRoutes::navigatorFor(this))
                navigator->pushNamedAndRemoveUntil(ProfileRoutes::profile, ProfileScreen1Args{true});
        }
        break;
    }
    case FromPage::forgetPassword:
    case FromPage::verification:
        if (m_isPhone && outside) {
            // The fourth argument is true in this case alone; the other firebaseOtpLogin calls in
            // this method pass false.
            co_await auth.signIn->firebaseOtpLogin(code, identity, m_args.verificationId, true, std::nullopt,
                                                   std::nullopt, asking);
            break;
        }
        {
            const ResponseModel result = co_await auth.registration->verifyToken(identity);
            if (!self || !auth.registration)
                break;
            // The code just accepted goes on as the reset token, which ResetPasswordScreen sends
            // with the new password. A refusal is reported from here, with an empty text if the
            // answer carries no message.
            if (result.isSuccess) {
                if (Navigator *navigator = StartRoutes::navigatorFor(this))
                    navigator->pushNamed(AuthRoutes::resetPassword, ResetPasswordArgs{identity, auth.registration->typedCode()});
            } else {
                auth.registration->messages().showError(result.message.value_or(QString()));
            }
        }
        break;
    }
    // Opening another page may have destroyed this one, so self is tested once more.
    if (self)
        Q_EMIT verifyFinished();
}

// The wait starts again whether or not the sending worked, so a failed attempt is held back like a
// successful one. All three controllers must exist at the start, although a single branch uses
// just one of them.
QCoro::Task<void> VerificationScreen::resend()
{
    QPointer<VerificationScreen> self(this);
    const AuthControllers auth = m_auth;
    if (!auth.signIn || !auth.registration || !auth.passwordReset)
        co_return;
    const std::optional<CustomerVerification> verification = customerVerification();
    const QString identity = m_args.identity;
    const QString type = m_isPhone ? QStringLiteral("phone") : QStringLiteral("email");
    if (m_args.fromPage == FromPage::signUp) {
        if (outsideServiceOn()) {
            co_await auth.registration->firebaseVerifyPhoneNumber(identity, FromPage::verification);
        } else {
            const ResponseModel sent = co_await auth.signIn->checkPhoneForOtp(identity, FromPage::verification);
            Q_UNUSED(sent);
        }
    } else if (m_args.fromPage == FromPage::forgetPassword) {
        const std::optional<ResponseModel> sent = co_await auth.passwordReset->forgetPassword(verification, identity, type);
        // An empty sent leads to no message at all; otherwise success and failure are both
        // reported from here.
        if (self && auth.passwordReset && sent) {
            if (sent->isSuccess)
                auth.passwordReset->messages().showSuccess(getTranslated("resend_code_successful"));
            else
                auth.passwordReset->messages().showError(sent->message.value_or(QString()));
        }
    } else {
        // The identity fills both phone and email, and type tells which of them is meant.
        SignUpModel model;
        model.phone = identity;
        model.email = identity;
        model.referral_code = QString();
        co_await auth.signIn->sendVerificationCode(verification, model, FromPage::verification, type);
    }
    if (!self)
        co_return;
    _startTimer();
    Q_EMIT resendFinished();
}

void VerificationScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("otp_verification"));
    const QString hint = ColorHelper::css(WidgetStyle::hintColor(this));
    const QString body = ColorHelper::css(WidgetStyle::textColor(this));
    // The number or address reads left to right inside a right-to-left sentence too.
    const QString identity = QChar(0x202A) + m_args.identity.toHtmlEscaped() + QChar(0x202C);
    // One arg call with four values replaces them in a single pass, so a "%1" inside the
    // translation or the identity stays plain text. Both are escaped because the label reads HTML:
    // a "<" would otherwise start a tag.
    m_sentTo->setText(QStringLiteral("<span style=\"color:%1\">%2</span> <span style=\"color:%3\">%4</span> ")
                          .arg(hint, getTranslated("we've_sent_verification_code").toHtmlEscaped(), body, identity));
    m_didntReceive->setText(getTranslated("i_didnt_receive_the_code"));
    m_resend->setTexts(QString(), getTranslated("resend_code"));
    redraw();
}

void VerificationScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The colours are written into the HTML of the sentence, so a new palette needs it built again
    // just as a new language does.
    if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) && m_appBar)
        retranslate();
}

void VerificationScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A window 1000 high gives 140 above the picture.
    m_topSpace->setFixedHeight(window()->height() * 14 / 100);
}

#include "moc_verification_screen.cpp"
