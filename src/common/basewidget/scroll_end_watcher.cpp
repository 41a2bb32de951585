/*
 * Compares each scroll position with the one before and signals when an increase lands on the
 * maximum.
 */
#include "common/basewidget/scroll_end_watcher.h"

#include <QScrollBar>

ScrollEndWatcher::ScrollEndWatcher(QScrollBar *bar, QObject *parent) : QObject(parent), m_bar(bar)
{
    if (!m_bar)
        return;
    m_lastValue = m_bar->value();
    connect(m_bar, &QScrollBar::valueChanged, this, &ScrollEndWatcher::onValueChanged);
}

void ScrollEndWatcher::onValueChanged(int value)
{
    const int previous = m_lastValue;
    // Stored before the signal, so a slot that moves the bar is compared with this position.
    m_lastValue = value;
    if (m_bar && value == m_bar->maximum() && value > previous)
        Q_EMIT reachedEnd();
}

#include "moc_scroll_end_watcher.cpp"
