#pragma once
#include <QPointer>
#include <QWidget>

// A header pinned above a scrolling view: it shows its child at one fixed height
// (its largest and smallest extent are the same). Place it above the QScrollArea it
// belongs to, outside the scrolled content, so it stays while the content moves.
class SliverDelegate : public QWidget
{
    Q_OBJECT
public:
    SliverDelegate(QWidget *child, int height, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    int extent() const { return m_height; }
    int maxExtent() const { return m_height; }
    int minExtent() const { return m_height; }

    // True when a replacement differs in height or child from the previous delegate.
    virtual bool shouldRebuild(const SliverDelegate &oldDelegate) const;
    // Swaps in another child or height; does nothing when neither differs.
    void setChild(QWidget *child, int height);

private:
    QPointer<QWidget> m_child;
    int m_height = 0;
};
