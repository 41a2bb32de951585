// The sample shop's product lists, made from the catalogue (tests/fixtures/sample/
// catalogue.json) in the language the request asks for: the home's paged lists, a
// brand's or a category's products, the home sections, related products, the
// shop-again list and the clearance search.
#include "fake_backend.h"
#include "sample_catalogue.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QByteArray>
#include <QSet>

#include <cmath>

#include <algorithm>
#include <limits>
#include <functional>

using SampleRequests::member;

namespace {

using SampleRequests::languageOf;

// Copied out of the source once, on the first call, and kept for the rest of the run. Pointers to
// its entries therefore stay valid, which productEntry, firstProductOf and pagedList rely on. A
// catalogue without "products" gives an empty array, so the loops over it simply do nothing.
const Json &catalogueProducts()
{
    static const Json products = SampleCatalogue::source().value("products", Json::array());
    return products;
}

// Searches the catalogue from the start and returns a pointer into the shared list, not a copy. An
// id that is not there gives null, so callers test the pointer before they use it.
const Json *productEntry(qint64 id)
{
    for (const Json &entry : catalogueProducts())
        if (entry.value("id", -1) == id)
            return &entry;
    return nullptr;
}

// Builds a new value in the asked language on each call. An entry has two parts: "list" is what
// replies carry, while "meta" is read here for choosing and ordering.
Json listForm(const Json &entry, const QString &language) { return SampleCatalogue::inLanguage(member(entry, "list"), language); }

// Reads the first element of "rating" only. The average may be a number or a text, so 4.5 and
// "4.5" both give 4.5; a missing or unreadable one gives 0, which puts the product last in the
// top-rated list.
double averageRating(const Json &entry)
{
    const Json &rating = member(member(entry, "list"), "rating");
    // The empty check must come before rating[0], which has no bounds check.
    if (!rating.is_array() || rating.empty())
        return 0;
    const Json &average = member(rating[0], "average");
    if (average.is_number())
        return average.get<double>();
    return average.is_string() ? QString::fromStdString(average.get<std::string>()).toDouble() : 0;
}

// Having the "clearance_sale" key is enough, whatever it holds; without it, the product's own
// discount must be above 0.
bool isDiscounted(const Json &entry)
{
    const Json &product = member(entry, "list");
    return product.contains("clearance_sale") || product.value("discount", 0.0) > 0;
}

// A paged home list: the catalogue's products in the list's order.
using Order = std::function<bool(const Json &a, const Json &b)>;
// Picks, sorts, cuts, translates and then pages, in that order. An empty order leaves the
// catalogue's order. The cut limits the whole list over all its pages, while the request's "limit"
// sizes one page.
FakeResponse pagedList(const RecordedRequest &request, const std::function<bool(const Json &entry)> &keep,
                       const Order &order, size_t atMost = std::numeric_limits<size_t>::max())
{
    // Sorting pointers moves no JSON values about, and only the entries that survive the cut are
    // translated.
    std::vector<const Json *> entries;
    for (const Json &entry : catalogueProducts())
        if (keep(entry))
            entries.push_back(&entry);
    // Calling an empty std::function would throw, hence the test. The stable sort leaves equal
    // products in catalogue order, so they don't change places between two page requests.
    if (order)
        std::stable_sort(entries.begin(), entries.end(), [&order](const Json *a, const Json *b) { return order(*a, *b); });
    // Cutting after the sort keeps the first ones by rank; cutting before it would keep the first
    // ones by catalogue position.
    if (entries.size() > atMost)
        entries.resize(atMost);
    std::vector<Json> products;
    for (const Json *entry : entries)
        products.push_back(listForm(*entry, languageOf(request)));
    return FakeResponse::json(SampleRequests::productPage(products, SampleRequests::intQuery(request, "limit", 10),
                                                          SampleRequests::intQuery(request, "offset", 1)));
}

// The keep argument for lists that leave no product out.
bool everyProduct(const Json &) { return true; }
// Newest first: by when a product was added (the shops' wider range was added before the
// rest, whatever its ids), then by id.
bool newerProduct(const Json &a, const Json &b)
{
    // The dates are compared as plain text, which follows time only while they share one format
    // with the largest unit first: "2024-02-01" comes after "2024-01-31". A product without a date
    // counts as an empty text and goes last.
    const std::string addedA = a.value("created_at", std::string());
    const std::string addedB = b.value("created_at", std::string());
    if (addedA != addedB)
        return addedA > addedB;
    // With equal dates the higher id wins, so 12 comes before 7.
    return a.value("id", 0) > b.value("id", 0);
}
// pagedList compares whole catalogue entries, so their list forms are taken out here;
// filterProducts already holds list forms and uses newerProduct directly.
bool newestFirst(const Json &a, const Json &b) { return newerProduct(member(a, "list"), member(b, "list")); }

// Takes the text after the last slash, so "/api/v1/brands/products/7" gives 7. A text that is no
// number, or an empty one after a closing slash, sets ok to false and returns 0, so callers must
// look at ok and not at the id.
qint64 lastSegmentId(const RecordedRequest &request, bool *ok)
{
    return request.path.section(QLatin1Char('/'), -1).toLongLong(ok);
}

FakeResponse notFound() { return FakeResponse::json({{"message", "Not found"}}, 404); }

// A brand's or a category's products: a JSON list, the category's sub-categories' included.
FakeResponse brandOrCategoryProducts(const RecordedRequest &request, bool brand)
{
    bool ok = false;
    const qint64 id = lastSegmentId(request, &ok);
    // Only an id that can't be read gives 404; a readable id that matches no product gets an empty
    // list.
    if (!ok)
        return notFound();
    // One filter serves both routes: the conditional picks the id set that receives the id, and
    // the other set is left as it was.
    SampleRequests::ProductFilter filter;
    (brand ? filter.brands : filter.categories).insert(id);
    // Starts as an array so that no matches are sent as [] and not as null, which a default Json
    // would be.
    Json list = Json::array();
    for (const Json &entry : catalogueProducts()) {
        // The filter is given both the raw entry and its translated form, so the translation has
        // to come first.
        const Json product = listForm(entry, languageOf(request));
        if (filter.keeps(entry, product))
            list.push_back(product);
    }
    return FakeResponse::json(list);
}

// Other products of the product's top-level category.
FakeResponse relatedProducts(const RecordedRequest &request)
{
    bool ok = false;
    const qint64 id = lastSegmentId(request, &ok);
    // An unreadable id is not looked up; it becomes null like an unknown one, and both end in the
    // same 404.
    const Json *entry = ok ? productEntry(id) : nullptr;
    if (!entry)
        return notFound();
    SampleRequests::ProductFilter filter;
    const Json &path = member(member(*entry, "meta"), "category_path");
    // The first element of the path is the widest category: a path of 3, 12, 40 filters by 3
    // alone. Without a path 0 goes in, so the set is never left empty.
    filter.categories.insert(path.is_array() && !path.empty() ? path[0].get<qint64>() : 0);
    // The product lies in its own top-level category, so it would otherwise be listed as related
    // to itself.
    filter.excludedId = id;
    Json list = Json::array();
    for (const Json &other : catalogueProducts()) {
        const Json product = listForm(other, languageOf(request));
        // The size test stops adding at ten, which leaves the first ten matches in catalogue
        // order.
        if (filter.keeps(other, product) && list.size() < 10)
            list.push_back(product);
    }
    return FakeResponse::json(list);
}

// The home's category blocks: the first three top-level categories with more
// products than a block shows, each with its first six (the rest come with the
// block's top-up, the category's own list).
constexpr size_t kHomeBlocks = 3;
// Also the bar a category has to pass: with exactly six products it gets no block, with seven it
// does.
constexpr size_t kBlockProducts = 6;

FakeResponse homeCategories(const RecordedRequest &request)
{
    const QString language = languageOf(request);
    Json blocks = Json::array();
    for (const Json &category : SampleCatalogue::source().value("categories", Json::array())) {
        // Tested before a category's products are gone through, so nothing is filtered or
        // translated once three blocks are ready.
        if (blocks.size() >= kHomeBlocks)
            break;
        SampleRequests::ProductFilter filter;
        filter.categories.insert(category.value("id", 0));
        Json block = Json::object();
        // A field the category lacks is sent as null, so each block has the same keys.
        for (const char *key : {"id", "name", "slug", "icon", "parent_id", "position", "created_at", "updated_at"})
            block[key] = SampleCatalogue::inLanguage(category.value(key, Json()), language);
        block["products"] = Json::array();
        for (const Json &entry : catalogueProducts()) {
            const Json product = listForm(entry, language);
            // The test is "at most six" so that one product too many gets in: at a size of 6 a
            // seventh is added, at 7 nothing more is. That seventh is how the check below tells
            // "exactly six" from "more than six".
            if (filter.keeps(entry, product) && block["products"].size() <= kBlockProducts)
                block["products"].push_back(product);
        }
        // A seventh product means there is more behind the top-up; it is not shown.
        if (block["products"].size() > kBlockProducts) {
            // Index 6 is the seventh product; indexes 0 to 5 stay.
            block["products"].erase(kBlockProducts);
            blocks.push_back(block);
        }
    }
    return FakeResponse::json(blocks);
}

// The deal is a fixed product. The reply is that one object, not a list, and an empty array when
// the catalogue has no such id.
FakeResponse dealOfTheDay(const RecordedRequest &request)
{
    const Json *entry = productEntry(150);
    return entry ? FakeResponse::json(listForm(*entry, languageOf(request))) : FakeResponse::json(Json::array());
}

FakeResponse justForYou(const RecordedRequest &request)
{
    Json list = Json::array();
    // The reply follows the order written here, not the catalogue's. An id the catalogue lacks is
    // skipped, so the list may come out shorter.
    for (qint64 id : {104, 115, 126, 133, 141, 150, 118, 109})
        if (const Json *entry = productEntry(id))
            list.push_back(listForm(*entry, languageOf(request)));
    return FakeResponse::json(list);
}

// Each call goes through the whole catalogue and builds every product's list form. The filter
// holds a category id and no search text, so one fixed language serves all requests.
int productCount(qint64 categoryId)
{
    SampleRequests::ProductFilter filter;
    filter.categories.insert(categoryId);
    int count = 0;
    for (const Json &entry : catalogueProducts())
        count += filter.keeps(entry, listForm(entry, QStringLiteral("en"))) ? 1 : 0;
    return count;
}

// A category's first product in the catalogue, in its list form; null when it has none.
const Json *firstProductOf(qint64 categoryId)
{
    SampleRequests::ProductFilter filter;
    filter.categories.insert(categoryId);
    // Stops at the first match and returns a pointer into the shared product list, so the caller
    // has nothing to free.
    for (const Json &entry : catalogueProducts())
        if (filter.keeps(entry, listForm(entry, QStringLiteral("en"))))
            return &entry;
    return nullptr;
}

// The six fullest top-level categories as tiles, in the catalogue's order. A tile's
// strip lists every category beneath it, each sub-category followed by its own (so
// from 4 up to 11 entries); those the catalogue draws no icon for show their first
// product's picture. The counts come as numbers for some tiles and as texts for
// others, as the backend sends them.
FakeResponse findWhatYouNeed(const RecordedRequest &request)
{
    constexpr size_t kTiles = 6;
    const QString language = languageOf(request);
    struct Candidate
    {
        Json tile;
        // The length of the tile's strip, by which the trimming below decides what to drop.
        size_t entries = 0;
    };
    std::vector<Candidate> candidates;
    for (const Json &category : SampleCatalogue::source().value("categories", Json::array())) {
        Json tile = SampleCatalogue::inLanguage(category, language);
        const int count = productCount(tile.value("id", 0));
        // A category without products gets no tile and takes no part in the choice of six.
        if (count == 0)
            continue;
        Json children = Json::array();
        // Takes the child by value, because it removes and adds fields; the loop below still needs
        // the original's "childes" after this call.
        const auto addChild = [&children](Json child) {
            // The strip is flat: grandchildren become entries of their own, so the nested list is
            // dropped.
            child.erase("childes");
            const qint64 id = child.value("id", 0);
            // The contains test has to come first, as operator[] on a changeable object would add
            // the missing key. When the category has no product either, the field stays as it was.
            if (!child.contains("icon_full_url") || child["icon_full_url"].is_null())
                if (const Json *product = firstProductOf(id))
                    child["icon_full_url"] = member(*product, "list").value("thumbnail_full_url", Json());
            child["sub_category_product_count"] = std::to_string(productCount(id));
            children.push_back(child);
        };
        for (const Json &child : tile.value("childes", Json::array())) {
            addChild(child);
            // Goes two levels down and no further. Sub-categories A and B with one child each give
            // A, A1, B, B1: four entries.
            for (const Json &grandchild : child.value("childes", Json::array()))
                addChild(grandchild);
        }
        // The tiles kept so far decide the form: the first gets a number, the second a text, and
        // so on. This happens before the trimming, so the six that stay need not alternate
        // strictly.
        tile["product_count"] = candidates.size() % 2 ? Json(std::to_string(count)) : Json(count);
        tile["childes"] = children;
        candidates.push_back({tile, children.size()});
    }
    // Drop the tiles with the fewest entries until six stay, keeping the order.
    while (candidates.size() > kTiles) {
        // min_element returns the first of equal smallest ones, so on a tie the earlier tile goes.
        // With strips of 5, 4, 7, 4, 6, 8 and 9 entries, the first 4 is dropped and the rest keep
        // their order.
        auto fewest = std::min_element(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
            return a.entries < b.entries;
        });
        candidates.erase(fewest);
    }
    Json tiles = Json::array();
    for (const Candidate &candidate : candidates)
        tiles.push_back(candidate.tile);
    return FakeResponse::json({{"find_what_you_need", tiles}});
}

