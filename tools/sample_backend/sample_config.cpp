#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_shop.h"

void registerConfig(FakeBackend &backend, SampleShop &shop)
{
    if (!shop.options().maintenance && shop.options().theme.isEmpty())
        return;
    backend.on("GET", QStringLiteral("/api/v1/config"), [&shop](const RecordedRequest &) {
        auto config = shop.json(QStringLiteral("api/v1/config.json"));
        if (config.is_object() && shop.options().maintenance) {
            config["maintenance_mode"]["maintenance_status"] = 1;
            config["maintenance_mode"]["selected_maintenance_system"]["user_app"] = 1;
        }
        // Another theme shows what the default one hides (the compare list).
        if (config.is_object() && !shop.options().theme.isEmpty())
            config["active_theme"] = shop.options().theme.toStdString();
        return FakeResponse::json(config);
    });
}
