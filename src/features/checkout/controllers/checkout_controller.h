#pragma once
#include "common/basewidget/route_navigator.h"
#include "common/models/address_model.h"
#include "common/models/offline_payment_model.h"
#include "common/models/placement_callback.h"
#include "features/checkout/domain/services/checkout_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/money.h"
#include "helper/request_generation.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// How the shopper pays. At most one is chosen, and nothing chosen is a valid state; a
// gateway is chosen with its position in the shop's list (paymentMethodIndex).
enum class PaymentChoice { none, cashOnDelivery, wallet, offline, installment, digitalGateway };

// What the checkout reaches besides its service: where the gateway's page opens, who is
// signed in, the run's saved addresses (none until they have loaded), and what other
// features of the run hold for a placement. Every member may be left empty: a
// placement that needs one that is missing sends nothing.
struct CheckoutEnvironment
{
    std::shared_ptr<RouteNavigator> routes;
    std::function<bool()> isLoggedIn;
    std::function<const std::vector<AddressModel> *()> addressList;
    // The guest's id, which a guest's gateway payment names as its customer.
    std::function<QString()> guestId;
    // The signed-in customer's id, the profile loaded first when it is not yet; "" when
    // there is none.
    std::function<QCoro::Task<QString>()> customerId;
    // The wallet's balance as the profile holds it (none while unknown).
    std::function<std::optional<Money>()> walletBalance;
    // Whether an instalment plan is being placed, and the placing of one. The plan calls
    // back once, with whether it was placed.
    std::function<bool()> installmentPlacing;
    std::function<QCoro::Task<void>(OrderValues order, std::function<void(bool placed)> done)> placeInstallment;
};

// The ids of the addresses chosen, as the placements send them (decimal texts).
struct AddressIdTexts
{
    QString addressId;
    QString billingAddressId;
};

// Who a placement answers: how a placed order ends for the shopper (cash, wallet,
// offline and instalment placements call it on success only), and the page that the
// gateway's page takes the place of (nothing is replaced once that page has gone).
struct PlacementReply
{
    PlacementCallback placed;
    PageHandle asking;
};

// What the page shows after "proceed" when the payment choice asks the shopper for more
// before anything is sent.
enum class CheckoutStep {
    nothing,        // refused, or a placement has started (or ended) on its own
    walletDialog,   // the wallet dialog, whose "submit" pays from the wallet
    offlinePage,    // the offline page, whose form places the order
    paymentSheet    // nothing fits the order: the payment sheet
};

// What "proceed" finds missing among the addresses, in the order it checks them.
enum class MissingAddress {
    none,
    delivery,              // a physical order without a delivery address
    billingForDigitalOnly, // digital products alone, while the shop takes no billing input
    billing                // billing input on, no billing address and not the same as delivery
};

// The checkout's shared state for the whole run (the addresses chosen, the payment
// choice, a guest's request for an account, the offline method and its answers, the
// note), what "proceed" leads to, and the placing of an order. One placement at a time:
// while one runs (isLoading), or an instalment plan is being placed, another is refused
// here, whatever its kind, and sends nothing.
class CheckoutController final : public ChangeNotifier
{
    Q_OBJECT
public:
    CheckoutController(std::shared_ptr<CheckoutServiceInterface> service, std::shared_ptr<MessageSink> messages,
                       CheckoutEnvironment environment = {}, QObject *parent = nullptr);

    bool isLoading() const { return m_loading; } // a placement is on its way
    // This checkout's placement, or an instalment plan's.
    bool isPlacing() const;
    bool isCheckCreateAccount() const { return m_createAccount; }
    bool newUser() const { return m_newUser; } // the last guest order placed here made an account

    PaymentChoice paymentChoice() const { return m_choice; }
    bool codChecked() const { return m_choice == PaymentChoice::cashOnDelivery; }
    bool walletChecked() const { return m_choice == PaymentChoice::wallet; }
    bool offlineChecked() const { return m_choice == PaymentChoice::offline; }
    bool installmentChecked() const { return m_choice == PaymentChoice::installment; }
    // The chosen gateway's position in the shop's list; -1 while none is chosen.
    int paymentMethodIndex() const { return m_choice == PaymentChoice::digitalGateway ? m_gatewayIndex : -1; }
    // The last gateway chosen, kept after another choice.
    const QString &digitalPaymentMethodName() const { return m_gatewayName; }

    // What the shopper typed: the note, a guest's new password twice, and the answer to
    // each question of the chosen offline method (in question order).
    const QString &orderNote() const { return m_orderNote; }
    const QString &password() const { return m_password; }
    const QString &confirmPassword() const { return m_confirmPassword; }
    const QStringList &inputFieldTexts() const { return m_inputFieldTexts; }
    // The answers as the last placement took them (trimmed).
    const QStringList &inputFieldValues() const { return m_inputFieldValues; }

