/*
 * Lists the one scene that shows the maintenance page, carrying the `--maintenance` shop option.
 */
#include "scene.h"

#include "features/maintenance/maintenance_routes.h"

QList<Scene> maintenanceScenes()
{
    return {
        // The shop reports maintenance.
        {.name = QStringLiteral("maintenance"), .route = MaintenanceRoutes::maintenance,
         .shopOptions = {QStringLiteral("--maintenance")}},
    };
}
