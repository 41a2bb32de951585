/*
 * Draws the cart page: placeholder, empty view or list of shop groups, over a bottom bar with the
 * total and the checkout button. Changes signalled by the cart, shipping and configuration
 * controllers lead to redraw(), at once when the page is visible and at its next show otherwise.
 * redraw() takes a new CartSummary from CartRules, compares each group with the snapshot it was
 * last drawn from, and keeps the widgets that still fit. Positions in the summary index the
 * controller's cartList, so m_summary must be renewed before any part is built from it.
 */
#include "features/cart/screens/cart_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/overlay_route.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/pull_to_refresh.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/shrink_to_fit_label.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/widget_style.h"
#include "core/config/shop_configuration.h"
#include "core/session/session.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/widgets/cart_group_widget.h"
#include "features/cart/widgets/cart_page_shimmer_widget.h"
#include "features/cart/widgets/cart_selection.h"
#include "features/cart/widgets/cart_total_summary_widget.h"
#include "features/cart/widgets/cart_widget.h"
#include "features/checkout/checkout_routes.h"
#include "features/shipping/shipping_routes.h"
#include "helper/date_converter.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"
#include "helper/text_direction.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// One value for all cart screens; a change through setFlashDuration() counts from the next flash
// on.
std::chrono::milliseconds g_flashDuration{500};

// The label wraps by default, so callers that need one line turn that off afterwards. Without a
// colour its palette is left alone and follows the theme. It has no parent until a layout takes
// it.
QLabel *textLabel(const QString &text, const char *objectName, int size, std::optional<QColor> color = std::nullopt,
                  QFont::Weight weight = QFont::Normal)
{
    auto *label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFont(WidgetStyle::font(size, weight));
    label->setWordWrap(true);
    if (color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *color);
        label->setPalette(palette);
    }
    return label;
}

// A row that acts on a click: the shipping choosers.
class ClickableRow final : public QWidget
{
public:
    explicit ClickableRow(std::function<void()> onClick) : m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        // Key presses arrive only with the focus, which the row takes by Tab or by click.
        setFocusPolicy(Qt::StrongFocus);
    }
    void click()
    {
        if (m_onClick)
            m_onClick();
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Letting go outside the row cancels the click, as with a button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            click();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            click();
        else
            QWidget::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(WidgetStyle::dividerColor(this), 1));
        p.setBrush(Qt::NoBrush);
        // Half a pixel inwards puts the one-pixel pen on pixel centres and keeps the whole line
        // inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }

private:
    std::function<void()> m_onClick;
};

// A card colour a grey at 15 % lies over, as the eye sees it.
QColor over(const QColor &base, const QColor &tint)
{
    // Plain alpha blending per channel onto an opaque result; the base's own alpha is not read.
    // White (1.0) under black at alpha 6 of 255 becomes about 0.976.
    const qreal a = tint.alphaF();
    return QColor::fromRgbF(base.redF() * (1 - a) + tint.redF() * a, base.greenF() * (1 - a) + tint.greenF() * a,
                            base.blueF() * (1 - a) + tint.blueF() * a);
}

QColor flashGrey()
{
    QColor grey(Qt::gray);
    grey.setAlphaF(0.15);
    return grey;
}

} // namespace

void CartScreen::setFlashDuration(std::chrono::milliseconds duration) { g_flashDuration = duration; }

