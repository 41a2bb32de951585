/*
 * Draws one filter row, an icon beside a wrapping title, and turns a left click or Space, Return
 * or Enter into a call of onTap. The tap does not flip the tick here: m_params.checked changes
 * through setChecked, which then restyles the row. applyStyle derives the icon, its colour, the
 * title's look and the accessible name from m_params and the current theme, so it runs again after
 * a palette or style change. Hover, press and focus only need a repaint of the tint behind the
 * labels.
 */
#include "common/basewidget/category_filter_item.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kIconSize = 24;
}

CategoryFilterItem::CategoryFilterItem(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params)), m_icon(new QLabel), m_title(new QLabel)
{
    setObjectName(QStringLiteral("categoryFilterItem"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // 10 of space above the row; a little inside it so that the rounded press
    // highlight has room around the box.
    row->setContentsMargins(4, 10 + 4, 4, 4);
    row->setSpacing(10);
    m_icon->setFixedSize(kIconSize, kIconSize);
    m_title->setWordWrap(true);
    // The labels are left out of mouse handling, so a press over the icon or the title goes
    // straight to the row, with its position in the row's own coordinates, as the release test
    // needs.
    for (QLabel *label : {m_icon, m_title})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_title, 1);
    m_title->setText(m_params.title.value_or(QString()));
    applyStyle();
}

void CategoryFilterItem::setChecked(bool checked)
{
    // An owner that redraws with the same state costs nothing: no new pixmap and no repaint.
    if (checked == m_params.checked)
        return;
    m_params.checked = checked;
    applyStyle();
}

void CategoryFilterItem::setTitle(const std::optional<QString> &title)
{
    m_params.title = title;
    m_title->setText(title.value_or(QString()));
}

QString CategoryFilterItem::iconName() const
{
    return m_params.checked ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank");
}

QColor CategoryFilterItem::iconColor() const
{
    if (!m_params.checked) {
        QColor hint = WidgetStyle::hintColor(this);
        hint.setAlphaF(0.5);
        return hint;
    }
    return WidgetStyle::isDark(this) ? QColor(Qt::white) : WidgetStyle::primary(this);
}

void CategoryFilterItem::applyStyle()
{
    // The colour and the screen's pixel ratio are baked into the pixmap, so a new tick or theme
    // needs a new one.
    m_icon->setPixmap(MaterialIcons::pixmap(iconName(), kIconSize, iconColor(), devicePixelRatioF()));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Light));
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, WidgetStyle::textColor(this));
    m_title->setPalette(pal);
    setAccessibleName(m_params.title.value_or(QString()));
    update();
}

void CategoryFilterItem::paintEvent(QPaintEvent *)
{
    if (!m_hovered && !m_pressed && !hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tint = WidgetStyle::primary(this);
    tint.setAlphaF(m_pressed ? 0.12 : 0.06);
    QPainterPath shape;
    // The tint starts below the 10 pixels that the layout leaves above the row: a row 48 high is
    // tinted from y = 10 down to 48.
    shape.addRoundedRect(QRectF(rect().adjusted(0, 10, 0, 0)), 10, 10);
    p.fillPath(shape, tint);
}

void CategoryFilterItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    update();
    event->accept();
}

void CategoryFilterItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before onTap runs, so whatever the tap redraws finds the row released. Letting go
    // outside the row also ends the press, but without a tap.
    m_pressed = false;
    update();
    event->accept();
    if (rect().contains(event->position().toPoint()) && m_params.onTap)
        m_params.onTap();
}

void CategoryFilterItem::keyPressEvent(QKeyEvent *event)
{
    // Key repeats are passed on, so holding a key down taps once.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !event->isAutoRepeat()) {
        if (m_params.onTap)
            m_params.onTap();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CategoryFilterItem::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void CategoryFilterItem::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}

void CategoryFilterItem::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // applyStyle sets the palette of the title and not of the row, so it does not trigger this
    // event again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
}

#include "moc_category_filter_item.cpp"
