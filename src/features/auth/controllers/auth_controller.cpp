#include "features/auth/controllers/auth_controller.h"
#include "helper/api_checker.h"
#include <QPointer>

AuthController::AuthController(std::shared_ptr<AuthServiceInterface> service) : m_service(std::move(service)) {}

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
        ApiChecker::checkApi(response);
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
