/*
 * Shows the pictures side by side as one strip whose position is a single fractional offset
 * counted in pages. m_index is the page the gallery is on or heading for, while m_offset is where
 * the strip stands at this moment. Arrows, keys, sideways wheels and finished drags all end in
 * goTo, which limits the index, loads the pages around it, updates the arrows and moves the
 * offset, at once or by animation. Each change of the offset goes through layoutPages, which turns
 * it into page positions.
 */
#include "features/product_details/screens/product_image_screen.h"

#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/product_details/widgets/zoomable_image_page.h"
#include "helper/material_icons.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace {

// The 24 px radius is half the 48 px side, which makes the button a circle with 7 px around its
// icon.
QToolButton *arrow(const QString &icon, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(MaterialIcons::icon(icon, QColor(Qt::white), 34));
    button->setIconSize(QSize(34, 34));
    button->setFixedSize(48, 48);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: rgba(110,110,110,170); border-radius: 24px; border: none; }"));
    return button;
}

} // namespace

ProductImageScreen::ProductImageScreen(const QString &title, const QStringList &imagePaths, int startIndex, QWidget *parent)
    : QWidget(parent), m_viewport(new QWidget), m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("productImageScreen"));
    // Without a focus policy the screen would not take focus by click or Tab, and the arrow keys
    // would not reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomAppBar({.title = title}));
    m_viewport->setObjectName(QStringLiteral("galleryViewport"));
    m_viewport->setAutoFillBackground(true);
    QPalette palette = m_viewport->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Midlight));
    m_viewport->setPalette(palette);
    column->addWidget(m_viewport, 1);
    for (const QString &path : imagePaths) {
        auto *page = new ZoomableImagePage(path, m_viewport);
        // The pages cover the viewport and receive the mouse and wheel events first, so the
        // gallery has to watch each page to see a drag.
        page->installEventFilter(this);
        m_pages << page;
    }
    m_viewport->installEventFilter(this);
    // Arrows sit at the physical edges: the pictures page left to right in either language.
    m_previous = arrow(QStringLiteral("chevron_left"), QStringLiteral("galleryPrevious"), m_viewport);
    m_next = arrow(QStringLiteral("chevron_right"), QStringLiteral("galleryNext"), m_viewport);
    connect(m_previous, &QToolButton::clicked, this, [this] {
        if (m_index > 0)
            goTo(m_index - 1);
    });
    connect(m_next, &QToolButton::clicked, this, [this] {
        if (m_index < pageCount() - 1)
            goTo(m_index + 1);
    });
    m_animation->setDuration(kPageAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_offset = value.toReal();
        layoutPages();
    });
    // Start index 7 with three pictures becomes 2. An empty list is handled apart because its
    // upper bound would be -1, below the lower one.
    m_index = pageCount() > 0 ? qBound(0, startIndex, pageCount() - 1) : 0;
    m_offset = m_index;
    loadAround(m_index);
    updateArrows();
}

bool ProductImageScreen::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void ProductImageScreen::goTo(int index, bool animated)
{
    if (pageCount() == 0)
        return;
    // Callers may pass one step too far: a drag beyond the last page asks for m_index + 1, and
    // this turns it into a slide back to the last page.
    index = qBound(0, index, pageCount() - 1);
    if (ZoomableImagePage *leaving = page(m_index); leaving && index != m_index)
        leaving->resetZoom();
    m_index = index;
    loadAround(index);
    updateArrows();
    m_animation->stop();
    if (!animated) {
        m_offset = index;
        layoutPages();
        return;
    }
    // The slide starts from the current offset, not from a whole page, so a released drag or an
    // interrupted slide goes on from where it stands. Both ends must be qreal, since
    // QVariantAnimation interpolates between values of one type.
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(qreal(index));
    m_animation->start();
}

void ProductImageScreen::loadAround(int index)
{
    // At either end one neighbour does not exist; page() then gives null and is skipped.
    for (int i = index - 1; i <= index + 1; ++i) {
        if (ZoomableImagePage *near = page(i))
            near->load();
    }
}

void ProductImageScreen::updateArrows()
{
    // A single picture is both first and last, so neither arrow shows.
    m_previous->setVisible(m_index != 0 && pageCount() > 0);
    m_next->setVisible(pageCount() > 0 && m_index != pageCount() - 1);
}

void ProductImageScreen::layoutPages()
{
    const int w = m_viewport->width();
    const int h = m_viewport->height();
    for (int i = 0; i < pageCount(); ++i) {
        // With a width of 800 and an offset of 1.25, page 0 lies at -1000 and is hidden, page 1 at
        // -200 and page 2 at 600, both partly in view.
        const int x = int(std::lround((i - m_offset) * w));
        m_pages.at(i)->setGeometry(x, 0, w, h);
        m_pages.at(i)->setVisible(x > -w && x < w);
    }
    m_previous->move(12, (h - m_previous->height()) / 2);
    m_next->move(w - 12 - m_next->width(), (h - m_next->height()) / 2);
    m_previous->raise();
    m_next->raise();
}

void ProductImageScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPages();
}

void ProductImageScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Right && m_index < pageCount() - 1)
        goTo(m_index + 1);
    else if (event->key() == Qt::Key_Left && m_index > 0)
        goTo(m_index - 1);
    else
        QWidget::keyPressEvent(event);
}

bool ProductImageScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Unzoomed pages leave their drags and sideways wheels to the gallery.
    switch (event->type()) {
    case QEvent::Resize:
        // The layout sizes the viewport, so the pages follow its own resize as well as the
        // screen's.
        if (watched == m_viewport)
            layoutPages();
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *pageWidget = qobject_cast<ZoomableImagePage *>(watched);
        // Taking the press starts a drag; a zoomed page keeps it for itself.
        if (mouse->button() == Qt::LeftButton && pageWidget && !pageWidget->isZoomed()) {
            m_pressed = true;
            m_pressAt = mouse->globalPosition();
            m_animation->stop();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_pressed && m_viewport->width() > 0) {
            const qreal dx = static_cast<QMouseEvent *>(event)->globalPosition().x() - m_pressAt.x();
            // Dragging 200 px left in an 800 px viewport adds 0.25 page. The strip can be pulled
            // at most 0.3 page past either end: from -0.3 to 2.3 with three pictures.
            m_offset = qBound(-0.3, m_index - dx / m_viewport->width(), pageCount() - 0.7);
            layoutPages();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_pressed) {
            m_pressed = false;
            const qreal moved = m_offset - m_index;
            // A drag turns the page only beyond a fifth of the width: 0.25 goes on, 0.125 slides
            // back to the same page.
            goTo(moved > 0.2 ? m_index + 1 : moved < -0.2 ? m_index - 1 : m_index);
            return true;
        }
        break;
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const int sideways = wheel->angleDelta().x();
        // Wheel events that come during a slide do not turn a page, so a quick burst of them does
        // not skip through several pictures.
        if (sideways != 0 && !isAnimating()) {
            goTo(sideways < 0 ? m_index + 1 : m_index - 1);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_product_image_screen.cpp"
