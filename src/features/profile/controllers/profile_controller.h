#pragma once
#include "common/basewidget/route_navigator.h"
#include "core/profile/customer_profile.h"
#include "data/model/response_model.h"
#include "features/profile/domain/services/profile_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <memory>
#include <optional>

class MessageSink;

// The signed-in customer's record for the whole run, and the operations on it. The
// record lives in the customer's profile holder (CustomerProfile, handed in or its own),
// which other features read; every change this tells, the holder tells too.
// Every sign-out empties it (forgetCustomer): the next person at the computer starts
// from "no customer", and an account can only be deleted while its own record is loaded.
class ProfileController final : public ChangeNotifier
{
    Q_OBJECT
    // First: the holder's parts below are names for its members.
    std::shared_ptr<CustomerProfile> m_profile;

public:
    ProfileController(std::shared_ptr<ProfileServiceInterface> service, std::shared_ptr<MessageSink> messages,
                      std::shared_ptr<RouteNavigator> routes, std::shared_ptr<CustomerProfile> profile = {},
                      QObject *parent = nullptr);

    static inline const QString noCustomerId = CustomerProfile::noCustomerId;

    // The holder this controller fills, for the state scope and what features are handed.
    const CustomerProfile &profile() const { return *m_profile; }
    std::shared_ptr<CustomerProfile> sharedProfile() const { return m_profile; }

    // The holder's parts, under the names the profile's own code uses.
    std::optional<ProfileModel> &userInfoModel;
    bool isLoading = false;
    bool isDeleting = false;
    std::optional<Money> &balance;
    Money &loyaltyPoint;
    QString &userID;

    // Reads the record; returns the customer id as text ("-1" while none was read).
    // The latest started read wins, and one asked before a change of session (a
    // sign-out, another sign-in) changes nothing: the next person never gets the record
    // of the one who left.
    QCoro::Task<QString> getUserInfo();
    // Sends the edited record (the shown one changes only once the backend took it),
    // then leaves the profile page that sent it (`asking`), only if it is still open.
    // password "" keeps the old one. An answer that comes after the session that sent
    // it has ended (a sign-out, another sign-in) is handed back as a failure without a
    // message: nothing is said, closed or read again for it.
    QCoro::Task<ResponseModel> updateUserInfo(ProfileModel profile, QString password,
                                              std::optional<QString> imagePath, QString token, PageHandle asking);
    // Deletes the loaded customer's account; any other id is refused without a request.
    // The answer is handed on only while the session that asked is the present one:
    // after a sign-out or another sign-in it tells nothing and comes back as a failure,
    // so that the caller ends nothing of the session present by then.
    QCoro::Task<ApiResponse> deleteCustomerAccount(int customerId);
    // True while the signed-in customer's own record is loaded.
    bool canDeleteAccount() const { return userInfoModel && userInfoModel->id && !isDeleting; }
    // A sign-out: no record, no id, no balance.
    void clearUserInfo();
    void forgetCustomer() { clearUserInfo(); }

private:
    RequestGeneration m_reads;
    RequestGeneration m_updates;
    RequestGeneration m_deletions;
    std::shared_ptr<ProfileServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<RouteNavigator> m_routes;
};
