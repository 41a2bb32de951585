#pragma once
#include "common/models/cart_model.h"

#include <QString>
#include <optional>
#include <vector>

// The cart's request paths and bodies, built in one place. Bodies keep their key order.
namespace CartRequests {

inline const QString cart = QStringLiteral("/api/v1/cart");
inline const QString remove = QStringLiteral("/api/v1/cart/remove");
inline const QString update = QStringLiteral("/api/v1/cart/update");
inline const QString selectItems = QStringLiteral("/api/v1/cart/select-cart-items");
inline const QString add = QStringLiteral("/api/v1/cart/add");
inline const QString restock = QStringLiteral("/api/v1/cart/product-restock-request");

// The add-to-cart body (the restock body too): "id", "guest_id", "variant" (null),
// "quantity", "buy_now", "shipping_method_exist", "shipping_method_id", then one key per
// choice option (its name, with the option text chosen at its index; a name that equals
// an earlier key replaces that key's value where it stands), then "color" when a colour
// name is set, then "variant_key" and "digital_variation_price" when a variant key is.
// An option without a name or without a chosen text is left out.
Json addBody(const CartModelBody &body, const QString &guestId, const std::vector<ChoiceOptions> &choiceOptions,
             const std::vector<int> &variationIndexes, int buyNow, std::optional<int> shippingMethodExist,
             std::optional<qint64> shippingMethodId);

Json removeBody(qint64 key, const QString &guestId);
Json updateBody(qint64 key, qint64 quantity, const QString &guestId);
Json selectBody(const std::vector<qint64> &ids, bool isChecked);

} // namespace CartRequests
