// The sample shop's restock requests: one list per signed-in customer, in memory for the
// run. The sample customer starts with 23 (variants of the shirts and shoes, whole
// products besides); requests sent from the product page join the list.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QDateTime>

#include <map>
#include <memory>
#include <string>
#include <vector>

using SampleRequests::member;

using Json = nlohmann::ordered_json;

namespace {

using SampleRequests::customerNumber;
using SampleRequests::saysIn;
using SampleRequests::timeStamp;

// Keeps restock requests per customer and serves them over two routes, one that lists and one that
// deletes, plus a recorder handed to the shop for new requests. Registration seeds one customer's
// list before any handler runs, then the handlers share that single store. A new request passes
// from the recorder through variantOf, which builds its variant text, into add, which drops
// repeats. On reading, each kept request is joined with its catalogue product again, so the
// product's texts follow the language of that read rather than of the time it was recorded.
struct Request
{
    qint64 id = 0;
    qint64 productId = 0;
    std::string variant;
    std::string createdAt;
};

struct RestockLists
{
    std::map<std::string, std::vector<Request>> byCustomer; // by the customer's phone
    // One counter serves all customers, so an id names one request across every list and is not
    // reused after a delete.
    qint64 nextId = 1;

    // A product and variant already in the customer's list leaves it untouched: the first request
    // keeps its id, time and place, and no id is spent. An empty variant stands for the whole
    // product and counts as different from any named variant.
    void add(const std::string &customer, qint64 product, const std::string &variant, const std::string &when)
    {
        std::vector<Request> &list = byCustomer[customer];
        for (const Request &request : list) {
            if (request.productId == product && request.variant == variant)
                return;
        }
        // The newest first, as the shop lists them.
        list.insert(list.begin(), Request{nextId++, product, variant, when});
    }
};


// The variant a cart body names: the colour's name and the chosen options, as the
// catalogue writes its variation types ("Red-S-CottonBlend").
std::string variantOf(const Json &body, const Json &product)
{
    // The parts follow the product's order, colour first and then its choice_options, whatever
    // order the body uses. With the colour name "Red" and the options "S" and "Cotton Blend" the
    // result is "Red-S-CottonBlend". An option the body leaves out is skipped, and no parts at all
    // give an empty text, meaning the whole product.
    std::vector<std::string> parts;
    if (body.contains("color") && member(body, "color").is_string()) {
        // The body sends the colour's code while the variant needs its name, so the code is looked
        // up in the product; an unknown code adds nothing.
        for (const Json &colour : product.value("colors_formatted", Json::array()))
            if (colour.value("code", std::string()) == member(body, "color").get<std::string>())
                parts.push_back(colour.value("name", std::string()));
    }
    for (const Json &choice : product.value("choice_options", Json::array())) {
        const std::string key = choice.value("name", std::string());
        if (!body.contains(key) || !member(body, key).is_string())
            continue;
        // Blanks are dropped from option values only; the colour's name is used as the catalogue
        // has it.
        std::string value;
        for (char c : member(body, key).get<std::string>())
            if (c != ' ')
                value += c;
        parts.push_back(value);
    }
    std::string variant;
    for (const std::string &part : parts)
        variant += (variant.empty() ? "" : "-") + part;
    return variant;
}

// Builds one row of the list answer. A product the catalogue no longer finds stays in the row as
// null, so the picture is set only on an object.
Json entry(const Request &request, const QString &language)
{
    // A variant's request shows its colour.
    Json product = SampleRequests::productRow(request.productId, language);
    const Json picture = SampleRequests::colourPicture(request.productId, request.variant);
    if (product.is_object() && !picture.is_null())
        product["thumbnail_full_url"] = picture;
    // Product 112 with variant "Red-S" gives "restock_112_Red-S"; product 103 without one gives
    // "restock_103".
    const std::string topic = "restock_" + std::to_string(request.productId)
                              + (request.variant.empty() ? std::string() : "_" + request.variant);
    return Json{{"id", request.id},
                {"product_id", request.productId},
                {"variant", request.variant},
                {"created_at", request.createdAt},
                {"updated_at", request.createdAt},
                {"fcm_topic", topic},
                {"restock_product_customers_count", 1 + request.productId % 7},
                {"product", product}};
}

} // namespace

