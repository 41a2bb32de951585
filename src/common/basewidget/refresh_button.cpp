/*
 * Builds the button once and leaves what depends on language and theme to a restyle step, which
 * construction runs as well.
 */
#include "common/basewidget/refresh_button.h"

#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QToolButton>

QToolButton *makeRefreshButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("refreshButton"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(22, 22));
    restyleRefreshButton(button);
    return button;
}

void restyleRefreshButton(QToolButton *button)
{
    button->setToolTip(getTranslated("refresh"));
    // The 22 matches the icon size set in makeRefreshButton; change both together.
    button->setIcon(MaterialIcons::icon(QStringLiteral("refresh"), WidgetStyle::textColor(button), 22));
}
