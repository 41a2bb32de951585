#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

struct ConfigModel;

// Whether a shop takes orders now: not when its seller closed it for now, nor while its
// vacation runs. Views decide it on every redraw from the raw fields of their record.
namespace ShopAvailability {

// The vacation rule. Without an end the shop is not on vacation. Otherwise it is on
// vacation exactly when endDays >= 0, the status is true and startDays <= 0, where a
// day count is (date - now) in whole days truncated toward zero; so the vacation holds
// from 24 hours before the start to 24 hours after the end. A date without a zone is
// local time (a date alone its midnight). An end that does not parse, or a missing or
// unparsable start or status beside an end, gives false. Views pass
// DateConverter::now().
bool isVacationOn(const std::optional<QString> &startDate, const std::optional<QString> &endDate,
                  std::optional<bool> status, const QDateTime &now);

// What lies over an unavailable shop's logo. Closing wins over vacation.
enum class Mark { none, temporarilyClosed, closedForNow };
Mark markFor(bool temporaryClose, bool vacationOn);
inline bool isUnavailable(bool temporaryClose, bool vacationOn) { return temporaryClose || vacationOn; }
// The translation key of a mark ("temporary_closed", "close_for_now"); empty for none.
QString textKey(Mark mark);

// Seller id 0 is the marketplace's own shop: its banner and logo are the
// configuration's "company_cover_image" and "company_fav_icon" (empty when absent);
// any other shop shows its own.
bool isInHouse(qint64 sellerId);
QString bannerPath(qint64 sellerId, const QString &ownBanner, const ConfigModel *config);
QString logoPath(qint64 sellerId, const QString &ownLogo, const ConfigModel *config);

} // namespace ShopAvailability
