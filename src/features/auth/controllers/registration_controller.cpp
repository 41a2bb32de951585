// Registration, the checks of a code sent to the phone or the e-mail address, and codes
// sent through the phone-verification service (the text-message service that stands in
// for the phone platform's): asking for one, and what the service answers.
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/auth_answers.h"
#include "helper/message_sink.h"
#include "common/basewidget/route_args.h"
#include "features/auth/auth_routes.h"
#include "helper/busy_flags.h"
#include "helper/fire_and_forget.h"
#include "helper/request_generation.h"
#include "localization/language_constrants.h"
#include <QPointer>

using namespace AuthAnswers;

namespace {
using Busy = BusyFlags<RegistrationController>;
} // namespace

RegistrationController::RegistrationController(AuthController &session, AuthEnvironment environment)
    : AuthFlow(session, std::move(environment))
{
}

// With notify false the index changes silently, and listeners learn of it only at the next
// notification.
void RegistrationController::updateSelectedIndex(int index, bool notify)
{
    m_selectedIndex = index;
    if (notify)
        notifyListeners();
}

void RegistrationController::toggleTermsCheck()
{
    m_isAcceptTerms = !m_isAcceptTerms;
    notifyListeners();
}

void RegistrationController::setCountryCode(const QString &dialCode, bool notify)
{
    m_countryDialCode = dialCode;
    if (notify)
        notifyListeners();
}

void RegistrationController::updateVerificationCode(const QString &code)
{
    m_typedCode = code;
    // Only the length counts: "12345" gives false, "123456" true and "1234567" false again.
    // Letters are not turned away here.
    m_canVerify = code.size() == 6;
    notifyListeners();
}

// Each of the three token-storing steps follows this order: note the session, clear the old error,
// send, check that the answer is still wanted, then look for a token and save it. Moving the save
// before the check would store a token for a page or session that has ended.
QCoro::Task<ResponseModel> RegistrationController::registerWithOtp(QString name, QString address, QString phone,
                                                           QString tempToken, PageHandle asking)
{
    QPointer<RegistrationController> self(this);
    // Read before the first co_await. If current() gives 7 here and 8 when the answer comes, the
    // answer belongs to an ended session and is dropped.
    const quint64 era = SessionEra::current();
    m_loginErrorMessage.clear();
    const Busy busy(*this, {&RegistrationController::m_isVerificationLoading});
    ApiResponse response = co_await service().registerWithOtp(name, address, phone, tempToken);
    if (!self || !stillAsked(asking, era))
        co_return ResponseModel{};
    if (!response.isOk())
        co_return reportFailure(m_loginErrorMessage, firstErrorMessage(response));
    const std::optional<QString> token = tokenOf(response.body(), "token");
    if (!token)
        co_return reportFailure(m_loginErrorMessage, missingTokenMessage(response));
    co_await service().saveUserToken(*token);
    if (!self)
        co_return ResponseModel{};
    co_return ResponseModel{kVerification, true};
}

QCoro::Task<ResponseModel> RegistrationController::verifyPhone(QString phone, PageHandle asking)
{
    QPointer<RegistrationController> self(this);
    const quint64 era = SessionEra::current();
    // Folded before sending, so "++880" goes out as "+880"; phone is a by-value copy, and the
    // caller's text stays as it was.
    phone.replace(QStringLiteral("++"), QStringLiteral("+"));
    m_verificationMessage.clear();
    Busy busy(*this, {&RegistrationController::m_isVerificationLoading});
    ApiResponse response = co_await service().verifyPhone(phone.trimmed(), m_typedCode);
    if (!self || !stillAsked(asking, era))
        co_return ResponseModel{};
    busy.lower();
    ResponseModel result;
    if (!response.isOk()) {
        result = reportFailure(m_verificationMessage, firstErrorMessage(response));
    } else if (const std::optional<QString> token = tokenOf(response.body(), "token")) {
        result = ResponseModel{textOf(response.body(), "message"), true};
        co_await service().saveUserToken(*token);
        if (!self)
            co_return ResponseModel{};
    } else {
        result = reportFailure(m_verificationMessage, missingTokenMessage(response));
    }
    // Reached by success and both failures, after the flag is down and m_verificationMessage is
    // settled, so listeners see the final state together.
    notifyListeners();
    co_return result;
}

