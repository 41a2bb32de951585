#include "theme/own_direction_style.h"

#include "helper/text_direction.h"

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
