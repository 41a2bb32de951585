/*
 * Shows a short-lived label inside a host widget: showUnder remembers the anchor, sizes and places
 * the bubble, raises it above its siblings and starts the timer that hides it. The remembered
 * anchor lets place be called again after the host has moved its children.
 */
#include "common/basewidget/copied_bubble.h"

#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QPointer>

CopiedBubble::CopiedBubble(QWidget *host) : QLabel(host)
{
    setObjectName(QStringLiteral("copiedBubble"));
    setText(getTranslated("copied"));
    hide();
    m_timer.setSingleShot(true);
    m_timer.setInterval(kShownMs);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
    restyle();
}

void CopiedBubble::showUnder(const QWidget *anchor)
{
    m_anchor = anchor;
    setText(getTranslated("copied"));
    adjustSize();
    place();
    show();
    raise();
    // Starting a running timer restarts it, so a second copy gets the full time again.
    m_timer.start();
}

void CopiedBubble::place()
{
    QWidget *host = parentWidget();
    if (!host || !m_anchor || !host->isAncestorOf(m_anchor))
        return;
    adjustSize();
    const QRect anchor(m_anchor->mapTo(host, QPoint(0, 0)), m_anchor->size());
    int x = anchor.center().x() - width() / 2;
    // A bubble 60 wide centred on x = 290 in a host 300 wide would start at 260 and is held at
    // 240. The inner qMax keeps the upper bound from going below 0 when the bubble is wider than
    // the host.
    x = qBound(0, x, qMax(0, host->width() - width()));
    const int below = anchor.bottom() + 4;
    move(x, below + height() < host->height() ? below : qMax(0, anchor.top() - height() - 4));
}

void CopiedBubble::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setText(getTranslated("copied"));
    else if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        adjustSize();
}

void CopiedBubble::restyle()
{
    setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    setStyleSheet(QStringLiteral("color: white; background: rgba(0, 0, 0, 191); border-radius: 10px; "
                                 "padding: 4px 10px;"));
}

#include "moc_copied_bubble.cpp"
