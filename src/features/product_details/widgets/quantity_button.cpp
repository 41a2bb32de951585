/*
 * Draws one step button and turns its taps into quantity changes. Painting and tapping both put
 * the values last given to setValues through quantityStep, so the look and the effect follow the
 * same rule. A tap does not touch the stored quantity: the new one goes to the controller, and the
 * button knows it only after the next setValues.
 */
#include "features/product_details/widgets/quantity_button.h"

#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/utils/cart_sheet_values.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"

#include <QPainter>

QuantityButton::QuantityButton(ProductDetailsController *controller, bool isIncrement, QWidget *parent)
    : QAbstractButton(parent), m_controller(controller), m_isIncrement(isIncrement)
{
    setObjectName(isIncrement ? QStringLiteral("quantityPlus") : QStringLiteral("quantityMinus"));
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(isIncrement ? QStringLiteral("+") : QStringLiteral("-"));
    connect(this, &QAbstractButton::clicked, this, &QuantityButton::onTap);
}

void QuantityButton::setValues(int quantity, qint64 maxQty, int minimumOrderQuantity, bool digitalProduct)
{
    m_quantity = quantity;
    m_maxQty = maxQty;
    m_minimumOrderQuantity = minimumOrderQuantity;
    m_digitalProduct = digitalProduct;
    update();
}

bool QuantityButton::isActive() const
{
    return quantityStep(m_isIncrement, m_quantity, m_maxQty, m_minimumOrderQuantity, m_digitalProduct).active;
}

void QuantityButton::onTap()
{
    const QuantityStep step = quantityStep(m_isIncrement, m_quantity, m_maxQty, m_minimumOrderQuantity, m_digitalProduct);
    // The message and the change are tested separately, as the step reports each on its own. The
    // message needs no controller, while the change is dropped without one.
    if (step.showsMinimumMessage)
        showCustomSnackBar(getTranslated("minimum_quantity_is") + QString::number(m_minimumOrderQuantity));
    if (step.newQuantity && m_controller)
        m_controller->setQuantity(*step.newQuantity);
}

void QuantityButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = WidgetStyle::primary(this);
    p.setPen(QPen(primary, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the 1 px pen on the outermost pixels, from 0.5 to 39.5, so no
    // part of the border falls outside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QColor iconColor;
    // The two buttons differ when inactive: plus turns to the low green, minus to the plain text
    // colour.
    if (m_isIncrement)
        iconColor = isActive() ? primary : ColorResources::getLowGreen();
    else
        iconColor = isActive() ? primary : WidgetStyle::textColor(this);
    const QPixmap icon = MaterialIcons::pixmap(m_isIncrement ? QStringLiteral("add") : QStringLiteral("remove"), 22,
                                               iconColor, devicePixelRatioF());
    // The 22 px icon is centred in the 40 px box: (40 - 22) / 2 = 9 px from the left and the top.
    p.drawPixmap(QPointF((width() - 22) / 2.0, (height() - 22) / 2.0), icon);
}

#include "moc_quantity_button.cpp"