// Builds the fixed frame of the page once; groups, tiles and the in-house row are filled in later
// by redraw(). Any of the three controllers may be null, so their signals are connected only when
// they exist.
CartScreen::CartScreen(const CartArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_cart(runController<CartController>()),
      m_shipping(ShippingFeature::run()), m_splash(runController<ShopConfiguration>()),
      m_pull(new PullToRefresh(this, [this] { return reload(); })),
      m_stack(new QStackedWidget), m_shimmer(new CartPageShimmerWidget),
      m_empty(new NoInternetOrDataScreenWidget(QStringLiteral("no_product_in_cart"),
                                               QStringLiteral("assets/images/empty_cart.png"), true)),
      m_scroll(new QScrollArea), m_listBox(new QWidget), m_bottomBar(new QWidget),
      m_total(new CartTotalSummaryWidget(QString(), QString(), QString())), m_checkout(new CustomButton)
{
    setObjectName(QStringLiteral("CartScreen"));
    // The card colour stands for "no flash": changeColor() and reBackColor() compare against it to
    // tell which way to switch.
    m_attentionColor = WidgetStyle::cardColor(this);
    m_flashTimer.setSingleShot(true);
    connect(&m_flashTimer, &QTimer::timeout, this, &CartScreen::reBackColor);

    m_appBar = new CustomAppBar(CustomAppBar::Params{.isBackButtonExist = m_args.showBackButton,
                                                     .showResetIcon = true,
                                                     .reset = m_pull->button()});

    auto *shimmerArea = new QScrollArea;
    shimmerArea->setWidget(m_shimmer);
    shimmerArea->setWidgetResizable(true);
    shimmerArea->setFrameShape(QFrame::NoFrame);
    shimmerArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shimmerArea->viewport()->setAutoFillBackground(false);

    m_listBox->setAutoFillBackground(false);
    auto *listColumn = new QVBoxLayout(m_listBox);
    listColumn->setContentsMargins(12, 12, 12, 12);
    listColumn->setSpacing(12);
    // Groups have a layout of their own, so a tile's index in it equals its group's index in the
    // summary. The in-house row sits in a second holder below and can be exchanged without
    // shifting the groups.
    m_groupLayout = new QVBoxLayout;
    m_groupLayout->setSpacing(12);
    listColumn->addLayout(m_groupLayout);
    m_inHouseHolder = new QVBoxLayout;
    listColumn->addLayout(m_inHouseHolder);
    listColumn->addStretch(1);
    m_scroll->setObjectName(QStringLiteral("cartScroll"));
    m_scroll->setWidget(m_listBox);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_pull->attach(m_scroll);

    // The order of these three pages has to match the values of State, because redraw() casts the
    // state to the stack's index.
    m_stack->addWidget(shimmerArea);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_scroll);

    m_bottomBar->setObjectName(QStringLiteral("cartBottomBar"));
    m_checkout->setObjectName(QStringLiteral("checkoutButton"));
    m_checkout->setOnTap([this] { checkout(); });
    auto *bar = new QVBoxLayout(m_bottomBar);
    bar->setContentsMargins(16, 10, 16, 12);
    bar->setSpacing(10);
    bar->addWidget(m_total);
    bar->addWidget(m_checkout);
    keepClearOfToasts(m_bottomBar);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_stack, 1);
    column->addWidget(m_bottomBar);
    ReadablePage::layOut(this, m_appBar, body);

    if (m_cart)
        connect(m_cart, &ChangeNotifier::changed, this, &CartScreen::redrawWhenShown);
    if (m_shipping)
        connect(m_shipping, &ChangeNotifier::changed, this, &CartScreen::redrawWhenShown);
    if (m_splash)
        connect(m_splash, &ChangeNotifier::changed, this, &CartScreen::redrawWhenShown);
    // A page not on show redraws when it shows again, but its amounts (the tiles' and
    // the total) follow the currency at once.
    ShownAmounts::follow(m_total, [this] { m_total->amountLabel()->setText(totalText()); });
    // A sign-in or sign-out under the page turns its refresh on or off.
    if (Session *auth = runController<Session>())
        connect(auth, &ChangeNotifier::changed, this, &CartScreen::updateRefreshable);
    // Writes the texts and does the first redraw(), so it must come after every widget used there
    // has been made.
    retranslate();
}

CartScreen::~CartScreen() = default;

bool CartScreen::isSignedIn() const
{
    const Session *auth = runController<Session>();
    return auth && auth->isLoggedIn();
}

void CartScreen::updateRefreshable()
{
    // The cart refreshes for a customer only.
    const bool customer = isSignedIn();
    if (m_pull->isEnabled() != customer)
        m_pull->setEnabled(customer);
    m_pull->button()->setVisible(customer);
}

// Nothing is stored here: redraw() keeps the result in m_summary, while checkout() uses a new one
// of its own. The static empty list stands in for the cart when there is no controller.
CartSummary CartScreen::evaluate() const
{
    static const std::vector<CartModel> none;
    const ConfigModel *config = m_splash && m_splash->configModel ? &*m_splash->configModel : nullptr;
    return CartRules::evaluate(m_cart ? m_cart->cartList : none,
                               ShippingFeature::chosenMethods(m_shipping), ShippingFeature::offeredMethods(m_shipping),
                               CartConfig::of(config),
                               isSignedIn(), DateConverter::now());
}

CartScreen::State CartScreen::state() const
{
    // Lines already held win over loading, so a reload leaves the list on screen instead of
    // swapping it for the placeholder.
    if (m_cart && !m_cart->cartList.empty())
        return State::list;
    // Nothing held yet: the placeholder until the screen's load has answered.
    const bool loading = !m_shownOnce || m_opening || (m_cart && m_cart->isLoading);
    // Without a cart controller nothing can be loading, and the page shows as empty.
    return m_cart && loading ? State::loading : State::empty;
}

// Both signs are needed: the arguments ask for no back button, and no navigator route name belongs
// to this page.
bool CartScreen::isTab() const { return !m_args.showBackButton && Navigator::routeNameOf(this).isEmpty(); }

void CartScreen::redrawWhenShown()
{
    // A page not on show (the dashboard's cart tab under a cart opened as a page of its
    // own) draws what changed when it shows again, not sixty tiles at every change.
    if (!isVisible()) {
        m_redrawWhenShown = true;
        return;
    }
    redraw();
}

void CartScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Comes before the test for spontaneous events, so changes that were put off are drawn however
    // the page became visible.
    if (m_redrawWhenShown) {
        m_redrawWhenShown = false;
        redraw();
    }
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. They must not load the cart again.
    if (event->spontaneous())
        return;
    // A cart that is a page of its own has a way back, whatever it was opened with; the
    // dashboard's tab has none.
    m_appBar->backButton()->setVisible(!isTab());
    // A page loads once per opening; the kept tab each time it is shown again.
    if (m_shownOnce && !isTab())
        return;
    m_shownOnce = true;
    fireAndForget(open(), "Open the cart");
}

