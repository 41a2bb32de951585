#pragma once
#include "common/basewidget/route_navigator.h"
#include "features/address/domain/models/address_model.h"
#include "features/checkout/domain/models/offline_payment_model.h"
#include "features/checkout/domain/models/placement_callback.h"
#include "features/checkout/domain/services/checkout_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// What the checkout reaches besides its service: where the gateway's page opens, who is
// signed in, and the run's saved addresses (none until they have loaded).
struct CheckoutEnvironment
{
    std::shared_ptr<RouteNavigator> routes;
    std::function<bool()> isLoggedIn;
    std::function<const std::vector<AddressModel> *()> addressList;
};

// The ids of the addresses chosen, as the placements send them (decimal texts).
struct AddressIdTexts
{
    QString addressId;
    QString billingAddressId;
};

struct PlaceOrderOptions
{
    bool isfOffline = false;
    std::optional<QString> paymentNote;
    bool wallet = false;
};

// The checkout's shared state for the whole run (the addresses chosen, the payment
// choice, a guest's request for an account, the offline method and its answers, the
// note) and the placing of an order. One placement at a time: while one runs
// (isLoading) another is refused outright, whatever its kind.
//
// The payment choice: at most one of codChecked, walletChecked, offlineChecked and
// installmentChecked, and none of them while a gateway is chosen (paymentMethodIndex 0
// or more); nothing chosen is a valid state.
class CheckoutController final : public ChangeNotifier
{
    Q_OBJECT
public:
    CheckoutController(std::shared_ptr<CheckoutServiceInterface> service, std::shared_ptr<MessageSink> messages,
                       CheckoutEnvironment environment = {}, QObject *parent = nullptr);

    bool isLoading = false; // a placement request is on its way
    bool isCheckCreateAccount = false;
    bool newUser = false; // the last guest order placed here made an account
    int paymentMethodIndex = -1;
    // What the shopper typed: the note, a guest's new password twice, and the answer to
    // each question of the chosen offline method (in question order).
    QString orderNote;
    QString password;
    QString confirmPassword;
    QStringList inputFieldTexts;
    // The answers as the last placement took them (trimmed).
    QStringList inputFieldValues;
    bool offlineChecked = false;
    bool codChecked = false;
    bool walletChecked = false;
    bool installmentChecked = false;
    QString digitalPaymentMethodName;
    std::optional<OfflinePaymentModel> offlinePaymentModel;
    std::vector<std::optional<QString>> inputFieldKeys;
    int offlineMethodSelectedIndex = -1;
    qint64 offlineMethodSelectedId = 0;
    QString offlineMethodSelectedName;
    bool sameAsBilling = false;

    // The addresses chosen are kept by their id: the position of that address in the
    // saved list as it is now (a reload may have moved it), none once it is gone.
    std::optional<int> addressIndex() const;
    std::optional<int> billingAddressIndex() const;
    std::optional<qint64> addressId() const { return m_addressId; }
    std::optional<qint64> billingAddressId() const { return m_billingAddressId; }
    // What a placement sends for them: the delivery address's id ("" when none is
    // chosen), and, only where the shop lets customers give a billing address
    // (`billingInputByCustomer`), the delivery address's id again with sameAsBilling,
    // else the billing address's ("" when none).
    AddressIdTexts addressIdTexts(bool billingInputByCustomer) const;

    // Cash on delivery, wallet (options.wallet) or offline (options.isfOffline). Ends
    // when the outcome is handled: a success calls back; a failure shows its error and
    // keeps every choice and answer for another try. Refused while a placement runs.
    QCoro::Task<void> placeOrder(QString addressId, QString billingAddressId, PlacementCallback callback,
                                 QString couponDiscount, QString couponCode, QString orderNote,
                                 PlaceOrderOptions options = {});
    // Asks the backend for the gateway's page, which then replaces the page that asked
    // (`asking`) when it is still open. Refused while a placement runs.
    QCoro::Task<ApiResponse> digitalPaymentPlaceOrder(QString addressId, QString billingAddressId,
                                                      QString couponCode, QString couponDiscount,
                                                      QString customerId, QString orderNote,
                                                      QString paymentMethodName, PageHandle asking);
    // The offline methods; a failed or unreadable answer keeps the list loaded before.
    QCoro::Task<ApiResponse> getOfflinePaymentList();

    // Do not notify.
    void resetPaymentMethod();
    void clearData();

    void setAddressIndex(std::optional<int> index);
    void setBillingAddressIndex(std::optional<int> index);
    void setIsCheckCreateAccount(bool value);
    void setDigitalPaymentMethodName(int index, const QString &keyName);
    // Ignored outside the loaded list.
    void setOfflinePaymentMethodSelectedIndex(int index);
    // "offline", "cod", "wallet" or "installment": that one toggled, the others and any
    // gateway unchosen. Offline is chosen only while a loaded list holds a method.
    void setOfflineChecked(const QString &kind);
    void setSameAsBilling();

    // Typing: kept for the placement, no redraw.
    void setOrderNote(const QString &text) { orderNote = text; }
    void setPassword(const QString &text) { password = text; }
    void setConfirmPassword(const QString &text) { confirmPassword = text; }
    void setInputFieldText(int index, const QString &text);

    // A sign-in ended: nothing chosen or typed here belongs to the next person, and a
    // placement under way ends without effect.
    void forgetSignedOutPersonsData();

private:
    std::optional<qint64> idAt(std::optional<int> index) const;
    std::optional<int> positionOf(std::optional<qint64> id) const;
    bool isLoggedIn() const;
    void resetAddressChoice();

    std::shared_ptr<CheckoutServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    CheckoutEnvironment m_env;
    std::optional<qint64> m_addressId;
    std::optional<qint64> m_billingAddressId;
    // Outdated by a sign-out: the answers of placements and loads started before it.
    RequestGeneration m_placements;
    RequestGeneration m_offlineLists;
};
