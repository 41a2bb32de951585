// The sample shop's wallets, for signed-in customers only (a guest gets 401): each
// customer's history, newest first, by transaction type ("all" for every entry) in
// pages of the size asked for, with the balance the profile holds; and the shop's three
// add-fund offers. The sample customer starts with 34 entries over six types (order
// payments, top-ups through the gateways, some with the shop's bonus, points turned into
// money, the shop's own additions and refunds); other customers start empty. Money that
// moves later (a top-up paid at the gateway, points converted) adds its entry, in
// memory for the run.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_pricing.h"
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

// Rounds to two decimals, halves away from zero. Sums of doubles drift, as 0.1 + 0.2 gives
// 0.30000000000000004, and this brings them back to 0.3 before they are stored or sent.
double roundedCents(double amount) { return std::round(amount * 100.0) / 100.0; }

// One movement of money. Entries are only appended and never changed afterwards, which is why
// rowOf can send the creation time as the update time too.
struct Entry
{
    qint64 id = 0;
    std::string type;
    double credit = 0;
    double debit = 0;
    // Comes on top of the credit and is not part of it: a top-up of 180 with a bonus of 18 raises
    // the balance by 198.
    double adminBonus = 0;
    // The balance after this entry, stored and not recomputed, so a filtered or paged list still
    // shows the right value in each row.
    double balance = 0;
    // Empty when there is none, as is the reference; rowOf turns both into a JSON null.
    std::string method;
    std::string reference;
    std::string createdAt;
};

// One customer's history, oldest first.
using History = std::vector<Entry>;

// The customer's number comes in from outside because an entry does not hold its owner.
Json rowOf(const Entry &entry, qint64 userId)
{
    // The transaction id is derived from the entry's id, so it is as unique as that: entry 4101
    // becomes "QW9104101" and the first one recorded during the run, 8001, becomes "QW9108001".
    return Json{{"id", entry.id},
                {"user_id", userId},
                {"transaction_id", "QW" + std::to_string(9100000 + entry.id)},
                {"credit", entry.credit},
                {"debit", entry.debit},
                {"admin_bonus", entry.adminBonus},
                {"balance", entry.balance},
                {"transaction_type", entry.type},
                {"reference", entry.reference.empty() ? Json(nullptr) : Json(entry.reference)},
                {"created_at", entry.createdAt},
                {"updated_at", entry.createdAt},
                {"payment_method", entry.method.empty() ? Json(nullptr) : Json(entry.method)}};
}

// The sample customer's history, ending at the profile's balance of 125.5. Every top-up
// of 50 or more carries the bonus of the offer it met (a tenth, up to 20).
History sampleHistory()
{
    // Holds only what differs between entries; ids, balances and times are worked out in the loop
    // below. Empty strings stand for no method or reference, since a null pointer could not be
    // assigned to a std::string.
    struct Seed
    {
        const char *type;
        double credit;
        double debit;
        double bonus;
        const char *method;
        const char *reference;
    };
    // Oldest first: 34 entries.
    const Seed seeds[] = {
        {"add_fund", 180, 0, 18, "zain_cash", ""},
        {"order_place", 0, 64.5, 0, "", "100001"},
        {"add_fund_by_admin", 25, 0, 0, "", "welcome"},
        {"order_place", 0, 38, 0, "", "100004"},
        {"loyalty_point", 3.5, 0, 0, "", ""},
        {"add_fund", 100, 0, 10, "fast_pay", ""},
        {"order_place", 0, 120, 0, "", "100007"},
        {"order_refund", 38, 0, 0, "", "100004"},
        {"order_place", 0, 45.25, 0, "", "100009"},
        {"add_fund", 50, 0, 5, "zain_cash", ""},
        {"refund_to_wallet", 12.75, 0, 0, "", "100009"},
        {"loyalty_point", 2, 0, 0, "", ""},
        {"order_place", 0, 88, 0, "", "100012"},
        {"add_fund", 150, 0, 15, "fast_pay", ""},
        {"order_place", 0, 99.99, 0, "", "100015"},
        {"add_fund_by_admin", 10, 0, 0, "", "apology"},
        {"order_place", 0, 57.5, 0, "", "100018"},
        {"add_fund", 75, 0, 7.5, "zain_cash", ""},
        {"order_refund", 57.5, 0, 0, "", "100018"},
        {"loyalty_point", 4, 0, 0, "", ""},
        {"order_place", 0, 140, 0, "", "100021"},
        {"add_fund", 120, 0, 12, "fast_pay", ""},
        {"order_place", 0, 66.4, 0, "", "100024"},
        {"refund_to_wallet", 20, 0, 0, "", "100024"},
        {"order_place", 0, 35, 0, "", "100026"},
        {"add_fund", 40, 0, 0, "zain_cash", ""},
        {"add_fund_by_admin", 15, 0, 0, "", "birthday"},
        {"order_place", 0, 72.2, 0, "", "100029"},
        {"loyalty_point", 1.5, 0, 0, "", ""},
        {"order_refund", 35, 0, 0, "", "100026"},
        {"add_fund", 60, 0, 6, "fast_pay", ""},
        {"order_place", 0, 110, 0, "", "100032"},
        {"add_fund", 25, 0, 0, "zain_cash", ""},
        {"order_place", 0, 18.05, 0, "", "100034"},
    };
    History history;
    // The movements must be summed before any entry is built, because the opening balance depends
    // on all of them. Here they come to 142.86.
    double total = 0;
    for (const Seed &seed : seeds)
        total += seed.credit + seed.bonus - seed.debit;
    // The balance before the first entry, so that the last leaves the profile's 125.5.
    double balance = roundedCents(125.5 - total);
    // A fixed start in UTC, so the history shows the same times whenever and wherever the program
    // runs, unlike the dated offers further down.
    const QDateTime first(QDate(2026, 5, 3), QTime(9, 15), Qt::UTC);
    // Raised before use, so the entries take the ids 4101 to 4134, below the numbers given to
    // entries recorded later.
    qint64 id = 4100;
    int index = 0;
    for (const Seed &seed : seeds) {
        // Rounded at each step so that drift cannot build up over the 34 entries. From the opening
        // -17.36, which no entry shows, the first top-up gives 180.64, the order after it 116.14,
        // and the last entry 125.5.
        balance = roundedCents(balance + seed.credit + seed.bonus - seed.debit);
        Entry entry;
        entry.id = ++id;
        entry.type = seed.type;
        entry.credit = seed.credit;
        entry.debit = seed.debit;
        entry.adminBonus = seed.bonus;
        entry.balance = balance;
        entry.method = seed.method;
        entry.reference = seed.reference;
        // Entries are four days apart, and each is 3700 seconds later in the day than the one
        // before, starting again after five. Index 1 falls on 7 May at 10:16:40 and index 33 on 12
        // September at 12:20. The cast comes first so that the seconds are multiplied in 64 bits.
        entry.createdAt = first.addSecs(qint64(index) * 4 * 86400 + qint64(index % 5) * 3700)
                              .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z"))
                              .toStdString();
        history.push_back(entry);
        ++index;
    }
    return history;
}

