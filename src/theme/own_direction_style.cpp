#include "theme/own_direction_style.h"

#include "theme/field_direction.h"
#include "helper/text_direction.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>

namespace {

// The alignment the code gave the label (sides relative to the direction), and the one
// with fixed sides the style set from it: while the label's alignment is still the one
// set here, the code has not changed it.
constexpr char kOwnAlignment[] = "_qorvel_own_alignment";
constexpr char kPlacedAlignment[] = "_qorvel_placed_alignment";

void forget(QLabel *label)
{
    label->setProperty(kOwnAlignment, QVariant());
    label->setProperty(kPlacedAlignment, QVariant());
}

// The direction of the page the label stands on: its parent's. A label given a direction
// of its own (an amount or a number set left to right) reads in it, and still starts on
// the page's start side.
Qt::LayoutDirection pageDirection(const QLabel *label)
{
    const QWidget *parent = label->parentWidget();
    return parent ? parent->layoutDirection() : label->layoutDirection();
}

} // namespace

OwnDirectionStyle::OwnDirectionStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void OwnDirectionStyle::placeOnPageSides(QLabel *label)
{
    const Qt::Alignment current = label->alignment();
    const QVariant placed = label->property(kPlacedAlignment);
    Qt::Alignment own;
    if (placed.isValid() && current == Qt::Alignment(placed.toInt())) {
        own = Qt::Alignment(label->property(kOwnAlignment).toInt());
    } else if (!(current & Qt::AlignAbsolute)) {
        own = current;
    } else {
        // The code fixed the sides itself.
        if (placed.isValid())
            forget(label);
        return;
    }
    // A centred or justified text has no start side to keep.
    if (own & (Qt::AlignHCenter | Qt::AlignJustify)) {
        if (placed.isValid())
            forget(label);
        return;
    }
    const Qt::Alignment wanted = TextDirection::absolute(own, pageDirection(label));
    if (!placed.isValid() || Qt::Alignment(placed.toInt()) != wanted) {
        label->setProperty(kOwnAlignment, int(own));
        label->setProperty(kPlacedAlignment, int(wanted));
    }
    if (current != wanted)
        label->setAlignment(wanted);
}

bool OwnDirectionStyle::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutDirectionChange:
    case QEvent::Paint:
        if (auto *label = qobject_cast<QLabel *>(watched))
            placeOnPageSides(label);
        break;
    default:
        break;
    }
    return QProxyStyle::eventFilter(watched, event);
}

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
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        placeOnPageSides(label);
        // Installed again on a second polish, it still sees each event once.
        label->installEventFilter(this);
        return;
    }
    auto *field = qobject_cast<QLineEdit *>(widget);
    if (!field)
        return;
    // The editor of a spin box or a combo box is placed by its owner.
    QWidget *owner = field->parentWidget();
    if (qobject_cast<QAbstractSpinBox *>(owner) || qobject_cast<QComboBox *>(owner))
        return;
    FieldDirection::followPage(field);
}

void OwnDirectionStyle::unpolish(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

#include "moc_own_direction_style.cpp"
