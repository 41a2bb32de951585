#pragma once
#include <QFont>
#include <QLabel>

// A plain-text label as wide as its text on one line while that fits, wrapping at its
// width when given less. Beside a label of ours (a "Topic :" title) it stands right
// next to it in either direction instead of taking the whole rest of the line, where a
// right-to-left text on a left-to-right page would sit at the far end; in a bubble it
// makes the bubble as wide as its words.
class WrappingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit WrappingLabel(const QString &text = {}, QWidget *parent = nullptr);

    // The narrowest width at which the text stays on one line (0 for no text).
    int oneLineWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable QMargins m_measuredMargins;
    mutable int m_measuredWidth = 0;
};
