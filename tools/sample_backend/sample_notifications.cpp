// The sample shop's notifications: one page of eight, the first three new, two without a
// picture (the others show the shop's own banner pictures). A seen call marks one seen
// for the rest of the run.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QSet>

using Json = nlohmann::ordered_json;

namespace {

using SampleRequests::languageOf;

const char *const kOrigin = "https://sample.qorvel.invalid";

struct NotificationEntry
{
    int id;
    const char *titleEn;
    const char *titleAr;
    const char *bodyEn;
    const char *bodyAr;
    const char *picture; // nullptr: none
    const char *createdAt;
};

const std::vector<NotificationEntry> &entries()
{
    static const std::vector<NotificationEntry> list{
        {8, "Flash deal is live", "العروض السريعة بدأت", "Up to 30% off headphones and phones until tomorrow night.",
         "خصم حتى 30% على السماعات والهواتف حتى مساء الغد.", "main-electronics.png", "2026-12-14T18:20:00.000000Z"},
        {7, "New season, new styles", "موسم جديد وأزياء جديدة", "Fresh shirts and abayas just arrived in the fashion shops.",
         "وصلت قمصان وعباءات جديدة إلى متاجر الأزياء.", "main-fashion.png", "2026-12-13T09:05:00.000000Z"},
        {6, "Free delivery this weekend", "توصيل مجاني نهاية هذا الأسبوع",
         "Orders over $50 ship free until Sunday.", "الطلبات فوق 50 دولارًا تُشحن مجانًا حتى الأحد.", nullptr,
         "2026-12-12T15:40:00.000000Z"},
        {5, "Home essentials", "أساسيات المنزل", "Lamps, chairs and kitchenware picked for winter evenings.",
         "مصابيح وكراسٍ وأدوات مطبخ مختارة لأمسيات الشتاء.", "main-home.png", "2026-12-10T11:00:00.000000Z"},
        {4, "Books week", "أسبوع الكتب", "Printed and digital books at 15% off.", "خصم 15% على الكتب الورقية والرقمية.",
         "promo-books.png", "2026-12-08T08:30:00.000000Z"},
        {3, "Your wishlist item is back", "عاد منتج من قائمة أمنياتك", "A product you saved is in stock again.",
         "منتج حفظته متوفر من جديد.", nullptr, "2026-12-06T19:15:00.000000Z"},
        {2, "Sports gear", "معدات رياضية", "New footballs and cycling gear from our partner shops.",
         "كرات قدم ومعدات دراجات جديدة من متاجرنا الشريكة.", "footer-sport.png", "2026-12-03T13:45:00.000000Z"},
        {1, "Welcome to Qorvel", "مرحبًا بك في قورفل", "Browse shops, keep a wishlist and check out in minutes.",
         "تصفح المتاجر واحفظ قائمة أمنياتك وأتم الشراء في دقائق.", "main-shop.png", "2026-12-01T10:00:00.000000Z"},
    };
    return list;
}

// Ids seen during this run; the three newest start unseen.
QSet<int> &seenIds()
{
    static QSet<int> seen{5, 4, 3, 2, 1};
    return seen;
}

FakeResponse notificationPage(const RecordedRequest &request)
{
    const bool arabic = languageOf(request) == QLatin1String("ar");
    Json list = Json::array();
    int fresh = 0;
    for (const NotificationEntry &entry : entries()) {
        const bool seen = seenIds().contains(entry.id);
        fresh += seen ? 0 : 1;
        Json n = {{"id", entry.id}, {"sent_by", "admin"}, {"sent_to", "customer"},
                  {"title", arabic ? entry.titleAr : entry.titleEn},
                  {"description", arabic ? entry.bodyAr : entry.bodyEn}, {"notification_count", 1},
                  {"image", entry.picture ? entry.picture : "null"}, {"status", 1},
                  {"created_at", entry.createdAt}, {"updated_at", entry.createdAt}};
        n["image_full_url"] = entry.picture
                                  ? Json{{"key", entry.picture},
                                         {"path", std::string(kOrigin).append("/storage/app/public/banner/").append(entry.picture)},
                                         {"status", 200}}
                                  : Json{{"key", "null"}, {"path", nullptr}, {"status", 404}};
        n["notification_seen_by"] = seen ? Json{{"id", entry.id}, {"user_id", 1}, {"notification_id", entry.id},
                                                {"created_at", entry.createdAt}}
                                         : Json(nullptr);
        list.push_back(std::move(n));
    }
    return FakeResponse::json(Json{{"total_size", list.size()}, {"limit", 10}, {"offset", 1},
                                   {"new_notification", fresh}, {"notification", list}});
}

FakeResponse markSeen(const RecordedRequest &request)
{
    bool ok = false;
    const int id = request.queryValue(QStringLiteral("id")).toInt(&ok);
    if (!ok)
        return FakeResponse::json(Json{{"message", "Notification not found"}}, 404);
    seenIds().insert(id);
    return FakeResponse::json(Json{{"message", "Notification seen"}});
}

} // namespace

void registerNotifications(FakeBackend &backend, SampleShop &)
{
    backend.on("GET", QStringLiteral("/api/v1/notifications"), notificationPage);
    backend.on("GET", QStringLiteral("/api/v1/notifications/seen"), markSeen);
}
