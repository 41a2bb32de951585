#pragma once
#include "common/basewidget/confirm_sheet_layout.h"

// Asks before a product leaves the wishlist. "remove" starts the removal and closes
// the sheet at once: the heart empties now, the row goes when the shop confirms.
class RemoveFromWishlistBottomSheet final : public ConfirmSheet
{
    Q_OBJECT
public:
    explicit RemoveFromWishlistBottomSheet(int productId, QWidget *parent = nullptr);

    int productId() const { return m_productId; }

private:
    int m_productId;
};
