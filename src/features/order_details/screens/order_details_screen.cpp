/*
 * Draws one order from the state of OrderDetailsController and ShopConfiguration. The first show
 * starts load(), which fetches a missing configuration, opens the order in the controller and
 * keeps the returned opening number; state() later uses that number to tell whether the controller
 * still holds this page's order. Each change signal leads to redraw(), which picks the
 * placeholder, the order or the retry view, and rebuilds the sections only when the controller's
 * version differs from the one drawn. Destroying the page closes its opening.
 */
#include "features/order_details/screens/order_details_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/image_dialog_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/config/shop_configuration.h"
#include "core/session/session.h"
#include "common/shimmer/order_details_shimmer.h"
#include "common/order/order_retry_view.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "features/order_details/widgets/cancel_and_support_widget.h"
#include "features/order_details/widgets/delivery_man_widget.h"
#include "common/order/details_card.h"
#include "features/order_details/widgets/invoice_button.h"
#include "features/order_details/widgets/order_amount_calculation.h"
#include "features/order_details/widgets/order_details_status_widget.h"
#include "features/order_details/widgets/payment_info_widget.h"
#include "features/order_details/widgets/seller_section_widget.h"
#include "features/order_details/widgets/shipping_and_billing_widget.h"
#include "features/order_details/widgets/shipping_info_widget.h"
#include "features/splash/splash_routes.h"
#include "helper/fire_and_forget.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The values are indexes into m_states, so they must follow the order of the addWidget calls in
// the constructor: 0 placeholder, 1 order, 2 retry.
enum Page { loadingPage, orderPage, failedPage };

constexpr int kPhoto = 88;

} // namespace

// Returns a reference to a single function shared by all pages, so assigning to the result
// installs the builder. The static is created on the first call, which lets the builder be set
// before any page exists.
std::function<QWidget *(OrderDetailsScreen *)> &OrderDetailsScreen::linesSection()
{
    static std::function<QWidget *(OrderDetailsScreen *)> section;
    return section;
}

// m_column is built on m_content, which works because the header declares m_content first: members
// are initialised in the order of declaration, not in that of this list.
OrderDetailsScreen::OrderDetailsScreen(const OrderDetailsArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_details(runController<OrderDetailsController>()),
      m_splash(runController<ShopConfiguration>()), m_states(new QStackedWidget), m_shimmer(new OrderDetailsShimmer),
      m_content(new QWidget), m_column(new QVBoxLayout(m_content)),
      m_retry(new OrderRetryView([this] { retry(); }))
{
    setObjectName(QStringLiteral("OrderDetailsScreen"));
    m_status = new OrderDetailsStatusWidget(m_details, [this] { leave(); });

    auto *shimmerPage = plainScrollArea(m_shimmer, true);
    m_column->setContentsMargins(16, 16, 16, 24);
    m_column->setSpacing(14);
    m_scroll = plainScrollArea(m_content, true);
    m_scroll->setObjectName(QStringLiteral("orderDetailsScroll"));
    m_states->addWidget(shimmerPage);
    m_states->addWidget(m_scroll);
    m_states->addWidget(m_retry);
    ReadablePage::layOut(this, m_status, m_states);

    if (m_details)
        connect(m_details, &ChangeNotifier::changed, this, &OrderDetailsScreen::redraw);
    if (m_splash)
        connect(m_splash, &ChangeNotifier::changed, this, &OrderDetailsScreen::redraw);
    // Nothing runs yet, so state() gives failed here and the retry view is selected. The first
    // show starts the load, which switches to the placeholder.
    redraw();
}

OrderDetailsScreen::~OrderDetailsScreen()
{
    // Whatever took the page away (back, the app bar, a replacement, a new dashboard):
    // its order goes with it, unless a newer page holds the controller by now.
    if (!m_details)
        return;
    // The page draws nothing more of what it leaves behind.
    disconnect(m_details, nullptr, this, nullptr);
    // Before openOrder has been called m_opening is still 0 and names no opening of this page, so
    // there is nothing to close.
    if (m_opened)
        m_details->closeOrder(m_opening);
}

OrderDetailsController *OrderDetailsScreen::controller() const { return m_details; }

Navigator *OrderDetailsScreen::navigator() const
{
    return m_navigator ? m_navigator.data() : StartRoutes::navigatorFor(this);
}

OrderDetailsScreen::State OrderDetailsScreen::state() const
{
    // An order is shown only when the configuration is there too; an order held without it ends as
    // failed once nothing is loading.
    const bool configured = m_splash && m_splash->configModel;
    // This test comes before the loading one, so an order the controller holds for this opening
    // stays on screen even while m_running is set.
    if (m_details && m_opened && configured && m_details->holdsOrder(m_opening))
        return State::shown;
    const bool loading = m_running || (m_details && m_opened && m_details->isCurrentOpening(m_opening)
                                       && m_details->isLoadingOrder());
    return loading ? State::loading : State::failed;
}

OrderDetailsAmounts OrderDetailsScreen::amounts() const
{
    if (!m_details || state() != State::shown)
        return {};
    return OrderDetailsAmounts::of(m_details->orderDetails, m_details->orders);
}

void OrderDetailsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Together with m_shownOnce this keeps the connection and the automatic load to one
    // time per page.
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    m_navigator = StartRoutes::navigatorFor(this);
    if (m_navigator)
        connect(m_navigator, &Navigator::topChanged, this, &OrderDetailsScreen::onTopChanged);
    startLoad();
}

