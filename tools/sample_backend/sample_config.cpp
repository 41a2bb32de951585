#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_shop.h"

void registerConfig(FakeBackend &backend, SampleShop &shop)
{
    if (!shop.options().maintenance)
        return;
    backend.on("GET", QStringLiteral("/api/v1/config"), [&shop](const RecordedRequest &) {
        auto config = shop.json(QStringLiteral("api/v1/config.json"));
        if (config.is_object()) {
            config["maintenance_mode"]["maintenance_status"] = 1;
            config["maintenance_mode"]["selected_maintenance_system"]["user_app"] = 1;
        }
        return FakeResponse::json(config);
    });
}
