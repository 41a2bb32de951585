/*
 * Builds the search feature's filter sheet and suggestion box and hands both back as plain QWidget
 * pointers, so a caller of these functions needs neither concrete class.
 */
#include "features/search_product/search_product_routes.h"

#include "features/search_product/widgets/product_filter_dialog.h"
#include "features/search_product/widgets/search_suggestion.h"

namespace SearchProductViews {

QWidget *filterSheet(std::optional<qint64> shopSellerId, bool fromShop, QWidget *parent)
{
    return new ProductFilterDialog(shopSellerId, fromShop, parent);
}

QWidget *suggestionBox(bool fromCompare, std::optional<qint64> compareId, QWidget *parent)
{
    return new SearchSuggestion(fromCompare, compareId, parent);
}

} // namespace SearchProductViews
