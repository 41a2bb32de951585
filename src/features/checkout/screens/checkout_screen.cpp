/*
 * Shows the checkout page and drives an order from "proceed" to its outcome. The constructor
 * builds the widgets, connects the controllers, then lets open() reset old choices and start the
 * loads; later changes come back through the redraw methods. proceed() checks addresses and the
 * account form, takes a snapshot of the order and asks the checkout controller for the next step,
 * which may be the offline page, the wallet dialog or the payment sheet. The wallet path goes on
 * in walletSubmit(), which places the snapshot kept when its dialog opened. Controllers are held
 * in QPointers and tested before use, because they can be absent or go away.
 */
#include "features/checkout/screens/checkout_screen.h"

#include "app_context.h"
#include "common/basewidget/amount_widget.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "helper/message_sink.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/widget_style.h"
#include "features/address/address_routes.h"
#include "core/session/session.h"
#include "core/cart/cart_state.h"
#include "features/cart/cart_routes.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/placement_outcome.h"
#include "features/checkout/widgets/choose_payment_widget.h"
#include "features/checkout/widgets/create_account_widget.h"
#include "features/checkout/widgets/payment_method_bottom_sheet_widget.h"
#include "features/checkout/widgets/shipping_details_widget.h"
#include "features/checkout/widgets/wallet_payment_widget.h"
#include "features/coupon/coupon_routes.h"
#include "features/installment/installment_routes.h"
#include "features/offline_payment/offline_payment_routes.h"
#include "features/shipping/shipping_routes.h"
#include "core/profile/customer_profile.h"
#include "core/config/shop_configuration.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The label has no text yet, since retranslate() fills it, and no parent until a layout takes it.
QLabel *heading(const char *name)
{
    auto *label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    return label;
}

} // namespace

