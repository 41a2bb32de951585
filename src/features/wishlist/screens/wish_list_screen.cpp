/*
 * Shows one of four stacked views, chosen from the sign-in and the controller's list. The screen
 * keeps no list of its own: the controller's change signal runs redraw, which asks state() again
 * and rebuilds the rows. A change of sign-in runs followSignIn, which also starts a load for a
 * customer who has just signed in.
 */
#include "features/wishlist/screens/wish_list_screen.h"

#include "app_context.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "core/session/session.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "features/wishlist/widgets/wish_list_shimmer.h"
#include "features/wishlist/widgets/wish_list_widget.h"
#include "localization/language_constrants.h"

#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

bool signedIn()
{
    const Session *auth = runController<Session>();
    return auth && auth->isLoggedIn();
}

} // namespace

WishListScreen::WishListScreen(QWidget *parent)
    : ListPageFrame(CustomAppBar::Params{}, signedIn(), parent), m_signedIn(signedIn()),
      m_notLoggedIn(new NotLoggedInWidget), m_shimmer(new WishListShimmer),
      m_empty(new NoInternetOrDataScreenWidget(QStringLiteral("no_wishlist_product"),
                                               QStringLiteral("assets/images/no_wishlist.png"))),
      m_rowBox(new QWidget), m_rowLayout(new QVBoxLayout(m_rowBox))
{
    setObjectName(QStringLiteral("WishListScreen"));
    m_rowLayout->setContentsMargins(16, 12, 16, 16);
    m_rowLayout->setSpacing(10);
    // The stretch stays the last item and takes the spare height, which keeps a few rows at the
    // top.
    m_rowLayout->addStretch(1);
    // The views are added in the order of the State values, guest 0, loading 1, empty 2 and list
    // 3, because redraw uses the state as the index. A new state needs its view at the same place.
    stack()->addWidget(m_notLoggedIn);
    QScrollArea *loading = plainScrollArea(m_shimmer, true);
    stack()->addWidget(loading);
    stack()->addWidget(m_empty);
    QScrollArea *list = plainScrollArea(m_rowBox, true);
    stack()->addWidget(list);
    refreshesFrom(loading);
    refreshesFrom(list);

    if (auto *wishes = runController<WishListController>())
        connect(wishes, &ChangeNotifier::changed, this, &WishListScreen::redraw);
    if (auto *auth = runController<Session>())
        connect(auth, &ChangeNotifier::changed, this, &WishListScreen::followSignIn);
    retranslate();
    redraw();
    if (m_signedIn)
        startLoading();
}

void WishListScreen::followSignIn()
{
    // A sign-in that ends under the open page (a 401) leaves the guest's view, not a
    // placeholder waiting for a list that no longer comes.
    const bool now = signedIn();
    // The session may tell of changes that leave the sign-in as it was; these must not rebuild the
    // rows or load again.
    if (now == m_signedIn)
        return;
    // Set before the calls below, since state() and load() read this field and not the session.
    m_signedIn = now;
    setRefreshable(now);
    redraw();
    if (now)
        startLoading();
}

QCoro::Task<void> WishListScreen::load()
{
    // A guest has no list to ask for.
    QPointer<WishListController> wishes(runController<WishListController>());
    if (wishes && m_signedIn)
        co_await wishes->getWishList();
}

WishListScreen::State WishListScreen::state() const
{
    if (!m_signedIn)
        return State::guest;
    const WishListController *wishes = runController<WishListController>();
    if (!wishes || !wishes->wishList)
        return State::loading;
    // One entry with a product is enough for the list. Entries that all lack one count as empty,
    // because redraw would build no row from them.
    for (const WishlistModel &entry : *wishes->wishList) {
        if (entry.product_full_info)
            return State::list;
    }
    return State::empty;
}

QList<WishListWidget *> WishListScreen::rows() const
{
    return m_rowBox->findChildren<WishListWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

void WishListScreen::redraw()
{
    const State now = state();
    stack()->setCurrentIndex(int(now));
    // The rows go in every state, so those of a signed-out customer do not linger behind the
    // guest's view. rows() returns a list of its own, which deleting the children does not
    // disturb.
    for (WishListWidget *row : rows())
        delete row;
    if (now != State::list)
        return;
    // Read without a test: the list state is given only when the controller and its list exist.
    for (const WishlistModel &entry : *runController<WishListController>()->wishList) {
        // The row shows the product the entry carries; without it there is nothing to show.
        if (!entry.product_full_info)
            continue;
        // Inserted just before the stretch: the first row finds a count of 1 and goes to 0, the
        // third finds 3 and goes to 2, so the entries keep their order.
        m_rowLayout->insertWidget(m_rowLayout->count() - 1, new WishListWidget(entry, m_rowBox));
    }
}

void WishListScreen::retranslate()
{
    appBar()->setTitle(getTranslated("wishList"));
    ListPageFrame::retranslate();
}

#include "moc_wish_list_screen.cpp"
