/*
 * Shows the "find what you need" tiles as a carousel of cards, each with a name, a product count
 * and a strip of child categories that scrolls sideways. FindWhatYouNeedView::redraw reads the
 * model from HomeSources and picks one of three stacked views: the shimmer while there is no
 * model, an empty widget of height 0 when there are no tiles, or the carousel. The view's notifier
 * and a change of screen width or tablet state lead back to redraw. Taps on a strip item and on
 * the card itself both end in FindWhatYouNeedCard::open, which pushes the product route. The strip
 * filters its items' mouse events so that a drag scrolls and does not open anything.
 */
#include "features/home/widgets/aster_theme/find_what_you_need_widget.h"
#include "common/shimmer/find_what_you_need_shimmer.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "helper/home_screen_width.h"
#include "features/home/domain/services/home_sources.h"
#include "features/product/product_routes.h"
#include "helper/material_icons.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

constexpr qreal kCardRadius = 10;
constexpr int kArrowSize = 26;
constexpr int kArrowTop = 80;
// Used both as the row's spacing and in addItem's sum of widths; the two must agree or the last
// items are squeezed.
constexpr int kItemGap = 8;

QColor tintOf(const QWidget *widget, qreal opacity)
{
    QColor colour = WidgetStyle::primary(widget);
    colour.setAlphaF(float(opacity));
    return colour;
}

// A missing id becomes an empty string, and open passes it on like that.
QString idText(const std::optional<qint64> &id) { return id ? QString::number(*id) : QString(); }

// Has to use the same font as the item's name label, since iconSizeFor reserves this height below
// the picture.
int nameLineHeight() { return QFontMetrics(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall())).height(); }

} // namespace

// ---- FindWhatYouNeedStripItem -------------------------------------------------------

QSize FindWhatYouNeedStripItem::iconSizeFor(int screenWidth, bool tablet)
{
    // Tablets get a fixed size; elsewhere a screen 360 wide gives a square of 36, unless the
    // strip's height leaves less.
    if (tablet)
        return {50, 40};
    // A tenth of a wide column would not fit the strip above the name: the square stops
    // at what the strip leaves.
    const int side = qMin(screenWidth / 10, FindWhatYouNeedStrip::kHeight - nameLineHeight() - 4);
    return {side, side};
}

FindWhatYouNeedStripItem::FindWhatYouNeedStripItem(const Childes &child, int screenWidth, bool tablet,
                                                   QWidget *parent)
    : QWidget(parent), m_id(idText(child.id)), m_nameText(child.name.value_or(QString()))
{
    setObjectName(QStringLiteral("FindWhatYouNeedStripItem"));
    setCursor(Qt::PointingHandCursor);
    const QSize iconSize = iconSizeFor(screenWidth, tablet);
    CustomImageWidget::Params params;
    params.width = iconSize.width();
    params.height = iconSize.height();
    params.fit = ImageFit::cover;
    params.radius = 5;
    m_icon = new CustomImageWidget(child.icon ? child.icon->path.value_or(QString()) : QString(), params, this);
    // Fixed before the border is made, because the border copies the icon's rect once and has no
    // layout to resize it.
    m_icon->setFixedSize(iconSize);
    // Lets presses fall through to the item. The item's own handlers and the strip's event filter,
    // which is installed on the item and not on its children, both depend on that.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The thin border lies over the picture.
    auto *border = new QFrame(m_icon);
    border->setGeometry(m_icon->rect());
    border->setStyleSheet(QStringLiteral("QFrame { border: 1px solid %1; border-radius: 5px; background: transparent; }")
                              .arg(tintOf(this, 0.125).name(QColor::HexArgb)));
    border->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_name = new ElidedLabel(m_nameText, this);
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall()));
    m_name->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int textWidth = m_name->fontMetrics().horizontalAdvance(m_nameText) + 2;
    const int nameWidth = qMin(textWidth, nameWidthFor(screenWidth));
    // The item is as wide as the wider of picture and name, with the name capped by nameWidthFor.
    // With a picture of 36, a name of 30 gives 36; a name of 80 under a cap of 60 gives 60 and is
    // elided.
    const int itemWidth = qMax(iconSize.width(), nameWidth);
    m_name->setFixedWidth(itemWidth);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    column->addWidget(m_name, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setFixedWidth(itemWidth);
}