// Loads the cart and then the shipping methods that fit the configuration. The page or the
// controller may be destroyed while the load is awaited, so both are held by QPointer and tested
// before any member is touched again.
QCoro::Task<void> CartScreen::open()
{
    QPointer<CartScreen> self(this);
    QPointer<CartController> cart = m_cart;
    if (!cart)
        co_return;
    // While this is set, state() shows the placeholder for a cart without lines, and
    // fetchSellerWiseWhenAsked() holds back.
    m_opening = true;
    redraw();
    ApiResponse loaded = co_await cart->getCartData(true);
    Q_UNUSED(loaded);
    if (!self || !cart)
        co_return;
    m_opening = false;
    cart->setCartData();
    // The load's own redraw came before the flag was raised: this one asks for the
    // seller-wise methods.
    redraw();
    const ConfigModel *config = m_splash && m_splash->configModel ? &*m_splash->configModel : nullptr;
    QPointer<ChangeNotifier> shipping = m_shipping;
    // Seller-wise methods are asked for by the redraw() above instead. No member is used after
    // this wait, so no further test is needed. Without a configuration sellerWise() is false and
    // the in-house load runs.
    if (shipping && !CartConfig::of(config).sellerWise())
        co_await ShippingFeature::loadInHouse(shipping);
}

// Brings the pull's enabled state up to date with the sign-in first, so that the refresh starts
// from the current customer state.
QCoro::Task<void> CartScreen::refresh()
{
    updateRefreshable();
    return m_pull->refresh();
}

QToolButton *CartScreen::refreshButton() const { return m_pull->button(); }

QCoro::Task<void> CartScreen::reload()
{
    QPointer<CartController> cart = m_cart;
    // A guest's cart is not pulled again.
    if (!cart || !isSignedIn())
        co_return;
    ApiResponse loaded = co_await cart->getCartData(true);
    Q_UNUSED(loaded);
}

// Runs at the end of every redraw() and does nothing unless the cart controller has a fetch
// pending, the first load is over and the shop ships seller-wise.
void CartScreen::fetchSellerWiseWhenAsked()
{
    const ConfigModel *config = m_splash && m_splash->configModel ? &*m_splash->configModel : nullptr;
    // Not before the screen's own load has brought the cart it asks them for.
    if (!m_cart || !m_shipping || !m_cart->shippingFetchPending || !m_shownOnce || m_opening
        || !CartConfig::of(config).sellerWise())
        return;
    // The lines are copied group by group, since the load goes on after this method has returned
    // and the cart may change meanwhile. The positions are valid because redraw() has just renewed
    // m_summary from the same list.
    std::vector<std::vector<CartModel>> groups;
    for (const CartGroup &group : m_summary.groups) {
        std::vector<CartModel> lines;
        for (const int position : group.positions)
            lines.push_back(m_cart->cartList[size_t(position)]);
        groups.push_back(std::move(lines));
    }
    fireAndForget(ShippingFeature::loadSellerWise(m_shipping, std::move(groups)), "Seller-wise shipping methods");
}

