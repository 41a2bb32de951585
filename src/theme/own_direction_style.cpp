#include "theme/own_direction_style.h"

#include "theme/field_direction.h"
#include "helper/text_direction.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>

OwnDirectionStyle::OwnDirectionStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void OwnDirectionStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                                     bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    if (!painter || text.isEmpty()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const TextDirection::PainterScope scope(*painter, text);
    QProxyStyle::drawItemText(painter, rect, scope.flags(flags), palette, enabled, text, textRole);
}

void OwnDirectionStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    auto *field = qobject_cast<QLineEdit *>(widget);
    if (!field)
        return;
    // The editor of a spin box or a combo box is placed by its owner.
    QWidget *owner = field->parentWidget();
    if (qobject_cast<QAbstractSpinBox *>(owner) || qobject_cast<QComboBox *>(owner))
        return;
    FieldDirection::followPage(field);
}

#include "moc_own_direction_style.cpp"
