/*
 * Draws one store as a tile, a logo box with its name below, and opens the shop on a click.
 * setStore fills the tile and can be called again to reuse it for another store; setPageWidth sets
 * the scale. Both end in place, which sets the children's geometry by hand, as the tile has no
 * layout. The sizes in sizeHint and place both come from boxSide and must stay in agreement, or
 * the name is cut off.
 */
#include "features/shop/widgets/more_store_widget.h"

#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/shop/shop_opening.h"
#include "common/models/shop_availability.h"
#include "common/shop/shop_closed_overlay.h"
#include "helper/date_converter.h"
#include "helper/responsive_helper.h"
#include "utill/color_resources.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kRadius = 30;
constexpr int kSide = 5;
constexpr int kNameGap = 5;

// The logo's box: the primary colour at an eighth, with a hairline of it around.
class StoreLogoBox final : public QWidget
{
public:
    explicit StoreLogoBox(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = WidgetStyle::primary(this);
        tint.setAlphaF(0.125);
        // The radius is capped at half the width, so a box 40 wide gets 20 and becomes a circle.
        const qreal radius = qMin<qreal>(kRadius, width() / 2.0);
        QPainterPath path;
        // The inset is half the pen's width of 0.25, which keeps the whole hairline inside the
        // widget.
        path.addRoundedRect(QRectF(rect()).adjusted(0.125, 0.125, -0.125, -0.125), radius, radius);
        p.fillPath(path, tint);
        p.setPen(QPen(tint, 0.25));
        p.drawPath(path);
    }
};

} // namespace

MoreStoreWidget::MoreStoreWidget(const MostPopularStoreModel &store, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MoreStoreWidget"));
    setCursor(Qt::PointingHandCursor);
    m_box = new StoreLogoBox(this);
    // This also covers the box's children, so clicks on the logo or its overlay reach the tile
    // itself.
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_logo = new CustomImageWidget(QString(), {}, m_box);
    m_logo->setObjectName(QStringLiteral("moreStoreLogo"));
    m_logo->setCornerRadius(kRadius);
    m_overlay = new ShopClosedOverlay(ShopClosedOverlay::Shape::roundedRect, kRadius,
                                      ShopClosedOverlay::Text::blanksAsLineBreaks, m_logo);
    m_name = new ElidedLabel(QString(), this);
    m_name->setObjectName(QStringLiteral("moreStoreName"));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The font comes before setStore, which places the name by its size hint.
    applyStyle();
    setStore(store);
}

void MoreStoreWidget::setStore(const MostPopularStoreModel &store)
{
    m_store = store;
    // The vacation is judged against the clock at this moment; a tile left on screen keeps the
    // result until setStore runs again.
    m_vacationIsOn = ShopAvailability::isVacationOn(store.vacationStartDate, store.vacationEndDate, store.vacationStatus,
                                                    DateConverter::now());
    m_logo->setImage(store.imageFullUrl ? store.imageFullUrl->pathOrEmpty() : QString());
    m_overlay->setState(store.temporaryClose.value_or(false), m_vacationIsOn);
    const QString name = store.name.value_or(QString());
    m_name->setText(name);
    m_name->setVisible(!name.isEmpty());
    updateGeometry();
    // Called directly, because updateGeometry only tells the parent layout, and no resize event
    // follows when the tile's size stays the same.
    place();
}

void MoreStoreWidget::setPageWidth(int width)
{
    if (width == m_pageWidth)
        return;
    m_pageWidth = width;
    updateGeometry();
    place();
}

int MoreStoreWidget::boxSide() const
{
    // Until a positive page width is set, the window's width stands in for it.
    const int page = m_pageWidth > 0 ? m_pageWidth : ResponsiveHelper::windowWidth(this);
    return qRound(page / kPageWidthPerBox);
}

QSize MoreStoreWidget::sizeHint() const
{
    const int side = boxSide();
    int height = side;
    // isHidden tells whether the name itself was hidden; isVisible would also be false while the
    // tile's parents are not shown yet. With a side of 80 and a name 16 high, the height is 80 + 5
    // + 16 = 101, or 80 without a name.
    if (!m_name->isHidden())
        height += kNameGap + m_name->sizeHint().height();
    return {qMax(side, kNameWidth) + 2 * kSide, height};
}

void MoreStoreWidget::place()
{
    const int side = boxSide();
    // Centred in whatever width the tile was given: a box of 60 in a tile of 82 starts at 11.
    m_box->setGeometry((width() - side) / 2, 0, side, side);
    m_logo->setGeometry(0, 0, side, side);
    m_name->setGeometry((width() - kNameWidth) / 2, side + kNameGap, kNameWidth, m_name->sizeHint().height());
}

void MoreStoreWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void MoreStoreWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // The release comes to the tile that was pressed even when the pointer has left it, so sliding
    // off before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

// Nothing here looks at the closing or vacation state, so a shop under the overlay opens as well.
void MoreStoreWidget::open()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        ShopOpening::open(*navigator, ShopOpening::argsFor(m_store));
}

void MoreStoreWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // applyStyle changes the label's palette and not the tile's own, so it does not set off this
    // event again.
    if (event->type() == QEvent::PaletteChange)
        applyStyle();
}

void MoreStoreWidget::applyStyle()
{
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    QPalette palette = m_name->palette();
    palette.setColor(QPalette::WindowText, ColorResources::getTextTitle());
    m_name->setPalette(palette);
    // The box reads the primary colour as it paints, so a repaint is enough to renew its tint.
    m_box->update();
}

#include "moc_more_store_widget.cpp"
