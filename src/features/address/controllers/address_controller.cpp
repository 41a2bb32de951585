#include "features/address/controllers/address_controller.h"

#include "common/basewidget/route_navigator.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "helper/fire_and_forget.h"
#include "helper/json_full.h"
#include "helper/message_sink.h"
#include "localization/language_constrants.h"

#include <QPointer>

AddressController::AddressController(std::shared_ptr<AddressServiceInterface> service,
                                     std::shared_ptr<MessageSink> messages, std::shared_ptr<RouteNavigator> routes,
                                     QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)), m_routes(std::move(routes))
{
}

QCoro::Task<std::vector<AddressModel>> AddressController::getAddressList()
{
    QPointer<AddressController> self(this);
    const quint64 ticket = m_listAnswers.start();
    m_lastListTicket = ticket;
    std::optional<std::vector<AddressModel>> list = co_await m_service->getList();
    if (!self)
        co_return list.value_or(std::vector<AddressModel>());
    if (m_listAnswers.isOutdated(ticket)) {
        // A newer list is held, or this one was asked for someone who has left since:
        // the caller gets what is held, never the other person's addresses.
        std::vector<AddressModel> held = addressList.value_or(std::vector<AddressModel>());
        co_return held;
    }
    if (list) {
        m_listAnswers.adopted(ticket);
        addressList = std::move(list);
        // The book now holds what the updates answered before this read was asked.
        std::erase_if(m_saved, [ticket](const auto &entry) {
            return entry.second.reload != 0 && entry.second.reload <= ticket;
        });
    } else if (!addressList) {
        // A first load that failed shows the empty book rather than a placeholder for
        // good; a failed reload keeps the addresses on show.
        addressList = std::vector<AddressModel>();
    }
    notifyListeners();
    // A copy: co_return moves from an lvalue it is handed, and the list held must stay.
    std::vector<AddressModel> held = *addressList;
    co_return held;
}

quint64 AddressController::reloadInBackground()
{
    // The read takes its ticket before its first wait.
    fireAndForget(getAddressList(), "Reload the addresses");
    return m_lastListTicket;
}

std::optional<AddressModel> AddressController::addressAsSaved(qint64 addressId) const
{
    const auto found = m_saved.find(addressId);
    if (found == m_saved.end())
        return std::nullopt;
    return found->second.address;
}

void AddressController::showSuccessMessage(const ApiResponse &response)
{
    const JsonValue message = response.body()["message"];
    // A success without a text of its own still says so.
    m_messages->showSuccess(message.isString() && !message.toString().isEmpty() ? message.toString()
                                                                                : getTranslated("successful"));
}

QCoro::Task<ApiResponse> AddressController::addAddress(AddressModel address)
{
    QPointer<AddressController> self(this);
    const quint64 era = SessionEra::current();
    isLoading = true;
    notifyListeners();
    ApiResponse response = co_await m_service->add(std::move(address));
    if (!self)
        co_return response;
    isLoading = false;
    if (era != SessionEra::current()) {
        // Added to the book of someone who has left since: nothing is said or read
        // again, and the caller closes no form for it.
        notifyListeners();
        co_return ApiResponse::askedByAnEndedSession();
    }
    if (response.isOk()) {
        showSuccessMessage(response);
        reloadInBackground();
    } else {
        // The form stays open with what was typed; the shopper is told it was not saved.
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
    co_return response;
}

QCoro::Task<void> AddressController::updateAddress(qint64 addressId, AddressModel address, PageHandle asking)
{
    QPointer<AddressController> self(this);
    const quint64 era = SessionEra::current();
    isLoading = true;
    address.id = addressId;
    const quint64 update = ++m_updates;
    m_saved[addressId] = SavedAddress{address, update, 0};
    notifyListeners();
    ApiResponse response = co_await m_service->update(address.toJson());
    if (!self)
        co_return;
    isLoading = false;
    // The newest update of the address decides what an edit page starts from; a sign-out
    // has forgotten them all.
    const auto saved = m_saved.find(addressId);
    const bool newest = saved != m_saved.end() && saved->second.update == update;
    if (response.isOk() && era == SessionEra::current()) {
        // Only the form that sent it, wherever it stands now: back may already have
        // taken it, and then nothing else is closed.
        if (m_routes && !asking.isNull())
            m_routes->closePage(asking);
        const quint64 reload = reloadInBackground();
        if (newest)
            saved->second.reload = reload;
        showSuccessMessage(response);
    } else {
        if (newest) {
            // Not saved: the book's own address is the one to start from.
            m_saved.erase(saved);
        }
        // Refused for the present customer: the form stays open with what was typed, and
        // says why. An answer for a session that has ended since says nothing.
        if (era == SessionEra::current())
            ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

QCoro::Task<void> AddressController::deleteAddress(qint64 addressId)
{
    QPointer<AddressController> self(this);
    const quint64 era = SessionEra::current();
    ApiResponse response = co_await m_service->delete_(addressId);
    if (!self)
        co_return;
    // Sent for someone who has left since: neither its message nor a reload is the
    // present person's.
    if (era == SessionEra::current()) {
        if (response.isOk()) {
            showSuccessMessage(response);
            reloadInBackground();
        } else {
            ApiChecker::checkApi(*m_messages, response);
        }
    }
    notifyListeners();
}

QCoro::Task<void> AddressController::getRestrictedDeliveryCountryList()
{
    QPointer<AddressController> self(this);
    ApiResponse response = co_await m_service->getDeliveryRestrictedCountryList();
    if (!self)
        co_return;
    if (response.isOk()) {
        QStringList countries;
        for (const JsonValue &element : response.body()) {
            if (element.isString())
                countries.append(element.toString());
        }
        restrictedCountryList = countries;
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

QCoro::Task<void> AddressController::getRestrictedDeliveryZipList()
{
    QPointer<AddressController> self(this);
    ApiResponse response = co_await m_service->getDeliveryRestrictedZipList();
    if (!self)
        co_return;
    if (response.isOk()) {
        std::vector<RestrictedZipModel> zips;
        for (const JsonValue &element : response.body()) {
            std::optional<RestrictedZipModel> zip = readRecord<RestrictedZipModel>(element);
            if (zip)
                zips.push_back(std::move(*zip));
        }
        restrictedZipList = std::move(zips);
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

const QList<LabelAsModel> &AddressController::getAddressType()
{
    if (addressTypeList.isEmpty())
        addressTypeList = m_service->getAddressType();
    return addressTypeList;
}

void AddressController::updateAddressIndex(int index, bool notify)
{
    selectedAddressTypeIndex = index;
    if (notify)
        notifyListeners();
}

void AddressController::forgetAddresses()
{
    m_listAnswers.outdateAll();
    m_saved.clear();
    addressList.reset();
    notifyListeners();
}

#include "moc_address_controller.cpp"
