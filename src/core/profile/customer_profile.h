#pragma once
#include "core/profile/profile_model.h"
#include "helper/change_notifier.h"

#include <optional>

// The signed-in customer's profile for the run: the record read last, the customer's id
// as text and the wallet and loyalty amounts it gave. The profile feature's controller
// fills it (and redraws through it); the pages of other features that show the
// customer's name, picture, balance or counts read it, handed it or through the state
// scope. `changed` follows every change the profile controller tells. A sign-out empties it.
class CustomerProfile final : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    static inline const QString noCustomerId = QStringLiteral("-1");

    std::optional<ProfileModel> userInfoModel;
    std::optional<Money> balance;
    Money loyaltyPoint;
    QString userID = noCustomerId;

    // The record, or null while none is read.
    const ProfileModel *record() const { return userInfoModel ? &*userInfoModel : nullptr; }
    // True while the signed-in customer's record is held.
    bool isLoaded() const { return userInfoModel.has_value(); }
    // The customer's id as text, noCustomerId ("-1") while none was read.
    const QString &customerId() const { return userID; }
};
