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
    columnBox->setObjectName(QStringLiteral("centredColumn"));
    columnBox->setMaximumWidth(maxWidth);
    columnBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The column takes the width up to its limit, the stretches on both sides what is
    // left beyond it. (An alignment would hold the column at the width of its texts,
    // with cards as narrow as their questions.)
    outer->addStretch(1);
    outer->addWidget(columnBox, 100);
    outer->addStretch(1);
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