void OrderDetailsScreen::onTopChanged()
{
    // On top again after another order's page took the controller: this order again.
    if (!m_navigator || m_navigator->topPage() != this || m_running || !m_details || !m_opened)
        return;
    // When a dialog or another page closes above and the opening is still the current one, the
    // order is not fetched again.
    if (!m_details->isCurrentOpening(m_opening))
        startLoad();
}

void OrderDetailsScreen::retry() { startLoad(); }

void OrderDetailsScreen::startLoad()
{
    if (m_running)
        return;
    fireAndForget(load(), "Order details");
}

QCoro::Task<void> OrderDetailsScreen::load()
{
    QPointer<OrderDetailsScreen> self(this);
    // Set before the first wait, so that a second startLoad() returns at its guard and the redraw
    // below finds the loading state.
    m_running = true;
    redraw();
    QPointer<ShopConfiguration> splash = m_splash;
    if (splash && !splash->configModel) {
        // The result is not needed: after a failed fetch configModel is still empty, and state()
        // will not report the order as shown.
        const bool fetched = co_await SplashFeature::reloadConfiguration();
        Q_UNUSED(fetched);
        if (!self)
            co_return;
    }
    QPointer<OrderDetailsController> details = m_details;
    const Session *auth = runController<Session>();
    const bool loggedIn = auth && auth->isLoggedIn();
    // A guest goes through tracking in every case; a logged-in customer only when the page was
    // opened with fromTrack.
    const bool viaTracking = !loggedIn || m_args.fromTrack;
    const QString phone = m_args.phone.value_or(QString()).trimmed();
    // No order, or a tracking call without the phone it needs: nothing to ask for.
    if (!details || m_args.orderId <= 0 || (viaTracking && phone.isEmpty())) {
        m_running = false;
        redraw();
        Q_EMIT loaded();
        co_return;
    }
    m_opening = details->openOrder(m_args.orderId);
    m_opened = true;
    // With no drawn version the next redraw in the shown state rebuilds the sections, whatever
    // version the controller reports.
    m_drawnVersion.reset();
    // rebuildContent() only ever lowers this flag, so it has to be raised again for each load;
    // otherwise one non-physical line of an earlier order would still count.
    details->isAllPhysical = true;
    const bool held = co_await details->loadOrder(m_opening, m_args.orderId, viaTracking, phone);
    Q_UNUSED(held);
    // The controller's answer may come after the page was deleted, so the members below are
    // reached only when it still exists.
    if (!self)
        co_return;
    m_running = false;
    redraw();
    Q_EMIT loaded();
}

void OrderDetailsScreen::redraw()
{
    const State now = state();
    m_status->setShown(now == State::shown);
    if (now != State::shown) {
        m_states->setCurrentIndex(now == State::loading ? loadingPage : failedPage);
        // A set version means that sections stand in the column. They go as soon as the order is
        // no longer shown, and repeated redraws in the loading or failed state find nothing to
        // clear.
        if (m_drawnVersion) {
            clearContent();
            m_drawnVersion.reset();
        }
        return;
    }
    // An empty optional differs from every number, so the first redraw in the shown state always
    // builds.
    if (m_drawnVersion != m_details->version())
        rebuildContent();
    m_states->setCurrentIndex(orderPage);
    // The button is null for a till order. The loading state is written on each redraw because
    // sections kept for the same version are not rebuilt.
    if (m_invoiceButton)
        m_invoiceButton->setLoading(m_details->isInvoiceLoading);
}

