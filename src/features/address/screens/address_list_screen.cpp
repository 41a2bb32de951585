/*
 * Shows the controller's address list as cards, with a placeholder while it is unset and another
 * view when it is empty. The screen keeps no list of its own: state() derives the view from the
 * controller, and redraw() applies that view to the stack, the refresh button and the cards. The
 * controller's changed signal drives redraw(), so refresh() only has to ask for the list. Adding,
 * editing and removing are handed to other routes through the Navigator.
 */
#include "features/address/screens/address_list_screen.h"

#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/address/address_routes.h"
#include "features/address/controllers/address_controller.h"
#include "features/address/widgets/address_card.h"
#include "common/shimmer/address_shimmer_widget.h"
#include "features/address/widgets/address_views.h"
#include "features/address/widgets/floating_add_button.h"
#include "common/basewidget/plain_scroll_area.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QKeySequence>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Goes into the bottom margin of the card column: 56 + 28 = 84 px, against the 76 px (56 plus a
// margin of 20) that the button covers, so the last card can be scrolled clear of it.
constexpr int kFab = FloatingAddButton::kSide;


} // namespace

// Members are initialized in the header's order, so m_cardBox has to stay declared before m_scroll
// and m_cardLayout, which are both built from it.
AddressListScreen::AddressListScreen(QWidget *parent)
    : QWidget(parent)
    , m_appBar(nullptr)
    , m_stack(new QStackedWidget)
    , m_shimmer(new AddressShimmerWidget)
    , m_empty(new NoInternetOrDataScreenWidget(QStringLiteral("no_address_found"),
                                               QStringLiteral("assets/images/no_address.png")))
    , m_cardBox(new QWidget)
    , m_scroll(plainScrollArea(m_cardBox))
    , m_cardLayout(new QVBoxLayout(m_cardBox))
    , m_add(new FloatingAddButton(this))
    , m_refresh(new QToolButton)
{
    setObjectName(QStringLiteral("AddressListScreen"));
    // Built here and not in the initializer list because it takes m_refresh, which is the last
    // widget to be initialized.
    m_appBar = new CustomAppBar(CustomAppBar::Params{.showResetIcon = true, .reset = m_refresh});
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    m_refresh->setAutoRaise(true);
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setIconSize(QSize(22, 22));
    connect(m_refresh, &QToolButton::clicked, this, [this] { fireAndForget(refresh(), "Refresh the addresses"); });
    auto *refreshKey = new QShortcut(QKeySequence::Refresh, this);
    connect(refreshKey, &QShortcut::activated, this, [this] {
        // The shortcut follows the button: while the list is loading or empty the button is hidden
        // and the key does nothing.
        if (m_refresh->isVisible())
            fireAndForget(refresh(), "Refresh the addresses");
    });
    connect(m_add, &QToolButton::clicked, this, &AddressListScreen::openNew);

    QScrollArea *shimmerScroll = plainScrollArea(m_shimmer);
    m_cardLayout->setContentsMargins(16, 12, 16, kFab + 28);
    m_cardLayout->setSpacing(10);
    // This stretch stays the last item of the layout. It pushes the cards to the top, and redraw()
    // counts on it when inserting them.
    m_cardLayout->addStretch(1);
    // The order of these three pages must match State (loading 0, empty 1, list 2), because
    // redraw() casts the state to the stack's index.
    m_stack->addWidget(shimmerScroll);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_scroll);

    ReadablePage::layOut(this, m_appBar, m_stack);

    AddressController *addresses = AddressViews::addresses();
    if (addresses) {
        // Connected before the load below is started, so that a change raised during the load
        // already reaches redraw().
        connect(addresses, &ChangeNotifier::changed, this, &AddressListScreen::redraw);
        // Nothing else may load the list before the book is opened (a guest before
        // checkout): ask for it rather than wait on a placeholder for ever.
        if (!addresses->addressList)
            fireAndForget(addresses->getAddressList(), "Load the addresses");
    }
    retranslate();
    // Needed even with the connection above: a list loaded earlier may bring no further signal.
    redraw();
}

// An unset list means not loaded yet, while a list that is set but has no entries means there are
// no addresses. No controller at all counts as loading.
AddressListScreen::State AddressListScreen::state() const
{
    AddressController *addresses = AddressViews::addresses();
    if (!addresses || !addresses->addressList)
        return State::loading;
    return addresses->addressList->empty() ? State::empty : State::list;
}

QList<AddressCard *> AddressListScreen::cards() const
{
    return m_cardBox->findChildren<AddressCard *>(QString(), Qt::FindDirectChildrenOnly);
}

// Rebuilds every card from the controller's list on each change instead of comparing old and new,
// so a pointer obtained from cards() is valid only until the next change.
void AddressListScreen::redraw()
{
    const State now = state();
    m_stack->setCurrentIndex(int(now));
    m_refresh->setVisible(now == State::list);
    m_refresh->setEnabled(!m_refreshing);
    // cards() returns a separate list, so deleting a card does not disturb the loop. A deleted
    // widget also leaves its layout.
    for (AddressCard *card : cards())
        delete card;
    if (now != State::list)
        return;
    const std::vector<AddressModel> &list = *AddressViews::addresses()->addressList;
    for (const AddressModel &address : list) {
        auto *card = new AddressCard(address, m_cardBox);
        connect(card, &AddressCard::editRequested, this, [this](const AddressModel &edited) {
            if (Navigator *navigator = StartRoutes::navigatorFor(this))
                navigator->pushNamed(AddressRoutes::addNewAddress, AddNewAddressArgs{true, edited, edited.is_billing});
        });
        connect(card, &AddressCard::deleteRequested, this, [this](qint64 id) {
            if (Navigator *navigator = StartRoutes::navigatorFor(this))
                navigator->showOverlayNamed(AddressRoutes::removeAddress, RemoveFromAddressArgs{id},
                                            {OverlayOptions::Kind::bottomSheet});
        });
        // Inserts just before the stretch, which keeps list order: with two cards present the
        // count is 3, so the third card goes in at index 2.
        m_cardLayout->insertWidget(m_cardLayout->count() - 1, card);
    }
}

// Reloads the list and emits refreshed() when done. With no controller, or while another refresh
// is running, it emits at once, so a caller waiting for the signal is not left hanging.
QCoro::Task<void> AddressListScreen::refresh()
{
    QPointer<AddressListScreen> self(this);
    AddressController *addresses = AddressViews::addresses();
    if (!addresses || m_refreshing) {
        Q_EMIT refreshed();
        co_return;
    }
    m_refreshing = true;
    m_refresh->setEnabled(false);
    co_await addresses->getAddressList();
    // The page may have been closed during the await; without this check the lines below would
    // touch a destroyed object.
    if (!self)
        co_return;
    m_refreshing = false;
    m_refresh->setEnabled(true);
    Q_EMIT refreshed();
}

void AddressListScreen::openNew()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(AddressRoutes::addNewAddress, AddNewAddressArgs{});
}

void AddressListScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("addresses"));
    m_add->setToolTip(getTranslated("add_new_address"));
    m_refresh->setToolTip(getTranslated("refresh"));
    m_refresh->setIcon(MaterialIcons::icon(QStringLiteral("refresh"), WidgetStyle::textColor(this), 22));
}



void AddressListScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_address_list_screen.cpp"
