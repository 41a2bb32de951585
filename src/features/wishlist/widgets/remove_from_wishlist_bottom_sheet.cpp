/*
 * Fills the shared confirmation sheet with the removal's picture and texts, and gives it the
 * action that starts the removal.
 */
#include "features/wishlist/widgets/remove_from_wishlist_bottom_sheet.h"

#include "app_context.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

RemoveFromWishlistBottomSheet::RemoveFromWishlistBottomSheet(int productId, QWidget *parent)
    : ConfirmSheet({QStringLiteral("assets/images/remove_wish.png"), getTranslated("remove_from_wish"),
                    getTranslated("remove_this_item"), getTranslated("remove")},
                   [productId] {
                       // The controller is looked up when the action runs; without one nothing is
                       // removed. The lambda copies the parameter because m_productId is set only
                       // after the base.
                       if (auto *wishes = runController<WishListController>())
                           fireAndForget(wishes->removeWishList(productId), "Remove a wished product");
                   },
                   parent),
      m_productId(productId)
{
    setObjectName(QStringLiteral("RemoveFromWishlistBottomSheet"));
}

#include "moc_remove_from_wishlist_bottom_sheet.cpp"
