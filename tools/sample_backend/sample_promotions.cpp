// The sample shop's promotions: the banners of every kind (pictures drawn by
// tools/artwork/make_banners.py), one flash deal ending today, so its countdown always
// shows one to two days, and the featured deals. Products are the catalogue's own.
#include "fake_backend.h"
#include "sample_catalogue.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QDate>

using Json = nlohmann::ordered_json;

namespace {

using SampleRequests::languageOf;

const char *const kOrigin = "https://sample.qorvel.invalid";

// Gives a copy of the product's list form in that language, or a JSON null when the catalogue has
// no such id. banners() passes that null on, while productRows() drops it.
Json productRow(qint64 id, const QString &language)
{
    for (const Json &product : SampleCatalogue::products("list", language)) {
        if (product.value("id", qint64(-1)) == id)
            return product;
    }
    return nullptr;
}

// The answer keeps the order of `ids`, not the catalogue's. An id the catalogue lacks is left out,
// so the list can be shorter than the one asked for.
Json productRows(std::initializer_list<qint64> ids, const QString &language)
{
    Json list = Json::array();
    for (qint64 id : ids) {
        Json row = productRow(id, language);
        if (!row.is_null())
            list.push_back(std::move(row));
    }
    return list;
}

// One text in both languages. An empty string means that the banner has no such text, and text()
// turns it into null.
struct BannerText
{
    const char *en;
    const char *ar;
};

// The table below fills this struct by position, so a field added or moved here has to be added or
// moved in each row too. `resourceId` is counted within its `resourceType`: 4 is a brand in one
// row, a shop in another and a category in a third.
struct BannerEntry
{
    int id;
    const char *kind;
    const char *picture;
    const char *resourceType;
    qint64 resourceId;
    BannerText title;
    BannerText subTitle;
    BannerText button;
    const char *colour;
};

const std::vector<BannerEntry> &bannerEntries()
{
    // The rows go out in this order. A "product" row needs an id the catalogue holds, or its
    // "product" is answered as null; a new row needs an "id" of its own.
    static const std::vector<BannerEntry> entries{
        {1, "Main Banner", "main-electronics.png", "product", 150, {"Qamar Q12 Pro", "قمر Q12 برو"},
         {"The new phone, 5% off this week", "الهاتف الجديد بخصم 5% هذا الأسبوع"}, {"Shop now", "تسوق الآن"}, "#1B5B70"},
        {2, "Main Banner", "main-fashion.png", "category", 2, {"The fashion season", "موسم الأزياء"},
         {"Abayas, dresses and bags", "عباءات وفساتين وحقائب"}, {"Discover", "اكتشف"}, "#8E4A5E"},
        {3, "Main Banner", "main-home.png", "brand", 4, {"Sahara Living", "صحارى للمعيشة"},
         {"Cushions, rugs and teapots for your home", "وسائد وسجاد وأباريق لبيتك"}, {"See the brand", "تصفح العلامة"}, "#648475"},
        {4, "Main Banner", "main-shop.png", "shop", 4, {"From our kitchen shop", "من متجر المطبخ"},
         {"Mugs, kettles and teapots", "أكواب وغلايات وأباريق"}, {"Visit the shop", "زر المتجر"}, "#102D40"},
        {5, "Footer Banner", "footer-sport.png", "category", 6, {"Sport", "الرياضة"}, {"", ""}, {"", ""}, "#3F7F9E"},
        {6, "Footer Banner", "footer-kids.png", "product", 145, {"For the little ones", "للصغار"}, {"", ""},
         {"", ""}, "#A8553F"},
        {7, "Footer Banner", "footer-beauty.png", "product", 155, {"Lulu Rose", "لؤلؤ الورد"}, {"", ""}, {"", ""},
         "#6C5B8E"},
        {8, "Main Section Banner", "promo-watch.png", "product", 122, {"Tajj Classic", "تاج كلاسيك"}, {"", ""},
         {"", ""}, "#B6A451"},
        {9, "Sidebar Banner", "promo-books.png", "category", 4, {"Books", "الكتب"}, {"", ""}, {"", ""}, "#3F5F7F"},
        {10, "Top Side Banner", "promo-chair.png", "product", 160, {"Faris chair", "كرسي فارس"}, {"", ""}, {"", ""},
         "#0D5670"},
        {11, "Promo Banner Left", "promo-watch.png", "product", 107, {"Orbit S3", "أوربت S3"}, {"", ""}, {"", ""},
         "#B6A451"},
        {12, "Promo Banner Right", "promo-books.png", "category", 4, {"Read more", "اقرأ أكثر"}, {"", ""},
         {"", ""}, "#3F5F7F"},
        {13, "Promo Banner Middle Top", "promo-chair.png", "brand", 4, {"Sahara Living", "صحارى للمعيشة"},
         {"", ""}, {"", ""}, "#0D5670"},
        {14, "Promo Banner Middle Bottom", "footer-kids.png", "product", 146, {"Alphabet blocks", "مكعبات الحروف"},
         {"", ""}, {"", ""}, "#A8553F"},
        {15, "Promo Banner Bottom", "footer-sport.png", "product", 140, {"Pro Match", "برو ماتش"}, {"", ""},
         {"", ""}, "#3F7F9E"},
    };
    return entries;
}

Json text(const BannerText &t, bool arabic)
{
    // Any language but "ar" reads the English text.
    const char *value = arabic ? t.ar : t.en;
    // Looks at the first character only: the footer banners' "" subtitles become null, while
    // "Sport" stays a string.
    return *value ? Json(value) : Json(nullptr);
}

FakeResponse banners(const RecordedRequest &request)
{
    const QString language = languageOf(request);
    const bool arabic = language == QLatin1String("ar");
    Json list = Json::array();
    for (const BannerEntry &entry : bannerEntries()) {
        // Built by appending: GCC 12 misreads the bounds of a temporary's + here.
        const std::string link = std::string(kOrigin).append("/");
        const std::string photoPath = std::string(kOrigin).append("/storage/app/public/banner/").append(entry.picture);
        // Pairs that start with a string make a JSON object, and ordered_json writes the keys in
        // the order given here. "url" is the same for each banner; what it points at is told by
        // "resource_type" and "resource_id".
        Json banner = {{"id", entry.id}, {"photo", entry.picture}, {"banner_type", entry.kind}, {"published", 1},
                       {"created_at", "2026-11-01T10:00:00.000000Z"}, {"updated_at", "2026-11-01T10:00:00.000000Z"},
                       {"url", link}, {"resource_type", entry.resourceType},
                       {"resource_id", entry.resourceId}, {"title", text(entry.title, arabic)},
                       {"sub_title", text(entry.subTitle, arabic)}, {"button_text", text(entry.button, arabic)},
                       {"background_color", entry.colour}};
        // Made a std::string first, since == on two char pointers would compare addresses and not
        // the words. Only product banners carry a product, in the language of the request;
        // category, brand and shop banners answer null.
        banner["product"] = std::string(entry.resourceType) == "product" ? productRow(entry.resourceId, language)
                                                                          : Json(nullptr);
        banner["photo_full_url"] = {{"key", entry.picture},
                                    {"path", photoPath},
                                    {"status", 200}};
        list.push_back(std::move(banner));
    }
    return FakeResponse::json(list);
}

// Shared by the deal's answer and by the check in flashDealProducts(), so the id the client is
// given is the one whose products it can fetch.
const qint64 kFlashDealId = 1;

FakeResponse flashDeal(const RecordedRequest &)
{
    // Ends today: the countdown runs to midnight after tomorrow.
    const std::string today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    // Three days before the end date, so the deal has already begun whatever day the backend runs:
    // on the 10th it started on the 7th and ends on the 10th. Both dates move with the computer's
    // local date, unlike the fixed "created_at".
    const std::string start = QDate::currentDate().addDays(-3).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    return FakeResponse::json({{"id", kFlashDealId}, {"title", "Flash sale"}, {"start_date", start},
                               {"end_date", today}, {"background_color", "#1B5B70"}, {"text_color", "#FFFFFF"},
                               {"banner", "flash.png"}, {"slug", "flash-sale"},
                               {"created_at", "2026-11-01T10:00:00.000000Z"},
                               {"updated_at", "2026-11-01T10:00:00.000000Z"}, {"product_id", nullptr},
                               {"deal_type", "flash_deal"}});
}

FakeResponse flashDealProducts(const RecordedRequest &request)
{
    // Compared as text, so only exactly "1" is the deal; any other last segment gets an empty
    // list.
    if (request.path.section(QLatin1Char('/'), -1) != QString::number(kFlashDealId))
        return FakeResponse::json(Json::array());
    // These products appear in the order written here, each in its list form.
    return FakeResponse::json(productRows({101, 102, 104, 106, 112, 113, 115, 121}, languageOf(request)));
}

FakeResponse featuredDeals(const RecordedRequest &request)
{
    // One clearance sale (110), one physical product out of stock (105), one digital
    // product without stock that is still for sale (125).
    return FakeResponse::json(productRows({110, 105, 125, 119, 155, 160}, languageOf(request)));
}

} // namespace

// The handlers are plain functions that keep nothing between requests: their answers follow from
// the request, the catalogue and today's date. That is why the shop's parameter has no name.
void registerPromotions(FakeBackend &backend, SampleShop &)
{
    backend.on("GET", QStringLiteral("/api/v1/banners"), banners);
    // The deal is fetched in two steps: this answer gives its id, and the products' path below
    // ends in that id.
    backend.on("GET", QStringLiteral("/api/v1/flash-deals"), flashDeal);
    backend.on("GET", QStringLiteral("/api/v1/flash-deals/products/*"), flashDealProducts);
    backend.on("GET", QStringLiteral("/api/v1/deals/featured"), featuredDeals);
}
