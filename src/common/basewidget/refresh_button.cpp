#include "common/basewidget/refresh_button.h"

#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>

QToolButton *makeRefreshButton(QWidget *page, std::function<void()> refresh)
{
    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("refreshButton"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(22, 22));
    QObject::connect(button, &QToolButton::clicked, page, refresh);
    auto *key = new QShortcut(QKeySequence::Refresh, page);
    QObject::connect(key, &QShortcut::activated, button, [button, refresh] {
        if (button->isVisible() && button->isEnabled())
            refresh();
    });
    restyleRefreshButton(button);
    return button;
}

void restyleRefreshButton(QToolButton *button)
{
    button->setToolTip(getTranslated("refresh"));
    button->setIcon(MaterialIcons::icon(QStringLiteral("refresh"), WidgetStyle::textColor(button), 22));
}
