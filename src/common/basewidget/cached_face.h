#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>

class QPainter;

// A drawing kept in the program's pixmap cache under its key and copied at every paint:
// drawn once per key, so the key names everything the drawing depends on (size, device
// pixel ratio, colours, state). The painter comes antialiased on a transparent picture of
// `size` at `ratio`.
QPixmap cachedFace(const QString &key, const QSize &size, qreal ratio, const std::function<void(QPainter &)> &draw);

// A rounded box of `size` (corners of `radius`, `inset` inside its edges) filled with
// `fill` and, when `ring` has a colour, outlined `ringWidth` wide `ringInset` inside it.
// Small antialiased shapes cost the raster engine a hand-off to its worker threads at
// every paint; a button or chip that repaints with its list copies this instead.
struct RoundedFace
{
    RoundedFace(QSize size, qreal radius, QColor fill) : size(size), radius(radius), fill(fill) {}
    QSize size;
    qreal radius = 0;
    QColor fill;
    QColor ring;
    qreal ringWidth = 0;
    qreal ringInset = 0;
    qreal inset = 0.5;
    bool operator==(const RoundedFace &) const = default;
};
QPixmap cachedRoundedFace(const RoundedFace &face, qreal ratio);

// The face a widget drew last, kept with it: a paint that asks for the same face again
// takes it without naming a cache key.
class HeldRoundedFace
{
public:
    const QPixmap &pixmap(const RoundedFace &face, qreal ratio);

private:
    std::optional<RoundedFace> m_face;
    qreal m_ratio = 0;
    QPixmap m_pixmap;
};
