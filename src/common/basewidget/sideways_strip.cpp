#include "common/basewidget/sideways_strip.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

SidewaysStrip::SidewaysStrip(int leastHeight, QWidget *parent) : QScrollArea(parent), m_leastHeight(leastHeight)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    fit();
}

void SidewaysStrip::setContent(QWidget *content)
{
    if (QWidget *before = widget())
        before->removeEventFilter(this);
    setWidget(content);
    if (content) {
        content->setAutoFillBackground(false);
        content->installEventFilter(this);
    }
    fit();
}

int SidewaysStrip::neededHeight() const
{
    const QWidget *content = widget();
    if (!content)
        return m_leastHeight;
    const QSize wanted = content->sizeHint().expandedTo(content->minimumSizeHint()).expandedTo(content->minimumSize());
    // The bar takes its height from the viewport while it shows.
    const bool overflows = wanted.width() > width();
    const int bar = overflows ? horizontalScrollBar()->sizeHint().height() : 0;
    return std::max(m_leastHeight, wanted.height() + bar);
}

void SidewaysStrip::fit()
{
    const int height = neededHeight();
    if (minimumHeight() != height || maximumHeight() != height)
        setFixedHeight(height);
}

QSize SidewaysStrip::sizeHint() const
{
    return {QScrollArea::sizeHint().width(), neededHeight()};
}

QSize SidewaysStrip::minimumSizeHint() const
{
    return {0, neededHeight()};
}

bool SidewaysStrip::eventFilter(QObject *watched, QEvent *event)
{
    // The content's own layout changed (a text restyled, a value added).
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        fit();
    return QScrollArea::eventFilter(watched, event);
}

bool SidewaysStrip::viewportEvent(QEvent *event)
{
    // The content's size limits changed: its holder, the viewport, is told.
    if (event->type() == QEvent::LayoutRequest)
        fit();
    return QScrollArea::viewportEvent(event);
}

void SidewaysStrip::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fit();
}

#include "moc_sideways_strip.cpp"
