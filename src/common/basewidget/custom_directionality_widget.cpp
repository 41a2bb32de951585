#include "common/basewidget/custom_directionality_widget.h"

#include <QHBoxLayout>

CustomDirectionalityWidget::CustomDirectionalityWidget(QWidget *child, QWidget *parent)
    : QWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("customDirectionality"));
    // Fixing the direction here also stops the application's direction from reaching
    // the child: its texts keep their left-to-right order.
    setLayoutDirection(Qt::LeftToRight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_child) {
        layout->addWidget(m_child);
        setSizePolicy(m_child->sizePolicy());
    }
}

#include "moc_custom_directionality_widget.cpp"
