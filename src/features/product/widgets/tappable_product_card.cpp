#include "features/product/widgets/tappable_product_card.h"

#include "common/basewidget/shown_amounts.h"
#include "common/product/product_card_parts.h"
#include "features/product_details/product_details_routes.h"

#include <QMouseEvent>

TappableProductCard::TappableProductCard(ProductCardInfo info, QWidget *parent)
    : QWidget(parent), m_info(std::move(info))
{
    // Kept cards (a strip, a grid, a carousel) show their amounts in the currency chosen
    // since they were drawn, where they stand.
    ShownAmounts::follow(this, [this] {
        m_info.writeAmounts();
        amountsRewritten();
    });
}

void TappableProductCard::mousePressEvent(QMouseEvent *event)
{
    // Taken, so that the release comes here.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TappableProductCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        ProductDetailsFeature::openProduct(this, m_navigator, m_info.id, m_info.slug);
    QWidget::mouseReleaseEvent(event);
}

#include "moc_tappable_product_card.cpp"
