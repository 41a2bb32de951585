/*
 * Shows a delivery service's name and tracking id as two selectable lines under a title on a card.
 * The constructor sets up the labels without text and then calls retranslate, the one place that
 * writes it; a language change runs the same method again.
 */
#include "features/order_details/widgets/shipping_info_widget.h"

#include "common/basewidget/widget_style.h"
#include "common/order/details_card.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

// The order is copied, because retranslate reads it again long after the caller's reference may be
// gone. The labels start without a parent and are owned through the card once its layout takes
// them.
ShippingInfoWidget::ShippingInfoWidget(const Orders &order, QWidget *parent)
    : QWidget(parent), m_order(order), m_title(new QLabel), m_service(new QLabel), m_tracking(new QLabel)
{
    setObjectName(QStringLiteral("ShippingInfoWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new DetailsCard;
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(8);
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_service->setObjectName(QStringLiteral("deliveryService"));
    m_tracking->setObjectName(QStringLiteral("deliveryTrackingId"));
    for (QLabel *label : {m_service, m_tracking}) {
        label->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    column->addWidget(m_title);
    column->addWidget(m_service);
    column->addWidget(m_tracking);
    retranslate();
}

void ShippingInfoWidget::retranslate()
{
    m_title->setText(getTranslated("shipping_info"));
    // A missing name or tracking id becomes an empty string, so the line still shows its caption
    // and the colon.
    m_service->setText(getTranslated("delivery_service_name") + QStringLiteral(" : ")
                       + TextDirection::isolate(m_order.delivery_service_name.value_or(QString())));
    m_tracking->setText(getTranslated("tracking_id") + QStringLiteral(" : ")
                        + leftToRight(m_order.third_party_delivery_tracking_id.value_or(QString())));
}

void ShippingInfoWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_shipping_info_widget.cpp"
