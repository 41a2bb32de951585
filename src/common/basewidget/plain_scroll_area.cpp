/*
 * Wraps a widget in a scroll area that resizes it to the viewport and lets the background behind
 * show through.
 */
#include "common/basewidget/plain_scroll_area.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea *plainScrollArea(QWidget *content, bool topAligned)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget *holder = content;
    if (topAligned) {
        // The stretch below the content takes the spare height, which the resizable area would
        // otherwise give to the content.
        holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        layout->addStretch();
    }
    area->setWidget(holder);
    area->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which turns background filling on for the widget it takes.
    holder->setAutoFillBackground(false);
    return area;
}
