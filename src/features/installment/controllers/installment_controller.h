#pragma once
#include "features/installment/domain/models/installment_agreement.h"
#include "common/models/installment_preview.h"
#include "features/installment/domain/services/installment_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// Instalments for the run: the offer of the current checkout, the customer's plans with
// the one the details page shows, and the placement of an order as a plan.
//
// Each kind of load is "latest started wins": the checkout's offer without a coupon
// never lands after the payment sheet's with one, and one plan's late answer never shows
// on another plan's page. The end of a sign-in drops all of it, loads under
// way included.
class InstallmentController final : public ChangeNotifier
{
    Q_OBJECT
public:
    // Success and a message: on success the key "installment_order_placed", else the
    // failure's text ("" when it has none).
    using PlaceCallback = std::function<void(bool success, const QString &message)>;

    InstallmentController(std::shared_ptr<InstallmentServiceInterface> service, std::shared_ptr<MessageSink> messages,
                          QObject *parent = nullptr);

    // The offer of the current checkout; none while unknown, and none when it failed
    // (then instalments are simply not offered).
    std::optional<InstallmentPreview> installmentPreview;
    std::vector<InstallmentAgreement> agreementList;
    // The plan the details page shows; dropped when another plan starts loading.
    std::optional<InstallmentAgreement> currentAgreement;
    bool isAgreementListLoading = false;
    bool isAgreementLoading = false;
    bool isPlacingOrder = false;

    // The offer for the cart's checked lines and the coupon ("" for none). Silent.
    QCoro::Task<void> loadPreview(QString couponCode = QString());
    // A guest's checkout: no offer.
    void clearPreview();
    // Places the cart's checked lines as a plan; `callback` is called once. While a
    // placement runs a second one sends nothing and is never called back; nor is one
    // answered after the session that placed it has ended (a sign-out, another sign-in).
    QCoro::Task<void> placeOrder(QString addressId, QString billingAddressId, PlaceCallback callback,
                                 QString couponCode = QString(), QString orderNote = QString());
    // The plans; a failure keeps those shown and says why.
    QCoro::Task<void> loadAgreements();
    // One plan into currentAgreement; a failure leaves none and says why.
    QCoro::Task<void> loadAgreement(qint64 id);

    // The person these plans and this offer belong to signed out.
    void forgetSignedOutPersonsData();

private:
    std::shared_ptr<InstallmentServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    RequestGeneration m_previews;
    RequestGeneration m_lists;
    RequestGeneration m_plans;
};