// The widgets have to exist before the signals are connected, because the redraw methods use them
// without a null check.
CheckoutScreen::CheckoutScreen(const CheckoutArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_addresses(AddressFeature::run()),
      m_auth(runController<Session>()), m_cart(runController<CartState>()),
      m_checkout(runController<CheckoutController>()), m_coupons(CouponFeature::run()),
      m_installments(InstallmentFeature::run()), m_profile(runController<CustomerProfile>()),
      m_splash(runController<ShopConfiguration>()), m_summaryHeading(heading("orderSummaryHeading")),
      m_noteHeading(heading("orderNoteHeading")), m_bar(new QWidget)
{
    setObjectName(QStringLiteral("CheckoutScreen"));
    // Billing input is the shop's setting as the page opens.
    m_billingAddress = m_splash && m_splash->configModel && m_splash->configModel->billing_input_by_customer == 1;

    m_appBar = new CustomAppBar({.title = getTranslated("checkout")});

    // Takes the billing flag by value, so the flag has to be settled above. Without a loaded
    // configuration it stays false.
    m_details = new ShippingDetailsWidget(m_args.hasPhysical, m_billingAddress);
    m_couponRow = CouponViews::applyRow();
    m_payment = new ChoosePaymentWidget(m_args.onlyDigitalGroup);

    auto *summary = new QWidget;
    summary->setObjectName(QStringLiteral("orderSummary"));
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    summaryColumn->setSpacing(8);
    // The order of these names fixes the indexes that redrawSummary() and retranslate() use: 0 is
    // the sub-total, 3 the coupon, 5 the total. Moving a name means changing both methods.
    const char *rowNames[] = {"subTotalRow", "shippingFeeRow", "discountRow", "couponRow", "taxRow", "totalRow"};
    for (const char *name : rowNames) {
        auto *row = new AmountWidget(QString());
        row->setObjectName(QString::fromLatin1(name));
        m_rows << row;
    }
    // Rows 0 to 4 go above the divider; row 5, the total, is added after it in a larger font.
    for (int i = 0; i < 5; ++i)
        summaryColumn->addWidget(m_rows[i]);
    auto *divider = new QFrame;
    divider->setObjectName(QStringLiteral("summaryDivider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedHeight(1);
    QPalette dividerPalette = divider->palette();
    // A plain QFrame line is drawn in the WindowText colour, so that is the role to change.
    dividerPalette.setColor(QPalette::WindowText, WidgetStyle::dividerColor(this));
    divider->setPalette(dividerPalette);
    summaryColumn->addWidget(divider);
    summaryColumn->addWidget(m_rows[5]);
    m_rows[5]->titleLabel()->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_rows[5]->amountLabel()->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));

    // Typing goes straight into the checkout controller, which holds the note; orderValues() reads
    // it from there and not from this field.
    m_note = new CustomTextFieldWidget({.inputType = TextInputType::multiline,
                                        .inputAction = TextInputAction::done,
                                        .onChanged =
                                            [this](const QString &text) {
                                                if (m_checkout)
                                                    m_checkout->setOrderNote(text);
                                            },
                                        .maxLines = 3,
                                        .styledLabel = false});
    m_note->setObjectName(QStringLiteral("orderNote"));

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    column->addWidget(m_details);
    column->addWidget(m_couponRow);
    column->addWidget(m_payment);
    column->addWidget(m_summaryHeading);
    column->addWidget(summary);
    column->addWidget(m_noteHeading);
    column->addWidget(m_note);
    column->addStretch(1);
    m_scroll = plainScrollArea(content);
    m_scroll->setObjectName(QStringLiteral("checkoutScroll"));

    m_bar->setObjectName(QStringLiteral("checkoutBottomBar"));
    // proceed() is a coroutine and a tap handler cannot await it, so it is started here and left
    // to finish by itself.
    m_proceed = new CustomButton({.onTap = [this] { fireAndForget(proceed(), "Checkout proceed"); }});
    m_proceed->setObjectName(QStringLiteral("proceedButton"));
    m_spinner = new SpinnerWidget(nullptr, 30);
    m_spinner->setObjectName(QStringLiteral("checkoutSpinner"));
    m_spinner->setColor(WidgetStyle::primary(this));
    auto *bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(16, 10, 16, 12);
    // Button and spinner share the bar, and redrawBar() shows one of them at a time.
    bar->addWidget(m_proceed, 1);
    bar->addWidget(m_spinner, 0, Qt::AlignCenter);
    keepClearOfToasts(m_bar);

    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    // The scroll area takes the spare height, and the bar sits outside it so that "proceed" stays
    // in view while the content scrolls.
    bodyColumn->addWidget(m_scroll, 1);
    bodyColumn->addWidget(m_bar);
    ReadablePage::layOut(this, m_appBar, body);

    // The body follows who is signed in and the checkout's state; the summary the coupon;
    // the bar every controller whose work may hold "proceed" back.
    if (m_auth)
        connect(m_auth, &ChangeNotifier::changed, this, &CheckoutScreen::redrawBody);
    if (m_checkout)
        connect(m_checkout, &ChangeNotifier::changed, this, &CheckoutScreen::redrawBody);
    if (m_coupons)
        connect(m_coupons, &ChangeNotifier::changed, this, &CheckoutScreen::redrawSummary);
    // The checkout and the coupons are connected a second time here, since their changes touch the
    // bar as well as the body or summary.
    for (ChangeNotifier *notifier : std::initializer_list<ChangeNotifier *>{
             m_addresses, m_checkout, m_coupons, m_cart, m_profile, m_installments}) {
        if (notifier)
            connect(notifier, &ChangeNotifier::changed, this, &CheckoutScreen::redrawBar);
    }

    // Runs after the connections, so a change made during the opening is not missed, and before
    // the first full draw, so that old choices are already reset when the page is drawn.
    open();
    retranslate();
    redrawBody();
    redrawBar();
    // A zero timer fires once control is back in the event loop. With this page as its context, it
    // is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, &CheckoutScreen::afterFirstFrame);
}

CheckoutScreen::~CheckoutScreen() = default;

void CheckoutScreen::open()
{
    // In this order, none awaited: each part redraws when its answer comes.
    if (m_addresses)
        fireAndForget(AddressFeature::loadAddresses(), "Checkout addresses");
    // A coupon's discount is the backend's answer for the cart it was applied to: it is
    // asked again (the code stays) before it counts for this order.
    if (m_coupons)
        CouponFeature::clearDiscount();
    if (m_cart)
        fireAndForget(CartFeature::reload(), "Checkout cart");
    if (m_checkout)
        m_checkout->resetPaymentMethod();
    if (ChangeNotifier *shipping = ShippingFeature::run())
        fireAndForget(ShippingFeature::loadChosen(shipping), "Checkout shipping");
    if (m_checkout && m_splash && m_splash->configModel && m_splash->configModel->offline_payment)
        fireAndForget(m_checkout->getOfflinePaymentList(), "Checkout offline methods");
    // Guests skip this load; redrawBody() hides the coupon row from them too.
    if (m_coupons && isLoggedIn())
        fireAndForget(CouponFeature::loadCheckoutCoupons(), "Checkout coupons");
    if (m_checkout)
        m_checkout->clearData();
}

void CheckoutScreen::afterFirstFrame()
{
    if (!m_installments)
        return;
    // For a guest the preview is cleared instead of loaded, so an offer fetched for an earlier
    // session does not linger.
    if (isLoggedIn())
        fireAndForget(InstallmentFeature::loadPreview(), "Checkout instalment offer");
    else
        InstallmentFeature::clearPreview();
}

WalletPaymentWidget *CheckoutScreen::walletDialog() const { return m_walletDialog; }

bool CheckoutScreen::isLoggedIn() const { return m_auth && m_auth->isLoggedIn(); }

bool CheckoutScreen::isPlacing() const { return m_checkout && m_checkout->isPlacing(); }

// isHidden() reads the widget's own flag, as set by redrawBar(). isVisible() would also be false
// while the page itself is not on screen.
bool CheckoutScreen::showsSpinner() const { return !m_spinner->isHidden(); }

QString CheckoutScreen::subTotalTitle(qint64 quantity)
{
    // Zero takes the singular too: 0 gives "(0 item)", 1 gives "(1 item)" and 2 gives "(2 items)".
    if (quantity < 2)
        return getTranslated("sub_total") + QStringLiteral(" (") + QString::number(quantity) + QLatin1Char(' ')
               + getTranslated("item") + QLatin1Char(')');
    return getTranslated("sub_total") + QStringLiteral("  (") + QString::number(quantity) + QLatin1Char(' ')
           + getTranslated("items") + QStringLiteral(") ");
}

// The amount passed in already has the discount taken off, so adding it back gives the price
// before discount: 90 + 10 = 100.
Money CheckoutScreen::subTotal() const { return m_args.amount + m_args.discount; }

Money CheckoutScreen::couponDiscount() const
{
    // No coupon controller and no answer yet both count as zero, so the total leaves the coupon
    // out until a discount is known.
    const std::optional<Money> discount = m_coupons ? CouponFeature::discount() : std::nullopt;
    return discount ? *discount : Money(0);
}

Money CheckoutScreen::totalPayable() const
{
    // The discount is subtracted once because subTotal() added it back. With amount 90, discount
    // 10, shipping 5, coupon 15 and tax 4, this is 100 + 5 - 10 - 15 + 4 = 84.
    return subTotal() + m_args.shippingFee - m_args.discount - couponDiscount() + m_args.tax;
}

// Runs on sign-in and checkout changes. While the shopper types, the field and the stored note
// already match, so the field is not rewritten under the cursor.
void CheckoutScreen::redrawBody()
{
    m_couponRow->setVisible(isLoggedIn());
    // The note as the checkout holds it: emptied at each opening.
    if (m_checkout && m_note->text() != m_checkout->orderNote())
        m_note->setText(m_checkout->orderNote());
    redrawSummary();
}

void CheckoutScreen::redrawSummary()
{
    // This title is set here and not with the others in retranslate(), because it carries the
    // quantity as well as translated words.
    m_rows[0]->setTitle(subTotalTitle(m_args.quantity));
    // The rows write their amounts again themselves when the currency changes.
    m_rows[0]->setAmount(subTotal());
    m_rows[1]->setAmount(m_args.shippingFee);
    m_rows[2]->setAmount(m_args.discount);
    m_rows[3]->setAmount(couponDiscount());
    m_rows[4]->setAmount(m_args.tax);
    m_rows[5]->setAmount(totalPayable());
}

// Also passes the busy state to an open wallet dialog, so that page and dialog agree while an
// order is being placed. The dialog pointer turns null by itself when the dialog is deleted.
void CheckoutScreen::redrawBar()
{
    const bool placing = isPlacing();
    m_proceed->setVisible(!placing);
    m_spinner->setVisible(placing);
    if (m_walletDialog)
        m_walletDialog->setBusy(placing);
}

// Widgets keep the text they were given, so a language change has to set it all again. The closing
// redrawSummary() renews the sub-total title, which is not set here.
void CheckoutScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("checkout"));
    m_summaryHeading->setText(getTranslated("order_summary"));
    m_rows[1]->setTitle(getTranslated("shipping_fee"));
    m_rows[2]->setTitle(getTranslated("discount"));
    m_rows[3]->setTitle(getTranslated("coupon_voucher"));
    m_rows[4]->setTitle(getTranslated("tax"));
    m_rows[5]->setTitle(getTranslated("total_payable"));
    m_noteHeading->setText(getTranslated("order_note"));
    m_note->setHintText(getTranslated("enter_note"));
    m_proceed->setButtonLabel(getTranslated("proceed"));
    redrawSummary();
}

void CheckoutScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Collects a snapshot that stays the same while the placement is under way. The note is trimmed,
// so one made of spaces is sent as empty. Without a checkout controller the address ids keep their
// defaults.
OrderValues CheckoutScreen::orderValues() const
{
    OrderValues values;
    values.orderNote = m_checkout ? m_checkout->orderNote().trimmed() : QString();
    const CouponPair coupon = m_coupons ? CouponFeature::pairToSend() : CouponPair::of(std::nullopt, QString());
    values.couponCode = coupon.code;
    values.couponDiscount = coupon.discount;
    if (m_checkout) {
        // Only an address still in the saved list counts, by its id.
        const AddressIdTexts ids = m_checkout->addressIdTexts(m_billingAddress);
        values.addressId = ids.addressId;
        values.billingAddressId = ids.billingAddressId;
    }
    return values;
}

// The lambda shares ownership of the navigator and the message sink, which keeps both alive until
// the answer arrives. The message is used on failure and ignored on success.
PlacementCallback CheckoutScreen::outcome(std::shared_ptr<RouteNavigator> routes, std::shared_ptr<MessageSink> messages)
{
    // Holds no page: the checkout may be gone by the time the answer comes.
    return [routes, messages](bool success, const QString &message, const QString &, bool newUser) {
        if (success) {
            if (routes)
                PlacementOutcome::showOrderPlaced(*routes, newUser);
        } else if (messages) {
            messages->showError(message);
        }
    };
}

