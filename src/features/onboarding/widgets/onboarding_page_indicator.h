#pragma once
#include <QColor>
#include <QList>
#include <QVariantAnimation>
#include <QWidget>

// A row of page dots: the current page's dot is wide and in the selected colour, the
// others small and in the plain colour. A change of page reshapes and recolours the
// dots in a short animation.
class OnBoardingPageIndicator final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 200;
    static constexpr int kDotHeight = 8;
    static constexpr int kSmallWidth = 8;
    static constexpr int kWideWidth = 24;
    static constexpr int kSpacing = 6;

    OnBoardingPageIndicator(QColor color, QColor selectedColor, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return int(m_to.size()); }
    void setCurrent(int index);
    int current() const { return m_current; }

    // What a dot is drawn with now (mid-animation values while it runs).
    qreal dotWidth(int index) const;
    QColor dotColor(int index) const;
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }
    QVariantAnimation *animation() { return &m_animation; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Dot
    {
        qreal width = kSmallWidth;
        QColor color;
    };
    Dot target(int index) const;

    QColor m_color;
    QColor m_selectedColor;
    int m_current = 0;
    QList<Dot> m_from;
    QList<Dot> m_to;
    qreal m_progress = 1.0;
    QVariantAnimation m_animation;
};