// Reads the balance from the customer's profile and not from the last entry, so the profile is the
// one source for the amount the list reports. Without a profile or a numeric balance it gives 0.
double balanceOf(const SampleShop &shop, const RecordedRequest &request)
{
    const Json profile = shop.customerRecordOf(request);
    return profile.is_object() && member(profile, "wallet_balance").is_number() ? member(profile, "wallet_balance").get<double>() : 0;
}

// Gives 0 when there is no profile or its id is not a whole number.
qint64 userIdOf(const SampleShop &shop, const RecordedRequest &request)
{
    const Json profile = shop.customerRecordOf(request);
    return profile.is_object() && member(profile, "id").is_number_integer() ? member(profile, "id").get<qint64>() : 0;
}

// A time of the offers, `days` from today (at midnight, or at the day's last second).
std::string offerDay(int days, bool endOfDay = false)
{
    // The local date is read at each call, so the offers move along with the day while the program
    // runs.
    const QDate day = QDate::currentDate().addDays(days);
    // The text carries no zone, so bonusFor reads it back as local time, which fits the local
    // clock it compares with. An end at midnight would cut off the offer's whole last day.
    return (day.toString(Qt::ISODate) + (endOfDay ? QStringLiteral("T23:59:59") : QStringLiteral("T00:00:00")))
        .toStdString();
}

// The year's last day, as many days from today.
int daysToYearEnd()
{
    const QDate today = QDate::currentDate();
    // On 1 December this gives 30, on 31 December 0, so the offer still runs on the last day.
    return int(today.daysTo(QDate(today.year(), 12, 31)));
}

