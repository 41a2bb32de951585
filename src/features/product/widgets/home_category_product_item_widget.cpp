/*
 * Lays out a category's products in two rows that scroll sideways, and fetches more of them once
 * the shopper scrolls. Every change of products goes through rebuildCards, which matches the cards
 * to products() and then calls placeCards to size and place them. Placing ends by restoring the
 * kept scroll position, which may have to wait until the scroll bar's range is long enough. A
 * fetched list goes into m_merged, which takes precedence over the block's own list until setBlock
 * drops it.
 */
#include "features/product/widgets/home_category_product_item_widget.h"

#include "app_context.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/title_row_widget.h"
#include "common/basewidget/widget_style.h"
#include "data/local/settings_store.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/product_routes.h"
#include "features/product/widgets/fitted_product_card.h"
#include "features/product/widgets/product_widget.h"
#include "helper/fire_and_forget.h"
#include "theme/app_text_scale.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kNameLines = 2;
constexpr int kMaxItemWidth = 240;

// Without registered settings the text counts as unscaled.
double currentTextScale()
{
    return sl.isRegistered<SettingsStore>() ? AppTextScale::fromSettings(*sl.get<SettingsStore>()) : 1.0;
}

} // namespace

// The position store is optional and not owned; it has to outlive this widget.
HomeCategoryProductItemWidget::HomeCategoryProductItemWidget(const HomeCategoryProduct &block, bool,
                                                             ScrollPositionStore *positions, QWidget *parent)
    : QWidget(parent), m_block(block), m_positions(positions)
{
    setObjectName(QStringLiteral("HomeCategoryProductItemWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title = new TitleRowWidget({.title = block.name.value_or(QString()), .onTap = [this] { openCategory(); }}, this);
    layout->addWidget(m_title);
    layout->addSpacing(kGap);
    m_strip = new QScrollArea(this);
    m_strip->setObjectName(QStringLiteral("homeCategoryStrip"));
    m_strip->setFrameShape(QFrame::NoFrame);
    // placeCards sizes the content itself, so the scroll area must not stretch it to the viewport.
    m_strip->setWidgetResizable(false);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_strip->viewport()->setAutoFillBackground(false);
    m_stripContent = new QWidget;
    m_stripContent->setAutoFillBackground(false);
    // The scroll area takes ownership of the content here, and the cards are children of the
    // content.
    m_strip->setWidget(m_stripContent);
    m_strip->installEventFilter(this);
    layout->addWidget(m_strip);
    auto *loaderRow = new QWidget(this);
    // The row keeps its height while the bar in it is hidden, so the page does not jump when
    // loading starts or ends.
    loaderRow->setFixedHeight(kLoaderStrip);
    auto *loaderLayout = new QHBoxLayout(loaderRow);
    loaderLayout->setContentsMargins(0, 0, 0, 0);
    m_loaderBar = new QFrame(loaderRow);
    m_loaderBar->setObjectName(QStringLiteral("homeCategoryLoader"));
    m_loaderBar->setFixedSize(32, 2);
    loaderLayout->addWidget(m_loaderBar, 0, Qt::AlignCenter);
    m_loaderBar->hide();
    layout->addWidget(loaderRow);

    QScrollBar *bar = m_strip->horizontalScrollBar();
    // Only what the shopper does moves the bar through an action; positions set by
    // code (a restored one) never top the block up.
    connect(bar, &QScrollBar::actionTriggered, this, [this](int) {
        // Once the shopper scrolls, a position still waiting to be restored would pull the strip
        // away from them.
        m_pendingPosition.reset();
        topUp();
    });
    // The strip learns its range after it is laid out: a position waiting to be
    // restored goes in then.
    connect(bar, &QScrollBar::rangeChanged, this, [this] { applyPendingPosition(); });
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        // While a position is being restored the bar may stop short of it; keeping that value
        // would overwrite the real one.
        if (!m_restoring && m_positions)
            m_positions->keep(positionKey(), value);
    });
    rebuildCards();
}

