/*
 * Shows the controller's list of more stores as a scrolling grid. A notification leads to redraw,
 * which matches the tiles to the list and then sizes the cells; a resize of the page or of the
 * viewport only sizes them. Cells and tiles are two lists with the same order and length, where
 * cell i holds tile i, and both must change together. Without a controller the grid stays empty.
 */
#include "features/shop/screens/more_store_list_view.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/widget_style.h"
#include "features/shop/widgets/more_store_widget.h"
#include "features/shop/controllers/shop_controller.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Height is width divided by this, so a cell 100 wide is 125 high.
constexpr qreal kWidthPerHeight = 0.8;
constexpr int kSpaceAbove = 10;
} // namespace

MoreStoreViewListView::MoreStoreViewListView(const MoreStoreListArgs &args, QWidget *parent)
    : QWidget(parent), m_title(args.title)
{
    setObjectName(QStringLiteral("MoreStoreViewListView"));
    RootContext *context = navigatorKey.currentContext();
    if (context && sl.isRegistered<ShopController>())
        m_shop = context->read<ShopController>();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new CustomAppBar({.title = titleText()}, this);
    layout->addWidget(m_appBar);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    m_grid = new QGridLayout;
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(kSpacing);
    m_grid->setVerticalSpacing(kSpacing);
    column->addLayout(m_grid);
    column->addStretch();
    m_area = plainScrollArea(m_content, true);
    layout->addWidget(m_area, 1);
    // The cells follow the width the grid really has, scroll bar or not.
    m_area->viewport()->installEventFilter(this);
    if (m_shop)
        connect(m_shop, &ChangeNotifier::changed, this, &MoreStoreViewListView::redraw);
    redraw();
}

QString MoreStoreViewListView::titleText() const
{
    return m_title ? *m_title : getTranslated("other_store");
}

QList<int> MoreStoreViewListView::rowLengths() const
{
    QList<int> rows;
    // A new row starts at each multiple of kColumns: nine cells give 4, 4, 1, and no cells give an
    // empty list.
    for (int i = 0; i < m_cells.size(); ++i) {
        if (i % kColumns == 0)
            rows << 0;
        ++rows.last();
    }
    return rows;
}

void MoreStoreViewListView::redraw()
{
    // Stands in for the list when there is no controller; it must outlive the reference below.
    const std::vector<MostPopularStoreModel> empty;
    const std::vector<MostPopularStoreModel> &stores = m_shop ? m_shop->moreStoreList : empty;
    const int count = int(stores.size());
    // Tiles that exist are given their new store in place and only the difference is built or
    // removed. Going from six stores to four rewrites four tiles and drops the last two, which
    // keeps the scroll position and avoids a rebuild with each notification.
    for (int i = 0; i < count; ++i) {
        if (i < m_tiles.size()) {
            m_tiles[i]->setStore(stores.at(size_t(i)));
            continue;
        }
        auto *cell = new QWidget(m_content);
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, kSpaceAbove, 0, 0);
        auto *tile = new MoreStoreWidget(stores.at(size_t(i)), cell);
        cellLayout->addWidget(tile, 0, Qt::AlignHCenter | Qt::AlignTop);
        cellLayout->addStretch();
        // Index 5 lands in row 1, column 1. Since cells are added and removed only at the end, a
        // cell never has to move.
        m_grid->addWidget(cell, i / kColumns, i % kColumns);
        m_cells << cell;
        m_tiles << tile;
    }
    while (m_tiles.size() > count) {
        m_tiles.removeLast();
        // The tile is a child of its cell and goes with it, so it is only taken off its list and
        // not deleted itself. Deleting the cell also takes it out of the grid.
        delete m_cells.takeLast();
    }
    // New cells have no size of their own yet, so this follows each change of the list.
    sizeCells();
}

void MoreStoreViewListView::sizeCells()
{
    const int width = m_area->viewport()->width();
    // The three gaps come off first: a viewport 415 wide gives (415 - 15) / 4 = 100 per cell. The
    // lower bound of 0 covers a viewport narrower than the gaps.
    const int cellWidth = qMax(0, (width - (kColumns - 1) * kSpacing) / kColumns);
    const int cellHeight = qRound(cellWidth / kWidthPerHeight);
    for (QWidget *cell : std::as_const(m_cells))
        cell->setFixedSize(cellWidth, cellHeight);
    // The tiles are told the width of the whole page, not that of their cell or the viewport.
    for (MoreStoreWidget *tile : std::as_const(m_tiles))
        tile->setPageWidth(this->width());
}

void MoreStoreViewListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Needed beside the viewport's filter, because the tiles depend on the page's own width.
    sizeCells();
}

bool MoreStoreViewListView::eventFilter(QObject *watched, QEvent *event)
{
    // A scroll bar that comes or goes resizes the viewport while the page keeps its size, so
    // resizeEvent alone would miss it. The event is passed on, not consumed.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize)
        sizeCells();
    return QWidget::eventFilter(watched, event);
}

void MoreStoreViewListView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A title given by the opener comes back as it was; only the fallback is translated again.
    if (event->type() == QEvent::LanguageChange)
        m_appBar->setTitle(titleText());
}

void MoreStoreViewListView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), WidgetStyle::homeBackground(this));
}

#include "moc_more_store_list_view.cpp"
