// The sample shop's refunds, kept in memory for the run, per order line. The shop gives
// seven days ("refund_day_limit" of the configuration) from an order's date to ask for
// the refund of a delivered line. The sample customer's lines that were asked for
// already have their requests: the tablet's refunded (its log pending, approved,
// refunded, with two photos of the damage, data/storage/app/public/refund, drawn by
// tools/artwork/make_order_files.sh) and the gift card's still pending. A line's number is its
// order's number times ten plus its place in the order, as the order's page gives it.
//
// GET /api/v1/customer/order/refund?order_details_id= quotes a line (200; 202 with a
// message for a line not delivered or past the seven days, unless a refund was asked for
// it already: its status page reads the quote too). GET
// /api/v1/customer/order/refund-details?id= answers the quote's amounts and the line's
// requests. POST /api/v1/customer/order/refund-store (multipart: "order_details_id",
// "amount", "refund_reason", "images[]") records a pending request when the amount is
// the quote's, with its pictures served back under /storage/app/public/refund/, and
// marks the line on the order's page. A guest is refused (401).
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QDateTime>
#include <QFile>
#include <QUrl>

#include <cmath>
#include <map>
#include <memory>

using SampleRequests::member;

using Json = nlohmann::ordered_json;

namespace {

using SampleRequests::Form;
using SampleRequests::saysIn;
using SampleRequests::timeStamp;

// Used in three places that must agree: the paths in a request's picture references, the route
// that serves them, and the folder below the data directory. It begins and ends with a slash, so a
// file name is simply appended.
const QString kPictures = QStringLiteral("/storage/app/public/refund/");
const std::string kOrigin = FakeBackend::sampleOrigin;
// Compared with whole days by `>`: an order 7 days and 23 hours old counts as 7 and can still be
// refunded, and at 8 days it has expired.
constexpr int kDayLimit = 7;

// An uploaded picture, held as it was sent. An empty content type is served as JPEG.
struct Picture
{
    QByteArray bytes;
    QByteArray contentType;
};

// The state the four handlers share for the run. A line has at most one request, since its number
// is the key of `byLine`; an entry there is what "asked for already" means to the handlers.
struct Refunds
{
    // Set by the first seeding, so that later requests neither repeat it nor overwrite what has
    // been recorded since.
    bool seeded = false;
    std::map<qint64, Json> byLine; // the line's request, as refund-details lists it
    // By file name, the last segment of the picture's path.
    std::map<std::string, Picture> uploads;
    // Requests and log entries are numbered by separate counters, each moved on as a number is
    // taken, so no number is given twice in a run.
    qint64 nextRequest = 700;
    qint64 nextEntry = 7000;
};

qint64 cents(const Json &value)
{
    if (value.is_number())
        return qint64(std::llround(value.get<double>() * 100.0));
    if (value.is_string())
        return qint64(std::llround(QString::fromStdString(value.get<std::string>()).toDouble() * 100.0));
    return 0;
}

// The way back from cents: 1500 becomes the integer 15 and 1550 becomes 15.5.
Json amount(qint64 cents) { return cents % 100 == 0 ? Json(cents / 100) : Json(double(cents) / 100.0); }

// Only a JSON integer is read; a text such as "3" or a missing value gives the fallback.
qint64 integerOf(const Json &value, qint64 fallback = 0)
{
    return value.is_number_integer() ? value.get<qint64>() : fallback;
}

std::string textOf(const Json &value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// One line of a stored order, found by its number.
struct Line
{
    // Both point into the shop's own stored orders, so a change made through them shows on the
    // order's page. Use them only within the request that found them: adding or removing orders
    // could leave them dangling.
    Json *order = nullptr;
    Json *line = nullptr;
    qint64 id = 0;
};

// Whole days since the order was placed.
qint64 daysSince(const Json &order)
{
    const QDateTime placed = QDateTime::fromString(QString::fromStdString(textOf(member(order, "created_at"))), Qt::ISODateWithMs);
    // An order whose date is missing or unreadable counts as placed today, so its lines are never
    // past the limit.
    if (!placed.isValid())
        return 0;
    // Integer division drops the part of a day that has begun. Both ends are instants, so the time
    // zone of the stored date does not shift the result.
    return placed.secsTo(QDateTime::currentDateTimeUtc()) / (24 * 60 * 60);
}

// The line's refund as the shop quotes it: its share of the order's coupon comes off.
Json quoteOf(const Line &found)
{
    const Json &line = *found.line;
    const qint64 price = cents(member(line, "price"));
    // A line without a quantity counts as one unit.
    const qint64 quantity = integerOf(member(line, "qty"), 1);
    const qint64 discount = cents(member(line, "discount"));
    const qint64 tax = cents(member(line, "tax"));
    // Only the price is for one unit; the discount and the tax are already those of all the line's
    // units, so they are not multiplied.
    const qint64 subtotal = price * quantity - discount + tax;
    // The same sum over each line of the order, this one included, gives the whole of which the
    // line is a part. A change to the subtotal's formula has to be made here too.
    qint64 items = 0;
    for (const Json &other : found.order->value("details", Json::array()))
        items += cents(member(other, "price")) * integerOf(member(other, "qty"), 1) - cents(member(other, "discount")) + cents(member(other, "tax"));
    const qint64 coupon = cents(found.order->value("discount_amount", Json(0)));
    // The coupon is split by value: with a coupon of 10.00 on an order of 90.00, a line of 30.00
    // bears 1000 * 3000 / 9000 = 333 cents and refunds 26.67. An order whose lines come to nothing
    // takes no share, which also avoids dividing by 0.
    const qint64 share = items > 0 ? qint64(std::llround(double(coupon) * double(subtotal) / double(items))) : 0;
    // "refund_amount" is the figure refund-store expects back and the one a request records, so
    // all three come from this function.
    return Json{{"product_price", amount(price)},
                {"quntity", quantity},
                {"product_total_discount", amount(discount)},
                {"product_total_tax", amount(tax)},
                {"subtotal", amount(subtotal)},
                {"coupon_discount", amount(share)},
                {"refund_amount", amount(subtotal - share)}};
}

// The names alone; pictureReferences() gives the same names with their full paths, and a request
// carries both lists.
Json pictureList(const std::vector<std::string> &names)
{
    Json images = Json::array();
    for (const std::string &name : names)
        images.push_back(Json{{"image_name", name}});
    return images;
}

Json pictureReferences(const std::vector<std::string> &names)
{
    Json references = Json::array();
    for (const std::string &name : names)
        references.push_back(
            Json{{"key", name}, {"path", kOrigin + kPictures.toStdString() + name}, {"status", 200}});
    return references;
}

// `byId` and `message` are Json because either may be a text or null: the customer's own entry has
// no message worth showing, the shop's have one.
Json logEntry(qint64 id, qint64 requestId, const char *by, Json byId, const char *status, Json message,
              const std::string &at)
{
    return Json{{"id", id},         {"refund_request_id", requestId}, {"change_by", by},   {"change_by_id", byId},
                {"status", status}, {"message", message},             {"created_at", at}, {"updated_at", at}};
}

// Builds the request as refund-details lists it. The amount is quoted at this moment and stored,
// so it stays as it was when the request was made. `log` is expected oldest first.
Json requestRecord(qint64 id, const Line &found, const Json &customerId, const char *status, const std::string &reason,
             const std::vector<std::string> &pictures, const std::string &at, Json log)
{
    const Json quote = quoteOf(found);
    // A braced list is evaluated from left to right, so "updated_at" reads the last log entry
    // before the final pair moves the log away. Keep "refund_status" after it.
    return Json{{"id", id},
                {"order_details_id", found.id},
                {"customer_id", customerId},
                {"status", status},
                {"amount", member(quote, "refund_amount")},
                {"product_id", found.line->value("product_id", Json(nullptr))},
                {"order_id", found.order->value("id", Json(nullptr))},
                {"refund_reason", reason},
                {"images", pictureList(pictures)},
                {"created_at", at},
                {"updated_at", log.empty() ? Json(at) : member(log.back(), "updated_at")},
                {"approved_note", nullptr},
                {"rejected_note", nullptr},
                {"payment_info", nullptr},
                {"change_by", "customer"},
                {"images_full_url", pictureReferences(pictures)},
                {"refund_status", std::move(log)}};
}

} // namespace

void registerRefunds(FakeBackend &backend, SampleShop &shop)
{
    // Held by a shared pointer that each handler captures, so it lives as long as they do. The
    // shop is captured as a plain pointer and has to outlive the handlers.
    auto refunds = std::make_shared<Refunds>();
    SampleShop *owner = &shop;

    // The signed-in customer's line of that number; none for a guest or another's line.
    const auto lineOf = [owner](const RecordedRequest &request, qint64 lineId) -> std::optional<Line> {
        const std::string phone = owner->customerOf(request);
        if (phone.empty())
            return std::nullopt;
        const Json customerId = member(owner->customerRecordOf(request), "id");
        for (Json &order : owner->orders()) {
            if (integerOf(member(order, "id"), -1) != lineId / 10)
                continue;
            // The order is the customer's by phone or by id. The null test is needed because two
            // JSON nulls compare equal: without it, a customer with no id would own each order
            // that has no "customer_id".
            const bool mine = textOf(member(order, "customer_phone")) == phone
                              || (!customerId.is_null() && member(order, "customer_id") == customerId);
            const qint64 place = lineId % 10;
            // Places count from 1, so a number ending in 0 names no line. The array and its size
            // are checked before the indexing below, which would not check them itself.
            if (!mine || !member(order, "details").is_array() || place < 1
                || place > qint64(member(order, "details").size()))
                return std::nullopt;
            Json &details = order["details"];
            return Line{&order, &details[size_t(place - 1)], lineId};
        }
        return std::nullopt;
    };

    // The sample customer's requests made before the run: the lines marked as asked for.
    const auto seed = [refunds, owner](const Json &customerId) {
        if (refunds->seeded)
            return;
        // Seeding waits for a signed-in request because the records carry the customer's id, which
        // is read from that request.
        refunds->seeded = true;
        // The first marked line in the shop's order of orders gets the finished refund, and each
        // later one a pending request; changing the order of the stored orders would swap the
        // stories.
        bool first = true;
        for (Json &order : owner->orders()) {
            if (textOf(member(order, "customer_phone")) != SampleRequests::kSampleCustomer
                || !member(order, "details").is_array())
                continue;
            Json &details = order["details"];
            for (size_t i = 0; i < details.size(); ++i) {
                if (!details[i].value("refund_asked", false))
                    continue;
                // The index counts from 0 and the place from 1: the second line (i = 1) of order
                // 10 gets 10 * 10 + 1 + 1 = 102, the number lineOf() takes apart again.
                const Line found{&order, &details[i], integerOf(member(order, "id")) * 10 + qint64(i) + 1};
                const qint64 id = refunds->nextRequest++;
                // The order's age in minutes. Taking days off it gives a later moment: for an
                // order 12 days old, the request is 11 days back, the approval 9 and the refund 8.
                // The order has to be at least four days old for the whole log to lie in the past.
                const int age = int(daysSince(order)) * 24 * 60;
                if (first) {
                    // Asked the day after delivery, approved two days later, refunded the next.
                    const std::string asked = timeStamp(age - 24 * 60);
                    const std::string approved = timeStamp(age - 3 * 24 * 60);
                    const std::string refunded = timeStamp(age - 4 * 24 * 60);
                    Json log = Json::array();
                    // Entries are added oldest first, since requestRecord() takes the request's
                    // "updated_at" from the last one.
                    log.push_back(logEntry(refunds->nextEntry++, id, "customer", customerId, "Pending", "", asked));
                    log.push_back(logEntry(refunds->nextEntry++, id, "admin", "1", "Approved",
                                           "The photos show the damage.", approved));
                    log.push_back(logEntry(refunds->nextEntry++, id, "admin", "1", "Refunded",
                                           "Paid back to the customer's wallet.", refunded));
                    refunds->byLine[found.id] =
                        requestRecord(id, found, customerId, "refunded",
                                "The tablet's screen was cracked when the parcel arrived. The photos show the "
                                "screen and the parcel's label.",
                                {"refund-cracked-screen.png", "refund-parcel-label.png"}, asked, std::move(log));
                    first = false;
                } else {
                    // Asked two days after the order's date, with no entry from the shop yet and
                    // no pictures.
                    const std::string asked = timeStamp(age - 2 * 24 * 60);
                    Json log = Json::array();
                    log.push_back(logEntry(refunds->nextEntry++, id, "customer", customerId, "Pending", nullptr, asked));
                    refunds->byLine[found.id] = requestRecord(id, found, customerId, "pending",
                                                        "رمز البطاقة كان مستخدماً من قبل عندما جرّبته.", {}, asked,
                                                        std::move(log));
                }
            }
        }
    };

    const auto customerIdOf = [owner](const RecordedRequest &request) {
        return member(owner->customerRecordOf(request), "id");
    };
    const auto refused = [] { return FakeResponse::json(Json{{"message", "Unauthenticated."}}, 401); };

    backend.on("GET", QStringLiteral("/api/v1/customer/order/refund"),
               [refunds, lineOf, seed, customerIdOf, refused](const RecordedRequest &request) {
                   // A missing header, or "Bearer" with no token after it, is a guest's and gets
                   // 401. A token that belongs to no customer passes here, but lineOf() then finds
                   // no line and the answer is 404.
                   if (request.header("authorization").size() <= QByteArray("Bearer").size())
                       return refused();
                   // Before anything is looked up: the sample lines' requests must be in `byLine`
                   // by now, or an old line that was asked for would be turned away as expired.
                   seed(customerIdOf(request));
                   // A missing or unreadable number becomes 0, which names no line and ends in the
                   // 404.
                   const qint64 lineId = request.queryValue(QStringLiteral("order_details_id")).toLongLong();
                   const std::optional<Line> found = lineOf(request, lineId);
                   if (!found)
                       return saysIn(request, "Order line not found.", "بند الطلب غير موجود.", 404);
                   const bool asked = refunds->byLine.count(lineId) > 0;
                   const bool expired = daysSince(*found->order) > kDayLimit;
                   // A line asked for already skips this check and the next.
                   if (!asked && textOf(member(*found->order, "order_status")) != "delivered")
                       return saysIn(request, "Only delivered products can be refunded.",
                                     "لا يُسترد إلا ثمن المنتجات التي تم توصيلها.", 202);
                   if (!asked && expired)
                       return saysIn(request, "The time to ask for a refund of this product has passed.",
                                     "انتهت مدة طلب استرداد هذا المنتج.", 202);
                   // "expired" is still told for a line asked for already, which is how an old
                   // request's quote can come with both flags true.
                   return FakeResponse::json(
                       Json{{"already_requested", asked}, {"expired", expired}, {"refund", quoteOf(*found)}});
               });

    backend.on("GET", QStringLiteral("/api/v1/customer/order/refund-details"),
               [refunds, lineOf, seed, customerIdOf, refused](const RecordedRequest &request) {
                   if (request.header("authorization").size() <= QByteArray("Bearer").size())
                       return refused();
                   seed(customerIdOf(request));
                   const qint64 lineId = request.queryValue(QStringLiteral("id")).toLongLong();
                   const std::optional<Line> found = lineOf(request, lineId);
                   if (!found)
                       return saysIn(request, "Order line not found.", "بند الطلب غير موجود.", 404);
                   // The amounts are worked out afresh from the order, while the request added
                   // below keeps the amount recorded with it.
                   Json answer = quoteOf(*found);
                   // Present even when nothing was asked for: an empty list then, else a list of
                   // one.
                   answer["refund_request"] = Json::array();
                   auto asked = refunds->byLine.find(lineId);
                   if (asked != refunds->byLine.end())
                       answer["refund_request"].push_back(asked->second);
                   return FakeResponse::json(answer);
               });

    // Sent without "lang": answered in English.
    backend.on("POST", QStringLiteral("/api/v1/customer/order/refund-store"),
               [refunds, lineOf, seed, customerIdOf, refused](const RecordedRequest &request) {
                   if (request.header("authorization").size() <= QByteArray("Bearer").size())
                       return refused();
                   const Json customerId = customerIdOf(request);
                   seed(customerId);
                   const Form form(request);
                   const qint64 lineId = QString::fromStdString(form.field("order_details_id")).toLongLong();
                   const std::optional<Line> found = lineOf(request, lineId);
                   if (!found)
                       return FakeResponse::json(Json{{"message", "Order line not found."}}, 404);
                   // Checked before the delivery and the date, so a second request is told that
                   // the first exists, even after the seven days.
                   if (refunds->byLine.count(lineId))
                       return FakeResponse::json(Json{{"message", "A refund of this product was asked for already."}},
                                                 403);
                   if (textOf(member(*found->order, "order_status")) != "delivered" || daysSince(*found->order) > kDayLimit)
                       return FakeResponse::json(Json{{"message", "This product can no longer be refunded."}}, 403);
                   // Trimmed before the test, so a reason of spaces alone counts as missing; the
                   // trimmed text is what gets recorded.
                   const QString reason = QString::fromStdString(form.field("refund_reason")).trimmed();
                   if (reason.isEmpty())
                       return FakeResponse::json(
                           Json{{"errors", Json::array({Json{{"code", "refund_reason"},
                                                             {"message", "The refund reason field is required."}}})}},
                           422);
                   const Json quote = quoteOf(*found);
                   bool isNumber = false;
                   const double sent = QString::fromStdString(form.field("amount")).toDouble(&isNumber);
                   // Compared in cents, so "26.67" and "26.670" both match a quote of 26.67, while
                   // a cent more or less is refused. An absent or unreadable amount fails as no
                   // number.
                   if (!isNumber || std::llround(sent * 100.0) != cents(member(quote, "refund_amount")))
                       return FakeResponse::json(
                           Json{{"errors", Json::array({Json{{"code", "amount"},
                                                             {"message", "The amount is not the refundable amount."}}})}},
                           422);
                   // From here on the request is accepted. The checks all come before this point,
                   // so a refused one stores no picture and uses up no number.
                   std::vector<std::string> pictures;
                   for (const MultipartPart &part : form.files) {
                       const std::string name = "refund-" + std::to_string(lineId) + "-"
                                                + std::to_string(refunds->uploads.size() + 1) + ".jpg";
                       refunds->uploads[name] = Picture{part.body, part.header("content-type")};
                       pictures.push_back(name);
                   }
                   const qint64 id = refunds->nextRequest++;
                   const std::string now = timeStamp();
                   Json log = Json::array();
                   log.push_back(logEntry(refunds->nextEntry++, id, "customer", customerId, "Pending", nullptr, now));
                   // Stored under the line's number, which makes the other handlers treat the line
                   // as asked for. The mark set next is for the order's page; the handlers here
                   // look only at `byLine`.
                   refunds->byLine[lineId] =
                       requestRecord(id, *found, customerId, "pending", reason.toStdString(), pictures, now, std::move(log));
                   (*found->line)["refund_asked"] = true;
                   return FakeResponse::json(Json{{"message", "Refund requested successfully."}});
               });

    // The pictures sent in this run, then the data folder's.
    backend.on("GET", kPictures + QLatin1Char('*'), [refunds, owner](const RecordedRequest &request) {
        const QString name = request.path.section(QLatin1Char('/'), -1);
        // Uploads are looked up first, so a picture sent in this run wins over a file of the same
        // name in the data folder.
        auto found = refunds->uploads.find(name.toStdString());
        if (found != refunds->uploads.end())
            return FakeResponse::text(found->second.bytes, 200,
                                      found->second.contentType.isEmpty() ? QByteArray("image/jpeg")
                                                                          : found->second.contentType);
        QFile file(owner->dataDir() + kPictures + name);
        if (name.contains(QLatin1String("..")) || !file.open(QIODevice::ReadOnly))
            return FakeResponse::json(Json{{"message", "Not found"}}, 404);
        // Files of the data folder go out as PNG whatever their ending, so pictures added there
        // should be PNG.
        return FakeResponse::text(file.readAll(), 200, "image/png");
    });
}
