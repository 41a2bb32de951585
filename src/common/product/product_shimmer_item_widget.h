#pragma once
#include <QWidget>

class ShimmerWidget;

// One card's loading placeholder: a card with moving sheens in the places of the
// picture (six tenths of the height), the name, two short bars and a star.
class ProductShimmerItemWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit ProductShimmerItemWidget(QWidget *parent = nullptr);

    QList<ShimmerWidget *> blocks() const { return m_blocks; }
    QSize sizeHint() const override { return {160, 240}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<ShimmerWidget *> m_blocks; // picture, name, two short bars, star
};
