#pragma once
#include "common/basewidget/navigator.h"
#include "features/order/order_routes.h"
#include "features/order_details/domain/services/order_details_rules.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class CancelAndSupportWidget;
class CustomImageWidget;
class InvoiceButton;
class OrderAmountCalculation;
class OrderDetailsController;
class OrderDetailsShimmer;
class OrderDetailsStatusWidget;
class OrderRetryView;
class PaymentInfoWidget;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SellerSectionWidget;
class ShippingAndBillingWidget;
class ShopConfiguration;

// The page of one order. It opens the order in the order details controller (the
// configuration first when there is none yet), loads it (a guest, and a page opened
// from the tracking form, through the tracking call with the phone typed there; a
// customer through the details call and the order list's tracking record; then the
// record by id) and shows, once both lines and record are in: the invoice row, the
// addresses, the note, the seller, the lines, the amounts, the delivery man or
// service, the delivery photos, the payment and the actions. Until then a placeholder;
// when the load ends without them (or the page has no order id), a way to ask again.
//
// Leaving ends the page's opening, which empties the controller unless a newer page
// holds it; a page opened from a notification leads to the dashboard alone. Back
// with no page beneath is refused; the app bar's back then opens the dashboard.
class OrderDetailsScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    enum class State { loading, shown, failed };

    // The order's lines: the line cards fill this slot with the page they stand on.
    // Until they do, the slot stays empty.
    static std::function<QWidget *(OrderDetailsScreen *page)> &linesSection();

    explicit OrderDetailsScreen(const OrderDetailsArgs &args = {}, QWidget *parent = nullptr);
    ~OrderDetailsScreen() override;

    const OrderDetailsArgs &args() const { return m_args; }
    State state() const;
    // The five amounts of the shown lines and record.
    OrderDetailsAmounts amounts() const;
    OrderDetailsController *controller() const;

    OrderDetailsStatusWidget *statusWidget() const { return m_status; }
    QScrollArea *scrollArea() const { return m_scroll; }
    OrderRetryView *retryView() const { return m_retry; }
    OrderDetailsShimmer *shimmer() const { return m_shimmer; }
    // The sections as last drawn; none while the page does not show its order.
    QWidget *invoiceRow() const { return m_invoiceRow; }
    QLabel *invoiceLabel() const { return m_invoiceLabel; }
    InvoiceButton *invoiceButton() const { return m_invoiceButton; }
    ShippingAndBillingWidget *addressSection() const { return m_address; }
    QLabel *noteLabel() const { return m_note; }
    SellerSectionWidget *sellerSection() const { return m_seller; }
    QWidget *linesSlot() const { return m_linesSlot; }
    OrderAmountCalculation *amountSection() const { return m_amounts; }
    QWidget *deliverySection() const { return m_delivery; }
    QLabel *photosTitle() const { return m_photosTitle; }
    QList<CustomImageWidget *> photos() const { return m_photos; }
    PaymentInfoWidget *paymentSection() const { return m_payment; }
    CancelAndSupportWidget *actionSection() const { return m_actions; }

    // The app bar's back: the page beneath, else the dashboard alone; from a
    // notification, the dashboard alone in any case.
    void leave();
    bool handleBack() override;
    // Loads the order again (the retry button).
    void retry();

Q_SIGNALS:
    // A load of the order ended, whatever it brought.
    void loaded();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> load();
    void startLoad();
    void redraw();
    void rebuildContent();
    void clearContent();
    void onTopChanged();
    QWidget *buildInvoiceRow(const Orders &order);
    QWidget *buildPhotos(const OrderDetailsModel &first, const Orders &order);
    void askForInvoice();
    Navigator *navigator() const;

    OrderDetailsArgs m_args;
    QPointer<OrderDetailsController> m_details;
    QPointer<ShopConfiguration> m_splash;
    QPointer<Navigator> m_navigator;
    quint64 m_opening = 0;
    bool m_opened = false;
    bool m_running = false;
    bool m_shownOnce = false;
    // The controller's version the sections were drawn for. Kept sections write their
    // amounts again themselves when another currency is chosen.
    std::optional<quint64> m_drawnVersion;

    OrderDetailsStatusWidget *m_status;
    QStackedWidget *m_states;
    OrderDetailsShimmer *m_shimmer;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_column;
    OrderRetryView *m_retry;

    QWidget *m_invoiceRow = nullptr;
    QLabel *m_invoiceLabel = nullptr;
    InvoiceButton *m_invoiceButton = nullptr;
    ShippingAndBillingWidget *m_address = nullptr;
    QLabel *m_note = nullptr;
    SellerSectionWidget *m_seller = nullptr;
    QWidget *m_linesSlot = nullptr;
    OrderAmountCalculation *m_amounts = nullptr;
    QWidget *m_delivery = nullptr;
    QLabel *m_photosTitle = nullptr;
    QList<CustomImageWidget *> m_photos;
    PaymentInfoWidget *m_payment = nullptr;
    CancelAndSupportWidget *m_actions = nullptr;
};
