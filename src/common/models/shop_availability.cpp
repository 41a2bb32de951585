/*
 * Decides whether a shop is on vacation, which mark and text key stand for its state, and where
 * its banner and logo come from. The functions hold no state: the caller passes the current time
 * to isVacationOn, can give the result to markFor, and turns the mark into a key with textKey.
 */
#include "common/models/shop_availability.h"

#include "core/config/config_model.h"
#include "helper/date_converter.h"

namespace ShopAvailability {

namespace {

constexpr qint64 msecsPerDay = 24LL * 60 * 60 * 1000;

// (then - now) in whole days, truncated toward zero (integer division does).
qint64 daysUntil(const QDateTime &then, const QDateTime &now) { return now.msecsTo(then) / msecsPerDay; }

} // namespace

bool isVacationOn(const std::optional<QString> &startDate, const std::optional<QString> &endDate,
                  std::optional<bool> status, const QDateTime &now)
{
    if (!endDate)
        return false;
    const QDateTime end = DateConverter::parseIso8601(*endDate);
    // Both times must be valid before the day count, because msecsTo gives 0 for an invalid one,
    // which would pass as today.
    if (!end.isValid() || !now.isValid())
        return false;
    // An end 23 hours ago gives -82800000 / 86400000 = 0 and still counts; 24 hours ago gives -1
    // and the vacation is over.
    if (daysUntil(end, now) < 0)
        return false;
    if (!status.value_or(false))
        return false;
    if (!startDate)
        return false;
    const QDateTime start = DateConverter::parseIso8601(*startDate);
    // A start 23 hours ahead gives 0, so the vacation already holds; 24 hours ahead gives 1 and it
    // does not.
    return start.isValid() && daysUntil(start, now) <= 0;
}

Mark markFor(bool temporaryClose, bool vacationOn)
{
    if (temporaryClose)
        return Mark::temporarilyClosed;
    return vacationOn ? Mark::closedForNow : Mark::none;
}

QString textKey(Mark mark)
{
    // Without a default label, compilers that check switches over enums can point out a mark added
    // later.
    switch (mark) {
    case Mark::temporarilyClosed: return QStringLiteral("temporary_closed");
    case Mark::closedForNow: return QStringLiteral("close_for_now");
    case Mark::none: break;
    }
    return {};
}

bool isInHouse(qint64 sellerId) { return sellerId == 0; }

QString bannerPath(qint64 sellerId, const QString &ownBanner, const ConfigModel *config)
{
    if (!isInHouse(sellerId))
        return ownBanner;
    return config && config->company_cover_image ? config->company_cover_image->pathOrEmpty() : QString();
}

QString logoPath(qint64 sellerId, const QString &ownLogo, const ConfigModel *config)
{
    if (!isInHouse(sellerId))
        return ownLogo;
    return config && config->company_fav_icon ? config->company_fav_icon->pathOrEmpty() : QString();
}

} // namespace ShopAvailability
