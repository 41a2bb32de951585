#pragma once
#include "helper/change_notifier.h"
#include "data/model/response_model.h"
#include "features/auth/domain/models/from_page.h"
#include "features/auth/domain/models/sign_up_model.h"
#include "features/auth/domain/models/social_login_model.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/auth/domain/services/google_sign_in_client.h"
#include "features/auth/domain/services/phone_verification_service.h"
#include "features/splash/domain/models/customer_verification.h"
#include "features/profile/domain/models/profile_model.h"
#include "common/basewidget/route_args.h"
#include <chrono>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>

class GoogleSignInController;
class MessageSink;
class RouteNavigator;

// What the account operations reach besides the backend: where pages open, the outside
// services standing in for the phone's and the social accounts' platforms, and what
// other controllers hold (the configuration, the Google account, the language).
struct AuthEnvironment
{
    std::shared_ptr<RouteNavigator> routes;
    std::shared_ptr<PhoneVerificationService> phoneVerification;
    GoogleSignInClient::Factory googleClients;
    std::chrono::milliseconds phoneVerificationTimeout = PhoneVerificationService::defaultTimeout;
    // The configuration's "customer_verification", when a configuration is loaded and has it.
    std::function<std::optional<CustomerVerification>()> customerVerification;
    // The run's Google sign-in state (null when none).
    std::function<GoogleSignInController *()> googleSignIn;
    // The language the user reads, reported to the backend after an outside sign-in.
    std::function<QString()> languageCode;
    // Reads the customer's record again after a verified profile change.
    std::function<void()> refreshProfile;
};

// Where an outside sign-in leads (see SocialLogin::route).
struct SocialRoute
{
    std::optional<QString> token;
    std::optional<QString> tempToken;
    std::optional<ProfileModel> profile;
    std::optional<QString> errorMessage;
    std::optional<QString> loginMedium;
    std::optional<QString> phone;
    // The e-mail the sign-in sent (what an Apple sign-in has instead of a Google account).
    std::optional<QString> email;
};

// Who is using the program: a signed-in customer (a bearer token) or a guest
// (a backend-issued guest id, "1" until one is fetched).
class AuthController : public ChangeNotifier
{
    Q_OBJECT
public:
    using TokenResult = std::pair<std::optional<ResponseModel>, std::optional<QString>>;

    AuthController(std::shared_ptr<AuthServiceInterface> service, std::shared_ptr<MessageSink> messages,
                   AuthEnvironment environment = {});

    bool isLoading = false;
    int selectedIndex = 0;
    bool isAcceptTerms = false;
    bool isNumberLogin = false;
    bool isActiveRememberMe = false;
    QString loginErrorMessage;
    bool resendButtonLoading = false;
    bool sentToMail = false;
    QString verificationMessage;
    bool isForgotPasswordLoading = false;
    QString countryDialCode = QStringLiteral("+880");
    QString verificationId;
    bool isVerificationLoading = false;
    QString typedCode;
    bool canVerify = false;

    bool isLoggedIn() const { return m_service->isLoggedIn(); }
    QString getUserToken() const { return m_service->getUserToken(); }
    QString getGuestToken() const { return m_service->getGuestIdToken(); }

    QCoro::Task<void> getGuestIdUrl();
    bool clearGuestId() { return m_service->clearGuestId(); }
    // Ends the sign-in (or the guest session): the stored login and guest id go,
    // sharedDataCleared tells the run's other holders of one person's data, and the
    // views that show who is signed in redraw (a 401 ends a sign-in under open pages).
    bool clearSharedData()
    {
        const bool cleared = m_service->clearSharedData();
        Q_EMIT sharedDataCleared();
        notifyListeners();
        return cleared;
    }
    QCoro::Task<void> logOut();
    QCoro::Task<void> setCurrentLanguage(QString languageCode);
    void setCountryCode(const QString &dialCode, bool notify = true);

    void saveUserEmailAndPassword(const UserLogData &data) { m_service->saveUserEmailAndPassword(data); }
    bool clearUserEmailAndPassword() { return m_service->clearUserEmailAndPassword(); }

    void updateSelectedIndex(int index, bool notify = true);
    void toggleTermsCheck();
    void toggleRememberMe();
    void toggleIsNumberLogin(std::optional<bool> value = std::nullopt, bool isUpdate = true);
    void isSentToMail(bool flag);
    void clearVerificationMessage() { verificationMessage.clear(); }
    void updateVerificationCode(const QString &code);

