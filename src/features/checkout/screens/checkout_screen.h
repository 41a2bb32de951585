#pragma once
#include "features/checkout/checkout_routes.h"
#include "features/checkout/domain/models/order_values.h"
#include "common/models/placement_callback.h"
#include "helper/money.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class AmountWidget;
class CartState;
class ChangeNotifier;
class Session;
class CheckoutController;
class ChoosePaymentWidget;
class CustomAppBar;
class CustomButton;
class CustomTextFieldWidget;
class MessageSink;
class CustomerProfile;
class QLabel;
class QScrollArea;
class RouteNavigator;
class ShippingDetailsWidget;
class SpinnerWidget;
class ShopConfiguration;
class WalletPaymentWidget;

// The one way into an order: where it goes (and, for a guest, an account made with
// it), the coupon, how it is paid, what it costs, a note, and "proceed", which checks
// what is missing, then places the order the way the payment choice says (cash, the
// wallet after its dialog, an instalment plan, the offline page, a gateway's page) or
// opens the payment sheet when nothing fits. A placement ends through the outcome:
// the dashboard alone with the result dialog, or an error toast on this page.
//
// The page shows the checkout's state and hands it the taps: what is missing, which
// way the order goes and whether the wallet pays it are the checkout's to say. While
// either the checkout or the instalments are placing (a gateway payment waiting for the
// customer's profile included), "proceed" is a spinner and the wallet dialog's
// "submit" is busy; the checkout refuses both meanwhile (keys included).
class CheckoutScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit CheckoutScreen(const CheckoutArgs &args, QWidget *parent = nullptr);
    ~CheckoutScreen() override;

    const CheckoutArgs &args() const { return m_args; }
    // Whether the shop lets customers give a billing address (read once, at opening).
    bool billingAddress() const { return m_billingAddress; }

    // The summary's amounts as shown now.
    Money subTotal() const;
    Money couponDiscount() const;
    Money totalPayable() const;
    // "sub_total (1 item)" below 2, else "sub_total  (2 items) ", translated.
    static QString subTotalTitle(qint64 quantity);

    CustomAppBar *appBar() const { return m_appBar; }
    QScrollArea *scrollArea() const { return m_scroll; }
    ShippingDetailsWidget *shippingDetails() const { return m_details; }
    // The coupon row (CouponViews::applyRow).
    QWidget *couponRow() const { return m_couponRow; }
    ChoosePaymentWidget *paymentCard() const { return m_payment; }
    // The summary rows, top to bottom: sub-total, shipping, discount, coupon, tax, total.
    QList<AmountWidget *> summaryRows() const { return m_rows; }
    CustomTextFieldWidget *noteField() const { return m_note; }
    CustomButton *proceedButton() const { return m_proceed; }
    SpinnerWidget *spinner() const { return m_spinner; }
    bool showsSpinner() const;
    // The wallet dialog this page opened, while it is open.
    WalletPaymentWidget *walletDialog() const;

    // What "proceed" does. Awaitable for tests; the button starts it.
    QCoro::Task<void> proceed();
    // The wallet dialog's "submit".
    void walletSubmit();

    // How a placement ends, for whichever page is on show by then: the dashboard with
    // "order_placed" (or "order_placed_Account_Created" for a guest whose order made an
    // account), or the failure's text as an error toast.
    static PlacementCallback outcome(std::shared_ptr<RouteNavigator> routes, std::shared_ptr<MessageSink> messages);

protected:
    void changeEvent(QEvent *event) override;

private:
    void open();
    void afterFirstFrame();
    OrderValues orderValues() const;
    bool isPlacing() const;
    bool isLoggedIn() const;
    void redrawBody();
    void redrawSummary();
    void redrawBar();
    void retranslate();
    void openPaymentSheet();
    void openWalletDialog(const OrderValues &values);
    void pushAddressPicker(bool billing);

    CheckoutArgs m_args;
    bool m_billingAddress = false;
    OrderValues m_walletValues;
    // The run's address book, cart, coupons and instalments (their features' run()):
    // what the page loads, reads and redraws on.
    QPointer<ChangeNotifier> m_addresses;
    QPointer<Session> m_auth;
    QPointer<CartState> m_cart;
    QPointer<CheckoutController> m_checkout;
    QPointer<ChangeNotifier> m_coupons;
    QPointer<ChangeNotifier> m_installments;
    QPointer<CustomerProfile> m_profile;
    QPointer<ShopConfiguration> m_splash;

    CustomAppBar *m_appBar;
    QScrollArea *m_scroll;
    ShippingDetailsWidget *m_details;
    QWidget *m_couponRow;
    ChoosePaymentWidget *m_payment;
    QLabel *m_summaryHeading;
    QList<AmountWidget *> m_rows;
    QLabel *m_noteHeading;
    CustomTextFieldWidget *m_note;
    QWidget *m_bar;
    CustomButton *m_proceed;
    SpinnerWidget *m_spinner;
    QPointer<WalletPaymentWidget> m_walletDialog;
};
