/*
 * Shows plain text in a limited number of lines and cuts the rest with an ellipsis. linesAt()
 * decides the breaks for measuring and painting alike, so the height reported by heightForWidth()
 * matches what paintEvent() draws at that width. With one line the size hints are mostly QLabel's
 * own.
 */
#include "common/basewidget/elided_label.h"

#include "helper/text_direction.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Ignored lets a layout make the label narrower than its text, which is when eliding sets in.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setMaximumLines(int lines)
{
    // Zero or less counts as one line.
    m_lines = std::max(1, lines);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(m_lines > 1);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

// The zero width lets the label shrink freely; the height keeps room for one line.
QSize ElidedLabel::minimumSizeHint() const
{
    if (m_lines == 1)
        return {0, QLabel::minimumSizeHint().height()};
    return {0, fontMetrics().lineSpacing() + 2 * margin() + contentsMargins().top() + contentsMargins().bottom()};
}

QSize ElidedLabel::sizeHint() const
{
    if (m_lines == 1)
        return QLabel::sizeHint();
    const int width = QLabel::sizeHint().width();
    return {width, heightForWidth(width)};
}

bool ElidedLabel::hasHeightForWidth() const { return m_lines > 1; }

int ElidedLabel::heightForWidth(int width) const
{
    if (m_lines == 1)
        return QLabel::heightForWidth(width);
    // A layout never gives the label more than its maximum width, whatever it offers: the
    // lines are those it will show there.
    width = std::min(width, maximumWidth());
    const QMargins frame = contentsMargins();
    const int inner = width - frame.left() - frame.right() - 2 * margin();
    // At least one line, so an empty text keeps its height. Two lines at a spacing of 18 without
    // margins give 36.
    const int lines = std::max<qsizetype>(1, linesAt(inner).size());
    return lines * fontMetrics().lineSpacing() + frame.top() + frame.bottom() + 2 * margin();
}

// Breaks the text at word ends, or inside a word too long for the width. Each line but the last
// takes what fits; the last gets all the remaining text, elided.
QStringList ElidedLabel::linesAt(int width) const
{
    const QString full = text();
    if (m_lines == 1 || width <= 0)
        return {fontMetrics().elidedText(full, Qt::ElideRight, std::max(0, width))};
    // Line breaks in the text become spaces, so the width alone decides where lines end.
    const QString flat = QString(full).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(flat, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(TextDirection::of(flat, layoutDirection()));
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    while (lines.size() < m_lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == m_lines - 1) {
            // The rest on the last line, cut when it does not fit.
            lines << fontMetrics().elidedText(flat.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
            break;
        }
        lines << flat.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QString ElidedLabel::shownText() const
{
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    return linesAt(area.width()).join(QLatin1Char('\n'));
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    // No word-wrap flag is passed, so the lines break only where linesAt() put them.
    style()->drawItemText(&p, area, int(align), palette(), isEnabled(), shownText(), foregroundRole());
}

#include "moc_elided_label.cpp"
