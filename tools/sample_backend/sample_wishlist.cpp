// The sample shop's wishlists: one per signed-in customer, kept in memory for the run.
// Each entry carries the product's row as the shop stores it. One product (the last of
// the catalogue) cannot be wished, so the refusal can be seen.
#include "fake_backend.h"
#include "sample_catalogue.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QDateTime>

#include <functional>
#include <map>
#include <string>
#include <memory>
#include <vector>

using SampleRequests::member;

using Json = nlohmann::ordered_json;

namespace {

using SampleRequests::customerNumber;
using SampleRequests::saysIn;
using SampleRequests::timeStamp;

// One wished product. Only the product's id is kept, so the list handler looks its row up afresh
// for each answer, in the language asked for.
struct Entry
{
    qint64 id = 0;
    qint64 productId = 0;
    // Set once when the entry is made. Entries are added or erased but never edited, so the answer
    // gives this as the update time too.
    std::string createdAt;
};

// The state that the three handlers share.
struct Wishlists
{
    std::map<std::string, std::vector<Entry>> byCustomer; // by the customer's phone
    // One counter serves all customers, so an entry id is unique across lists and is not used
    // again after a removal. The four seeded entries take 1 to 4, and the first one added by
    // request gets 5.
    qint64 nextId = 1;
};


using SampleRequests::productRow;

// Read from the catalogue on each call, so the refusal follows whichever product stands last.
// Gives -1 when there are no products or the last one has no id.
qint64 refusedProduct()
{
    const Json &products = member(SampleCatalogue::source(), "products");
    return products.empty() ? -1 : products.back().value("id", qint64(-1));
}

// The product as a wishlist entry stores it: its own row, without the catalogue's lists.
Json fullInfo(const Json &row)
{
    Json info = Json::object();
    for (const char *key : {"id", "added_by", "user_id", "name", "slug", "product_type", "unit", "min_qty", "refundable",
                            "thumbnail", "unit_price", "purchase_price", "tax", "tax_type", "tax_model", "discount",
                            "discount_type", "current_stock", "minimum_order_qty", "shipping_cost", "multiply_qty",
                            "created_at", "updated_at", "thumbnail_full_url", "clearance_sale"}) {
        // A key the row lacks is left out of the answer, not sent as null.
        if (row.contains(key))
            info[key] = member(row, key);
    }
    // These three are set here whatever the row holds. The first two are numbers, while
    // request_status is a string.
    info["status"] = 1;
    info["published"] = 1;
    info["request_status"] = "1";
    return info;
}


// Reads the product id from the query string, not from the body. A missing or non-numeric value
// gives -1, so "12a" becomes -1 and not 12.
qint64 productOf(const RecordedRequest &request)
{
    bool ok = false;
    const qint64 id = request.queryValue(QStringLiteral("product_id")).toLongLong(&ok);
    return ok ? id : -1;
}

} // namespace

void registerWishlist(FakeBackend &backend, SampleShop &shop)
{
    // Each handler holds a copy of this pointer, so the lists outlive this function and last as
    // long as the handlers do.
    auto lists = std::make_shared<Wishlists>();
    // A plain pointer that the handlers keep, so the shop must outlive them.
    SampleShop *owner = &shop;
    // The sample customer's list: a clearance product, an undiscounted one and two with
    // discounts of their own.
    for (const qint64 product : {110, 103, 112, 121})
        lists->byCustomer[SampleRequests::kSampleCustomer].push_back(Entry{lists->nextId++, product, timeStamp()});

    backend.on("POST", QStringLiteral("/api/v1/customer/wish-list/add"), [lists, owner](const RecordedRequest &request) {
        const std::string customer = owner->customerOf(request);
        if (customer.empty())
            return saysIn(request, "Sign in to keep a wishlist.", "سجّل الدخول لتحتفظ بقائمة مفضلة.", 403);
        const qint64 product = productOf(request);
        if (product == refusedProduct())
            return saysIn(request, "This product cannot be added to a wishlist.", "لا يمكن إضافة هذا المنتج إلى المفضلة.",
                        403);
        // Only the row's presence matters here, so the language is fixed.
        if (productRow(product, QStringLiteral("en")).is_null())
            return saysIn(request, "Product not found.", "المنتج غير موجود.", 404);
        // Indexing creates an empty list on a customer's first request, so no separate set-up is
        // needed.
        std::vector<Entry> &entries = lists->byCustomer[customer];
        for (const Entry &entry : entries) {
            // Keeps each product at most once per list, which lets removal go by product id alone.
            if (entry.productId == product)
                return saysIn(request, "Already in your wishlist.", "موجود في المفضلة من قبل.", 409);
        }
        entries.push_back(Entry{lists->nextId++, product, timeStamp()});
        return saysIn(request, "Successfully added!", "تمت الإضافة بنجاح!");
    });

    backend.on("DELETE", QStringLiteral("/api/v1/customer/wish-list/remove"),
               [lists, owner](const RecordedRequest &request) {
                   const std::string customer = owner->customerOf(request);
                   if (customer.empty())
                       return saysIn(request, "Sign in to keep a wishlist.", "سجّل الدخول لتحتفظ بقائمة مفضلة.", 403);
                   std::vector<Entry> &entries = lists->byCustomer[customer];
                   const qint64 product = productOf(request);
                   // Gives the number of entries erased, so zero means the product was not in this
                   // customer's list.
                   const auto removed = std::erase_if(entries, [product](const Entry &e) { return e.productId == product; });
                   if (removed == 0)
                       return saysIn(request, "Not in your wishlist.", "ليس في المفضلة.", 404);
                   return saysIn(request, "Successfully removed!", "تمت الإزالة بنجاح!");
               });

    backend.on("GET", QStringLiteral("/api/v1/customer/wish-list"), [lists, owner](const RecordedRequest &request) {
        const std::string customer = owner->customerOf(request);
        if (customer.empty())
            return saysIn(request, "Sign in to keep a wishlist.", "سجّل الدخول لتحتفظ بقائمة مفضلة.", 403);
        // Any language other than Arabic falls back to English.
        const QString language = SampleRequests::languageOf(request) == QLatin1String("ar") ? QStringLiteral("ar") : QStringLiteral("en");
        Json answer = Json::array();
        for (const Entry &entry : lists->byCustomer[customer]) {
            const Json row = productRow(entry.productId, language);
            // An entry whose product has no row is still listed, with a null product_full_info, so
            // its product_id remains available for removal. A customer with no entries gets an
            // empty array.
            answer.push_back(Json{{"id", entry.id},
                                  {"customer_id", customerNumber(customer)},
                                  {"product_id", entry.productId},
                                  {"created_at", entry.createdAt},
                                  {"updated_at", entry.createdAt},
                                  {"product_full_info", row.is_null() ? Json(nullptr) : fullInfo(row)}});
        }
        return FakeResponse::json(answer);
    });
}
