#pragma once
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

class QEasingCurve;
class QPropertyAnimation;
class QScrollArea;
class QScrollBar;

// Moves its child to the end and back again, for as long as it is shown: a pause,
// forward to the end at an even pace, a pause, back to the start slowing down at the
// end. A child that fits has nothing to move: the cycle then rests, without timers,
// until a resize or a new size of the child gives it room to move again. Hidden, it
// stops; shown again, it starts over. The user may drag the child along meanwhile.
class MarqueeWidget final : public QWidget
{
    Q_OBJECT
public:
    // Where the scroll stands when the marquee is made (clamped to the scroll's range).
    static constexpr int initialOffset = 50;

    enum class Phase {
        // Not shown (or not yet): nothing runs.
        stopped,
        pauseBeforeForward,
        forward,
        pauseBeforeBack,
        back,
        // The child fits: nothing runs until the room changes.
        resting,
    };

    MarqueeWidget(QWidget *child, Qt::Orientation direction, std::chrono::milliseconds forwardDuration,
                  std::chrono::milliseconds backDuration, std::chrono::milliseconds pauseDuration,
                  QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    Qt::Orientation direction() const { return m_direction; }
    std::chrono::milliseconds forwardDuration() const { return m_forward; }
    std::chrono::milliseconds backDuration() const { return m_back; }
    std::chrono::milliseconds pauseDuration() const { return m_pause; }

    // The scroll the marquee drives (the horizontal or vertical bar of its view).
    QScrollBar *scrollBar() const;
    QScrollArea *scrollArea() const { return m_area; }
    // The scroll step under way, or null between steps.
    QPropertyAnimation *runningStep() const;
    Phase phase() const { return m_phase; }
    // How many cycles have begun since the marquee was made.
    int cyclesStarted() const { return m_cycles; }
    // True while a pause is being waited out.
    bool pauseActive() const { return m_pauseTimer.isActive(); }

    // The curves of the two steps.
    static QEasingCurve forwardCurve();
    static QEasingCurve backCurve();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // Each step as it begins: a pause, a scroll (runningStep() holds it), a rest or the stop.
    void phaseChanged(MarqueeWidget::Phase phase);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPhase(Phase phase);
    bool attached() const;
    int room() const;
    void startCycle();
    void stop();
    void pauseDone();
    void stepDone();
    void runStep(int target, std::chrono::milliseconds duration, const QEasingCurve &curve);
    void roomMayHaveChanged();

    QPointer<QWidget> m_child;
    Qt::Orientation m_direction;
    std::chrono::milliseconds m_forward;
    std::chrono::milliseconds m_back;
    std::chrono::milliseconds m_pause;
    QScrollArea *m_area;
    QPropertyAnimation *m_step;
    QTimer m_pauseTimer;
    Phase m_phase = Phase::stopped;
    int m_cycles = 0;
    bool m_initialOffsetApplied = false;
    // A drag in progress: where it started and the scroll then.
    bool m_dragging = false;
    QPoint m_dragStart;
    int m_dragStartValue = 0;
};
