// Codes sent through the phone-verification service (the text-message service that stands
// in for the phone platform's): asking for one, and what the service answers.
#include "features/auth/controllers/auth_controller.h"
#include "common/basewidget/message_sink.h"
#include "features/auth/auth_routes.h"
#include "helper/busy_flags.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"
#include <QPointer>

namespace {

// The service has answered (a code went out, or none will): the page stops waiting.
void endVerificationWait(AuthController &auth)
{
    auth.isVerificationLoading = false;
    auth.resendButtonLoading = false;
    auth.notifyListeners();
}

} // namespace

QCoro::Task<void> AuthController::firebaseVerifyPhoneNumber(QString phone, FromPage fromPage,
                                                            std::optional<QString> registrationName,
                                                            std::optional<QString> registrationAddress)
{
    // The resend button is busy while the service is asked; the page waits until the
    // service answers, which only its callbacks tell.
    isVerificationLoading = true;
    const BusyFlags<AuthController> busy(*this, {&AuthController::resendButtonLoading});
    // The service answers later, each callback on its own: the controller may be gone by then.
    QPointer<AuthController> self(this);
    PhoneVerificationService::Callbacks callbacks;
    callbacks.codeSent = [self, phone, fromPage, registrationName, registrationAddress](
                             const QString &verificationId, std::optional<int>) {
        if (!self)
            return;
        endVerificationWait(*self);
        fireAndForget(self->onCodeSent(phone, verificationId, fromPage, registrationName, registrationAddress),
                      "Phone verification");
    };
    callbacks.failed = [self](const QString &code) {
        if (!self)
            return;
        endVerificationWait(*self);
        self->m_messages->showError(_phoneAuthErrorMessage(code));
    };
    callbacks.completed = [] {};
    callbacks.timedOut = [self](const QString &) {
        if (self)
            self->resendButtonLoading = false;
    };
    m_env.phoneVerification->verifyPhoneNumber(phone, m_env.phoneVerificationTimeout, std::move(callbacks));
    co_return;
}

QCoro::Task<void> AuthController::onCodeSent(QString phone, QString verificationId, FromPage fromPage,
                                             std::optional<QString> registrationName,
                                             std::optional<QString> registrationAddress)
{
    QPointer<AuthController> self(this);
    co_await callFirebaseStoretiken(phone, verificationId);
    if (!self)
        co_return;
    this->verificationId = verificationId;
    if (fromPage != FromPage::verification)
        push(AuthRoutes::verification,
             VerificationArgs{phone, fromPage, verificationId, registrationName, registrationAddress});
}

QCoro::Task<void> AuthController::callFirebaseStoretiken(QString phone, QString verificationId)
{
    // The backend only keeps the id to check the code against; its answer says nothing here.
    QPointer<AuthController> self(this);
    ApiResponse response = co_await m_service->firebaseAuthTokenStore(phone, verificationId);
    Q_UNUSED(response);
    if (!self)
        co_return;
}

QString AuthController::_phoneAuthErrorMessage(const QString &code)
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

