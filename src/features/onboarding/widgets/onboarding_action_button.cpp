/*
 * Paints its own button instead of leaving it to the platform style: a rounded fill, then a label
 * and an icon centred as one group. setContent stores both parts and asks for a new layout and
 * paint. sizeHint and paintEvent measure with the same font and constants, so the hinted width
 * fits the whole label. Hover is tracked by the enter and leave handlers, while the pressed and
 * focus states come from the base class.
 */
#include "features/onboarding/widgets/onboarding_action_button.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {
constexpr int kIconSize = 22;
constexpr int kGap = 10;
constexpr int kPadding = 20;
constexpr qreal kRadius = 12.0;
} // namespace

OnBoardingActionButton::OnBoardingActionButton(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("onBoardingActionButton"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
}

void OnBoardingActionButton::setContent(const QString &label, const QString &iconName)
{
    // Both parts must match to skip the work: a new icon under the same label still has to be
    // painted.
    if (label == text() && iconName == m_iconName)
        return;
    setText(label);
    m_iconName = iconName;
    setAccessibleName(label);
    updateGeometry();
    update();
}

QFont OnBoardingActionButton::labelFont() const
{
    return WidgetStyle::font(16, QFont::DemiBold);
}

QSize OnBoardingActionButton::sizeHint() const
{
    const QFontMetrics fm(labelFont());
    // A label 100 wide asks for 100 + 10 + 22 + 40 = 172.
    return {fm.horizontalAdvance(text()) + kGap + kIconSize + 2 * kPadding, kHeight};
}

// Far narrower than the hint: a layout may squeeze the button to 50 by 50, and paintEvent then
// shortens the label.
QSize OnBoardingActionButton::minimumSizeHint() const { return {kHeight, kHeight}; }

void OnBoardingActionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor background = WidgetStyle::primary(this);
    // Pressed is tested first, because the pointer is usually over the button during a press too.
    if (isDown())
        background = background.darker(115);
    else if (m_hovered)
        background = background.lighter(112);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(shape, background);
    if (hasFocus()) {
        p.setPen(QPen(WidgetStyle::secondary(this), 2.0));
        p.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), kRadius - 1.5, kRadius - 1.5);
    }

    // Label then icon in reading order, centred together.
    QFont font = labelFont();
    const QFontMetrics fm(font);
    // At a width of 172 this leaves 100 for the label; below 72 the floor keeps it at 0.
    const int available = qMax(0, width() - 2 * kPadding - kGap - kIconSize);
    const QString shown = fm.elidedText(text(), Qt::ElideRight, available);
    const int textWidth = fm.horizontalAdvance(shown);
    const int startX = (width() - textWidth - kGap - kIconSize) / 2;
    // Both rects are worked out left to right and then mirrored inside the button, so in a
    // right-to-left layout the icon lands left of the label.
    const QRect textRect =
        QStyle::visualRect(layoutDirection(), rect(), QRect(startX, 0, textWidth, height()));
    const QRect iconRect = QStyle::visualRect(
        layoutDirection(), rect(), QRect(startX + textWidth + kGap, (height() - kIconSize) / 2, kIconSize, kIconSize));
    const QColor foreground = Qt::white;
    p.setFont(font);
    p.setPen(foreground);
    p.drawText(textRect, Qt::AlignCenter, shown);
    if (!m_iconName.isEmpty())
        p.drawPixmap(iconRect, MaterialIcons::pixmap(m_iconName, kIconSize, foreground, devicePixelRatioF(),
                                                     layoutDirection()));
}

void OnBoardingActionButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::FontChange:
        update();
        break;
    default:
        break;
    }
}

void OnBoardingActionButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    m_hovered = true;
    update();
}

void OnBoardingActionButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

#include "moc_onboarding_action_button.cpp"
