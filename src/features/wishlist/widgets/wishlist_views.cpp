/*
 * Lets other features make a wishlist heart and point it at another product while they see only a
 * QAbstractButton.
 */
#include "features/wishlist/wishlist_routes.h"
#include "features/wishlist/widgets/favourite_button_widget.h"

namespace WishlistViews {

QAbstractButton *favouriteButton(std::optional<int> productId, bool compact, QWidget *parent)
{
    return new FavouriteButtonWidget(productId, compact, parent);
}

void setFavouriteProduct(QAbstractButton *heart, std::optional<int> productId)
{
    // A null heart or a button of another class fails the cast and is left alone.
    if (auto *favourite = qobject_cast<FavouriteButtonWidget *>(heart))
        favourite->setProductId(productId);
}

} // namespace WishlistViews
