#pragma once
#include "helper/change_notifier.h"

#include <QList>
#include <functional>
#include <optional>

// What other features see of the customer's wishlist: the wished products as the hearts
// show them (changes in flight included). The wishlist controller hands in where they
// are read (its own list, as it is at each call) and tells every change of its own
// through this holder; features read it through the state scope
// (runController<WishlistState>()) instead of the wishlist's controller.
class WishlistState final : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    // Without a source (none yet, or its controller gone) nothing is wished.
    void setSource(std::function<QList<int>()> productIds) { m_productIds = std::move(productIds); }

    QList<int> productIds() const { return m_productIds ? m_productIds() : QList<int>(); }
    int count() const { return int(productIds().size()); }
    bool isWished(std::optional<int> productId) const { return productId && productIds().contains(*productId); }

private:
    std::function<QList<int>()> m_productIds;
};
