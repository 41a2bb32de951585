#include "features/home/widgets/fashion_theme/shop_again_from_your_recent_store_list_widget.h"

#include "app_context.h"
#include "features/home/widgets/shop_again_from_recent_store_widget.h"
#include "features/product/controllers/seller_product_controller.h"

#include <QVBoxLayout>

ShopAgainFromYourRecentStore::ShopAgainFromYourRecentStore(QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<SellerProductController>())
{
    setObjectName(QStringLiteral("ShopAgainFromYourRecentStore"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new ShopAgainCardList(Qt::Horizontal, ShopAgainFromRecentStoreWidget::kStripWidth, kGap, 0, this);
    layout->addWidget(m_list);
    connect(m_controller, &ChangeNotifier::changed, this, &ShopAgainFromYourRecentStore::redraw);
    redraw();
}

void ShopAgainFromYourRecentStore::redraw()
{
    const std::vector<ShopAgainFromRecentStoreModel> &items = m_controller->shopAgainFromRecentStoreList;
    m_list->setCards(int(items.size()), [this](int index) -> QWidget * {
        const std::vector<ShopAgainFromRecentStoreModel> &now = m_controller->shopAgainFromRecentStoreList;
        return size_t(index) < now.size() ? new ShopAgainFromRecentStoreWidget(now[size_t(index)]) : nullptr;
    }, ShopAgainFromRecentStoreWidget::identityOf(items));
}

#include "moc_shop_again_from_your_recent_store_list_widget.cpp"