// Brings the page in line with the controllers while keeping as many widgets as it can. A group
// whose snapshot is equal is left alone, one with the same lines is patched by
// replaceChangedLines(), and anything else gets a new body. Tiles of groups that are gone are
// removed at the end.
void CartScreen::redraw()
{
    m_summary = evaluate();
    const State now = state();
    m_stack->setCurrentIndex(int(now));
    m_bottomBar->setVisible(now == State::list);
    updateRefreshable();

    // A body kept for the same lines keeps only amounts written the way they are written
    // now: one drawn another way (a currency chosen, the shop's rates or decimals changed)
    // has them written again in place, which keeps the tiles and the list's place where
    // building the bodies anew would not.
    const AmountsFormat amountsFormat = m_splash ? m_splash->amountsFormat() : AmountsFormat();
    if (amountsFormat != m_shownAmountsFormat) {
        m_shownAmountsFormat = amountsFormat;
        ShownAmounts::rewriteUnder(m_listBox);
    }
    // A body shown lays the list out at once, at the list's height of before: every group
    // would be squeezed, then stretched back once the scroll area grows the list (every
    // tile laid out twice for each body). The list waits until the content has grown.
    QLayout *list = m_listBox->layout();
    list->setEnabled(false);
    // The tiles stay by group (their colours move); what is inside them is drawn anew
    // when it changed.
    QList<CartGroupWidget *> kept;
    QList<CartGroupWidget *> rebuilt;
    std::vector<std::optional<GroupShown>> shown;
    for (size_t i = 0; i < m_summary.groups.size(); ++i) {
        const CartGroup &group = m_summary.groups[i];
        CartGroupWidget *tile = nullptr;
        qsizetype found = -1;
        // Tiles are matched by group id and not by place, so a group that moved takes its tile
        // along. The index found also finds its snapshot, as m_groupTiles and m_shownGroups run in
        // parallel.
        for (qsizetype j = 0; j < m_groupTiles.size(); ++j) {
            CartGroupWidget *old = m_groupTiles[j];
            if (old->cartGroupId() == group.cartGroupId && !kept.contains(old)) {
                tile = old;
                found = j;
            }
        }
        if (!tile)
            tile = new CartGroupWidget(group.cartGroupId);
        // A new tile has index -1 and is inserted here too. When A, B, C becomes C, A, B, only C
        // is moved: after that A and B already stand at 1 and 2.
        if (m_groupLayout->indexOf(tile) != int(i)) {
            m_groupLayout->removeWidget(tile);
            m_groupLayout->insertWidget(int(i), tile);
        }
        GroupShown now = shownOf(group);
        // Null for a new tile, and an empty optional after forgetShownGroups(); both count as
        // changed and lead to a full body.
        const std::optional<GroupShown> *before =
            found >= 0 && size_t(found) < m_shownGroups.size() ? &m_shownGroups[size_t(found)] : nullptr;
        const bool same = before && *before == now;
        if (!same) {
            // A line's quantity, price or flags changed: its tile alone is drawn anew.
            if (!(before && *before && replaceChangedLines(tile, **before, now)))
                tile->setBody(groupBody(group, int(i)));
            rebuilt << tile;
        }
        tile->show();
        kept << tile;
        shown.push_back(std::move(now));
    }
    for (CartGroupWidget *old : std::as_const(m_groupTiles)) {
        if (!kept.contains(old)) {
            // Hidden with the focus inside, it would hand the focus on along the chain
            // and the list would scroll to whoever took it.
            const QWidget *focused = QApplication::focusWidget();
            if (focused && (focused == old || old->isAncestorOf(focused)))
                m_listBox->setFocus(Qt::OtherFocusReason);
            m_groupLayout->removeWidget(old);
            old->hide();
            // Deleted only once the event loop turns, because a widget inside the tile may have
            // set off this redraw and still be on the call stack.
            old->deleteLater();
        }
    }
    // Both lists are replaced together, so that index j means the same group in each at the next
    // redraw.
    m_groupTiles = kept;
    m_shownGroups = std::move(shown);
    list->setEnabled(true);
    if (!rebuilt.isEmpty()) {
        // The tiles' new heights, up to the scroll area's content, which grows now.
        for (CartGroupWidget *tile : std::as_const(rebuilt))
            tile->updateGeometry();
        // Sent directly instead of posted, so that the scroll area resizes its content before the
        // list is laid out below.
        QEvent grow(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(m_scroll, &grow);
    }
    list->activate();
    // Colours are set for the kept tiles as well: a group's place or its attention flag can change
    // while its body stays.
    applyTileColours();
    updateInHouseRow();

    m_total->setTexts(getTranslated("total_price"), getTranslated("inc_vat_tax"), totalText());
    // Last, so that a redraw it may set off at once finds the tiles and their snapshots already in
    // step.
    fetchSellerWiseWhenAsked();
}

// Reads m_summary, so between redraws a change of currency rewrites the same total in the new
// format.
QString CartScreen::totalText() const { return PriceConverter::convertPrice(m_summary.total()); }

// Takes a snapshot of what a group's body is drawn from. The lines are copied, because the
// controller's list changes in place and the next redraw needs the old values to compare with.
CartScreen::GroupShown CartScreen::shownOf(const CartGroup &group) const
{
    GroupShown shown;
    shown.group = group;
    for (const int position : group.positions)
        shown.lines.push_back(m_cart->cartList[size_t(position)]);
    // The chosen method as groupHeader and groupBody find it.
    if (group.offersMethodChoice && m_shipping) {
        const ShippingModel *entry = CartRules::entryFor(ShippingFeature::offeredMethods(m_shipping), group.cartGroupId);
        const ShippingMethodModel *method =
            entry && !ShippingFeature::chosenMethods(m_shipping).empty() ? entry->chosenMethod() : nullptr;
        if (method) {
            shown.methodChosen = true;
            shown.methodTitle = method->title.value_or(QString());
            shown.methodCost = method->cost;
            shown.methodDuration = method->duration.value_or(QString());
        }
    }
    return shown;
}

// True when the same line ids stand at the same cart positions; quantities, prices and flags may
// differ. Only then can the existing tiles be matched one to one with the new lines.
bool CartScreen::GroupShown::sameLinesAs(const GroupShown &other) const
{
    if (lines.size() != other.lines.size() || lines.empty() || group.cartGroupId != other.group.cartGroupId
        || group.positions != other.group.positions)
        return false;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].id != other.lines[i].id)
            return false;
    return true;
}

// Decides whether the header, the warnings and the free-delivery row can stay. It has to cover
// whatever aroundParts() and groupHeader() read: a value shown there but not compared here would
// stay outdated on screen. The group's amount is not compared, because none of those parts prints
// it.
bool CartScreen::GroupShown::sameAround(const GroupShown &other) const
{
    if (lines.size() != other.lines.size() || lines.empty() || methodChosen != other.methodChosen
        || methodTitle != other.methodTitle || methodCost != other.methodCost || methodDuration != other.methodDuration)
        return false;
    // What the header, the warnings and the free-delivery row show.
    const CartGroup &a = group;
    const CartGroup &b = other.group;
    if (a.cartGroupId != b.cartGroupId || a.positions != b.positions || a.isGroupChecked != b.isGroupChecked
        || a.minimum != b.minimum || a.failsMinimum != b.failsMinimum || a.closed != b.closed
        || a.offersMethodChoice != b.offersMethodChoice || a.showsFreeDelivery != b.showsFreeDelivery)
        return false;
    const CartModel &head = lines.front();
    const CartModel &otherHead = other.lines.front();
    if (head.shop_info != otherHead.shop_info || head.free_delivery_order_amount != otherHead.free_delivery_order_amount)
        return false;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].id != other.lines[i].id)
            return false;
    return true;
}

