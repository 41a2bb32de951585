#pragma once
#include <QWidget>

#include <memory>

class QVariantAnimation;

// A small loading bar: four squares in the primary colour that light up one after the
// other. One 500 ms cycle repeats while the bar is shown; square i fades in (ease in
// and out) over the quarter of the cycle from i/4 and stays until the cycle restarts.
// The cycle's timeline exists only while the bar shows: hiding or removing the bar
// stops and releases it.
class HorizontalLoader final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCycleMs = 500;
    static constexpr int kSquares = 4;

    explicit HorizontalLoader(QWidget *parent = nullptr);
    ~HorizontalLoader() override;

    // How visible square `index` is at `progress` (0 to 1) of the cycle.
    static qreal opacityAt(int index, qreal progress);

    bool isRunning() const;
    // Where the cycle stands (0 when it is not running).
    qreal progress() const { return m_progress; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void stop();

    std::unique_ptr<QVariantAnimation> m_cycle;
    qreal m_progress = 0.0;
};
