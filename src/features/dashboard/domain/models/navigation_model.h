#pragma once
#include <QString>
#include <QWidget>
#include <functional>

// One tab of the dashboard: its label key, its icon and how its screen is made.
struct NavigationModel
{
    QString name;
    QString icon;
    // Builds the tab's screen inside the given parent.
    std::function<QWidget *(QWidget *parent)> screen;
    bool showCartBadge = false;
};

// What a navigation bar draws for one tab.
struct QorvelNavigationItem
{
    QString label;
    QString icon;
    int badgeCount = 0;
};

// "99+" above 99, the number itself from 1, nothing for 0.
inline QString badgeText(int count)
{
    if (count <= 0)
        return {};
    return count < 100 ? QString::number(count) : QStringLiteral("99+");
}
