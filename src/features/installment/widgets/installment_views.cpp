/*
 * Makes the instalment card for callers that hold it as a plain QWidget and passes later prices on
 * to it; null or another kind of widget is left alone.
 */
#include "features/installment/installment_routes.h"

#include "features/installment/widgets/installment_product_card.h"

namespace InstallmentViews {

QWidget *productCard(const InstallmentPreview &preview, std::optional<Money> basePrice, bool compact,
                     QWidget *parent)
{
    return new InstallmentProductCard(preview, basePrice, compact, parent);
}

void setBasePrice(QWidget *card, std::optional<Money> basePrice)
{
    if (auto *offer = qobject_cast<InstallmentProductCard *>(card))
        offer->setBasePrice(basePrice);
}

} // namespace InstallmentViews