void FindWhatYouNeedStripItem::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    // Accepted so that the press does not travel up to the card, whose own tap would open the tile
    // instead of this child.
    event->accept();
}

void FindWhatYouNeedStripItem::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs the left button both pressed and released on the item; sliding off before the
    // release cancels it.
    const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tap)
        Q_EMIT tapped(m_id, m_nameText);
}

// ---- FindWhatYouNeedStrip -----------------------------------------------------------

FindWhatYouNeedStrip::FindWhatYouNeedStrip(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("FindWhatYouNeedStrip"));
    setFrameShape(QFrame::NoFrame);
    setFixedSize(kWidth, kHeight);
    // The hidden bars still hold the scroll position: eventFilter reads and sets it through
    // horizontalScrollBar().
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row is not stretched to the viewport, so addItem has to set its width by hand.
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    // The strip lies on its card: nothing of it paints a background of its own.
    setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_row = new QWidget;
    m_row->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kItemGap);
    row->addStretch(1);
    setWidget(m_row);
    m_row->setFixedHeight(kHeight);
    CarouselWidget::leaveGesturesTo(this);
}

void FindWhatYouNeedStrip::addItem(FindWhatYouNeedStripItem *item)
{
    auto *row = static_cast<QHBoxLayout *>(m_row->layout());
    // The trailing stretch stays last, so a new item goes just before it; the first item lands at
    // index 0.
    row->insertWidget(row->count() - 1, item);
    item->installEventFilter(this);
    m_items << item;
    int width = 0;
    for (const FindWhatYouNeedStripItem *each : std::as_const(m_items))
        width += each->width();
    width += kItemGap * qMax(0, int(m_items.size()) - 1);
    // Items of 40, 60 and 50 make 150 plus two gaps of 8, so 166. A row shorter than the strip is
    // widened to kWidth, and the stretch takes up the rest.
    m_row->setFixedWidth(qMax(width, kWidth));
}

// Watches the items' mouse events and turns a left-button drag into scrolling. The press is only
// noted and still reaches the item; moves are swallowed once the drag distance is passed, and so
// is the release that ends the drag. The item therefore sees no release and emits no tap, and its
// leftover pressed flag is overwritten by the next press. Without a drag everything passes through
// and the item decides.
bool FindWhatYouNeedStrip::eventFilter(QObject *watched, QEvent *event)
{
    // A drag across the items scrolls the strip and is no tap.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragging = false;
            m_pressGlobal = mouse->globalPosition().toPoint();
            // The scroll is computed from this starting value and the total distance, not step by
            // step, so the content stays under the pointer even after hitting an end.
            m_pressScroll = horizontalScrollBar()->value();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed)
            break;
        const int dx = mouse->globalPosition().toPoint().x() - m_pressGlobal.x();
        // Once set, the flag holds until the release: moving back to the starting point does not
        // turn the drag into a tap again.
        if (!m_dragging && std::abs(dx) >= QApplication::startDragDistance())
            m_dragging = true;
        if (m_dragging) {
            // Right to left, the strip's start is its right end: the scroll runs the other way.
            const int direction = layoutDirection() == Qt::RightToLeft ? -1 : 1;
            // From a scroll of 100, a drag 30 to the left gives 130; right to left, the same
            // movement gives 70.
            horizontalScrollBar()->setValue(m_pressScroll - direction * dx);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_pressed) {
            m_pressed = false;
            if (m_dragging) {
                m_dragging = false;
                return true;
            }
        }
        break;
    default:
        break;
    }
    // The base class must still see these events: QScrollArea itself filters its content widget to
    // follow its size.
    return QScrollArea::eventFilter(watched, event);
}

// ---- FindWhatYouNeedCard ------------------------------------------------------------

