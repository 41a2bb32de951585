// The sample shop's loyalty points, for signed-in customers only (a guest gets 401):
// each customer's point history, newest first, with the points the profile holds; and
// turning points into wallet money at the configuration's rate, from its minimum up to
// the points the customer has (400 with the reason otherwise). The sample customer
// starts with 14 rows (points earned on orders, points turned into wallet money, points
// taken back with a refund) that end at the profile's 340; others start with none. A
// conversion takes the points, puts the money into the wallet with a "loyalty_point"
// entry of its history, and adds a "point_to_wallet" row, in memory for the run.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QDateTime>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

using SampleRequests::member;

using Json = nlohmann::ordered_json;

namespace {

FakeResponse unauthenticated() { return FakeResponse::json(Json{{"message", "Unauthenticated."}}, 401); }

// One change to a customer's points. In the rows made here, one of credit and debit is 0, and
// balance is the total once the row has been applied. The customer's id is not kept; rowOf
// receives it when the list is answered.
struct Row
{
    qint64 id = 0;
    std::string type;
    qint64 credit = 0;
    qint64 debit = 0;
    qint64 balance = 0;
    std::string reference;
    std::string createdAt;
};

// One customer's history, oldest first.
using History = std::vector<Row>;

// Builds the answered form of a row. The transaction id is derived from the row's id, so row 6201
// becomes QL7306201, and an empty reference is sent as null. A row does not change once stored, so
// updated_at repeats the creation time.
Json rowOf(const Row &row, qint64 userId)
{
    return Json{{"id", row.id},
                {"user_id", userId},
                {"transaction_id", "QL" + std::to_string(7300000 + row.id)},
                {"credit", row.credit},
                {"debit", row.debit},
                {"balance", row.balance},
                {"reference", row.reference.empty() ? Json(nullptr) : Json(row.reference)},
                {"transaction_type", row.type},
                {"created_at", row.createdAt},
                {"updated_at", row.createdAt}};
}

// The closing Z and the zero microseconds are literal text and nothing is converted, so the time
// passed in has to be in UTC already.
std::string stamp(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString();
}

// The sample customer's 14 rows, ending at the profile's 340 points.
History sampleHistory()
{
    struct Seed
    {
        const char *type;
        qint64 credit;
        qint64 debit;
        // Must not be a null pointer, since it initialises a std::string; an empty text stands for
        // no reference.
        const char *reference;
    };
    // Listed oldest first, the order a History keeps; the running balance and the dates below
    // depend on it.
    const Seed seeds[] = {
        {"order_place", 120, 0, "100001"},     {"order_place", 45, 0, "100004"},
        {"order_place", 80, 0, "100007"},      {"point_to_wallet", 0, 200, ""},
        {"order_place", 60, 0, "100009"},      {"order_refund", 0, 45, "100004"},
        {"order_place", 95, 0, "100012"},      {"order_place", 30, 0, "100015"},
        {"point_to_wallet", 0, 100, ""},       {"order_place", 150, 0, "100018"},
        {"order_place", 70, 0, "100021"},      {"order_refund", 0, 30, "100015"},
        {"order_place", 55, 0, "100024"},      {"order_place", 10, 0, "100026"},
    };
    History history;
    qint64 total = 0;
    for (const Seed &seed : seeds)
        total += seed.credit - seed.debit;
    // The opening balance is worked back from the end, so the last row shows 340 whatever the
    // seeds add up to. These earn 715 and spend 375, so it opens at 0; seeds with a sum of 300
    // would open at 40.
    qint64 balance = 340 - total;
    const QDateTime first(QDate(2026, 4, 12), QTime(11, 5), Qt::UTC);
    qint64 id = 6200;
    int index = 0;
    for (const Seed &seed : seeds) {
        balance += seed.credit - seed.debit;
        // Ids run from 6201 to 6214. Rows are 11 days apart, plus 0 to 4.5 hours to vary the time
        // of day, which is too little to upset their order: index 5 gives 55 days and 90 minutes,
        // so 6 June at 12:35.
        history.push_back(Row{++id, seed.type, seed.credit, seed.debit, balance, seed.reference,
                              stamp(first.addSecs(qint64(index) * 11 * 86400 + qint64(index % 4) * 5400))});
        ++index;
    }
    return history;
}

// Read from the customer's record, not from the history's last balance; a missing record or a
// value that is not a number counts as 0.
double pointsOf(const SampleShop &shop, const RecordedRequest &request)
{
    const Json profile = shop.customerRecordOf(request);
    return profile.is_object() && member(profile, "loyalty_point").is_number() ? member(profile, "loyalty_point").get<double>() : 0;
}

qint64 userIdOf(const SampleShop &shop, const RecordedRequest &request)
{
    const Json profile = shop.customerRecordOf(request);
    return profile.is_object() && member(profile, "id").is_number_integer() ? member(profile, "id").get<qint64>() : 0;
}

FakeResponse refused(const RecordedRequest &request, const char *english, const char *arabicText)
{
    const bool arabic = request.header("lang") == "ar";
    return FakeResponse::json(
        Json{{"errors", Json::array({Json{{"code", "point"}, {"message", arabic ? arabicText : english}}})}}, 400);
}

} // namespace

