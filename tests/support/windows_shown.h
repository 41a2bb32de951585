#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// Counts the widgets shown as windows of their own while it lives. A part shown before
// it has its parent opens as a window for a moment (a window made and dropped at once):
// building a view should show none.
//
//   WindowsShown windows;
//   OrderWidget card(order, nullptr);
//   QCOMPARE(windows.count(), 0);
class WindowsShown final : public QObject
{
public:
    WindowsShown() { QCoreApplication::instance()->installEventFilter(this); }
    ~WindowsShown() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};
