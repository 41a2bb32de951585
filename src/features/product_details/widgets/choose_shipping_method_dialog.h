#pragma once
#include "common/basewidget/route_navigator.h"
#include "common/models/cart_model.h"
#include "common/models/choice_options.h"
#include "common/models/shipping_method_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class CartState;
class CustomButton;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
struct CheckoutArgs;
struct ChooseShippingMethodArgs;

// The dialog buy now opens when the backend asks for a shipping method: one row per
// method, the chosen one checked, and "proceed_to_checkout", which sends the buy-now
// request again with the method and opens checkout with the answer's values. The
// choice lives only in the open dialog.
class ChooseShippingMethodDialog : public QWidget
{
    Q_OBJECT
public:
    using OnNavigate = std::function<void(const CheckoutArgs &)>;

    ChooseShippingMethodDialog(std::vector<ShippingMethodModel> methods, CartModelBody body,
                               std::vector<ChoiceOptions> choiceOptions, std::vector<int> variationIndex,
                               OnNavigate onNavigate, QWidget *parent = nullptr);

    // Opens the dialog over the current routes (by route, with its handle); it opens
    // checkout with the values of the answer to its request.
    static ChooseShippingMethodDialog *open(const ChooseShippingMethodArgs &args);
    void setOverlayHandle(OverlayHandle handle) { m_handle = handle; }

    std::optional<int> chosenIndex() const { return m_chosen; }
    int methodCount() const { return int(m_methods.size()); }
    QWidget *methodRow(int index) const;
    void chooseMethod(int index);
    CustomButton *proceedButton() const { return m_proceed; }
    void proceedToCheckout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void closeDialog();

    std::vector<ShippingMethodModel> m_methods;
    CartModelBody m_body;
    std::vector<ChoiceOptions> m_choiceOptions;
    std::vector<int> m_variationIndex;
    OnNavigate m_onNavigate;
    OverlayHandle m_handle;
    std::optional<int> m_chosen;
    QPointer<CartState> m_cart;
    QList<QWidget *> m_rows;
    QStackedWidget *m_footer;
    CustomButton *m_proceed;
};
