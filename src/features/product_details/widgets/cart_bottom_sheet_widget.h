#pragma once
#include "features/product_details/domain/models/product_details_model.h"
#include "features/product_details/utils/cart_sheet_values.h"

#include "common/basewidget/route_navigator.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

class CartState;
class ColorSelectionWidget;
class CustomButton;
class CustomImageWidget;
class ProductDetailsController;
class QuantityButton;
class QLabel;
class QScrollArea;
class QStackedWidget;
struct CheckoutArgs;

// A chip of the sheet's option and digital-variant rows.
class CartSheetChip : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Look { option, digital };
    CartSheetChip(const QString &text, Look look, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
    bool m_selected = false;
};

// The add-to-cart sheet of the product page: picture, name, rating, prices and stock,
// the colour, option and digital-variant choice, the quantity and the total, and the
// action area (add to cart, buy now, restock request). The choice lives in the run's
// ProductDetailsController; everything drawn is worked out from it and the record at
// each redraw (cartSheetValuesFor). Opening the sheet resets the choice.
class CartBottomSheetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CartBottomSheetWidget(const ProductDetailsModel &product, QWidget *parent = nullptr);

    // Opens the sheet for the record over the current page (by route, with its handle).
    static CartBottomSheetWidget *open(const ProductDetailsModel &product);
    // The sheet's overlay, closed by the cart controller when a request it sent succeeds.
    void setOverlayHandle(OverlayHandle handle) { m_handle = handle; }
    OverlayHandle overlayHandle() const { return m_handle; }

    const ProductDetailsModel &product() const { return m_product; }
    CartSheetChoice choice() const;
    CartSheetValues values() const;

    // What tests and scenes look at.
    QLabel *nameLabel() const { return m_name; }
    QLabel *ratingLabel() const { return m_rating; }
    QLabel *priceLabel() const { return m_price; }
    QLabel *oldPriceLabel() const { return m_oldPrice; }
    QLabel *stockLabel() const { return m_stock; }
    QLabel *discountBadge() const { return m_badge; }
    QLabel *quantityLabel() const { return m_quantity; }
    QLabel *totalLabel() const { return m_total; }
    QLabel *taxLabel() const { return m_tax; }
    // The instalment offer for the total; none when the product has none.
    // An InstallmentViews::productCard; none without an offer.
    QWidget *installmentCard() const { return m_installment; }
    CustomImageWidget *picture() const { return m_picture; }
    QuantityButton *minusButton() const { return m_minus; }
    QuantityButton *plusButton() const { return m_plus; }
    CustomButton *addToCartButton() const { return m_addToCart; }
    CustomButton *buyNowButton() const { return m_buyNow; }
    CustomButton *restockButton() const { return m_restock; }
    QWidget *actionArea() const;
    ColorSelectionWidget *colorSelection() const { return m_colors; }
    CartSheetChip *optionChip(int option, int value) const;
    CartSheetChip *digitalChip(int key, int value) const;

    void addToCart();
    void buyNow();
    void requestRestock();

    // Opens checkout with the values of a bought line, on top of the current pages.
    static void navigateToCheckoutScreen(const CheckoutArgs &args);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    void refresh();
    void closeSheet();
    // The stock test; false when the action stops here.
    bool passesStockTest(const CartSheetValues &values) const;
    std::vector<ChoiceOptions> choiceOptions() const;
    std::vector<int> variationIndexes() const;

    ProductDetailsModel m_product;
    OverlayHandle m_handle;
    QPointer<ProductDetailsController> m_details;
    QPointer<CartState> m_cart;

    QLabel *m_name = nullptr;
    QLabel *m_rating = nullptr;
    QLabel *m_price = nullptr;
    QLabel *m_oldPrice = nullptr;
    QLabel *m_stock = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_quantityTitle = nullptr;
    QLabel *m_quantity = nullptr;
    QLabel *m_totalTitle = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_tax = nullptr;
    QWidget *m_installment = nullptr;
    CustomImageWidget *m_picture = nullptr;
    ColorSelectionWidget *m_colors = nullptr;
    QList<QLabel *> m_optionTitles;
    QList<QList<CartSheetChip *>> m_optionChips;
    QList<QList<CartSheetChip *>> m_digitalChips;
    QuantityButton *m_minus = nullptr;
    QuantityButton *m_plus = nullptr;
    QScrollArea *m_scroll = nullptr;
    QStackedWidget *m_actions = nullptr;
    CustomButton *m_restock = nullptr;
    CustomButton *m_buyNow = nullptr;
    CustomButton *m_addToCart = nullptr;
};
