/*
 * Fills a horizontal card list with the recent-store items that the run's sources hold. At
 * construction and on each notice, redraw hands the list a count, a function that builds one card
 * and an identity text for the items.
 */
#include "features/home/widgets/fashion_theme/shop_again_from_your_recent_store_list_widget.h"

#include "app_context.h"
#include "features/home/widgets/shop_again_from_recent_store_widget.h"
#include "features/home/domain/services/home_sources.h"

#include <QVBoxLayout>

ShopAgainFromYourRecentStore::ShopAgainFromYourRecentStore(QWidget *parent)
    : QWidget(parent), m_sources(HomeSources::ofRun().shopAgain)
{
    setObjectName(QStringLiteral("ShopAgainFromYourRecentStore"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new ShopAgainCardList(Qt::Horizontal, ShopAgainFromRecentStoreWidget::kStripWidth, kGap, 0, this);
    layout->addWidget(m_list);
    if (ChangeNotifier *sellers = HomeSources::notifierOf(m_sources.notifier))
        connect(sellers, &ChangeNotifier::changed, this, &ShopAgainFromYourRecentStore::redraw);
    redraw();
}

// The shared empty vector lets this return a reference even when there is no source function or it
// gives null.
const std::vector<ShopAgainFromRecentStoreModel> &ShopAgainFromYourRecentStore::held() const
{
    static const std::vector<ShopAgainFromRecentStoreModel> none;
    const std::vector<ShopAgainFromRecentStoreModel> *list = m_sources.list ? m_sources.list() : nullptr;
    return list ? *list : none;
}

void ShopAgainFromYourRecentStore::redraw()
{
    const std::vector<ShopAgainFromRecentStoreModel> &items = held();
    // The builder looks the items up again because it can run after this redraw, when the list may
    // have changed; an index past its end gives no card.
    m_list->setCards(int(items.size()), [this](int index) -> QWidget * {
        const std::vector<ShopAgainFromRecentStoreModel> &now = held();
        return size_t(index) < now.size() ? new ShopAgainFromRecentStoreWidget(now[size_t(index)]) : nullptr;
    }, ShopAgainFromRecentStoreWidget::identityOf(items));
}

#include "moc_shop_again_from_your_recent_store_list_widget.cpp"