    // Sign-in. A result's message is "verification" where the screens only look at
    // whether it succeeded; success always means a token was stored.
    QCoro::Task<ResponseModel> login(QString phone, QString password);
    QCoro::Task<void> sendVerificationCode(std::optional<CustomerVerification> verification, SignUpModel signUpModel,
                                           FromPage fromPage, QString type);
    QCoro::Task<ResponseModel> checkPhone(QString phone, FromPage fromPage);
    QCoro::Task<ResponseModel> checkEmail(QString email, FromPage fromPage);
    QCoro::Task<ResponseModel> checkPhoneForOtp(QString phone, FromPage fromPage,
                                                std::optional<QString> registrationName = std::nullopt,
                                                std::optional<QString> registrationAddress = std::nullopt);
    QCoro::Task<TokenResult> verifyPhoneForOtp(QString phone);
    QCoro::Task<void> firebaseOtpLogin(QString code, QString phone, QString sessionInfo, bool isForgetPassword = false,
                                       std::optional<QString> registrationName = std::nullopt,
                                       std::optional<QString> registrationAddress = std::nullopt);

    // Registration, verification and reset.
    QCoro::Task<ResponseModel> registerWithOtp(QString name, QString address, QString phone, QString tempToken);
    QCoro::Task<ResponseModel> verifyPhone(QString phone);
    QCoro::Task<ResponseModel> verifyEmail(QString email);
    QCoro::Task<ResponseModel> verifyProfileInfo(QString identity, QString type);
    QCoro::Task<ResponseModel> verifyToken(QString identity);
    QCoro::Task<std::optional<ResponseModel>> forgetPassword(std::optional<CustomerVerification> verification,
                                                             QString identity, QString type);
    QCoro::Task<ResponseModel> _forgetPassword(QString identity, QString type);
    QCoro::Task<ApiResponse> resetPassword(QString identity, QString otp, QString password, QString confirmPassword);
    QCoro::Task<void> firebaseVerifyPhoneNumber(QString phone, FromPage fromPage,
                                                std::optional<QString> registrationName = std::nullopt,
                                                std::optional<QString> registrationAddress = std::nullopt);
    QCoro::Task<void> callFirebaseStoretiken(QString phone, QString verificationId);
    // The text shown for an error code of the phone-verification service.
    static QString _phoneAuthErrorMessage(const QString &code);

    // Outside accounts.
    QCoro::Task<void> socialLogin(SocialLoginModel model);
    QCoro::Task<std::pair<ResponseModel, std::optional<QString>>> registerWithSocialMedia(QString name, QString email,
                                                                                         QString phone);
    QCoro::Task<TokenResult> existingAccountCheck(QString email, QString medium, int userResponse);
    void removeGoogleLogIn();

    AuthServiceInterface &service() { return *m_service; }
    MessageSink &messages() { return *m_messages; }
    // Null when the controller was given none (pages then open nowhere).
    RouteNavigator *routes() const { return m_env.routes.get(); }
    std::optional<CustomerVerification> customerVerification() const;
    GoogleSignInController *googleSignIn() const;

    // The text form of a guest-id answer's "guest_id" (a number or a text), or "" when
    // the answer carries none.
    static QString guestIdText(const JsonValue &body);

Q_SIGNALS:
    // The stored login and guest id are gone: whatever belonged to that person (the
    // cart, its cached row) must go too, before the next person sees it.
    void sharedDataCleared();

private:
    // The code request of checkPhone and checkPhoneForOtp: the page waits while it is
    // asked, and a failure is shown and kept in verificationMessage; what a code that
    // went out leads to, and the result, is `sent`'s.
    QCoro::Task<ResponseModel> requestPhoneCode(QString phone, std::function<ResponseModel(const JsonValue &body)> sent);
    QCoro::Task<void> onCodeSent(QString phone, QString verificationId, FromPage fromPage,
                                 std::optional<QString> registrationName, std::optional<QString> registrationAddress);
    // Keeps the message in `kept` (verificationMessage or loginErrorMessage), shows it as
    // an error and gives the failed result.
    ResponseModel reportFailure(QString &kept, QString message);
    void openDashboardAlone();
    void push(const QString &route, const RouteArgs &args);

    std::shared_ptr<AuthServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    AuthEnvironment m_env;
};