// Differs from verifyPhone in sending the address exactly as given and in holding the loading flag
// until the method returns, the token save included.
QCoro::Task<ResponseModel> RegistrationController::verifyEmail(QString email, PageHandle asking)
{
    QPointer<RegistrationController> self(this);
    const quint64 era = SessionEra::current();
    m_verificationMessage.clear();
    const Busy busy(*this, {&RegistrationController::m_isVerificationLoading});
    ApiResponse response = co_await service().verifyEmail(email, m_typedCode);
    if (!self || !stillAsked(asking, era))
        co_return ResponseModel{};
    if (!response.isOk())
        co_return reportFailure(m_verificationMessage, firstErrorMessage(response));
    const std::optional<QString> token = tokenOf(response.body(), "token");
    if (!token)
        co_return reportFailure(m_verificationMessage, missingTokenMessage(response));
    co_await service().saveUserToken(*token);
    if (!self)
        co_return ResponseModel{};
    co_return ResponseModel{textOf(response.body(), "message"), true};
}

// Takes no PageHandle: leaving the page does not cancel it, because the profile belongs to the
// session. Only a change of era or the loss of the controller drops the answer.
QCoro::Task<ResponseModel> RegistrationController::verifyProfileInfo(QString identity, QString type)
{
    QPointer<RegistrationController> self(this);
    const quint64 era = SessionEra::current();
    m_verificationMessage.clear();
    const Busy busy(*this, {&RegistrationController::m_isVerificationLoading});
    ApiResponse response = co_await service().verifyProfileInfo(identity, m_typedCode, type);
    // The profile of someone who has left since (signed out, or another sign-in): not
    // read again, and nothing is said of it.
    if (!self || era != SessionEra::current())
        co_return ResponseModel{};
    if (!response.isOk())
        co_return reportFailure(m_verificationMessage, firstErrorMessage(response));
    // refreshProfile is optional, and an empty one is skipped. It is called without being awaited,
    // so the message below can appear before the profile has been read.
    if (environment().refreshProfile)
        environment().refreshProfile();
    messages().showSuccess(textOf(response.body(), "message").value_or(QString()));
    co_return ResponseModel{kVerification, true};
}

// Stores nothing and leaves m_verificationMessage as it is. It makes neither a session check nor a
// page check; the caller gets the outcome from the returned model alone.
QCoro::Task<ResponseModel> RegistrationController::verifyToken(QString identity)
{
    QPointer<RegistrationController> self(this);
    const Busy busy(*this, {&RegistrationController::m_isVerificationLoading});
    ApiResponse response = co_await service().verifyToken(identity, m_typedCode);
    if (!self)
        co_return ResponseModel{};
    if (!response.isOk())
        co_return ResponseModel{firstErrorMessage(response), false};
    co_return ResponseModel{textOf(response.body(), "message"), true};
}

