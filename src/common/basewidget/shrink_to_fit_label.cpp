#include "common/basewidget/shrink_to_fit_label.h"

#include "common/basewidget/widget_style.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace {

int textWidth(const QFont &font, const QString &text) { return QFontMetrics(font).horizontalAdvance(text) + 1; }

QFont withPixelSize(QFont font, int size)
{
    font.setPixelSize(size);
    return font;
}

int pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

} // namespace

ShrinkToFitLabel::ShrinkToFitLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QFont ShrinkToFitLabel::shownFont() const
{
    const int room = contentsRect().width() - 2 * margin();
    const int size = pixelSizeOf(font());
    if (textWidth(font(), text()) <= room)
        return font();
    return WidgetStyle::fittingFont(font(), size, std::min(kMinimumPixelSize, size), text(), room - 1);
}

QSize ShrinkToFitLabel::sizeHint() const { return QLabel::sizeHint(); }

QSize ShrinkToFitLabel::minimumSizeHint() const
{
    const int width = textWidth(withPixelSize(font(), std::min(kMinimumPixelSize, pixelSizeOf(font()))), text());
    return {width + 2 * margin() + contentsMargins().left() + contentsMargins().right(), QLabel::minimumSizeHint().height()};
}

void ShrinkToFitLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(shownFont());
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&p, area, int(align), palette(), isEnabled(), text(), foregroundRole());
}

#include "moc_shrink_to_fit_label.cpp"
