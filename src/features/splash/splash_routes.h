#pragma once
#include "push_notification/notification_body.h"
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QWidget;
class RouteTable;
struct ConfigModel;

namespace SplashRoutes {
inline const QString splash = QStringLiteral("SplashScreen");
} // namespace SplashRoutes

struct SplashArgs
{
    // The push message the program was opened with; the desktop program has none.
    std::optional<NotificationBody> body;
};

void registerSplashRoutes(RouteTable &table);

// What other features ask of the splash beyond the configuration they read (the core's
// ShopConfiguration): done by the run's splash controller, and nothing without one.
namespace SplashFeature {
// Loads the configuration again, cache first as at the start; true when a fresh record
// was fetched and adopted (false without a splash).
QCoro::Task<bool> reloadConfiguration();
// Makes entry `index` of the configuration's currency list the one prices are shown in.
void setCurrency(int index);
// Whether the home's announcement bar is still to be shown this run (true without a
// splash), and the bar's close button, which turns it off or on again.
bool announcementOn();
void toggleAnnouncement();
// The introduction pages are not shown at the next start.
void disableIntro();
// The maintenance page while it shows: `page` takes the place; leaving it forgets the
// place, only while it is still `onlyIf`'s when one is given.
void setMaintenancePage(QWidget *page);
void leaveMaintenancePage(const QWidget *onlyIf = nullptr);
// True when the record puts this program under maintenance now.
bool maintenanceApplies(const ConfigModel &config);
} // namespace SplashFeature
