#pragma once
#include "common/models/cart_model.h"

#include <QToolButton>
#include <optional>

// The plus or minus button of a cart line. Minus takes one off above the minimum order
// quantity and removes the line at it (its icon is then a bin); plus adds one below the
// stock, and past it says "out_of_stock" and sends nothing. Digital lines have no stock
// limit, nor has a product that names none.
class CartQuantityButton final : public QToolButton
{
    Q_OBJECT
public:
    struct Params
    {
        qint64 lineId = 0;
        bool isIncrement = false;
        qint64 quantity = 0;
        int index = 0;                  // the line's position in the cart
        std::optional<qint64> maxQty;   // the product's stock; none: no limit
        qint64 minimumOrderQuantity = 1;
        bool digitalProduct = false;
    };

    CartQuantityButton(const CartModel &line, bool isIncrement, int index, QWidget *parent = nullptr);
    explicit CartQuantityButton(Params params, QWidget *parent = nullptr);

    const Params &params() const { return m_params; }
    // The icon's name: "add", "remove" or "delete".
    QString iconName() const;
    // What a tap does (also the click's).
    void tap();

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    Params m_params;
};