// Updates a group's existing body in place. It returns false, before anything has been touched,
// when the body does not fit the lines; redraw() then builds a new one.
bool CartScreen::replaceChangedLines(CartGroupWidget *tile, const GroupShown &before, const GroupShown &now)
{
    QWidget *body = tile->body();
    if (!body || !body->layout() || !now.sameLinesAs(before))
        return false;
    const QList<CartWidget *> tiles = tilesOf(body);
    if (size_t(tiles.size()) != now.lines.size())
        return false;
    // The cast relies on groupBody() giving every body a vertical box layout.
    auto *column = static_cast<QBoxLayout *>(body->layout());
    // The body waits for the list, as the list waits for the scroll area (redraw).
    column->setEnabled(false);
    // A new header or shipping choice: the parts around the tiles are made anew, the
    // tiles stay.
    if (!now.sameAround(before))
        replaceAround(body, now.group);
    for (size_t i = 0; i < now.lines.size(); ++i) {
        if (now.lines[i] == before.lines[i])
            continue;
        CartWidget *old = tiles[qsizetype(i)];
        // A quantity change (or one on its way) changes the tile in place.
        if (old->takeLine(now.lines[i], now.group.positions[i]))
            continue;
        auto *line = new CartWidget(now.lines[i], now.group.positions[i]);
        // The new tile goes in before the old one is taken out, so the old index is still good.
        // With the old tile at 2, the new one takes 2, the old one slides to 3 and is then
        // removed.
        column->insertWidget(column->indexOf(old), line);
        column->removeWidget(old);
        line->show();
        // Hidden with the focus inside, the old tile would hand the focus on along the
        // chain and the list would scroll to whoever took it: the line's new tile keeps it.
        const QWidget *focused = QApplication::focusWidget();
        if (focused && (focused == old || old->isAncestorOf(focused)))
            line->setFocus(Qt::OtherFocusReason);
        // The old one goes once the event loop turns: it may be handling the click
        // that caused this redraw.
        old->hide();
        old->deleteLater();
    }
    // Turned on again only after all lines are done, so the body is laid out once and not once per
    // changed tile.
    column->setEnabled(true);
    body->updateGeometry();
    return true;
}

// Goes through the layout and not through the child widgets: a replaced tile that still waits for
// its deletion is a child but no longer in the layout. The order is therefore the order on screen.
QList<CartWidget *> CartScreen::tilesOf(QWidget *body)
{
    QList<CartWidget *> tiles;
    QLayout *column = body ? body->layout() : nullptr;
    for (int i = 0; column && i < column->count(); ++i)
        if (auto *line = qobject_cast<CartWidget *>(column->itemAt(i)->widget()))
            tiles << line;
    return tiles;
}

// Empties the snapshots but keeps their number, so the indexes still match the tiles. The next
// redraw() then finds no group equal and builds every body anew, which is needed when texts or
// colours changed but the data did not.
void CartScreen::forgetShownGroups()
{
    for (std::optional<GroupShown> &shown : m_shownGroups)
        shown.reset();
}

