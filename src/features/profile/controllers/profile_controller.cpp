#include "features/profile/controllers/profile_controller.h"

#include "common/basewidget/route_navigator.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "data/datasource/remote/exception/api_error_handler.h"
#include "features/dashboard/dashboard_routes.h"
#include "helper/json_reader.h"
#include "helper/message_sink.h"
#include "localization/language_constrants.h"

#include <QPointer>

namespace {

// The first error the backend gave, else the status line's reason.
QString updateFailureText(const MultipartResponse &response)
{
    const std::optional<JsonDocument> body = JsonDocument::parse(response.body);
    if (body) {
        const JsonValue first = body->root()["errors"].at(0);
        if (first.isObject() && first["message"].isString())
            return first["message"].toString();
    }
    return response.reasonPhrase;
}

std::optional<QString> successMessage(const MultipartResponse &response)
{
    const std::optional<JsonDocument> body = JsonDocument::parse(response.body);
    if (body && body->root()["message"].isString())
        return body->root()["message"].toString();
    return std::nullopt;
}

} // namespace

ProfileController::ProfileController(std::shared_ptr<ProfileServiceInterface> service,
                                     std::shared_ptr<MessageSink> messages, std::shared_ptr<RouteNavigator> routes,
                                     std::shared_ptr<CustomerProfile> profile, QObject *parent)
    : ChangeNotifier(parent)
    , m_profile(profile ? std::move(profile) : std::make_shared<CustomerProfile>())
    , userInfoModel(m_profile->userInfoModel)
    , balance(m_profile->balance)
    , loyaltyPoint(m_profile->loyaltyPoint)
    , userID(m_profile->userID)
    , m_service(std::move(service))
    , m_messages(std::move(messages))
    , m_routes(std::move(routes))
{
    connect(this, &ChangeNotifier::changed, m_profile.get(), &ChangeNotifier::changed);
}

QCoro::Task<QString> ProfileController::getUserInfo()
{
    QPointer<ProfileController> self(this);
    const quint64 ticket = m_reads.start();
    const quint64 era = SessionEra::current();
    ApiResponse response = co_await m_service->getProfileInfo();
    if (!self)
        co_return noCustomerId;
    std::optional<ProfileModel> profile;
    if (response.isOk())
        profile = readRecord<ProfileModel>(response.body());
    if (!m_reads.isCurrent(ticket)) {
        // Overtaken: a newer read keeps what is shown. Its caller still gets the id it
        // asked for while the same person is signed in; after a change of session,
        // only the present's.
        if (profile && profile->id && era == SessionEra::current())
            co_return QString::number(*profile->id);
        const QString present = userID;
        co_return present;
    }
    if (profile) {
        userID = profile->id ? QString::number(*profile->id) : noCustomerId;
        balance = profile->wallet_balance.value_or(0);
        loyaltyPoint = profile->loyalty_point;
        userInfoModel = std::move(profile);
    } else if (response.isOk()) {
        m_messages->showError(getTranslated("answer_unreadable"));
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
    // A copy: the member must keep its value for the next caller.
    const QString id = userID;
    co_return id;
}

QCoro::Task<ResponseModel> ProfileController::updateUserInfo(ProfileModel profile, QString password,
                                                             std::optional<QString> imagePath, QString token,
                                                             PageHandle asking)
{
    QPointer<ProfileController> self(this);
    const quint64 era = SessionEra::current();
    isLoading = true;
    notifyListeners();
    ProfileModel sent = profile;
    const quint64 ticket = m_updates.start();
    MultipartResponse response = co_await m_service->updateProfile(std::move(profile), std::move(password),
                                                                   std::move(imagePath), std::move(token));
    if (!self)
        co_return ResponseModel{};
    isLoading = false;
    if (era != SessionEra::current()) {
        // The record of someone who has left since (signed out, or another sign-in):
        // neither its success nor its failure is the present person's to hear, and
        // their record is not read again for it.
        notifyListeners();
        co_return ResponseModel{};
    }
    // The record sent is shown only while it is still the latest sent by the same
    // person: after a sign-out it would be the next person's.
    const bool current = m_updates.isCurrent(ticket);
    ResponseModel result;
    if (!response.answered()) {
        // No answer at all: the upload's own diagnostic is no message for the customer;
        // the failure's kind is, in the program's language.
        result = ResponseModel{ApiErrorHandler::getMessage(*response.failure), false};
    } else if (response.statusCode == 200) {
        result = ResponseModel{successMessage(response), true};
        if (current)
            userInfoModel = std::move(sent);
        // Leave the profile page that sent it as its back button does (alone on the
        // window, for the dashboard), wherever it stands; a page the customer left
        // meanwhile takes no other with it.
        if (current && m_routes && !asking.isNull() && !m_routes->closePage(asking))
            m_routes->replacePageNamed(asking, DashboardRoutes::dashboard);
    } else {
        result = ResponseModel{updateFailureText(response), false};
    }
    notifyListeners();
    co_return result;
}

QCoro::Task<ApiResponse> ProfileController::deleteCustomerAccount(int customerId)
{
    QPointer<ProfileController> self(this);
    if (!userInfoModel || !userInfoModel->id || *userInfoModel->id != customerId) {
        // Only the account whose record is shown may go.
        co_return ApiResponse::withError(QStringLiteral("No customer to delete"));
    }
    isDeleting = true;
    notifyListeners();
    const quint64 ticket = m_deletions.start();
    ApiResponse response = co_await m_service->delete_(customerId);
    if (!self)
        co_return response;
    isDeleting = false;
    if (!m_deletions.isCurrent(ticket)) {
        // The account's session has ended since (signed out, or someone else signed
        // in): its answer is no longer the present session's to end, nor to tell.
        notifyListeners();
        co_return ApiResponse::askedByAnEndedSession();
    }
    if (response.isOk())
        m_messages->showSuccess(response.body()["message"].isString() ? response.body()["message"].toString()
                                                                       : QString());
    else
        ApiChecker::checkApi(*m_messages, response);
    notifyListeners();
    co_return response;
}

void ProfileController::clearUserInfo()
{
    // What is still on its way was asked for the record that goes.
    m_reads.start();
    m_updates.start();
    m_deletions.start();
    userInfoModel.reset();
    userID = noCustomerId;
    balance = Money();
    loyaltyPoint = Money();
    notifyListeners();
}

#include "moc_profile_controller.cpp"
