#include "features/loyalty_point/widgets/point_with_text_widget.h"

#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int kDot = 6;

// The dot, in a slot of its own at the line's start: the layout puts it on the page's
// start side in either direction.
class Dot final : public QWidget
{
public:
    explicit Dot(QColor color) : m_color(std::move(color)) { setFixedWidth(kDot + 4); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF((width() - kDot) / 2.0, (height() - kDot) / 2.0, kDot, kDot));
    }

private:
    QColor m_color;
};

} // namespace

PointWithTextWidget::PointWithTextWidget(const QString &text, QColor dotColor, std::optional<QColor> textColor,
                                         QWidget *parent)
    : QWidget(parent), m_dotColor(std::move(dotColor)), m_textColor(std::move(textColor)), m_label(new QLabel(text))
{
    setObjectName(QStringLiteral("pointWithText"));
    m_label->setObjectName(QStringLiteral("pointText"));
    m_label->setWordWrap(true);
    auto *dot = new Dot(m_dotColor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    row->addWidget(dot, 0, Qt::AlignTop);
    row->addWidget(m_label, 1);
    m_dot = dot;
    restyle();
}

void PointWithTextWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::LayoutDirectionChange)
        restyle();
}

void PointWithTextWidget::restyle()
{
    m_label->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, m_textColor.value_or(WidgetStyle::textColor(this)));
    m_label->setPalette(palette);
    // The text keeps to the page's start side, next to its dot, whatever its own direction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_label->setAlignment(Qt::AlignAbsolute | Qt::AlignTop | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    // In line with the first line of text.
    m_dot->setContentsMargins(0, 0, 0, 0);
    m_dot->setFixedHeight(m_label->fontMetrics().height());
}

#include "moc_point_with_text_widget.cpp"
