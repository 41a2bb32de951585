/*
 * Works out whether the shop behind a product is on vacation or temporarily closed. The product's
 * `added_by` decides which records count: the configuration's for "admin", the seller's shop for
 * any other value. The caller passes the moment in, so one call judges the dates against a single
 * time.
 */
#include "features/product_details/utils/shop_closed.h"

#include "features/product_details/domain/models/product_details_model.h"
#include "common/models/shop_availability.h"
#include "core/config/config_model.h"
#include "helper/date_converter.h"

namespace {

// The in-house dates: one that is missing or does not read stands for the moment itself.
QString dateOrNow(const std::optional<QString> &date, const QDateTime &now)
{
    if (date && DateConverter::parseIso8601(*date).isValid())
        return *date;
    return now.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

ShopClosedState shopClosedStateFor(const ProductDetailsModel &product, const ConfigModel *config,
                                   const QDateTime &now)
{
    ShopClosedState state;
    if (product.added_by == QLatin1String("admin")) {
        // A null configuration or a missing record becomes an absent vacation, which passes a
        // false status below. Only status 1 switches the vacation or the closing on.
        const std::optional<InhouseVacationAdd> vacation = config ? config->inhouse_vacation_add : std::nullopt;
        const std::optional<QString> start = vacation ? vacation->vacation_start_date : std::nullopt;
        const std::optional<QString> end = vacation ? vacation->vacation_end_date : std::nullopt;
        state.vacationIsOn = ShopAvailability::isVacationOn(dateOrNow(start, now), dateOrNow(end, now),
                                                            vacation && vacation->status == 1, now);
        state.temporaryClose = config && config->inhouse_temporary_close && config->inhouse_temporary_close->status == 1;
        return state;
    }
    const std::optional<Shop> shop = product.seller ? product.seller->shop : std::nullopt;
    // A product without a seller or shop keeps both flags false and so counts as open.
    if (shop) {
        state.vacationIsOn =
            ShopAvailability::isVacationOn(shop->vacationStartDate, shop->vacationEndDate, shop->vacationStatus, now);
        state.temporaryClose = shop->temporaryClose.value_or(false);
    }
    return state;
}
