#pragma once
#include <QLabel>

// A one-line label whose text is never cut: when its width is short the font shrinks
// (down to kMinimumPixelSize), and below that the label asks for the width it needs.
// For amounts of money, whose every digit counts.
class ShrinkToFitLabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kMinimumPixelSize = 9;

    explicit ShrinkToFitLabel(const QString &text = {}, QWidget *parent = nullptr);

    // The font the text is drawn with at the current width.
    QFont shownFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
