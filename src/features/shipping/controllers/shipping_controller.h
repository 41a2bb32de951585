#pragma once
#include "common/basewidget/route_navigator.h"
#include "common/models/cart_model.h"
#include "common/models/shipping_model.h"
#include "features/shipping/domain/services/shipping_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// The cart's shipping for the whole run: the methods on offer per shop group, the
// methods chosen as the backend reports them, and the sending of a choice.
//
// Entries of shippingList keep their group's id; views look an entry up by group
// (shippingFor), so an entry never stands for another group after the cart changed.
// A load replaced by a newer one stops: its late answers never enter the new list.
class ShippingController final : public ChangeNotifier
{
    Q_OBJECT
public:
    // What the shipping does to the run's cart (unset: nothing to reload or to tell).
    struct CartHooks
    {
        // The seller-wise shipping methods are being fetched: the cart screen stops
        // asking for them (CartController::getCartDataLoaded).
        std::function<void()> shippingFetched;
        // Loads the cart again without its placeholder (CartController::getCartData(false)),
        // so its totals follow a shipping choice.
        std::function<QCoro::Task<void>()> reloadQuietly;
    };

    ShippingController(std::shared_ptr<ShippingServiceInterface> service, std::shared_ptr<MessageSink> messages,
                       std::shared_ptr<RouteNavigator> routes, CartHooks cart, QObject *parent = nullptr);

    static const QString allCartGroup; // the in-house cart's one group

    std::vector<ChosenShippingMethodModel> chosenShippingList;
    std::optional<std::vector<ShippingModel>> shippingList; // none until the first load
    bool isLoading = false;

    QCoro::Task<void> getChosenShippingMethod();
    // Seller-wise: one entry per group (each a non-empty list of one group's lines, in
    // the cart's order), filled one request after the other.
    QCoro::Task<void> getShippingMethod(std::vector<std::vector<CartModel>> groups);
    // In-house: one entry, the shop's own methods.
    QCoro::Task<void> getAdminShippingMethodList();
    // Sends a choice; `sheet` is the sheet that asked, closed once the answer is in. A
    // refused choice puts the group's entry back to what the chosen list says. An answer
    // that comes after the session that asked has ended (a sign-out, another sign-in)
    // says, reloads and closes nothing.
    QCoro::Task<void> addShippingMethod(qint64 id, QString cartGroupId, OverlayHandle sheet = {});
    // No request. Indexes out of range change nothing.
    void setSelectedShippingMethod(int methodIndex, int groupIndex);

    // The entry of a group; none when the group has none (nothing chosen, no methods).
    const ShippingModel *shippingFor(const QString &cartGroupId) const;

private:
    // The chosen entry of a group, or none.
    const ChosenShippingMethodModel *chosenFor(const QString &cartGroupId) const;
    // The position in the entry's methods of its group's chosen method; -1 when none.
    int chosenIndexOf(const ShippingModel &entry) const;
    static int indexOfMethod(const std::vector<ShippingMethodModel> &methods, qint64 methodId);
    // A method list answer, read whole; an unreadable one is reported like a failure.
    std::optional<ShippingMethodList> readMethods(const ApiResponse &response);
    void closeSheet(OverlayHandle sheet);

    std::shared_ptr<ShippingServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<RouteNavigator> m_routes;
    CartHooks m_cart;
    RequestGeneration m_methodLoads;
    AnswerSequence m_chosenLoads;
};
