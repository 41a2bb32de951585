#pragma once
#include <QList>
#include <QRectF>
#include <QWidget>

class ShimmerBand;

// The notification list while no page is held: ten rows 80 high on the grey of the
// list, each a round avatar with a bell, a title bar and a short bar under it. One band
// sweeps across all of them, and only while the placeholder is shown.
class NotificationShimmerWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 10;
    static constexpr int kRowHeight = 80;
    static constexpr int kGap = 10;
    static constexpr int kAvatar = 40;

    explicit NotificationShimmerWidget(QWidget *parent = nullptr);

    ShimmerBand *band() const { return m_band; }
    QRectF rowRect(int row) const;
    QRectF avatarRect(int row) const;
    // The title bar, then the short one under it.
    QList<QRectF> bars(int row) const;

    QSize sizeHint() const override { return {360, kRows * (kRowHeight + kGap)}; }
    QSize minimumSizeHint() const override { return {200, kRows * (kRowHeight + kGap)}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShimmerBand *m_band;
};
