#include "features/wishlist/screens/wish_list_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/refresh_button.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "features/wishlist/widgets/wish_list_shimmer.h"
#include "features/wishlist/widgets/wish_list_widget.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kReadableWidth = 820;

bool signedIn()
{
    const AuthController *auth = runController<AuthController>();
    return auth && auth->isLoggedIn();
}

} // namespace

WishListScreen::WishListScreen(QWidget *parent)
    : QWidget(parent), m_signedIn(signedIn()),
      m_refresh(makeRefreshButton(this, [this] { fireAndForget(refresh(), "Refresh the wishlist"); })),
      m_stack(new QStackedWidget),
      m_notLoggedIn(new NotLoggedInWidget), m_shimmer(new WishListShimmer),
      m_empty(new NoInternetOrDataScreenWidget(QStringLiteral("no_wishlist_product"),
                                               QStringLiteral("assets/images/no_wishlist.png"))),
      m_rowBox(new QWidget), m_rowLayout(new QVBoxLayout(m_rowBox))
{
    setObjectName(QStringLiteral("WishListScreen"));
    m_appBar = new CustomAppBar(CustomAppBar::Params{.showResetIcon = m_signedIn, .reset = m_refresh});
    m_refresh->setVisible(m_signedIn);

    m_rowLayout->setContentsMargins(16, 12, 16, 16);
    m_rowLayout->setSpacing(10);
    m_rowLayout->addStretch(1);
    m_stack->addWidget(m_notLoggedIn);
    m_stack->addWidget(plainScrollArea(m_shimmer, true));
    m_stack->addWidget(m_empty);
    m_stack->addWidget(plainScrollArea(m_rowBox, true));
    m_stack->setMaximumWidth(kReadableWidth);

    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(m_stack, 100);
    centre->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_appBar);
    layout->addLayout(centre, 1);

    if (auto *wishes = runController<WishListController>()) {
        connect(wishes, &ChangeNotifier::changed, this, &WishListScreen::redraw);
        if (m_signedIn)
            fireAndForget(wishes->getWishList(), "Load the wishlist");
    }
    retranslate();
    redraw();
}

WishListScreen::State WishListScreen::state() const
{
    if (!m_signedIn)
        return State::guest;
    const WishListController *wishes = runController<WishListController>();
    if (!wishes || !wishes->wishList)
        return State::loading;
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
    m_stack->setCurrentIndex(int(now));
    for (WishListWidget *row : rows())
        delete row;
    if (now != State::list)
        return;
    for (const WishlistModel &entry : *runController<WishListController>()->wishList) {
        // The row shows the product the entry carries; without it there is nothing to show.
        if (!entry.product_full_info)
            continue;
        m_rowLayout->insertWidget(m_rowLayout->count() - 1, new WishListWidget(entry, m_rowBox));
    }
}

QCoro::Task<void> WishListScreen::refresh()
{
    QPointer<WishListScreen> self(this);
    QPointer<WishListController> wishes(runController<WishListController>());
    if (!wishes || m_refreshing || !m_signedIn)
        co_return;
    m_refreshing = true;
    m_refresh->setEnabled(false);
    co_await wishes->getWishList();
    if (!self)
        co_return;
    m_refreshing = false;
    m_refresh->setEnabled(true);
}

void WishListScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("wishList"));
    restyleRefreshButton(m_refresh);
}

void WishListScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
