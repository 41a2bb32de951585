/*
 * Turns account operations into backend requests and keeps the local sign-in state. Request
 * methods with a body build JSON and pass it to post, or to signInPost when the answer may sign
 * the customer in; the client's result comes back wrapped as an ApiResponse. No request method
 * here stores a token or guest id from its answer: saveUserToken and saveGuestId are separate
 * calls. The token is held both by the client and in the settings, so saveUserToken and
 * clearSharedData change the two together.
 */
#include "features/auth/domain/repositories/auth_repository.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "helper/json_full.h"
#include "utill/app_constants.h"

namespace K = AppConstants;

// Both pointers are used later without a null check, so the caller must pass real objects.
AuthRepository::AuthRepository(std::shared_ptr<DioClient> dioClient, std::shared_ptr<SettingsStore> settings)
    : m_dio(std::move(dioClient)), m_settings(std::move(settings))
{
}

// Only fetches: getGuestIdToken keeps giving the old value until the id from the answer is passed
// to saveGuestId.
QCoro::Task<ApiResponse> AuthRepository::getGuestId()
{
    DioResult result = co_await m_dio->getOnce(QString::fromLatin1(K::guestIdUri));
    co_return ApiResponse::fromResult(std::move(result));
}

// Tells the backend only. The stored token and the client's token stay until clearSharedData, so a
// logout that has to be authenticated must be sent before that call.
QCoro::Task<ApiResponse> AuthRepository::logout()
{
    DioResult result = co_await m_dio->getOnce(QString::fromLatin1(K::logoutUri));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> AuthRepository::setLanguageCode(QString languageCode)
{
    Json body = Json::object();
    body["current_language"] = languageCode.toStdString();
    // The transport call is a POST; the method meant for the backend travels in the body, as in
    // resetPassword.
    body["_method"] = "put";
    DioResult result = co_await m_dio->post(QString::fromLatin1(K::setCurrentLanguage), body);
    co_return ApiResponse::fromResult(std::move(result));
}

// Completes without a request and reports status 200, so a caller that checks for success carries
// on as usual.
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
    // The client's copy authenticates requests in this run, while the stored copy answers
    // isLoggedIn and getUserToken; setting one without the other would make them disagree.
    m_dio->updateHeader(token, std::nullopt);
    m_settings->setString(QString::fromLatin1(K::userLoginToken), token);
    // The presence marker reaches the disk now, together with the secret.
    m_settings->sync();
    co_return;
}

// An absent token reads as an empty string. saveUserToken refuses empty tokens, so the two cases
// do not mix.
QString AuthRepository::getUserToken() const
{
    return m_settings->getString(QString::fromLatin1(K::userLoginToken)).value_or(QString());
}

// Tests presence, not validity: a token the backend no longer accepts still counts until
// clearSharedData removes it.
bool AuthRepository::isLoggedIn() const
{
    return m_settings->containsKey(QString::fromLatin1(K::userLoginToken));
}

// Only an absent id becomes "1"; a stored empty one is returned as it is. signInPost reads the
// setting directly, so this fallback does not end up in guest_id.
QString AuthRepository::getGuestIdToken() const
{
    return m_settings->getString(QString::fromLatin1(K::guestId)).value_or(QStringLiteral("1"));
}

// Accepts an empty id too, which signInPost later leaves out. Unlike the token, the id is stored
// without a sync call.
void AuthRepository::saveGuestId(QString id)
{
    m_settings->setString(QString::fromLatin1(K::guestId), id);
}

// Ends the local session. The guest id goes as well, so getGuestIdToken gives "1" until a new id
// is saved, while the remember-me record is left alone. The result is true whether or not anything
// was stored.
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

// Drops the guest id alone; a signed-in customer stays signed in.
bool AuthRepository::clearGuestId()
{
    m_settings->remove(QString::fromLatin1(K::guestId));
    return true;
}

// Writes the whole record as one JSON string, replacing the previous one. UserLogData has no
// password field, so none is written.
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