void HomeCategoryProductItemWidget::setBlock(const HomeCategoryProduct &block)
{
    m_block = block;
    // Must come before rebuildCards, since products() prefers the merged list and would still give
    // the old block's products.
    m_merged.reset();
    m_title->titleLabel()->setText(block.name.value_or(QString()));
    rebuildCards();
}

const std::vector<Product> &HomeCategoryProductItemWidget::products() const
{
    // The result is a reference, so the empty case needs a list that outlives the call.
    static const std::vector<Product> none;
    if (m_merged)
        return *m_merged;
    return m_block.products ? *m_block.products : none;
}

QString HomeCategoryProductItemWidget::positionKey() const
{
    return QStringLiteral("home-category-") + (m_block.id ? QString::number(*m_block.id) : QString());
}

// A third of the width, less 48 px for sides and gaps, but no more than 240: 400 px give 117, and
// 800 px would give 250 and so get 240.
int HomeCategoryProductItemWidget::itemWidthFor(int availableWidth)
{
    return std::max(1, std::min((availableWidth - 32 - 16) / 3, kMaxItemWidth));
}

int HomeCategoryProductItemWidget::cardWidthFor(int availableWidth, int columns)
{
    const int width = itemWidthFor(availableWidth);
    if (columns <= 0)
        return width;
    // The width at which the columns would just fill the row. For three columns in 1200 px it is
    // 384, which the limit brings down to 320; with many columns it falls below the usual width,
    // which then holds, and the strip scrolls.
    const int filling = (availableWidth - 2 * kSide - (columns - 1) * kGap) / columns;
    return std::max(width, std::min(filling, kMaxItemWidth * 4 / 3));
}

int HomeCategoryProductItemWidget::gridHeightFor(int itemWidth, double textScale)
{
    const double text = textScale * (WidgetStyle::fontSizeExtraSmall() * 2.7 + 12 + 18);
    // Two rows, each growing with the card's width and the text scale, and the gap between them.
    // The 8 has to stay equal to kGap, which placeCards takes off again to find the height of a
    // row.
    return int(std::lround((0.78 * itemWidth + 24 + text) * 2 + 8));
}

void HomeCategoryProductItemWidget::rebuildCards()
{
    const std::vector<Product> &list = products();
    // Cards already made keep their place; only what is new is added.
    while (m_cards.size() > qsizetype(list.size()))
        delete m_cards.takeLast();
    for (size_t i = 0; i < list.size(); ++i) {
        // The card at each index is given the product at that index, so the order of the list is
        // also the order on screen.
        if (qsizetype(i) < m_cards.size()) {
            m_cards[qsizetype(i)]->card()->setProduct(list[i]);
        } else {
            auto *card = new FittedProductCard(list[i], kNameLines, true, m_stripContent);
            card->show();
            m_cards << card;
        }
    }
    if (list.empty())
        hide();
    else if (parentWidget() && isHidden())
        show();
    placeCards();
}

void HomeCategoryProductItemWidget::placeCards()
{
    // Before the first layout there may be no width yet; 400 stands in until resizeEvent places
    // the cards again.
    const int available = width() > 0 ? width() : 400;
    // Rounded up, as an odd product out still needs a column: five products take three.
    const int columns = int((m_cards.size() + 1) / 2);
    // A block of six products on a desktop window left some 300 px empty after its
    // grid: its cards grow to fill the row, and what is left is shared by both sides.
    const int itemWidth = cardWidthFor(available, columns);
    const int gridHeight = gridHeightFor(itemWidth, currentTextScale());
    const int rowHeight = (gridHeight - kGap) / 2;
    const int contentWidth = columns > 0 ? 2 * kSide + columns * itemWidth + (columns - 1) * kGap : 0;
    // Three cards of 320 in 1200 px make a grid of 1008, which leaves 96 px on each side.
    const int centring = contentWidth < available ? (available - contentWidth) / 2 : 0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_stripContent->resize(std::max(contentWidth, available), gridHeight);
    for (int i = 0; i < m_cards.size(); ++i) {
        // Products run down a column before going on to the next: the first two share column 0,
        // the third starts column 1.
        const int column = i / 2;
        const int row = i % 2;
        int x = centring + kSide + column * (itemWidth + kGap);
        // Mirrors the place within the content, so that the first column stands at the right: in
        // 1200 px a card of 320 at 112 moves to 768.
        if (rtl)
            x = m_stripContent->width() - x - itemWidth;
        m_cards[i]->setGeometry(x, row * (rowHeight + kGap), itemWidth, rowHeight);
    }
    const int barHeight = m_strip->horizontalScrollBar()->sizeHint().height();
    // The scroll bar takes its height from inside the strip, so room is added when the cards
    // overflow; otherwise the lower row would be cut.
    m_strip->setFixedHeight(gridHeight + (contentWidth > available ? barHeight : 0));
    restorePosition();
}