FakeResponse mostDemanded(const RecordedRequest &request)
{
    // A fixed product as well; without it the reply is an empty array in place of the object
    // below.
    const Json *entry = productEntry(112);
    if (!entry)
        return FakeResponse::json(Json::array());
    const Json product = listForm(*entry, languageOf(request));
    // Its own wide banner, drawn by tools/artwork/make_banners.py.
    const std::string banner = "year-most-demanded.png";
    const Json bannerUrl = {{"key", banner},
                            {"path", std::string(FakeBackend::sampleOrigin) + "/storage/app/public/banner/" + banner},
                            {"status", 200}};
    // The product's id, slug and dates come from the catalogue, while the counts are fixed numbers
    // and not those in the product's "meta".
    return FakeResponse::json({{"id", 1},
                               {"banner", banner},
                               {"product_id", member(product, "id")},
                               {"status", 1},
                               {"created_at", member(product, "created_at")},
                               {"updated_at", member(product, "updated_at")},
                               {"slug", member(product, "slug")},
                               {"review_count", 12},
                               {"order_count", 240},
                               {"delivery_count", 231},
                               {"wishlist_count", 57},
                               {"banner_full_url", bannerUrl}});
}

// One product from each shop with products, with its seller.
FakeResponse shopAgain(const RecordedRequest &request)
{
    const QString language = languageOf(request);
    Json list = Json::array();
    for (const Json &seller : SampleCatalogue::source().value("sellers", Json::array())) {
        const qint64 sellerId = seller.value("id", -1);
        for (const Json &entry : catalogueProducts()) {
            // The owner is read from "meta", not from the "user_id" that the reply carries.
            if (member(entry, "meta").value("seller_id", -1) != sellerId)
                continue;
            const Json product = listForm(entry, language);
            Json item = Json::object();
            // Only these fields are copied from the list form, with null for one the product
            // lacks.
            for (const char *key : {"id", "user_id", "name", "slug", "thumbnail", "thumbnail_full_url", "unit_price",
                                    "reviews_count"})
                item[key] = product.value(key, Json());
            item["seller"] = SampleCatalogue::inLanguage(member(seller, "seller"), language);
            list.push_back(item);
            // One product is enough for a shop, the first in catalogue order; a seller without
            // products adds nothing. The reply follows the order of the sellers.
            break;
        }
    }
    return FakeResponse::json(list);
}

