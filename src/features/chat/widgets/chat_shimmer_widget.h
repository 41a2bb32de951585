#pragma once
#include <QRectF>
#include <QWidget>

class ShimmerBand;

// The conversation's loading placeholder: 20 rows from the bottom up, even rows (the
// first at the bottom) like the customer's messages at the end side, odd rows like the
// partner's with an avatar at the start side; each a short bar, then a bubble whose
// corner on its side is square. A sheen crosses them while they show.
class ChatShimmerWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 20;
    static constexpr int kRowHeight = 84;

    explicit ChatShimmerWidget(QWidget *parent = nullptr);

    // Row 0 is the bottom one.
    QRectF bubbleRect(int row) const;
    QRectF barRect(int row) const;
    // Empty for the customer's rows.
    QRectF avatarRect(int row) const;
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShimmerBand *m_band;
};
