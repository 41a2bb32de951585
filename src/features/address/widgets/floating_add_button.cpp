/*
 * Keeps a round button at the bottom end corner of its parent page without using a layout. It
 * watches the page's events and places itself again when the size or direction changes.
 */
#include "features/address/widgets/floating_add_button.h"

#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"

#include <QEvent>

FloatingAddButton::FloatingAddButton(QWidget *page) : QToolButton(page)
{
    setObjectName(QStringLiteral("addButton"));
    setFixedSize(kSide, kSide);
    setIconSize(QSize(28, 28));
    setCursor(Qt::PointingHandCursor);
    setIcon(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 28));
    // Half of the 56 px side, a radius of 28, makes the square a circle.
    setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }")
                      .arg(WidgetStyle::primary(page).name())
                      .arg(kSide / 2));
    page->installEventFilter(this);
    place();
}

bool FloatingAddButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()
        && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange
            || event->type() == QEvent::Show))
        place();
    // Passes the event on, so the page still handles it.
    return QToolButton::eventFilter(watched, event);
}

void FloatingAddButton::place()
{
    const QWidget *page = parentWidget();
    if (!page)
        return;
    const int margin = 20;
    // On a page 400 px wide x is 400 - 56 - 20 = 324; right to left it is 20.
    const int x = page->layoutDirection() == Qt::RightToLeft ? margin : page->width() - kSide - margin;
    move(x, page->height() - kSide - margin);
    // Siblings added to the page later would otherwise cover the button.
    raise();
}

#include "moc_floating_add_button.cpp"
