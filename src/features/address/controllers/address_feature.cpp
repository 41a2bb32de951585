/*
 * Lets other features watch, read and load the run's address book without its controller type;
 * each call looks the controller up afresh.
 */
#include "features/address/address_routes.h"

#include "app_context.h"
#include "features/address/controllers/address_controller.h"

#include <QPointer>

namespace AddressFeature {

ChangeNotifier *run() { return runController<AddressController>(); }

const std::optional<std::vector<AddressModel>> &addresses()
{
    // Static, so the reference handed out when there is no book outlives the call.
    static const std::optional<std::vector<AddressModel>> none;
    const AddressController *book = runController<AddressController>();
    return book ? book->addressList : none;
}

QCoro::Task<void> loadAddresses()
{
    QPointer<AddressController> book(runController<AddressController>());
    if (!book)
        co_return;
    // The copy is dropped; callers read the list through addresses().
    std::vector<AddressModel> loaded = co_await book->getAddressList();
    Q_UNUSED(loaded);
}

} // namespace AddressFeature