FindWhatYouNeedCard::FindWhatYouNeedCard(const FindWhatYouNeed &tile, int screenWidth, bool tablet,
                                         QWidget *parent)
    : QFrame(parent), m_id(idText(tile.id)), m_nameText(tile.name.value_or(QString())), m_productCount(tile.productCount)
{
    setObjectName(QStringLiteral("FindWhatYouNeedCard"));
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 6);
    column->setSpacing(0);
    m_name = new ElidedLabel(m_nameText, this);
    QFont nameFont = WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold);
    m_name->setFont(nameFont);
    QPalette namePalette = m_name->palette();
    namePalette.setColor(QPalette::WindowText, WidgetStyle::primary(this));
    m_name->setPalette(namePalette);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_name);

    m_count = new QLabel(countText(), this);
    m_count->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    QPalette countPalette = m_count->palette();
    countPalette.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_count->setPalette(countPalette);
    m_count->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_count);

    m_strip = new FindWhatYouNeedStrip(this);
    // A tile without children keeps an empty strip, so cards are laid out alike.
    if (tile.childes)
        for (const Childes &child : *tile.childes) {
            auto *item = new FindWhatYouNeedStripItem(child, screenWidth, tablet);
            // The signal carries the child's id and name, so the card opens the child's products
            // here and its own only from mouseReleaseEvent.
            connect(item, &FindWhatYouNeedStripItem::tapped, this, &FindWhatYouNeedCard::open);
            m_strip->addItem(item);
        }
    column->addWidget(m_strip, 0, Qt::AlignLeading);
    column->addStretch(1);

    // Left out of the layout because it lies over the other contents; placeArrow positions it by
    // hand, here and again on each resize.
    m_arrow = new QLabel(this);
    m_arrow->setObjectName(QStringLiteral("findWhatYouNeedArrow"));
    m_arrow->setFixedSize(kArrowSize, kArrowSize);
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeArrow();
}

void FindWhatYouNeedCard::placeArrow()
{
    // Near the card's trailing edge (where the arrow points), 80 below its top.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // On a card 300 wide the arrow starts at 300 - 26 - 8 = 266, or at 8 when right to left.
    const int x = rightToLeft ? 8 : width() - kArrowSize - 8;
    m_arrow->move(x, kArrowTop);
    // The picture is drawn only the first time and when the direction turns; a plain resize just
    // moves the label.
    if (m_arrowDirection != layoutDirection() || m_arrow->pixmap().isNull()) {
        m_arrowDirection = layoutDirection();
        m_arrow->setPixmap(MaterialIcons::pixmap(QStringLiteral("arrow_forward"), kArrowSize,
                                                 WidgetStyle::primary(this), devicePixelRatioF(), m_arrowDirection));
    }
    m_arrow->raise();
}

void FindWhatYouNeedCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
    painter.fillPath(path, tintOf(this, 0.125));
}

void FindWhatYouNeedCard::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    placeArrow();
}

QString FindWhatYouNeedCard::countText() const
{
    return QString::number(m_productCount) + QLatin1Char(' ') + getTranslated("products");
}

void FindWhatYouNeedCard::changeEvent(QEvent *event)
{
    // Only the count is translated here. The names are data, and the view builds new cards when
    // those change.
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeArrow();
    else if (event->type() == QEvent::LanguageChange)
        m_count->setText(countText());
}

void FindWhatYouNeedCard::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void FindWhatYouNeedCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The carousel ends a press it turned into a drag with a release far outside.
    const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tap)
        open(m_id, m_nameText);
}

void FindWhatYouNeedCard::open(const QString &id, const QString &name)
{
    // Without a navigator for this widget the tap does nothing.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ProductRoutes::brandAndCategoryProduct, BrandAndCategoryProductArgs{false, id, name});
}

// ---- FindWhatYouNeedView ------------------------------------------------------------

FindWhatYouNeedView::FindWhatYouNeedView(std::optional<int> height, QWidget *parent)
    : QWidget(parent), m_sources(HomeSources::ofRun().products), m_height(height)
{
    setObjectName(QStringLiteral("FindWhatYouNeedView"));
    m_stack = new QStackedLayout(this);
    m_nothing = new QWidget(this);
    // The first widget added becomes the current one, so the empty view stands until redraw
    // chooses.
    m_stack->addWidget(m_nothing);
    m_placeholder = new FindWhatYouNeedShimmer(this);
    m_stack->addWidget(m_placeholder);
    CarouselOptions options;
    options.height = carouselHeight();
    options.viewportFraction = 0.8;
    options.initialPage = 0;
    options.enableInfiniteScroll = false;
    options.padEnds = false;
    options.enlargeCenterPage = false;
    options.autoPlay = true;
    options.autoPlayInterval = 4s;
    options.autoPlayAnimationDuration = 800ms;
    m_carousel = new CarouselWidget(options, this);
    m_carousel->setObjectName(QStringLiteral("findWhatYouNeedCarousel"));
    m_stack->addWidget(m_carousel);
    // Later changes of the model arrive through this notifier. The redraw at the end is still
    // needed, since a model that is already loaded may not report again.
    if (ChangeNotifier *catalogue = HomeSources::notifierOf(m_sources.notifier))
        connect(catalogue, &ChangeNotifier::changed, this, &FindWhatYouNeedView::redraw);
    redraw();
}

