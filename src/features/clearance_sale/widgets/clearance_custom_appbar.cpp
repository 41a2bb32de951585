/*
 * Lays out a back button, a caller's title widget and a spacer in a row, and paints the bar's
 * background itself. The title may change at any time, so the bar filters its events and refits
 * its height on each layout request. Colours and the arrow are redone when the palette or the
 * layout direction changes.
 */
#include "features/clearance_sale/widgets/clearance_custom_appbar.h"

#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

ClearanceCustomAppBar::ClearanceCustomAppBar(QWidget *title, QWidget *parent) : QWidget(parent), m_title(title)
{
    setObjectName(QStringLiteral("ClearanceCustomAppBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setAutoRaise(true);
    m_back->setFixedWidth(50);
    m_back->setCursor(Qt::PointingHandCursor);
    connect(m_back, &QToolButton::clicked, this, [this] {
        // The navigator is looked up at the click, and without one the click does nothing.
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pop();
    });
    layout->addWidget(m_back);
    if (m_title) {
        m_title->setParent(this);
        layout->addWidget(m_title, 1);
        // Its texts and fonts change after it is handed in (a language, the page's style).
        m_title->installEventFilter(this);
    }
    // Balances the back button so the title stands in the middle.
    layout->addSpacing(50);
    // Both calls work on the back button, so they must come after it is created.
    applyStyle();
    fitHeight();
}

QSize ClearanceCustomAppBar::sizeHint() const
{
    return {400, height()};
}

// Takes the larger of kHeight and the title's hint plus 4 above and below: a hint of 40 gives 48,
// so the bar stays at 50, while a hint of 48 gives 56.
void ClearanceCustomAppBar::fitHeight()
{
    constexpr int titleMargin = 4;
    const int wanted = m_title ? std::max(kHeight, m_title->sizeHint().height() + 2 * titleMargin) : kHeight;
    if (minimumHeight() != wanted || maximumHeight() != wanted)
        setFixedHeight(wanted);
    m_back->setFixedHeight(wanted);
}

bool ClearanceCustomAppBar::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed and still reaches the title, which needs it for its own layout.
    if (watched == m_title && event->type() == QEvent::LayoutRequest)
        fitHeight();
    return QWidget::eventFilter(watched, event);
}

void ClearanceCustomAppBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), WidgetStyle::cardColor(this));
    QColor shadow = WidgetStyle::primary(this);
    shadow.setAlphaF(0.1);
    // The shadow is the bottom pixel row, drawn after the background so that it stays visible.
    p.fillRect(QRect(0, height() - 1, width(), 1), shadow);
}

void ClearanceCustomAppBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        applyStyle();
}

void ClearanceCustomAppBar::applyStyle()
{
    QColor arrow = WidgetStyle::textColor(this);
    arrow.setAlphaF(0.75);
    // The icon is made for one layout direction, which is why a direction change has to build it
    // again.
    m_back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back_ios"), arrow, 18, layoutDirection()));
    m_back->setIconSize(QSize(18, 18));
    m_back->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
}

#include "moc_clearance_custom_appbar.cpp"
