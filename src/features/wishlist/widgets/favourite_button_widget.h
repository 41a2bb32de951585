#pragma once
#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <optional>

class WishListController;

// The wishlist heart on product cards and pages: filled while the product is wished
// (as the controller shows it, before the shop has answered), outlined otherwise. A
// guest's tap asks them to sign in; a customer's tap adds or removes the product.
class FavouriteButtonWidget final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit FavouriteButtonWidget(std::optional<int> productId, bool compact = false, QWidget *parent = nullptr);

    void setProductId(std::optional<int> productId);
    std::optional<int> productId() const { return m_productId; }
    bool isFilled() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The heart's outline for a square of `side`, shared by the button and its tests.
    static QPainterPath heartPath(const QRectF &box);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap face() const;
    void onTap();
    void watch();

    std::optional<int> m_productId;
    bool m_compact;
    bool m_filledShown = false;
    QPointer<WishListController> m_wishlist;
};
