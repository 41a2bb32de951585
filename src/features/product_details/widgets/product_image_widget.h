#pragma once
#include "features/product_details/domain/models/product_details_model.h"

#include <QPointer>
#include <QWidget>

class CustomImageWidget;
class ProductDetailsController;
class QLabel;
class QToolButton;

// The product's pictures on its page: one at a time with arrows, dots and an "n/m"
// counter, the discount badge, share, a corner kept for the wishlist heart, and the
// thumbnails below. 360 high from 1100 px wide, else 0.8 of the width.
class ProductImageWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWideFrom = 1100;
    static constexpr int kWideHeight = 360;

    ProductImageWidget(const ProductDetailsModel &product, ProductDetailsController *details,
                       QWidget *parent = nullptr);

    // The pictures the pager pages through: the record's images with a path.
    static QStringList imagePaths(const ProductDetailsModel &product);
    static int pagerHeight(int width) { return width >= kWideFrom ? kWideHeight : int(0.8 * width); }
    // Own discount above 0 or any clearance record.
    static bool showsDiscountBadge(const ProductDetailsModel &product);

    int currentIndex() const { return m_index; }
    void showImage(int index);

    QLabel *counter() const { return m_counter; }
    QLabel *discountBadge() const { return m_badge; }
    QToolButton *shareButton() const { return m_share; }
    // The top end corner left for the wishlist heart.
    QWidget *heartSlot() const { return m_heartSlot; }
    QList<QToolButton *> thumbnails() const { return m_thumbs; }
    CustomImageWidget *picture() const { return m_picture; }

    // Copies the product's link to the clipboard; before the link has come, says so.
    void share();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QPointer<ProductDetailsController> m_details;
    QStringList m_paths;
    int m_index = 0;
    QWidget *m_pager;
    CustomImageWidget *m_picture;
    QLabel *m_counter;
    QLabel *m_badge;
    QToolButton *m_share;
    QToolButton *m_previous;
    QToolButton *m_next;
    QWidget *m_heartSlot;
    QWidget *m_thumbRow;
    QList<QToolButton *> m_thumbs;
};
