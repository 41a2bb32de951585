#include "common/basewidget/placeholder_screens.h"
#include <QLabel>
#include <QVBoxLayout>

QWidget *PlaceholderScreens::create(const QString &routeName, QWidget *parent)
{
    Q_ASSERT(names().contains(routeName));
    auto *page = new QWidget(parent);
    page->setObjectName(routeName);
    page->setProperty("placeholderScreen", routeName);
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(routeName, page);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return page;
}
