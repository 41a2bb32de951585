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
        // An answer without a guest id stores nothing.
        const Json &body = response.body();
        if (body.is_object()) {
            auto it = body.find("guest_id");
            if (it != body.end() && !it->is_null()) {
                const QString id = it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                   : QString::fromStdString(it->dump());
                if (!id.isEmpty())
                    m_service->saveGuestId(id);
            }
        }
    } else {
        ApiChecker::checkApi(response);
    }
    notifyListeners();
}

QCoro::Task<void> AuthController::logOut()
{
    ApiResponse response = co_await m_service->logout();
    Q_UNUSED(response);
}

QCoro::Task<void> AuthController::setCurrentLanguage(QString languageCode)
{
    ApiResponse response = co_await m_service->setLanguageCode(languageCode);
    Q_UNUSED(response);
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
