/*
 * Builds the featured deals' screen: an app bar that carries the refresh button above a scrolling
 * list. A refresh from the base class comes back through reload(), which awaits the controller's
 * load. A language change comes back through retranslate(), which renews the title.
 */
#include "features/deal/screens/featured_deal_screen_view.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/widgets/featured_deals_list_widget.h"
#include "localization/language_constrants.h"

#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// The navigator must already have a current context, as the controller is read through it before
// the body runs.
FeaturedDealScreenView::FeaturedDealScreenView(QWidget *parent)
    : DealScreenView(parent),
      m_controller(navigatorKey.currentContext()->read<FeaturedDealController>())
{
    setObjectName(QStringLiteral("FeaturedDealScreenView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The button belongs to the base class and exists by now, because the base constructor has
    // finished.
    m_appBar = new CustomAppBar(CustomAppBar::Params{
        .title = getTranslated("featured_deals"), .showResetIcon = true, .reset = refreshButton()});
    layout->addWidget(m_appBar);

    m_list = new FeaturedDealsListWidget(false);
    m_list->setContentsMargins(5, 5, 5, 5);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("featuredDealScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the viewport's width, which suits the horizontal scroll bar being off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_list);
    layout->addWidget(scroll, 1);
    refreshesFrom(scroll);
}

QCoro::Task<void> FeaturedDealScreenView::reload()
{
    QPointer<FeaturedDealController> controller(m_controller);
    if (controller)
        co_await controller->getFeaturedDealList();
}

void FeaturedDealScreenView::retranslate() { m_appBar->setTitle(getTranslated("featured_deals")); }

#include "moc_featured_deal_screen_view.cpp"
