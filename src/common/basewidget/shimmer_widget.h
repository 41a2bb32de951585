#pragma once
#include <QWidget>

class ShimmerBand;

// The loading placeholder: a plain box with a sheen moving across it, lighter in the
// light look and darker in the dark one. It animates only while it is shown, and
// stands still when the system asks for fewer animations.
class ShimmerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ShimmerWidget(QWidget *parent = nullptr);

    void setCornerRadius(qreal radius);
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ShimmerBand *m_band;
    qreal m_radius = 0.0;
};
