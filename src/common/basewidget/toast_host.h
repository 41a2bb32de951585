#pragma once
#include <QLabel>
#include <QQueue>
#include <QTimer>
#include <QWidget>

// Shows toasts one after another near the bottom of the window: red for errors,
// green for successes. Messages that arrive while one shows wait in a queue.
class ToastHost : public QWidget
{
    Q_OBJECT
public:
    explicit ToastHost(QWidget *parent);

    void enqueue(const QString &message, bool isError, int durationMs = 3000);
    QString currentMessage() const;
    bool currentIsError() const { return m_currentIsError; }
    int pendingCount() const { return int(m_queue.size()); }
    QLabel *label() const { return m_label; }
    void dismissCurrent();
    void reposition();

private:
    struct Item
    {
        QString message;
        bool isError;
        int durationMs;
    };
    void showNext();

    QLabel *m_label;
    QTimer m_timer;
    QQueue<Item> m_queue;
    bool m_currentIsError = false;
    bool m_showing = false;
};
