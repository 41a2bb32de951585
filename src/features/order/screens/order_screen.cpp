#include "features/order/screens/order_screen.h"

#include "app_context.h"
#include "common/basewidget/appending_column_layout.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/plain_scroll_area.h"
#include "core/config/shop_configuration.h"
#include "core/session/session.h"
#include "features/order/controllers/order_controller.h"
#include "common/order/order_retry_view.h"
#include "common/shimmer/order_shimmer_widget.h"
#include "features/order/widgets/order_type_button.h"
#include "features/order/widgets/order_widget.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace {

// The states of the signed-in page, in the order of its stack.
enum Page { loadingPage, emptyPage, listPage, unreadablePage };

QCoro::Task<void> loadPage(QPointer<OrderController> orders, std::optional<int> page)
{
    if (orders)
        co_await orders->getOrderList(page.value_or(1), orders->selectedType);
}

QCoro::Task<void> reloadFirstPage(QPointer<OrderController> orders)
{
    if (orders)
        co_await orders->getOrderList(1, orders->selectedType);
}

// What a card shows of its order: a card whose order changed (a reload after a
// cancellation) is drawn anew.
bool showsSame(const Orders &a, const Orders &b)
{
    return a.id == b.id && a.order_status == b.order_status && a.order_amount == b.order_amount
           && a.order_details_count == b.order_details_count && a.created_at == b.created_at
           && a.order_type == b.order_type;
}

const ConfigModel *configOf()
{
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    return shop ? shop->config() : nullptr;
}

} // namespace

OrderScreen::OrderScreen(const OrderArgs &args, QWidget *parent)
    : ListPageFrame(CustomAppBar::Params{.isBackButtonExist = args.isBackButtonExist}, true, parent), m_args(args),
      m_orders(runController<OrderController>()), m_auth(runController<Session>()),
      m_guest(!m_auth || !m_auth->isLoggedIn()), m_states(new QStackedWidget), m_shimmer(new OrderShimmerWidget),
      m_empty(new NoInternetOrDataScreenWidget(QStringLiteral("no_order_found"), QStringLiteral("assets/images/no_order.png"))),
      m_retry(new OrderRetryView([this] { retry(); })),
      m_notLoggedIn(new NotLoggedInWidget(QStringLiteral("to_view_the_order_history"))), m_cardBox(new QWidget),
      m_cardLayout(new AppendingColumnLayout(m_cardBox))
{
    setObjectName(QStringLiteral("OrderScreen"));

    // The tabs: three pills of equal width.
    auto *tabs = new QHBoxLayout;
    tabs->setContentsMargins(16, 12, 16, 6);
    tabs->setSpacing(8);
    const char *labels[] = {"RUNNING", "DELIVERED", "CANCELED"};
    for (int index = 0; index < 3; ++index) {
        auto *button = new OrderTypeButton(labels[index], index, m_orders);
        m_typeButtons << button;
        tabs->addWidget(button, 1);
    }

    m_cardLayout->setContentsMargins(16, 6, 16, 6);
    m_cardLayout->setSpacing(10);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("orderScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_pager = new PaginatedListView({.scrollController = m_scroll,
                                     .onPaginate = [orders = m_orders](std::optional<int> page) {
                                         return loadPage(orders, page);
                                     },
                                     .totalItems = std::nullopt,
                                     .offset = std::nullopt,
                                     .limit = PaginatedListView::kPageSize,
                                     .itemView = m_cardBox,
                                     .enabledPagination = true});
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->addWidget(m_pager);
    holderColumn->addStretch(1);
    m_scroll->setWidget(holder);

    QScrollArea *loading = plainScrollArea(m_shimmer, true);
    m_states->addWidget(loading);
    m_states->addWidget(m_empty);
    m_states->addWidget(m_scroll);
    m_states->addWidget(m_retry);
    refreshesFrom(loading);
    refreshesFrom(m_scroll);

    auto *customer = new QWidget;
    customer->setObjectName(QStringLiteral("orderCustomerPage"));
    auto *column = new QVBoxLayout(customer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(tabs);
    column->addWidget(m_states, 1);
    stack()->addWidget(customer);
    stack()->addWidget(m_notLoggedIn);

    if (m_orders)
        connect(m_orders, &ChangeNotifier::changed, this, &OrderScreen::redraw);
    if (m_auth)
        connect(m_auth, &ChangeNotifier::changed, this, [this] {
            setRefreshable(!signedOut());
            redraw();
        });
    setRefreshable(!signedOut());
    retranslate();
    redraw();
}

bool OrderScreen::signedOut() const { return m_guest || !m_auth || !m_auth->isLoggedIn(); }

bool OrderScreen::isTab() const { return !m_args.isBackButtonExist && Navigator::routeNameOf(this).isEmpty(); }

OrderScreen::State OrderScreen::state() const
{
    if (signedOut())
        return State::guest;
    if (!m_orders || !m_orders->orderModel)
        return m_orders && m_orders->listUnreadable ? State::unreadable : State::loading;
    return m_orders->orderModel->hasOrders() ? State::list : State::empty;
}

void OrderScreen::open()
{
    if (signedOut() || !m_orders)
        return;
    m_orders->setIndex(0, false);
    redraw();
}

void OrderScreen::retry()
{
    fireAndForget(reloadFirstPage(m_orders), "Order list");
    redraw();
}

QCoro::Task<void> OrderScreen::load()
{
    if (signedOut())
        co_return;
    co_await reloadFirstPage(m_orders);
}

void OrderScreen::showEvent(QShowEvent *event)
{
    ListPageFrame::showEvent(event);
    if (event->spontaneous())
        return;
    // A page of its own has a way back, whatever it was opened with; the tab has none.
    appBar()->backButton()->setVisible(!isTab());
    if (m_opened && !m_openOnShow)
        return;
    m_opened = true;
    m_openOnShow = false;
    open();
}