// Being a coroutine, it takes path and body by value: they stay alive in its frame while the
// request is awaited, after the caller's temporaries are gone.
QCoro::Task<ApiResponse> AuthRepository::post(QString path, Json body)
{
    DioResult result = co_await m_dio->post(std::move(path), std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}

namespace {
// Inside signInPost the parameter of the same name hides this helper, so the path must arrive
// there already converted.
QString path(const char *uri) { return QString::fromLatin1(uri); }
// toStdString gives UTF-8, the encoding JSON strings need, so names and addresses in any script
// survive.
std::string text(const QString &value) { return value.toStdString(); }
} // namespace

// What the customer did as a guest (the cart above all) is kept by the guest's id: a
// sign-in names it, so that the backend moves it to the customer. Only an id the shop
// gave this program goes: the stand-in "1" that requests carry without one is shared
// by every guest without an id.
QCoro::Task<ApiResponse> AuthRepository::signInPost(QString path, Json body)
{
    // Read during the call itself, since signInPost is not a coroutine: an id saved or cleared
    // later does not change this body. With "57" stored, login sends its three keys plus guest_id
    // "57"; with no id or an empty one, guest_id is left out.
    const std::optional<QString> guest = m_settings->getString(QString::fromLatin1(K::guestId));
    if (guest && !guest->isEmpty())
        body["guest_id"] = text(*guest);
    return post(std::move(path), std::move(body));
}

// The type is fixed to "phone", although the identity travels under a key that names both kinds.
QCoro::Task<ApiResponse> AuthRepository::login(QString phone, QString password)
{
    return signInPost(path(K::loginUri), Json{{"email_or_phone", text(phone)}, {"password", text(password)}, {"type", "phone"}});
}

// Uses plain post, as the answer does not sign anyone in. For "+9647801234567" the query carries
// "%2B9647801234567", because a bare plus in a query is commonly decoded as a space; the body
// needs no such encoding.
QCoro::Task<ApiResponse> AuthRepository::checkPhone(QString phone)
{
    // The number goes in the query too: encoded, so a leading "+" stays a "+".
    const QString uri = appendQuery(path(K::checkPhoneUri), QueryParams{{QStringLiteral("phone"), phone}});
    return post(uri, Json{{"phone", text(phone)}});
}

QCoro::Task<ApiResponse> AuthRepository::checkEmail(QString email)
{
    return post(path(K::checkEmailUri), Json{{"email", text(email)}});
}

// Has the same body shape as verifyPhone; only the endpoint tells the two apart.
QCoro::Task<ApiResponse> AuthRepository::verifyOtp(QString phone, QString token)
{
    return signInPost(path(K::verifyOtpUri), Json{{"phone", text(phone)}, {"token", text(token)}});
}

// isForgetPassword is sent as the number 1 or 0, not as a JSON boolean.
QCoro::Task<ApiResponse> AuthRepository::firebaseAuthVerify(QString sessionInfo, QString phone, QString code,
                                                            bool isForgetPassword)
{
    return signInPost(path(K::firebaseAuthVerify), Json{{"sessionInfo", text(sessionInfo)},
                                                  {"phoneNumber", text(phone)},
                                                  {"code", text(code)},
                                                  {"is_reset_token", isForgetPassword ? 1 : 0}});
}

// The address comes before the phone in the parameters but after it in the body. All four are
// QString, so the compiler does not notice swapped arguments.
QCoro::Task<ApiResponse> AuthRepository::registerWithOtp(QString name, QString address, QString phone,
                                                         QString tempToken)
{
    return signInPost(path(K::registrationWithOtp), Json{{"name", text(name)},
                                                   {"phone", text(phone)},
                                                   {"address", text(address)},
                                                   {"temp_token", text(tempToken)}});
}

QCoro::Task<ApiResponse> AuthRepository::verifyPhone(QString phone, QString token)
{
    return signInPost(path(K::verifyPhoneUri), Json{{"phone", text(phone)}, {"token", text(token)}});
}

QCoro::Task<ApiResponse> AuthRepository::verifyEmail(QString email, QString token)
{
    return signInPost(path(K::verifyEmailUri), Json{{"email", text(email)}, {"token", text(token)}});
}

// Goes through plain post, so no guest_id is added, unlike verifyPhone and verifyEmail.
QCoro::Task<ApiResponse> AuthRepository::verifyProfileInfo(QString identity, QString token, QString type)
{
    return post(path(K::verifyProfileInfo),
                Json{{"email_or_phone", text(identity)}, {"token", text(token)}, {"type", text(type)}});
}

// The token is sent as reset_token here, not under the "token" key of the other checks.
QCoro::Task<ApiResponse> AuthRepository::verifyToken(QString identity, QString token)
{
    return post(path(K::verifyTokenUri), Json{{"email_or_phone", text(identity)}, {"reset_token", text(token)}});
}

QCoro::Task<ApiResponse> AuthRepository::forgetPassword(QString identity, QString type)
{
    return post(path(K::forgetPasswordUri), Json{{"email_or_phone", text(identity)}, {"type", text(type)}});
}

// The identity key is "identity" here, not "email_or_phone" as in forgetPassword. Both passwords
// are sent as given, with no comparison at this level.
QCoro::Task<ApiResponse> AuthRepository::resetPassword(QString identity, QString otp, QString password,
                                                       QString confirmPassword)
{
    return post(path(K::resetPasswordUri), Json{{"_method", "put"},
                                                {"identity", text(identity)},
                                                {"otp", text(otp)},
                                                {"password", text(password)},
                                                {"confirm_password", text(confirmPassword)}});
}

// The phone number is sent under the key "identity".
QCoro::Task<ApiResponse> AuthRepository::firebaseAuthTokenStore(QString phone, QString token)
{
    return post(path(K::firebaseAuthTokenStore), Json{{"identity", text(phone)}, {"token", text(token)}});
}

QCoro::Task<ApiResponse> AuthRepository::socialLogin(SocialLoginModel model)
{
    return signInPost(path(K::socialLoginUri), model.toJson());
}

QCoro::Task<ApiResponse> AuthRepository::registerWithSocialMedia(QString name, QString email, QString phone)
{
    return signInPost(path(K::registrationWithSocialMedia),
                Json{{"name", text(name)}, {"email", text(email)}, {"phone", text(phone)}});
}

// userResponse is passed on as an integer, unchecked; its meaning is settled between the caller
// and the backend.
QCoro::Task<ApiResponse> AuthRepository::existingAccountCheck(QString email, int userResponse, QString medium)
{
    return signInPost(path(K::existingAccountCheck),
                Json{{"email", text(email)}, {"user_response", userResponse}, {"medium", text(medium)}});
}
