/*
 * Keeps content to a maximum width by setting it between two stretches in a row, which goes either
 * under an app bar or into a widget of its own.
 */
#include "common/basewidget/readable_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QHBoxLayout *centringRow(QWidget *content, int maxWidth)
{
    content->setMaximumWidth(maxWidth);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // At 100 to 1 the content takes nearly all the width until it meets its maximum; the sides
    // then share the rest.
    row->addWidget(content, 100);
    row->addStretch(1);
    return row;
}

} // namespace

QWidget *ReadablePage::centred(QWidget *content, int maxWidth)
{
    auto *outer = new QWidget;
    outer->setLayout(centringRow(content, maxWidth));
    return outer;
}

void ReadablePage::layOut(QWidget *page, QWidget *appBar, QWidget *body)
{
    QHBoxLayout *centre = centringRow(body, kReadableWidth);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar);
    layout->addLayout(centre, 1);
}