QWidget *CartScreen::groupHeader(const CartGroup &group)
{
    const CartModel &head = m_cart->cartList[size_t(group.head())];
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("groupHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    auto *box = new ReportingCheckBox;
    box->setObjectName(QStringLiteral("groupCheckBox"));
    box->setChecked(group.isGroupChecked);
    box->setCursor(Qt::PointingHandCursor);
    // The ids and the target state are fixed when the header is built. That holds because
    // sameAround() compares the line ids and the group's checked state, so a change in either
    // makes a new header. Lines without an id cannot be sent and are left out.
    std::vector<qint64> ids;
    for (const int position : group.positions) {
        if (const std::optional<qint64> id = m_cart->cartList[size_t(position)].id)
            ids.push_back(*id);
    }
    // A partly checked group becomes all checked.
    const bool check = !group.isGroupChecked;
    // clicked comes from the user's action only; setting the box from code does not send a
    // selection.
    connect(box, &QCheckBox::clicked, this, [this, ids, check] { CartSelection::send(this, ids, check); });
    row->addWidget(box);

    auto *name = new ElidedLabel;
    name->setObjectName(QStringLiteral("shopName"));
    name->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    name->setText(head.shop_info.value_or(QString()));
    name->setMinimumWidth(40);
    // The name takes what it needs (cut when the row is short); the count follows it.
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(name);
    auto *count = textLabel(QStringLiteral("(%1)").arg(group.positions.size()), "lineCount", WidgetStyle::fontSizeDefault(),
                            WidgetStyle::hintColor(this));
    count->setWordWrap(false);
    row->addWidget(count);

    if (group.closed) {
        auto *closed = new QToolButton;
        closed->setObjectName(QStringLiteral("closedMark"));
        closed->setAutoRaise(true);
        closed->setIcon(MaterialIcons::icon(QStringLiteral("error_outline"), ColorResources::getYellow(), 20));
        closed->setIconSize({20, 20});
        closed->setToolTip(getTranslated("store_is_closed"));
        closed->setCursor(Qt::PointingHandCursor);
        // A tooltip normally needs a hovering pointer; this shows it on a click or tap as well.
        // The button is the connection's context, so the connection ends with it.
        connect(closed, &QToolButton::clicked, closed, [closed] {
            QToolTip::showText(closed->mapToGlobal(QPoint(0, closed->height())), closed->toolTip(), closed);
        });
        row->addWidget(closed);
    }
    row->addStretch(1);

    if (group.offersMethodChoice) {
        const ShippingModel *entry =
            m_shipping ? CartRules::entryFor(ShippingFeature::offeredMethods(m_shipping), group.cartGroupId) : nullptr;
        // The entry's choice is read only when the controller also lists chosen methods; shownOf()
        // and aroundParts() use the same test, and the three have to agree.
        const ShippingMethodModel *method = entry && m_shipping && !ShippingFeature::chosenMethods(m_shipping).empty()
                                                ? entry->chosenMethod()
                                                : nullptr;
        row->addWidget(methodChooser(group.cartGroupId, method ? method->title.value_or(QString()) : QString(),
                                     "shippingChooser"));
    }
    return header;
}

// Shows the chosen title, or an icon with a prompt when the title is empty, which also covers a
// chosen method without a title. The group id is captured by copy, because the group it came from
// is replaced at the next redraw.
QWidget *CartScreen::methodChooser(const QString &cartGroupId, const QString &chosenTitle, const char *objectName)
{
    auto *chooser = new ClickableRow([this, cartGroupId] { openShippingSheet(cartGroupId); });
    chooser->setObjectName(QString::fromLatin1(objectName));
    auto *row = new QHBoxLayout(chooser);
    row->setContentsMargins(8, 4, 6, 4);
    row->setSpacing(6);
    if (chosenTitle.isEmpty()) {
        row->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/delivery.png"), {.height = 22, .width = 22}));
        row->addWidget(textLabel(getTranslated("choose_shipping"), "chooserText", WidgetStyle::fontSizeSmall(),
                                 WidgetStyle::primary(this), QFont::Medium));
    } else {
        auto *title = new ElidedLabel;
        title->setObjectName(QStringLiteral("chooserText"));
        title->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Medium));
        title->setText(chosenTitle);
        title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        title->setMinimumWidth(60);
        row->addWidget(title);
    }
    auto *arrow = new QLabel;
    arrow->setPixmap(MaterialIcons::pixmap(QStringLiteral("expand_more"), 18, WidgetStyle::textColor(this),
                                           devicePixelRatioF()));
    row->addWidget(arrow);
    // The limit leaves room in the header for the shop's name beside a long method title.
    chooser->setMaximumWidth(260);
    return chooser;
}

QWidget *CartScreen::freeDeliveryRow(const CartGroup &group)
{
    // Relies on group.showsFreeDelivery, which evaluate() raises only when the head line has this
    // offer; otherwise the optional would be empty here.
    const FreeDeliveryOrderAmount &free = *m_cart->cartList[size_t(group.head())].free_delivery_order_amount;
    // The bar takes 0 to 100, so 130 is drawn as 100 and a missing value as 0. Whether the offer
    // is reached is judged by the unclamped number.
    const qint64 percentage = std::clamp<qint64>(free.percentage.value_or(0), 0, 100);
    const bool reached = free.percentage.value_or(0) >= 100;
    const QColor green = ColorResources::getGreen();

    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("freeDelivery"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(
        new CustomAssetImageWidget(QStringLiteral("assets/images/free_delivery.png"), {.height = 22, .width = 22}));
    const Money need = free.amount_need.value_or(Money());
    if (need > 0) {
        auto *amount = textLabel(QString(), "amountNeed", WidgetStyle::fontSizeSmall(), WidgetStyle::primary(this),
                                 QFont::DemiBold);
        // The label gets a function instead of a finished text, so that the amount can be written
        // again when its format changes. The function holds its own copy of the sum and does not
        // depend on the cart.
        ShownAmounts::show(amount, [need] { return PriceConverter::convertPrice(need); });
        amount->setWordWrap(false);
        amount->setLayoutDirection(Qt::LeftToRight);
        row->addWidget(amount);
    }
    row->addWidget(textLabel(getTranslated(reached ? "you_got_free_delivery" : "add_more_for_free_delivery"),
                             "freeDeliveryText", WidgetStyle::fontSizeSmall(),
                             reached ? std::optional<QColor>(green) : std::nullopt),
                   1);
    column->addLayout(row);
    auto *bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("freeDeliveryProgress"));
    bar->setRange(0, 100);
    bar->setValue(int(percentage));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    // The colours are fixed in the style sheet when the row is built; a palette change gets a new
    // row through forgetShownGroups().
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                      "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                           .arg(WidgetStyle::dividerColor(this).name(),
                                (reached ? green : WidgetStyle::primary(this)).name()));
    column->addWidget(bar);
    return box;
}

