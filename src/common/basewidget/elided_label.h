#pragma once
#include <QLabel>

// A label that cuts its text with an ellipsis instead of growing: on one line, or on at
// most setMaximumLines() lines (broken at blanks, or anywhere in a word longer than the
// width), the last one cut. Its text is plain text, never markup.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    // 1 (the default) keeps one line; a label of more lines is as high as the lines it
    // shows at its width.
    void setMaximumLines(int lines);
    int maximumLines() const { return m_lines; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // The text as drawn at the current width, its lines joined by "\n".
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList linesAt(int width) const;

    int m_lines = 1;
};