void OrderDetailsScreen::clearContent()
{
    for (QWidget *child : m_content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
    LayoutItems::clear(m_column);
    // The getters hand these pointers out and redraw() tests m_invoiceButton, so none may keep
    // pointing at a removed section. Optional sections also rely on it: without a note or a
    // delivery, their pointer simply stays null.
    m_invoiceRow = nullptr;
    m_invoiceLabel = nullptr;
    m_invoiceButton = nullptr;
    m_address = nullptr;
    m_note = nullptr;
    m_seller = nullptr;
    m_linesSlot = nullptr;
    m_amounts = nullptr;
    m_delivery = nullptr;
    m_photosTitle = nullptr;
    m_photos.clear();
    m_payment = nullptr;
    m_actions = nullptr;
}

void OrderDetailsScreen::rebuildContent()
{
    // Read before the content is cleared, since an emptied column shortens the scroll range and
    // would pull the value down.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    clearContent();
    m_drawnVersion = m_details->version();
    // Both dereferences rest on the caller: redraw() comes here only in the shown state, when the
    // controller holds this order.
    const std::vector<OrderDetailsModel> &lines = *m_details->orderDetails;
    const Orders &order = *m_details->orders;
    // A line that is not a physical good has no shipping address to show.
    for (const OrderDetailsModel &line : lines)
        if (line.isNonPhysical())
            m_details->isAllPhysical = false;

    m_invoiceRow = buildInvoiceRow(order);
    m_column->addWidget(m_invoiceRow);
    m_address = new ShippingAndBillingWidget(m_details, [this] { askForInvoice(); });
    m_column->addWidget(m_address);
    if (order.order_note) {
        auto *card = new DetailsCard;
        auto *noteColumn = new QVBoxLayout(card);
        noteColumn->setContentsMargins(16, 12, 16, 14);
        // The label renders rich text, so the customer's note is escaped and its markup appears as
        // plain characters. The arg call with two strings fills both places in one pass, so a note
        // containing "%1" is left as written.
        m_note = new QLabel(QStringLiteral("<b>%1 : </b>%2")
                                .arg(getTranslated("order_note").toHtmlEscaped(),
                                     TextDirection::isolate(*order.order_note).toHtmlEscaped()));
        m_note->setObjectName(QStringLiteral("orderNote"));
        m_note->setTextFormat(Qt::RichText);
        m_note->setWordWrap(true);
        m_note->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
        noteColumn->addWidget(m_note);
        m_column->addWidget(card);
    }
    m_seller = new SellerSectionWidget(m_details);
    m_column->addWidget(m_seller);
    const std::function<QWidget *(OrderDetailsScreen *)> &section = linesSection();
    // A builder may also return null; like a missing builder, that leaves a slot of height 0, so
    // linesSlot() has a widget whenever the order is drawn.
    m_linesSlot = section ? section(this) : nullptr;
    if (!m_linesSlot) {
        m_linesSlot = new QWidget;
        m_linesSlot->setFixedHeight(0);
    }
    m_linesSlot->setObjectName(QStringLiteral("orderLinesSlot"));
    m_column->addWidget(m_linesSlot);
    m_amounts = new OrderAmountCalculation(OrderDetailsAmounts::of(m_details->orderDetails, m_details->orders),
                                           m_details->orders);
    m_column->addWidget(m_amounts);
    // A delivery man takes precedence over a delivery service name; with neither, no delivery
    // section is added.
    if (order.delivery_man)
        m_delivery = new DeliveryManWidget(*order.delivery_man);
    else if (order.delivery_service_name)
        m_delivery = new ShippingInfoWidget(order);
    if (m_delivery)
        m_column->addWidget(m_delivery);
    // Only the first line is looked at for delivery photos; without lines, or with an empty list
    // there, the card is left out.
    if (!lines.empty() && lines.front().verification_images && !lines.front().verification_images->empty())
        m_column->addWidget(buildPhotos(lines.front(), order));
    m_payment = new PaymentInfoWidget(order);
    m_column->addWidget(m_payment);
    m_actions = new CancelAndSupportWidget(m_details->orders);
    m_column->addWidget(m_actions);
    m_column->addStretch(1);
    // Drawn anew (a review sent, a refund asked): the customer stays where they were.
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // Queued because the scroll range does not cover the new sections until they are laid out, and
    // setValue clamps to the range: 600 set while the maximum is 0 would become 0. With the bar as
    // context object, the call is dropped if the bar is destroyed first.
    QMetaObject::invokeMethod(bar, [bar, scrolled] { bar->setValue(scrolled); }, Qt::QueuedConnection);
}

QWidget *OrderDetailsScreen::buildInvoiceRow(const Orders &order)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("invoiceRow"));
    // A till order's invoice button stands with its address block.
    if (order.isPos()) {
        // The empty row keeps invoiceRow() non-null, while the label and the button stay null.
        row->setFixedHeight(0);
        return row;
    }
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(12);
    const ConfigModel *config = m_splash && m_splash->configModel ? &*m_splash->configModel : nullptr;
    m_invoiceLabel = new QLabel;
    m_invoiceLabel->setObjectName(QStringLiteral("invoiceLabel"));
    m_invoiceLabel->setWordWrap(true);
    m_invoiceLabel->setTextFormat(Qt::RichText);
    m_invoiceLabel->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    // With order verification switched on in the configuration the label shows the order's code,
    // empty when it has none; otherwise it is the plain download text. The invoice button stands
    // beside it in both cases.
    if (config && config->order_verification == 1) {
        m_invoiceLabel->setText(QStringLiteral("%1 : <span style=\"color:%2\">%3</span>")
                                    .arg(getTranslated("order_verification_code").toHtmlEscaped(),
                                         WidgetStyle::primary(this).name(),
                                         leftToRight(order.verification_code.value_or(QString())).toHtmlEscaped()));
    } else {
        m_invoiceLabel->setText(getTranslated("download_invoice").toHtmlEscaped());
    }
    m_invoiceButton = new InvoiceButton;
    m_invoiceButton->setLoading(m_details->isInvoiceLoading);
    connect(m_invoiceButton, &QAbstractButton::clicked, this, &OrderDetailsScreen::askForInvoice);
    layout->addWidget(m_invoiceLabel, 1);
    layout->addWidget(m_invoiceButton);
    return row;
}

