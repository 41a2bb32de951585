// The sample shop's compare lists: one per signed-in customer, in memory for the run.
// The sample customer starts with two products; "product-store" adds a product or takes
// it out when it is there, "product-replace" puts one in place of an entry.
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

// The id names the place in the list, not the product: a replacement changes productId and leaves
// id and createdAt as they were.
struct Entry
{
    qint64 id = 0;
    qint64 productId = 0;
    std::string createdAt;
};

// Holds two rules between the handlers: entries stay in the order they were added, and a
// customer's list has a product at most once. Adding and replacing each check the second rule
// themselves, since the vector does not.
struct CompareLists
{
    std::map<std::string, std::vector<Entry>> byCustomer; // by the customer's phone
    // One counter for all customers, and it never goes back, so an id is not given out again after
    // a removal or a clear.
    qint64 nextId = 1;
};


// Existence does not depend on the request's language, so the English row is enough for the test.
bool known(qint64 product)
{
    return !SampleRequests::productRow(product, QStringLiteral("en")).is_null();
}

// The shop's attributes: what the compare table has a row for.
Json attributes(const QString &language)
{
    // Every language other than "ar" gets the English names.
    const bool ar = language == QLatin1String("ar");
    const char *names[][2] = {{"Color", "اللون"}, {"Size", "المقاس"}, {"Material", "الخامة"}};
    Json list = Json::array();
    qint64 id = 1;
    for (const auto &name : names)
        list.push_back(Json{{"id", id++},
                            {"name", ar ? name[1] : name[0]},
                            {"created_at", "2024-04-27T10:00:00.000000Z"},
                            {"updated_at", "2024-04-27T10:00:00.000000Z"}});
    return list;
}

} // namespace

void registerCompare(FakeBackend &backend, SampleShop &shop)
{
    // Each handler's lambda holds a copy of this pointer, so the lists outlive this function and
    // all handlers change the same ones.
    auto lists = std::make_shared<CompareLists>();
    // A plain pointer, not an owner: the shop has to outlive the handlers registered here.
    SampleShop *owner = &shop;
    // The seeds take ids 1 (product 112) and 2 (product 114), so the first product added later
    // gets 3.
    for (const qint64 product : {112, 114})
        lists->byCustomer[SampleRequests::kSampleCustomer].push_back(Entry{lists->nextId++, product, timeStamp()});

    backend.on("GET", QStringLiteral("/api/v1/attributes"), [](const RecordedRequest &request) {
        return FakeResponse::json(attributes(SampleRequests::languageOf(request)));
    });

    backend.on("GET", QStringLiteral("/api/v1/customer/compare/list"), [lists, owner](const RecordedRequest &request) {
        const std::string customer = owner->customerOf(request);
        // Checked before the map is touched, as operator[] would otherwise make a list under the
        // empty key.
        if (customer.empty())
            return saysIn(request, "Sign in to compare products.", "سجّل الدخول لتقارن المنتجات.", 403);
        const QString language = SampleRequests::languageOf(request);
        Json entries = Json::array();
        // A customer seen for the first time gets an empty list here, and so an empty
        // "compare_lists" array.
        for (const Entry &entry : lists->byCustomer[customer])
            entries.push_back(Json{{"id", entry.id},
                                   {"user_id", customerNumber(customer)},
                                   {"product_id", entry.productId},
                                   {"created_at", entry.createdAt},
                                   {"updated_at", entry.createdAt},
                                   {"product", SampleRequests::productRow(entry.productId, language)}});
        return FakeResponse::json(Json{{"compare_lists", entries}});
    });

    backend.on("POST", QStringLiteral("/api/v1/customer/compare/product-store"),
               [lists, owner](const RecordedRequest &request) {
                   const std::string customer = owner->customerOf(request);
                   if (customer.empty())
                       return saysIn(request, "Sign in to compare products.", "سجّل الدخول لتقارن المنتجات.", 403);
                   const Json body = request.json();
                   // Only a JSON integer counts. A missing field, a text such as "112" or a body
                   // that is no object gives -1, which then goes through the same lookup as a real
                   // id.
                   const qint64 product = body.contains("product_id") && member(body, "product_id").is_number_integer()
                                              ? member(body, "product_id").get<qint64>()
                                              : -1;
                   if (!known(product))
                       return saysIn(request, "Product not found.", "المنتج غير موجود.", 404);
                   std::vector<Entry> &entries = lists->byCustomer[customer];
                   // The erased count decides the direction. With the seeds, sending 112 erases
                   // entry 1 and answers at once; sending 112 again erases nothing and appends it
                   // as entry 3, now after 114.
                   if (std::erase_if(entries, [product](const Entry &e) { return e.productId == product; }) > 0)
                       return saysIn(request, "Removed from the compare list.", "أزيل من قائمة المقارنة.");
                   entries.push_back(Entry{lists->nextId++, product, timeStamp()});
                   return saysIn(request, "Added to the compare list.", "أضيف إلى قائمة المقارنة.");
               });

    backend.on("GET", QStringLiteral("/api/v1/customer/compare/product-replace"),
               [lists, owner](const RecordedRequest &request) {
                   const std::string customer = owner->customerOf(request);
                   if (customer.empty())
                       return saysIn(request, "Sign in to compare products.", "سجّل الدخول لتقارن المنتجات.", 403);
                   bool idOk = false;
                   bool productOk = false;
                   const qint64 compareId = request.queryValue(QStringLiteral("compare_id")).toLongLong(&idOk);
                   const qint64 product = request.queryValue(QStringLiteral("product_id")).toLongLong(&productOk);
                   // The flags tell a missing or non-numeric parameter from a real 0, since
                   // toLongLong returns 0 for both.
                   if (!idOk || !productOk || !known(product))
                       return saysIn(request, "Product not found.", "المنتج غير موجود.", 404);
                   std::vector<Entry> &entries = lists->byCustomer[customer];
                   // Looks for the product in the other entries before anything is written. With
                   // the seeds, compare_id 1 with product 114 answers 409, while compare_id 2 with
                   // 114 passes, as an entry may be replaced by its own product. An unknown
                   // compare_id also gets 409 when the product is already listed.
                   for (const Entry &entry : entries) {
                       if (entry.productId == product && entry.id != compareId)
                           return saysIn(request, "Already in the compare list.", "موجود في قائمة المقارنة من قبل.", 409);
                   }
                   // Only this customer's entries are searched, so an id from another customer's
                   // list ends in the 404 below.
                   for (Entry &entry : entries) {
                       if (entry.id == compareId) {
                           entry.productId = product;
                           return saysIn(request, "Replaced in the compare list.", "استبدل في قائمة المقارنة.");
                       }
                   }
                   return saysIn(request, "Entry not found.", "العنصر غير موجود.", 404);
               });

    backend.on("POST", QStringLiteral("/api/v1/customer/compare/clear-all"), [lists, owner](const RecordedRequest &request) {
        const std::string customer = owner->customerOf(request);
        if (customer.empty())
            return saysIn(request, "Sign in to compare products.", "سجّل الدخول لتقارن المنتجات.", 403);
        lists->byCustomer[customer].clear();
        return saysIn(request, "The compare list is empty.", "أفرغت قائمة المقارنة.");
    });
}
