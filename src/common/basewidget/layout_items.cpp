/*
 * Takes items off the front until takeAt(0) returns null; a null layout is simply ignored.
 */
#include "common/basewidget/layout_items.h"

#include <QLayout>
#include <QWidget>

void LayoutItems::clear(QLayout *layout)
{
    if (!layout)
        return;
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}
