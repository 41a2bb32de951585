#pragma once
#include "common/models/address_model.h"
#include "helper/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>
#include <vector>


// The address book's pages, for callers that open them by name.
namespace AddressRoutes {
inline const QString addressList = QStringLiteral("AddressListScreen");
inline const QString savedAddressList = QStringLiteral("SavedAddressListScreen");
inline const QString savedBillingAddressList = QStringLiteral("SavedBillingAddressListScreen");
inline const QString addNewAddress = QStringLiteral("AddNewAddressScreen");
inline const QString removeAddress = QStringLiteral("RemoveFromAddressBottomSheet");
} // namespace AddressRoutes

struct AddNewAddressArgs
{
    bool isEditing = false;
    std::optional<AddressModel> address;
    // The radio group starts on billing.
    bool forBilling = false;
};

struct RemoveFromAddressArgs
{
    qint64 addressId = 0;
};

// A picker of a saved address: the opener's current index and its setter (checkout's
// delivery or billing address). Without them no row is highlighted and a tap only
// closes the picker.
struct SavedAddressListArgs
{
    std::function<int()> currentIndex{};
    std::function<void(int)> setIndex{};
};

class RouteTable;
void registerAddressRoutes(RouteTable &table);

// What other features read of the run's address book and ask of it, done by the address
// feature. Without an address book in the run: no list, nothing loaded.
namespace AddressFeature {
// The run's address book; it tells every change of its list.
ChangeNotifier *run();
// The saved addresses; none until a load is in.
const std::optional<std::vector<AddressModel>> &addresses();
QCoro::Task<void> loadAddresses();
} // namespace AddressFeature