QWidget *FindWhatYouNeedView::shownView() const { return m_stack->currentWidget(); }

void FindWhatYouNeedView::redraw()
{
    // A null model means that nothing has been read yet and keeps the placeholder; a model with no
    // tiles collapses the view below. Keep the two apart, or an empty answer would shimmer without
    // end.
    const FindWhatYouNeedModel *model = m_sources.findWhatYouNeed ? m_sources.findWhatYouNeed() : nullptr;
    if (!model) {
        m_stack->setCurrentWidget(m_placeholder);
        setFixedHeight(placeholderHeight());
        return;
    }
    if (!model->findWhatYouNeed || model->findWhatYouNeed->empty()) {
        m_stack->setCurrentWidget(m_nothing);
        setFixedHeight(0);
        return;
    }
    const int screen = HomeScreenWidth::of(this);
    const bool tablet = ResponsiveHelper::isTab(this);
    // The cards are drawn for a screen width: another width builds them again.
    QVariantList identity;
    for (const FindWhatYouNeed &tile : *model->findWhatYouNeed) {
        identity << QVariant(tile.id.value_or(-1)) << tile.name.value_or(QString()) << tile.productCount
                 << int(tile.childes ? tile.childes->size() : 0);
        // The strip's names too: the same tiles read in another language are drawn anew.
        if (tile.childes)
            for (const Childes &child : *tile.childes)
                identity << child.name.value_or(QString());
    }
    identity << screen << tablet;
    // Stored before setPages, because the page builder reads both members, and resizeEvent
    // compares against them later.
    m_builtForWidth = screen;
    m_builtForTablet = tablet;
    m_carousel->setPages(int(model->findWhatYouNeed->size()), [this](int index) -> QWidget * {
        // The model is looked up anew for each page instead of being captured, since the builder
        // can outlive this call and the model may be replaced or shortened meanwhile. An index
        // past the end then yields a blank card rather than a read out of range.
        const FindWhatYouNeedModel *now = m_sources.findWhatYouNeed ? m_sources.findWhatYouNeed() : nullptr;
        const FindWhatYouNeed tile = now && now->findWhatYouNeed && size_t(index) < now->findWhatYouNeed->size()
                                         ? (*now->findWhatYouNeed)[size_t(index)]
                                         : FindWhatYouNeed();
        return new FindWhatYouNeedCard(tile, m_builtForWidth, m_builtForTablet);
    }, identity);
    m_stack->setCurrentWidget(m_carousel);
    setFixedHeight(carouselHeight());
}

int FindWhatYouNeedView::placeholderHeight() const
{
    // The placeholder keeps its own proportions unless the place fixes the height.
    if (m_height)
        return *m_height;
    // Before the view has a width, the screen's width stands in for it; resizeEvent corrects the
    // height once the real one is known.
    return m_placeholder->heightForWidth(width() > 0 ? width() : HomeScreenWidth::of(this));
}

// Setting the height from here triggers another resize, but it settles: the placeholder's height
// depends on the width alone. In the carousel's case, redraw records the new width and tablet
// state, so the next resize finds them equal and does not build the cards again.
void FindWhatYouNeedView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_stack->currentWidget() == m_placeholder)
        setFixedHeight(placeholderHeight());
    if (m_stack->currentWidget() == m_carousel
        && (HomeScreenWidth::of(this) != m_builtForWidth || ResponsiveHelper::isTab(this) != m_builtForTablet))
        redraw();
}

#include "moc_find_what_you_need_widget.cpp"