void OrderScreen::hideEvent(QHideEvent *event)
{
    ListPageFrame::hideEvent(event);
    // The dashboard hides the tab's own slot when another tab is selected; a page pushed
    // over the dashboard hides the dashboard instead, and the list stays as it was.
    if (!event->spontaneous() && isTab() && parentWidget() && parentWidget()->isHidden())
        m_openOnShow = true;
}

void OrderScreen::redraw()
{
    const State now = state();
    stack()->setCurrentIndex(now == State::guest ? 1 : 0);
    switch (now) {
    case State::guest:
    case State::loading:
        m_states->setCurrentIndex(loadingPage);
        break;
    case State::empty:
        m_states->setCurrentIndex(emptyPage);
        break;
    case State::unreadable:
        m_states->setCurrentIndex(unreadablePage);
        break;
    case State::list:
        m_states->setCurrentIndex(listPage);
        break;
    }
    for (OrderTypeButton *button : m_typeButtons)
        button->update();
    redrawCards();
}

void OrderScreen::redrawCards()
{
    const std::vector<Orders> *orders = state() == State::list ? &*m_orders->orderModel->orders : nullptr;
    const qsizetype count = orders ? qsizetype(orders->size()) : 0;
    // The cards that still show their order, from the top.
    qsizetype same = 0;
    while (same < m_cards.size() && same < count && showsSame(m_cards[same]->order(), (*orders)[size_t(same)]))
        ++same;
    if (same < m_cards.size() || count > m_cards.size()) {
        // A later page: the cards shown stay, the new ones follow them.
        const bool appended = same == m_cards.size() && !m_cards.isEmpty();
        if (!appended) {
            for (OrderWidget *card : std::as_const(m_cards))
                card->hide();
            LayoutItems::clear(m_cardLayout);
            m_cards.clear();
            m_waiting.clear();
            m_scroll->verticalScrollBar()->setValue(0);
        }
        const ConfigModel *config = configOf();
        QList<OrderWidget *> now;
        for (qsizetype i = m_cards.size(); i < count; ++i) {
            OrderWidget *card = m_spares.isEmpty() ? nullptr : m_spares.takeLast();
            if (!card) {
                card = new OrderWidget(m_cardBox);
                // Shown by the list when its turn comes, not by the layout it joins.
                card->hide();
            }
            m_cardLayout->addWidget(card);
            m_cards << card;
            // A page that joins the list at its end shows its first cards at once (where
            // the list ended) and the others over the next turns of the event loop, each
            // drawn as it shows: a card's texts are laid out as it shows, and a page of
            // them took a frame.
            if (appended && now.size() >= kShownWithPage) {
                card->holdOrder((*orders)[size_t(i)], config);
                m_waiting << card;
            } else {
                card->setOrder((*orders)[size_t(i)], config);
                now << card;
            }
        }
        showCards(now);
    }
    if (!orders) {
        m_sparesWanted = false;
        m_pager->setPaging(std::nullopt, std::nullopt);
        scheduleStep();
        return;
    }
    const OrderModel &page = *m_orders->orderModel;
    const qint64 total = page.total_size.value_or(0);
    m_pager->setPaging(int(std::min<qint64>(total, std::numeric_limits<int>::max())), page.pageNumber());
    // The next page's cards are made ahead while more follow.
    m_sparesWanted = total > count;
    scheduleStep();
}

void OrderScreen::showCards(const QList<OrderWidget *> &cards)
{
    if (cards.isEmpty())
        return;
    // Showing a card lays out the column it joins at once, at the column's height of
    // before: every card held would be squeezed, then stretched back once the scroll
    // area grows the content (twice the whole list's layout for each card of a page).
    // The column waits until the content has grown for all of them.
    m_cardLayout->setEnabled(false);
    // Shown now rather than on the layout's later turn: the list's fill check measures
    // the cards before asking for another page.
    for (OrderWidget *card : cards)
        card->show();
    m_cardLayout->setEnabled(true);
    // The column's new height, up to the scroll area's content, which grows now.
    m_cardBox->updateGeometry();
    m_pager->updateGeometry();
    QEvent grow(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_scroll, &grow);
    m_cardLayout->activate();
}

void OrderScreen::scheduleStep()
{
    if (m_stepScheduled)
        return;
    m_stepScheduled = true;
    QTimer::singleShot(0, this, &OrderScreen::step);
}

void OrderScreen::step()
{
    m_stepScheduled = false;
    // One piece of work per turn, so that no frame holds two: a card drawn and measured
    // (its texts laid out), or that card shown (the column laid out), or a card made,
    // or a card made last turn polished.
    if (!m_waiting.isEmpty()) {
        OrderWidget *card = m_waiting.first();
        if (m_measured != card) {
            card->drawOrder();
            // Kept by the card's layout and labels until they change.
            card->sizeHint();
            m_measured = card;
        } else {
            m_waiting.removeFirst();
            m_measured = nullptr;
            showCards({card});
        }
    } else if (m_unpolished) {
        // As showing it would do in the frame its page comes in.
        m_unpolished->ensurePolished();
        m_unpolished = nullptr;
    } else if (m_sparesWanted && m_spares.size() < PaginatedListView::kPageSize) {
        // Hidden: never shown before it is given its order.
        auto *spare = new OrderWidget(m_cardBox);
        spare->hide();
        m_spares << spare;
        m_unpolished = spare;
    } else {
        return;
    }
    scheduleStep();
}

void OrderScreen::retranslate()
{
    appBar()->setTitle(getTranslated("order"));
    ListPageFrame::retranslate();
}

#include "moc_order_screen.cpp"
