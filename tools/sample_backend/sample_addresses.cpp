// The sample shop's address book: one list per owner (the signed-in customer by the
// token, else the guest id the request names), kept in memory for the run. The sample
// customer starts with a home in Baghdad and an office in Erbil. The shop delivers to a
// short list of countries and zip codes, and its geocoder names the nearest of a few
// places of our own.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QDateTime>
#include <QUrlQuery>

#include <cmath>
#include <map>
#include <memory>

using SampleRequests::member;

using Json = nlohmann::ordered_json;

namespace {

// ownerOf builds its key from what customerOf returns, so this must match the signed-in sample
// customer's phone character for character; otherwise that customer opens an empty book.
const std::string kSampleCustomer = "+9647801234567";

// The match is exact: "ar" gets Arabic, while "ar-IQ" or any other value gets English.
bool arabic(const RecordedRequest &request)
{
    return request.header("lang") == "ar";
}

Json says(const RecordedRequest &request, const char *english, const char *arabicText)
{
    return Json{{"message", arabic(request) ? arabicText : english}};
}

// Json::array keeps "errors" a list even with its single entry. The HTTP status is not part of the
// body, so each caller passes it alongside.
Json refusal(const char *code, const char *text)
{
    return Json{{"errors", Json::array({Json{{"code", code}, {"message", text}}})}};
}

// The six zeros and the Z are literal text in the format, so the time is exact to the second only,
// and it has to be taken in UTC for the Z to be true.
std::string stamp()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString();
}

// Builds a record with the full set of keys, so a reader finds each one even where the value is
// null. The dates and the country are fixed here; the add handler overwrites created_at and lets
// the form replace the country. Coordinates are kept as text, not numbers.
Json address(qint64 id, const char *name, const char *type, const char *line, const char *city, const char *zip,
             const char *phone, const char *latitude, const char *longitude)
{
    return Json{{"id", id},          {"customer_id", nullptr}, {"contact_person_name", name}, {"address_type", type},
                {"address", line},   {"city", city},           {"zip", zip},                  {"phone", phone},
                {"created_at", "2026-03-02T09:15:00.000000Z"}, {"updated_at", "2026-03-02T09:15:00.000000Z"},
                {"state", nullptr},  {"country", "Iraq"},      {"latitude", latitude},        {"longitude", longitude},
                {"is_billing", false}, {"email", nullptr}};
}

// Lists are keyed "customer:" plus phone or "guest:" plus id, and all of them draw ids from one
// counter, so an id is not repeated between owners. Nothing is written to disk.
class AddressBook
{
public:
    AddressBook()
    {
        // The seeded ids 1 and 2 lie below 100, where nextId starts, so added addresses cannot
        // collide with them.
        m_lists["customer:" + kSampleCustomer] = Json::array({
            address(1, "Sample Customer", "home", "Street 52, house 14, Karrada", "Baghdad", "10001", "+9647801234567",
                    "33.3024", "44.4213"),
            address(2, "Sample Customer", "office", "Floor 3, Empire Business Towers, 100 Metre Street", "Erbil",
                    "44001", "+9647801234567", "36.1901", "43.9930"),
        });
    }

    // Whose list a request touches; "" when it names nobody.
    static std::string ownerOf(const SampleShop &shop, const RecordedRequest &request, const std::string &guestId)
    {
        // The token wins over the guest id: a signed-in customer who still sends a guest_id works
        // on the customer's own list.
        const std::string customer = shop.customerOf(request);
        if (!customer.empty())
            return "customer:" + customer;
        return guestId.empty() ? std::string() : "guest:" + guestId;
    }

    // The reference points into the map, so edits through it are kept. It stays valid while lists
    // for other owners are added, because std::map does not move its entries.
    Json &listOf(const std::string &owner)
    {
        Json &list = m_lists[owner];
        // A first visit leaves a null value in the map. Without this step the list route would
        // answer null instead of an empty array.
        if (!list.is_array())
            list = Json::array();
        return list;
    }
    qint64 nextId() { return m_nextId++; }

private:
    std::map<std::string, Json> m_lists;
    qint64 m_nextId = 100;
};

// What the form sends that the book keeps.
void takeFields(Json &kept, const Json &sent)
{
    // Only these keys are copied, so a form cannot change id, customer_id or created_at. A key
    // that is absent keeps its stored value, while one sent as null overwrites it: sending just
    // "city" changes the city and updated_at and nothing else.
    for (const char *key : {"contact_person_name", "address_type", "address", "city", "zip", "phone", "country",
                            "latitude", "longitude", "is_billing", "email"}) {
        if (sent.contains(key))
            kept[key] = member(sent, key);
    }
    kept["updated_at"] = stamp();
}

