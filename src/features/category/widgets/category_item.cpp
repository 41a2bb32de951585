/*
 * Builds a clickable tile from an icon and a wrapped title, and colours it through a style sheet.
 * The selected state is fixed at construction, so showing another selection takes a new item. A
 * palette change runs the styling again, which keeps the colours in step with the theme.
 */
#include "features/category/widgets/category_item.h"

#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

CategoryItem::CategoryItem(const QString &title, const QString &icon, bool isSelected, QWidget *parent)
    : QFrame(parent), m_selected(isSelected)
{
    setObjectName(QStringLiteral("categoryItem"));
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 10, 6, 10);
    layout->setSpacing(6);
    CustomImageWidget::Params params;
    params.width = kIconSize;
    params.height = kIconSize;
    params.radius = 6;
    m_icon = new CustomImageWidget(icon, params, this);
    m_icon->setFixedSize(kIconSize, kIconSize);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    m_title = new QLabel(title, this);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_title->setWordWrap(true);
    // Two lines at most.
    m_title->setMaximumHeight(m_title->fontMetrics().lineSpacing() * 2 + 2);
    layout->addWidget(m_title);
    applyStyle();
}

QString CategoryItem::title() const { return m_title->text(); }

void CategoryItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    // The item is still used after the signal, so a slot must not delete it at once.
    QFrame::mouseReleaseEvent(event);
}

void CategoryItem::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // Setting the style sheet can itself raise a palette change; m_styling keeps that from calling
    // applyStyle again without end.
    if (event->type() == QEvent::PaletteChange && !m_styling)
        applyStyle();
}

void CategoryItem::applyStyle()
{
    const QColor fill = m_selected ? WidgetStyle::primary(this) : QColor(Qt::transparent);
    const QColor text = m_selected ? QColor(Qt::white) : WidgetStyle::textColor(this);
    m_styling = true;
    // HexArgb keeps the alpha, so an unselected fill is written #00000000; plain name() would drop
    // it and paint black.
    setStyleSheet(QStringLiteral("QFrame#categoryItem { background: %1; border-radius: 6px; }"
                                 "QLabel { color: %2; background: transparent; }")
                      .arg(fill.name(QColor::HexArgb), text.name()));
    m_styling = false;
}

#include "moc_category_item.cpp"
