#pragma once
#include "common/models/order_details_model.h"

#include <QDateTime>
#include <QString>
#include <optional>

// What one line's card on an order's page shows and does: pure functions of the line,
// its order and the order list's tab, recomputed on every redraw.

// What the card knows besides its line.
struct OrderLineContext
{
    QString orderType;     // the order's "order_type"; "POS" was made at a till
    QString paymentStatus; // the order's "payment_status"
    // The order list's tab the page was opened from (1: "delivered").
    int orderTypeIndex = 0;
    // The shop's "refund_day_limit"; none: refunds are not offered.
    std::optional<qint64> refundDayLimit;
    QDateTime now;
};

// The parts of the card, each shown or not.
struct OrderLineParts
{
    bool review = false;
    bool reviewed = false; // the review button reads "reviewed"
    bool refundRequest = false;
    bool refundStatus = false;
    bool download = false;
    bool reviewPanel = false;
};

// How the line's file comes: not at all yet (the seller uploads it after the sale),
// straight into the Downloads folder, or sent by the shop.
enum class LineDownload { notUploaded, direct, throughShop };

// A file to fetch: its name and its address.
struct LineFile
{
    QString name;
    QString url;
};

namespace OrderLineRules {

OrderLineParts of(const OrderDetailsModel &line, const OrderLineContext &context);
// Whole days from the line's "created_at" to `now`, cut toward zero; none when the
// line has no readable time.
std::optional<qint64> daysSince(const OrderDetailsModel &line, const QDateTime &now);
// A signed-in customer of an open shop ("temporary_close" 0) fetches the file
// directly from its address; a guest, a closed shop, or a file without an address
// asks the shop for it.
LineDownload downloadWay(const OrderDetailsModel &line, bool loggedIn, qint64 temporaryClose);
// The file fetched directly: the one uploaded after the sale for such products, else
// the product's own.
LineFile fileOf(const OrderDetailsModel &line);
// "(tax X)": X the line's tax as money (left to right on either page) for a product
// whose tax is added ("exclude", also a line without its product), else the tax
// model's own text.
QString taxText(const OrderDetailsModel &line);
// The corner tag of a discounted line: the product's clearance offer when it has
// one, else the line's discount as an amount; none without a discount.
std::optional<QString> discountTag(const OrderDetailsModel &line);

} // namespace OrderLineRules
