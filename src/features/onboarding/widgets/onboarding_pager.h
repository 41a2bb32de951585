#pragma once
#include <QElapsedTimer>
#include <QPropertyAnimation>
#include <QWidget>

// Full-width pages side by side, turned by dragging (mouse or touch), the wheel, the
// arrow keys or animateToPage. The first page sits at the reading start: in a
// right-to-left layout the next page lies to the left, so swipes and arrow keys mirror.
class OnBoardingPager final : public QWidget
{
    Q_OBJECT
    // How far the pages have been turned, in pages (1.5 is halfway from page 1 to 2).
    Q_PROPERTY(qreal position READ position WRITE setPosition)
public:
    static constexpr int kTurnDurationMs = 300;

    explicit OnBoardingPager(QWidget *parent = nullptr);

    // Takes ownership; the previous pages are deleted. Shows the first page.
    void setPages(const QList<QWidget *> &pages);
    int count() const { return int(m_pages.size()); }
    QWidget *page(int index) const { return m_pages.value(index); }

    // The page nearest to the position: the one pageChanged last reported.
    int currentPage() const { return m_current; }
    qreal position() const { return m_position; }
    void setPosition(qreal position);

    // Slides to the page in kTurnDurationMs with an ease-out-cubic curve.
    void animateToPage(int index);
    void jumpToPage(int index);
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }
    QPropertyAnimation *animation() { return &m_animation; }

    // Turns one page towards the end or the start; false when there is none.
    bool nextPage();
    bool previousPage();

Q_SIGNALS:
    // The page nearest to the position changed, while dragging or sliding.
    void pageChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layoutPages();
    void reportCurrent();
    void settleDrag(qreal releaseX);
    bool isRtl() const { return layoutDirection() == Qt::RightToLeft; }
    bool currentPageScrollsVertically() const;

    QList<QWidget *> m_pages;
    qreal m_position = 0.0;
    int m_current = 0;
    QPropertyAnimation m_animation;

    bool m_dragging = false;
    bool m_dragMoved = false;
    qreal m_pressX = 0.0;
    qreal m_pressPosition = 0.0;
    // The last two pointer samples, for the speed of a flick.
    qreal m_lastX = 0.0;
    qint64 m_lastTime = 0;
    qreal m_velocity = 0.0; // pixels per millisecond, screen direction
    QElapsedTimer m_clock;
    int m_wheelAccumulated = 0;
};
