#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QVector>
#include <functional>

class QPen;

// The cell that adds a picture to a form: the placeholder picture under a veil, in a
// dashed rounded frame. Forms differ in the frame's colour, stroke, dashes and veil.
struct AddPictureTileParams
{
    // Reads the frame's colour from the tile when painted (it follows the theme).
    std::function<QColor(const QWidget *)> frameColor{};
    qreal strokeWidth = 1.0;
    // Dash and gap lengths in pixels (QPen counts them in stroke widths; the tile
    // converts).
    qreal dashLength = 10.0;
    qreal gapLength = 5.0;
    qreal cornerRadius = 8.0;
    // Laid over the picture; invalid: none.
    std::function<QColor(const QWidget *)> veilColor{};
};

class AddPictureTile final : public QAbstractButton
{
    Q_OBJECT
public:
    using Params = AddPictureTileParams;

    explicit AddPictureTile(Params params, QWidget *parent = nullptr);

    // The pen the frame is drawn with.
    QPen framePen() const;
    const Params &params() const { return m_params; }

    QSize sizeHint() const override { return {75, 75}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Params m_params;
    QPixmap m_picture;
};
