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
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setAutoRaise(true);
    m_back->setFixedSize(50, kHeight);
    m_back->setCursor(Qt::PointingHandCursor);
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pop();
    });
    layout->addWidget(m_back);
    if (m_title) {
        m_title->setParent(this);
        layout->addWidget(m_title, 1);
    }
    // Balances the back button so the title stands in the middle.
    layout->addSpacing(50);
    applyStyle();
}

QSize ClearanceCustomAppBar::sizeHint() const
{
    return {400, kHeight};
}

void ClearanceCustomAppBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), WidgetStyle::cardColor(this));
    QColor shadow = WidgetStyle::primary(this);
    shadow.setAlphaF(0.1);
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
    m_back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back_ios"), arrow, 18, layoutDirection()));
    m_back->setIconSize(QSize(18, 18));
    m_back->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
}
