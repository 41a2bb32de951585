#include "features/deal/screens/flash_deal_screen_view.h"

#include "app_context.h"
#include "common/basewidget/title_row_widget.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/deal/widgets/flash_deals_list_widget.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

FlashDealScreenView::FlashDealScreenView(QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<FlashDealController>())
{
    setObjectName(QStringLiteral("FlashDealScreenView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setContentsMargins(10, 10, 10, 10);
    TitleRowWidgetParams params;
    params.title = getTranslated("flash_deal").toUpper();
    params.isFlash = true;
    params.isBackButton = true;
    m_title = new TitleRowWidget(params, this);
    // The row reads the time left each second itself: the rest of the page stays put.
    QPointer<FlashDealController> controller(m_controller);
    m_title->setCountdownSource([controller]() -> std::optional<std::chrono::milliseconds> {
        if (!controller)
            return std::nullopt;
        return std::chrono::milliseconds(controller->shownRemaining());
    });
    head->addWidget(m_title, 1);
    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    m_refresh->setAutoRaise(true);
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh")));
    m_refresh->setText(QStringLiteral("⟳"));
    m_refresh->setToolTip(getTranslated("refresh"));
    head->addWidget(m_refresh);
    layout->addLayout(head);

    m_list = new FlashDealsListWidget(false);
    m_list->setContentsMargins(10, 10, 10, 10);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("flashDealScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_list);
    layout->addWidget(scroll, 1);

    connect(m_refresh, &QToolButton::clicked, this, [this] { fireAndForget(refresh(), "Refresh the flash deal"); });
    auto *refreshKey = new QShortcut(QKeySequence::Refresh, this);
    connect(refreshKey, &QShortcut::activated, this, [this] { fireAndForget(refresh(), "Refresh the flash deal"); });
}

QCoro::Task<void> FlashDealScreenView::refresh()
{
    QPointer<FlashDealScreenView> self(this);
    if (m_refreshing) {
        Q_EMIT refreshed();
        co_return;
    }
    m_refreshing = true;
    m_refresh->setEnabled(false);
    QPointer<FlashDealController> controller(m_controller);
    if (controller)
        co_await controller->getFlashDealList();
    if (!self)
        co_return;
    m_refreshing = false;
    m_refresh->setEnabled(true);
    Q_EMIT refreshed();
}

void FlashDealScreenView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_refresh->setToolTip(getTranslated("refresh"));
}