// A value of another type counts as missing, so a phone sent as a number is refused. The type test
// must come before get, which throws on a value that is not a string.
bool missingText(const Json &sent, const char *key)
{
    return !sent.contains(key) || !member(sent, key).is_string() || member(sent, key).get<std::string>().empty();
}

// Coordinates are in degrees, the unit the geocoder measures its distances in.
struct Place
{
    double latitude;
    double longitude;
    const char *en;
    const char *ar;
};

// Places of our own for the geocoder.
const Place kPlaces[] = {
    {33.3152, 44.3661, "Al-Rasheed Street, Bab Al-Sharqi, Baghdad", "شارع الرشيد، الباب الشرقي، بغداد"},
    {33.3024, 44.4213, "Street 52, Karrada, Baghdad", "شارع 52، الكرادة، بغداد"},
    {36.1901, 43.9930, "100 Metre Street, Erbil", "شارع المئة متر، أربيل"},
    {30.5085, 47.7804, "Corniche Street, Basra", "شارع الكورنيش، البصرة"},
    {36.3450, 43.1450, "Al-Nabi Younis, Mosul", "النبي يونس، الموصل"},
};

} // namespace

// The handlers share one book through the shared_ptr, which keeps it alive as long as any of them
// exists. The shop is held by plain pointer and must outlive them.
void registerAddresses(FakeBackend &backend, SampleShop &shop)
{
    auto book = std::make_shared<AddressBook>();
    SampleShop *sample = &shop;

    // The checkout's addresses, by the id it sends, from the book of whoever orders.
    shop.setAddressLookup([book, sample](const RecordedRequest &request, const std::string &id) {
        // The guest id is looked for in the query first and then in the body, where it may be text
        // or an integer: 1001 and "1001" both lead to the list "guest:1001". Any other type counts
        // as no guest.
        QString guest = request.queryValue(QStringLiteral("guest_id"));
        if (guest.isEmpty()) {
            const Json body = request.json();
            const Json &named = member(body, "guest_id");
            guest = named.is_string() ? QString::fromStdString(named.get<std::string>())
                    : named.is_number_integer() ? QString::number(named.get<qint64>())
                                                : QString();
        }
        const std::string owner = AddressBook::ownerOf(*sample, request, guest.toStdString());
        bool ok = false;
        // The id arrives as text: " 2 " finds address 2, while "2a" clears ok and gives the null
        // value that stands for no address.
        const qint64 wanted = QString::fromStdString(id).trimmed().toLongLong(&ok);
        if (owner.empty() || !ok)
            return Json();
        // Only the owner's list is searched, so an id from someone else's book is not found. The
        // match is returned as a copy, so the caller cannot alter the book through it.
        for (const Json &kept : book->listOf(owner))
            if (member(kept, "id") == Json(wanted))
                return kept;
        return Json();
    });

    backend.on("GET", QStringLiteral("/api/v1/customer/address/list"), [book, sample](const RecordedRequest &request) {
        const std::string owner =
            AddressBook::ownerOf(*sample, request, request.queryValue(QStringLiteral("guest_id")).toStdString());
        // A request that names nobody gets an empty list rather than an error.
        return FakeResponse::json(owner.empty() ? Json::array() : book->listOf(owner));
    });

    backend.on("POST", QStringLiteral("/api/v1/customer/address/add"), [book, sample](const RecordedRequest &request) {
        const Json sent = request.json();
        if (!sent.is_object())
            return FakeResponse::json(refusal("body", "The address could not be read."), 422);
        // The first field that fails is the one named in the refusal. Zip and coordinates are not
        // required and fall back to the defaults of the new record.
        for (const char *key : {"contact_person_name", "address", "city", "phone"}) {
            if (missingText(sent, key))
                return FakeResponse::json(refusal(key, "This field is required."), 403);
        }
        const std::string owner = AddressBook::ownerOf(*sample, request, SampleRequests::textIn(sent, "guest_id"));
        if (owner.empty())
            return FakeResponse::json(refusal("auth-001", "Unauthenticated."), 401);
        // Starts from a complete record and lays the sent fields over it, so omitted ones keep
        // their defaults, such as "home" for the type. The id is drawn only after every check has
        // passed.
        Json kept = address(book->nextId(), "", "home", "", "", "", "", "0.0", "0.0");
        kept["created_at"] = stamp();
        takeFields(kept, sent);
        book->listOf(owner).push_back(kept);
        return FakeResponse::json(says(request, "Successfully added!", "تمت إضافة العنوان بنجاح"));
    });

    backend.on("POST", QStringLiteral("/api/v1/customer/address/update"), [book, sample](const RecordedRequest &request) {
        const Json sent = request.json();
        // The id must be a JSON integer; the text "7" is refused.
        if (!sent.is_object() || !sent.contains("id") || !member(sent, "id").is_number_integer())
            return FakeResponse::json(refusal("id", "The address id is required."), 403);
        const std::string owner = AddressBook::ownerOf(*sample, request, SampleRequests::textIn(sent, "guest_id"));
        // Since add refuses an empty owner, the list under "" stays empty, and a request that
        // names nobody ends in the 404 below.
        for (Json &kept : book->listOf(owner)) {
            if (kept["id"] == member(sent, "id")) {
                takeFields(kept, sent);
                return FakeResponse::json(says(request, "Successfully updated!", "تم تحديث العنوان بنجاح"));
            }
        }
        return FakeResponse::json(refusal("id", "No such address."), 404);
    });

    // Removal comes as a POST whose body holds "_method": "delete", in lower case, while the
    // address and guest ids are read from the query.
    backend.on("POST", QStringLiteral("/api/v1/customer/address"), [book, sample](const RecordedRequest &request) {
        const Json sent = request.json();
        if (!sent.is_object() || SampleRequests::textIn(sent, "_method") != "delete")
            return FakeResponse::json(refusal("method", "Not allowed."), 405);
        const std::string owner =
            AddressBook::ownerOf(*sample, request, request.queryValue(QStringLiteral("guest_id")).toStdString());
        bool ok = false;
        const qint64 id = request.queryValue(QStringLiteral("address_id")).toLongLong(&ok);
        Json &list = book->listOf(owner);
        // toLongLong gives 0 when it fails, so ok is part of the condition: an unreadable id skips
        // the search and is refused.
        for (auto it = list.begin(); ok && it != list.end(); ++it) {
            if ((*it)["id"] == id) {
                // Erasing invalidates the iterator, so the handler has to return here and not go
                // on looping.
                list.erase(it);
                return FakeResponse::json(says(request, "Successfully removed!", "تمت إزالة العنوان"));
            }
        }
        return FakeResponse::json(refusal("id", "No such address."), 403);
    });

    backend.onJson("GET", QStringLiteral("/api/v1/customer/get-restricted-country-list"),
                   Json::array({"Iraq", "Jordan", "Kuwait", "United Arab Emirates"}));
    // The zips of both seeded addresses, 10001 and 44001, are in this list; keep them in step when
    // either changes.
    backend.onJson("GET", QStringLiteral("/api/v1/customer/get-restricted-zip-list"),
                   Json::array({Json{{"id", 1}, {"zipcode", "10001"}}, Json{{"id", 2}, {"zipcode", "10013"}},
                                Json{{"id", 3}, {"zipcode", "44001"}}, Json{{"id", 4}, {"zipcode", "61001"}}}));

    backend.on("GET", QStringLiteral("/api/v1/mapapi/geocode-api"), [](const RecordedRequest &request) {
        // A failed conversion also yields 0, which is a valid coordinate, so each value needs its
        // own flag.
        bool latOk = false;
        bool lngOk = false;
        const double lat = request.queryValue(QStringLiteral("lat")).toDouble(&latOk);
        const double lng = request.queryValue(QStringLiteral("lng")).toDouble(&lngOk);
        if (!latOk || !lngOk)
            return FakeResponse::json(Json{{"results", Json::array()}, {"status", "INVALID_REQUEST"}});
        const Place *nearest = nullptr;
        double best = 0;
        for (const Place &place : kPlaces) {
            // This is a flat distance in degrees, not kilometres. For 33.31, 44.37 the first place
            // is 0.0065 away and the second about 0.052, so the first is named.
            const double d = std::hypot(place.latitude - lat, place.longitude - lng);
            // The null test takes the first place whatever its distance; without it, best starting
            // at 0 would let no place win.
            if (!nearest || d < best) {
                nearest = &place;
                best = d;
            }
        }
        // Far from every place of ours: nothing to name.
        if (best > 3.0)
            return FakeResponse::json(Json{{"results", Json::array()}, {"status", "ZERO_RESULTS"}});
        // The location echoes the point asked for, not the coordinates of the place whose name is
        // given.
        const Json result{{"formatted_address", arabic(request) ? nearest->ar : nearest->en},
                          {"geometry", Json{{"location", Json{{"lat", lat}, {"lng", lng}}}}}};
        return FakeResponse::json(Json{{"results", Json::array({result})}, {"status", "OK"}});
    });
}