QWidget *OrderDetailsScreen::buildPhotos(const OrderDetailsModel &first, const Orders &order)
{
    auto *card = new DetailsCard;
    card->setObjectName(QStringLiteral("deliveryPhotos"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    // Without a delivery man on the order the name is empty and the title ends after its fixed
    // words.
    const QString name = order.delivery_man ? DeliveryManWidget::fullName(*order.delivery_man) : QString();
    m_photosTitle = new QLabel(getTranslated("picture_uploaded_by") + QLatin1Char(' ') + TextDirection::isolate(name));
    m_photosTitle->setObjectName(QStringLiteral("photosTitle"));
    m_photosTitle->setWordWrap(true);
    m_photosTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    column->addWidget(m_photosTitle);
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (const VerificationImages &image : *first.verification_images) {
        const QString address = image.image_full_url ? image.image_full_url->pathOrEmpty() : QString();
        auto *photo = new CustomImageWidget(
            address, CustomImageWidget::Params{.height = kPhoto, .width = kPhoto, .fit = ImageFit::cover, .radius = 8});
        photo->setObjectName(QStringLiteral("deliveryPhoto"));
        photo->setFixedSize(kPhoto, kPhoto);
        photo->setCursor(Qt::PointingHandCursor);
        // Clicks on a photo are picked up in eventFilter(), which recognises it by its entry in
        // m_photos.
        photo->installEventFilter(this);
        row->addWidget(photo);
        m_photos << photo;
    }
    row->addStretch(1);
    auto *scroller = plainScrollArea(strip);
    // 88 for a photo plus 4 gives 92. The vertical bar is off, so the strip moves only sideways
    // when the photos are wider than the card.
    scroller->setFixedHeight(kPhoto + 4);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    column->addWidget(scroller);
    return card;
}

bool OrderDetailsScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The image opens on release, and only with the pointer still over the photo, so pressing and
    // then dragging away cancels. The event is passed on to the base class in either case.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *photo = qobject_cast<CustomImageWidget *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (photo && m_photos.contains(photo) && mouse->button() == Qt::LeftButton
            && photo->rect().contains(mouse->position().toPoint()))
            ImageDialog::open(photo->image(), this);
    }
    return QWidget::eventFilter(watched, event);
}

void OrderDetailsScreen::askForInvoice()
{
    // The row's button and the address section both lead here, so the check for a running request
    // covers the two. The order can also be gone, or have no id, by the time of the click.
    if (!m_details || !m_details->orders || !m_details->orders->id || m_details->isInvoiceLoading)
        return;
    fireAndForget(m_details->getOrderInvoice(QString::number(*m_details->orders->id)), "Order invoice");
}

void OrderDetailsScreen::leave()
{
    Navigator *nav = navigator();
    if (!nav)
        return;
    // A page opened from a notification goes to the dashboard even when other pages lie beneath
    // it; any other page does so only when it cannot be popped.
    if (m_args.fromNotification || !nav->canPop())
        StartRoutes::openDashBoardAsOnlyPage(nav);
    else
        nav->pop(); // deletes this page later, which ends its opening
}

bool OrderDetailsScreen::handleBack()
{
    Navigator *nav = navigator();
    // Alone on the window: back has nowhere to go and leaves the page as it is (the app
    // bar's back still leads to the dashboard).
    if (!nav || !nav->canPop())
        return true;
    // Reached only with a page beneath, so leave() pops, or opens the dashboard for a page from a
    // notification.
    leave();
    return true;
}

#include "moc_order_details_screen.cpp"