// Lays out the upper parts, then one tile per line, then the lower part. replaceAround() and
// replaceChangedLines() count on the tiles standing together in this order.
QWidget *CartScreen::groupBody(const CartGroup &group, int position)
{
    Q_UNUSED(position);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("groupBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const AroundParts around = aroundParts(group);
    for (QWidget *part : around.above)
        column->addWidget(part);
    for (const int line : group.positions) {
        auto *tile = new CartWidget(m_cart->cartList[size_t(line)], line);
        column->addWidget(tile);
    }
    if (around.below)
        column->addWidget(around.below);
    return body;
}

// Makes the parts around the tiles, for a new body and for a patched one alike, so both look the
// same. The widgets have no parent yet, and the caller has to put them into a layout. A group
// whose shop name is empty gets no header, and so no checkbox or method chooser either.
CartScreen::AroundParts CartScreen::aroundParts(const CartGroup &group)
{
    AroundParts around;
    const CartModel &head = m_cart->cartList[size_t(group.head())];
    if (!head.shop_info.value_or(QString()).isEmpty())
        around.above << groupHeader(group);
    // The amounts around the tiles follow the currency in place, as the tiles do.
    if (group.failsMinimum) {
        QLabel *warning =
            textLabel(QString(), "minimumWarning", WidgetStyle::fontSizeSmall(), WidgetStyle::errorColor(this));
        // The minimum is certain to be set here, since failsMinimum is only raised when there is
        // one. It is copied into the function, which outlives the group.
        ShownAmounts::show(warning, [minimum = *group.minimum] {
            return getTranslated("minimum_order_amount_is") + QStringLiteral(" ")
                   + PriceConverter::convertPrice(minimum);
        });
        around.above << warning;
    }
    if (group.offersMethodChoice && m_shipping) {
        const ShippingModel *entry = CartRules::entryFor(ShippingFeature::offeredMethods(m_shipping), group.cartGroupId);
        const ShippingMethodModel *method =
            entry && !ShippingFeature::chosenMethods(m_shipping).empty() ? entry->chosenMethod() : nullptr;
        if (method) {
            const QColor hint = WidgetStyle::hintColor(this);
            QLabel *cost = textLabel(QString(), "chosenShippingCost", WidgetStyle::fontSizeSmall(), hint);
            ShownAmounts::show(cost, [amount = method->cost.value_or(Money())] {
                return getTranslated("shipping_cost") + QStringLiteral(" : ") + PriceConverter::convertPrice(amount);
            });
            around.above << cost;
            // The shop's duration ("3-5 days") keeps its own order inside the sentence.
            around.above << textLabel(getTranslated("shipping_time") + QStringLiteral(" : ")
                                          + TextDirection::isolate(method->duration.value_or(QString()))
                                          + QStringLiteral(" ") + getTranslated("days"),
                                      "chosenShippingTime", WidgetStyle::fontSizeSmall(), hint);
        }
    }
    if (group.showsFreeDelivery)
        around.below = freeDeliveryRow(group);
    return around;
}

void CartScreen::replaceAround(QWidget *body, const CartGroup &group)
{
    auto *column = static_cast<QBoxLayout *>(body->layout());
    // Everything but the line tiles goes once the event loop turns (a chooser may be
    // handling the tap that led here); what stands around them now is made anew.
    for (int i = column->count() - 1; i >= 0; --i) {
        QWidget *part = column->itemAt(i)->widget();
        if (!part || qobject_cast<CartWidget *>(part))
            continue;
        const QWidget *focused = QApplication::focusWidget();
        if (focused && (focused == part || part->isAncestorOf(focused)))
            body->setFocus(Qt::OtherFocusReason);
        column->removeWidget(part);
        part->hide();
        // Out of the body at once: nothing that searches the body finds it any more.
        part->setParent(nullptr);
        part->deleteLater();
    }
    const AroundParts around = aroundParts(group);
    // Only the tiles are left in the layout by now, so the upper parts go in from index 0. A
    // header and a warning take 0 and 1, three tiles follow at 2 to 4, and the lower part is added
    // behind them.
    int at = 0;
    for (QWidget *part : around.above) {
        column->insertWidget(at++, part);
        part->show();
    }
    if (around.below) {
        column->addWidget(around.below);
        around.below->show();
    }
}

// Makes the in-house row anew at every redraw, so its text, colours and chosen title need no
// comparison. It shows only for a loaded configuration with one method for the whole in-house
// order, and while a physical line is checked.
void CartScreen::updateInHouseRow()
{
    const ConfigModel *config = m_splash && m_splash->configModel ? &*m_splash->configModel : nullptr;
    const CartConfig values = CartConfig::of(config);
    const bool shows = state() == State::list && !m_summary.onlyDigital && values.loaded && !values.sellerWise()
                       && values.inHouseOrderWise();
    if (m_inHouseRow) {
        m_inHouseHolder->removeWidget(m_inHouseRow);
        m_inHouseRow->hide();
        // A tap on this very row may have led here, so it is deleted only after the event has been
        // handled.
        m_inHouseRow->deleteLater();
        m_inHouseRow = nullptr;
    }
    if (!shows)
        return;
    QString chosen;
    const std::optional<std::vector<ShippingModel>> &offered = ShippingFeature::offeredMethods(m_shipping);
    if (m_shipping && offered && !offered->empty() && !ShippingFeature::chosenMethods(m_shipping).empty()) {
        // The whole order shares one method, so the first entry speaks for all groups.
        if (const ShippingMethodModel *method = offered->front().chosenMethod())
            chosen = method->title.value_or(QString());
    }
    auto *row = new ClickableRow([this] { openShippingSheet(ShippingFeature::allCartGroup()); });
    row->setObjectName(QStringLiteral("inHouseShipping"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(12, 10, 10, 10);
    line->setSpacing(8);
    line->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/delivery.png"), {.height = 24, .width = 24}));
    line->addWidget(textLabel(getTranslated("choose_shipping"), "inHouseText", WidgetStyle::fontSizeDefault(),
                              std::nullopt, QFont::Medium));
    line->addStretch(1);
    if (!chosen.isEmpty()) {
        auto *title = new ElidedLabel;
        title->setObjectName(QStringLiteral("inHouseChosen"));
        title->setText(chosen);
        title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        line->addWidget(title);
    }
    auto *arrow = new QLabel;
    arrow->setPixmap(MaterialIcons::pixmap(QStringLiteral("expand_more"), 20, WidgetStyle::textColor(this),
                                           devicePixelRatioF()));
    line->addWidget(arrow);
    m_inHouseRow = row;
    m_inHouseHolder->addWidget(row);
    row->show();
}

void CartScreen::openShippingSheet(const QString &cartGroupId)
{
    // This is the entry's place in the offered list, which can differ from the group's place on
    // the page; it stays 0 when no entry has the id.
    int index = 0;
    if (m_shipping && ShippingFeature::offeredMethods(m_shipping)) {
        const std::vector<ShippingModel> &entries = *ShippingFeature::offeredMethods(m_shipping);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].cartGroupId == cartGroupId)
                index = int(i);
        }
    }
    // Through the run's navigation, which the shipping controller closes it by.
    ShippingFeature::openMethodSheet(cartGroupId, index);
}

