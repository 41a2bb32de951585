#include "features/auth/domain/repositories/auth_repository.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "utill/app_constants.h"

namespace K = AppConstants;

AuthRepository::AuthRepository(std::shared_ptr<DioClient> dioClient, std::shared_ptr<SettingsStore> settings)
    : m_dio(std::move(dioClient)), m_settings(std::move(settings))
{
}

QCoro::Task<ApiResponse> AuthRepository::getGuestId()
{
    DioResult result = co_await m_dio->get(QString::fromLatin1(K::guestIdUri));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> AuthRepository::logout()
{
    DioResult result = co_await m_dio->get(QString::fromLatin1(K::logoutUri));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> AuthRepository::setLanguageCode(QString languageCode)
{
    Json body = Json::object();
    body["current_language"] = languageCode.toStdString();
    body["_method"] = "put";
    DioResult result = co_await m_dio->post(QString::fromLatin1(K::setCurrentLanguage), body);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> AuthRepository::updateDeviceToken()
{
    // No push messaging on the desktop: nothing to send.
    HttpResponse response;
    response.statusCode = 200;
    response.setJsonBody(Json{{"message", "Push notifications are not used on desktop."}});
    co_return ApiResponse::withSuccess(std::move(response));
}

QCoro::Task<void> AuthRepository::saveUserToken(QString token)
{
    // An absent or empty token is no sign-in: storing it would count as signed in
    // (presence is what isLoggedIn asks) with nothing to authenticate.
    if (token.isEmpty())
        co_return;
    m_dio->updateHeader(token, std::nullopt);
    m_settings->setString(QString::fromLatin1(K::userLoginToken), token);
    // The presence marker reaches the disk now, together with the secret.
    m_settings->sync();
    co_return;
}

QString AuthRepository::getUserToken() const
{
    return m_settings->getString(QString::fromLatin1(K::userLoginToken)).value_or(QString());
}

bool AuthRepository::isLoggedIn() const
{
    return m_settings->containsKey(QString::fromLatin1(K::userLoginToken));
}

QString AuthRepository::getGuestIdToken() const
{
    return m_settings->getString(QString::fromLatin1(K::guestId)).value_or(QStringLiteral("1"));
}

void AuthRepository::saveGuestId(QString id)
{
    m_settings->setString(QString::fromLatin1(K::guestId), id);
}

bool AuthRepository::clearSharedData()
{
    m_settings->remove(QString::fromLatin1(K::userLoginToken));
    m_settings->remove(QString::fromLatin1(K::guestId));
    // A sign-out reaches the disk now: the marker must not outlive the secret.
    m_settings->sync();
    // The signed-out token must not keep authenticating the requests that follow.
    m_dio->clearToken();
    return true;
}

bool AuthRepository::clearGuestId()
{
    m_settings->remove(QString::fromLatin1(K::guestId));
    return true;
}

void AuthRepository::saveUserEmailAndPassword(const UserLogData &data)
{
    m_settings->setString(QString::fromLatin1(K::userLogData), QString::fromStdString(data.toJson().dump()));
}

bool AuthRepository::clearUserEmailAndPassword()
{
    m_settings->remove(QString::fromLatin1(K::userLogData));
    m_settings->remove(QString::fromLatin1(K::userPassword));
    m_settings->remove(QString::fromLatin1(K::userEmail));
    return true;
}
