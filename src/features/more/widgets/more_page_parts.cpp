#include "features/more/widgets/more_page_parts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace MorePageParts {

QVBoxLayout *centredColumn(QWidget *content, int maxWidth)
{
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *columnBox = new QWidget;
    columnBox->setMaximumWidth(maxWidth);
    // Expanding, so the centring keeps the full width up to the limit.
    columnBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    outer->addWidget(columnBox, 1, Qt::AlignHCenter);
    return new QVBoxLayout(columnBox);
}

QScrollArea *verticalScrollArea()
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

} // namespace MorePageParts
