#pragma once
#include "features/product_details/widgets/preview_media_player.h"

#include <QPointer>
#include <QWidget>

// The video's progress: played in the primary colour, fetched in white, the rest grey.
// A press or a drag seeks to that point.
class VideoProgressBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 14;
    explicit VideoProgressBar(PreviewMediaPlayer *player, QWidget *parent = nullptr);
    // The position a point along the bar stands for.
    qint64 positionAt(int x) const;
    QSize sizeHint() const override { return {200, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void seekTo(int x);
    QPointer<PreviewMediaPlayer> m_player;
};
