/*
 * Matches the status text exactly, case included, to a text colour and a chip colour, and thins
 * the chip to a tenth of its opacity as the pair is returned.
 */
#include "common/order/order_status_style.h"

#include "common/basewidget/widget_style.h"
#include "utill/color_resources.h"

namespace {

QColor tenth(QColor color)
{
    color.setAlphaF(0.1f);
    return color;
}

} // namespace

OrderStatusStyle::Colors OrderStatusStyle::of(const QString &status, const QWidget *style)
{
    QColor text = ColorResources::getYellow();
    // Both start yellow, so an unknown status falls through with a matching pair.
    QColor chip = text;
    if (status == QLatin1String("delivered") || status == QLatin1String("confirmed")) {
        text = chip = ColorResources::getGreen();
    } else if (status == QLatin1String("pending")) {
        text = chip = WidgetStyle::primary(style);
    } else if (status == QLatin1String("processing")) {
        text = chip = ColorResources::getPurple();
    } else if (status == QLatin1String("canceled")) {
        text = chip = ColorResources::getRed();
    } else if (status == QLatin1String("failed")) {
        // `chip` is left alone here and keeps the yellow it started with.
        text = ColorResources::getRed();
    }
    return {text, tenth(chip)};
}
