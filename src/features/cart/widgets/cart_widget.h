#pragma once
#include "common/basewidget/swipe_reveal.h"
#include "common/models/cart_model.h"

#include <QCheckBox>
#include <algorithm>
#include <QWidget>

class CartQuantityButton;
class CustomImageWidget;
class ElidedLabel;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The tile of one cart line: its check box, picture, name, price, variant, shipping
// cost, tax, stock notice and the quantity buttons. Dragging it toward its start
// reveals "delete" on its end side, a quarter of its width, which removes the line at
// once; on a desktop the context menu and the Delete key do the same.
//
// The check box shows the backend's value: a tap sends the opposite and the box changes
// only when the cart has been loaded again.
class CartWidget final : public QWidget
{
    Q_OBJECT
public:
    CartWidget(const CartModel &cartModel, int index, QWidget *parent = nullptr);

    const CartModel &cartModel() const { return m_line; }
    // Shows `line` in this tile when it differs from the one shown only in its quantity
    // or in a quantity change on its way (the spinners): the quantity, the buttons and
    // the spinners change in place. False, with nothing changed, for any other change
    // (the line needs a tile of its own).
    bool takeLine(const CartModel &line, int index);
    int index() const { return m_index; }

    QCheckBox *checkBox() const { return m_check; }
    CustomImageWidget *picture() const { return m_picture; }
    QLabel *notAvailableMark() const { return m_notAvailable; }
    ElidedLabel *nameLabel() const { return m_name; }
    QWidget *priceRow() const { return m_priceRow; }
    QLabel *variantLabel() const { return m_variant; }
    QLabel *shippingCostLabel() const { return m_shippingCost; }
    QLabel *taxLabel() const { return m_tax; }
    QLabel *outOfStockLabel() const { return m_outOfStock; }
    QLabel *quantityLabel() const { return m_quantity; }
    // Null while the line's change of that kind is on its way (a spinner shows instead).
    CartQuantityButton *plusButton() const { return m_plus; }
    CartQuantityButton *minusButton() const { return m_minus; }
    QWidget *face() const { return m_face; }
    QToolButton *deleteAction() const { return m_delete; }

    // Greyed: the line's shop is closed for now or on vacation, whatever the dates.
    bool isShopClosed() const { return m_closed; }
    bool isDeleteRevealed() const { return m_swipe.isOpen(); }
    void revealDelete(bool reveal);
    // Removes the line (the revealed action, the context menu, the Delete key).
    void removeLine();
    // Opens the product's page.
    void openProduct();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int actionWidth() const { return std::max(1, width() / 4); }
    void placeParts();
    // Plus or minus for the line shown, or its spinner while that change is on its way.
    QWidget *quantitySlot(bool increment);
    QString shippingCostText() const;
    QString taxText() const;
    // The prices, the shipping cost and the tax in the currency shown.
    void rewriteAmounts();

    CartModel m_line;
    int m_index;
    bool m_closed;
    QWidget *m_face;
    QToolButton *m_delete;
    QColor m_deleteColour;
    QCheckBox *m_check;
    CustomImageWidget *m_picture;
    QLabel *m_notAvailable = nullptr;
    ElidedLabel *m_name;
    QWidget *m_priceRow;
    QLabel *m_price = nullptr;
    QLabel *m_oldPrice = nullptr; // none without a discount
    QLabel *m_variant = nullptr;
    QLabel *m_shippingCost = nullptr;
    QLabel *m_tax = nullptr;
    QLabel *m_outOfStock = nullptr;
    QLabel *m_quantity;
    CartQuantityButton *m_plus = nullptr;
    CartQuantityButton *m_minus = nullptr;
    // What stands in the quantity column for plus and minus: the button or its spinner.
    QVBoxLayout *m_quantities = nullptr;
    QWidget *m_plusSlot = nullptr;
    QWidget *m_minusSlot = nullptr;

    SwipeReveal m_swipe;
};

// A check box that shows a value it is given: a click is reported (clicked) but does
// not change what it shows.
class ReportingCheckBox final : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};
