/*
 * Builds the flash deal's screen: a title row with the countdown and the refresh button above a
 * scrolling list of the products. The countdown is pulled from the controller through a callback,
 * apart from the list. A refresh from the base class comes back through reload(), which awaits the
 * controller's load.
 */
#include "features/deal/screens/flash_deal_screen_view.h"

#include "app_context.h"
#include "common/basewidget/title_row_widget.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/deal/widgets/flash_deals_list_widget.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// The navigator must already have a current context, as the controller is read through it before
// the body runs.
FlashDealScreenView::FlashDealScreenView(QWidget *parent)
    : DealScreenView(parent),
      m_controller(navigatorKey.currentContext()->read<FlashDealController>())
{
    setObjectName(QStringLiteral("FlashDealScreenView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setContentsMargins(10, 10, 10, 10);
    TitleRowWidgetParams params;
    // Upper case is applied after the translation, so it works on the text actually shown.
    params.title = getTranslated("flash_deal").toUpper();
    params.isFlash = true;
    params.isBackButton = true;
    m_title = new TitleRowWidget(params, this);
    // The row reads the time left each second itself: the rest of the page stays put.
    QPointer<FlashDealController> controller(m_controller);
    // The callback holds a QPointer by value, so once the controller is destroyed it reports no
    // time instead of reading a dead object.
    m_title->setCountdownSource([controller]() -> std::optional<std::chrono::milliseconds> {
        if (!controller)
            return std::nullopt;
        // Whole seconds widen to milliseconds without loss, 90 s becoming 90000 ms, and an ended
        // deal gives 0 because shownRemaining() stops at zero.
        return std::chrono::milliseconds(controller->shownRemaining());
    });
    head->addWidget(m_title, 1);
    head->addWidget(refreshButton());
    layout->addLayout(head);

    m_list = new FlashDealsListWidget(false);
    m_list->setContentsMargins(10, 10, 10, 10);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("flashDealScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the viewport's width, which suits the horizontal scroll bar being off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_list);
    layout->addWidget(scroll, 1);
    refreshesFrom(scroll);
}

QCoro::Task<void> FlashDealScreenView::reload()
{
    QPointer<FlashDealController> controller(m_controller);
    if (controller)
        co_await controller->getFlashDealList();
}

#include "moc_flash_deal_screen_view.cpp"
