#pragma once
#include <QImage>
#include <QWidget>

class QLabel;

// The branded frame of the launch: a gold-to-petrol gradient, the picture (poster or
// video frame) in a softly faded square above the middle, and the brand name below it.
// Everything but the brand name is painted directly, so a new video frame costs one
// paint and no layout.
class DesktopLaunchScene final : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopLaunchScene(QWidget *parent = nullptr);

    // The picture is scaled to cover its square and cropped; a null image leaves the
    // square empty.
    void setPicture(const QImage &picture);
    // The same, with the picture already scaled and masked for its square (see
    // maskedPicture()); used when it fits the square at paint time.
    void setPicture(const QImage &picture, const QImage &masked);
    QImage picture() const { return m_picture; }

    // Where the picture's square lies in an area of the given size.
    static QRect pictureRect(const QSize &area);
    // Where the brand name lies in an area of the given size, for a text of this size.
    static QRect brandNameRect(const QSize &area, const QSize &textSize);
    // The picture scaled to cover a square of `side` and faded out towards its corners.
    // Safe on any thread.
    static QImage maskedPicture(const QImage &picture, const QSize &side, qreal devicePixelRatio);

    QLabel *brandName() const { return m_brandName; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeBrandName();

    QImage m_picture;
    // The picture as last painted: scaled to its square and masked.
    QImage m_masked;
    qint64 m_maskedKey = 0;
    QLabel *m_brandName = nullptr;
};