void HomeCategoryProductItemWidget::restorePosition()
{
    if (!m_positions)
        return;
    m_pendingPosition = m_positions->positionOf(positionKey());
    applyPendingPosition();
}

void HomeCategoryProductItemWidget::applyPendingPosition()
{
    if (!m_pendingPosition)
        return;
    QScrollBar *bar = m_strip->horizontalScrollBar();
    m_restoring = true;
    bar->setValue(*m_pendingPosition);
    m_restoring = false;
    // The bar limits the value to its range. A position of 600 stays pending while the range ends
    // at 0 and goes in when a later range reaches that far.
    if (bar->value() == *m_pendingPosition)
        m_pendingPosition.reset();
}

void HomeCategoryProductItemWidget::topUp()
{
    // One request at a time, and none after a merge; a failed one leaves m_merged empty, so the
    // next scroll may try again.
    if (m_loading || m_merged || !m_block.id)
        return;
    fireAndForget(runTopUp(), "HomeCategoryProductItemWidget");
}

QCoro::Task<void> HomeCategoryProductItemWidget::runTopUp()
{
    // The widget can be deleted while the answer is awaited, so it is watched from here and
    // checked before any member is touched.
    QPointer<HomeCategoryProductItemWidget> self(this);
    // Copied before the wait, because setBlock may replace m_block meanwhile. topUp has already
    // made sure that there is an id.
    const qint64 id = *m_block.id;
    // Set before the wait, so that the further scroll actions of the same drag start no second
    // request.
    m_loading = true;
    m_loaderBar->show();
    ProductController *controller = navigatorKey.currentContext()->read<ProductController>();
    std::optional<std::vector<Product>> answer = co_await controller->getHomeCategoryTopUp(id);
    // A block gone from the screen takes nothing; one showing another category since
    // does not take this one's products.
    if (!self)
        co_return;
    if (answer && m_block.id == id) {
        m_merged = mergeProductsById(m_block.products.value_or(std::vector<Product>()), *answer);
        rebuildCards();
    }
    // Reached after a failure or a change of category too, or the block could never load again.
    m_loading = false;
    m_loaderBar->hide();
}

void HomeCategoryProductItemWidget::openCategory()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ProductRoutes::brandAndCategoryProduct,
                             BrandAndCategoryProductArgs{false, m_block.id ? QString::number(*m_block.id) : QString(),
                                                         m_block.name.value_or(QString())});
}

void HomeCategoryProductItemWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // placeCards fixes the strip's height and so changes the height of this block; answering only
    // to the width avoids placing everything again for that.
    if (event->oldSize().width() != event->size().width())
        placeCards();
}

bool HomeCategoryProductItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The loader's colour is written into its style sheet as a fixed value, so it has to be
    // renewed when the strip appears or the palette changes.
    if (watched == m_strip && (event->type() == QEvent::PaletteChange || event->type() == QEvent::Show))
        m_loaderBar->setStyleSheet(QStringLiteral("background: %1; border-radius: 1px;")
                                       .arg(WidgetStyle::primary(this).name()));
    return QWidget::eventFilter(watched, event);
}

#include "moc_home_category_product_item_widget.cpp"