// A number the catalogue writes as a number or as its text; 0 for anything else.
double numberOf(const Json &object, const char *key)
{
    // A value that is no object, such as the null shownPrice passes for a missing clearance, ends
    // here as 0.
    if (!object.is_object() || !object.contains(key))
        return 0;
    const Json &value = member(object, key);
    if (value.is_number())
        return value.get<double>();
    return value.is_string() ? QString::fromStdString(value.get<std::string>()).toDouble() : 0;
}

// Gives an empty text for a missing key, a value that is not text, or something that is no object.
std::string textOf(const Json &object, const char *key)
{
    return object.is_object() && object.contains(key) && member(object, key).is_string() ? member(object, key).get<std::string>()
                                                                                  : std::string();
}

// The price a shopper pays for a product in its list form.
double shownPrice(const Json &product)
{
    const double unit = numberOf(product, "unit_price");
    // One arm is a temporary, so the conditional yields a value, which the reference keeps alive
    // until the function ends.
    const Json &clearance = product.contains("clearance_sale") ? member(product, "clearance_sale") : Json();
    // A clearance with an amount above 0 replaces the product's own discount; the two are never
    // added up. Amount and type must come from the same source, which is why both lines below use
    // this test.
    const bool clearanceApplies = numberOf(clearance, "discount_amount") > 0;
    const double discount = clearanceApplies ? numberOf(clearance, "discount_amount") : numberOf(product, "discount");
    const std::string type = clearanceApplies ? textOf(clearance, "discount_type") : textOf(product, "discount_type");
    // A unit price of 200 with 30 percent off gives 200 - 200 * 30 / 100 = 140; with another type,
    // 30 is an amount and gives 170.
    if (type == "percent" || type == "percentage")
        return unit - unit * discount / 100.0;
    return unit - discount;
}

