/*
 * Shows one child at a fixed height, without margins, and deletes the child it replaces.
 */
#include "helper/custom_delegate.h"

#include <QVBoxLayout>

SliverDelegate::SliverDelegate(QWidget *child, int height, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setChild(child, height);
}

bool SliverDelegate::shouldRebuild(const SliverDelegate &oldDelegate) const
{
    return oldDelegate.m_height != m_height || oldDelegate.m_child != m_child;
}

// A negative height becomes 0. Passing the current child again changes only the height; another
// child, or null, sends the old one to deleteLater.
void SliverDelegate::setChild(QWidget *child, int height)
{
    height = qMax(0, height);
    if (m_child && m_child != child) {
        layout()->removeWidget(m_child);
        m_child->deleteLater();
    }
    m_child = child;
    m_height = height;
    setFixedHeight(m_height);
    if (m_child && layout()->indexOf(m_child) < 0)
        layout()->addWidget(m_child);
}

#include "moc_custom_delegate.cpp"