void CheckoutScreen::pushAddressPicker(bool billing)
{
    if (billing)
        m_details->editBilling();
    else
        m_details->editDelivery();
}

QCoro::Task<void> CheckoutScreen::proceed()
{
    if (!m_checkout || m_checkout->isPlacing())
        co_return;
    // The page can be destroyed while the coroutine is suspended below. This pointer then turns
    // null, whereas a plain "this" would dangle.
    QPointer<CheckoutScreen> self(this);
    std::shared_ptr<MessageSink> messages = sl.get<MessageSink>();
    std::shared_ptr<RouteNavigator> routes = sl.get<RouteNavigator>();

    // Addresses are checked before the order is put together. A missing delivery or billing
    // address opens its editor and shows an error; the digital-only case shows the error alone.
    // All three end the attempt.
    switch (m_checkout->missingAddress(m_args.hasPhysical, m_billingAddress)) {
    case MissingAddress::delivery:
        pushAddressPicker(false);
        messages->showError(getTranslated("select_a_shipping_address"));
        co_return;
    case MissingAddress::billingForDigitalOnly:
        messages->showError(getTranslated("you_cant_place_order_of_digital_product_without_billing_address"));
        co_return;
    case MissingAddress::billing:
        pushAddressPicker(true);
        messages->showError(getTranslated("select_a_billing_address"));
        co_return;
    case MissingAddress::none:
        break;
    }
    // The account form counts only while its option is ticked, and a failed check stops here,
    // before the checkout is asked to do anything.
    if (m_checkout->isCheckCreateAccount() && !m_details->createAccount()->validate())
        co_return;

    const OrderValues values = orderValues();
    const PlacementCallback callback = outcome(routes, messages);
    Navigator *navigator = StartRoutes::navigatorFor(this);
    // The handle tells the checkout which page asked. Without a navigator it is left empty.
    const PlacementReply reply{callback, navigator ? navigator->pageHandleOf(this) : PageHandle()};
    QCoro::Task<CheckoutStep> asking = m_checkout->proceed(values, m_args.onlyDigitalGroup, reply);
    const CheckoutStep step = co_await std::move(asking);
    // Has to come before the switch, whose branches read members and open overlays on this page.
    if (!self)
        co_return;
    switch (step) {
    case CheckoutStep::offlinePage:
        // The shopper transfers what the order costs in full, as the wallet pays it.
        routes->pushNamed(OfflinePaymentRoutes::offlinePayment, OfflinePaymentArgs{totalPayable(), callback});
        break;
    case CheckoutStep::walletDialog:
        // Passes on the values gathered before the wait, so a note or address changed meanwhile
        // does not alter this order.
        openWalletDialog(values);
        break;
    case CheckoutStep::paymentSheet:
        openPaymentSheet();
        break;
    case CheckoutStep::nothing:
        break;
    }
}

