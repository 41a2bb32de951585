#pragma once
#include <QPainterPath>
#include <QWidget>

// A row of five orange stars, as narrow as its content: the first floor(rating) are
// filled and the rest outlined, so the bar shows a rating's whole points only.
class RatingBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStars = 5;

    explicit RatingBar(double rating, double size = 18, QWidget *parent = nullptr);

    void setRating(double rating);
    double rating() const { return m_rating; }
    double starSize() const { return m_size; }
    // How many stars are drawn filled (0 to 5; a rating that is no number fills none).
    int filledStars() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The stars' colour, the same in both themes.
    static QColor starColor();
    // A five-pointed star filling a square of `size` at `origin`, as icon fonts draw it
    // (a little room around the points); the rating badges of the cards draw it too.
    static QPainterPath starPath(QPointF origin, double size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_rating;
    double m_size;
};
