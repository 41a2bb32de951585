#include "common/basewidget/wrapping_label.h"

#include <QFontMetrics>

WrappingLabel::WrappingLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappingLabel::oneLineWidth() const
{
    if (text().isEmpty())
        return 0;
    if (m_measuredText == text() && m_measuredFont == font() && m_measuredMargins == contentsMargins())
        return m_measuredWidth;
    // The advance alone is not enough: line breaking counts the ink of the last glyph
    // too (an Arabic final yeh reaches past its advance), and a label exactly as wide as
    // the advance broke its last word onto a second line.
    const QFontMetrics metrics = fontMetrics();
    const QRect ink = metrics.boundingRect(text());
    const QMargins margins = contentsMargins();
    int width = qMax(metrics.horizontalAdvance(text()), ink.x() + ink.width()) + margins.left() + margins.right() +
                2 * margin();
    const int oneLine = heightForWidth(QWIDGETSIZE_MAX / 2);
    for (int step = 0; step < 8 && heightForWidth(width) > oneLine; ++step)
        width += 2;
    m_measuredText = text();
    m_measuredFont = font();
    m_measuredMargins = margins;
    m_measuredWidth = width;
    return width;
}

QSize WrappingLabel::sizeHint() const
{
    const int width = oneLineWidth();
    return {width, width > 0 ? heightForWidth(width) : QLabel::sizeHint().height()};
}

QSize WrappingLabel::minimumSizeHint() const
{
    // A few letters: narrower, it still wraps rather than pushing its neighbours out.
    const int width = qMin(oneLineWidth(), fontMetrics().averageCharWidth() * 6);
    return {width, heightForWidth(qMax(1, width))};
}

#include "moc_wrapping_label.cpp"
