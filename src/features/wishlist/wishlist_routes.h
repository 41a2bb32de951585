#pragma once
#include <QString>

#include <optional>

class QAbstractButton;
class QWidget;
class RouteTable;

namespace WishlistRoutes {
inline const QString wishList = QStringLiteral("WishListScreen");
}

void registerWishlistRoutes(RouteTable &table);

// The wishlist heart other features' product cards show, made by the wishlist feature:
// filled while the product is wished, outlined otherwise; a tap adds or removes it (a
// guest is asked to sign in). `compact` is the smaller heart of compact cards.
namespace WishlistViews {
QAbstractButton *favouriteButton(std::optional<int> productId, bool compact = false, QWidget *parent = nullptr);
// Points a heart made by favouriteButton at another product (none: no product yet).
void setFavouriteProduct(QAbstractButton *heart, std::optional<int> productId);
} // namespace WishlistViews
