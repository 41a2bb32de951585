/*
 * Wraps a plain text with QTextLayout, apart from the label, to learn whether it needs more lines
 * than allowed, then shows it whole or cut, with a link that toggles the two. Resizes, font and
 * style changes and setExpanded() lead to relayout(), which picks the label's text and the link's
 * caption and visibility. It records the width it worked at, so a resize in height alone does no
 * new layout.
 */
#include "common/basewidget/expandable_text_widget.h"

#include "common/basewidget/link_button_widget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

struct Cut
{
    int lines = 0;
    qsizetype keep = 0; // characters that fit in the allowed lines, the last one shortened
};

// Goes on past maxLines, so `lines` is the full count while `keep` stops at the allowed ones. With
// maxLines 3, the third line is narrowed by lastLineReserve and `keep` is where it ends; maxLines
// 0 sets no limit and narrows nothing.
Cut layOut(const QString &text, const QFont &font, qreal width, int maxLines, qreal lastLineReserve)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    Cut cut;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        const bool last = maxLines > 0 && cut.lines == maxLines - 1;
        // A reserve wider than the widget would give a negative width, hence the floor of 1.
        line.setLineWidth(std::max<qreal>(1, last ? width - lastLineReserve : width));
        ++cut.lines;
        if (maxLines <= 0 || cut.lines <= maxLines)
            cut.keep = line.textStart() + line.textLength();
    }
    layout.endLayout();
    return cut;
}

} // namespace

ExpandableTextWidget::ExpandableTextWidget(const QString &text, int maxLines, QWidget *parent)
    : QWidget(parent), m_text(text), m_maxLines(maxLines)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_label = new QLabel(text);
    m_label->setObjectName(QStringLiteral("expandableText"));
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    m_link = new LinkButton(getTranslated("view_moree"));
    m_link->setObjectName(QStringLiteral("expandableTextLink"));
    m_link->hide();
    layout->addWidget(m_label);
    layout->addWidget(m_link, 0, Qt::AlignLeading);
    connect(m_link, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
}

int ExpandableTextWidget::lineCount(const QString &text, const QFont &font, int width)
{
    return layOut(text, font, width, 0, 0).lines;
}

void ExpandableTextWidget::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_laidOutWidth = -1;
    relayout();
}

void ExpandableTextWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // relayout() can change the height through the text it sets; comparing widths keeps that
    // resize from starting another pass.
    if (width() != m_laidOutWidth)
        relayout();
}

void ExpandableTextWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_laidOutWidth = -1;
        relayout();
    }
}

void ExpandableTextWidget::relayout()
{
    const int w = std::max(1, contentsRect().width());
    m_laidOutWidth = width();
    const QFont font = m_label->font();
    // Counted without the reserve, so a text that just fills its allowed lines stays whole.
    // m_expanded is kept while the text fits: an opened text is still open when a narrower width
    // makes it too long again.
    m_cut = lineCount(m_text, font, w) > m_maxLines;
    if (!m_cut) {
        m_label->setText(m_text);
        m_link->hide();
        return;
    }
    if (m_expanded) {
        m_label->setText(m_text);
        m_link->setText(getTranslated("view_less"));
    } else {
        const QString ellipsis = QStringLiteral("… ");
        const qreal reserve = QFontMetricsF(font).horizontalAdvance(ellipsis) + 2;
        const Cut cut = layOut(m_text, font, w, m_maxLines, reserve);
        m_label->setText(m_text.left(cut.keep).trimmed() + ellipsis);
        m_link->setText(getTranslated("view_moree"));
    }
    m_link->show();
}

#include "moc_expandable_text_widget.cpp"
