#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

namespace {

// The announcement as the shop's administration writes it in Arabic; the data file
// holds the English one.
const char *const kAnnouncementAr = "توصيل مجاني لبضائع قورفل من 150 دولارًا — "
                                    "عناوين معرض بغداد للكتاب ومجموعة الربيع الجديدة وصلت إلى المتجر الآن";

} // namespace

void registerConfig(FakeBackend &backend, SampleShop &shop)
{
    backend.on("GET", QStringLiteral("/api/v1/config"), [&shop](const RecordedRequest &request) {
        auto config = shop.json(QStringLiteral("api/v1/config.json"));
        if (!config.is_object())
            return FakeResponse::json(config);
        if (shop.options().maintenance) {
            config["maintenance_mode"]["maintenance_status"] = 1;
            config["maintenance_mode"]["selected_maintenance_system"]["user_app"] = 1;
        }
        // Another theme shows what the default one hides (the compare list).
        if (!shop.options().theme.isEmpty())
            config["active_theme"] = shop.options().theme.toStdString();
        // The shop's own shipping for the whole order, in place of each seller's.
        if (!shop.options().shippingMethod.isEmpty())
            config["shipping_method"] = shop.options().shippingMethod.toStdString();
        // Another symbol for the shop's own currency, or its other side.
        shop.applyCurrencyOptions(config);
        if (SampleRequests::languageOf(request) == QLatin1String("ar") && config["announcement"].is_object())
            config["announcement"]["announcement"] = kAnnouncementAr;
        return FakeResponse::json(config);
    });
}