// A decimal sent as text ("0.0") or as a number; none for null or anything else.
std::optional<double> decimalOf(const Json &body, const char *key)
{
    // "None" is kept apart from 0 so that the caller can tell a bound that was not sent from one
    // sent as zero.
    if (!body.contains(key))
        return std::nullopt;
    const Json &value = member(body, key);
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        // Without ok, a text that is no number would pass for a bound of 0.
        const double number = QString::fromStdString(value.get<std::string>()).toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

// POST /api/v1/products/filter: the product search and the clearance search (the text
// in Base64): names without case, id lists, product type, price range, the five sorts,
// "offer_type" "clearance_sale"; pages with the matches' "min_price" and "max_price".
FakeResponse filterProducts(const RecordedRequest &request)
{
    const Json body = request.json();
    if (!body.is_object())
        return FakeResponse::json({{"message", "Bad request"}}, 400);
    // A missing field and one that isn't text both read as an empty string, so the lines below
    // need no checks of their own.
    const auto text = [&body](const char *key) {
        return body.contains(key) && member(body, key).is_string() ? QString::fromStdString(member(body, key).get<std::string>())
                                                          : QString();
    };
    SampleRequests::ProductFilter filter;
    // Base64 is plain ASCII, so toLatin1 loses nothing; the decoded bytes are read as UTF-8, which
    // keeps accented letters and other scripts. "cGVu" becomes "pen".
    filter.search = QString::fromUtf8(QByteArray::fromBase64(text("search").toLatin1()));
    filter.categories = SampleRequests::idsOf(text("category"));
    filter.brands = SampleRequests::idsOf(text("brand"));
    filter.authors = SampleRequests::idsOf(text("product_authors"));
    filter.publishers = SampleRequests::idsOf(text("publishing_houses"));
    filter.productType = text("product_type");
    filter.clearanceOnly = text("offer_type") == QLatin1String("clearance_sale");
    const std::optional<double> priceMin = decimalOf(body, "price_min");
    const std::optional<double> priceMax = decimalOf(body, "price_max");
    std::vector<Json> matches;
    for (const Json &entry : catalogueProducts()) {
        const Json product = listForm(entry, languageOf(request));
        if (!filter.keeps(entry, product))
            continue;
        // The range is held against the price after discount, the same one used for sorting and
        // for "min_price" and "max_price".
        const double price = shownPrice(product);
        // A range of 0 to 0 is no range (a sheet opened before any prices were known).
        const bool ranged = priceMin && priceMax && (*priceMin > 0 || *priceMax > 0);
        // Both bounds belong to the range: with 0 to 50, a price of 50 stays and 50.01 goes. One
        // bound sent alone limits nothing.
        if (ranged && (price < *priceMin || price > *priceMax))
            continue;
        matches.push_back(product);
    }
    const QString sort = text("sort_by");
    const auto name = [](const Json &p) { return QString::fromStdString(p.value("name", std::string())); };
    if (sort == QLatin1String("a-z") || sort == QLatin1String("z-a")) {
        const bool ascending = sort == QLatin1String("a-z");
        // Compares the names in the reply's language, by the collation of the locale the program
        // runs in.
        std::stable_sort(matches.begin(), matches.end(), [&](const Json &a, const Json &b) {
            const int order = QString::localeAwareCompare(name(a), name(b));
            // Equal names must give false in both directions, as the sort needs a strict order;
            // negating the ascending test would break that.
            return ascending ? order < 0 : order > 0;
        });
    } else if (sort == QLatin1String("low-high") || sort == QLatin1String("high-low")) {
        const bool ascending = sort == QLatin1String("low-high");
        std::stable_sort(matches.begin(), matches.end(), [&](const Json &a, const Json &b) {
            return ascending ? shownPrice(a) < shownPrice(b) : shownPrice(a) > shownPrice(b);
        });
    } else {
        // Any other "sort_by", or none, means newest first.
        std::stable_sort(matches.begin(), matches.end(), newerProduct);
    }
    // A text that is no number reads as 0 and is raised to 1, so a page size is never zero or
    // negative.
    const int limit = std::clamp(text("limit").toInt(), 1, 1000);
    // Clamped while still 64 bits wide: 5000000000 becomes 1000000, where narrowing to int first
    // would give an unrelated number.
    const int offset = int(std::clamp<qint64>(SampleRequests::integerIn(body, "offset", 1), 1, 1000000));
    Json page = SampleRequests::productPage(matches, limit, offset);
    // Without matches front() must not be called, and the two price fields are not set here.
    if (!matches.empty()) {
        double low = shownPrice(matches.front());
        double high = low;
        // Goes over all matches and not just the page, so each page of a search reports the same
        // range.
        for (const Json &product : matches) {
            low = std::min(low, shownPrice(product));
            high = std::max(high, shownPrice(product));
        }
        // Rounded outwards so that the range takes in every match: 12.40 and 89.10 are sent as 12
        // and 90.
        page["min_price"] = std::floor(low);
        page["max_price"] = std::ceil(high);
    }
    return FakeResponse::json(page);
}

// GET /api/v1/products/suggestion-product?name=: up to ten products whose name holds
// the text.
FakeResponse suggestProducts(const RecordedRequest &request)
{
    // Trimmed first, so that a name of spaces alone counts as empty and gets an empty list.
    const QString typed = request.queryValue(QStringLiteral("name")).trimmed();
    SampleRequests::ProductFilter filter;
    filter.search = typed;
    Json products = Json::array();
    if (!typed.isEmpty()) {
        for (const Json &entry : catalogueProducts()) {
            const Json product = listForm(entry, languageOf(request));
            // The first ten matches in catalogue order, each cut down to its id and name.
            if (filter.keeps(entry, product) && products.size() < 10)
                products.push_back({{"id", product.value("id", 0)}, {"name", product.value("name", std::string())}});
        }
    }
    return FakeResponse::json({{"products", products}});
}

// GET /api/v1/products/digital-author-list and digital-publishing-house-list: the
// authors or publishing houses of the digital books, of all shops or of one seller.
FakeResponse digitalPeople(const RecordedRequest &request, bool authors)
{
    // value() returns a copy here, which the reference keeps alive until the function ends.
    const Json &people = SampleCatalogue::source().value(authors ? "authors" : "publishing_houses", Json::array());
    bool sellerGiven = false;
    // A missing "seller_id", or one that is no number, leaves sellerGiven false, and the products
    // of all shops count.
    const qint64 sellerId = request.queryValue(QStringLiteral("seller_id")).toLongLong(&sellerGiven);
    // Collects ids in a set, so a person with several books is wanted once.
    QSet<qint64> wanted;
    for (const Json &entry : catalogueProducts()) {
        if (sellerGiven && member(entry, "meta").value("seller_id", -1) != sellerId)
            continue;
        for (const Json &id : member(entry, "meta").value(authors ? "author_ids" : "publishing_house_ids", Json::array()))
            if (id.is_number_integer())
                wanted.insert(id.get<qint64>());
    }
    Json list = Json::array();
    // Walks the catalogue's people and not the set, whose order is not fixed; the reply therefore
    // keeps the catalogue's order.
    for (const Json &person : people)
        if (wanted.contains(person.value("id", qint64(0))))
            list.push_back(SampleCatalogue::inLanguage(person, languageOf(request)));
    return FakeResponse::json(list);
}

} // namespace

