// The sample shop's notifications: the first page of a signed-in customer's 25, the ten
// newest, the first three new; a guest has none. Most show one of the shop's banner pictures; two have none (the
// text "null"), one comes without an "image" key at all, and one carries a long
// description. A seen call marks one seen for the rest of the run.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QSet>

using Json = nlohmann::ordered_json;

namespace {

using SampleRequests::languageOf;

// No slash at the end: pictureReference appends a path that starts with one.
const char *const kOrigin = "https://sample.qorvel.invalid";

// How a notification names its picture.
enum class Picture { banner, none, keyAbsent };

// One row of the table in both languages. Rows are filled by position, so a new field or a changed
// order means changing every row of entries().
struct NotificationEntry
{
    int id;
    const char *titleEn;
    const char *titleAr;
    const char *bodyEn;
    const char *bodyAr;
    // Must agree with the picture: a banner row needs a file name, because notificationPage turns
    // that pointer into text and a null one cannot be read.
    Picture kind;
    const char *picture; // a banner picture (also for keyAbsent, through "image_full_url" alone)
    const char *createdAt;
};

// All the customer holds, newest first; the page shows the first kPageSize.
constexpr int kTotal = 25;
// Both the cap on the rows sent and the "limit" reported, for guests too.
constexpr int kPageSize = 10;

// The rows in the order they are answered. Nothing sorts them, so a newer notification has to be
// put at the top by hand.
const std::vector<NotificationEntry> &entries()
{
    static const std::vector<NotificationEntry> list{
        {25, "Flash deal is live", "العروض السريعة بدأت",
         "Up to 30% off fashion, headphones, phones and more while the flash deal lasts.",
         "خصم حتى 30% على الأزياء والسماعات والهواتف وغيرها ما دام العرض السريع قائمًا.", Picture::banner,
         "main-electronics.png",
         "2026-12-14T18:20:00.000000Z"},
        {24, "New season, new styles", "موسم جديد وأزياء جديدة",
         "Fresh shirts and abayas just arrived in the fashion shops.", "وصلت قمصان وعباءات جديدة إلى متاجر الأزياء.",
         Picture::banner, "main-fashion.png", "2026-12-13T09:05:00.000000Z"},
        {23, "Free delivery on our own goods", "توصيل مجاني لبضائعنا",
         "Orders of Qorvel's own goods ship free from $150.", "طلبات بضائع قورفل تُشحن مجانًا ابتداءً من 150 دولارًا.",
         Picture::none, nullptr, "2026-12-12T15:40:00.000000Z"},
        {22, "Home essentials", "أساسيات المنزل", "Cushions, rugs and teapots picked for winter evenings.",
         "وسائد وسجاد وأباريق مختارة لأمسيات الشتاء.", Picture::banner, "main-home.png",
         "2026-12-10T11:00:00.000000Z"},
        {21, "Our new delivery areas", "مناطق توصيل جديدة",
         "From this week we deliver to twelve more cities. Orders placed before noon leave our partner shops the "
         "same day, and every parcel can be followed from your orders page until it reaches your door. If a "
         "parcel is late, our support team answers within the hour, seven days a week.",
         "ابتداءً من هذا الأسبوع نوصل طلباتكم إلى اثنتي عشرة مدينة جديدة. الطلبات التي تصلنا قبل الظهر تغادر متاجر "
         "شركائنا في اليوم نفسه، ويمكنكم متابعة كل طرد من صفحة طلباتكم حتى يصل إلى باب منزلكم. وإذا تأخر طرد ما فإن "
         "فريق الدعم لدينا يرد عليكم خلال ساعة واحدة، طوال أيام الأسبوع، ويسعدنا دائمًا أن نسمع ملاحظاتكم واقتراحاتكم "
         "لتحسين خدمة التوصيل.",
         Picture::keyAbsent, "delivery.png", "2026-12-09T16:30:00.000000Z"},
        {20, "Books week", "أسبوع الكتب", "Printed and digital books at up to 30% off.",
         "خصم حتى 30% على الكتب الورقية والرقمية.",
         Picture::banner, "promo-books.png", "2026-12-08T08:30:00.000000Z"},
        {19, "Your wishlist item is back", "عاد منتج من قائمة أمنياتك", "A product you saved is in stock again.",
         "منتج حفظته متوفر من جديد.", Picture::none, nullptr, "2026-12-06T19:15:00.000000Z"},
        {18, "Sports gear", "معدات رياضية", "New footballs and cycling gear from our partner shops.",
         "كرات قدم ومعدات دراجات جديدة من متاجرنا الشريكة.", Picture::banner, "footer-sport.png",
         "2026-12-03T13:45:00.000000Z"},
        {17, "A chair for every corner", "كرسي لكل زاوية", "Office, dining and balcony chairs from our shops.",
         "كراسٍ للمكتب والطعام والشرفة من متاجرنا.", Picture::banner, "promo-chair.png", "2026-12-02T12:10:00.000000Z"},
        {16, "Welcome to Qorvel", "مرحبًا بك في قورفل", "Browse shops, keep a wishlist and check out in minutes.",
         "تصفح المتاجر واحفظ قائمة أمنياتك وأتم الشراء في دقائق.", Picture::banner, "main-shop.png",
         "2026-12-01T10:00:00.000000Z"},
    };
    return list;
}

// Ids seen during this run; the three newest start unseen, and so does nothing older
// than the page.
QSet<int> &seenIds()
{
    // One set for the whole process, not one per customer. It names seven of the ten rows, which
    // leaves 25, 24 and 23 new; a row added with id 26 would make four.
    static QSet<int> seen{22, 21, 20, 19, 18, 17, 16};
    return seen;
}

// Builds the "image_full_url" object. With no picture the key is the text "null" while the path is
// a real JSON null, and the 404 is only a field of the object, not the answer's own status.
Json pictureReference(const char *picture)
{
    if (!picture)
        return Json{{"key", "null"}, {"path", nullptr}, {"status", 404}};
    return Json{{"key", picture},
                {"path", std::string(kOrigin).append("/storage/app/public/banner/").append(picture)},
                {"status", 200}};
}

// Builds the page afresh for each request from entries() and seenIds(), so a seen call shows in
// the next answer. The request's own limit and offset are not read: this is the first page
// whatever they say.
FakeResponse notificationPage(const SampleShop &shop, const RecordedRequest &request)
{
    // A guest gets an empty page of the same shape, not a refusal as the order list gives.
    if (shop.customerOf(request).empty())
        return FakeResponse::json(Json{{"total_size", 0}, {"limit", kPageSize}, {"offset", 1}, {"new_notification", 0},
                                       {"notification", Json::array()}});
    // Any language other than "ar" gets the English texts.
    const bool arabic = languageOf(request) == QLatin1String("ar");
    Json list = Json::array();
    int fresh = 0;
    for (const NotificationEntry &entry : entries()) {
        const bool seen = seenIds().contains(entry.id);
        // Counted before the page check below, so that "new_notification" covers the whole table
        // and not just the rows sent.
        fresh += seen ? 0 : 1;
        // Skips the row but goes on with the loop, since a break would stop the count of new ones
        // too. The table has exactly ten rows now, so this only matters once it grows.
        if (int(list.size()) == kPageSize)
            continue;
        Json n = {{"id", entry.id}, {"sent_by", "admin"}, {"sent_to", "customer"},
                  {"title", arabic ? entry.titleAr : entry.titleEn},
                  {"description", arabic ? entry.bodyAr : entry.bodyEn}, {"notification_count", 1}};
        // The key is left out altogether for keyAbsent (id 21), while a row without a picture (23
        // and 19) sends the text "null", so a client meets all three forms.
        if (entry.kind != Picture::keyAbsent)
            n["image"] = entry.kind == Picture::banner ? entry.picture : "null";
        // Only Picture::none drops the picture here; id 21 still names delivery.png in this
        // object.
        n["image_full_url"] = pictureReference(entry.kind == Picture::none ? nullptr : entry.picture);
        n["status"] = 1;
        n["created_at"] = entry.createdAt;
        n["updated_at"] = entry.createdAt;
        // An object once seen, JSON null before. Its time is the notification's own, as the set
        // keeps ids and not when they were seen.
        n["notification_seen_by"] = seen ? Json{{"id", entry.id}, {"user_id", 1}, {"notification_id", entry.id},
                                                {"created_at", entry.createdAt}}
                                         : Json(nullptr);
        list.push_back(std::move(n));
    }
    // The total is the constant 25, not the table's size; the new count starts at 3 and falls to 2
    // after a seen call for 24.
    return FakeResponse::json(Json{{"total_size", kTotal}, {"limit", kPageSize}, {"offset", 1},
                                   {"new_notification", fresh}, {"notification", list}});
}

// Needs no sign-in and does not look the id up in entries(): 99 is stored and answered as seen,
// yet changes no page.
FakeResponse markSeen(const RecordedRequest &request)
{
    bool ok = false;
    const int id = request.queryValue(QStringLiteral("id")).toInt(&ok);
    // Only an id that is not a whole number, such as "abc", ends here.
    if (!ok)
        return FakeResponse::json(Json{{"message", "Notification not found"}}, 404);
    // Being a set, it takes a repeated id without change, so repeating the call gives the same
    // answer.
    seenIds().insert(id);
    return FakeResponse::json(Json{{"message", "Notification seen"}});
}

} // namespace

void registerNotifications(FakeBackend &backend, SampleShop &shop)
{
    // The handler keeps a reference to the shop, so the shop must live as long as the backend can
    // answer requests.
    backend.on("GET", QStringLiteral("/api/v1/notifications"),
               [&shop](const RecordedRequest &request) { return notificationPage(shop, request); });
    // Takes no shop: all it changes is the set in seenIds(), which the page above reads.
    backend.on("GET", QStringLiteral("/api/v1/notifications/seen"), markSeen);
}
