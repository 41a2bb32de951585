#pragma once
#include <QObject>
#include <QPointer>

class QScrollBar;

// Says when a scroll bar reaches its very end by moving towards it: a position one
// pixel short says nothing, and neither does a position pulled back to a maximum that
// shrank (a row under the list went before the rows that replace it were laid out).
// The paged lists ask for their next page on it.
class ScrollEndWatcher final : public QObject
{
    Q_OBJECT
public:
    ScrollEndWatcher(QScrollBar *bar, QObject *parent);

Q_SIGNALS:
    void reachedEnd();

private:
    void onValueChanged(int value);

    QPointer<QScrollBar> m_bar;
    int m_lastValue = 0;
};
