#pragma once
#include <QColor>
#include <QString>

class QWidget;

// The colours of an order's status, shared by the order list and the order's page:
// "delivered" and "confirmed" green, "pending" the theme's primary colour, "processing"
// purple, "canceled" and "failed" red, any other status yellow. The chip behind the
// status is its colour at a tenth, except that "failed" sits on the yellow of the
// other statuses.
namespace OrderStatusStyle {

struct Colors
{
    QColor text;
    QColor chip; // already at its tenth
};

// The colours in the look `style` draws with.
Colors of(const QString &status, const QWidget *style);

} // namespace OrderStatusStyle
