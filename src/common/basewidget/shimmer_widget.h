#pragma once
#include <QVariantAnimation>
#include <QWidget>

// The loading placeholder: a plain box with a sheen moving across it, lighter in the
// light look and darker in the dark one. It animates only while it is shown, and
// stands still when the system asks for fewer animations.
class ShimmerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ShimmerWidget(QWidget *parent = nullptr);

    void setCornerRadius(qreal radius);
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateAnimation();

    QVariantAnimation m_animation;
    qreal m_progress = 0.0;
    qreal m_radius = 0.0;
};