// Attention goes before the alternating pair. While no flash runs m_attentionColor equals the card
// colour, so marked groups are drawn in the plain card colour.
void CartScreen::applyTileColours()
{
    const QColor card = WidgetStyle::cardColor(this);
    // Neutral tiles alternate by position.
    const QColor second = WidgetStyle::isDark(this) ? card.lighter(112) : over(card, QColor(0, 0, 0, 6));
    const QColor attention = m_attentionColor == card ? card : over(card, m_attentionColor);
    for (int i = 0; i < m_groupTiles.size() && size_t(i) < m_summary.groups.size(); ++i)
        m_groupTiles[i]->setColour(m_summary.groups[size_t(i)].attention ? attention : (i % 2 ? second : card));
}

// Starts the flash: from rest, marked groups turn grey, and the single-shot timer has
// reBackColor() switch them back after g_flashDuration.
void CartScreen::changeColor()
{
    const QColor card = WidgetStyle::cardColor(this);
    m_attentionColor = m_attentionColor == card ? flashGrey() : card;
    applyTileColours();
    m_flashTimer.start(g_flashDuration);
}

void CartScreen::reBackColor()
{
    const QColor card = WidgetStyle::cardColor(this);
    m_attentionColor = m_attentionColor == card ? flashGrey() : card;
    applyTileColours();
}

void CartScreen::checkout()
{
    // Worked out afresh instead of taken from m_summary, because the time counts too: a shop's
    // vacation may have begun since the last redraw. Being a local copy, it also stays valid if
    // opening a page or sheet causes a redraw.
    const CartSummary summary = evaluate();
    const CheckoutOutcome &outcome = summary.outcome;
    switch (outcome.kind) {
    case CheckoutOutcome::Kind::logIn:
        NotLoggedInBottomSheetWidget::open(this);
        return;
    case CheckoutOutcome::Kind::message:
        if (outcome.flash)
            changeColor();
        showCustomSnackBar(getTranslated(outcome.messageKey));
        return;
    case CheckoutOutcome::Kind::checkout:
        // Without a navigator for this page the tap has no effect.
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pushNamed(CheckoutRoutes::checkout, outcome.args);
        return;
    }
}

// Null for an index out of range, a group without a body or a name that is not there. Parts
// replaced by replaceAround() have left the body and are not found.
QWidget *CartScreen::groupPart(int group, const QString &objectName) const
{
    if (group < 0 || group >= m_groupTiles.size() || !m_groupTiles[group]->body())
        return nullptr;
    return m_groupTiles[group]->body()->findChild<QWidget *>(objectName);
}

QList<CartWidget *> CartScreen::lineTiles() const
{
    QList<CartWidget *> tiles;
    for (CartGroupWidget *group : m_groupTiles)
        tiles << tilesOf(group->body());
    return tiles;
}

void CartScreen::retranslate()
{
    // Must come before redraw(): the data is the same in the new language, so without this the
    // groups would compare equal and keep their old texts.
    forgetShownGroups();
    m_appBar->setTitle(getTranslated("my_cart"));
    m_checkout->setButtonLabel(getTranslated("checkout"));
    redraw();
}

void CartScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::LayoutDirectionChange)
        forgetShownGroups(); // the tiles are laid out for the direction they were built in
    else if (event->type() == QEvent::PaletteChange) {
        // During a flash the colour is left alone: it differs from the new card colour, so
        // reBackColor() sets that one when the timer ends.
        if (!m_flashTimer.isActive())
            m_attentionColor = WidgetStyle::cardColor(this);
        forgetShownGroups();
        redraw();
    }
}

#include "moc_cart_screen.cpp"