// Ties each route to its function. The shop's state is not needed, as these replies come from the
// catalogue, the request and fixed values.
void registerCatalogueLists(FakeBackend &backend, SampleShop &)
{
    // A missing count reads as 0. The handlers below capture this by value because they run after
    // this function has returned; a reference would dangle.
    const auto meta = [](const Json &entry, const char *key) { return member(entry, "meta").value(key, 0); };
    backend.on("GET", QStringLiteral("/api/v1/products/latest"),
               [](const RecordedRequest &r) { return pagedList(r, everyProduct, newestFirst); });
    backend.on("GET", QStringLiteral("/api/v1/products/new-arrival"),
               [](const RecordedRequest &r) { return pagedList(r, everyProduct, newestFirst); });
    // Products with equal order counts stay in catalogue order, as pagedList sorts stably.
    backend.on("GET", QStringLiteral("/api/v1/products/best-sellings"), [meta](const RecordedRequest &r) {
        return pagedList(r, everyProduct, [meta](const Json &a, const Json &b) {
            return meta(a, "order_count") > meta(b, "order_count");
        });
    });
    // The fifteen products searched for most.
    backend.on("GET", QStringLiteral("/api/v1/products/most-searching"), [meta](const RecordedRequest &r) {
        return pagedList(r, everyProduct, [meta](const Json &a, const Json &b) {
            return meta(a, "search_count") > meta(b, "search_count");
        }, 15);
    });
    backend.on("GET", QStringLiteral("/api/v1/products/top-rated"), [](const RecordedRequest &r) {
        return pagedList(r, everyProduct, [](const Json &a, const Json &b) { return averageRating(a) > averageRating(b); });
    });
    // An empty Order means no sorting: the discounted products come in catalogue order.
    backend.on("GET", QStringLiteral("/api/v1/products/discounted-product"),
               [](const RecordedRequest &r) { return pagedList(r, isDiscounted, Order()); });
    // The products the shop features first, then its best sellers: 32 in all, so
    // the list pages.
    backend.on("GET", QStringLiteral("/api/v1/products/featured"), [meta](const RecordedRequest &r) {
        return pagedList(r, everyProduct, [meta](const Json &a, const Json &b) {
            const bool featuredA = member(a, "meta").value("featured", false);
            const bool featuredB = member(b, "meta").value("featured", false);
            // The order count decides only between two featured products or two others, so a
            // featured one with 3 orders still comes before another with 300.
            if (featuredA != featuredB)
                return featuredA;
            return meta(a, "order_count") > meta(b, "order_count");
        }, 32);
    });
    // The clearance sale of every shop, the shops taking turns (by the last digit of the
    // id, then the id), so that its first page shows several shops.
    backend.on("GET", QStringLiteral("/api/v1/products/clearance-sale"), [](const RecordedRequest &r) {
        return pagedList(r, [](const Json &entry) { return member(entry, "list").contains("clearance_sale"); },
                         [](const Json &a, const Json &b) {
                             const qint64 idA = a.value("id", qint64(0));
                             const qint64 idB = b.value("id", qint64(0));
                             // Pairs compare by last digit first: 111, 102 and 121 become (1,
                             // 111), (2, 102) and (1, 121), and so come out as 111, 121, 102.
                             return std::pair(idA % 10, idA) < std::pair(idB % 10, idB);
                         });
    });
    // The part under the star is the id that lastSegmentId reads from the path.
    backend.on("GET", QStringLiteral("/api/v1/brands/products/*"),
               [](const RecordedRequest &r) { return brandOrCategoryProducts(r, true); });
    backend.on("GET", QStringLiteral("/api/v1/categories/products/*"),
               [](const RecordedRequest &r) { return brandOrCategoryProducts(r, false); });
    backend.on("GET", QStringLiteral("/api/v1/products/related-products/*"), relatedProducts);
    backend.on("GET", QStringLiteral("/api/v1/products/home-categories"), homeCategories);
    backend.on("GET", QStringLiteral("/api/v1/dealsoftheday/deal-of-the-day"), dealOfTheDay);
    backend.on("GET", QStringLiteral("/api/v1/products/just-for-you"), justForYou);
    backend.on("GET", QStringLiteral("/api/v1/categories/find-what-you-need"), findWhatYouNeed);
    backend.on("GET", QStringLiteral("/api/v1/products/most-demanded-product"), mostDemanded);
    backend.on("GET", QStringLiteral("/api/v1/products/shop-again-product"), shopAgain);
    backend.on("POST", QStringLiteral("/api/v1/products/filter"), filterProducts);
    backend.on("GET", QStringLiteral("/api/v1/products/suggestion-product"), suggestProducts);
    backend.on("GET", QStringLiteral("/api/v1/products/digital-author-list"),
               [](const RecordedRequest &r) { return digitalPeople(r, true); });
    backend.on("GET", QStringLiteral("/api/v1/products/digital-publishing-house-list"),
               [](const RecordedRequest &r) { return digitalPeople(r, false); });
}