// The shop's add-fund offers: a fixed bonus until the year's end, a percentage without
// an end (since before the sample customer's first top-up), and the book fair's, whose
// description runs long, while the fair lasts (from ten days ago for three weeks more).
// They run as their texts say, whenever the shop is started.
Json offers(bool arabic)
{
    // Picks the text by language. Only titles and descriptions differ, so bonusFor can read the
    // amounts from either version.
    const auto says = [arabic](const char *english, const char *arabicText) { return arabic ? arabicText : english; };
    // The first offer starts at minus the day of the year plus one: 1 March of a common year is
    // day 60, so it goes back 59 days to 1 January. In both fixed offers the most equals the bonus
    // itself, so the cap in bonusFor leaves them as they are.
    return Json{{"bonus_list",
                 Json::array({Json{{"id", 1},
                                   {"title", says("Top up 100, get 10 more", "اشحن 100 واحصل على 10 إضافية")},
                                   {"description", says("A gift from Qorvel on every top-up of 100 or more.",
                                                        "هدية من قورفل على كل شحن بقيمة 100 أو أكثر.")},
                                   {"bonus_type", "fixed"},
                                   {"bonus_amount", 10},
                                   {"min_add_money_amount", 100},
                                   {"max_bonus_amount", 10},
                                   {"start_date_time", offerDay(-QDate::currentDate().dayOfYear() + 1)},
                                   {"end_date_time", offerDay(daysToYearEnd(), true)},
                                   {"is_active", true},
                                   {"created_at", "2026-04-28T10:00:00.000000Z"},
                                   {"updated_at", "2026-04-28T10:00:00.000000Z"}},
                              Json{{"id", 2},
                                   {"title", says("10 % on your top-up", "10 % على شحنك")},
                                   {"description", says("Add 50 or more and the shop adds a tenth of it, up to 20.",
                                                        "أضف 50 أو أكثر ويضيف المتجر عُشرها، حتى 20.")},
                                   {"bonus_type", "percentage"},
                                   {"bonus_amount", 10},
                                   {"min_add_money_amount", 50},
                                   {"max_bonus_amount", 20},
                                   {"start_date_time", "2026-05-01T00:00:00"},
                                   {"end_date_time", nullptr},
                                   {"is_active", true},
                                   {"created_at", "2026-04-28T10:00:00.000000Z"},
                                   {"updated_at", "2026-04-28T10:00:00.000000Z"}},
                              Json{{"id", 3},
                                   {"title", says("The book fair bonus", "مكافأة معرض الكتاب")},
                                   {"description",
                                    says("During the Baghdad book fair every top-up of 250 or more brings 25 more to "
                                         "spend on any title of the fair's shops, new releases and the spring "
                                         "collection included, for as long as the fair lasts.",
                                         "خلال معرض بغداد للكتاب يجلب كل شحن بقيمة 250 أو أكثر 25 إضافية تنفقها على "
                                         "أي عنوان من متاجر المعرض، بما فيها الإصدارات الجديدة ومجموعة الربيع، طوال "
                                         "أيام المعرض.")},
                                   {"bonus_type", "fixed"},
                                   {"bonus_amount", 25},
                                   {"min_add_money_amount", 250},
                                   {"max_bonus_amount", 25},
                                   {"start_date_time", offerDay(-10)},
                                   {"end_date_time", offerDay(21, true)},
                                   {"is_active", true},
                                   {"created_at", "2026-09-20T10:00:00.000000Z"},
                                   {"updated_at", "2026-09-20T10:00:00.000000Z"}}})}};
}

// The bonus of the best offer running now that `amount` reaches: a fixed offer's amount,
// or a percentage of the amount up to the offer's most.
Money bonusFor(const Money &amount)
{
    // Taken once, so all offers are judged by the same moment even if a start or end passes during
    // the loop.
    const QDateTime now = QDateTime::currentDateTime();
    // Starts at zero, which is the result when no offer is running or the amount is too small for
    // them all.
    Money best;
    // Kept in a variable so that the list outlives the loop that walks through it.
    const Json all = offers(false);
    for (const Json &offer : member(all, "bonus_list")) {
        const auto time = [&offer](const char *key) {
            // A null date, as the percentage offer has for its end, becomes an invalid QDateTime.
            // The checks below take an invalid date as no limit on that side.
            const Json &value = member(offer, key);
            return value.is_string() ? QDateTime::fromString(QString::fromStdString(value.get<std::string>()), Qt::ISODate)
                                     : QDateTime();
        };
        const QDateTime start = time("start_date_time");
        const QDateTime end = time("end_date_time");
        // Compared with JSON true itself, so an offer whose flag is anything else counts as
        // inactive. Both limits belong to the offer's time.
        if (member(offer, "is_active") != Json(true) || (start.isValid() && now < start) || (end.isValid() && now > end))
            continue;
        // Reaching the least amount exactly is enough: 50 meets the percentage offer, 49.99 does
        // not.
        if (amount < SamplePricing::moneyOf(member(offer, "min_add_money_amount")))
            continue;
        const Money value = SamplePricing::moneyOf(member(offer, "bonus_amount"));
        const Money most = SamplePricing::moneyOf(member(offer, "max_bonus_amount"));
        // For 80 the percentage offer gives 8; for 300 it gives 30, which the next step lowers to
        // 20.
        Money bonus = member(offer, "bonus_type") == Json("percentage") ? amount.percent(value) : value;
        // A most of zero means no cap; without this check such an offer would always give nothing.
        if (most > Money())
            bonus = std::min(bonus, most);
        // Offers do not add up; the largest wins. A top-up of 150 meets the fixed 10 and the
        // percentage's 15 and gets 15, while 300 during the fair meets 10, 20 and 25 and gets 25.
        best = std::max(best, bonus);
    }
    return best;
}

} // namespace

