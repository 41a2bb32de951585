#include "common/basewidget/placeholder_screens.h"
#include "localization/language_constrants.h"
#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

QWidget *PlaceholderScreens::create(const QString &routeName, QWidget *parent)
{
    if (!names().contains(routeName))
        qWarning().noquote() << "No placeholder is listed for" << routeName;
    auto *page = new QWidget(parent);
    page->setObjectName(routeName);
    page->setProperty("placeholderScreen", routeName);
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    auto *label = new QLabel(routeName, page);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    auto *note = new QLabel(getTranslated("screen_on_its_way"), page);
    note->setObjectName(QStringLiteral("placeholderNote"));
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}
