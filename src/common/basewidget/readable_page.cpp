#include "common/basewidget/readable_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

void ReadablePage::layOut(QWidget *page, QWidget *appBar, QWidget *body)
{
    body->setMaximumWidth(kReadableWidth);
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(body, 100);
    centre->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar);
    layout->addLayout(centre, 1);
}