// Gives the shop two hooks, one that works out a top-up's bonus and one that records a movement,
// and registers the two handlers that read the results. The histories and the id counter are
// shared by these lambdas and live as long as they do.
void registerWallet(FakeBackend &backend, SampleShop &shop)
{
    auto histories = std::make_shared<std::map<std::string, History>>();
    // Raised before use, so the first recorded entry is 8001, above the seeded ones. The count is
    // shared by all customers.
    auto nextId = std::make_shared<qint64>(8000);
    // Kept as a plain pointer in the lambdas, so the shop must outlive the backend's use of them.
    const SampleShop *owner = &shop;
    // Creates a customer's history on first use, whether a list request or a recorded movement
    // comes first, so a new entry lands after the seeded ones. The reference stays valid when
    // other customers are added, as a std::map does not move its elements.
    const auto historyOf = [histories](const std::string &phone) -> History & {
        auto found = histories->find(phone);
        if (found == histories->end())
            found = histories->emplace(phone, phone == SampleRequests::kSampleCustomer ? sampleHistory() : History())
                        .first;
        return found->second;
    };

    // The function is handed over, not a result, so each top-up is judged by the offers running at
    // that time.
    shop.setTopUpBonus(bonusFor);

    shop.setWalletEntryRecorder([owner, historyOf, nextId](const RecordedRequest &request,
                                                           const SampleShop::WalletEntry &moved) {
        const std::string phone = owner->customerOf(request);
        // A request without a customer records nothing, which also keeps a history under an empty
        // key from being created.
        if (phone.empty())
            return;
        Entry entry;
        entry.id = ++*nextId;
        entry.type = moved.type;
        entry.credit = roundedCents(moved.credit);
        entry.debit = roundedCents(moved.debit);
        entry.adminBonus = roundedCents(moved.adminBonus);
        // The balance given with the movement wins; otherwise the profile's is used. In that case
        // the profile must already hold the new amount when this runs, or the entry would show the
        // balance from before the movement.
        entry.balance = roundedCents(moved.balance.value_or(balanceOf(*owner, request)));
        entry.method = moved.paymentMethod;
        entry.reference = moved.reference;
        entry.createdAt = SampleRequests::timeStamp();
        // Appended at the end because the history is kept oldest first; the list handler turns the
        // order round.
        historyOf(phone).push_back(entry);
    });

    backend.on("GET", QStringLiteral("/api/v1/customer/wallet/list"), [owner, historyOf](const RecordedRequest &request) {
        const std::string phone = owner->customerOf(request);
        if (phone.empty())
            return unauthenticated();
        const int limit = SampleRequests::intQuery(request, "limit", 10);
        // The offset is a page number counted from 1, not a number of entries to skip.
        const int offset = SampleRequests::intQuery(request, "offset", 1);
        const std::string type = request.queryValue(QStringLiteral("transaction_type")).toStdString();
        const History &history = historyOf(phone);
        // Holds pointers to avoid copying entries. They stay valid because nothing adds to the
        // history while this handler builds its answer.
        std::vector<const Entry *> chosen;
        // Walks backwards to give newest first. A missing type counts as "all"; an unknown one
        // matches nothing and leads to an empty list, not an error.
        for (auto it = history.rbegin(); it != history.rend(); ++it)
            if (type.empty() || type == "all" || it->type == type)
                chosen.push_back(&*it);
        Json rows = Json::array();
        const qint64 userId = userIdOf(*owner, request);
        // Page 2 with a limit of 10 takes the indexes 10 to 19. Of 34 entries page 4 holds the
        // last four and page 5 is empty, as the size check stops the loop.
        for (size_t i = size_t(offset - 1) * size_t(limit); i < chosen.size() && i < size_t(offset) * size_t(limit); ++i)
            rows.push_back(rowOf(*chosen[i], userId));
        // The count is of all entries that match the type, not of this page, so a client can tell
        // whether more pages follow: "order_place" gives 13 for the untouched sample history. The
        // balance ignores the filter.
        return FakeResponse::json(Json{{"limit", limit},
                                       {"offset", offset},
                                       {"total_wallet_balance", roundedCents(balanceOf(*owner, request))},
                                       {"total_wallet_transactio", qint64(chosen.size())},
                                       {"wallet_transactio_list", rows}});
    });

    backend.on("GET", QStringLiteral("/api/v1/customer/wallet/bonus-list"), [owner](const RecordedRequest &request) {
        if (owner->customerOf(request).empty())
            return unauthenticated();
        // Only the exact value "ar" gives the Arabic texts; any other one gets the English. The
        // list is built anew for each request, so its dates fit the current day.
        return FakeResponse::json(offers(request.header("lang") == "ar"));
    });
}
