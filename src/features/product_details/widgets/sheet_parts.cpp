/*
 * Builds two small widgets without a parent; the caller must place them in a layout or give them a
 * parent, and connect the close button's click itself.
 */
#include "features/product_details/widgets/sheet_parts.h"

#include "common/basewidget/spinner_widget.h"
#include "helper/material_icons.h"

#include <QHBoxLayout>
#include <QToolButton>

QToolButton *SheetParts::closeButton(const QString &icon, const QColor &color, const QString &objectName)
{
    auto *close = new QToolButton;
    close->setObjectName(objectName);
    close->setAutoRaise(true);
    close->setIcon(MaterialIcons::icon(icon, color, 24));
    close->setIconSize({24, 24});
    close->setCursor(Qt::PointingHandCursor);
    return close;
}

QWidget *SheetParts::actionSpinner(const QColor &color)
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    auto *spinner = new SpinnerWidget(nullptr, 28);
    spinner->setColor(color);
    // Adding the spinner makes it a child of the page, so it goes with the page; the alignment
    // keeps it from being stretched.
    row->addWidget(spinner, 0, Qt::AlignCenter);
    return page;
}
