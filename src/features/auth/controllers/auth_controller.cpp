// The session and the forms' state. The account flows are in files of their own:
// auth_sign_in.cpp, auth_registration.cpp, auth_password_reset.cpp,
// auth_phone_verification.cpp and auth_social.cpp.
#include "features/auth/controllers/auth_controller.h"
#include "common/basewidget/message_sink.h"
#include "common/basewidget/route_navigator.h"
#include "features/dashboard/dashboard_routes.h"
#include "helper/api_checker.h"
#include <QPointer>

AuthController::AuthController(std::shared_ptr<AuthServiceInterface> service, std::shared_ptr<MessageSink> messages,
                               AuthEnvironment environment)
    : m_service(std::move(service)), m_messages(std::move(messages)), m_env(std::move(environment))
{
    Q_ASSERT(m_messages);
    if (!m_env.phoneVerification)
        m_env.phoneVerification = std::make_shared<UnavailablePhoneVerificationService>();
    if (!m_env.googleClients)
        m_env.googleClients = NoGoogleSignInClient::factory();
}

QCoro::Task<void> AuthController::getGuestIdUrl()
{
    QPointer<AuthController> self(this);
    ApiResponse response = co_await m_service->getGuestId();
    if (!self)
        co_return;
    if (response.isOk()) {
        // An answer without a usable guest id stores nothing: the stored id (or the
        // shared guest "1") stays, rather than a text such as "null" becoming the id.
        const QString id = guestIdText(response.body());
        if (!id.isEmpty())
            m_service->saveGuestId(id);
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

QString AuthController::guestIdText(const JsonValue &body)
{
    const JsonValue id = body["guest_id"];
    if (id.isString())
        return id.toString().trimmed();
    if (id.isNumber())
        return id.textForm();
    return {};
}

QCoro::Task<void> AuthController::logOut()
{
    // Success and failure are alike to the caller: the session ends either way.
    QPointer<AuthController> self(this);
    ApiResponse response = co_await m_service->logout();
    Q_UNUSED(response);
    if (!self)
        co_return;
}

QCoro::Task<void> AuthController::setCurrentLanguage(QString languageCode)
{
    // The backend only records the customer's language; its answer changes nothing here.
    QPointer<AuthController> self(this);
    ApiResponse response = co_await m_service->setLanguageCode(languageCode);
    Q_UNUSED(response);
    if (!self)
        co_return;
}

void AuthController::setCountryCode(const QString &dialCode, bool notify)
{
    countryDialCode = dialCode;
    if (notify)
        notifyListeners();
}

void AuthController::updateSelectedIndex(int index, bool notify)
{
    selectedIndex = index;
    if (notify)
        notifyListeners();
}

void AuthController::toggleTermsCheck()
{
    isAcceptTerms = !isAcceptTerms;
    notifyListeners();
}

void AuthController::toggleRememberMe()
{
    isActiveRememberMe = !isActiveRememberMe;
    notifyListeners();
}

void AuthController::toggleIsNumberLogin(std::optional<bool> value, bool isUpdate)
{
    isNumberLogin = value ? *value : !isNumberLogin;
    if (isUpdate)
        notifyListeners();
}

void AuthController::isSentToMail(bool flag)
{
    sentToMail = flag;
    notifyListeners();
}

void AuthController::updateVerificationCode(const QString &code)
{
    typedCode = code;
    canVerify = code.size() == 6;
    notifyListeners();
}

std::optional<CustomerVerification> AuthController::customerVerification() const
{
    return m_env.customerVerification ? m_env.customerVerification() : std::nullopt;
}

GoogleSignInController *AuthController::googleSignIn() const
{
    return m_env.googleSignIn ? m_env.googleSignIn() : nullptr;
}

ResponseModel AuthController::reportFailure(QString &kept, QString message)
{
    kept = std::move(message);
    m_messages->showError(kept);
    return ResponseModel{kept, false};
}

void AuthController::openDashboardAlone()
{
    if (m_env.routes)
        m_env.routes->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, DashBoardArgs{false});
}

void AuthController::push(const QString &route, const RouteArgs &args)
{
    if (m_env.routes)
        m_env.routes->pushNamed(route, args);
}
