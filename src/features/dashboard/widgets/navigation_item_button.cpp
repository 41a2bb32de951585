/*
 * Draws one navigation tab in one of two forms, a bottom bar cell or a side bar row, mirrored for
 * right-to-left layouts where sides matter. Selection is held twice: m_selected switches at once
 * and decides icon colour and label weight, while m_progress runs between 0 and 1 and drives the
 * background, the gold mark and the icon's lift. setSelected starts the animation, whose value
 * changes store the progress and request a repaint, and paintEvent reads both.
 */
#include "features/dashboard/widgets/navigation_item_button.h"
#include "features/dashboard/widgets/navigation_item_painter.h"
#include "utill/color_resources.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QPainter>
#include <QStyle>

NavigationItemButton::NavigationItemButton(Kind kind, QWidget *parent) : QAbstractButton(parent), m_kind(kind)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setCheckable(false);
    m_animation.setDuration(kind == Kind::bottom ? 240 : 180);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toReal();
        update();
    });
}

void NavigationItemButton::setItem(const QorvelNavigationItem &item)
{
    m_item = item;
    setToolTip(item.label);
    setAccessibleName(item.label);
    // Only the bottom kind announces the badge count. The other branch clears the description, so
    // a count that drops to 0 is not read out again.
    if (m_kind == Kind::bottom && item.badgeCount > 0)
        setAccessibleDescription(QString::number(item.badgeCount));
    else
        setAccessibleDescription(QString());
    updateGeometry();
    update();
}

void NavigationItemButton::setSelected(bool selected, bool animate)
{
    // A repeated state ends here, so setItems can reapply the selection without cutting short a
    // running animation.
    if (m_selected == selected)
        return;
    m_selected = selected;
    setProperty("selected", selected);
    m_animation.stop();
    // Reduced motion: the platform's widget animations are off.
    const bool motion = animate && style()->styleHint(QStyle::SH_Widget_Animate, nullptr, this);
    if (motion) {
        // Starting from the present progress avoids a jump when the selection flips midway: a tab
        // deselected at 0.4 fades from 0.4 to 0.
        m_animation.setStartValue(m_progress);
        m_animation.setEndValue(selected ? 1.0 : 0.0);
        m_animation.start();
    } else {
        m_progress = selected ? 1.0 : 0.0;
        update();
    }
    QAccessible::State state;
    state.checked = true;
    QAccessibleStateChangeEvent event(this, state);
    QAccessible::updateAccessibility(&event);
}

void NavigationItemButton::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    // The reason is remembered because hasFocus() alone cannot tell a Tab key from a click;
    // showsFocusFrame needs both.
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void NavigationItemButton::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
}

QSize NavigationItemButton::sizeHint() const
{
    return m_kind == Kind::bottom ? QSize(72, 60) : QSize(224, 48);
}

void NavigationItemButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = ColorResources::isDarkMode();
    const QColor base = NavigationPaint::baseColor(dark);
    const QColor teal = NavigationPaint::teal();
    const QColor gold = NavigationPaint::gold();
    const Qt::LayoutDirection dir = layoutDirection();
    QFont font = this->font();

    if (m_kind == Kind::bottom) {
        // Selected background: teal at 10 % (light) or 55 % (dark).
        if (m_progress > 0) {
            QColor bg = teal;
            bg.setAlphaF((dark ? 0.55 : 0.10) * m_progress);
            p.setPen(Qt::NoPen);
            p.setBrush(bg);
            p.drawRoundedRect(rect().adjusted(4, 4, -4, -4), 14, 14);
        }
        const int iconSize = 24;
        // The icon rises up to 3 pixels, cut to whole ones: progress 0.5 gives 1, and at 1.0 the
        // icon's top moves from 8 to 5.
        const int lift = int(3 * m_progress);
        const QRect iconRect((width() - iconSize) / 2, 8 - lift, iconSize, iconSize);
        QColor iconColor = m_selected ? (dark ? gold : teal) : base;
        if (!m_selected)
            iconColor.setAlphaF(0.62);
        // The icon is rendered in device pixels and drawn into a logical rectangle: at ratio 2, a
        // 48 pixel picture fills the 24 wide square and stays sharp.
        p.drawPixmap(iconRect, NavigationPaint::tintedIcon(m_item.icon, iconColor, iconSize * devicePixelRatio()));
        NavigationPaint::drawBadge(p, iconRect, m_item.badgeCount, dir);
        font.setPixelSize(11);
        font.setWeight(m_selected ? QFont::Bold : QFont::Medium);
        QColor labelColor = base;
        if (!m_selected)
            labelColor.setAlphaF(0.72);
        p.setFont(font);
        p.setPen(labelColor);
        // The label hangs from the icon and so rises with it: its top is 34 at rest (8 + 23 + 3)
        // and 31 when fully selected.
        const QRect labelRect(2, iconRect.bottom() + 3, width() - 4, 16);
        p.drawText(labelRect, Qt::AlignCenter,
                   QFontMetrics(font).elidedText(m_item.label, Qt::ElideRight, labelRect.width()));
        if (m_progress > 0) {
            QColor line = gold;
            line.setAlphaF(m_progress);
            p.setPen(Qt::NoPen);
            p.setBrush(line);
            p.drawRoundedRect(QRectF(width() / 2.0 - 9, height() - 9, 18, 3), 1.5, 1.5);
        }
        return;
    }

    // Side bar row.
    if (m_progress > 0) {
        QColor bg = teal;
        bg.setAlphaF(0.08 * m_progress);
        p.fillRect(rect(), bg);
        QColor border = gold;
        border.setAlphaF(m_progress);
        // The gold edge sits on the side where reading starts: right for right-to-left, left
        // otherwise.
        const QRect edge = dir == Qt::RightToLeft ? QRect(width() - 4, 0, 4, height()) : QRect(0, 0, 4, height());
        p.fillRect(edge, border);
    }
    const int iconSize = 22;
    const int start = 20;
    // In a 224 wide row the icon starts at 20, or at 182 (224 - 20 - 22) when mirrored.
    const QRect iconRect(dir == Qt::RightToLeft ? width() - start - iconSize : start, (height() - iconSize) / 2,
                         iconSize, iconSize);
    QColor iconColor = m_selected ? teal : base;
    if (m_selected && dark)
        iconColor = gold;
    if (!m_selected)
        iconColor.setAlphaF(0.58);
    p.drawPixmap(iconRect, NavigationPaint::tintedIcon(m_item.icon, iconColor, iconSize * devicePixelRatio()));
    NavigationPaint::drawBadge(p, iconRect, m_item.badgeCount, dir);
    font.setPixelSize(14);
    font.setWeight(m_selected ? QFont::Bold : QFont::Medium);
    QColor labelColor = base;
    if (!m_selected)
        labelColor.setAlphaF(0.70);
    p.setFont(font);
    p.setPen(labelColor);
    const int textStart = start + iconSize + 14;
    // Both directions leave 56 pixels on the icon's side and 12 on the other. A 224 wide row gives
    // 156 pixels of text, from x 56 or, mirrored, from x 12; longer labels are elided.
    const QRect textRect = dir == Qt::RightToLeft ? QRect(12, 0, width() - textStart - 12, height())
                                                  : QRect(textStart, 0, width() - textStart - 12, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading,
               QFontMetrics(font).elidedText(m_item.label, Qt::ElideRight, textRect.width()));
    if (showsFocusFrame()) {
        p.setPen(QPen(gold, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

#include "moc_navigation_item_button.cpp"
