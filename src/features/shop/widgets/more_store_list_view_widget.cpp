/*
 * Keeps a sideways row of store tiles in step with the controller's more-stores list. A
 * notification runs redraw, which matches the tiles to the list and ends in placeTiles; a resize
 * runs placeTiles alone, since only the measures change. The scroll area's height is fixed from
 * the tallest tile, so it must be worked out again after either.
 */
#include "features/shop/widgets/more_store_list_view_widget.h"

#include "app_context.h"
#include "features/shop/widgets/more_store_widget.h"
#include "features/shop/controllers/shop_controller.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

MoreStoreView::MoreStoreView(bool isHomePage, QWidget *parent) : QWidget(parent), m_isHomePage(isHomePage)
{
    setObjectName(QStringLiteral("MoreStoreView"));
    RootContext *context = navigatorKey.currentContext();
    if (context && sl.isRegistered<ShopController>())
        m_shop = context->read<ShopController>();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("moreStoreRow"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    m_row = new QHBoxLayout(content);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    // The stretch stays last and takes the spare width, so a few tiles gather at the row's start.
    m_row->addStretch();
    m_area->setWidget(content);
    layout->addWidget(m_area);
    if (m_shop)
        connect(m_shop, &ChangeNotifier::changed, this, &MoreStoreView::redraw);
    redraw();
}

// A view 412 wide gives 82.4, rounded to 82.
int MoreStoreView::slotWidth() const
{
    return qRound(width() / 5.0);
}

void MoreStoreView::redraw()
{
    const std::vector<MostPopularStoreModel> empty;
    const std::vector<MostPopularStoreModel> &stores = m_shop ? m_shop->moreStoreList : empty;
    const int count = int(stores.size());
    // Tiles are reused by position: going from three stores to five refills three tiles and
    // inserts two, at 3 and 4, before the stretch. Going from five to two refills two and deletes
    // the last three.
    for (int i = 0; i < count; ++i) {
        if (i < m_tiles.size()) {
            m_tiles[i]->setStore(stores.at(size_t(i)));
            continue;
        }
        auto *tile = new MoreStoreWidget(stores.at(size_t(i)), m_area->widget());
        m_row->insertWidget(i, tile, 0, Qt::AlignTop);
        m_tiles << tile;
    }
    while (m_tiles.size() > count)
        delete m_tiles.takeLast();
    placeTiles();
}

void MoreStoreView::placeTiles()
{
    const int slot = slotWidth();
    int height = 0;
    for (MoreStoreWidget *tile : std::as_const(m_tiles)) {
        // The page width goes in before the size hint is read, because the tile's logo box, and so
        // its height, follows from it.
        tile->setPageWidth(width());
        tile->setFixedWidth(slot);
        height = qMax(height, tile->sizeHint().height());
    }
    // Room for the scroll bar when the row is wider than the page.
    const bool overflows = m_tiles.size() * slot > width();
    // At 412 wide, five slots of 82 take 410 and need no bar; six take 492, so the bar's height is
    // added and does not cover the names.
    const int bar = overflows ? m_area->horizontalScrollBar()->sizeHint().height() : 0;
    m_area->setFixedHeight(height + bar);
}

void MoreStoreView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTiles();
}

#include "moc_more_store_list_view_widget.cpp"
