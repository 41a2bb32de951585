/*
 * Shows the sellers held by ShopController as a sideways strip or a paged column, switching a
 * stacked layout between nothing, placeholder and cards. redraw() turns the controller's list into
 * state, cards and pager settings; it runs once from the constructor and again on each change the
 * controller signals. Paging goes the other way: the pager calls loadPage(), which asks the
 * controller for a page, and the new sellers reach the cards through redraw(). mayAskForMore()
 * gates both, with m_exhaustedAt remembering the list length at which a page brought nothing.
 */
#include "features/shop/widgets/top_seller_view.h"

#include "app_context.h"
#include "common/basewidget/paginated_list_view.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/widgets/seller_card.h"
#include "features/shop/widgets/seller_shimmer.h"
#include "features/shop/widgets/top_seller_shimmer.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kStripSpacing = 5;
constexpr int kListSpacing = 10;

} // namespace

TopSellerView::TopSellerView(bool isHomePage, QAbstractScrollArea *scrollController, QWidget *parent)
    : QWidget(parent), m_isHomePage(isHomePage), m_scrollController(scrollController)
{
    setObjectName(QStringLiteral("TopSellerView"));
    RootContext *context = navigatorKey.currentContext();
    // Without a context or a registered controller m_shop stays null: the view then keeps its
    // placeholder and loads nothing.
    if (context && sl.isRegistered<ShopController>())
        m_shop = context->read<ShopController>();

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_nothing = new QWidget(this);
    m_stack->addWidget(m_nothing);

    m_shimmerHolder = new QWidget(this);
    // The placeholder is sized for the width the view had (placeShimmer): that width must
    // not hold the view, and the page with it, wider than a narrower window.
    m_shimmerHolder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *holder = new QVBoxLayout(m_shimmerHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    if (isHomePage)
        m_shimmer = new TopSellerShimmer(m_shimmerHolder);
    else
        m_shimmer = new SellerShimmer(m_shimmerHolder);
    holder->addWidget(m_shimmer, 0, isHomePage ? Qt::AlignTop | Qt::AlignLeading : Qt::AlignTop);
    holder->addStretch();
    m_stack->addWidget(m_shimmerHolder);

    if (isHomePage) {
        m_strip = new QScrollArea(this);
        m_strip->setObjectName(QStringLiteral("topSellerStrip"));
        m_strip->setFrameShape(QFrame::NoFrame);
        m_strip->setWidgetResizable(true);
        m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_strip->viewport()->setAutoFillBackground(false);
        auto *row = new QWidget;
        row->setAutoFillBackground(false);
        m_stripRow = new QHBoxLayout(row);
        m_stripRow->setContentsMargins(10, 0, 10, 0);
        m_stripRow->setSpacing(kStripSpacing);
        // The trailing stretch takes the spare width, so a few cards stay together at the start;
        // redraw() inserts new cards in front of it.
        m_stripRow->addStretch();
        m_strip->setWidget(row);
        m_stack->addWidget(m_strip);
    } else {
        auto *column = new QWidget;
        m_column = new QVBoxLayout(column);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(kListSpacing);
        PaginatedListViewParams params;
        params.scrollController = scrollController;
        params.onPaginate = [this](std::optional<int> page) { return loadPage(page); };
        params.limit = PaginatedListView::kPageSize;
        params.itemView = column;
        m_pager = new PaginatedListView(params, this);
        m_stack->addWidget(m_pager);
    }

    if (m_shop)
        connect(m_shop, &ChangeNotifier::changed, this, &TopSellerView::redraw);
    // The controller may already hold a list, for which no signal would come, so the first drawing
    // is done here.
    redraw();
}

bool TopSellerView::mayAskForMore() const
{
    if (!m_shop || !m_shop->sellerModel || !m_shop->sellerModel->sellers)
        return false;
    const qsizetype held = qsizetype(m_shop->sellerModel->sellers->size());
    const qint64 total = m_shop->sellerModel->totalSize.value_or(0);
    // With 50 sellers held of 120 this is true, unless a page already brought nobody at 50. Once
    // 100 are held the old mark no longer matches and paging goes on. A missing total counts as 0
    // and so ends paging.
    return held < total && m_exhaustedAt != held;
}

void TopSellerView::redraw()
{
    const std::optional<SellerModel> *model = m_shop ? &m_shop->sellerModel : nullptr;
    // No model means not loaded yet; a model without sellers is an empty list. Both branches leave
    // m_cards alone, so the cards are only hidden and get used again by the next list.
    if (!model || !*model) {
        m_state = State::loading;
        // The next list starts afresh: a mark left by the old one must not stop it at the same
        // count.
        m_exhaustedAt.reset();
        m_stack->setCurrentWidget(m_shimmerHolder);
        placeShimmer();
        fitStrip();
        return;
    }
    const std::optional<std::vector<Seller>> &sellers = (*model)->sellers;
    if (!sellers || sellers->empty()) {
        m_state = State::empty;
        m_stack->setCurrentWidget(m_nothing);
        return;
    }
    m_state = State::loaded;
    const int length = int(sellers->size());
    // Cards are kept and handed their seller again: a further page only adds cards.
    QBoxLayout *box = m_isHomePage ? static_cast<QBoxLayout *>(m_stripRow) : m_column;
    QWidget *owner = box->parentWidget();
    for (int i = 0; i < length; ++i) {
        const Seller &seller = sellers->at(size_t(i));
        if (i < m_cards.size()) {
            m_cards[i]->setSeller(seller);
            continue;
        }
        auto *card = new SellerCard(seller, m_isHomePage, i, length, owner);
        if (m_isHomePage) {
            card->setFixedWidth(kStripCardWidth);
            // Inserted by index, because appending would put the card behind the row's stretch.
            box->insertWidget(i, card);
        } else {
            box->addWidget(card);
        }
        m_cards << card;
    }
    // A shorter list leaves surplus cards at the end; deleting a widget also takes it out of its
    // layout.
    while (m_cards.size() > length)
        delete m_cards.takeLast();
    m_stack->setCurrentIndex(m_stack->indexOf(m_isHomePage ? static_cast<QWidget *>(m_strip) : m_pager));
    fitStrip();
    if (m_pager) {
        const std::optional<qint64> total = (*model)->totalSize;
        const std::optional<qint64> offset = (*model)->offset;
        m_pager->setPaging(total ? std::optional<int>(int(*total)) : std::nullopt,
                           offset ? std::optional<int>(int(*offset)) : std::nullopt);
        m_pager->setEnabledPagination(mayAskForMore());
    }
}

QCoro::Task<void> TopSellerView::loadPage(std::optional<int> page)
{
    // The view and the controller can both be destroyed while the request is out; the guarded
    // pointers are then null and the code after the wait touches neither.
    QPointer<TopSellerView> self(this);
    QPointer<ShopController> shop = m_shop;
    if (!shop || !mayAskForMore())
        co_return;
    const qsizetype before = shop->sellerModel && shop->sellerModel->sellers ? qsizetype(shop->sellerModel->sellers->size()) : 0;
    co_await shop->getTopSellerList(page.value_or(1), shop->sellerType);
    if (!self || !shop)
        co_return;
    const qsizetype after = shop->sellerModel && shop->sellerModel->sellers ? qsizetype(shop->sellerModel->sellers->size()) : 0;
    // Only a page that came and brought nobody ends the list: a page that failed is
    // asked again (the pager's retry row, the next scroll to the end).
    const bool pageHeld = shop->sellerModel && shop->sellerModel->offset && *shop->sellerModel->offset >= page.value_or(1);
    // With 50 sellers before and after, and the model's offset at the page asked for, 50 is marked
    // as the end. If page 3 was asked for and the offset still says 2, the page did not arrive and
    // no mark is set.
    if (pageHeld && after <= before) {
        m_exhaustedAt = after;
        // A redraw during the wait ran before the mark was set, so the pager has to be told again.
        if (m_pager)
            m_pager->setEnabledPagination(mayAskForMore());
    }
}

void TopSellerView::setStripHeight(int height)
{
    m_stripHeight = height;
    fitStrip();
}

void TopSellerView::fitStrip()
{
    // Only the strip has a fixed height, and m_strip is null on the page.
    if (!m_isHomePage)
        return;
    // Each card is counted with one gap, plus the two side margins of 10: three cards give 3 * 255
    // + 20 = 785, so a 700-wide view makes room for the scroll bar and an 800-wide one does not.
    const int row = int(m_cards.size()) * (kStripCardWidth + kStripSpacing) + 20;
    const bool overflows = m_state == State::loaded && row > width();
    const int bar = overflows ? m_strip->horizontalScrollBar()->sizeHint().height() : 0;
    // The cards take the strip's height, their banners giving way; a strip lower than
    // what is left of a card then grows to it rather than cut its bottom off.
    const int cards = m_state == State::loaded && !m_cards.isEmpty() ? m_cards.first()->minimumSizeHint().height() : 0;
    setFixedHeight(std::max(m_stripHeight, cards) + bar);
}

void TopSellerView::placeShimmer()
{
    // In the strip the four square tiles stand at the strip's height, from the start.
    if (m_isHomePage) {
        // At the default height of 165 the four tiles want 660; a narrower view shrinks them, and
        // their height follows from the width.
        const int width = qMin(this->width(), 4 * m_stripHeight);
        m_shimmer->setFixedSize(width, m_shimmer->heightForWidth(width));
    }
}

void TopSellerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Both results depend on the width. The height that fitStrip() sets is not worked out from the
    // view's own height, so the resize it causes does not keep repeating.
    placeShimmer();
    fitStrip();
}

#include "moc_top_seller_view.cpp"
