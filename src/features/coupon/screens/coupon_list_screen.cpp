/*
 * Shows the customer's coupons as one of four stacked pages, chosen from the login state and from
 * the list the coupon controller holds. The constructor builds the pages, listens to the
 * controller, draws what is already known and then starts the request. Each change the controller
 * reports comes back through refresh, which rebuilds the cards and picks the page. The stack's
 * current index is the only record of the state, so state() cannot disagree with what is on
 * screen.
 */
#include "features/coupon/screens/coupon_list_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/readable_page.h"
#include "core/session/session.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/widgets/coupon_item_widget.h"
#include "common/shimmer/order_shimmer_widget.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// These values are the stack's indexes: the constructor inserts the pages in this order, and
// refresh and state() rely on it.
enum Page { guestPage, loadingPage, emptyPage, listPage };
} // namespace

CouponList::CouponList(QWidget *parent)
    : QWidget(parent), m_coupons(runController<CouponController>()), m_stack(new QStackedWidget),
      m_shimmer(new OrderShimmerWidget),
      m_empty(new NoInternetOrDataScreenWidget(QStringLiteral("no_coupon_available"),
                                               QStringLiteral("assets/images/no_coupon.png")))
{
    setObjectName(QStringLiteral("CouponList"));
    const Session *auth = runController<Session>();
    // Read once: a login while the page is open does not turn a guest's page into a list. Having
    // no session counts as being a guest.
    m_isGuest = !auth || !auth->isLoggedIn();

    m_appBar = new CustomAppBar({.title = getTranslated("coupons")});

    // The guest's page is built only for a guest: it is the whole screen then.
    auto *guestHolder = new QWidget;
    if (m_isGuest) {
        m_guest = new NotLoggedInWidget;
        auto *column = new QVBoxLayout(guestHolder);
        column->addWidget(m_guest);
    }
    QScrollArea *shimmerArea = plainScrollArea(m_shimmer);
    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    m_cardLayout = new QVBoxLayout(list);
    m_cardLayout->setContentsMargins(0, 12, 0, 12);
    m_cardLayout->setSpacing(12);
    QScrollArea *listArea = plainScrollArea(list);
    listArea->setObjectName(QStringLiteral("couponListScroll"));

    // The holder goes in for a customer too, though empty: without it the later pages would move
    // down by one and the Page values would select the wrong ones.
    m_stack->insertWidget(guestPage, guestHolder);
    m_stack->insertWidget(loadingPage, shimmerArea);
    m_stack->insertWidget(emptyPage, m_empty);
    m_stack->insertWidget(listPage, listArea);
    ReadablePage::layOut(this, m_appBar, m_stack);

    if (m_coupons)
        connect(m_coupons, &ChangeNotifier::changed, this, &CouponList::refresh);
    // The first refresh shows a list the controller already holds, so a later visit need not begin
    // with the placeholder. The request starts after the connection is made, so that no change it
    // causes is missed.
    refresh();
    if (!m_isGuest && m_coupons)
        fireAndForget(m_coupons->getCouponList(), "Coupon list");
}

CouponList::State CouponList::state() const
{
    switch (m_stack->currentIndex()) {
    case guestPage:
        return State::guest;
    case emptyPage:
        return State::empty;
    case listPage:
        return State::list;
    default:
        return State::loading;
    }
}

void CouponList::refresh()
{
    if (m_isGuest) {
        m_stack->setCurrentIndex(guestPage);
        return;
    }
    // One branch is a temporary, so this binds to a copy of the list that lives until the end of
    // the function. A missing controller reads as a list that has not come.
    const std::optional<std::vector<Coupons>> &list =
        m_coupons ? m_coupons->couponList : std::optional<std::vector<Coupons>>();
    if (!list) {
        m_stack->setCurrentIndex(loadingPage);
        return;
    }
    if (list->empty()) {
        m_stack->setCurrentIndex(emptyPage);
        return;
    }
    // The cards are rebuilt whole at each change, so pointers taken from cards() earlier must not
    // be kept across one.
    LayoutItems::clear(m_cardLayout);
    m_cards.clear();
    for (const Coupons &coupon : *list) {
        auto *card = new CouponItemWidget(coupon, false);
        m_cards << card;
        m_cardLayout->addWidget(card);
    }
    m_cardLayout->addStretch(1);
    m_stack->setCurrentIndex(listPage);
}

void CouponList::changeEvent(QEvent *event)
{
    // Only the title is rewritten here; the cards answer the same event themselves.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_appBar->setTitle(getTranslated("coupons"));
}

#include "moc_coupon_list_screen.cpp"