    const std::optional<OfflinePaymentModel> &offlinePaymentModel() const { return m_offlineModel; }
    const std::vector<std::optional<QString>> &inputFieldKeys() const { return m_inputFieldKeys; }
    int offlineMethodSelectedIndex() const { return m_offlineIndex; }
    qint64 offlineMethodSelectedId() const { return m_offlineId; }
    const QString &offlineMethodSelectedName() const { return m_offlineName; }
    bool sameAsBilling() const { return m_sameAsBilling; }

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
    // The first address "proceed" finds missing for an order (`hasPhysical`: it holds a
    // physical product).
    MissingAddress missingAddress(bool hasPhysical, bool billingInputByCustomer) const;

    // "proceed" with the addresses in: places the order the payment choice says (cash,
    // unless the order holds a group of digital products alone; an instalment plan; a
    // gateway's payment), or says what the page shows first. Refused while a placement
    // runs.
    QCoro::Task<CheckoutStep> proceed(OrderValues order, bool onlyDigitalGroup, PlacementReply reply);
    // Whether the wallet's balance pays `payable`, both as the shop shows them (3 x 10.3
    // is 30.9 on both sides); an unknown balance is 0.
    bool walletCovers(const Money &payable) const;
    // Places the order by `road`, with the guest's account request and password as the
    // checkout holds them (and, offline, the chosen method and the answers). Cash,
    // wallet and offline orders end when the outcome is handled: a success calls back;
    // a failure shows its error and keeps every choice and answer for another try. A
    // gateway's payment names the signed-in customer (loading the profile when needed)
    // or the guest, and without a name sends nothing; the gateway's page then replaces
    // the page that asked. Refused while a placement runs; `none` sends nothing.
    QCoro::Task<ApiResponse> place(OrderValues order, PaymentChoice road, PlacementReply reply = {});
    // The offline methods; a failed or unreadable answer keeps the list loaded before.
    QCoro::Task<ApiResponse> getOfflinePaymentList();

    // Do not notify.
    void resetPaymentMethod();
    void clearData();

    void setAddressIndex(std::optional<int> index);
    void setBillingAddressIndex(std::optional<int> index);
    void setIsCheckCreateAccount(bool value);
    // The gateway at `index` of the shop's list chosen (below 0: none), every other way
    // unchosen.
    void setDigitalPaymentMethodName(int index, const QString &keyName);
    // Ignored outside the loaded list.
    void setOfflinePaymentMethodSelectedIndex(int index);
    // That choice toggled (chosen again: nothing chosen), every other one and any gateway
    // unchosen. Offline is chosen only while a loaded list holds a method. `none` and
    // `digitalGateway` change nothing (a gateway is chosen with its name).
    void togglePaymentChoice(PaymentChoice choice);
    // The same by name: "offline", "cod", "wallet" or "installment"; any other text
    // changes nothing.
    void setOfflineChecked(const QString &kind);
    void setSameAsBilling();

    // Typing: kept for the placement, no redraw.
    void setOrderNote(const QString &text) { m_orderNote = text; }
    void setPassword(const QString &text) { m_password = text; }
    void setConfirmPassword(const QString &text) { m_confirmPassword = text; }
    void setInputFieldText(int index, const QString &text);

    // A sign-in ended: nothing chosen or typed here belongs to the next person, and a
    // placement under way ends without effect.
    void forgetSignedOutPersonsData();

private:
    std::optional<qint64> idAt(std::optional<int> index) const;
    std::optional<int> positionOf(std::optional<qint64> id) const;
    bool isLoggedIn() const;
    void resetAddressChoice();
    QCoro::Task<ApiResponse> placeOrder(OrderValues order, PaymentChoice road, PlacementCallback placed);
    QCoro::Task<ApiResponse> digitalPaymentPlaceOrder(OrderValues order, PageHandle asking);
    QCoro::Task<ApiResponse> placeInstallment(OrderValues order, PlacementCallback placed);

    std::shared_ptr<CheckoutServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    CheckoutEnvironment m_env;

    bool m_loading = false;
    bool m_createAccount = false;
    bool m_newUser = false;
    PaymentChoice m_choice = PaymentChoice::none;
    int m_gatewayIndex = -1;
    QString m_gatewayName;
    QString m_orderNote;
    QString m_password;
    QString m_confirmPassword;
    QStringList m_inputFieldTexts;
    QStringList m_inputFieldValues;
    std::optional<OfflinePaymentModel> m_offlineModel;
    std::vector<std::optional<QString>> m_inputFieldKeys;
    int m_offlineIndex = -1;
    qint64 m_offlineId = 0;
    QString m_offlineName;
    bool m_sameAsBilling = false;
    std::optional<qint64> m_addressId;
    std::optional<qint64> m_billingAddressId;
    // Outdated by a sign-out: the answers of placements and loads started before it.
    RequestGeneration m_placements;
    RequestGeneration m_offlineLists;
};
