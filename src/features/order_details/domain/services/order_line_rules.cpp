/*
 * Decides what one order line's card shows, how its file is fetched and how its tax and discount
 * read. The functions keep no state and lean on each other: of uses daysSince for the refund
 * window, and downloadWay uses fileOf to see whether there is an address to fetch from. Missing
 * optional data leads to a hidden part, an empty value or a fallback.
 */
#include "features/order_details/domain/services/order_line_rules.h"

#include "common/product/tax_bracket.h"
#include "helper/date_converter.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"
#include "helper/text_direction.h"

namespace {

// A line without its product counts as not after-sale, so callers need not check for the product
// first.
bool isAfterSale(const OrderDetailsModel &line)
{
    return line.product_details && line.product_details->digital_product_type == QLatin1String("ready_after_sell");
}

} // namespace

namespace OrderLineRules {

std::optional<qint64> daysSince(const OrderDetailsModel &line, const QDateTime &now)
{
    if (!line.created_at)
        return std::nullopt;
    const QDateTime created = DateConverter::parseIso8601(*line.created_at);
    if (!created.isValid() || !now.isValid())
        return std::nullopt;
    // Divides milliseconds by those of one day as integers: 47 hours give 1, not 2.
    return created.msecsTo(now) / (24LL * 3600 * 1000);
}

OrderLineParts of(const OrderDetailsModel &line, const OrderLineContext &context)
{
    OrderLineParts parts;
    const bool pos = context.orderType == QLatin1String("POS");
    const bool deliveredTab = context.orderTypeIndex == 1;
    parts.review = deliveredTab && !pos;
    parts.reviewed = line.reviewData.has_value();
    // An absent "refund_request" offers no request and counts as one asked for.
    const bool refundAsked = !line.refund_request || *line.refund_request != 0;
    const bool orderDelivered = line.order && line.order->order_status == QLatin1String("delivered");
    // A limit must be present before it is read below. This goes by the order's own status, while
    // the refund status further down goes by the tab.
    if (orderDelivered && !refundAsked && !pos && context.refundDayLimit) {
        const std::optional<qint64> days = daysSince(line, context.now);
        // Because days are cut, a limit of 7 still offers the refund at 7 days and 23 hours; a
        // line with no readable time offers none.
        parts.refundRequest = days && *days <= *context.refundDayLimit;
    }
    parts.refundStatus = deliveredTab && refundAsked && !pos;
    parts.download = line.product_details && line.product_details->product_type == QLatin1String("digital")
                     && context.paymentStatus == QLatin1String("paid");
    // Goes by the line's own delivery status, not by the order's or the tab.
    parts.reviewPanel = line.delivery_status == QLatin1String("delivered") && !pos;
    return parts;
}

LineDownload downloadWay(const OrderDetailsModel &line, bool loggedIn, qint64 temporaryClose)
{
    // Must come before the other ways, or a file that does not exist yet would be asked of the
    // shop.
    if (isAfterSale(line) && !line.digital_file_after_sell)
        return LineDownload::notUploaded;
    // Fetched directly only from an address: a line whose file reference the shop left
    // out (or marks unavailable) is asked of the shop by its id, as a guest's is.
    if (loggedIn && temporaryClose == 0 && !fileOf(line).url.isEmpty())
        return LineDownload::direct;
    return LineDownload::throughShop;
}

LineFile fileOf(const OrderDetailsModel &line)
{
    // The last branch is a temporary, so the whole expression yields one; binding it to a const
    // reference keeps it alive until the function returns.
    const std::optional<ImageFullUrl> &file = isAfterSale(line) ? line.digital_file_after_sell_full_url
                                              : line.product_details ? line.product_details->digital_file_ready_full_url
                                                                     : std::optional<ImageFullUrl>();
    if (!file)
        return {};
    return {file->key.value_or(QString()), file->path.value_or(QString())};
}

QString taxText(const OrderDetailsModel &line)
{
    const QString model = line.product_details ? line.product_details->tax_model : QStringLiteral("exclude");
    // An amount reads left to right on either page: $2.50, never 2.50$.
    return TaxBracket::of(model, PriceConverter::convertPrice(line.tax));
}

std::optional<QString> discountTag(const OrderDetailsModel &line)
{
    // A clearance offer is not shown either when the line itself carries no discount.
    if (!(line.discount > Money()))
        return std::nullopt;
    if (line.product_details && line.product_details->clearance_sale
        && line.product_details->clearance_sale->discount_amount) {
        const ClearanceSale &sale = *line.product_details->clearance_sale;
        return PriceConverter::percentageCalculation(*sale.discount_amount, sale.discount_type.value_or(QString()));
    }
    // Also reached when the clearance sale names no discount amount.
    return PriceConverter::percentageCalculation(line.discount, QStringLiteral("amount"));
}

} // namespace OrderLineRules
