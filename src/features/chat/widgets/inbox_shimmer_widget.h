#pragma once
#include <QWidget>

class ShimmerBand;

// The inbox's loading placeholder: 15 rows, each a card with a soft shadow holding a
// round avatar with a person in it, two bars one above the other, and two short bars
// (120 and 50 wide) at the end.
class InboxShimmerWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 15;
    static constexpr int kRowHeight = 96;
    static constexpr int kAvatar = 70;

    explicit InboxShimmerWidget(QWidget *parent = nullptr);

    ShimmerBand *band() const { return m_band; }
    QRectF cardRect(int row) const;
    QRectF avatarRect(int row) const;
    // The two bars beside the avatar, then the 120 and 50 wide ones at the end.
    QList<QRectF> bars(int row) const;

    QSize sizeHint() const override { return {360, kRows * kRowHeight + 16}; }
    QSize minimumSizeHint() const override { return {200, kRows * kRowHeight + 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShimmerBand *m_band;
};
