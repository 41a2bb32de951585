/*
 * Shows a label and its value side by side and colours the value by a status handed in separately.
 * The constructor builds the two labels and leaves their fonts, colours and the label's text to
 * applyStyle, which changeEvent runs again when the palette or the language changes. The value's
 * own text is set once, at construction.
 */
#include "features/refund/widgets/item_widget.h"

#include "common/basewidget/elided_label.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

// Only the pointer to the key is kept, since the key is translated again later: it must outlive
// the widget, as a string literal does.
ItemWidget::ItemWidget(const char *labelKey, const QString &value, const QString &statusValue, QWidget *parent)
    : QWidget(parent), m_labelKey(labelKey), m_status(statusValue), m_label(new QLabel),
      m_value(new ElidedLabel(toCapitalized(value)))
{
    setObjectName(QStringLiteral("ItemWidget"));
    m_label->setObjectName(QStringLiteral("itemLabel"));
    m_value->setObjectName(QStringLiteral("itemValue"));
    m_value->setMaximumLines(2);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(0);
    row->addWidget(m_label, 0, Qt::AlignTop);
    row->addWidget(m_value, 1, Qt::AlignTop);
    applyStyle();
}

// Takes the status as received, not the capitalised text on show; a missing status passed as an
// empty string ends in the grey.
QColor ItemWidget::valueColor(const QString &statusValue, const QWidget *widget)
{
    if (statusValue == QLatin1String("Pending"))
        return WidgetStyle::primary(widget);
    if (statusValue == QLatin1String("Refunded") || statusValue == QLatin1String("Approved"))
        return ColorResources::getGreen();
    if (statusValue == QLatin1String("Rejected"))
        return WidgetStyle::errorColor(widget);
    return QColor(0xFF9E9E9E);
}

void ItemWidget::applyStyle()
{
    m_label->setText(getTranslated(m_labelKey) + QStringLiteral(" : "));
    m_label->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_value->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Bold));
    QPalette label = m_label->palette();
    label.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_label->setPalette(label);
    QPalette value = m_value->palette();
    value.setColor(QPalette::WindowText, valueColor(m_status, this));
    m_value->setPalette(value);
}

void ItemWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // applyStyle sets palettes on the two child labels, not on this widget, so it does not set off
    // this branch again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        applyStyle();
}

#include "moc_item_widget.cpp"