void registerRestock(FakeBackend &backend, SampleShop &shop)
{
    // The handlers outlive this function, so they share ownership of the lists. The shop is held
    // by plain pointer and must outlive the backend's use of them.
    auto lists = std::make_shared<RestockLists>();
    SampleShop *owner = &shop;

    // 23 requests: variants of four products, then whole products.
    const std::string customer = SampleRequests::kSampleCustomer;
    // Requests are added oldest first, 90 minutes apart, because add puts each at the front. The
    // first is stamped 2070 - 90 = 1980 minutes ago and the 23rd 0 minutes ago, so times and list
    // order agree.
    int minutes = 23 * 90;
    const auto seedVariants = [&](qint64 product, size_t count) {
        const Json row = SampleRequests::productRow(product, QStringLiteral("en"));
        // Calling value() on a null row would throw, so an unknown product is given no variations
        // and seeds nothing.
        const Json variations = row.is_null() ? Json::array() : row.value("variation", Json::array());
        for (size_t i = 0; i < count && i < variations.size(); ++i)
            lists->add(customer, product, variations[i].value("type", std::string()), timeStamp(minutes -= 90));
    };
    seedVariants(112, 6);
    seedVariants(114, 4);
    seedVariants(118, 4);
    seedVariants(102, 2);
    for (const qint64 product : {103, 105, 106, 108, 120, 122, 132})
        lists->add(customer, product, std::string(), timeStamp(minutes -= 90));

    // Runs with the request the shop passes on and gives no answer of its own: a missing customer,
    // an id that is no whole number or an unknown product just records nothing.
    shop.setRestockRecorder([lists, owner](const RecordedRequest &request) {
        const std::string who = owner->customerOf(request);
        const Json body = request.json();
        if (who.empty() || !body.contains("id") || !member(body, "id").is_number_integer())
            return;
        const qint64 product = member(body, "id").get<qint64>();
        const Json row = SampleRequests::productRow(product, QStringLiteral("en"));
        if (!row.is_null())
            lists->add(who, product, variantOf(body, row), timeStamp());
    });

    backend.on("GET", QStringLiteral("/api/v1/customer/restock-requests/list"), [lists, owner](const RecordedRequest &request) {
        const std::string who = owner->customerOf(request);
        if (who.empty())
            return saysIn(request, "Sign in to see your restock requests.", "سجّل الدخول لترى طلبات إعادة التوفير.", 403);
        const std::vector<Request> &list = lists->byCustomer[who];
        const QString language = SampleRequests::languageOf(request);
        const bool paged = !request.queryValue(QStringLiteral("limit")).isEmpty();
        // Without a "limit" the whole list is sent and its size is reported as the limit. A limit
        // that is present but not a positive number becomes 10.
        const int limit = paged ? SampleRequests::intQuery(request, "limit", 10) : int(list.size());
        const int offset = SampleRequests::intQuery(request, "offset", 1);
        Json data = Json::array();
        // The offset is a page number starting at 1: limit 10 and offset 3 start at index 20,
        // which leaves the last 3 of 23. A page past the end gives an empty list with the full
        // total_size.
        const size_t first = paged ? size_t(offset - 1) * size_t(limit) : 0;
        for (size_t i = first; i < list.size() && i < first + size_t(limit); ++i)
            data.push_back(entry(list[i], language));
        // Both numbers are texts, as the shop writes them.
        return FakeResponse::json(Json{{"total_size", list.size()},
                                       {"limit", std::to_string(limit)},
                                       {"offset", std::to_string(offset)},
                                       {"data", data}});
    });

    backend.on("POST", QStringLiteral("/api/v1/customer/restock-requests/delete"),
               [lists, owner](const RecordedRequest &request) {
                   const std::string who = owner->customerOf(request);
                   if (who.empty())
                       return saysIn(request, "Sign in to see your restock requests.",
                                   "سجّل الدخول لترى طلبات إعادة التوفير.", 403);
                   const Json body = request.json();
                   std::vector<Request> &list = lists->byCustomer[who];
                   if (SampleRequests::textIn(body, "type") == "all") {
                       list.clear();
                       return saysIn(request, "All restock requests were removed.", "حذفت كل طلبات إعادة التوفير.");
                   }
                   bool ok = false;
                   // The id is expected as text here, unlike the recorder's number. A JSON number
                   // leaves ok false and is answered with 404.
                   const qint64 id = body.contains("id") && member(body, "id").is_string()
                                         ? QString::fromStdString(member(body, "id").get<std::string>()).toLongLong(&ok)
                                         : -1;
                   // Testing ok first keeps an unreadable id from reaching the erase. Only the
                   // signed-in customer's own list is searched, so another customer's id is also
                   // answered as not found.
                   if (!ok || std::erase_if(list, [id](const Request &r) { return r.id == id; }) == 0)
                       return saysIn(request, "Restock request not found.", "طلب إعادة التوفير غير موجود.", 404);
                   return saysIn(request, "The restock request was removed.", "حذف طلب إعادة التوفير.");
               });
}
