#pragma once
#include "common/basewidget/route_navigator.h"
#include "features/address/domain/services/address_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// The address book for the whole run: the saved addresses, the shop's delivery
// restrictions and the label chosen in the form.
class AddressController final : public ChangeNotifier
{
    Q_OBJECT
public:
    AddressController(std::shared_ptr<AddressServiceInterface> service, std::shared_ptr<MessageSink> messages,
                      std::shared_ptr<RouteNavigator> routes, QObject *parent = nullptr);

    // Absent until the first load completes; empty after a failed first one. A failed
    // reload keeps what is held.
    std::optional<std::vector<AddressModel>> addressList;
    QStringList restrictedCountryList;
    std::vector<RestrictedZipModel> restrictedZipList;
    // True while an add or an update runs.
    bool isLoading = false;
    QList<LabelAsModel> addressTypeList;
    int selectedAddressTypeIndex = 0;

    // The addresses held once the load is over.
    QCoro::Task<std::vector<AddressModel>> getAddressList();
    // The caller closes the form on status 200; a refused add or update shows the shop's
    // error, and the form stays open with what was typed. An add, an update or a
    // deletion whose answer comes after the session that sent it has ended (a sign-out,
    // another sign-in) says nothing, reloads nothing and closes nothing: the address
    // book is no longer the one it changed (an add hands its caller a failure nobody is
    // told of).
    QCoro::Task<ApiResponse> addAddress(AddressModel address);
    // On status 200 closes the form that sent it (`asking`), only if it is still open.
    QCoro::Task<void> updateAddress(qint64 addressId, AddressModel address, PageHandle asking);
    // The address of `addressId` as an update is saving it, or as one saved it until the
    // book has been read again since: what an edit page opened meanwhile starts from, so
    // that saving it cannot put the values from before the update back. None when no
    // update of it is under way or waiting for the book.
    std::optional<AddressModel> addressAsSaved(qint64 addressId) const;
    QCoro::Task<void> deleteAddress(qint64 addressId);
    QCoro::Task<void> getRestrictedDeliveryCountryList();
    QCoro::Task<void> getRestrictedDeliveryZipList();
    const QList<LabelAsModel> &getAddressType();
    void updateAddressIndex(int index, bool notify);

    // A sign-in ended: the next person must not see this one's addresses.
    void forgetAddresses();

private:
    // An update of one address: what it sent, and once its answer came, the reload of the
    // book that will hold it (0 while the answer is on its way).
    struct SavedAddress
    {
        AddressModel address;
        quint64 update = 0;
        quint64 reload = 0;
    };

    // The reload's ticket.
    quint64 reloadInBackground();
    void showSuccessMessage(const ApiResponse &response);

    std::shared_ptr<AddressServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<RouteNavigator> m_routes;
    // A reload started later wins over an earlier one answering late.
    AnswerSequence m_listAnswers;
    quint64 m_lastListTicket = 0;
    std::map<qint64, SavedAddress> m_saved;
    quint64 m_updates = 0;
};
