#pragma once
#include <QPointer>
#include <QWidget>

#include <functional>

class InvoiceButton;
class OrderDetailsController;
class QLabel;
class IconWithTextRowWidget;

// The order's addresses. A till order has none: one row, "pos_order" and the invoice
// button. Any other order gets a card: its title, then (when every line is a physical
// good) the shipping address, a divider, and the billing address when the order has
// one. Missing parts of an address read empty.
class ShippingAndBillingWidget final : public QWidget
{
    Q_OBJECT
public:
    ShippingAndBillingWidget(OrderDetailsController *details, std::function<void()> onInvoice,
                             QWidget *parent = nullptr);

    bool isPosRow() const { return m_invoice != nullptr; }
    InvoiceButton *invoiceButton() const { return m_invoice; }
    QWidget *shippingPart() const { return m_shipping; }
    QWidget *billingPart() const { return m_billing; }
    // The shipping part's name, phone and address rows, then the billing part's.
    QList<IconWithTextRowWidget *> rows() const { return m_rows; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *addressPart(const char *titleKey, const QString &name, const QString &phone, const QString &address);
    void refresh();

    QPointer<OrderDetailsController> m_details;
    InvoiceButton *m_invoice = nullptr;
    QLabel *m_posLabel = nullptr;
    QWidget *m_shipping = nullptr;
    QWidget *m_billing = nullptr;
    QList<IconWithTextRowWidget *> m_rows;
};