// The handlers keep a plain pointer to the shop, so it has to outlive their registration with the
// backend.
void registerLoyalty(FakeBackend &backend, SampleShop &shop)
{
    // Held by shared pointer because the handlers run after this function has returned and must
    // see the same rows.
    auto histories = std::make_shared<std::map<std::string, History>>();
    // One counter for all customers; the first conversion gets 9001, clear of the sample rows'
    // ids.
    auto nextId = std::make_shared<qint64>(9000);
    const SampleShop *owner = &shop;
    // Creates a customer's history on first use by either route, so the sample rows are added
    // once. The reference stays valid when other customers are added, as a std::map does not move
    // its elements.
    const auto historyOf = [histories](const std::string &phone) -> History & {
        auto found = histories->find(phone);
        if (found == histories->end())
            found = histories->emplace(phone, phone == SampleRequests::kSampleCustomer ? sampleHistory() : History())
                        .first;
        return found->second;
    };

    backend.on("GET", QStringLiteral("/api/v1/customer/loyalty/list"), [owner, historyOf](const RecordedRequest &request) {
        const std::string phone = owner->customerOf(request);
        if (phone.empty())
            return unauthenticated();
        const int limit = SampleRequests::intQuery(request, "limit", 20);
        const int offset = SampleRequests::intQuery(request, "offset", 1);
        const History &history = historyOf(phone);
        Json rows = Json::array();
        const qint64 userId = userIdOf(*owner, request);
        // The offset is a page number counted from 1, not a number of rows. With 14 rows, offset 2
        // and limit 5, i runs from 5 to 9 and reads indexes 8 down to 4, as the newest row is at
        // the back. A page past the end gives an empty list.
        const size_t from = size_t(offset - 1) * size_t(limit);
        for (size_t i = from; i < history.size() && i < from + size_t(limit); ++i)
            rows.push_back(rowOf(history[history.size() - 1 - i], userId));
        return FakeResponse::json(Json{{"limit", limit},
                                       {"offset", offset},
                                       {"total_loyalty_point", pointsOf(*owner, request)},
                                       {"loyalty_point_list", rows}});
    });

    backend.on("POST", QStringLiteral("/api/v1/customer/loyalty/loyalty-exchange-currency"),
               [owner, historyOf, nextId](const RecordedRequest &request) {
                   const std::string phone = owner->customerOf(request);
                   if (phone.empty())
                       return unauthenticated();
                   const Json body = request.json();
                   // Text such as "50" and a decimal such as 50.0 are refused too; only a JSON
                   // integer passes.
                   if (!body.is_object() || !member(body, "point").is_number_integer())
                       return refused(request, "Send a whole number of points", "أرسل عددًا صحيحًا من النقاط");
                   const qint64 points = member(body, "point").get<qint64>();
                   const Json config = owner->json(QStringLiteral("api/v1/config.json"));
                   const qint64 minimum = config.value("loyalty_point_minimum_point", qint64(1));
                   const double rate = config.contains("loyalty_point_exchange_rate")
                                           ? SampleRequests::numberOf(member(config, "loyalty_point_exchange_rate"))
                                           : 1.0;
                   // The floor of 1 refuses zero and negative points even when the configured
                   // minimum is lower.
                   if (points < std::max<qint64>(1, minimum))
                       return refused(request, "Too few points to convert", "عدد النقاط أقل من الحد الأدنى للتحويل");
                   // The rate is the points needed for one unit of money, rounded to cents: 250
                   // points at a rate of 12 give 20.83. A rate of 0 or below counts as 1, which
                   // avoids dividing by zero.
                   const double money = std::round(double(points) / (rate > 0 ? rate : 1.0) * 100.0) / 100.0;
                   // Comes before both records below, so a refused exchange leaves no wallet entry
                   // and no history row.
                   if (!owner->exchangeLoyaltyPoints(request, points, money))
                       return refused(request, "You do not have that many points", "ليس لديك هذا العدد من النقاط");
                   owner->recordWalletEntry(request, {"loyalty_point", money, 0, 0, std::string(), std::string(), std::nullopt});
                   History &history = historyOf(phone);
                   // Appended at the back, where the list looks for the newest row. The balance is
                   // read from the profile after the exchange, and floored because the profile's
                   // points may be fractional while a row holds whole ones.
                   history.push_back(Row{++*nextId, "point_to_wallet", 0, points,
                                         qint64(std::floor(pointsOf(*owner, request))), std::string(),
                                         SampleRequests::timeStamp()});
                   return FakeResponse::json(Json{{"message", request.header("lang") == "ar"
                                                                   ? "حُوّلت النقاط إلى رصيد في المحفظة"
                                                                   : "Points converted into wallet money"}});
               });
}