QCoro::Task<void> RegistrationController::firebaseVerifyPhoneNumber(QString phone, FromPage fromPage,
                                                            std::optional<QString> registrationName,
                                                            std::optional<QString> registrationAddress)
{
    // The resend button is busy while the service is asked; the page waits until the
    // service answers, which only its callbacks tell.
    m_isVerificationLoading = true;
    // This lowers the resend flag when the coroutine ends. m_isVerificationLoading is set by hand
    // instead, because a Busy would drop it on return, before the service has answered;
    // endVerificationWait clears it.
    const Busy busy(*this, {&RegistrationController::m_resendButtonLoading});
    // The service answers later, each callback on its own: the controller may be gone by then.
    QPointer<RegistrationController> self(this);
    PhoneVerificationService::Callbacks callbacks;
    // Everything the callback needs is captured by value, since the parameters of this coroutine
    // may be gone by the time the service answers. The optional number is not used.
    callbacks.codeSent = [self, phone, fromPage, registrationName, registrationAddress](
                             const QString &verificationId, std::optional<int>) {
        if (!self)
            return;
        self->endVerificationWait();
        // A plain callback cannot co_await, so onCodeSent is started on its own, and nothing here
        // waits for it.
        fireAndForget(self->onCodeSent(phone, verificationId, fromPage, registrationName, registrationAddress),
                      "Phone verification");
    };
    callbacks.failed = [self](const QString &code) {
        if (!self)
            return;
        self->endVerificationWait();
        self->messages().showError(_phoneAuthErrorMessage(code));
    };
    callbacks.completed = [] {};
    callbacks.timedOut = [self](const QString &) {
        if (self)
            self->m_resendButtonLoading = false;
    };
    environment().phoneVerification->verifyPhoneNumber(phone, environment().phoneVerificationTimeout, std::move(callbacks));
    co_return;
}

// Shared by codeSent and failed. Clearing both flags before the single notification lets listeners
// see them change together.
void RegistrationController::endVerificationWait()
{
    m_isVerificationLoading = false;
    m_resendButtonLoading = false;
    notifyListeners();
}

// Parameters are by value because the coroutine can outlive the callback that starts it, whose
// verificationId is only a reference.
QCoro::Task<void> RegistrationController::onCodeSent(QString phone, QString verificationId, FromPage fromPage,
                                             std::optional<QString> registrationName,
                                             std::optional<QString> registrationAddress)
{
    QPointer<RegistrationController> self(this);
    // The backend is told the id before the verification page opens, so that a code typed there
    // can be checked against it. Nothing comes back from this call, so the page opens whatever the
    // backend answered.
    co_await callFirebaseStoretiken(phone, verificationId);
    if (!self)
        co_return;
    m_verificationId = verificationId;
    // A code asked for from the verification page itself is a resend: only the stored id is
    // replaced, and no second copy of the page is pushed.
    if (fromPage != FromPage::verification)
        push(AuthRoutes::verification,
             VerificationArgs{phone, fromPage, verificationId, registrationName, registrationAddress});
}

QCoro::Task<void> RegistrationController::callFirebaseStoretiken(QString phone, QString verificationId)
{
    // The backend only keeps the id to check the code against; its answer says nothing here.
    QPointer<RegistrationController> self(this);
    ApiResponse response = co_await service().firebaseAuthTokenStore(phone, verificationId);
    Q_UNUSED(response);
    if (!self)
        co_return;
}

// Each branch sets key and English text as a pair. For example "quota-exceeded" picks
// "phone_auth_quota_exceeded" and its sentence, while an unlisted code keeps the two defaults. The
// English text is used when the translation comes back empty.
QString RegistrationController::_phoneAuthErrorMessage(const QString &code)
{
    const char *key = "phone_auth_failed";
    const char *english = "We could not send the verification code.";
    if (code == QLatin1String("invalid-phone-number")) {
        key = "phone_auth_invalid";
        english = "Please enter a valid phone number.";
    } else if (code == QLatin1String("operation-not-allowed") || code == QLatin1String("app-not-authorized")) {
        key = "phone_auth_region_blocked";
        english = "Verification is not available for this country.";
    } else if (code == QLatin1String("too-many-requests")) {
        key = "phone_auth_too_many_requests";
        english = "Too many attempts. Please try again later.";
    } else if (code == QLatin1String("quota-exceeded")) {
        key = "phone_auth_quota_exceeded";
        english = "Verification messages are temporarily unavailable.";
    }
    const QString text = getTranslated(key);
    return text.isEmpty() ? QString::fromLatin1(english) : text;
}

#include "moc_registration_controller.cpp"
