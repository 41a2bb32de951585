/*
 * Turns a tap on plus or minus into one call on the run's cart controller, decided from values
 * copied off the line at construction. The button does not count for itself: its values stay as
 * they were given, so whoever holds it must put a new button in its place when the quantity
 * changes.
 */
#include "features/cart/widgets/cart_quantity_button.h"

#include "app_context.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/domain/services/cart_rules.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <limits>

// Takes the limits from CartRules once, here; a line without an id is given the line id 0.
CartQuantityButton::CartQuantityButton(const CartModel &line, bool isIncrement, int index, QWidget *parent)
    : CartQuantityButton(Params{line.id.value_or(0), isIncrement, line.quantity, index, CartRules::stockLimit(line),
                                CartRules::minimumQuantity(line), CartRules::isDigital(line)},
                         parent)
{
}

CartQuantityButton::CartQuantityButton(Params params, QWidget *parent) : QToolButton(parent), m_params(params)
{
    setObjectName(m_params.isIncrement ? QStringLiteral("plusButton") : QStringLiteral("minusButton"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(30, 30);
    setIconSize({20, 20});
    connect(this, &QToolButton::clicked, this, &CartQuantityButton::tap);
    applyStyle();
}

QString CartQuantityButton::iconName() const
{
    if (m_params.isIncrement)
        return QStringLiteral("add");
    return m_params.quantity == m_params.minimumOrderQuantity ? QStringLiteral("delete") : QStringLiteral("remove");
}

void CartQuantityButton::tap()
{
    CartController *cart = runController<CartController>();
    if (!cart)
        return;
    const Params p = m_params;
    if (!p.isIncrement) {
        // With a minimum of 2, minus at 3 asks for 2 and minus at 2 removes the line, so a request
        // for less than the minimum is not sent from here.
        if (p.quantity > p.minimumOrderQuantity)
            fireAndForget(cart->updateCartProductQuantity(p.lineId, p.quantity - 1, false, p.index), "Cart quantity down");
        else
            fireAndForget(cart->removeFromCartAPI(p.lineId, p.index), "Cart line removal");
        return;
    }
    // One more than the largest quantity there is would be no quantity at all.
    const bool room = p.quantity < std::numeric_limits<qint64>::max();
    // With a stock of 5, plus at 4 asks for 5 and plus at 5 shows the message. The room test comes
    // first, so the addition cannot overflow.
    if (room && (p.digitalProduct || !p.maxQty || p.quantity < *p.maxQty))
        fireAndForget(cart->updateCartProductQuantity(p.lineId, p.quantity + 1, true, p.index), "Cart quantity up");
    else
        showCustomSnackBar(getTranslated("out_of_stock"));
}

void CartQuantityButton::applyStyle()
{
    // The icon is drawn in a fixed colour and the tooltip holds translated text, so neither
    // follows the theme or the language until this runs again.
    const QColor color = iconName() == QLatin1String("delete") ? WidgetStyle::errorColor(this) : WidgetStyle::primary(this);
    setIcon(MaterialIcons::icon(iconName(), color, 20));
    setToolTip(getTranslated(m_params.isIncrement ? "increase_quantity" : (iconName() == QLatin1String("delete") ? "delete" : "decrease_quantity")));
}

void CartQuantityButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        applyStyle();
}

#include "moc_cart_quantity_button.cpp"
