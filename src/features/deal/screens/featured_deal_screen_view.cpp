#include "features/deal/screens/featured_deal_screen_view.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/widgets/featured_deals_list_widget.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

FeaturedDealScreenView::FeaturedDealScreenView(QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<FeaturedDealController>()),
      m_refresh(new QToolButton)
{
    setObjectName(QStringLiteral("FeaturedDealScreenView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    m_refresh->setAutoRaise(true);
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setText(QStringLiteral("⟳"));
    m_appBar = new CustomAppBar(
        CustomAppBar::Params{.title = getTranslated("featured_deals"), .showResetIcon = true, .reset = m_refresh});
    layout->addWidget(m_appBar);

    m_list = new FeaturedDealsListWidget(false);
    m_list->setContentsMargins(5, 5, 5, 5);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("featuredDealScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_list);
    layout->addWidget(scroll, 1);

    connect(m_refresh, &QToolButton::clicked, this, [this] { fireAndForget(refresh(), "Refresh the featured deals"); });
    auto *refreshKey = new QShortcut(QKeySequence::Refresh, this);
    connect(refreshKey, &QShortcut::activated, this,
            [this] { fireAndForget(refresh(), "Refresh the featured deals"); });
    m_refresh->setToolTip(getTranslated("refresh"));
}

QCoro::Task<void> FeaturedDealScreenView::refresh()
{
    QPointer<FeaturedDealScreenView> self(this);
    if (m_refreshing) {
        Q_EMIT refreshed();
        co_return;
    }
    m_refreshing = true;
    m_refresh->setEnabled(false);
    QPointer<FeaturedDealController> controller(m_controller);
    if (controller)
        co_await controller->getFeaturedDealList();
    if (!self)
        co_return;
    m_refreshing = false;
    m_refresh->setEnabled(true);
    Q_EMIT refreshed();
}

void FeaturedDealScreenView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_appBar->setTitle(getTranslated("featured_deals"));
        m_refresh->setToolTip(getTranslated("refresh"));
    }
}