void CheckoutScreen::openPaymentSheet()
{
    // The sheet is created inside the test, so without a navigator nothing is allocated that would
    // have no owner.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(new PaymentMethodBottomSheetWidget(m_args.onlyDigitalGroup));
}

void CheckoutScreen::openWalletDialog(const OrderValues &values)
{
    Navigator *navigator = StartRoutes::navigatorFor(this);
    // An open dialog is left as it is, and this return comes before its stored values could be
    // overwritten.
    if (!navigator || m_walletDialog)
        return;
    m_walletValues = values;
    // An unknown balance is shown as zero.
    const Money balance = m_profile && m_profile->balance ? *m_profile->balance : Money(0);
    auto *dialog = new WalletPaymentWidget([this] { walletSubmit(); }, totalPayable(), balance);
    m_walletDialog = dialog;
    navigator->showAnimatedDialog(dialog);
    // The new dialog has missed earlier changes, so it is given the current busy state at once.
    redrawBar();
}

void CheckoutScreen::walletSubmit()
{
    if (!m_walletDialog || !m_checkout || m_checkout->isPlacing())
        return;
    std::shared_ptr<MessageSink> messages = sl.get<MessageSink>();
    // Checks the amount the dialog was opened with, not a freshly computed total. If the wallet
    // falls short, the dialog stays open and nothing is placed.
    if (!m_checkout->walletCovers(m_walletDialog->orderAmount())) {
        messages->showError(getTranslated("insufficient_balance"));
        return;
    }
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(navigator->overlayHandleOf(m_walletDialog));
    // Closing may not delete the dialog at once. Clearing the pointer keeps redrawBar() from
    // touching it and lets a later attempt open a new one.
    m_walletDialog = nullptr;
    // No page handle is set here, unlike in proceed(); the outcome works through the navigator and
    // message sink alone.
    PlacementReply reply;
    reply.placed = outcome(sl.get<RouteNavigator>(), messages);
    fireAndForget(m_checkout->place(m_walletValues, PaymentChoice::wallet, std::move(reply)), "Wallet order");
}

#include "moc_checkout_screen.cpp"
