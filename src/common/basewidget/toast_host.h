#pragma once
#include <QLabel>
#include <QQueue>
#include <QTimer>
#include <QWidget>
#include <functional>

class QPushButton;

// Shows toasts one after another near the bottom of the window: white text on red
// for errors, on green for successes. Messages that arrive while one shows wait in a
// queue and come in the order they were given; a message already showing or waiting is
// not queued again, and at most maxWaiting wait (the oldest give way). A toast only tells: clicks go through
// it to whatever lies beneath. It is as wide as its text on one line, up to maxWidth
// (and the window less its margins), and wraps beyond that. It sits above any widget
// marked with keepClearOfToasts() while that widget shows.
class ToastHost : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxWidth = 640;
    static constexpr int maxWaiting = 4;

    explicit ToastHost(QWidget *parent);

    void enqueue(const QString &message, bool isError, int durationMs = 2000);
    QString currentMessage() const;
    bool currentIsError() const { return m_currentIsError; }
    bool isShowing() const { return m_showing; }
    int pendingCount() const { return int(m_queue.size()); }
    QLabel *label() const { return m_label; }
    void dismissCurrent();
    void reposition();

    static QColor errorColor() { return QColor(0xFF, 0x00, 0x14); }
    static QColor successColor() { return QColor(0x1E, 0x7C, 0x15); }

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

// Marks a widget near the bottom edge (a row of buttons, a bar) that toasts must not
// cover: while it shows, a toast is placed above it.
void keepClearOfToasts(QWidget *widget);

// How a snack bar looks when it is not the standard dark bar.
struct SnackBarStyle
{
    QColor background; // invalid: the standard dark background
    bool centred = false;
};

// Snack bars: a bar along the bottom edge with a message and an optional action.
// One shows at a time; the others wait in a queue. The action closes the bar.
class SnackBarHost : public QWidget
{
    Q_OBJECT
public:
    explicit SnackBarHost(QWidget *parent);

    // Returns the bar's id, for remove().
    int enqueue(const QString &message, const QString &actionLabel = {}, std::function<void()> onAction = {},
                int durationMs = 4000, SnackBarStyle style = {});
    QString currentMessage() const;
    bool isShowing() const { return m_showing; }
    int pendingCount() const { return int(m_queue.size()); }
    QPushButton *actionButton() const { return m_action; }
    QLabel *label() const { return m_label; }
    // Of the bar that shows: its id (0 when none), its background and how long it lasts.
    int currentId() const { return m_showing ? m_currentId : 0; }
    QColor currentBackground() const;
    int currentDurationMs() const { return m_showing ? m_currentDurationMs : 0; }
    // Closes the bar that shows; the next one in the queue follows.
    void hideCurrent();
    // Closes bar `id` when it shows, or takes it out of the queue when it waits.
    void remove(int id);
    // Closes the bar that shows and forgets the waiting ones.
    void clear();
    void reposition();

private:
    struct Item
    {
        int id;
        QString message;
        QString actionLabel;
        std::function<void()> onAction;
        int durationMs;
        SnackBarStyle style;
    };
    void showNext();
    void runAction();
    void applyStyle(const SnackBarStyle &style);

    QLabel *m_label;
    QPushButton *m_action;
    QTimer m_timer;
    QQueue<Item> m_queue;
    std::function<void()> m_currentAction;
    SnackBarStyle m_currentStyle;
    int m_currentId = 0;
    int m_currentDurationMs = 0;
    int m_lastId = 0;
    bool m_showing = false;
};
