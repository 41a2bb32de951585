/*
 * Shows the shops held by the run's sources as a vertical list of cards under an app bar. The
 * constructor subscribes to the source's notifier and fills the list once; each later change runs
 * redraw again. Cards are made by a factory that the list calls when it needs one, so the data is
 * read again at that moment.
 */
#include "features/home/widgets/shop_again_from_recent_store_list_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "features/home/widgets/shop_again_from_recent_store_widget.h"
#include "features/home/domain/services/home_sources.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QVBoxLayout>

ShopAgainFromRecentStoreListWidget::ShopAgainFromRecentStoreListWidget(QWidget *parent)
    : QWidget(parent), m_sources(HomeSources::ofRun().shopAgain)
{
    setObjectName(QStringLiteral("ShopAgainFromRecentStoreListWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new CustomAppBar({.title = getTranslated("recent_store")}, this);
    layout->addWidget(m_appBar);
    m_list = new ShopAgainCardList(Qt::Vertical, ShopAgainFromRecentStoreWidget::kHeight, kGap, kSideMargin, this);
    m_list->setContentsMargins(0, kGap, 0, kGap);
    layout->addWidget(m_list, 1);
    if (ChangeNotifier *sellers = HomeSources::notifierOf(m_sources.notifier))
        connect(sellers, &ChangeNotifier::changed, this, &ShopAgainFromRecentStoreListWidget::redraw);
    redraw();
}

const std::vector<ShopAgainFromRecentStoreModel> &ShopAgainFromRecentStoreListWidget::held() const
{
    // Gives the returned reference something lasting to point at when there is no source or it has
    // no list.
    static const std::vector<ShopAgainFromRecentStoreModel> none;
    const std::vector<ShopAgainFromRecentStoreModel> *list = m_sources.list ? m_sources.list() : nullptr;
    return list ? *list : none;
}

void ShopAgainFromRecentStoreListWidget::redraw()
{
    const std::vector<ShopAgainFromRecentStoreModel> &items = held();
    // The factory outlives this call, so it must not capture `items`. It asks for the list anew,
    // and an index beyond a list that has shrunk meanwhile yields null, which the card list skips.
    m_list->setCards(int(items.size()), [this](int index) -> QWidget * {
        const std::vector<ShopAgainFromRecentStoreModel> &now = held();
        return size_t(index) < now.size() ? new ShopAgainFromRecentStoreWidget(now[size_t(index)]) : nullptr;
    }, ShopAgainFromRecentStoreWidget::identityOf(items));
}

void ShopAgainFromRecentStoreListWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only the title is renewed here; built cards renew their own button text.
    if (event->type() == QEvent::LanguageChange)
        m_appBar->setTitle(getTranslated("recent_store"));
}

#include "moc_shop_again_from_recent_store_list_widget.cpp"
