#pragma once
#include "features/wishlist/domain/models/wishlist_model.h"

#include <QFrame>

class ElidedLabel;
class QToolButton;
class TaggedPicture;

// One wished product: its picture (with the discount tag when it is discounted), name,
// prices, a button that asks to remove it and one that opens its page.
class WishListWidget final : public QFrame
{
    Q_OBJECT
public:
    // The entry must carry its product ("product_full_info").
    explicit WishListWidget(const WishlistModel &entry, QWidget *parent = nullptr);

    // Discounted: its own discount or a clearance amount above 0.
    static bool isDiscounted(const ProductFullInfo &product);
    // The price to pay: the clearance discount when its amount is above 0, else the
    // product's own.
    static QString priceToPay(const ProductFullInfo &product);
    static QString tagText(const ProductFullInfo &product);

    std::optional<qint64> productId() const { return m_product.id; }
    TaggedPicture *picture() const { return m_picture; }
    ElidedLabel *nameLabel() const { return m_name; }
    QToolButton *deleteButton() const { return m_delete; }
    QToolButton *cartButton() const { return m_cart; }

    void askToRemove();
    void openProduct();

private:
    ProductFullInfo m_product;
    TaggedPicture *m_picture;
    ElidedLabel *m_name;
    QToolButton *m_delete;
    QToolButton *m_cart;
};
