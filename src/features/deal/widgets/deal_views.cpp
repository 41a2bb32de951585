/*
 * Builds the home's deal sections and hands them out as plain QWidget pointers, turning a HomeLook
 * into the flash section's own Look, with the default look served by the return after the switch.
 */
#include "features/deal/deal_routes.h"
#include "features/deal/widgets/home_deal_sections.h"

namespace DealViews {

QWidget *homeFlashDeal(HomeLook look, QWidget *parent)
{
    switch (look) {
    case HomeLook::aster:
        return new HomeFlashDealSection(HomeFlashDealSection::Look::aster, parent);
    case HomeLook::fashion:
        return new HomeFlashDealSection(HomeFlashDealSection::Look::fashion, parent);
    case HomeLook::defaultHome:
        break;
    }
    return new HomeFlashDealSection(HomeFlashDealSection::Look::defaultHome, parent);
}

QWidget *homeFeaturedDeals(QWidget *parent)
{
    return new HomeFeaturedDealSection(parent);
}

} // namespace DealViews
